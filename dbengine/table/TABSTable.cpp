// The table cursor: dataset-style navigation over the record manager and field access on
// the current record.
#include "dbengine/table/TABSTable.h"

#include <stdexcept>
#include <string>

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

// Goes through Metadata(), so on a closed cursor it throws std::logic_error.
const TABSFieldDef& TABSField::Def() const { return table_->Metadata().Fields[fieldNo_]; }
bool TABSField::IsNull() const { return table_->IsFieldNull(fieldNo_); }
// GetFieldValue range-checks fieldNo_, so a bad number throws std::out_of_range here.
TABSFieldValue TABSField::Value() const { return table_->GetFieldValue(fieldNo_); }

TABSTable::TABSTable(TABSPageManager& pages, const TABSTableListFile& tableList, TableOpenOptions options)
    : pages_(pages), tableList_(tableList), options_(options) {}

TABSTable::~TABSTable() = default;

bool TABSTable::Exists() const { return tableList_.TableExists(TableName); }

void TABSTable::Open() {
  // Closing first drops any table that was open before, and the navigation state restarts from
  // defaults.
  Close();
  data_ = std::make_unique<TABSDiskTableData>(pages_, tableList_, TableName, options_);
  info_ = TABSNavigationInfo{};
  try {
    First();
  } catch (...) {
    // If First fails, the cursor closes so Active() is false, and the error is rethrown.
    Close();
    throw;
  }
}

void TABSTable::Close() {
  data_.reset();
  hasRecord_ = false;
  // A closed cursor reads as both Bof and Eof, with no current record.
  bof_ = eof_ = true;
}

void TABSTable::requireOpen() const {
  if (!data_) throw std::logic_error("TABSTable: cursor is not open");
}

bool TABSTable::navigate(const TABSNavigationInfo& from, TABSGetRecordMode mode) {
  // The record is read into scratch_ and swapped into record_ only on success. A failed move
  // leaves record_ and info_ as they were, which is how Next past the end keeps the last record.
  TABSNavigationInfo info = from;
  info.GetRecordMode = mode;
  info.RecordBuffer = &scratch_;
  data_->RecordManager().GetRecordBuffer(data_->SessionID(), info);
  if (info.GetRecordResult != TABSGetRecordResult::grrOK) return false;
  info_ = info;
  record_.swap(scratch_);
  hasRecord_ = true;
  return true;
}

void TABSTable::First() {
  requireOpen();
  TABSNavigationInfo start;
  start.FirstPosition = true;
  // Starting before the first record and asking for the next one yields the first record. In an
  // empty table, hasRecord_ ends false, so Bof and Eof are both set.
  hasRecord_ = navigate(start, TABSGetRecordMode::grmNext);
  bof_ = true;
  eof_ = !hasRecord_;
}

void TABSTable::GotoRecord(const TABSPageItemID& record) {
  requireOpen();
  TABSNavigationInfo at;
  // FirstPosition is cleared so the manager positions on RecordID itself. grmCurrent then reads
  // that record.
  at.FirstPosition = false;
  at.RecordID = record;
  // When no record is found, the previous record stays current, because navigate changed nothing,
  // and the error is raised.
  if (!navigate(at, TABSGetRecordMode::grmCurrent)) raiseError(ErrorCode::kRecordNotFound);
  bof_ = eof_ = false;
}

void TABSTable::Last() {
  requireOpen();
  TABSNavigationInfo end;
  end.FirstPosition = false;
  end.LastPosition = true;
  // The mirror of First: starting after the last record and moving prior yields the last record.
  hasRecord_ = navigate(end, TABSGetRecordMode::grmPrior);
  eof_ = true;
  bof_ = !hasRecord_;
}

void TABSTable::Next() {
  requireOpen();
  // With no current record (for example, an empty table), Next restarts as First. On an empty
  // table that finds nothing again.
  if (!hasRecord_) {
    First();
    return;
  }
  if (eof_) return;
  // A successful move leaves the first record, so Bof clears. A failed one sets Eof and keeps the
  // last record.
  if (navigate(info_, TABSGetRecordMode::grmNext))
    bof_ = false;
  else
    eof_ = true;
}

void TABSTable::Prior() {
  requireOpen();
  if (!hasRecord_) {
    Last();
    return;
  }
  if (bof_) return;
  // The mirror of Next: success clears Eof, and failure sets Bof and keeps the first record.
  if (navigate(info_, TABSGetRecordMode::grmPrior))
    eof_ = false;
  else
    bof_ = true;
}

void TABSTable::SetRecNo(int64_t recNo) {
  requireOpen();
  TABSNavigationInfo info;
  info.RecordBuffer = &scratch_;
  // If this raises (such as 20113), the lines below never run, so the current record and position
  // stay unchanged.
  data_->RecordManager().GetRecordByRecNo(data_->SessionID(), recNo, info);
  info_ = info;
  record_.swap(scratch_);
  hasRecord_ = true;
  bof_ = eof_ = false;
}

int64_t TABSTable::RecordCount() const {
  requireOpen();
  return data_->RecordCount();
}

// Goes through Metadata(), so a closed cursor throws std::logic_error instead of returning 0.
int TABSTable::FieldCount() const { return static_cast<int>(Metadata().Fields.size()); }

const TABSTableMetadata& TABSTable::Metadata() const {
  requireOpen();
  return data_->Metadata();
}

TABSField TABSTable::FieldByName(std::string_view name) const {
  const int index = Metadata().FieldIndex(name);
  // The name is passed into the error message as given.
  if (index < 0) raiseError(ErrorCode::kFieldNotFound, {name});
  return TABSField(*this, index);
}

void TABSTable::checkField(int fieldNo) const {
  if (fieldNo < 0 || fieldNo >= FieldCount())
    throw std::out_of_range("TABSTable: no field " + std::to_string(fieldNo));
}

bool TABSTable::IsFieldNull(int fieldNo) const {
  checkField(fieldNo);
  // With no current record the value is NULL, and record_ is not read.
  if (!onRecord()) return true;
  // A record view over record_ is built for each call. Nothing is cached between fields.
  return TABSDiskRecord(data_->Metadata(), record_).IsNull(fieldNo);
}

TABSFieldValue TABSTable::GetFieldValue(int fieldNo) const {
  checkField(fieldNo);
  if (!onRecord()) return TABSFieldValue::null();
  return TABSDiskRecord(data_->Metadata(), record_).Value(fieldNo);
}

bool TABSTable::GetFieldData(int fieldNo, TABSFieldValue& value) const {
  // value is filled even when the function returns false, holding a NULL value.
  value = GetFieldValue(fieldNo);
  return !value.IsNull();
}

std::unique_ptr<TABSCompressedBLOBStream> TABSTable::CreateBlobStream(int fieldNo, TABSBlobStreamMode mode) {
  requireOpen();
  // The mode is checked before the field number, so a write request with a bad field raises 10107
  // first.
  if (mode != TABSBlobStreamMode::bmRead) raiseError(ErrorCode::kDatasetReadOnly);
  checkField(fieldNo);
  const TABSFieldDef& field = Metadata().Fields[static_cast<size_t>(fieldNo)];
  BlobFieldSettings settings{field.BLOBCompressionAlgorithm, field.BLOBCompressionMode, field.BLOBBlockSize};
  if (!field.IsBlob()) throw std::logic_error("TABSTable: field '" + field.Name + "' is not a BLOB field");
  // With no current record, the stream is opened as NULL with an empty reference, so it reads
  // empty.
  if (!onRecord()) return data_->BlobManager().OpenBlobStream(settings, true, {});
  TABSDiskRecord record(data_->Metadata(), record_);
  const bool isNull = record.IsNull(fieldNo);
  // A NULL field gets an empty reference, and its reference bytes in the record are not read.
  return data_->BlobManager().OpenBlobStream(settings, isNull,
                                             isNull ? BlobReference{} : record.BlobRef(fieldNo));
}

}  // namespace dbengine
