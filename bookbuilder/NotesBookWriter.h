// Writes a NotesBook as an engine database image: HeadTable, NoteTable, one item table per
// notebook, the special tables, Attach and ImageTable, in the columns of the book's version.
// Texts are escaped, image indexes encoded, tags joined, documents and attachments of
// encrypted items enciphered with the item password under `salt`, attachments packed.
#pragma once

#include <cstdint>
#include <vector>

#include "bookbuilder/NotesBook.h"
#include "dbwriter/DatabaseBuilder.h"
#include "notesdata/cipher/ContentSalt.h"

namespace bookbuilder {

class NotesBookWriter {
 public:
  explicit NotesBookWriter(const notesdata::ContentSalt& salt = notesdata::ContentSalt::Default())
      : salt_(salt) {}

  // Adds the book's tables to `db` (which may hold other tables or settings already).
  void write(const NotesBook& book, dbwriter::DatabaseBuilder& db) const;
  // A complete standalone database image.
  std::vector<uint8_t> build(const NotesBook& book, dbwriter::DatabaseOptions options = {}) const;

 private:
  void writeHead(const NotesBook& book, dbwriter::DatabaseBuilder& db) const;
  void writeNoteTable(const NotesBook& book, dbwriter::DatabaseBuilder& db) const;
  void writeItems(const NotesBook& book, const BookNotebook& note, int32_t tableNo,
                  dbwriter::DatabaseBuilder& db) const;
  void writeAttachments(const NotesBook& book, dbwriter::DatabaseBuilder& db) const;
  void writeImages(const NotesBook& book, dbwriter::DatabaseBuilder& db) const;
  std::vector<uint8_t> encipherIfNeeded(const NotesBook& book, bool encrypt, std::vector<uint8_t> data) const;

  notesdata::ContentSalt salt_;
};

}  // namespace bookbuilder
