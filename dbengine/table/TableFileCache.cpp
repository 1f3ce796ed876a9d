// The decoded table files of one connection.
#include "dbengine/table/TableFileCache.h"

#include "dbengine/page/TABSTableListItem.h"

namespace dbengine {

// Only the two file page numbers form the key, so two list items that name the same files share
// one entry, whatever their names or IDs.
TableFileCache::Key TableFileCache::keyOf(const TABSTableListItem& table) {
  return {table.MetaDataFilePageNo, table.MostUpdatedFilePageNo};
}

// Returns a pointer to the map's own element, which storing other keys does not move.
const TableFiles* TableFileCache::find(const TABSTableListItem& table) const {
  const auto it = files_.find(keyOf(table));
  return it == files_.end() ? nullptr : &it->second;
}

// A second store for the same key replaces the stored files, and the reference points at the map's
// element.
const TableFiles& TableFileCache::store(const TABSTableListItem& table, TableFiles files) {
  return files_.insert_or_assign(keyOf(table), std::move(files)).first->second;
}

}  // namespace dbengine
