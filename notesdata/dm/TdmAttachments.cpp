// The data module's attachment queries.
#include "notesdata/dm/Tdm.h"
#include "notesdata/records/TextEscaping.h"

namespace notesdata {
namespace {

// Both record queries select this same column list, so every name that readAttachRow looks up is
// present in their results.
constexpr char kAttachColumns[] = "select AID, Name, Cmt, S, PS, CDate, MDate, T, Flag from Attach";

// Reads the current row only and never moves the cursor. Name, Cmt and T come back unescaped; S
// and PS are read as 64-bit values.
TAttachRecord readAttachRow(const dbengine::TABSQuery& query) {
  TAttachRecord rec;
  rec.AID = query.FieldByName("AID").AsInteger();
  rec.Name = UnescapeText(query.FieldByName("Name").AsWideString());
  rec.Cmt = UnescapeText(query.FieldByName("Cmt").AsWideString());
  rec.T = UnescapeText(query.FieldByName("T").AsWideString());
  rec.S = query.FieldByName("S").AsLargeInt();
  rec.PS = query.FieldByName("PS").AsLargeInt();
  rec.CDate = query.FieldByName("CDate").AsDateTime();
  rec.MDate = query.FieldByName("MDate").AsDateTime();
  rec.Flag = query.FieldByName("Flag").AsInteger();
  return rec;
}

}  // namespace

int32_t Tdm::GetAttachCount(int32_t ANoteID, int32_t AItemID) {
  // A book without an Attach table counts as having no attachments, so no query runs against a
  // missing table.
  if (!TableExists("Attach")) return 0;
  // count(*) always yields one row, so reading field 0 without an Eof test is sound.
  auto query = openShared("select count(*) from Attach where PID = " + std::to_string(ANoteID) +
                          " and NID = " + std::to_string(AItemID));
  return query->Fields(0).AsInteger();
}

std::vector<TAttachRecord> Tdm::GetAttachRecords(int32_t ANoteID, int32_t AItemID) {
  // There is no order by clause, so records come back in whatever order the engine returns them.
  auto query = openShared(std::string(kAttachColumns) + " where PID = " + std::to_string(ANoteID) +
                          " and NID = " + std::to_string(AItemID));
  std::vector<TAttachRecord> records;
  for (query->First(); !query->Eof(); query->Next()) records.push_back(readAttachRow(*query));
  return records;
}

TAttachRecord Tdm::GetAttachRecord(int32_t AAttachID) {
  auto query = openShared(std::string(kAttachColumns) + " where AID = " + std::to_string(AAttachID));
  // An unknown AAttachID gives a default-constructed record rather than an error.
  if (query->Eof()) return TAttachRecord{};
  return readAttachRow(*query);
}

bool Tdm::AttachIsEncrypt(int32_t AID) {
  int32_t noteId = 0;
  int32_t itemId = 0;
  {
    // The block ends this query's lifetime before openShared is called again for the item table.
    auto query = openShared("select PID, NID from Attach where AID = " + std::to_string(AID));
    if (query->Eof()) return false;
    noteId = query->Fields(0).AsInteger();
    itemId = query->Fields(1).AsInteger();
  }
  // Item tables have had the Encrypt column since structure version 3; before, nothing was
  // enciphered.
  const std::string table = "Table" + std::to_string(noteId);
  if (!tableHas(table, "Encrypt")) return false;
  auto query = openShared("select Encrypt from " + table + " where ID = " + std::to_string(itemId));
  // An attachment whose item row is gone counts as not encrypted.
  return !query->Eof() && query->Fields(0).AsBoolean();
}

}  // namespace notesdata
