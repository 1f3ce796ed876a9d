// Opening files, addresses and other reader files.
#include "reader/ui/content/ShellLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include "notesdata/links/OpenConfirmation.h"

namespace reader {

// system() fills all three hooks with the real Qt calls. A default-constructed ShellLauncher has
// them empty, and open and openReaderFile then return false instead of calling an empty function.
ShellLauncher ShellLauncher::system() {
  ShellLauncher launcher;
  launcher.confirm = [](const QString& target) {
    return QMessageBox::question(nullptr, QCoreApplication::translate("ShellLauncher", "Quillvault Reader"),
                                 QCoreApplication::translate("ShellLauncher", "Open %1?").arg(target)) ==
           QMessageBox::Yes;
  };
  launcher.openWithDesktop = [](const QString& target) {
    const QUrl url = QDir::isAbsolutePath(target) ? QUrl::fromLocalFile(target) : QUrl(target);
    return QDesktopServices::openUrl(url);
  };
  launcher.startDetached = [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
  };
  return launcher;
}

bool ShellLauncher::open(const QString& target) const {
  // When the target needs confirmation, a missing confirm hook counts as a refusal, so such a
  // target is never opened without a yes.
  if (notesdata::NeedsOpenConfirmation(target.toStdString()) && !(confirm && confirm(target))) return false;
  return openWithDesktop && openWithDesktop(target);
}

bool ShellLauncher::openReaderFile(const QString& readerFile, const QString& guidAndAnchor) const {
  QStringList arguments{readerFile};
  // The anchor is added only when given, so a plain file starts the new reader with a single
  // argument.
  if (!guidAndAnchor.isEmpty()) arguments << guidAndAnchor;
  // The program started is this same executable and the arguments go as a list, so no shell ever
  // parses the file name.
  return startDetached && startDetached(QCoreApplication::applicationFilePath(), arguments);
}

}  // namespace reader
