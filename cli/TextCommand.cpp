// `qvt text FILE NOTEBOOK_ID ITEM_ID`: the plain-text form of an item's document, the text the
// search reads (paragraph breaks as carriage returns, tabs as tabs, other objects as spaces,
// table cells each after a carriage return).
#include <algorithm>
#include <iostream>

#include "base/text/Utf16.h"
#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/NotesBookSession.h"
#include "notesdata/dm/ItemDocument.h"
#include "richdoc/model/DocumentText.h"

namespace {

// Both IDs are required positionals, so their zeros are never used. The password file stays empty
// unless it is given.
struct TextOptions {
  qvt::BookOptions book;
  int32_t notebookId = 0;
  int32_t itemId = 0;
  std::string itemPasswordFile;
  bool lines = false;
};

int runText(const TextOptions& options) {
  qvt::NotesBookSession session(options.book);
  // The item's Encrypt flag decides whether a password is asked for at all.
  const notesdata::TItemTreeRow item = session.item(options.notebookId, options.itemId);
  std::optional<qvt::SecretText> password;
  if (item.Encrypt)
    password = session.itemPassword(options.itemPasswordFile, "item " + std::to_string(item.ID));

  // Only the text is loaded. The password's view is passed only when one was read, otherwise no
  // value.
  const notesdata::TItemDocument document =
      notesdata::ReadItemDocument(session.dm(), options.notebookId, options.itemId,
                                  password ? std::optional<std::string_view>(password->view()) : std::nullopt,
                                  notesdata::DocumentLoad::kTextOnly);
  // Like the reader, show what could be read from a damaged document, but say so.
  if (!document.Complete)
    std::cerr << "qvt: warning: the document is damaged; its text ends where reading stopped\n";

  // The plain text comes as UTF-16 and is printed as UTF-8.
  std::string text = text::utf16ToUtf8(richdoc::documentPlainText(*document.Document));
  if (options.lines) {
    // Every carriage return becomes a line feed, table-cell breaks included: "a\rb" prints as
    // "a\nb\n". Empty text gets no final line feed.
    std::replace(text.begin(), text.end(), '\r', '\n');
    if (!text.empty()) text += '\n';
  }
  // Without --lines the text is written exactly as produced, with no newline added.
  std::cout << text;
  return qvt::kExitOk;
}

qvt::RegisterCommand textCommand(
    "text", "Print the plain text of an item's document (UTF-8)", [](CLI::App& command) {
      auto options = std::make_shared<TextOptions>();
      command.footer(
          "The text is the document's plain-text form: each paragraph break is one carriage return (use "
          "--lines "
          "for a terminal), a tab is a tab, pictures and other objects are one space, each table cell starts "
          "with a carriage return. An encrypted item needs --item-password-file; a wrong password is refused "
          "before anything is deciphered.");
      qvt::addBookOptions(command, options->book);
      command.add_option("NOTEBOOK_ID", options->notebookId, "ID of the notebook (see qvt notebooks)")
          ->required();
      command.add_option("ITEM_ID", options->itemId, "ID of the item (see qvt tree)")->required();
      qvt::addItemPasswordOption(command, options->itemPasswordFile);
      command.add_flag(
          "--lines", options->lines,
          "End paragraphs with line feeds instead of carriage returns, and end the text with one");
      // The runner is passed false because this command has no JSON output mode.
      return [options] { return qvt::runReporting(false, [options] { return runText(*options); }); };
    });

}  // namespace
