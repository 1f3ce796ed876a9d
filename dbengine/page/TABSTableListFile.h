// TABSTableListFile: the table directory. Resolves a table name (case-insensitively, first
// match in stored order) to the table's id and the start pages of its three files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/page/TABSInternalDBTransactedAccessFile.h"
#include "dbengine/page/TABSTableListItem.h"

namespace dbengine {

class TABSTableListFile {
 public:
  explicit TABSTableListFile(TABSPageManager& pageManager) : file_(pageManager, PageType::kTableList) {}

  void OpenFile(int32_t StartPageNo) { file_.OpenFile(StartPageNo); }
  // Reads every item; the lookups below use this list until the next Load.
  void Load(int32_t SessionID = kSystemSessionID);

  // Names are 8-bit strings in the system code page (Windows-1252 upper-casing).
  bool TableExists(std::string_view TableName) const;
  // Raises 30396 "Table '%s' not exists." for an unknown name.
  const TABSTableListItem& OpenTable(std::string_view TableName) const;
  void OpenTable(std::string_view TableName, int32_t& TableID, int32_t& LocksFilePageNo,
                 int32_t& MostUpdatedFilePageNo, int32_t& MetadataFilePageNo) const;
  // Reloads the list, then returns the names in stored order.
  std::vector<std::string> GetTablesList(int32_t SessionID = kSystemSessionID);

  const std::vector<TABSTableListItem>& Items() const { return items_; }

 private:
  const TABSTableListItem* find(std::string_view tableName) const;

  TABSInternalDBTransactedAccessFile file_;
  std::vector<TABSTableListItem> items_;
};

}  // namespace dbengine
