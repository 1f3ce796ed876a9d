// The scrolling, selecting surface inside TRichDocView: a read-only QTextEdit over the formatted
// document that paints the decorations under the text and hands clicks, double-clicks, wheel,
// hints and copying to the view. Private to the view.
#pragma once

#include <QTextEdit>

namespace richdoc::view {

class TRichDocView;

class ViewSurface : public QTextEdit {
 public:
  explicit ViewSurface(TRichDocView& view);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TRichDocView& view_;
  QPoint pressPoint_;
};

}  // namespace richdoc::view
