// The main window: creation of the pieces, installation of the parts, start-up and close.
#include "reader/ui/main/TfrmQVTReaderMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QStatusBar>

#include "dbengine/base/EABSException.h"
#include "notesdata/dm/Tdm.h"
#include "reader/app/BookController.h"
#include "reader/ui/main/CategoryImages.h"
#include "reader/ui/main/ContentArea.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/StatusPanels.h"
#include "reader/ui/main/TaskDock.h"
#include "reader/ui/main/TreeController.h"
#include "reader/ui/main/WindowState.h"
#include "reader/ui/parts/ReaderParts.h"

namespace reader {

TfrmQVTReaderMain::TfrmQVTReaderMain(notesdata::Tdm& dm, QString readerPath, QWidget* parent)
    : QMainWindow(parent),
      readerPath_(std::move(readerPath)),
      settings_(ReaderSettings::GetIniFileName(readerPath_)) {
  setObjectName("frmQVTReaderMain");
  setWindowTitle(QString::fromLatin1(kReaderCaption));
  setWindowIcon(QIcon(":/reader/quillvault-reader.svg"));
  resize(775, 540);

  auto* state = new WindowState(this);
  auto* actions = new ReaderActions(this);
  actions->buildMenusAndToolBar(*this);
  addActions(actions->all());
  auto* status = new StatusPanels(*statusBar());
  auto* dock = new TaskDock(*this);
  auto* images = new CategoryImages(this);
  auto* tabs = new NotebookTabs(*images, this);
  setCentralWidget(tabs);
  // The tabs are installed as the central widget but start hidden.
  tabs->hide();
  auto* book = new BookController(dm, *tabs, *images, *state, this);
  // The context holds references to every piece, and its hooks start empty. trees is filled next,
  // because TreeController needs the finished context itself.
  context_ = std::unique_ptr<ReaderContext>(new ReaderContext{
      *this, *actions, *state, settings_, *tabs, *tabs->content(), *dock, *status, *images, dm, *book, {}});
  context_->trees = new TreeController(*context_, this);

  // Every change of the window state recomputes which commands are available.
  connect(state, &WindowState::changed, actions, [actions, state] { actions->ActionList1Update(*state); });
  // Only the first argument of titleChanged, the caption, is used.
  connect(book, &BookController::titleChanged, this,
          [this](const QString& caption, const QString&) { setWindowTitle(caption); });

  // Each part is installed once, in this order; the parts set hooks and connect signals. The final
  // update gives the commands their first state, because the state may not have emitted changed()
  // yet.
  installWindowPart(*context_);
  installContentPart(*context_);
  installNavigationPart(*context_);
  installPrintPart(*context_);
  installViewToolsPart(*context_);
  installControlsPart(*context_);
  installPanelsPart(*context_);
  actions->ActionList1Update(*state);
}

TfrmQVTReaderMain::~TfrmQVTReaderMain() {
  // The parts reach the window's pieces through the context, some from event filters that run
  // while widgets are torn down. So everything goes while the context still stands: first the
  // parts and other plain objects, then the widgets they watched. The main window's own layout
  // stays with the window.
  for (bool widgets : {false, true}) {
    // A snapshot is taken because deleting a child changes children(). Layouts are skipped in both
    // passes. The first pass deletes non-widgets and the second deletes widgets.
    const QObjectList before = children();
    for (QObject* child : before) {
      if (!children().contains(child)) continue;  // a sibling's destructor took it along
      if (qobject_cast<QLayout*>(child) == nullptr && child->isWidgetType() == widgets) delete child;
    }
  }
}

void TfrmQVTReaderMain::FormCreate(const ReaderArguments& arguments) {
  // Defaults: the fonts the window has now.
  ReaderSettingsValues defaults;
  // The defaults are the fonts the window has now, so a settings read that lacks them keeps the
  // current look.
  defaults.TabFont = context_->tabs.TabBar()->font();
  defaults.TreeFont = context_->tabs.pnlLeft()->font();
  QString error;
  settings_.values = settings_.read(defaults, &error);
  // A read error is reported, but the values that were read are still applied.
  if (!error.isEmpty()) reportError(error);
  applySettings();
  // Hidden again after the settings are applied; this also emits areaHidden.
  context_->dock.hideArea();
  openStartBook(arguments);
}

void TfrmQVTReaderMain::applySettings() {
  const ReaderSettingsValues& values = settings_.values;
  statusBar()->setVisible(values.StatusBar);
  context_->state.setStatusbarVisible(values.StatusBar);
  // The position is set first, then the size, both from the saved bounds.
  move(values.Bounds.topLeft());
  resize(values.Bounds.size());
  context_->tabs.TabBar()->setFont(values.TabFont);
  context_->tabs.pnlLeft()->setFont(values.TreeFont);
  context_->state.setAttachAuto(values.AttachAuto);
}

void TfrmQVTReaderMain::openStartBook(const ReaderArguments& arguments) {
  BookController& book = context_->book;
  try {
    // Without a book path on the command line, the reader's own program file is opened as the
    // book.
    if (arguments.bookPath.isEmpty()) {
      book.OpenNotesFile(readerPath_);
      // The reader file carries its book: it is the only book this reader shows.
      context_->state.setBookCarried(true);
      context_->actions.hideFileCommands();
    } else {
      book.OpenNotesFile(arguments.bookPath);
      // For a book named on the command line, the tree panel command is shown.
      context_->actions.ViewTreePanel->setVisible(true);
    }
    // The start item is only looked for after an open that returned normally.
    goToStartItem(arguments.itemArgument);
  } catch (const dbengine::EABSException& failure) {
    book.CloseNotesFile();
    context_->actions.ViewTreePanel->setVisible(true);
    // The book is closed and the tree panel command is shown. An invalid file format stays silent
    // only when the reader's own file was being opened; every other database error is reported.
    if (!(failure.errorCode() == dbengine::ErrorCode::kInvalidFileFormat && arguments.bookPath.isEmpty()))
      reportError(failure);
  } catch (const std::exception& failure) {
    book.CloseNotesFile();
    reportError(failure);
  }
}

void TfrmQVTReaderMain::goToStartItem(const QString& itemArgument) {
  const std::optional<StartTarget> target = parseItemArgument(itemArgument);
  // Nothing happens when there is no target or its GUID is null.
  if (!target || target->guid.isNull()) return;
  const DocumentHooks& hooks = context_->hooks;
  // The anchor is followed only when the GUID jump hook exists and found the item.
  if (!hooks.JumpToItemByGuid || !hooks.JumpToItemByGuid(target->guid)) return;
  if (!target->anchor.isEmpty() && hooks.GoToCheckpoint) hooks.GoToCheckpoint(target->anchor);
}

void TfrmQVTReaderMain::collectSettings() {
  ReaderSettingsValues& values = settings_.values;
  // isHidden() reflects the bar's own flag, so the saved value does not depend on whether the
  // window itself is visible.
  values.StatusBar = !statusBar()->isHidden();
  // pos() and size() mirror the move and resize in applySettings.
  values.Bounds = QRect(pos(), size());
  values.TabFont = context_->tabs.TabBar()->font();
  values.TreeFont = context_->tabs.pnlLeft()->font();
  values.AttachAuto = context_->state.attachAuto();
}

void TfrmQVTReaderMain::FormClose() {
  // closed_ makes every call after the first do nothing, so closeEvent and a direct call do not
  // write twice.
  if (closed_) return;
  closed_ = true;
  // guarded lets the settings still be written when closing the book fails.
  guarded([&] { context_->book.CloseNotesFile(); });
  collectSettings();
  QString error;
  // A failed write only produces a warning; closing goes on.
  if (!settings_.write(settings_.values, &error)) qWarning("%s", qPrintable(error));
}

void TfrmQVTReaderMain::closeEvent(QCloseEvent* event) {
  FormClose();
  // The close is always accepted.
  event->accept();
}

}  // namespace reader
