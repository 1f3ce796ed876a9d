// TABSInternalDBTransactedAccessFile: a byte string kept in a chain of pages of one type
// (system directory, table list, table metadata, most-updated file). The content starts after
// the 10-byte InternalFileHeader of the first page and continues at data offset 0 of each
// NextPageNo page; a compressed file is one zlib or bzip2 stream of the whole content.
#pragma once

#include <cstdint>
#include <vector>

#include "dbengine/page/InternalFileHeader.h"
#include "dbengine/page/PageType.h"
#include "dbengine/page/TABSPageManager.h"

namespace dbengine {

class TABSInternalDBTransactedAccessFile {
 public:
  TABSInternalDBTransactedAccessFile(TABSPageManager& PageManager, PageType PageTypeID)
      : pageManager_(PageManager), pageType_(PageTypeID) {}

  void OpenFile(int32_t StartPageNo) { startPageNo_ = StartPageNo; }
  void CloseFile() { startPageNo_ = TABSDiskPageHeader::kNoPage; }
  bool IsOpen() const { return startPageNo_ != TABSDiskPageHeader::kNoPage; }
  int32_t StartPageNo() const { return startPageNo_; }

  // The file header of the start page. Raises 30389 ("GetSize") when the file is closed.
  InternalFileHeader GetFileSize(int32_t SessionID, bool SynchronizeAllowed = true);
  // The decompressed size.
  int32_t GetSize(int32_t SessionID);

  // The first `Count` bytes of the decompressed content. Raises 30389 (closed), 30387 (Count
  // above the decompressed size), 30388 (chain ends, loops or leaves the file early), 20189
  // (bad compressed stream) and the page errors of GetPage (20153 for a foreign page type).
  std::vector<uint8_t> ReadFile(int32_t SessionID, int64_t Count, bool SynchronizeAllowed = true);
  // The whole decompressed content: ReadFile(GetSize()).
  std::vector<uint8_t> ReadAll(int32_t SessionID);

 private:
  std::vector<uint8_t> collectChain(int32_t sessionId, int64_t wanted, const InternalFileHeader& header);

  TABSPageManager& pageManager_;
  PageType pageType_;
  int32_t startPageNo_ = TABSDiskPageHeader::kNoPage;
};

}  // namespace dbengine
