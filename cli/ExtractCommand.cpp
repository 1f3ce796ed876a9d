// `qvt extract FILE AID -o PATH`: unpacks one packed attachment into a new file, deciphering it
// first when its item is encrypted. The output is never written through a symbolic link, and an
// existing file is replaced only with --force.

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

// Unpacks one attachment into a file: runExtract checks the output name, opens the book session
// and creates the output through openOutput before the attachment record is read. It then refuses
// a missing or link attachment, asks for the item password only when the attachment is encrypted,
// reads the stored blob and passes it to unpackTo, which inflates it into the output and commits
// it. An already-exists error and a zlib error from the data layer are rethrown with extra advice;
// all other errors pass through unchanged.
struct ExtractOptions {
  qvt::BookOptions book;
  int32_t aid = 0;
  std::string output;
  std::string itemPasswordFile;
  bool force = false;
};

// Creates the output for `options`: the same checks and the same words with or without --force.
std::unique_ptr<notesdata::SafeOutputFile> openOutput(const fs::path& folder, const std::string& name,
                                                      const ExtractOptions& options) {
  try {
    return std::make_unique<notesdata::SafeOutputFile>(
        folder, name, options.force ? notesdata::ExistingFile::kReplace : notesdata::ExistingFile::kRefuse);
  } catch (const notesdata::ENotesError& e) {
    // Only the already-exists error gets the --force hint; any other data-layer error is rethrown
    // as it came, keeping its kind.
    if (e.kind() != notesdata::ENotesError::Kind::kAlreadyExists) throw;
    throw std::runtime_error(std::string(e.what()) + "; pass --force to replace it");
  }
}

// Returns the byte count InflateAttachment reports, which runExtract compares with the size stored
// in the record.
uint64_t unpackTo(notesdata::ByteSource& packed, notesdata::SafeOutputFile& file,
                  const ExtractOptions& options) {
  uint64_t written = 0;
  try {
    written = notesdata::InflateAttachment(packed, file);
  } catch (const notesdata::ENotesError& e) {
    // A bad zlib stream becomes a message naming the AID and the output; the commit below is then
    // skipped.
    if (e.kind() != notesdata::ENotesError::Kind::kDecompression) throw;
    throw std::runtime_error("the stored data of attachment " + std::to_string(options.aid) +
                             " is not a valid zlib stream (" + e.what() + "); " + options.output +
                             " was left as it was");
  }
  // The commit comes only after inflation returned, so a failure while inflating never reaches it.
  file.commit();
  return written;
}

int runExtract(const ExtractOptions& options) {
  const fs::path output(options.output);
  // Only the last component is checked as a name; the folder part is passed separately to
  // SafeOutputFile.
  const std::string name = output.filename().string();
  if (!notesdata::IsPlainFileName(name)) throw std::runtime_error("-o must name a file: " + options.output);
  // A bare name such as out.bin has no parent path, so it is created in the current folder.
  const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");

  qvt::NotesBookSession session(options.book);
  // Opened before the attachment lookup, so an existing output without --force is reported before
  // any blob is read.
  const auto file = openOutput(folder, name, options);
  notesdata::Tdm& dm = session.dm();
  const std::string what = "attachment " + std::to_string(options.aid);
  // Checked first so that a book without an Attach table gets its own message and GetAttachRecord
  // is not called.
  if (!dm.TableExists("Attach")) throw std::runtime_error("the book has no attachments");
  const notesdata::TAttachRecord record = dm.GetAttachRecord(options.aid);
  if (!record.found()) throw std::runtime_error("the book has no " + what);
  // A link attachment carries only the outside file's name in T, so there is nothing to unpack.
  if (record.isLink()) {
    throw std::runtime_error(what + " is a link to " + qvt::utf8(record.T) +
                             "; its file is not stored in the book");
  }
  std::optional<qvt::SecretText> password;
  // itemPassword throws when no password file was given or its password is wrong, so reading never
  // starts with a bad password.
  if (dm.AttachIsEncrypt(options.aid)) password = session.itemPassword(options.itemPasswordFile, what);

  // The output's name is checked before the book is read, and the file appears (or replaces the
  // old one) only once the whole attachment was read, deciphered and unpacked.
  const std::vector<uint8_t> packed =
      session.readBlob(dm.GetAttachData(options.aid), password ? &*password : nullptr);
  // The whole packed blob is held in memory and inflated from there.
  notesdata::MemorySource source(packed);
  const uint64_t written = unpackTo(source, *file, options);
  // A size mismatch only warns: the output is already committed and the command still returns
  // kExitOk.
  if (written != static_cast<uint64_t>(record.S)) {
    std::cerr << "qvt: warning: " << what << " unpacked to " << written
              << " bytes, but the book gives its size as " << record.S << "\n";
  }
  std::cout << "Extracted " << qvt::utf8(record.Name) << " (" << written << " bytes) to " << options.output
            << "\n";
  return qvt::kExitOk;
}

// The options live in a shared_ptr so the parser's bindings and the returned run lambda use the
// same object after this setup lambda returns.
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
  // The first argument is false here, where the other commands pass their --json flag, since
  // extract has no such flag.
  return [options] { return qvt::runReporting(false, [options] { return runExtract(*options); }); };
});

}  // namespace
