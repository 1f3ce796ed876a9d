// Test books written to files.
#include "tests/support/BookParts.h"

#include "tests/support/QvtRunner.h"

namespace qvtest {

void writeBook(const bookbuilder::NotesBook& book, const std::string& path) {
  writeFile(path, bookbuilder::NotesBookWriter().build(book));
}

}  // namespace qvtest
