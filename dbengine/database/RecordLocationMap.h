// Where each row of a table lives, by the value of its integer `ID` column: learnt from the
// first full scan of the table and used by every later look-up of one ID, so `where ID = n`
// reads one record instead of the whole table. The keys of the stored indexes are never read.
//
// The connection is read-only, so records never move while it is open and a map stays valid
// until the connection closes (RecordLocationMaps lives in the open database's data).
// Duplicate IDs: the first record in scan order is the one find() gives, and the ID is marked,
// so a query that must see every row with that ID falls back to a scan.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dbengine {

// A record's page and slot (TABSPageItemID of the table layer, kept apart from it here).
struct RecordLocation {
  int32_t PageNo = -1;
  uint16_t PageItemNo = 0;
};

class RecordLocationMap {
 public:
  struct Location {
    RecordLocation record;
    bool duplicated = false;  // more rows carry this ID; `record` is the first in scan order
  };

  // Rows are added in scan order; then finish() once, before the first find().
  void add(int64_t id, const RecordLocation& record);
  void finish();
  // Nothing when no row has `id`.
  const Location* find(int64_t id) const;
  size_t size() const { return entries_.size(); }  // distinct IDs, once finished

 private:
  struct Entry {
    int64_t id;
    Location location;
  };
  // One array sorted by ID, searched by halving: a table of 100,000 rows costs one allocation
  // instead of a hash node per row. Tables mostly store rows in ID order, so it is usually
  // sorted as it is filled.
  std::vector<Entry> entries_;
  bool ordered_ = true;
};

// The maps of one connection, by table name (ASCII letters in any case). Not thread-safe, like
// the rest of the connection.
class RecordLocationMaps {
 public:
  std::shared_ptr<const RecordLocationMap> find(std::string_view table) const;
  void publish(std::string_view table, std::shared_ptr<const RecordLocationMap> map);

 private:
  std::map<std::string, std::shared_ptr<const RecordLocationMap>, std::less<>> maps_;
};

}  // namespace dbengine
