// The engine's table cursor seen as a query row source: fields mapped to query column types,
// values copied out of the record, BLOB values kept as references read on demand.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "dbengine/blob/TABSDiskBlobManager.h"
#include "dbengine/database/RecordLocationMap.h"
#include "dbengine/sql/SqlRowSource.h"
#include "dbengine/table/TABSTable.h"

namespace dbengine {

// The query type of a stored field type.
SqlColumnType sqlColumnTypeOf(TABSAdvancedFieldType type);

class TableRowSource : public SqlRowSource {
 public:
  // Takes an open cursor on `pages`, standing on its first record. BLOB values handed out read
  // through the page manager: they stay valid while the database stays open. With `maps`, a
  // table with an integer column "ID" learns its ID -> record map from its first complete scan
  // and answers seekId from it afterwards; `maps` must outlive the source.
  TableRowSource(TABSPageManager& pages, std::unique_ptr<TABSTable> table,
                 RecordLocationMaps* maps = nullptr);

  const std::vector<SqlColumn>& columns() const override { return columns_; }
  bool next() override;
  SqlValue value(size_t column) override;
  bool readBlob(size_t column, std::vector<uint8_t>& out) override;
  bool seekId(size_t column, int64_t id) override;

 private:
  enum class Mode { kScan, kOneRecord, kNoRecord };
  void learnLocation();

  std::unique_ptr<TABSTable> table_;
  RecordLocationMaps* maps_;
  std::optional<size_t> idColumn_;
  std::unique_ptr<RecordLocationMap> learning_;  // filled while a complete scan runs
  Mode mode_ = Mode::kScan;
  TABSPageItemID target_;
  std::shared_ptr<TABSDiskBlobManager> blobs_;
  std::vector<SqlColumn> columns_;
  bool started_ = false;
  TABSFieldValue stored_;
};

}  // namespace dbengine
