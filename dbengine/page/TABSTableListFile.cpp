// The table directory: loading and name resolution.
#include "dbengine/page/TABSTableListFile.h"

#include "dbengine/base/ErrorTable.h"
#include "dbengine/page/AnsiText.h"

namespace dbengine {

// Reads the whole chain as the given session, then decodes whole 272-byte items: 600 bytes give 2
// items, and the last 56 bytes are skipped.
void TABSTableListFile::Load(int32_t SessionID) {
  const std::vector<uint8_t> content = file_.ReadAll(SessionID);
  ByteReader reader(content, ErrorCode::kInternalFileChainShort);
  std::vector<TABSTableListItem> items;
  items.reserve(content.size() / TABSTableListItem::kSize);
  while (reader.remaining() >= TABSTableListItem::kSize) items.push_back(TABSTableListItem::decode(reader));
  // The old list is replaced only after every item has decoded.
  items_ = std::move(items);
}

// A linear scan that returns a pointer into items_; that pointer is no longer valid after the next
// Load or GetTablesList.
const TABSTableListItem* TABSTableListFile::find(std::string_view tableName) const {
  for (const auto& item : items_) {
    if (ansiSameText(item.TableName, tableName)) return &item;
  }
  return nullptr;
}

bool TABSTableListFile::TableExists(std::string_view TableName) const { return find(TableName) != nullptr; }

const TABSTableListItem& TABSTableListFile::OpenTable(std::string_view TableName) const {
  const TABSTableListItem* item = find(TableName);
  // The requested name is the message argument.
  if (item == nullptr) raiseError(ErrorCode::kTableNotExists, {TableName});
  return *item;
}

void TABSTableListFile::OpenTable(std::string_view TableName, int32_t& TableID, int32_t& LocksFilePageNo,
                                  int32_t& MostUpdatedFilePageNo, int32_t& MetadataFilePageNo) const {
  // The lookup raises before any out-parameter is written, so for an unknown name they keep their
  // values.
  const TABSTableListItem& item = OpenTable(TableName);
  TableID = item.TableID;
  LocksFilePageNo = item.LocksFilePageNo;
  MostUpdatedFilePageNo = item.MostUpdatedFilePageNo;
  MetadataFilePageNo = item.MetaDataFilePageNo;
}

std::vector<std::string> TABSTableListFile::GetTablesList(int32_t SessionID) {
  // Reloading replaces items_, so later lookups see this session's list.
  Load(SessionID);
  std::vector<std::string> names;
  names.reserve(items_.size());
  for (const auto& item : items_) names.push_back(item.TableName);
  return names;
}

}  // namespace dbengine
