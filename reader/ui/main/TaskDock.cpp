// The dock area of the search, result and tags panels.
#include "reader/ui/main/TaskDock.h"

#include <QMainWindow>

namespace reader {

TaskDock::TaskDock(QMainWindow& window) : QObject(&window) {
  // Each panel starts with an empty placeholder widget, which setPanel later deletes and replaces.
  const std::array<std::pair<const char*, QString>, 3> panels{
      {{"pnlSearch", tr("Search")}, {"pnlResult", tr("Result")}, {"pnlTags", tr("Tags")}}};
  for (size_t i = 0; i < panels.size(); ++i) {
    auto* dock = new QDockWidget(panels[i].second, &window);
    dock->setObjectName(panels[i].first);
    dock->setFeatures(QDockWidget::DockWidgetClosable);
    dock->setAllowedAreas(Qt::RightDockWidgetArea);
    dock->setWidget(new QWidget(dock));
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    // Panels 1 and 2 are tabbed onto panel 0, so the three share one area.
    if (i > 0) window.tabifyDockWidget(docks_[0], dock);
    docks_[i] = dock;
    // The close button of one panel closes the whole area.
    connect(dock, &QDockWidget::visibilityChanged, this, [this, dock](bool visible) {
      // visibilityChanged also fires when a panel is only tabbed behind another, and isHidden()
      // tells that apart from a real close. hiding_ is raised during hideArea, so its own hides do
      // not start it again.
      if (!visible && !hiding_ && dock->isHidden()) hideArea();
    });
  }
  window.setDockOptions(window.dockOptions() | QMainWindow::VerticalTabs);
  window.setTabPosition(Qt::RightDockWidgetArea, QTabWidget::North);
  // The area starts hidden; areaHidden is emitted here already.
  hideArea();
}

void TaskDock::setPanel(Panel panel, QWidget* content) {
  QDockWidget* target = dock(panel);
  // The previous content is deleted first; on the first call that is the placeholder.
  delete target->widget();
  target->setWidget(content);
}

bool TaskDock::isShown() const {
  // A panel that is only tabbed behind another is not hidden, so it still counts as shown.
  for (auto* d : docks_)
    if (!d->isHidden()) return true;
  return false;
}

void TaskDock::showArea(Panel front) {
  for (auto* d : docks_) d->show();
  // raise() brings the front panel's tab forward among the tabbed panels.
  dock(front)->raise();
}

void TaskDock::hideArea() {
  hiding_ = true;
  for (auto* d : docks_) d->hide();
  hiding_ = false;
  // Emitted on every call, even when the area was already hidden.
  emit areaHidden();
}

}  // namespace reader
