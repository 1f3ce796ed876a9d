// AttachmentOpener: opening and saving attachments. An embedded attachment is unpacked into
// this book's private temporary folder (QTemporaryDir, mode 0700, removed when the book closes),
// deciphered first when its item is encrypted, under its plain name made safe; a name already
// taken gets "_" and a number before the extension. Files are created through SafeOutputFile
// (exclusive, never through a symbolic link) and left readable by the user only. A link
// attachment opens its target. Everything is handed to the desktop through ShellLauncher.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "reader/ui/content/ShellLauncher.h"

namespace notesdata {
class Tdm;
}

namespace reader {

// TQVTOpenAttach: an attachment extracted to a temporary file.
struct TQVTOpenAttach {
  QDateTime LastModified;
  bool PromptFlag = false;
  QString FileName;
};

class AttachmentOpener {
 public:
  // `dm` must outlive the opener. `itemPassword` gives the checked item password for an
  // encrypted item, asking the user when needed; none when the user cancelled.
  AttachmentOpener(notesdata::Tdm& dm, ShellLauncher launcher,
                   std::function<std::optional<std::string>()> itemPassword);

  // The plain file name an attachment name becomes: its last path component (either
  // separator), control characters replaced, never empty, "." or "..".
  static QString SafeFileName(const QString& name);

  // Unpacks attachment `aid` into the temporary folder and returns the new file's path.
  // Throws (std::exception) on damaged data or file errors; the message says what failed.
  QString ExtractToTemp(int32_t aid, bool encrypted);
  // OpenAttachment: extract (or, for a link, take the target) and open. Messages for a missing
  // row or target go through `inform`.
  void OpenAttachment(int32_t aid, bool encrypted, const std::function<void(const QString&)>& inform);
  // Writes attachment `aid` to `path` (a link: copies its target), replacing an existing file.
  void SaveAttachment(int32_t aid, bool encrypted, const QString& path);

  // Folder of relative link targets (the book file's folder).
  void setLinkBase(const QString& folder) { linkBase_ = folder; }
  // The temporary folder, created on first use; empty before.
  QString TempAttachFolder() const { return folder_ ? folder_->path() : QString(); }
  const std::map<int32_t, TQVTOpenAttach>& OpenAttachments() const { return open_; }
  // CloseNotesFile: forgets the files and removes the folder with everything in it.
  void Close();

 private:
  QString folder();
  std::vector<uint8_t> packedData(int32_t aid, bool encrypted);
  QString resolveTarget(const QString& target) const;

  notesdata::Tdm& dm_;
  ShellLauncher launcher_;
  std::function<std::optional<std::string>()> itemPassword_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::map<int32_t, TQVTOpenAttach> open_;
  QString linkBase_;
};

}  // namespace reader
