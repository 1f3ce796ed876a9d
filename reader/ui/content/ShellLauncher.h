// ShellLauncher: how the reader hands things to the desktop. Files and addresses go to
// QDesktopServices; another reader file starts a new quillvault-reader process with an argument
// array (never a shell). Anything that could run code (a program, a script, a file: URL naming
// one, or a scheme other than http, https and mailto) is confirmed first with "Open ...?" and
// the full target. The asking and the launching are replaceable for tests.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace reader {

class ShellLauncher {
 public:
  // True when the user agrees to open `target`.
  std::function<bool(const QString& target)> confirm;
  // Opens a URL or a local file with the desktop; false when the desktop refused.
  std::function<bool(const QString& target)> openWithDesktop;
  // Starts `program` detached with `arguments`; false when it could not start.
  std::function<bool(const QString& program, const QStringList& arguments)> startDetached;

  // The real desktop and a message box parented to nothing.
  static ShellLauncher system();

  // Opens a local path or a URL after the confirmation rule; false when refused or failed.
  bool open(const QString& target) const;
  // Opens `readerFile` (a reader program file or a .qvt book) in a new reader at `guidAndAnchor`
  // ("{GUID}#anchor", may be empty): our own program is started with the file as an argument,
  // so nothing in the linked file is run.
  bool openReaderFile(const QString& readerFile, const QString& guidAndAnchor) const;
};

}  // namespace reader
