// TABSInternalDBDirectAccessFile: the active-sessions file and tables' locks files. Laid out
// like a transacted file but never enciphered and read straight from the file, bypassing the
// cache. Its content bytes only serve as targets of one-byte locks.
#pragma once

#include <cstdint>
#include <vector>

#include "dbengine/file/TABSDiskPageManager.h"
#include "dbengine/page/PageType.h"

namespace dbengine {

class TABSInternalDBDirectAccessFile {
 public:
  TABSInternalDBDirectAccessFile(TABSDiskPageManager& Disk, PageType PageTypeID)
      : disk_(Disk), pageType_(PageTypeID) {}

  // Reads the start page's header and the size, and maps the content bytes to file positions
  // along the page chain. Raises 20155 when a page of the chain has another type, 20299
  // when a page cannot be read. A size beyond what the chain holds is cut to the chain.
  void OpenFile(int32_t StartPageNo);
  void CloseFile();
  bool IsOpen() const { return startPageNo_ != -1; }
  int32_t StartPageNo() const { return startPageNo_; }

  // The size field; raises 20156 ("GetSize") when the file is closed.
  int32_t GetSize() const;
  // Content bytes that really exist in the chain (GetSize() clamped to the pages present).
  int64_t UsableSize() const;

  // Lock targets: content byte `index` (0-based). False when index is outside the content.
  bool LockByte(int64_t index);
  bool UnlockByte(int64_t index);
  bool IsByteLocked(int64_t index);
  bool IsRegionLocked(int64_t index, int64_t count);
  // All content bytes; LockFile is all or nothing. 20156 when closed.
  bool LockFile();
  void UnlockFile();

  // File position of the start page's first byte (target of the sessions file's own lock).
  int64_t StartPagePosition() const;

 private:
  int64_t bytePosition(int64_t index) const;
  void requireOpen(const char* operation) const;

  TABSDiskPageManager& disk_;
  PageType pageType_;
  int32_t startPageNo_ = -1;
  int32_t size_ = 0;
  std::vector<int32_t> chain_;  // pages of the file in order
};

}  // namespace dbengine
