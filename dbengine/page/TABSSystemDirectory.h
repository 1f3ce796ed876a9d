// TABSSystemDirectory: the transacted file at page 2 naming the first pages of the table
// list and the active-sessions file. Content: 5-byte items, count = size div 5.
//
//   offset size type   field
//        0    1 uint8  FileID       TABSDBFileType
//        1    4 int32  FirstPageNo
#pragma once

#include <cstdint>
#include <vector>

#include "dbengine/page/TABSPageManager.h"

namespace dbengine {

enum class TABSDBFileType : uint8_t { dbftUnknown = 0, dbftTablesList = 1, dbftActiveSessionsList = 2 };

struct TABSSystemDirectoryListItem {
  static constexpr size_t kSize = 5;
  uint8_t FileID = 0;
  int32_t FirstPageNo = -1;
};

class TABSSystemDirectory {
 public:
  static constexpr int32_t kStartPageNo = 2;

  explicit TABSSystemDirectory(TABSPageManager& pageManager) : pageManager_(pageManager) {}

  // Reads the directory from page 2 with the system session; errors as for internal files.
  void LoadDirectory();
  // The first matching item's FirstPageNo, or -1.
  int32_t GetFileFirstPageNo(TABSDBFileType FileType) const;
  const std::vector<TABSSystemDirectoryListItem>& Items() const { return items_; }

 private:
  TABSPageManager& pageManager_;
  std::vector<TABSSystemDirectoryListItem> items_;
};

}  // namespace dbengine
