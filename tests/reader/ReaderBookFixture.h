// Notes books written by the book writer into a temporary folder, for the window to open.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bookbuilder/NotesBookWriter.h"
#include "dbwriter/DatabaseBuilder.h"

namespace readertest {

using bookbuilder::BookItem;
using bookbuilder::BookNotebook;
using bookbuilder::NotesBook;

inline notesdata::TGuid guidNo(uint32_t n) {
  notesdata::TGuid guid;
  guid.D1 = 0xB0000000u + n;
  guid.D4[7] = static_cast<uint8_t>(n);
  return guid;
}

inline BookItem item(int32_t id, int32_t parent, int32_t order, std::u16string caption) {
  BookItem it;
  it.ID = id;
  it.ParentID = parent;
  it.ItemOrder = order;
  it.Caption = std::move(caption);
  it.Guid = guidNo(static_cast<uint32_t>(id));
  return it;
}

inline BookNotebook notebook(int32_t id, int32_t order, std::u16string caption,
                             std::vector<BookItem> items = {}) {
  BookNotebook note;
  note.ID = id;
  note.NoteOrder = order;
  note.Caption = std::move(caption);
  note.Items = std::move(items);
  return note;
}

// Writes `book` (enciphered with `password` when not empty) to `dir`/`name`; returns the path.
inline QString writeBook(const QTemporaryDir& dir, const NotesBook& book, const QString& name = "book.qvt",
                         const std::string& password = {}) {
  dbwriter::DatabaseBuilder db;
  bookbuilder::NotesBookWriter().write(book, db);
  if (!password.empty()) db.setEncryption(1, password);
  const std::vector<uint8_t> image = db.build();
  const QString path = dir.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  return path;
}

}  // namespace readertest
