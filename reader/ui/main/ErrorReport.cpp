// The error reporter.
#include "reader/ui/main/ErrorReport.h"

#include <QApplication>
#include <QMessageBox>

namespace reader {
namespace {

// Constructed on first use and empty until setErrorReporter is called.
ErrorReporter& current() {
  static ErrorReporter reporter;
  return reporter;
}

}  // namespace

void setErrorReporter(ErrorReporter reporter) { current() = std::move(reporter); }

void reportError(const QString& message) {
  // A replacement reporter gets errors and information messages alike, with no way to tell them
  // apart.
  if (current()) {
    current()(message);
    return;
  }
  // The active window may be null, in which case the box has no parent.
  QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Quillvault Reader"), message);
}

void informUser(const QString& message) {
  if (current()) {
    current()(message);
    return;
  }
  QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Quillvault Reader"), message);
}

// The exception text is taken as UTF-8.
void reportError(const std::exception& error) { reportError(QString::fromUtf8(error.what())); }

}  // namespace reader
