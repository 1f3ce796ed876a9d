// Extracting, opening and saving attachments.
#include "reader/ui/content/AttachmentOpener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

#include "notesdata/attach/AttachmentUnpacker.h"
#include "notesdata/dm/ItemDocument.h"
#include "notesdata/dm/Tdm.h"
#include "notesdata/records/NotesError.h"

namespace reader {
namespace {

// This file-level helper has no QObject::tr(), so texts are looked up under the context
// "AttachmentOpener".
QString tr(const char* text) { return QCoreApplication::translate("AttachmentOpener", text); }

// Readable by the user only, whatever the umask made of it; the folder is private anyway.
void makePrivate(const QString& path) {
  // O_NOFOLLOW makes the open fail on a symbolic link, so fchmod can only reach the file itself,
  // through the descriptor and without a second path lookup. If the open fails, the mode is left
  // as created.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  ::fchmod(fd, 0600);
  ::close(fd);
}

// Unpacks `packed` into `folder`/`name`, refusing to replace anything.
void unpackInto(const std::vector<uint8_t>& packed, const QString& folder, const QString& name,
                notesdata::ExistingFile existing) {
  // The packed bytes are read from memory. `existing` decides whether a file already at the name
  // is refused or replaced.
  notesdata::MemorySource source(packed);
  notesdata::UnpackAttachment(source, QFile::encodeName(folder).toStdString(), name.toStdString(), existing);
}

}  // namespace

AttachmentOpener::AttachmentOpener(notesdata::Tdm& dm, ShellLauncher launcher,
                                   std::function<std::optional<std::string>()> itemPassword)
    : dm_(dm), launcher_(std::move(launcher)), itemPassword_(std::move(itemPassword)) {}

// The text after the last "/" or "\\" is kept: "a/b\\c.txt" gives "c.txt", and "dir/" gives "",
// which becomes "attachment".
QString AttachmentOpener::SafeFileName(const QString& name) {
  QString leaf = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
  // Control characters (below 0x20, and DEL) become "_", so no newline or escape ends up in a file
  // name.
  for (QChar& c : leaf)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('_');
  // Trimming comes after the replacement, so a name of only spaces also falls back to
  // "attachment".
  leaf = leaf.trimmed();
  if (leaf.isEmpty() || leaf == QLatin1String(".") || leaf == QLatin1String(".."))
    leaf = QStringLiteral("attachment");
  return leaf;
}

// The folder is created once and reused for every extraction until Close() resets folder_; the
// next call after that makes a new one.
QString AttachmentOpener::folder() {
  if (!folder_) {
    // QTemporaryDir fills the XXXXXX with random characters, so each opener gets a fresh, unique
    // folder.
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qvt-XXXXXX"));
    if (!dir->isValid())
      throw std::runtime_error(("Cannot create a temporary folder: " + dir->errorString()).toStdString());
    folder_ = std::move(dir);  // QTemporaryDir creates it with mode 0700
  }
  return folder_->path();
}

std::vector<uint8_t> AttachmentOpener::packedData(int32_t aid, bool encrypted) {
  // The password is asked for only for encrypted items. A missing callback counts the same as
  // Cancel.
  std::optional<std::string> password;
  if (encrypted) {
    password = itemPassword_ ? itemPassword_() : std::nullopt;
    if (!password)
      throw std::runtime_error(tr("The item password is needed to open this attachment.").toStdString());
  }
  return notesdata::ReadBlobValue(dm_, dm_.GetAttachData(aid),
                                  password ? std::optional<std::string_view>(*password) : std::nullopt);
}

QString AttachmentOpener::ExtractToTemp(int32_t aid, bool encrypted) {
  // The record is looked up first, so an unknown ID throws before any password prompt.
  const notesdata::TAttachRecord record = dm_.GetAttachRecord(aid);
  if (!record.found()) throw std::runtime_error("no attachment " + std::to_string(aid));
  const std::vector<uint8_t> packed = packedData(aid, encrypted);
  const QString dir = folder();
  const QString name = SafeFileName(QString::fromStdU16String(record.Name));
  // completeSuffix is everything after the first dot: "report.tar.gz" gives base "report" and
  // suffix ".tar.gz", so the second copy is "report_1.tar.gz".
  const QFileInfo parts(name);
  const QString base =
      parts.completeSuffix().isEmpty() ? name : name.left(name.size() - parts.completeSuffix().size() - 1);
  const QString suffix =
      parts.completeSuffix().isEmpty() ? QString() : QLatin1Char('.') + parts.completeSuffix();
  // A taken name (an earlier copy, or anything planted there) is never reused: the next free
  // "name_N.ext" is taken instead.
  for (int counter = 0; counter < 10000; ++counter) {
    const QString candidate =
        counter == 0 ? name : base + QLatin1Char('_') + QString::number(counter) + suffix;
    try {
      unpackInto(packed, dir, candidate, notesdata::ExistingFile::kRefuse);
    } catch (const notesdata::ENotesError& error) {
      // Only a taken name, or an unsafe-name refusal where a symbolic link sits at that path,
      // moves on to the next counter. Every other error, damaged data included, reaches the
      // caller.
      if (error.kind() == notesdata::ENotesError::Kind::kAlreadyExists ||
          (error.kind() == notesdata::ENotesError::Kind::kUnsafeName &&
           QFileInfo(dir + '/' + candidate).isSymLink()))
        continue;
      throw;
    }
    const QString path = QDir(dir).filePath(candidate);
    // The mode is tightened only after the unpack has written the file.
    makePrivate(path);
    // operator[] creates or overwrites the entry, so extracting the same aid again remembers only
    // the newer copy. The older file stays in the folder until Close().
    TQVTOpenAttach& entry = open_[aid];
    entry.FileName = path;
    entry.LastModified = QFileInfo(path).lastModified();
    entry.PromptFlag = false;
    return path;
  }
  // Reached after 10000 taken names (counter 0 to 9999).
  throw std::runtime_error("no free file name for attachment " + std::to_string(aid));
}

// A relative target is joined to linkBase_; absolute paths and an unset base pass through
// unchanged.
QString AttachmentOpener::resolveTarget(const QString& target) const {
  if (QDir::isAbsolutePath(target) || linkBase_.isEmpty()) return target;
  return QDir(linkBase_).filePath(target);
}

void AttachmentOpener::OpenAttachment(int32_t aid, bool encrypted,
                                      const std::function<void(const QString&)>& inform) {
  const notesdata::TAttachRecord record = dm_.GetAttachRecord(aid);
  if (!record.found()) {
    inform(tr("Can't find the specified attachment, Maybe it has be deleted."));
    return;
  }
  if (record.isLink()) {
    const QString target = resolveTarget(QString::fromStdU16String(record.T));
    // isFile() is false for folders as well as for missing paths, so a link to a folder gets the
    // same message.
    if (!QFileInfo(target).isFile()) {
      inform(tr("Can't find this file, Maybe it has been deleted or moved."));
      return;
    }
    // A link target is opened where it is; nothing is copied into the temporary folder.
    launcher_.open(target);
    return;
  }
  // Failures in ExtractToTemp are thrown to the caller rather than passed to `inform`.
  launcher_.open(ExtractToTemp(aid, encrypted));
}

void AttachmentOpener::SaveAttachment(int32_t aid, bool encrypted, const QString& path) {
  const notesdata::TAttachRecord record = dm_.GetAttachRecord(aid);
  if (!record.found()) throw std::runtime_error("no attachment " + std::to_string(aid));
  const QFileInfo out(path);
  if (record.isLink()) {
    // A link's target is read whole into memory and written out through WriteFileSafely.
    QFile source(resolveTarget(QString::fromStdU16String(record.T)));
    if (!source.open(QIODevice::ReadOnly)) throw std::runtime_error(source.errorString().toStdString());
    const QByteArray bytes = source.readAll();
    notesdata::WriteFileSafely(QFile::encodeName(path).toStdString(),
                               std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size()));
    return;
  }
  // kReplace, unlike ExtractToTemp: a file already at the chosen path is overwritten.
  unpackInto(packedData(aid, encrypted), out.absolutePath(), out.fileName(),
             notesdata::ExistingFile::kReplace);
}

void AttachmentOpener::Close() {
  // The entries are forgotten first; resetting folder_ destroys the QTemporaryDir, which removes
  // the folder.
  open_.clear();
  folder_.reset();  // removes the folder and everything in it
}

}  // namespace reader
