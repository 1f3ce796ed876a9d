// Consecutive decorated blocks of one paragraph style merge into one frame, as neighbouring
// bordered paragraphs of the same style are shown as one box.
#include "richdoc/view/DocumentDecorations.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include "richdoc/view/TextFormats.h"
#include "richdoc/view/ViewUnits.h"

namespace richdoc::view {

namespace {

// Looks up the block containing `position` and returns its bounding rectangle from the current
// layout; an invalid block gives a null rectangle, which compute skips.
QRectF blockRect(QTextDocument& document, int position) {
  QTextBlock block = document.findBlock(position);
  if (!block.isValid()) return {};
  return document.documentLayout()->blockBoundingRect(block);
}

// Strokes only the sides switched on in VisibleBorders; a border colour Qt cannot use falls back
// to black.
void drawBorder(QPainter& painter, const QRectF& rect, const TRVBorder& border) {
  QColor colour = toQColor(border.Color);
  if (!colour.isValid()) colour = Qt::black;
  const qreal width = border.Width;
  auto frame = [&](const QRectF& r, qreal w) {
    painter.setPen(QPen(colour, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    if (border.VisibleBorders.Left) painter.drawLine(r.topLeft(), r.bottomLeft());
    if (border.VisibleBorders.Right) painter.drawLine(r.topRight(), r.bottomRight());
    if (border.VisibleBorders.Top) painter.drawLine(r.topLeft(), r.topRight());
    if (border.VisibleBorders.Bottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
  };
  // Distance between nested frames: the internal width (at least 1) plus the line width. For
  // example, width 2 and InternalWidth 3 give a gap of 5, so a double border's inner frame sits 5
  // units inside the outer one on every side.
  const qreal gap = std::max<qreal>(1, border.InternalWidth) + width;
  switch (border.Style) {
    case TRVBorderStyle::rvbSingle:
      frame(rect, width);
      break;
    case TRVBorderStyle::rvbDouble:
      frame(rect, width);
      frame(rect.adjusted(gap, gap, -gap, -gap), width);
      break;
    case TRVBorderStyle::rvbTriple:
      frame(rect, width);
      frame(rect.adjusted(gap, gap, -gap, -gap), width);
      frame(rect.adjusted(2 * gap, 2 * gap, -2 * gap, -2 * gap), width);
      break;
    // Thick inside and thick outside differ only in which of the two frames gets the doubled pen
    // width.
    case TRVBorderStyle::rvbThickInside:
      frame(rect, width);
      frame(rect.adjusted(gap, gap, -gap, -gap), 2 * width);
      break;
    case TRVBorderStyle::rvbThickOutside:
      frame(rect, 2 * width);
      frame(rect.adjusted(gap, gap, -gap, -gap), width);
      break;
    case TRVBorderStyle::rvbNone:
      break;
  }
}

}  // namespace

// Rebuilds both rectangle lists from the current layout; paintBehindText calls it once after each
// invalidate.
void DocumentDecorations::compute(const FormattedDocument& formatted) {
  paragraphs_.clear();
  breaks_.clear();
  QTextDocument& document = *formatted.document;
  for (size_t i = 0; i < formatted.paragraphs.size(); ++i) {
    const ParagraphDecoration& decoration = formatted.paragraphs[i];
    QRectF rect = blockRect(document, decoration.firstBlockPosition);
    // Paragraphs whose first block has no rectangle get no frame.
    if (rect.isNull()) continue;
    // Join with the previous frame when this block directly follows it in the same style.
    if (!paragraphs_.empty()) {
      Placed& last = paragraphs_.back();
      const ParagraphDecoration& previous = formatted.paragraphs[last.index];
      QTextBlock block = document.findBlock(decoration.firstBlockPosition);
      QTextBlock before = block.previous();
      // A block joins the previous frame only if four things hold: it directly follows that
      // frame's last block, it has the same paragraph style property, its top is less than 64 from
      // the frame's bottom, and its left edge is within half a unit of the frame's.
      if (before.isValid() && before.position() == previous.lastBlockPosition &&
          before.blockFormat().intProperty(kParaStyleProperty) ==
              block.blockFormat().intProperty(kParaStyleProperty) &&
          std::abs(last.rect.bottom() - rect.top()) < 64 && std::abs(last.rect.left() - rect.left()) < 0.5) {
        // The frame grows to cover this block, and no new entry is added for it.
        last.rect = last.rect.united(rect);
        // Moves the run's recorded last block to this block, so the check at the next decoration
        // compares against it and a chain of three or more blocks keeps merging into one frame.
        const_cast<ParagraphDecoration&>(previous).lastBlockPosition = decoration.firstBlockPosition;
        continue;
      }
    }
    // Starts a new frame; `i` ties it back to its decoration in formatted.paragraphs.
    paragraphs_.push_back({rect, i});
  }
  for (size_t i = 0; i < formatted.breaks.size(); ++i)
    breaks_.push_back({blockRect(document, formatted.breaks[i].blockPosition), i});
  valid_ = true;
}

void DocumentDecorations::paintBehindText(QPainter& painter, const FormattedDocument& formatted,
                                          const QRectF& clip) {
  if (!formatted.document) return;
  // Rectangles are computed lazily, on the first paint after an invalidate.
  if (!valid_) compute(formatted);
  painter.save();
  // Backgrounds, borders and breaks are drawn without antialiasing. The painter's earlier settings
  // come back at restore.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const Placed& placed : paragraphs_) {
    const ParagraphDecoration& decoration = formatted.paragraphs[placed.index];
    const TRVRect& bo = decoration.background.BorderOffsets;
    // Background and border each extend past the block rectangle by their own offsets.
    QRectF back = placed.rect.adjusted(-bo.Left, -bo.Top, bo.Right, bo.Bottom);
    const TRVRect& o = decoration.border.BorderOffsets;
    QRectF frame = placed.rect.adjusted(-o.Left, -o.Top, o.Right, o.Bottom);
    // The 8-unit margin keeps frames whose pen strokes reach outside the rectangle, by up to half
    // the pen width, from being skipped when only the stroke meets the clip.
    if (!back.united(frame).adjusted(-8, -8, 8, 8).intersects(clip)) continue;
    QColor fill = toQColor(decoration.background.Color);
    if (fill.isValid()) {
      // Opacity is taken as parts of 100000 and clamped: 50000 gives alpha 0.5.
      fill.setAlphaF(std::clamp(decoration.background.Opacity / 100000.0, 0.0, 1.0));
      painter.fillRect(back, fill);
    }
    if (decoration.border.Style != TRVBorderStyle::rvbNone) drawBorder(painter, frame, decoration.border);
  }
  for (const Placed& placed : breaks_) {
    if (!placed.rect.intersects(clip)) continue;
    const BreakDecoration& line = formatted.breaks[placed.index];
    const qreal y = placed.rect.center().y();
    // The line ends one unit short of the rectangle's right edge.
    const QRectF r = placed.rect.adjusted(0, 0, -1, 0);
    QPen pen(line.color, line.width);
    switch (line.style) {
      case TRVBreakStyle::rvbsDotted:
        pen.setStyle(Qt::DotLine);
        break;
      case TRVBreakStyle::rvbsDashed:
        pen.setStyle(Qt::DashLine);
        break;
      default:
        break;
    }
    // The rectangle style is an outline as tall as the break width, centred on the block's middle,
    // drawn with a 1-unit pen and no fill.
    if (line.style == TRVBreakStyle::rvbsRectangle) {
      painter.setPen(QPen(line.color, 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(r.left(), y - line.width / 2, r.width(), line.width));
    } else if (line.style == TRVBreakStyle::rvbs3d) {
      painter.setPen(QPen(QColor(128, 128, 128), std::max<qreal>(1, line.width / 2)));
      painter.drawLine(QPointF(r.left(), y - line.width / 4), QPointF(r.right(), y - line.width / 4));
      painter.setPen(QPen(QColor(255, 255, 255), std::max<qreal>(1, line.width / 2)));
      painter.drawLine(QPointF(r.left(), y + line.width / 4), QPointF(r.right(), y + line.width / 4));
    } else {
      // Flat caps keep dotted, dashed and solid lines from running past the ends of `r`.
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
  }
  painter.restore();
}

}  // namespace richdoc::view
