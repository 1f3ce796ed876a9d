// How the window reports an error that reaches it: a message box with the error's message,
// after which the event loop goes on. The box can be replaced (tests, --screenshot runs).
#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace reader {

// The current reporter; by default a critical message box titled "Quillvault Reader".
using ErrorReporter = std::function<void(const QString& message)>;
void setErrorReporter(ErrorReporter reporter);
void reportError(const QString& message);
void reportError(const std::exception& error);
// An information message (caption "Quillvault Reader"), through the same reporter when one is set.
void informUser(const QString& message);

// Runs `work`; an exception is reported instead of leaving the handler. True when none came.
template <class Work>
bool guarded(Work&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    reportError(error);
  } catch (...) {
    reportError(QStringLiteral("Unknown error"));
  }
  return false;
}

}  // namespace reader
