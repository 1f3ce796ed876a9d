// Pictures are decoded on first paint, at display size, so loading and formatting a document
// costs only header reads.
#include "richdoc/view/RenderObjects.h"

#include <QPainter>
#include <QTextFormat>

#include "richdoc/view/PictureImage.h"

namespace richdoc::view {

// Reads the object index stored in the character format and returns null when the property is
// missing, not an integer, negative or past the end of the shared list, so a stale format draws
// nothing instead of indexing out of range.
RenderObject* RenderObjectHandler::objectFor(const QTextFormat& format) const {
  bool ok = false;
  int index = format.property(kRenderObjectIndex).toInt(&ok);
  if (!ok || index < 0 || size_t(index) >= objects_->size()) return nullptr;
  return (*objects_)[size_t(index)].get();
}

// Reports the content size plus the spacing on both sides; drawObject takes the same spacing off
// again. For example, size 100x50 with spacing 4 is laid out as 108x58. An unknown object gets an
// empty size.
QSizeF RenderObjectHandler::intrinsicSize(QTextDocument*, int, const QTextFormat& format) {
  const RenderObject* object = objectFor(format);
  if (!object) return {};
  return object->size + QSizeF(2 * object->spacing, 2 * object->spacing);
}

// The half-pixel inset keeps the 1-pixel pen inside `rect`, so neighbouring objects are not
// overdrawn.
void drawBrokenPicture(QPainter& painter, const QRectF& rect) {
  painter.save();
  painter.setPen(QPen(QColor(160, 160, 160), 1));
  painter.setBrush(QColor(248, 248, 248));
  painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
  // The mark: a small torn picture, a red cross in a frame at the top left.
  QRectF mark(rect.left() + 3, rect.top() + 3, std::min<qreal>(16, rect.width() - 6),
              std::min<qreal>(16, rect.height() - 6));
  // The mark is at most 16x16 and shrinks with the rect. It is skipped when 4 pixels or less
  // remain: a rect 10 wide leaves 10 - 6 = 4, so only the frame is drawn.
  if (mark.width() > 4 && mark.height() > 4) {
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(mark);
    painter.setPen(QPen(QColor(200, 0, 0), 2));
    painter.drawLine(mark.topLeft() + QPointF(3, 3), mark.bottomRight() - QPointF(3, 3));
    painter.drawLine(mark.topRight() + QPointF(-3, 3), mark.bottomLeft() + QPointF(3, -3));
  }
  painter.restore();
}

namespace {

// A function-local static that stays empty until SetControlPainter; callers test it as a bool
// before calling it.
ControlPainter& controlPainter() {
  static ControlPainter painter;
  return painter;
}

void drawPlaceholder(QPainter& painter, const QRectF& rect, const QString& label) {
  painter.save();
  painter.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
  painter.setBrush(QColor(245, 245, 245));
  painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
  painter.setPen(QColor(80, 80, 80));
  QFont font = painter.font();
  font.setPointSizeF(8);
  painter.setFont(font);
  // Labels wrap anywhere, so a long class name stays inside a narrow box.
  painter.drawText(rect.adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextWrapAnywhere, label);
  painter.restore();
}

}  // namespace

void SetControlPainter(ControlPainter painter) { controlPainter() = std::move(painter); }

void RenderObjectHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                     const QTextFormat& format) {
  RenderObject* object = objectFor(format);
  if (!object) return;
  QRectF content = rect.adjusted(object->spacing, object->spacing, -object->spacing, -object->spacing);
  if (object->background.isValid()) painter->fillRect(content, object->background);
  switch (object->kind) {
    // A playing GIF draws its current frame scaled into the content area instead of the still
    // image.
    case RenderObjectKind::kPicture: {
      if (object->movie) {
        painter->drawPixmap(content, object->movie->currentPixmap(),
                            QRectF(object->movie->currentPixmap().rect()));
        break;
      }
      // Decoding happens once, at the content size of the first paint; later paints scale that
      // image. On failure the kind becomes kBroken, so later paints take the broken branch without
      // trying to decode again.
      if (!object->decoded) {
        object->decoded = true;
        if (object->graphic) object->image = decodePicture(*object->graphic, content.size().toSize());
        if (object->image.isNull()) object->kind = RenderObjectKind::kBroken;
      }
      if (object->image.isNull()) {
        drawBrokenPicture(*painter, content);
      } else {
        painter->drawImage(content, object->image);
      }
      break;
    }
    case RenderObjectKind::kBroken:
      drawBrokenPicture(*painter, content);
      break;
    case RenderObjectKind::kPlaceholder:
      if (object->control && controlPainter()) {
        painter->save();
        painter->setClipRect(content, Qt::IntersectClip);
        controlPainter()(*painter, content, object->control);
        painter->restore();
      } else {
        drawPlaceholder(*painter, content, object->label);
      }
      break;
    // A picture marker is decoded as a square whose side is the content height, then drawn at its
    // own size from the top left rather than stretched.
    case RenderObjectKind::kMarker:
      if (object->graphic) {
        if (!object->decoded) {
          object->decoded = true;
          QSizeF side(content.height(), content.height());
          object->image = decodePicture(*object->graphic, side.toSize());
        }
        if (!object->image.isNull())
          painter->drawImage(QRectF(content.topLeft(), QSizeF(object->image.size())), object->image);
      } else {
        // A text marker is drawn with its baseline on the content's bottom edge, in black when no
        // colour is set.
        painter->save();
        painter->setFont(object->font);
        painter->setPen(object->color.isValid() ? object->color : QColor(Qt::black));
        painter->drawText(QPointF(content.left(), content.bottom()), object->label);
        painter->restore();
      }
      break;
  }
  // The border is drawn after the content, so it lies over the picture's edge pixels.
  if (object->border.isValid() && object->borderWidth > 0) {
    painter->save();
    painter->setPen(QPen(object->border, object->borderWidth));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(content);
    painter->restore();
  }
}

// Only pictures whose class is TGIFImage and that are not already playing are considered, so a
// second call does not start a movie twice.
void RenderObjectHandler::startAnimations(const std::function<void()>& frameChanged) {
  for (auto& object : *objects_) {
    if (object->kind != RenderObjectKind::kPicture || !object->graphic || object->movie) continue;
    if (object->graphic->ClassName != "TGIFImage") continue;
    // The bytes, the buffer reading them and the movie are all owned by the object. They are
    // declared in that order, so the movie is destroyed before the buffer and the bytes it reads.
    object->movieBytes = std::make_unique<QByteArray>(
        reinterpret_cast<const char*>(object->graphic->Data.data()), qsizetype(object->graphic->Data.size()));
    object->movieBuffer = std::make_unique<QBuffer>(object->movieBytes.get());
    object->movieBuffer->open(QIODevice::ReadOnly);
    auto movie = std::make_unique<QMovie>(object->movieBuffer.get(), QByteArray("gif"));
    // Invalid or single-frame GIFs drop their buffer and bytes and stay still pictures, decoded by
    // drawObject.
    if (!movie->isValid() || movie->frameCount() < 2) {
      object->movieBuffer.reset();
      object->movieBytes.reset();
      continue;
    }
    movie->setScaledSize(object->size.toSize());
    QObject::connect(movie.get(), &QMovie::frameChanged, this, [frameChanged] { frameChanged(); });
    movie->start();
    object->movie = std::move(movie);
  }
}

}  // namespace richdoc::view
