// Opening, filling and closing the book.
#include "reader/app/BookController.h"

#include <QApplication>
#include <QFileInfo>

#include "dbengine/base/EABSException.h"
#include "notesdata/dm/Tdm.h"
#include "notesdata/records/StructureVersion.h"
#include "reader/ui/main/CategoryImages.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/NotebookTree.h"
#include "reader/ui/main/WindowState.h"

namespace reader {
// The four collaborators are held by reference, so they must outlive the controller;
// showInformation starts out routed to informUser and is called only when set.
BookController::BookController(notesdata::Tdm& dm, NotebookTabs& tabs, CategoryImages& images,
                               WindowState& state, QObject* parent)
    : QObject(parent), dm_(dm), tabs_(tabs), images_(images), state_(state) {
  showInformation = [](const QString& text) { informUser(text); };
}

void BookController::OpenNotesFile(const QString& fileName) {
  // Closing first means bookClosing and bookClosed fire even when no book was open; CloseNotesFile
  // only closes a connected database.
  CloseNotesFile();
  dm_.ABSDatabase.DatabaseFileName = QFile::encodeName(fileName).toStdString();
  try {
    dm_.ABSDatabase.Open();
  } catch (const dbengine::EABSException& error) {
    // A failed open leaves no file name behind; a wrong password returns quietly with the window
    // empty, while every other error propagates.
    dm_.ABSDatabase.DatabaseFileName.clear();
    if (error.errorCode() == dbengine::ErrorCode::kIncorrectPassword) return;
    throw;
  } catch (...) {
    dm_.ABSDatabase.DatabaseFileName.clear();
    throw;
  }
  state_.setConnected(true);
  try {
    // A refused book has already been disconnected by LoadNotesBook, so neither the title nor
    // bookOpened changes; an exception goes through CloseNotesFile before it is rethrown.
    if (!LoadNotesBook()) return;
  } catch (...) {
    CloseNotesFile();
    throw;
  }
  UpdateTitle();
  emit bookOpened();
}

bool BookController::LoadNotesBook() {
  structVersion_ = dm_.GetTableStructVer();
  // The refusal comes before any image or notebook is added, so nothing else needs undoing here.
  if (!notesdata::IsStructVersionReadable(structVersion_)) {
    if (showInformation) showInformation(QString::fromLatin1(kHigherVersionMessage));
    if (dm_.ABSDatabase.Connected()) dm_.ABSDatabase.Close();
    dm_.ABSDatabase.DatabaseFileName.clear();
    state_.setConnected(false);
    return false;
  }
  for (const auto& picture : dm_.GetImageTablePictures()) images_.appendBitmap(picture);

  tabs_.show();
  {
    tabs_.setUpdatesEnabled(false);
    // The guard re-enables updates even when a record query or addNotebook throws out of the loop.
    struct Unfreeze {
      QWidget& widget;
      ~Unfreeze() { widget.setUpdatesEnabled(true); }
    } unfreeze{tabs_};
    for (notesdata::TNoteRecord note : dm_.GetNoteRecords(false, false)) {
      // Books of structure version 0 ignore the stored width; `note` is a loop copy, so the change
      // stays local.
      note.TreeWidth =
          structVersion_ < 1 ? notesdata::kDefaultTreeWidth : notesdata::EffectiveTreeWidth(note.TreeWidth);
      const int32_t id = note.ID;
      // The ID is captured by value, and the row query runs only when the tab asks for its tree.
      tabs_.addNotebook(note, [this, id] { return dm_.GetItemTreeRows(id); });
    }
  }

  const notesdata::THeadRecord head = dm_.GetHeadRecord();
  state_.setDisableCopy(head.copyDisabled());
  state_.setDisablePrint(head.printDisabled());

  if (tabs_.count() > 0) {
    int tab = 0;
    // ActiveNoteIndex is looked up as a note ID, and only from version 1 on; -1 or an unknown ID
    // leaves the first tab.
    if (structVersion_ > 0 && head.ActiveNoteIndex != -1) {
      const int found = tabs_.tabOfNoteID(head.ActiveNoteIndex);
      if (found >= 0) tab = found;
    }
    // Build the first tree here, so that an error of its query reaches the open sequence
    // directly rather than through the tab bar's signal.
    tabs_.tree(tab);
    tabs_.selectTab(tab);
  }
  return true;
}

void BookController::CloseNotesFile() {
  // Listeners hear bookClosing while tabs and database still exist; the password and the copy and
  // print locks are cleared so the next book starts without them.
  emit bookClosing();
  tabs_.clear();
  if (dm_.ABSDatabase.Connected()) dm_.ABSDatabase.Close();
  dm_.ABSDatabase.DatabaseFileName.clear();
  dm_.ABSDatabase.Password.clear();
  state_.setConnected(false);
  state_.setDisableCopy(false);
  state_.setDisablePrint(false);
  UpdateTitle();
  images_.removeBookImages();
  tabs_.hide();
  emit bookClosed();
}

void BookController::UpdateTitle() {
  // For "/books/a.qvt" the signal carries the absolute path and "a.qvt"; with no file both
  // arguments are the reader caption.
  const QString fileName = QFile::decodeName(QByteArray::fromStdString(dm_.DatabaseFileName()));
  if (!fileName.isEmpty()) {
    const QFileInfo info(fileName);
    emit titleChanged(info.absoluteFilePath(), info.fileName());
  } else {
    emit titleChanged(QString::fromLatin1(kReaderCaption), QString::fromLatin1(kReaderCaption));
  }
}

}  // namespace reader
