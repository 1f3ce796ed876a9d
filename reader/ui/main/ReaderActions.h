// ReaderActions: every command of the window in one place, with its caption, shortcut and
// icon, the menus and the toolbar built from them, and the binding of handlers.
//
// A command does something only once a part binds a handler to it (bind/bindToggle); until
// then it stays disabled whatever the update rule says, so commands whose behaviour a part
// has not supplied yet are visible but inert. Enabling and marks are computed in one function
// (ActionList1Update) from WindowState.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QObject>
#include <QSet>
#include <functional>

class QMainWindow;
class QToolBar;

namespace reader {

class WindowState;

class ReaderActions : public QObject {
  Q_OBJECT
 public:
  explicit ReaderActions(QObject* parent);

  // File
  QAction* ActionFileOpen;
  QAction* ActionFileClose;
  QAction* ActionFilePrintPreview;
  QAction* ActionFilePrint;
  QAction* FileExit;
  // Edit
  QAction* EditCopy;
  QAction* EditSelectAll;
  QAction* EditFind;
  QAction* EditSearchGlobal;
  // View
  QAction* ActionViewHand;
  QAction* ActionAutoScroll;
  QAction* ActionViewToolbar;
  QAction* ViewTreePanel;
  QAction* ActionViewStatusbar;
  QAction* TabFont;
  QAction* TreeFont;
  QAction* AttachAutoShow;
  QAction* AttachKeepHidden;
  QAction* TreeGoBack;
  QAction* TreeGoForward;
  QAction* ActionNextItem;
  QAction* ActionPreviousItem;
  QAction* ActionFirstItem;
  QAction* ActionLastItem;
  QAction* ActionNavDocBeginning;
  QAction* ActionNavDocEnd;
  // Help
  QAction* VisitWebsite1;
  QAction* About1;
  // Attachment list popup (pmAttachment)
  QAction* pmiAtOpen;
  QAction* pmiAtSaveas;

  // Menus; parts may add entries to them (the panels add their own popup menus elsewhere).
  QMenu* FileMenu = nullptr;
  QMenu* EditMenu = nullptr;
  QMenu* ViewMenu = nullptr;
  QMenu* AttachmentPaneMenu = nullptr;
  QMenu* HelpMenu = nullptr;
  QMenu* pmAttachment = nullptr;
  QToolBar* ToolBar = nullptr;
  QAction* btnOpen = nullptr;  // the toolbar's Open button

  // Builds the menu bar and the toolbar of `window` from the actions.
  void buildMenusAndToolBar(QMainWindow& window);

  // Gives `action` its handler and makes it available to the update rule.
  void bind(QAction* action, std::function<void()> handler);
  // For toggles: the handler gets the new checked state.
  void bindToggle(QAction* action, std::function<void(bool)> handler);
  bool isBound(const QAction* action) const { return bound_.contains(action); }

  // Hides File Open and File Close (menu items and toolbar button, shortcuts removed) and the
  // tree panel command: the reader file carries its own book.
  void hideFileCommands();

  // The update rule: enabling and marks of every command from the window state.
  void ActionList1Update(const WindowState& state);

  // All actions, for the window to register their shortcuts.
  QList<QAction*> all() const { return all_; }

 private:
  QAction* make(const QString& name, const QString& text, const QKeySequence& shortcut = {},
                const QString& icon = {}, bool checkable = false);
  void enable(QAction* action, bool rule);

  QList<QAction*> all_;
  QSet<const QAction*> bound_;
  QActionGroup* attachGroup_ = nullptr;
};

}  // namespace reader
