// TABSTable: a read-only cursor over one table in physical order (record pages ascending,
// slots ascending within a page). Set TableName, Open, then First / Next until Eof; read
// fields by number or through FieldByName; BLOB, memo and wide-memo fields are read through
// CreateBlobStream.
//
//   TABSTable table(db.PageManager(), db.TableList());
//   table.TableName = "Items";
//   table.Open();
//   for (; !table.Eof(); table.Next())
//     use(table.FieldByName("Title").AsString());
//
// Field values that are text or bytes view the current record: they stay valid until the
// cursor moves or closes (TABSFieldValue::Detach copies). BLOB streams own their data and
// stay valid after the cursor moves, as long as the database stays open. Not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/blob/TABSCompressedBLOBStream.h"
#include "dbengine/table/TABSDiskRecord.h"
#include "dbengine/table/TABSDiskTableData.h"
#include "dbengine/table/TABSFieldValue.h"
#include "dbengine/table/TABSNavigationInfo.h"

namespace dbengine {

enum class TABSBlobStreamMode : uint8_t { bmRead, bmWrite, bmReadWrite };

class TABSTable;

// A field of an open cursor: its definition and the value on the current record.
class TABSField {
 public:
  TABSField(const TABSTable& table, int fieldNo) : table_(&table), fieldNo_(fieldNo) {}

  int FieldNo() const { return fieldNo_; }
  const TABSFieldDef& Def() const;
  const std::string& FieldName() const { return Def().Name; }

  bool IsNull() const;
  TABSFieldValue Value() const;
  // Conveniences over Value(); NULL reads as 0, false or empty.
  int64_t AsInteger() const { return Value().AsInteger(); }
  double AsFloat() const { return Value().AsFloat(); }
  bool AsBoolean() const { return Value().AsBoolean(); }
  std::string AsString() const { return Value().AsString(); }
  std::u16string AsWideString() const { return Value().AsWideString(); }

 private:
  const TABSTable* table_;
  int fieldNo_;
};

class TABSTable {
 public:
  TABSTable(TABSPageManager& pages, const TABSTableListFile& tableList, TableOpenOptions options = {});
  ~TABSTable();

  std::string TableName;

  // Whether TableName is in the table list (no table needs to be open).
  bool Exists() const;
  // Opens TableName and moves to the first record (as First). Raises the open errors of
  // TABSDiskTableData; the cursor stays closed then.
  void Open();
  void Close();
  bool Active() const { return data_ != nullptr; }

  // Moves like a dataset: First sets Bof, Last sets Eof; Next past the last record sets Eof
  // and stays on the last record (Prior likewise with Bof). An empty table is Bof and Eof
  // with no current record (every field reads NULL).
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  // Moves to record n (0-based, physical order); 20113 when n >= the records present.
  void SetRecNo(int64_t recNo);
  // Moves to the record at `record` (a RecordID() seen on this table while the database stayed
  // open); 20144 when no record is there.
  void GotoRecord(const TABSPageItemID& record);
  // From the most-updated file, as of Open.
  int64_t RecordCount() const;
  TABSPageItemID RecordID() const { return info_.RecordID; }

  int FieldCount() const;
  const TABSTableMetadata& Metadata() const;
  const TABSDiskTableData& Data() const { return *data_; }
  // 30197 "Field '%s' not found" for an unknown name (case-insensitive).
  TABSField FieldByName(std::string_view name) const;
  TABSField Fields(int fieldNo) const { return TABSField(*this, fieldNo); }
  // Field numbers outside 0..FieldCount-1 throw std::out_of_range.
  // False for NULL (or no current record); otherwise fills `value`.
  bool GetFieldData(int fieldNo, TABSFieldValue& value) const;
  TABSFieldValue GetFieldValue(int fieldNo) const;
  bool IsFieldNull(int fieldNo) const;

  // A stream over a BLOB, memo or wide-memo field of the current record (an empty stream for
  // NULL). Mode bmWrite / bmReadWrite raises 10107: this engine only reads. Asking for a
  // field that is not a BLOB type is a programming error (std::logic_error).
  std::unique_ptr<TABSCompressedBLOBStream> CreateBlobStream(
      int fieldNo, TABSBlobStreamMode mode = TABSBlobStreamMode::bmRead);
  std::unique_ptr<TABSCompressedBLOBStream> CreateBlobStream(
      const TABSField& field, TABSBlobStreamMode mode = TABSBlobStreamMode::bmRead) {
    return CreateBlobStream(field.FieldNo(), mode);
  }

 private:
  void requireOpen() const;
  // Field numbers come from the caller, not the file: a wrong one is a programming error.
  void checkField(int fieldNo) const;
  bool onRecord() const { return data_ && hasRecord_; }
  // Moves from `from` as `mode` says; true when a record was found (then it is current).
  bool navigate(const TABSNavigationInfo& from, TABSGetRecordMode mode);

  TABSPageManager& pages_;
  const TABSTableListFile& tableList_;
  TableOpenOptions options_;
  std::unique_ptr<TABSDiskTableData> data_;
  TABSNavigationInfo info_;
  std::vector<uint8_t> record_;
  std::vector<uint8_t> scratch_;
  bool hasRecord_ = false;
  bool bof_ = true;
  bool eof_ = true;
};

}  // namespace dbengine
