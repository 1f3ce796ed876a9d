// A notes book opened for a qvt command through the data module: FILE read-only with the
// file access password handled as by every other command, the structure version checked, and
// the look-ups and item password handling that the notes commands share.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/BookOpener.h"
#include "cli/PasswordSource.h"
#include "notesdata/dm/Tdm.h"
#include "notesdata/records/ItemTreeRow.h"
#include "notesdata/records/NoteRecord.h"

namespace qvt {

// How books of a later structure are refused (the reader shows the two sentences on two lines).
inline constexpr char kHigherVersionMessage[] =
    "This File was created by the higher version of Quillvault.\n"
    "Please download the latest version application to open it!";

// Declares --item-password-file on `command`.
void addItemPasswordOption(CLI::App& command, std::string& path);

class NotesBookSession {
 public:
  // Opens the book and refuses structure version 5 and above with kHigherVersionMessage
  // (std::runtime_error). Engine errors propagate unchanged.
  explicit NotesBookSession(const BookOptions& options);
  ~NotesBookSession();
  NotesBookSession(const NotesBookSession&) = delete;
  NotesBookSession& operator=(const NotesBookSession&) = delete;

  notesdata::Tdm& dm() { return *dm_; }
  int32_t structVersion() const { return structVersion_; }

  // The notebook `id` as the reader shows it (never the template or recycle-bin tables);
  // std::runtime_error when the book has no such notebook.
  notesdata::TNoteRecord notebook(int32_t id);
  // The tree row of item `itemId` of notebook `noteId`; std::runtime_error when there is none.
  notesdata::TItemTreeRow item(int32_t noteId, int32_t itemId);

  // The book's item password, read from `passwordFile` and checked with PassIsRight before
  // anything is deciphered with it. `what` names the encrypted thing for the messages
  // ("item 4", "attachment 7"). std::runtime_error when no file was given or the password is
  // wrong; the messages never hold the password.
  SecretText itemPassword(const std::string& passwordFile, std::string_view what);

  // The whole value of a BLOB stream of the data module, deciphered with `password` when given.
  // The stream is handed back (and the shared query closed) also on failure.
  std::vector<uint8_t> readBlob(notesdata::BlobStream stream, const SecretText* password);

 private:
  class TerminalPrompts;

  std::unique_ptr<TerminalPrompts> prompts_;  // outlives dm_, which asks it
  std::unique_ptr<notesdata::Tdm> dm_;
  int32_t structVersion_ = 0;
};

// UTF-8 of a text read from the book (unpaired surrogates become U+FFFD).
std::string utf8(std::u16string_view text);
// "YYYY-MM-DDTHH:MM:SS.mmm" of a date-time (days since 1899-12-30, time as the fraction).
std::string dateTimeText(double value);

}  // namespace qvt
