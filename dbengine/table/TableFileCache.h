// The decoded metadata and most-updated files of the tables a connection has opened, so that
// opening a table again (the data layer opens the item table once per document it reads) does
// not read, inflate and decode both files each time.
//
// Only for a connection whose file nobody changes while it is open (read-only, single-user):
// then a table's two files never change, and their page numbers in the table list identify
// them. Not thread-safe, like the rest of the connection.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "dbengine/table/TABSMostUpdatedFile.h"
#include "dbengine/table/TABSTableMetadata.h"

namespace dbengine {

struct TABSTableListItem;

struct TableFiles {
  std::shared_ptr<const TABSTableMetadata> Metadata;
  TABSMostUpdatedFile MostUpdated;
};

class TableFileCache {
 public:
  // Nothing when the table's files have not been decoded yet.
  const TableFiles* find(const TABSTableListItem& table) const;
  const TableFiles& store(const TABSTableListItem& table, TableFiles files);

 private:
  using Key = std::pair<int32_t, int32_t>;  // metadata and most-updated file page numbers
  static Key keyOf(const TABSTableListItem& table);
  std::map<Key, TableFiles> files_;
};

}  // namespace dbengine
