// The title bar of the Search, Result and Tags panels: the caption, a maximise button that
// gives the dock area the whole window (the notebooks and the document step aside until it is
// pressed again) and a close button that closes the whole area.
#pragma once

#include <QToolButton>
#include <QWidget>

class QDockWidget;
class QMainWindow;

namespace reader {

class DockTitleBar : public QWidget {
  Q_OBJECT
 public:
  DockTitleBar(QDockWidget& dock, QMainWindow& window);

  QToolButton* maximiseButton() const { return maximise_; }
  QToolButton* closeButton() const { return close_; }

  // Whether the window's central part is stepped aside for the dock area.
  static bool isMaximised(const QMainWindow& window);
  static void setMaximised(QMainWindow& window, bool maximised);

 private:
  QToolButton* maximise_;
  QToolButton* close_;
};

}  // namespace reader
