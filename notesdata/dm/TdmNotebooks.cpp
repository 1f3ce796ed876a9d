// The data module's notebook and item queries.
#include <algorithm>

#include "base/text/Utf16.h"
#include "dbengine/table/TABSTable.h"
#include "notesdata/dm/ItemTreeScan.h"
#include "notesdata/dm/Tdm.h"
#include "notesdata/records/ImageCode.h"
#include "notesdata/records/TextEscaping.h"

namespace notesdata {
namespace {

constexpr int32_t kTemplatesImageIndex = 19;
constexpr int32_t kRecycleBinImageIndex = 20;

// Builds the per-notebook item table name, for example 12 gives "Table12".
std::string itemTable(int32_t noteId) { return "Table" + std::to_string(noteId); }

}  // namespace

std::vector<TNoteRecord> Tdm::GetNoteRecords(bool ATemplates, bool ARecycleBin) {
  std::vector<TNoteRecord> notes;
  {
    // FindField returns null for absent columns; those pointers are taken once, outside the row
    // loop.
    auto query = openShared("select * from NoteTable order by NoteOrder");
    // Columns added by later structure versions are read only when present.
    const auto* treeWidth = query->FindField("TreeWidth");
    const auto* color = query->FindField("Color");
    const auto* hide = query->FindField("Hide");
    const auto* tplId = query->FindField("TplID");
    for (query->First(); !query->Eof(); query->Next()) {
      int32_t id = query->FieldByName("ID").AsInteger();
      // Special notebooks stored in NoteTable are skipped here. They are appended as fixed entries
      // below only when the caller asks for them.
      if (IsSpecialNoteID(id)) continue;
      TNoteRecord note(id, UnescapeText(query->FieldByName("Caption").AsWideString()),
                       treeWidth ? treeWidth->AsInteger() : kDefaultTreeWidth,
                       StoredToImageIndex(query->FieldByName("ImageIndex").AsInteger()));
      note.TreeVisible = query->FieldByName("TreeVisible").AsBoolean();
      note.SelectedItemID = query->FieldByName("SelectedItemID").AsInteger();
      note.TreeBGColor = query->FieldByName("TreeBGColor").AsInteger();
      note.EditorBGColor = query->FieldByName("EditorBGColor").AsInteger();
      if (hide) note.Hide = hide->AsBoolean();
      if (tplId) note.TplID = tplId->AsInteger();
      // A NULL Color leaves the record's default colour in place instead of reading it as a
      // number.
      if (color && !color->IsNull()) note.Color = color->AsInteger();
      notes.push_back(std::move(note));
    }
  }
  // The Templates entry comes before the Recycle Bin entry, after all real notebooks in NoteOrder.
  if (ATemplates) notes.emplace_back(kTemplatesNoteID, u"Templates", kDefaultTreeWidth, kTemplatesImageIndex);
  if (ARecycleBin)
    notes.emplace_back(kRecycleBinNoteID, u"Recycle Bin", kDefaultTreeWidth, kRecycleBinImageIndex);
  return notes;
}

std::vector<int32_t> Tdm::GetTabIDList() {
  std::vector<int32_t> ids;
  dbengine::TABSQuery query(ABSDatabase);
  query.SQL = "select ID from NoteTable order by NoteOrder";
  query.Open();
  for (query.First(); !query.Eof(); query.Next()) ids.push_back(query.Fields(0).AsInteger());
  // Removes the first occurrence of each special ID. For example, [3, RecycleBin, 5, Templates]
  // becomes [3, 5].
  for (int32_t special : {kRecycleBinNoteID, kTemplatesNoteID}) {
    auto at = std::find(ids.begin(), ids.end(), special);
    if (at != ids.end()) ids.erase(at);
  }
  return ids;
}

std::vector<TItemTreeRow> Tdm::GetItemTreeRows(int32_t ANoteID) {
  // Every notebook's tree is built on open: read the table directly rather than through the
  // query's result rows, unless its columns are of unexpected types.
  if (auto rows = ScanItemTreeRows(ABSDatabase, itemTable(ANoteID))) return std::move(*rows);
  return itemTreeRows(ANoteID, " Order by ItemOrder");
}

std::optional<TItemTreeRow> Tdm::GetItemTreeRow(int32_t ANoteID, int32_t AItemID) {
  // The where clause selects at most the rows with that ID; only the first is returned.
  std::vector<TItemTreeRow> rows = itemTreeRows(ANoteID, " where ID = " + std::to_string(AItemID));
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

// `clauses` is appended right after the table name, so it must start with a space, as both
// callers' texts do.
std::vector<TItemTreeRow> Tdm::itemTreeRows(int32_t ANoteID, const std::string& clauses) {
  const std::string table = itemTable(ANoteID);
  // Guid and Encrypt arrived with structure version 3; older books build their trees without.
  const bool secured = tableHas(table, "Guid") && tableHas(table, "Encrypt");
  std::string sql =
      "Select ID, ParentID, Caption, ImageIndex, SelectedIndex, TextColor, TextBGColor, TextFontStyle";
  if (secured) sql += ", Guid, Encrypt";
  sql += " from " + table + clauses;

  std::vector<TItemTreeRow> rows;
  auto query = openShared(sql);
  rows.reserve(static_cast<size_t>(query->RecordCount()));
  for (query->First(); !query->Eof(); query->Next()) {
    TItemTreeRow row;
    // Field indexes follow the select list above; Guid and Encrypt are 8 and 9 only when `secured`
    // added them.
    row.ID = query->Fields(0).AsInteger();
    row.ParentID = query->Fields(1).AsInteger();
    row.Caption = query->Fields(2).AsWideString();
    row.ImageIndex = query->Fields(3).AsInteger();
    row.SelectedIndex = query->Fields(4).AsInteger();
    row.TextColor = query->Fields(5).AsInteger();
    row.TextBGColor = query->Fields(6).AsInteger();
    row.TextFontStyle = query->Fields(7).AsInteger();
    if (secured) {
      // An unparsable Guid text becomes an empty TGuid rather than failing the whole tree.
      row.Guid = TGuid::parse(query->Fields(8).AsString()).value_or(TGuid{});
      row.Encrypt = query->Fields(9).AsBoolean();
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::vector<uint8_t>> Tdm::GetImageTablePictures() {
  std::vector<std::vector<uint8_t>> pictures;
  dbengine::TABSTable images(ABSDatabase.PageManager(), ABSDatabase.TableList());
  images.TableName = "ImageTable";
  // A book without ImageTable yields no pictures.
  if (!images.Exists()) return pictures;
  images.Open();
  const auto image = images.FieldByName("Image");
  // The table is read in storage order, one entry per row, including empty BLOBs.
  for (; !images.Eof(); images.Next()) {
    auto stream = images.CreateBlobStream(image);
    // Grown as the bytes arrive: the size in a damaged BLOB header must not decide an allocation.
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> chunk(64 * 1024);
    while (size_t got = stream->Read(chunk)) bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    pictures.push_back(std::move(bytes));
  }
  return pictures;
}

std::u16string Tdm::GetCaptionByGuid(const TGuid& AGuid, int32_t& AImageIndex) {
  // -1 is what callers get when no item carries the GUID.
  AImageIndex = -1;
  dbengine::TABSTable notes(ABSDatabase.PageManager(), ABSDatabase.TableList());
  notes.TableName = "NoteTable";
  notes.Open();
  dbengine::TABSQuery query(ABSDatabase);
  for (; !notes.Eof(); notes.Next()) {
    // The query is closed before its SQL is replaced for the next notebook's table.
    query.Close();
    query.SQL = "select Caption, ImageIndex from " +
                itemTable(static_cast<int32_t>(notes.FieldByName("ID").AsInteger())) + " where Guid = '" +
                AGuid.toString() + "'";
    query.Open();
    // The first notebook in NoteTable order holding the GUID wins; later duplicates are never
    // looked at.
    if (!query.Eof()) {
      AImageIndex = query.Fields(1).AsInteger();
      return UnescapeText(query.Fields(0).AsWideString());
    }
  }
  // Reached only after every notebook has been searched without a match.
  return text::utf8ToUtf16(kUnknownCaption);
}

}  // namespace notesdata
