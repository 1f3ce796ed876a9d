// Opening a book for a qvt command: the FILE argument and --password-file, and a read-only,
// exclusive, single-user, silent connection like the reader's own.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "dbengine/database/TABSDatabase.h"

namespace qvt {

struct BookOptions {
  std::string file;
  std::string passwordFile;
};

// Declares FILE (required) and --password-file on `command`.
void addBookOptions(CLI::App& command, BookOptions& options);

// The connection qvt opens FILE with: the data module's settings (exclusive, single-user,
// silent), read-only. It carries no password; openConnection adds that.
dbengine::ConnectionOptions bookConnection(const BookOptions& options);

// Opens `database` (made with bookConnection) with the first line of --password-file as the
// only password tried when that option is given. qvt's copies of the password are wiped once
// the connection is made or has failed. Engine errors propagate unchanged.
void openConnection(dbengine::TABSDatabase& database, const BookOptions& options);

// Opens the book read-only. With --password-file, only the file's first line is tried. Without
// it, a wrong or missing password is asked for on the terminal (no echo) when stdin is one;
// otherwise the engine error (30445) goes to the caller like every other.
std::unique_ptr<dbengine::TABSDatabase> openBook(const BookOptions& options);

}  // namespace qvt
