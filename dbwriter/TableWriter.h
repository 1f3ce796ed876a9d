// TableWriter: builds one engine table inside a DatabaseBuilder, for tests and benchmarks:
// the metadata file (fields of any type, indexes, constraints, index roots, zlib level 1),
// the most-updated file, record pages, the record-page index B-tree (any depth, with sibling
// links on every level) and BLOB values through a BlobWriter.
//
// Knobs bend the layout so readers can be tested on it: records per page and slot stride
// (free slots between used ones, filled with stale bytes), index fan-out (deep trees), and
// the record count written to the most-updated file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dbwriter/BlobWriter.h"
#include "dbwriter/DatabaseBuilder.h"

namespace dbwriter {

struct FieldSpec {
  std::string name;
  uint8_t baseType = 0;      // TABSBaseFieldType code
  uint8_t advancedType = 0;  // TABSAdvancedFieldType code
  int32_t size = 0;          // N for strings and bytes
  BlobFieldFormat blob;      // base types 18-20 only
  bool autoincCycled = false;
  // Default value as a raw variant: {DataType, IsNull, DataSize, bytes}; empty = null.
  std::vector<uint8_t> defaultValue;
};

struct IndexSpec {
  std::string name;
  bool unique = false;
  bool primary = false;
  std::vector<std::string> columns;
  int32_t rootPageNo = -1;  // -1: an empty leaf is allocated
};

// Constraint definitions are stored as given (already encoded), so tests can write any kind.
struct ConstraintBytes {
  std::vector<uint8_t> bytes;
};

// One field of a record to write.
class CellValue {
 public:
  CellValue() = default;  // NULL
  static CellValue integer(int64_t v) { return CellValue(v); }
  static CellValue real(double v) { return CellValue(v); }
  static CellValue text(std::string v) { return CellValue(std::move(v)); }
  static CellValue wide(std::u16string v) { return CellValue(std::move(v)); }
  static CellValue dateTime(int32_t date, int32_t time);
  // The exact stored bytes of the field (padded with zeros to the stored size).
  static CellValue raw(std::vector<uint8_t> bytes);
  // BLOB content (stored as the field's format says) or stored bytes with placement knobs.
  static CellValue blob(std::vector<uint8_t> content, BlobPlacement placement = {});
  // A BLOB field whose reference is written as given (no value stored).
  static CellValue blobReference(int32_t pageNo, uint16_t itemNo);

  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }

 private:
  friend class TableWriter;
  struct Raw {
    std::vector<uint8_t> bytes;
  };
  struct Blob {
    std::vector<uint8_t> content;
    BlobPlacement placement;
  };
  struct DateTime {
    int32_t date;
    int32_t time;
  };
  template <typename T>
  explicit CellValue(T v) : value_(std::move(v)) {}
  std::variant<std::monostate, int64_t, double, std::string, std::u16string, DateTime, Raw, Blob> value_;
};

struct TableLayout {
  int recordsPerPage = 0;              // 0: as many as fit (MaxRecordsOnPage)
  int slotStride = 1;                  // 2: records in slots 0, 2, 4 ... with free slots between
  int indexFanout = 0;                 // entries per B-tree page; 0: as many as fit
  std::optional<int32_t> recordCount;  // most-updated file's RecordCount (default: actual)
  int32_t tableState = 0;
};

class TableWriter {
 public:
  TableWriter(DatabaseBuilder& db, std::string name, std::vector<FieldSpec> fields, int32_t tableId = 0);

  void addIndex(IndexSpec index) { indexes_.push_back(std::move(index)); }
  void addConstraint(ConstraintBytes constraint) { constraints_.push_back(std::move(constraint)); }
  TableLayout& layout() { return layout_; }

  // Encodes a record now (BLOBs are stored at once); records go on pages at finish().
  void addRecord(const std::vector<CellValue>& cells);
  // Writes pages, the index and both files and adds the table to the builder's list.
  TableEntry finish();

  int32_t tableId() const { return tableId_; }
  int32_t diskRecordSize() const { return diskRecordSize_; }
  int32_t maxRecordsOnPage() const { return maxRecords_; }
  const std::vector<int32_t>& recordPages() const { return recordPages_; }
  int32_t recordIndexRoot() const { return recordIndexRoot_; }
  // Every BLOB stored so far, in order.
  const std::vector<StoredBlobInfo>& blobs() const { return blobs_; }
  BlobWriter& blobWriter() { return blobWriter_; }
  // The uncompressed metadata content written (after finish).
  const std::vector<uint8_t>& metadataContent() const { return metadata_; }

  // Metadata content for the given definitions (also usable alone, for decoder tests).
  static std::vector<uint8_t> encodeMetadata(const std::vector<FieldSpec>& fields,
                                             const std::vector<IndexSpec>& indexes,
                                             const std::vector<ConstraintBytes>& constraints,
                                             int32_t recordIndexRoot, int32_t blobIndexRoot);
  // Stored bytes of one field.
  static int64_t storedSize(const FieldSpec& field);

 private:
  std::vector<uint8_t> encodeCell(const FieldSpec& field, const CellValue& cell);
  void writeRecordPages();
  // Builds a page-number B-tree over (key, uint16) leaf entries; returns the root.
  int32_t writePageIndex(const std::vector<std::pair<int32_t, uint16_t>>& entries);

  DatabaseBuilder& db_;
  std::string name_;
  std::vector<FieldSpec> fields_;
  std::vector<IndexSpec> indexes_;
  std::vector<ConstraintBytes> constraints_;
  TableLayout layout_;
  int32_t tableId_;
  int32_t diskRecordSize_ = 0;
  int32_t maxRecords_ = 0;
  std::vector<std::vector<uint8_t>> records_;
  std::vector<int32_t> recordPages_;
  std::vector<std::pair<int32_t, uint16_t>> pageCounts_;
  int32_t recordIndexRoot_ = -1;
  BlobWriter blobWriter_;
  std::vector<StoredBlobInfo> blobs_;
  std::vector<uint8_t> metadata_;
};

}  // namespace dbwriter
