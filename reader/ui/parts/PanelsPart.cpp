// The window part for the search, result and tags panels.
#include "reader/app/BookController.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TaskDock.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/panels/DockTitleBar.h"
#include "reader/ui/panels/ResultPanel.h"
#include "reader/ui/panels/SearchPanels.h"
#include "reader/ui/panels/TagsPanel.h"
#include "reader/ui/parts/ReaderParts.h"

namespace reader {

void installPanelsPart(ReaderContext& context) {
  // SearchPanels supplies two dock panels, search and result; the tags panel is created without a
  // parent and handed to the dock.
  auto* search = new SearchPanels(context);
  search->setObjectName("SearchPanels");
  context.dock.setPanel(TaskDock::Panel::Search, search->pnlSearch());
  context.dock.setPanel(TaskDock::Panel::Result, search->pnlResult());
  auto* tags = new TagsPanel(context.dm, context.images);
  context.dock.setPanel(TaskDock::Panel::Tags, tags);
  // Each of the three docks gets a DockTitleBar bound to the main window in place of the default
  // title bar.
  for (auto panel : {TaskDock::Panel::Search, TaskDock::Panel::Result, TaskDock::Panel::Tags}) {
    QDockWidget* dock = context.dock.dock(panel);
    dock->setTitleBarWidget(new DockTitleBar(*dock, context.window));
  }
  // Hiding the dock area resets the maximised state the title bars keep on the window.
  QObject::connect(&context.dock, &TaskDock::areaHidden, &context.window,
                   [&context] { DockTitleBar::setMaximised(context.window, false); });

  context.actions.bind(context.actions.EditSearchGlobal, [search] { search->EditSearchGlobalExecute(); });
  // The tag list is refilled on each bookOpened and, together with the search panels, cleared on
  // bookClosing.
  QObject::connect(&context.book, &BookController::bookOpened, tags,
                   [tags] { guarded([&] { tags->FillTagList(); }); });
  QObject::connect(&context.book, &BookController::bookClosing, tags, [tags, search] {
    tags->ClearTagList();
    search->reset();
  });
  // A jump chosen in the tags panel goes through the JumpToItem hook that the navigation part
  // sets; while that hook is unset the request is dropped.
  QObject::connect(tags, &TagsPanel::jumpRequested, tags, [&context](int32_t noteId, int32_t itemId) {
    if (context.hooks.JumpToItem) guarded([&] { context.hooks.JumpToItem(noteId, itemId); });
  });
}

}  // namespace reader
