// Adapter from TABSTable to the query engine's row source.
#include "dbengine/sql/TableRowSource.h"

#include <algorithm>

#include "dbengine/blob/TABSDiskBlobManager.h"
#include "dbengine/sql/SqlCondition.h"
#include "dbengine/sql/SqlValueText.h"

namespace dbengine {

namespace {

// Bundles the field's three BLOB settings so every read of that column's BLOBs decodes with the
// same compression and block size it was stored with.
BlobFieldSettings blobSettings(const TABSFieldDef& field) {
  return {field.BLOBCompressionAlgorithm, field.BLOBCompressionMode, field.BLOBBlockSize};
}

// A BLOB of a scanned row: the reference is enough to find it again after the scan moved on.
class TableBlob : public SqlBlob {
 public:
  // Holds only the decoded reference and a shared handle on the BLOB manager, so reading the
  // content does not depend on the table cursor still standing on the row.
  TableBlob(std::shared_ptr<TABSDiskBlobManager> blobs, const BlobFieldSettings& settings,
            const BlobReference& ref)
      : blobs_(std::move(blobs)), settings_(settings), ref_(ref) {}

  std::unique_ptr<TABSCompressedBLOBStream> openStream() const override {
    return blobs_->OpenBlobStream(settings_, false, ref_);
  }

  // Reads the whole value into `out` in one call, where openStream hands back a stream to read
  // piecewise.
  void readInto(std::vector<uint8_t>& out) const override { blobs_->ReadValue(settings_, ref_, out); }

 private:
  // Shared with the row source and with every other TableBlob it hands out, so the manager lives
  // as long as the last of them, even after the row source is gone.
  std::shared_ptr<TABSDiskBlobManager> blobs_;
  BlobFieldSettings settings_;
  BlobReference ref_;
};

}  // namespace

// The query type decides which SqlValue constructor value() uses, so a stored type added here
// changes what queries see. Any type not listed falls to kInteger.
SqlColumnType sqlColumnTypeOf(TABSAdvancedFieldType type) {
  using A = TABSAdvancedFieldType;
  switch (type) {
    case A::aftSingle:
    case A::aftDouble:
    case A::aftExtended:
    case A::aftCurrency:
      return SqlColumnType::kFloat;
    case A::aftBoolean:
      return SqlColumnType::kBoolean;
    case A::aftDate:
      return SqlColumnType::kDate;
    case A::aftTime:
      return SqlColumnType::kTime;
    case A::aftDateTime:
    case A::aftTimeStamp:
      return SqlColumnType::kDateTime;
    case A::aftChar:
    case A::aftString:
    case A::aftGuid:
      return SqlColumnType::kAnsiText;
    case A::aftWideChar:
    case A::aftWideString:
      return SqlColumnType::kWideText;
    case A::aftBytes:
    case A::aftVarBytes:
    case A::aftUnknown:
      return SqlColumnType::kBytes;
    case A::aftBlob:
    case A::aftGraphic:
      return SqlColumnType::kBlob;
    case A::aftMemo:
    case A::aftFormattedMemo:
      return SqlColumnType::kAnsiMemo;
    case A::aftWideMemo:
      return SqlColumnType::kWideMemo;
    default:
      return SqlColumnType::kInteger;  // every integer and autoincrement type
  }
}

// Columns are pushed in the table's field order, so a column index is also the field number that
// value(), readBlob() and learnLocation() pass to GetFieldData.
TableRowSource::TableRowSource(TABSPageManager& pages, std::unique_ptr<TABSTable> table,
                               RecordLocationMaps* maps)
    : table_(std::move(table)),
      maps_(maps),
      blobs_(std::make_shared<TABSDiskBlobManager>(pages, table_->Data().SessionID())) {
  for (const TABSFieldDef& field : table_->Metadata().Fields) {
    columns_.push_back({field.Name, sqlColumnTypeOf(field.AdvancedFieldType),
                        static_cast<int>(field.AdvancedFieldType), field.FieldSize});
  }
  const auto id = findColumn(columns_, "ID");
  // The ID shortcut is only set up with shared maps and an integer "ID" column. Learning starts
  // only when no map for this table has been published yet, so a second query on the same table
  // does not rebuild it.
  if (maps_ != nullptr && id && columns_[*id].type == SqlColumnType::kInteger) {
    idColumn_ = id;
    if (!maps_->find(table_->TableName)) learning_ = std::make_unique<RecordLocationMap>();
  }
}

// Only allowed before the first next() and only for the ID column. Returning false means the
// caller must scan. An ID listed as duplicated also returns false, because a single-record lookup
// would miss the other rows that carry it.
bool TableRowSource::seekId(size_t column, int64_t id) {
  if (started_ || !idColumn_ || column != *idColumn_) return false;
  const std::shared_ptr<const RecordLocationMap> map = maps_->find(table_->TableName);
  if (!map) return false;
  const RecordLocationMap::Location* location = map->find(id);
  if (location != nullptr && location->duplicated) return false;  // every row with it: scan
  // A seek means no complete scan will run, so a partial map must never be published.
  learning_.reset();
  mode_ = location != nullptr ? Mode::kOneRecord : Mode::kNoRecord;
  if (location != nullptr) target_ = {location->record.PageNo, location->record.PageItemNo};
  return true;
}

// A row whose ID field yields no data is left out of the map.
void TableRowSource::learnLocation() {
  TABSFieldValue id;
  if (table_->GetFieldData(static_cast<int>(*idColumn_), id))
    learning_->add(id.AsInteger(), {table_->RecordID().PageNo, table_->RecordID().PageItemNo});
}

// In kOneRecord mode the first call moves to the target and the second ends the rows. In kNoRecord
// mode there are no rows at all.
bool TableRowSource::next() {
  const bool first = !started_;
  started_ = true;
  switch (mode_) {
    case Mode::kNoRecord:
      return false;
    case Mode::kOneRecord:
      if (!first) return false;
      table_->GotoRecord(target_);
      return true;
    case Mode::kScan:
      break;
  }
  if (!first) table_->Next();  // Open already stands on the first record
  if (table_->Eof()) {
    // Only a complete scan knows every ID.
    if (learning_) {
      // Moving learning_ leaves it empty, so the map is published only once even if next() is
      // called again at the end.
      learning_->finish();
      maps_->publish(table_->TableName, std::move(learning_));
    }
    return false;
  }
  if (learning_) learnLocation();
  return true;
}

SqlValue TableRowSource::value(size_t column) {
  TABSFieldValue stored;
  const int fieldNo = static_cast<int>(column);
  // A field that yields no data becomes a default SqlValue, whatever the column type.
  if (!table_->GetFieldData(fieldNo, stored)) return {};
  // Built from the column's type, so a value always has the kind its column promises.
  switch (columns_[column].type) {
    case SqlColumnType::kInteger:
      return SqlValue::integer(stored.AsInteger());
    case SqlColumnType::kFloat:
      return SqlValue::real(stored.AsFloat());
    case SqlColumnType::kBoolean:
      return SqlValue::boolean(stored.AsBoolean());
    case SqlColumnType::kDate:
    case SqlColumnType::kTime:
    case SqlColumnType::kDateTime:
      // Date, time and date-time fields are all read as the stored double and converted through
      // the same function.
      return SqlValue::dateTime(sqlDateTimeFromDouble(stored.AsFloat()));
    case SqlColumnType::kAnsiText:
      return SqlValue::ansiText(stored.AsString());
    case SqlColumnType::kWideText:
      return SqlValue::wideText(stored.AsWideString());
    case SqlColumnType::kBytes:
      return SqlValue::bytes(stored.AsString());
    case SqlColumnType::kAnsiMemo:
    case SqlColumnType::kWideMemo:
    case SqlColumnType::kBlob: {
      // Bytes shorter than a reference cannot be decoded, so the value is left default. Otherwise
      // only the reference is kept and the content is read when the BLOB is used.
      if (stored.AsBytes().size() < BlobReference::kSize) return {};
      return SqlValue::blob(std::make_shared<TableBlob>(
          blobs_, blobSettings(table_->Metadata().Fields[column]), BlobReference::decode(stored.AsBytes())));
    }
  }
  // Reached only for a column type outside the cases above.
  return {};
}

// Reads into the member stored_ rather than a local, so its buffer is reused from row to row.
// Returns false for non-BLOB columns and for references too short to decode, leaving `out`
// untouched.
bool TableRowSource::readBlob(size_t column, std::vector<uint8_t>& out) {
  if (!isBlobType(columns_[column].type)) return false;
  if (!table_->GetFieldData(static_cast<int>(column), stored_) ||
      stored_.AsBytes().size() < BlobReference::kSize) {
    return false;
  }
  const auto ref = BlobReference::decode(stored_.AsBytes());
  blobs_->ReadValue(blobSettings(table_->Metadata().Fields[column]), ref, out);
  return true;
}

}  // namespace dbengine
