// `qvt extract FILE AID -o PATH`: unpacks one packed attachment into a new file, deciphering it
// first when its item is encrypted. The output is never written through a symbolic link, and an
// existing file is replaced only with --force.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/NotesBookSession.h"
#include "notesdata/attach/AttachmentUnpacker.h"
#include "notesdata/attach/SafeOutputFile.h"
#include "notesdata/records/NotesError.h"

namespace {

namespace fs = std::filesystem;

struct ExtractOptions {
  qvt::BookOptions book;
  int32_t aid = 0;
  std::string output;
  std::string itemPasswordFile;
  bool force = false;
};

[[noreturn]] void raiseFileError(const std::string& what, const fs::path& path, int error) {
  throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

// A file that did not exist before: created with O_EXCL, so neither an existing file nor a
// symbolic link planted under the name (even after any check) is ever written to.
class NewFileSink : public notesdata::ByteSink {
 public:
  NewFileSink(const fs::path& folder, const std::string& name) : path_(folder / name) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    const int error = errno;
    struct stat existing {};
    if (error == EEXIST && ::lstat(path_.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode))
      throw std::runtime_error("refusing to write through the symbolic link " + path_.string());
    if (error == EEXIST)
      throw std::runtime_error(path_.string() + " already exists; pass --force to replace it");
    raiseFileError("cannot create", path_, error);
  }
  ~NewFileSink() override {
    if (fd_ >= 0) ::close(fd_);
  }
  NewFileSink(const NewFileSink&) = delete;
  NewFileSink& operator=(const NewFileSink&) = delete;

  void write(std::span<const uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
      if (done < 0 && errno == EINTR) continue;
      if (done < 0) raiseFileError("cannot write", path_, errno);
      bytes = bytes.subspan(static_cast<size_t>(done));
    }
  }
  void close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) raiseFileError("cannot write", path_, errno);
  }

 private:
  fs::path path_;
  int fd_ = -1;
};

// Counts what reached the file, for the message when inflating fails halfway.
class CountingSink : public notesdata::ByteSink {
 public:
  explicit CountingSink(notesdata::ByteSink& target) : target_(target) {}
  void write(std::span<const uint8_t> bytes) override {
    target_.write(bytes);
    written += bytes.size();
  }
  uint64_t written = 0;

 private:
  notesdata::ByteSink& target_;
};

uint64_t unpackTo(notesdata::ByteSource& packed, notesdata::ByteSink& file, const ExtractOptions& options) {
  CountingSink counted(file);
  try {
    return notesdata::InflateAttachment(packed, counted);
  } catch (const notesdata::ENotesError& e) {
    if (e.kind() != notesdata::ENotesError::Kind::kDecompression) throw;
    throw std::runtime_error("the stored data of attachment " + std::to_string(options.aid) +
                             " is not a valid zlib stream (" + e.what() + "); " + options.output +
                             " keeps the " + std::to_string(counted.written) +
                             " bytes unpacked before the damage");
  }
}

int runExtract(const ExtractOptions& options) {
  const fs::path output(options.output);
  const std::string name = output.filename().string();
  if (!notesdata::IsPlainFileName(name)) throw std::runtime_error("-o must name a file: " + options.output);
  const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");

  qvt::NotesBookSession session(options.book);
  notesdata::Tdm& dm = session.dm();
  const std::string what = "attachment " + std::to_string(options.aid);
  if (!dm.TableExists("Attach")) throw std::runtime_error("the book has no attachments");
  const notesdata::TAttachRecord record = dm.GetAttachRecord(options.aid);
  if (!record.found()) throw std::runtime_error("the book has no " + what);
  if (record.isLink()) {
    throw std::runtime_error(what + " is a link to " + qvt::utf8(record.T) +
                             "; its file is not stored in the book");
  }
  std::optional<qvt::SecretText> password;
  if (dm.AttachIsEncrypt(options.aid)) password = session.itemPassword(options.itemPasswordFile, what);

  // Everything is read (and deciphered) before the output is touched, so a damaged book never
  // costs the user an existing file replaced with --force.
  const std::vector<uint8_t> packed =
      session.readBlob(dm.GetAttachData(options.aid), password ? &*password : nullptr);
  notesdata::MemorySource source(packed);
  uint64_t written = 0;
  if (options.force) {
    notesdata::SafeOutputFile file(folder, name);
    written = unpackTo(source, file, options);
    file.close();
  } else {
    NewFileSink file(folder, name);
    written = unpackTo(source, file, options);
    file.close();
  }
  if (written != static_cast<uint64_t>(record.S)) {
    std::cerr << "qvt: warning: " << what << " unpacked to " << written
              << " bytes, but the book gives its size as " << record.S << "\n";
  }
  std::cout << "Extracted " << qvt::utf8(record.Name) << " (" << written << " bytes) to " << options.output
            << "\n";
  return qvt::kExitOk;
}

qvt::RegisterCommand extractCommand("extract", "Unpack one attachment into a file", [](CLI::App& command) {
  auto options = std::make_shared<ExtractOptions>();
  command.footer(
      "PATH must not exist: an existing file is replaced only with --force, and a symbolic link at PATH is "
      "never followed, with or without --force. An attachment of an encrypted item needs "
      "--item-password-file; the password is checked before anything is deciphered. Link attachments keep "
      "their file outside the book and cannot be extracted. Find AIDs with qvt attachments.");
  qvt::addBookOptions(command, options->book);
  command.add_option("AID", options->aid, "Attachment ID (see qvt attachments)")->required();
  command.add_option("-o,--output", options->output, "File to create")->required()->type_name("PATH");
  qvt::addItemPasswordOption(command, options->itemPasswordFile);
  command.add_flag("--force", options->force, "Replace PATH when it is an existing regular file");
  return [options] { return qvt::runReporting(false, [options] { return runExtract(*options); }); };
});

}  // namespace
