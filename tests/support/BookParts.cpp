// Test books written to files.
#include "tests/support/BookParts.h"

#include "dbwriter/DatabaseBuilder.h"
#include "tests/support/QvtRunner.h"

namespace qvtest {

// Serialises the book through the notes writer into a database builder. Encryption is set only for
// a non-empty password. The built bytes are then written to `path`, replacing any existing file.
void writeBook(const bookbuilder::NotesBook& book, const std::string& path, const std::string& password) {
  dbwriter::DatabaseBuilder database;
  bookbuilder::NotesBookWriter().write(book, database);
  if (!password.empty()) database.setEncryption(1, password);
  writeFile(path, database.build());
}

}  // namespace qvtest
