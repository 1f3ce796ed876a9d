// Loading the system directory.
#include "dbengine/page/TABSSystemDirectory.h"

#include "dbengine/base/ByteReader.h"
#include "dbengine/page/TABSInternalDBTransactedAccessFile.h"

namespace dbengine {

void TABSSystemDirectory::LoadDirectory() {
  // Opens the directory as a transacted internal file whose page chain starts at page 2.
  TABSInternalDBTransactedAccessFile file(pageManager_, PageType::kFileSystemDirectory);
  file.OpenFile(kStartPageNo);
  const std::vector<uint8_t> content = file.ReadAll(kSystemSessionID);
  // An odd tail shorter than one item is ignored.
  ByteReader reader(content, ErrorCode::kInternalFileChainShort);
  std::vector<TABSSystemDirectoryListItem> items;
  // Reserves one slot per whole item: 13 bytes reserve 2 items.
  items.reserve(content.size() / TABSSystemDirectoryListItem::kSize);
  // Reads 5-byte items while a full item remains: 13 bytes give items at offsets 0 and 5, and the
  // last 3 bytes are skipped.
  while (reader.remaining() >= TABSSystemDirectoryListItem::kSize) {
    TABSSystemDirectoryListItem item;
    item.FileID = reader.u8();
    item.FirstPageNo = reader.i32();
    items.push_back(item);
  }
  // items_ changes only after ReadAll and parsing have both finished.
  items_ = std::move(items);
}

int32_t TABSSystemDirectory::GetFileFirstPageNo(TABSDBFileType FileType) const {
  for (const auto& item : items_) {
    // The enum is compared as its stored byte; with duplicate FileIDs the earliest item wins.
    if (item.FileID == static_cast<uint8_t>(FileType)) return item.FirstPageNo;
  }
  // Also returned before LoadDirectory has run, while items_ is empty.
  return -1;
}

}  // namespace dbengine
