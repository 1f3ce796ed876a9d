// Loading an item's content and handling its attachments.
#include "reader/ui/content/ContentController.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "notesdata/cipher/ItemPasswordPrompt.h"
#include "notesdata/dm/Tdm.h"
#include "notesdata/records/NoteRecord.h"
#include "reader/ui/content/AttachmentPane.h"
#include "reader/ui/dialogs/TfrmGetNotePass.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/NotebookTree.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/StatusPanels.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/main/WindowState.h"

namespace reader {
namespace {

// The hourglass for a scope, restored also on failure.
class WaitCursor {
 public:
  // The override cursor is restored in the destructor, so an exception leaving the scope also ends
  // the hourglass.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Parented to the active window; the message box appears over whichever window has focus.
void attachmentMessage(const QString& text) {
  QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Quillvault"), text);
}

}  // namespace

// opener_'s password callback calls back into this controller. password_ is declared before
// opener_, so it already exists when opener_ is built.
ContentController::ContentController(ReaderContext& context, AttachmentPane& pane, QObject* parent)
    : QObject(parent),
      context_(context),
      pane_(pane),
      opener_(context.dm, ShellLauncher::system(), [this] { return itemPassword(); }) {
  connect(&pane_, &AttachmentPane::selectionChangedByUser, this, [this] { refreshStatus(); });
  connect(&pane_, &AttachmentPane::showRequested, this, [this] { ShowAttachPane(true); });
  connect(&pane_, &AttachmentPane::openRequested, this, [this](int32_t aid) {
    NotebookTree* tree = context_.tabs.GetCurrentTree();
    // The encryption flag comes from the focused item of the current tree. With no tree or no
    // focused item, nothing opens.
    const TItemInfo* item = tree ? tree->items().itemInfo(tree->focusedNode()) : nullptr;
    if (item) guarded([&] { OpenAttachment(aid, item->Encrypt); });
  });
}

// The hint is fetched only when a dialog asks for it. On success, the bytes held in password_ are
// copied out as the result.
std::optional<std::string> ContentController::itemPassword() {
  auto dialogs = itemPasswordDialogs(
      &context_.window, [this] { return QString::fromStdU16String(context_.dm.GetItemPassHint()); });
  if (!notesdata::GetItemPassword(password_, context_.dm, dialogs, context_.dm.Salt())) return std::nullopt;
  return std::string(password_.bytes());
}

void ContentController::LoadContent(notesdata::TNoteRecord& note, TItemInfo& item) {
  {
    // The wait cursor lives in an inner block, so it is restored before refreshStatus() runs.
    WaitCursor wait;
    notesdata::TItemDocument document = notesdata::ReadItemDocument(context_.dm, note.ID, item.ID);
    const int32_t count = context_.dm.GetAttachCount(note.ID, item.ID);
    // The item's attachment count is updated from the database on every load.
    item.AttachCount = count;
    AttachItems rows;
    // Rows are read only when the count is positive and the Attach table exists; otherwise the
    // list is emptied.
    if (count > 0 && context_.dm.TableExists("Attach")) {
      for (const notesdata::TAttachRecord& record : context_.dm.GetAttachRecords(note.ID, item.ID))
        rows.push_back(TAttachItem::fromRecord(record));
    }
    // The list model and the opener both get the database file's folder, so relative link targets
    // resolve the same way for listing and for opening.
    pane_.list().setLinkBase(
        QFileInfo(QString::fromStdString(context_.dm.DatabaseFileName())).absolutePath());
    opener_.setLinkBase(QFileInfo(QString::fromStdString(context_.dm.DatabaseFileName())).absolutePath());
    const bool any = !rows.empty();
    pane_.list().setItems(std::move(rows));
    // The pane is hidden unless there are rows and the auto-show option is on.
    ShowAttachPane(count > 0 && any && context_.state.attachAuto());
    // The document is moved into the hook. Without a document view installed, it is dropped.
    if (showDocument) showDocument(std::move(document), item.EditorSelection);
  }
  refreshStatus();
}

void ContentController::ShowAttachPane(bool show) {
  // The list first and then the splitter when showing; the other way round when hiding.
  pane_.setVisible(show);
}

void ContentController::FreeAttachItems() {
  pane_.list().clear();
  refreshStatus();
}

void ContentController::refreshStatus() {
  const std::vector<bool> selected = pane_.selectedRows();
  // The state records whether at least one row is selected.
  context_.state.setAttachmentSelected(std::find(selected.begin(), selected.end(), true) != selected.end());
  // Status-bar panel 1 gets the attachment summary.
  context_.status.setPanelText(1, GetAttachStatusText(pane_.list().items(), selected));
}

void ContentController::OpenAttachment(int32_t aid, bool encrypted) {
  opener_.OpenAttachment(aid, encrypted, attachmentMessage);
}

void ContentController::pmiAtOpenClick() {
  const std::vector<int32_t> ids = pane_.selectedAttachments();
  if (ids.empty()) return;
  NotebookTree* tree = context_.tabs.GetCurrentTree();
  const TItemInfo* item = tree ? tree->items().itemInfo(tree->focusedNode()) : nullptr;
  // Only the first selected attachment opens. Its encryption flag comes from the focused item, or
  // from the database when no item is focused.
  OpenAttachment(ids.front(), item ? item->Encrypt : context_.dm.AttachIsEncrypt(ids.front()));
}

void ContentController::pmiAtSaveasClick() {
  const std::vector<int32_t> ids = pane_.selectedAttachments();
  if (ids.empty()) return;
  QString name;
  for (const TAttachItem& row : pane_.list().items())
    if (row.AID == ids.front()) name = AttachmentOpener::SafeFileName(row.Name);
  // The dialog asks before replacing an existing file.
  const QString path = QFileDialog::getSaveFileName(&context_.window, tr("Save Attachment"), name);
  if (path.isEmpty()) return;
  // Here the encryption flag always comes from the database for the attachment, not from the
  // focused item.
  opener_.SaveAttachment(ids.front(), context_.dm.AttachIsEncrypt(ids.front()), path);
}

void ContentController::StatusBarDblClick() {
  // The pane toggles only while a note is open.
  if (context_.tabs.GetCurrentNote() == nullptr) return;
  ShowAttachPane(!pane_.isVisible());
}

}  // namespace reader
