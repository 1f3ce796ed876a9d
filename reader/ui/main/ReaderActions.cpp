// The window's commands, menus, toolbar and the update rule.
#include "reader/ui/main/ReaderActions.h"

#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include "reader/ui/main/WindowState.h"

namespace reader {

// make creates every action disabled. An action becomes usable only after it is bound and
// ActionList1Update enables it.
ReaderActions::ReaderActions(QObject* parent) : QObject(parent) {
  ActionFileOpen = make("ActionFileOpen", tr("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), "open");
  ActionFileClose = make("ActionFileClose", tr("&Close"), QKeySequence(Qt::CTRL | Qt::Key_F4));
  ActionFilePrintPreview = make("ActionFilePrintPreview", tr("P&rint Preview..."), {}, "preview");
  ActionFilePrint = make("ActionFilePrint", tr("&Print..."), {}, "print");
  FileExit = make("FileExit", tr("E&xit"));

  EditCopy = make("EditCopy", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
  EditSelectAll = make("EditSelectAll", tr("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
  EditFind = make("EditFind", tr("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F));
  EditSearchGlobal = make("EditSearchGlobal", tr("&Global Search..."));

  // Actions created with the last argument true are checkable toggles.
  ActionViewHand = make("ActionViewHand", tr("&Hand Tool"), {}, {}, true);
  ActionAutoScroll =
      make("ActionAutoScroll", tr("Auto Scroll"), QKeySequence(Qt::Key_F4), "autoscroll", true);
  ActionViewToolbar = make("ActionViewToolbar", tr("Toolbar"), {}, {}, true);
  ViewTreePanel = make("ViewTreePanel", tr("&Tree Panel"), {}, {}, true);
  ActionViewStatusbar = make("ActionViewStatusbar", tr("Statusbar"), {}, {}, true);
  TabFont = make("TabFont", tr("Tab Font..."));
  TreeFont = make("TreeFont", tr("Tree Font..."));
  AttachAutoShow = make("AttachAutoShow", tr("Auto Show"), {}, {}, true);
  AttachKeepHidden = make("AttachKeepHidden", tr("Keep Hidden"), {}, {}, true);
  TreeGoBack = make("TreeGoBack", tr("Go &Back"), {}, "back");
  TreeGoForward = make("TreeGoForward", tr("Go &Forward"), {}, "forward");
  ActionNextItem = make("ActionNextItem", tr("Next Item"), QKeySequence(Qt::CTRL | Qt::Key_PageDown), "next");
  ActionPreviousItem =
      make("ActionPreviousItem", tr("Prev Item"), QKeySequence(Qt::CTRL | Qt::Key_PageUp), "prev");
  ActionFirstItem = make("ActionFirstItem", tr("First Item"), QKeySequence(Qt::CTRL | Qt::Key_Home), "first");
  ActionLastItem = make("ActionLastItem", tr("Last Item"), QKeySequence(Qt::CTRL | Qt::Key_End), "last");
  ActionNavDocBeginning = make("ActionNavDocBeginning", tr("Beginning of Page"), QKeySequence(Qt::Key_Home));
  ActionNavDocEnd = make("ActionNavDocEnd", tr("End of Page"), QKeySequence(Qt::Key_End));

  VisitWebsite1 = make("VisitWebsite1", tr("Visit Website"));
  About1 = make("About1", tr("&About..."));

  pmiAtOpen = make("pmiAtOpen", tr("Open"));
  pmiAtSaveas = make("pmiAtSaveas", tr("Save..."));

  // The group makes Auto Show and Keep Hidden exclusive: checking one unchecks the other.
  attachGroup_ = new QActionGroup(this);
  attachGroup_->addAction(AttachAutoShow);
  attachGroup_->addAction(AttachKeepHidden);
  AttachAutoShow->setChecked(true);
  ActionViewToolbar->setChecked(true);
  ActionViewStatusbar->setChecked(true);
  // Starts hidden; hideFileCommands also hides it.
  ViewTreePanel->setVisible(false);  // shown only when the start-up opening failed
}

QAction* ReaderActions::make(const QString& name, const QString& text, const QKeySequence& shortcut,
                             const QString& icon, bool checkable) {
  // The action is parented to this object and deleted with it.
  auto* action = new QAction(text, this);
  action->setObjectName(name);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  // The icon name maps to an SVG under :/reader/actions/; an empty name sets no icon.
  if (!icon.isEmpty()) action->setIcon(QIcon(QStringLiteral(":/reader/actions/%1.svg").arg(icon)));
  action->setCheckable(checkable);
  // Starts disabled, whatever the caller needs; only enable() turns it on.
  action->setEnabled(false);
  // Collected in all_ for the window to register shortcuts.
  all_.append(action);
  return action;
}

void ReaderActions::buildMenusAndToolBar(QMainWindow& window) {
  QMenuBar* bar = window.menuBar();
  FileMenu = bar->addMenu(tr("&File"));
  FileMenu->addActions({ActionFileOpen, ActionFileClose});
  FileMenu->addSeparator();
  FileMenu->addActions({ActionFilePrintPreview, ActionFilePrint});
  FileMenu->addSeparator();
  FileMenu->addAction(FileExit);

  EditMenu = bar->addMenu(tr("&Edit"));
  EditMenu->addActions({EditCopy, EditSelectAll});
  EditMenu->addSeparator();
  EditMenu->addActions({EditFind, EditSearchGlobal});

  ViewMenu = bar->addMenu(tr("&View"));
  ViewMenu->addActions({ActionViewHand, ActionAutoScroll});
  ViewMenu->addSeparator();
  ViewMenu->addActions({ActionViewToolbar, ViewTreePanel, ActionViewStatusbar});
  ViewMenu->addSeparator();
  ViewMenu->addActions({TabFont, TreeFont});
  AttachmentPaneMenu = ViewMenu->addMenu(tr("&Attachment Pane"));
  AttachmentPaneMenu->addActions({AttachAutoShow, AttachKeepHidden});
  ViewMenu->addSeparator();
  ViewMenu->addActions({TreeGoBack, TreeGoForward});
  ViewMenu->addSeparator();
  ViewMenu->addActions({ActionNextItem, ActionPreviousItem, ActionFirstItem, ActionLastItem});
  ViewMenu->addSeparator();
  ViewMenu->addActions({ActionNavDocBeginning, ActionNavDocEnd});

  HelpMenu = bar->addMenu(tr("&Help"));
  HelpMenu->addActions({VisitWebsite1, About1});

  // The attachment popup stays out of the menu bar; the window owns it.
  pmAttachment = new QMenu(&window);
  pmAttachment->addActions({pmiAtOpen, pmiAtSaveas});

  ToolBar = window.addToolBar(tr("Toolbar"));
  ToolBar->setObjectName("ToolBar");
  ToolBar->setIconSize(QSize(24, 24));
  ToolBar->setMovable(false);
  // btnOpen is the same QAction as File Open, since a toolbar button is its action.
  btnOpen = ActionFileOpen;
  ToolBar->addAction(ActionFileOpen);
  // On the toolbar, Print comes before Print Preview, the reverse of the File menu.
  ToolBar->addActions({ActionFilePrint, ActionFilePrintPreview, ActionAutoScroll});
  ToolBar->addSeparator();
  ToolBar->addActions({TreeGoBack, TreeGoForward});
  ToolBar->addSeparator();
  ToolBar->addActions({ActionFirstItem, ActionPreviousItem, ActionNextItem, ActionLastItem});
}

void ReaderActions::bind(QAction* action, std::function<void()> handler) {
  // Recording the action in bound_ is what lets enable() apply the update rule to it.
  bound_.insert(action);
  // The connection uses this object as context, so it ends when ReaderActions is destroyed.
  connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

void ReaderActions::bindToggle(QAction* action, std::function<void(bool)> handler) {
  bound_.insert(action);
  // The handler receives the checked state that triggered carries.
  connect(action, &QAction::triggered, this,
          [handler = std::move(handler)](bool checked) { handler(checked); });
}

void ReaderActions::hideFileCommands() {
  // A hidden QAction also drops out of the toolbar and stops reacting to its shortcut.
  for (QAction* action : {ActionFileOpen, ActionFileClose}) {
    // The shortcut is cleared as well as the action being hidden.
    action->setShortcut({});
    action->setVisible(false);
  }
  ViewTreePanel->setVisible(false);
}

// The rule only counts for bound actions; an unbound action is always disabled.
void ReaderActions::enable(QAction* action, bool rule) { action->setEnabled(rule && isBound(action)); }

void ReaderActions::ActionList1Update(const WindowState& state) {
  // Most document commands require c. Example: when connected and DisablePrint is true, Print and
  // Print Preview are disabled while Copy, if bound, stays enabled.
  const bool c = state.connected();
  enable(EditSearchGlobal, c);
  enable(EditFind, c);
  // Check marks are set from the state whether or not the action is bound.
  ActionViewToolbar->setChecked(state.toolbarVisible());
  ActionViewStatusbar->setChecked(state.statusbarVisible());
  enable(ActionViewToolbar, true);
  enable(ActionViewStatusbar, true);
  enable(ActionFileOpen, true);
  enable(FileExit, true);
  enable(ActionFileClose, c);
  enable(ActionAutoScroll, c);
  ActionAutoScroll->setChecked(state.autoScroll());
  // History navigation also needs the corresponding history direction to be available.
  enable(TreeGoBack, c && state.canGoBack());
  enable(TreeGoForward, c && state.canGoForward());
  for (QAction* action : {ActionNavDocEnd, ActionNavDocBeginning, ActionFirstItem, ActionLastItem,
                          ActionNextItem, ActionPreviousItem})
    enable(action, c);
  enable(ActionFilePrint, c && !state.DisablePrint());
  enable(ActionFilePrintPreview, c && !state.DisablePrint());
  enable(EditCopy, c && !state.DisableCopy());
  enable(EditSelectAll, c && !state.DisableCopy());
  enable(ActionViewHand, c);
  ActionViewHand->setChecked(state.handTool());
  // Commands outside the rule: always available once a part handles them.
  for (QAction* action :
       {ViewTreePanel, TabFont, TreeFont, AttachAutoShow, AttachKeepHidden, VisitWebsite1, About1})
    enable(action, true);
  // Both marks are set from one flag, so exactly one of the two is checked.
  AttachAutoShow->setChecked(state.attachAuto());
  AttachKeepHidden->setChecked(!state.attachAuto());
  // The popup's items depend only on an attachment being selected, not on the connection.
  enable(pmiAtOpen, state.attachmentSelected());
  enable(pmiAtSaveas, state.attachmentSelected());
}

}  // namespace reader
