// Writing notes books through the engine's table writer.
#include "bookbuilder/NotesBookWriter.h"

#include <stdexcept>
#include <string>

#include "base/text/Utf16.h"
#include "bookbuilder/AttachmentPacker.h"
#include "bookbuilder/ContentEncryptor.h"
#include "bookbuilder/HeadTagsWriter.h"
#include "bookbuilder/NotesSchema.h"
#include "dbengine/table/TABSDateTime.h"
#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/records/ImageCode.h"
#include "notesdata/records/NoteRecord.h"
#include "notesdata/records/TagString.h"
#include "notesdata/records/TextEscaping.h"

namespace bookbuilder {
namespace {

using dbwriter::CellValue;
using notesdata::EscapeText;

// One record of a table: cells set by column name; columns the version lacks are skipped, so
// one writer serves every structure version.
class Row {
 public:
  // Starts with one default cell per schema column, so cells() always holds exactly as many
  // entries as the table has fields, in stored order. A column never set keeps its default cell;
  // this is how nullopt values and empty blobs end up NULL. The schema is held by reference, so it
  // must outlive the row; each writer below declares its schema before its rows vector.
  explicit Row(const TableSchema& schema) : schema_(schema), cells_(schema.fields.size()) {}

  // Looks the column up by exact name. When this version's schema lacks the column (column returns
  // -1), the value is dropped and the row is returned unchanged, so callers can chain setters
  // without checking versions. For example, a version 2 NoteTable has no CDate, so
  // dateTime("CDate", ...) does nothing.
  Row& set(const std::string& column, CellValue value) {
    int at = schema_.column(column);
    if (at >= 0) cells_[static_cast<size_t>(at)] = std::move(value);
    return *this;
  }
  Row& integer(const std::string& column, int64_t value) { return set(column, CellValue::integer(value)); }
  Row& boolean(const std::string& column, bool value) {
    return set(column, CellValue::integer(value ? 1 : 0));
  }
  Row& wide(const std::string& column, const std::u16string& value) {
    return set(column, CellValue::wide(value));
  }
  // Splits the double date-time into the engine's separate Date and Time parts through
  // TABSDateTime, then stores both in one cell.
  Row& dateTime(const std::string& column, double value) {
    auto stored = dbengine::TABSDateTime::fromDateTime(value);
    return set(column, CellValue::dateTime(stored.Date, stored.Time));
  }
  // GUIDs are stored as their text form from toString.
  Row& guid(const std::string& column, const notesdata::TGuid& value) {
    return set(column, CellValue::text(value.toString()));
  }
  // nullopt leaves the cell unset; a present string, even an empty one, is stored as its UTF-16LE
  // bytes in a blob cell.
  Row& wideMemo(const std::string& column, const std::optional<std::u16string>& value) {
    if (!value) return *this;
    return set(column, CellValue::blob(text::utf16LeBytes(*value)));
  }
  // An empty vector leaves the cell unset, so link attachments without data and empty images are
  // written as NULL rather than as zero-length blobs.
  Row& blob(const std::string& column, std::vector<uint8_t> value) {
    if (value.empty()) return *this;
    return set(column, CellValue::blob(std::move(value)));
  }

  const std::vector<CellValue>& cells() const { return cells_; }

 private:
  const TableSchema& schema_;
  std::vector<CellValue> cells_;
};

// Steps run in a fixed order: create the table with the schema's columns, register every index,
// add the rows in the order given, then finish. An empty rows list still produces the table with
// its indexes.
void finishTable(dbwriter::DatabaseBuilder& db, const std::string& name, const TableSchema& schema,
                 const std::vector<Row>& rows) {
  dbwriter::TableWriter writer(db, name, schema.fields);
  for (const auto& index : schema.indexes) writer.addIndex(index);
  for (const auto& row : rows) writer.addRecord(row.cells());
  writer.finish();
}

}  // namespace

// Data is taken by value, so the unenciphered case returns it by move without a further copy. The
// same salt_ feeds PasswordDigest in writeHead, so the stored NotePass and the enciphered contents
// share one salt.
std::vector<uint8_t> NotesBookWriter::encipherIfNeeded(const NotesBook& book, bool encrypt,
                                                       std::vector<uint8_t> data) const {
  // Item tables have no Encrypt column before structure version 3, so nothing there is enciphered.
  if (!encrypt || book.Version < 3) return data;
  return EncryptContent(data, book.ItemPassword.value_or(std::string()), salt_);
}

// Version 0 books get no HeadTable at all. With HasHeadRow false, the table is still written but
// has no rows.
void NotesBookWriter::writeHead(const NotesBook& book, dbwriter::DatabaseBuilder& db) const {
  if (book.Version < 1) return;
  TableSchema schema = HeadTableSchema(book.Version);
  std::vector<Row> rows;
  if (book.HasHeadRow) {
    Row row(schema);
    row.integer("Version", book.Version).integer("ActiveNoteIndex", book.ActiveNoteIndex);
    row.wideMemo("FileProp", book.FileProp).integer("Bits", book.Bits);
    // Tags stays NULL when the book has neither tags nor bookmarks. Otherwise, both lists are
    // combined into one text by FormatHeadTags.
    if (!book.Tags.empty() || !book.Bookmarks.empty())
      row.wideMemo("Tags", FormatHeadTags(book.Tags, book.Bookmarks));
    // NotePass holds a digest of the password, never the password itself, with its bytes copied
    // into a text cell. Without ItemPassword, the column stays NULL.
    if (book.ItemPassword) {
      auto digest = notesdata::PasswordDigest(*book.ItemPassword, salt_);
      row.set("NotePass", CellValue::text(std::string(digest.begin(), digest.end())));
    }
    if (book.ItemPasswordHint) row.wide("NotePassHint", *book.ItemPasswordHint);
    rows.push_back(std::move(row));
  }
  finishTable(db, "HeadTable", schema, rows);
}

// Writes one row per notebook in stored order, then the templates row, then the recycle bin row.
void NotesBookWriter::writeNoteTable(const NotesBook& book, dbwriter::DatabaseBuilder& db) const {
  TableSchema schema = NoteTableSchema(book.Version);
  std::vector<Row> rows;
  auto add = [&](const BookNotebook& note, int32_t id) {
    Row row(schema);
    row.integer("ID", id)
        .boolean("TreeVisible", note.TreeVisible)
        .integer("SelectedItemID", note.SelectedItemID);
    row.integer("NoteOrder", note.NoteOrder).wide("Caption", EscapeText(note.Caption));
    row.integer("ImageIndex", notesdata::ImageIndexToStored(note.ImageIndex));
    row.integer("TreeBGColor", note.TreeBGColor).integer("EditorBGColor", note.EditorBGColor);
    row.integer("TreeWidth", note.TreeWidth).dateTime("CDate", note.CDate);
    if (note.Color) row.integer("Color", *note.Color);
    row.boolean("Encrypt", note.Encrypt).guid("Guid", note.Guid).integer("TplID", note.TplID);
    row.integer("Flag", note.Flag).boolean("Hide", note.Hide);
    rows.push_back(std::move(row));
  };
  for (const auto& note : book.Notebooks) add(note, note.ID);
  // The special rows take fixed IDs from notesdata, whatever their own ID field holds, matching
  // the table numbers write passes to writeItems.
  if (book.Templates) add(*book.Templates, notesdata::kTemplatesNoteID);
  if (book.RecycleBin) add(*book.RecycleBin, notesdata::kRecycleBinNoteID);
  finishTable(db, "NoteTable", schema, rows);
}

void NotesBookWriter::writeItems(const NotesBook& book, const BookNotebook& note, int32_t tableNo,
                                 dbwriter::DatabaseBuilder& db) const {
  // The table number selects the schema variant. The two special numbers get their own kinds (the
  // recycle bin adds DelDate); any other number is an ordinary notebook.
  ItemTableKind kind = tableNo == notesdata::kTemplatesNoteID    ? ItemTableKind::kTemplates
                       : tableNo == notesdata::kRecycleBinNoteID ? ItemTableKind::kRecycleBin
                                                                 : ItemTableKind::kNotebook;
  TableSchema schema = ItemTableSchema(book.Version, kind);
  std::vector<Row> rows;
  for (const auto& item : note.Items) {
    Row row(schema);
    row.integer("ID", item.ID).integer("ParentID", item.ParentID).integer("ItemOrder", item.ItemOrder);
    row.wide("Caption", EscapeText(item.Caption));
    row.integer("ImageIndex", notesdata::ImageIndexToStored(item.ImageIndex));
    row.integer("SelectedIndex", notesdata::ImageIndexToStored(item.SelectedIndex));
    row.integer("TextColor", item.TextColor).integer("TextBGColor", item.TextBGColor);
    row.integer("TextFontStyle", item.TextFontStyle);
    // From structure version 3 on, the RVF stream of an encrypted item is enciphered before it is
    // stored.
    row.blob("RVFData", encipherIfNeeded(book, item.Encrypt, item.RVFData));
    if (kind == ItemTableKind::kRecycleBin) row.dateTime("DelDate", item.DelDate);
    row.dateTime("CDate", item.CDate).dateTime("MDate", item.MDate);
    row.wideMemo("Tags", notesdata::BuildTagString(item.Tags));
    row.integer("Flag", item.Flag).boolean("IsCheck", item.IsCheck).boolean("Lock", item.Lock);
    row.boolean("Encrypt", item.Encrypt).guid("Guid", item.Guid);
    // Remind is always written as false and ADate is never set, so these version 4 columns get the
    // same values for every item. The recycle bin schema has neither column, so there these calls
    // do nothing.
    row.boolean("Remind", false);
    rows.push_back(std::move(row));
  }
  // The table name comes from the number; for example, notebook ID 7 writes Table7.
  finishTable(db, "Table" + std::to_string(tableNo), schema, rows);
}

void NotesBookWriter::writeAttachments(const NotesBook& book, dbwriter::DatabaseBuilder& db) const {
  if (!book.HasAttachTable) return;
  TableSchema schema = AttachTableSchema(book.Version);
  // Decides whether an attachment's item is encrypted by matching PID to a notebook ID and NID to
  // an item ID in book.Notebooks. When nothing matches, it returns false and the data is stored
  // unenciphered.
  auto itemEncrypted = [&book](int32_t noteId, int32_t itemId) {
    for (const auto& note : book.Notebooks) {
      if (note.ID != noteId) continue;
      for (const auto& item : note.Items) {
        if (item.ID == itemId) return item.Encrypt;
      }
    }
    return false;
  };
  std::vector<Row> rows;
  for (const auto& att : book.Attachments) {
    // Data comes from one of three cases. StoredData is used as given, with no packing or
    // enciphering. A non-link (Flag bit 0 clear) gets the packed file, enciphered when its item
    // is. A link gets nothing, so Data is NULL.
    std::vector<uint8_t> data;
    if (att.StoredData) {
      data = *att.StoredData;
    } else if ((att.Flag & 1) == 0) {
      data = encipherIfNeeded(book, itemEncrypted(att.PID, att.NID), PackAttachment(att.File));
    }
    Row row(schema);
    row.integer("AID", att.AID).integer("PID", att.PID).integer("NID", att.NID);
    row.wide("Name", EscapeText(att.Name)).wide("T", EscapeText(att.T));
    if (att.Cmt) row.wide("Cmt", EscapeText(*att.Cmt));
    // S defaults to the plain file size and PS to the stored size, meaning the size after packing
    // and any enciphering. For example, a 1000-byte file packed to 300 bytes and not enciphered
    // gives S 1000 and PS 300; a link gets PS 0.
    row.integer("S", att.S.value_or(static_cast<int64_t>(att.File.size())));
    row.integer("PS", att.PS.value_or(static_cast<int64_t>(data.size())));
    row.dateTime("CDate", att.CDate).dateTime("MDate", att.MDate).integer("Flag", att.Flag);
    // This must stay after the PS line, because moving data here leaves it empty.
    row.blob("Data", std::move(data));
    rows.push_back(std::move(row));
  }
  finishTable(db, "Attach", schema, rows);
}

// An empty Images list means no ImageTable. IDs are 1-based positions in book.Images, so the third
// picture gets ID 3.
void NotesBookWriter::writeImages(const NotesBook& book, dbwriter::DatabaseBuilder& db) const {
  if (book.Images.empty()) return;
  TableSchema schema = ImageTableSchema();
  std::vector<Row> rows;
  for (size_t i = 0; i < book.Images.size(); ++i) {
    Row row(schema);
    row.integer("ID", static_cast<int64_t>(i) + 1).blob("Image", book.Images[i]);
    rows.push_back(std::move(row));
  }
  finishTable(db, "ImageTable", schema, rows);
}

// Tables are added in a fixed order: HeadTable, NoteTable, then each notebook's item table in
// stored order, then the templates and recycle bin tables, Attach and ImageTable. A notebook with
// HasItemTable false gets no item table but keeps its NoteTable row.
void NotesBookWriter::write(const NotesBook& book, dbwriter::DatabaseBuilder& db) const {
  writeHead(book, db);
  writeNoteTable(book, db);
  for (const auto& note : book.Notebooks) {
    if (note.HasItemTable) writeItems(book, note, note.ID, db);
  }
  if (book.Templates) writeItems(book, *book.Templates, notesdata::kTemplatesNoteID, db);
  if (book.RecycleBin) writeItems(book, *book.RecycleBin, notesdata::kRecycleBinNoteID, db);
  writeAttachments(book, db);
  writeImages(book, db);
}

// Writes into a fresh DatabaseBuilder, so the image holds only this book's tables.
std::vector<uint8_t> NotesBookWriter::build(const NotesBook& book, dbwriter::DatabaseOptions options) const {
  dbwriter::DatabaseBuilder db(std::move(options));
  write(book, db);
  return db.build();
}

}  // namespace bookbuilder
