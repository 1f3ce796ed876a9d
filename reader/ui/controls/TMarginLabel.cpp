// Painting the margin label: caption inside the margins, etched edges outside them.
#include "reader/ui/controls/TMarginLabel.h"

#include <QPainter>

namespace reader {

TMarginLabel::TMarginLabel(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
  // The fixed vertical policy keeps the label at the height that sizeHint gives.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TMarginLabel::setCaption(const QString& caption) {
  caption_ = caption;
  // updateGeometry is needed here because the caption and the margins change sizeHint. Border
  // flags and alignment only need a repaint.
  updateGeometry();
  update();
}

void TMarginLabel::setMargins(const QMargins& margins) {
  margins_ = margins;
  updateGeometry();
  update();
}

void TMarginLabel::setBorderFlags(int flags) {
  borderFlags_ = flags;
  update();
}

void TMarginLabel::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

// The bottom-only flag replaces the default kAll.
void TMarginLabel::useSectionCaptionLook() {
  setBorderFlags(kBottom);
  QFont bold = font();
  bold.setBold(true);
  bold.setPointSize(9);
  setFont(bold);
}

QSize TMarginLabel::sizeHint() const {
  const QSize text = fontMetrics().size(Qt::TextSingleLine, caption_);
  // The extra 2 pixels leave room for the bottom etched line at height - 2 and height - 1. A 60 x
  // 15 caption with the default margins gives 68 x 25.
  return QSize(text.width() + margins_.left() + margins_.right(),
               text.height() + margins_.top() + margins_.bottom() + 2);
}

void TMarginLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect inner = rect().marginsRemoved(margins_);
  painter.setPen(palette().color(QPalette::WindowText));
  // The clip stops a long caption from running into the margins. It is switched off next so the
  // edges can be drawn in the margin area.
  painter.setClipRect(inner);
  painter.drawText(inner, static_cast<int>(alignment_), caption_);
  painter.setClipping(false);
  // Etched: a dark line with a light one beside it, along the full height, narrowed by the
  // left and right margins.
  const QColor dark = palette().color(QPalette::Mid);
  const QColor light = palette().color(QPalette::Light);
  // right is the last column before the right margin. At width 100 with margins of 4, left is 4
  // and right is 95.
  const int left = margins_.left(), right = width() - margins_.right() - 1;
  auto etched = [&](QPoint a, QPoint b, QPoint shift) {
    painter.setPen(dark);
    painter.drawLine(a, b);
    painter.setPen(light);
    painter.drawLine(a + shift, b + shift);
  };
  if (borderFlags_ & kBottom) etched({left, height() - 2}, {right, height() - 2}, {0, 1});
  if (borderFlags_ & kTop) etched({left, 0}, {right, 0}, {0, 1});
  if (borderFlags_ & kLeft) etched({left, 0}, {left, height() - 1}, {1, 0});
  // The dark line goes one column left so that its light partner falls on right.
  if (borderFlags_ & kRight) etched({right - 1, 0}, {right - 1, height() - 1}, {1, 0});
}

}  // namespace reader
