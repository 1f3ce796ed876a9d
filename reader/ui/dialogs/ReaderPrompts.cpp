// The data module's questions as dialogs.
#include "reader/ui/dialogs/ReaderPrompts.h"

#include <QMessageBox>

#include "reader/ui/dialogs/TfrmPassword.h"

namespace reader {

bool ReaderPrompts::askFilePassword(std::string& password) {
  // The test hook, when set, replaces the real dialog.
  if (filePasswordDialog) return filePasswordDialog(password);
  return ShowFilePasswordDialog(parent_, password);
}

bool ReaderPrompts::askRepair() {
  const auto answer = QMessageBox::question(parent_, QString::fromLatin1(notesdata::kDataModuleCaption),
                                            QString::fromLatin1(notesdata::kRepairQuestion),
                                            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
  // Any answer other than OK declines the repair. On OK, true is returned only after the user has
  // been told that the book will not be changed.
  if (answer != QMessageBox::Ok) return false;
  QMessageBox::information(
      parent_, QString::fromLatin1(notesdata::kDataModuleCaption),
      QObject::tr("This reader never modifies notes books, so it cannot repair this one. "
                  "It shows what can still be read."));
  return true;
}

}  // namespace reader
