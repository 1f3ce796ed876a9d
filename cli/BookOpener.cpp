// Opening a book for qvt commands.
#include "cli/BookOpener.h"

#include <memory>

#include "cli/CliSupport.h"
#include "cli/PasswordSource.h"
#include "dbengine/base/EABSException.h"
#include "notesdata/dm/Tdm.h"

namespace qvt {
void addBookOptions(CLI::App& command, BookOptions& options) {
  command.add_option("FILE", options.file, "Notes book or reader program carrying one")->required();
  command.add_option("--password-file", options.passwordFile, "Read the file access password from this file");
}

dbengine::ConnectionOptions bookConnection(const BookOptions& options) {
  dbengine::ConnectionOptions connection = notesdata::BookConnectionOptions(options.file);
  connection.ReadOnly = true;
  return connection;
}

void openConnection(dbengine::TABSDatabase& database, const BookOptions& options) {
  if (!options.passwordFile.empty()) {
    SecretText password = readPasswordFile(options.passwordFile);
    database.Password.assign(password.view());
  }
  try {
    database.Open();
  } catch (...) {
    wipeText(database.Password);
    throw;
  }
  // The connection is made; the engine keeps what it needs, so qvt's copy goes.
  wipeText(database.Password);
}

std::unique_ptr<dbengine::TABSDatabase> openBook(const BookOptions& options) {
  auto database = std::make_unique<dbengine::TABSDatabase>(bookConnection(options));
  // Shared with the prompt, which the engine may keep after this function returns.
  auto passwordGiven = std::make_shared<bool>(!options.passwordFile.empty());
  if (!*passwordGiven) {
    database->OnPassword = [passwordGiven](dbengine::TABSDatabase& sender, bool& carryOn) {
      std::optional<SecretText> typed = askPasswordAtTerminal();
      carryOn = typed.has_value();
      if (!carryOn) return;
      *passwordGiven = true;
      wipeText(sender.Password);
      sender.Password.assign(typed->view());
    };
  }
  try {
    openConnection(*database, options);
  } catch (const dbengine::EABSException& e) {
    if (e.errorCode() == dbengine::ErrorCode::kIncorrectPassword && !*passwordGiven) {
      setErrorHint("the book is protected by a password; give it with --password-file PATH");
    }
    throw;
  }
  return database;
}

}  // namespace qvt
