// Notes books written by the book writer into a temporary folder, for the window to open; the
// pieces are the shared test support's.
#pragma once

#include <QFile>
#include <QTemporaryDir>

#include "tests/support/BookParts.h"

namespace readertest {

using namespace qvtest::bookparts;

// Writes `book` (enciphered with `password` when not empty) to `dir`/`name`; returns the path.
inline QString writeBook(const QTemporaryDir& dir, const NotesBook& book, const QString& name = "book.qvt",
                         const std::string& password = {}) {
  const QString path = dir.filePath(name);
  qvtest::writeBook(book, QFile::encodeName(path).toStdString(), password);
  return path;
}

}  // namespace readertest
