// Pieces of test books for the book writer: items and notebooks with the few fields a test
// names, GUIDs that tell which item they belong to, and a book written to a file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bookbuilder/NotesBook.h"
#include "bookbuilder/NotesBookWriter.h"

namespace qvtest {

// A GUID whose first and last parts carry `n`, so a wrong item shows in a failure.
inline notesdata::TGuid guidNo(uint32_t n) {
  notesdata::TGuid guid;
  guid.D1 = 0xA0000000u + n;
  guid.D4[7] = static_cast<uint8_t>(n);
  return guid;
}

inline bookbuilder::BookItem item(int32_t id, int32_t parent, int32_t order, std::u16string caption) {
  bookbuilder::BookItem it;
  it.ID = id;
  it.ParentID = parent;
  it.ItemOrder = order;
  it.Caption = std::move(caption);
  it.Guid = guidNo(static_cast<uint32_t>(id));
  return it;
}

inline bookbuilder::BookNotebook notebook(int32_t id, int32_t order, std::u16string caption,
                                          std::vector<bookbuilder::BookItem> items = {}) {
  bookbuilder::BookNotebook note;
  note.ID = id;
  note.NoteOrder = order;
  note.Caption = std::move(caption);
  note.Items = std::move(items);
  return note;
}

// Writes `book` to `path` as the notes program would, enciphered with `password` when one is
// given.
void writeBook(const bookbuilder::NotesBook& book, const std::string& path, const std::string& password = {});

// The book pieces by their short names, for a test namespace to take in with one directive.
namespace bookparts {
using bookbuilder::BookAttachment;
using bookbuilder::BookItem;
using bookbuilder::BookNotebook;
using bookbuilder::NotesBook;
using qvtest::guidNo;
using qvtest::item;
using qvtest::notebook;
}  // namespace bookparts

}  // namespace qvtest
