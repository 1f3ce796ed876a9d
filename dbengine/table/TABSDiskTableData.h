// TABSDiskTableData: one opened table: the table list entry, the decoded metadata, the
// most-updated file and the record and BLOB managers built from them.
//
// Opening reads the metadata file whole (it is small: field, index and constraint
// definitions) and the most-updated file, or takes both from the connection's TableFileCache;
// records and BLOBs are read on demand through the page cache. Valid while the page manager stays open. Not
// thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dbengine/blob/TABSDiskBlobManager.h"
#include "dbengine/page/TABSPageManager.h"
#include "dbengine/page/TABSTableListFile.h"
#include "dbengine/table/TABSDiskRecordManager.h"
#include "dbengine/table/TABSMostUpdatedFile.h"
#include "dbengine/table/TABSTableMetadata.h"
#include "dbengine/table/TableFileCache.h"

namespace dbengine {

struct TableOpenOptions {
  int32_t SessionID = 0;
  // Take record pages without checking their header (as for databases before 2.99).
  bool SuppressDBHeaderErrors = false;
  // Where the connection keeps tables' decoded files; none where others may change the file.
  TableFileCache* FileCache = nullptr;
};

class TABSDiskTableData {
 public:
  // Resolves `TableName` in `tableList` and opens it. Raises 30396 for an unknown table, the
  // internal-file errors of its two files, and the metadata errors of TABSTableMetadata.
  TABSDiskTableData(TABSPageManager& pages, const TABSTableListFile& tableList, std::string_view TableName,
                    const TableOpenOptions& options = {});

  const std::string& TableName() const { return tableName_; }
  int32_t TableID() const { return tableId_; }
  const TABSTableMetadata& Metadata() const { return *metadata_; }
  const TABSMostUpdatedFile& MostUpdated() const { return mostUpdated_; }
  int32_t RecordCount() const { return mostUpdated_.RecordCount; }
  int32_t SessionID() const { return options_.SessionID; }

  TABSDiskRecordManager& RecordManager() { return *recordManager_; }
  TABSDiskBlobManager& BlobManager() { return blobManager_; }
  TABSPageManager& PageManager() { return pages_; }

 private:
  TABSPageManager& pages_;
  TableOpenOptions options_;
  std::string tableName_;
  int32_t tableId_ = 0;
  std::shared_ptr<const TABSTableMetadata> metadata_;
  TABSMostUpdatedFile mostUpdated_;
  std::unique_ptr<TABSDiskRecordManager> recordManager_;
  TABSDiskBlobManager blobManager_;
};

}  // namespace dbengine
