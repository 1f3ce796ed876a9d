// Opening a notes book through the data module for the notes commands.
#include "cli/NotesBookSession.h"

#include <cstdio>
#include <stdexcept>

#include "base/text/Utf16.h"
#include "dbengine/table/TABSDateTime.h"
#include "notesdata/dm/ItemDocument.h"
#include "notesdata/records/StructureVersion.h"

namespace qvt {

// Implements the session the notes commands share, together with the shared --item-password-file
// option. The constructor builds the terminal prompts and the data module, opens the connection
// and refuses books whose structure version cannot be read, so every later call works on an open,
// readable book. notebook and item turn unknown IDs into errors, itemPassword requires a password
// file and checks its password before anything is deciphered, and readBlob reads a stored value,
// deciphering it only when a password is passed. utf8 and dateTimeText format values for output.
void addItemPasswordOption(CLI::App& command, std::string& path) {
  command
      .add_option("--item-password-file", path,
                  "Read the book's item password from the first line of this file; needed for encrypted "
                  "items. The password is checked before anything is deciphered with it")
      ->type_name("PATH");
}

// The data module's dialogs at the terminal: the file access password when no password file
// was given (a given one is the only one tried), never a repair.
class NotesBookSession::TerminalPrompts : public notesdata::TdmPrompts {
 public:
  // mayAsk is true only when no password file was given.
  explicit TerminalPrompts(bool mayAsk) : mayAsk_(mayAsk) {}

  bool askFilePassword(std::string& password) override {
    // When asking is not allowed or the prompt yields nothing, false is returned and password
    // keeps its old contents.
    std::optional<SecretText> typed = mayAsk_ ? askPasswordAtTerminal() : std::nullopt;
    if (!typed) return false;
    // The old contents are wiped before the typed password replaces them.
    wipeText(password);
    password.assign(typed->view());
    return true;
  }
  // Repairs are always declined at the terminal.
  bool askRepair() override { return false; }

 private:
  bool mayAsk_;
};

// The data module gets a raw pointer to the prompts, while prompts_ keeps ownership of them.
NotesBookSession::NotesBookSession(const BookOptions& options)
    : prompts_(std::make_unique<TerminalPrompts>(options.passwordFile.empty())),
      dm_(std::make_unique<notesdata::Tdm>(prompts_.get(), bookConnection(options))) {
  openConnection(dm_->ABSDatabase, options);
  // Read once here and kept for structVersion().
  structVersion_ = dm_->GetTableStructVer();
  if (!notesdata::IsStructVersionReadable(structVersion_)) throw std::runtime_error(kHigherVersionMessage);
}

NotesBookSession::~NotesBookSession() = default;

// A linear search over all notebook records; the matching record is returned as a copy.
notesdata::TNoteRecord NotesBookSession::notebook(int32_t id) {
  for (notesdata::TNoteRecord& note : dm_->GetNoteRecords()) {
    if (note.ID == id) return note;
  }
  throw std::runtime_error("the book has no notebook with ID " + std::to_string(id));
}

notesdata::TItemTreeRow NotesBookSession::item(int32_t noteId, int32_t itemId) {
  // Called for its throw alone: an unknown notebook is reported before the item is looked up.
  notebook(noteId);
  if (std::optional<notesdata::TItemTreeRow> row = dm_->GetItemTreeRow(noteId, itemId))
    return std::move(*row);
  throw std::runtime_error("notebook " + std::to_string(noteId) + " has no item with ID " +
                           std::to_string(itemId));
}

SecretText NotesBookSession::itemPassword(const std::string& passwordFile, std::string_view what) {
  if (passwordFile.empty()) {
    throw std::runtime_error(std::string(what) +
                             " is encrypted: give the book's item password with --item-password-file PATH");
  }
  SecretText password = readPasswordFile(passwordFile);
  // The password is checked here, so no caller ever deciphers with a wrong one.
  if (!dm_->PassIsRight(password.view())) {
    throw std::runtime_error("the password in " + passwordFile + " is not the book's item password");
  }
  return password;
}

std::vector<uint8_t> NotesBookSession::readBlob(notesdata::BlobStream stream, const SecretText* password) {
  return notesdata::ReadBlobValue(
      *dm_, std::move(stream), password ? std::optional<std::string_view>(password->view()) : std::nullopt);
}

std::string utf8(std::u16string_view text) { return text::utf16ToUtf8(text); }

std::string dateTimeText(double value) {
  const dbengine::CalendarDateTime c = dbengine::decodeDateTime(value);
  // snprintf truncates to the buffer size should a field print wider than the format expects.
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour,
                c.minute, c.second, c.millisecond);
  return buffer;
}

}  // namespace qvt
