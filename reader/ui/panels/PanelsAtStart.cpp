// Opening the panels and running a search at start.
#include "reader/ui/panels/PanelsAtStart.h"

#include <QCoreApplication>

#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TaskDock.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/panels/ResultPanel.h"
#include "reader/ui/panels/SearchPanels.h"

namespace reader {

void openPanelsAtStart(TfrmQVTReaderMain& window, const QString& panel, const QString& searchText) {
  auto* search = window.findChild<SearchPanels*>("SearchPanels");
  // Without the SearchPanels child, nothing happens at all.
  if (!search) return;
  TaskDock& dock = window.context().dock;
  // The area is shown with Search in front before any search runs.
  dock.showArea(TaskDock::Panel::Search);
  if (!searchText.isEmpty()) {
    search->edtSearch->setText(searchText);
    search->cbSearchContent->setChecked(true);
    search->cbSearchTitle->setChecked(true);
    guarded([&] { search->btnSearchClick(0); });
    while (search->running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Steps forward from the current row to the first hit row, skipping item rows that have hits.
    search->pnlResult()->focusNextHit(true);
  }
  // The requested panel is raised last. An empty or unknown value leaves Search in front.
  if (panel == "search") dock.showArea(TaskDock::Panel::Search);
  if (panel == "result") dock.showArea(TaskDock::Panel::Result);
  if (panel == "tags") dock.showArea(TaskDock::Panel::Tags);
}

}  // namespace reader
