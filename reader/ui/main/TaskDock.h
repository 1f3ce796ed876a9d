// TaskDock (dsTask): the right dock area with the Search, Result and Tags panels, tabbed
// together, neither floating nor auto-hiding, hidden when the window is created. Closing any
// of them hides the whole area. The panels part supplies their contents.
#pragma once

#include <QDockWidget>
#include <QObject>
#include <array>

class QMainWindow;

namespace reader {

class TaskDock : public QObject {
  Q_OBJECT
 public:
  enum class Panel { Search = 0, Result = 1, Tags = 2 };

  explicit TaskDock(QMainWindow& window);

  QDockWidget* dock(Panel panel) const { return docks_[static_cast<size_t>(panel)]; }
  // Puts `content` (taking ownership) into the panel.
  void setPanel(Panel panel, QWidget* content);

  bool isShown() const;
  // Shows all three panels with `front` raised / hides all three.
  void showArea(Panel front);
  void hideArea();

 signals:
  void areaHidden();

 private:
  std::array<QDockWidget*, 3> docks_{};
  bool hiding_ = false;
};

}  // namespace reader
