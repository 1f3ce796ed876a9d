// Only the reading interactions of QTextEdit are kept: mouse and keyboard selection. Links are
// resolved here rather than by QTextEdit so that a click becomes a posted OnJump.
#include "richdoc/view/ViewSurface.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "richdoc/view/DocumentDecorations.h"
#include "richdoc/view/TRichDocView.h"

namespace richdoc::view {

// The view is the parent. Read-only mode with only the selection flags allows mouse and keyboard
// selection but no editing. Mouse tracking makes mouseMoveEvent fire without a button held, so the
// cursor shape follows the pointer.
ViewSurface::ViewSurface(TRichDocView& view) : QTextEdit(&view), view_(view) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setUndoRedoEnabled(false);
  viewport()->setMouseTracking(true);
}

// Decorations are painted first, in document coordinates: the painter and the exposed rectangle
// are shifted by the scroll offset. QTextEdit then draws the text over them.
void ViewSurface::paintEvent(QPaintEvent* event) {
  if (view_.decorations_ && view_.formatted_.document) {
    QPainter painter(viewport());
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-offset);
    view_.decorations_->paintBehindText(painter, view_.formatted_, QRectF(event->rect()).translated(offset));
  }
  QTextEdit::paintEvent(event);
}

// A new width reflows the text, so whatever the decorations hold for the old layout is dropped.
void ViewSurface::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  if (view_.decorations_) view_.decorations_->invalidate();
}

// The press point is kept for the click test on release. The base class runs first so selection
// starts, then OnRVMouseDown reports the linear position under the press.
void ViewSurface::mousePressEvent(QMouseEvent* event) {
  pressPoint_ = event->position().toPoint();
  QTextEdit::mousePressEvent(event);
  emit view_.OnRVMouseDown(event->button(), event->modifiers(), view_.LinearAt(pressPoint_), pressPoint_.x(),
                           pressPoint_.y());
}

// Only a left release within the drag distance counts as a click. With a distance of 10, a 3-pixel
// move is a click, while longer moves are selection drags.
void ViewSurface::mouseReleaseEvent(QMouseEvent* event) {
  QTextEdit::mouseReleaseEvent(event);
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton &&
      (point - pressPoint_).manhattanLength() < QApplication::startDragDistance())
    view_.handleClick(point);
}

void ViewSurface::mouseMoveEvent(QMouseEvent* event) {
  QTextEdit::mouseMoveEvent(event);
  // A pointing hand shows over anchors starting with "jump:" and an I-beam elsewhere.
  const bool overJump = anchorAt(event->position().toPoint()).startsWith(QLatin1String("jump:"));
  viewport()->setCursor(overJump ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

// A left double-click selects a word through the view, bypassing the base class.
void ViewSurface::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QTextEdit::mouseDoubleClickEvent(event);
  view_.selectWordAt(event->position().toPoint());
}

// One notch is 120 angle units, and scrolling up is positive, which lowers the value. With
// WheelStep 4 and VSmallStep 10 a notch moves 40. Partial deltas under 120, or any modifier held,
// go to the base class.
void ViewSurface::wheelEvent(QWheelEvent* event) {
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0 || event->modifiers() != Qt::NoModifier) return QTextEdit::wheelEvent(event);
  verticalScrollBar()->setValue(verticalScrollBar()->value() -
                                notches * view_.WheelStep * view_.VSmallStep());
  event->accept();
}

// The copy shortcut goes to the view's Copy, which also puts HTML and a lone picture on the
// clipboard.
void ViewSurface::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) {
    view_.Copy();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

// Tooltip events are always consumed. An empty hint hides any tooltip still showing.
bool ViewSurface::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString hint = view_.HintAt(help->pos());
    if (hint.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), hint, viewport());
    }
    return true;
  }
  return QTextEdit::viewportEvent(event);
}

}  // namespace richdoc::view
