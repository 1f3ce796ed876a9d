// Painting OLE containers and Flash placeholders.
#include "reader/ui/controls/EmbeddedControlPainter.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include "richdoc/model/TMyShockwaveFlash.h"
#include "richdoc/model/TOleContainer.h"

namespace reader {

using richdoc::TMyShockwaveFlash;
using richdoc::TOleContainer;
using richdoc::TSizeMode;

// The object is loaded for the container's draw aspect, and only a non-empty BMP presentation is
// decoded. With no presentation, empty bytes or bytes that fail to decode, picture stays null and
// the painter falls back to a caption.
std::shared_ptr<const OleLook> OleLook::read(const TOleContainer& ole) {
  auto look = std::make_shared<OleLook>();
  look->object = richdoc::ole::OleObject::load(ole.Storage, ole.DrawAspect);
  const auto& presentation = look->object.presentation;
  if (presentation && !presentation->bmpFile.empty()) {
    look->picture.loadFromData(presentation->bmpFile.data(), static_cast<int>(presentation->bmpFile.size()),
                               "BMP");
  }
  return look;
}

QString embeddedControlCaption(const richdoc::TControl& control, const OleLook* look) {
  // A control 121 wide and 80 high gives "121 x 80", which appears on the second line of either
  // caption.
  const QString size = QStringLiteral("%1 x %2").arg(control.Width).arg(control.Height);
  if (dynamic_cast<const TMyShockwaveFlash*>(&control)) {
    return QObject::tr("Flash movie\n%1").arg(size);
  }
  // The class name read from the storage is used when there is one; a null look or an empty name
  // gives the generic label.
  const QString name = look && !look->object.className.empty()
                           ? QString::fromStdString(look->object.className)
                           : QObject::tr("OLE object");
  return name + QStringLiteral("\n") + size;
}

namespace {

// The picture's place inside `area` for the container's size mode; icons are centred.
QRectF pictureRect(const QRectF& area, QSizeF natural, TSizeMode mode, bool icon) {
  // An icon is centred at its natural size whatever the size mode. For example, a 40 x 20 picture
  // in a 100 x 60 area at the origin lands at (30, 20).
  if (icon || mode == TSizeMode::smCenter) {
    return QRectF(area.center() - QPointF(natural.width() / 2, natural.height() / 2), natural);
  }
  switch (mode) {
    case TSizeMode::smScale: {
      // The picture keeps its proportions and is centred. A 200 x 100 picture in a 100 x 100 area
      // becomes 100 x 50 and is placed at y 25.
      QSizeF fitted = natural.scaled(area.size(), Qt::KeepAspectRatio);
      return QRectF(area.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    }
    case TSizeMode::smStretch:
      return area;
    default:  // clip and auto size: natural size from the top-left corner
      return QRectF(area.topLeft(), natural);
  }
}

void paintCaption(QPainter& painter, const QRectF& area, const QString& caption, bool withIcon) {
  const QPalette palette = QApplication::palette();
  QRectF textArea = area.adjusted(4, 4, -4, -4);
  // The icon is drawn only when the box is taller than 56, with a side of 32 from a height of 90
  // and 24 below that. At height 70 and top 0, the icon spans y 4 to 28 and the text starts at y
  // 30.
  if (withIcon && area.height() > 56) {
    // A smaller icon in a small box leaves room for two lines of caption.
    const double side = area.height() >= 90 ? 32 : 24;
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    const QRectF iconRect(area.center().x() - side / 2, area.top() + 4, side, side);
    icon.paint(&painter, iconRect.toRect());
    textArea.setTop(iconRect.bottom() + 2);
  }
  painter.setPen(palette.color(QPalette::Text));
  painter.drawText(textArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
}

}  // namespace

void paintEmbeddedControl(QPainter& painter, const QRectF& rect, const richdoc::TControl& control,
                          const OleLook* look) {
  const QPalette palette = QApplication::palette();
  // save and restore keep the clip, pen, brush and render hints set here from reaching the
  // caller's painter.
  painter.save();
  painter.setClipRect(rect);
  if (const auto* ole = dynamic_cast<const TOleContainer*>(&control)) {
    // owned keeps a freshly read look alive until the end of this block, because look points into
    // it.
    std::shared_ptr<const OleLook> owned;
    if (!look) {
      owned = OleLook::read(*ole);
      look = owned.get();
    }
    painter.fillRect(rect, palette.color(QPalette::Base));
    QRectF inner = rect;
    if (ole->BorderStyle == richdoc::TBorderStyle::bsSingle) {
      // A sunken edge: dark on the top and left, light on the bottom and right.
      painter.setPen(palette.color(QPalette::Dark));
      painter.drawLine(rect.topLeft(), rect.topRight() - QPointF(1, 0));
      painter.drawLine(rect.topLeft(), rect.bottomLeft() - QPointF(0, 1));
      painter.setPen(palette.color(QPalette::Light));
      painter.drawLine(rect.bottomLeft() - QPointF(0, 1), rect.bottomRight() - QPointF(1, 1));
      painter.drawLine(rect.topRight() - QPointF(1, 0), rect.bottomRight() - QPointF(1, 1));
      // The 2-pixel inset keeps the picture and caption off the sunken edge.
      inner = rect.adjusted(2, 2, -2, -2);
    }
    // The second clip replaces the outer one, so a picture larger than the box can never cover its
    // edge.
    painter.setClipRect(inner);
    const bool icon = ole->DrawAspect == TOleContainer::kIconAspect;
    // A decoded picture is laid out by the size mode. Otherwise a caption is drawn, framed with a
    // dashed line when a presentation exists but is not a bitmap.
    if (!look->picture.isNull()) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(pictureRect(inner, look->picture.size(), ole->SizeMode, icon), look->picture);
    } else {
      if (look->object.presentation) {  // a metafile picture: framed, as a placeholder
        painter.setPen(QPen(palette.color(QPalette::Mid), 1, Qt::DashLine));
        painter.drawRect(inner.adjusted(2, 2, -3, -3));
      }
      paintCaption(painter, inner, embeddedControlCaption(control, look), true);
    }
  } else {
    painter.fillRect(rect, palette.color(QPalette::Window));
    painter.setPen(QPen(palette.color(QPalette::Mid), 1));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    // A play mark, to say what the box stands for; the movie itself is never played.
    const QPointF c = rect.center() - QPointF(0, rect.height() > 60 ? 12 : 0);
    QPolygonF triangle({c + QPointF(-8, -10), c + QPointF(-8, 10), c + QPointF(10, 0)});
    painter.setBrush(palette.color(QPalette::Mid));
    if (rect.height() > 60) painter.drawPolygon(triangle);
    QRectF textArea = rect;
    // With the raised centre c, the triangle spans c.y - 10 to c.y + 10, and the text starts 6
    // pixels below it, at the box centre plus 4.
    if (rect.height() > 60) textArea.setTop(c.y() + 16);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(textArea.adjusted(4, 2, -4, -2), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     embeddedControlCaption(control, nullptr));
  }
  painter.restore();
}

}  // namespace reader
