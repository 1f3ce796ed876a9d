// The window part for links, jumps, the navigation history and the item navigation commands.
#include <QApplication>

#include "reader/app/BookController.h"
#include "reader/ui/content/ContentController.h"
#include "reader/ui/links/LinkController.h"
#include "reader/ui/links/NavigationController.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/parts/ReaderParts.h"

namespace reader {

void installNavigationPart(ReaderContext& context) {
  auto* navigation = new NavigationController(context, &context.window);
  // The history and jump hooks forward to the navigation controller; only JumpToItemByGuid passes
  // a result back to its caller.
  context.hooks.AddToHistory = [navigation](int32_t noteId, int32_t itemId, int32_t imageIndex,
                                            const QString& caption) {
    navigation->AddToHistory(noteId, itemId, imageIndex, caption);
  };
  context.hooks.JumpToItem = [navigation](int32_t noteId, int32_t itemId) {
    navigation->JumpToItem(noteId, itemId);
  };
  context.hooks.JumpToItemByGuid = [navigation](const notesdata::TGuid& guid) {
    return navigation->JumpToItem(guid);
  };
  // The history holds note and item IDs of the book being closed, so it is emptied on each
  // bookClosing.
  QObject::connect(&context.book, &BookController::bookClosing, navigation,
                   [navigation] { navigation->ClearHistory(); });

  ReaderActions& actions = context.actions;
  // Alt+Left/Right as well, as in every browser.
  for (auto [action, key] :
       {std::pair{actions.TreeGoBack, Qt::Key_Left}, {actions.TreeGoForward, Qt::Key_Right}}) {
    // The existing shortcuts are kept and Alt+Left or Alt+Right is appended to them, so each
    // command answers to both.
    QList<QKeySequence> keys = action->shortcuts();
    keys.append(QKeySequence(Qt::ALT | key));
    action->setShortcuts(keys);
  }
  // Each navigation command is wrapped in guarded, as the commands of the other parts are.
  actions.bind(actions.TreeGoBack,
               [navigation] { guarded([navigation] { navigation->TreeGoBackExecute(); }); });
  actions.bind(actions.TreeGoForward,
               [navigation] { guarded([navigation] { navigation->TreeGoForwardExecute(); }); });
  actions.bind(actions.ActionFirstItem,
               [navigation] { guarded([navigation] { navigation->ActionFirstItemExecute(); }); });
  actions.bind(actions.ActionPreviousItem,
               [navigation] { guarded([navigation] { navigation->ActionPreviousItemExecute(); }); });
  actions.bind(actions.ActionNextItem,
               [navigation] { guarded([navigation] { navigation->ActionNextItemExecute(); }); });
  actions.bind(actions.ActionLastItem,
               [navigation] { guarded([navigation] { navigation->ActionLastItemExecute(); }); });
  // Installed on qApp, the controller sees the events of every object in the application, not only
  // those of the window.
  qApp->installEventFilter(navigation);

  // Links: the content part (installed before) opens the attachments they name.
  if (auto* content = context.window.findChild<ContentController*>()) {
    // LinkController needs the ContentController, found by type among the window's children; if
    // none exists, RichViewJump and RichViewItemHint stay unset.
    auto* links = new LinkController(context, *navigation, *content, &context.window);
    // Jumps run through guarded, while RichViewItemHint returns the controller's hint for the link
    // directly.
    context.hooks.RichViewJump = [links](const QString& link) {
      guarded([&] { links->RichViewJump(link); });
    };
    context.hooks.RichViewItemHint = [links](const QString& link) { return links->RichViewItemHint(link); };
  }
}

}  // namespace reader
