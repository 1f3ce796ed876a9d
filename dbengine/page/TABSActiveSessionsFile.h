// TABSActiveSessionsFile: one content byte per connection slot of the database, locked by the
// processes that have it open. A single-user session locks every slot.
#pragma once

#include <cstdint>

#include "dbengine/file/TABSDiskPageManager.h"
#include "dbengine/page/TABSInternalDBDirectAccessFile.h"

namespace dbengine {

class TABSActiveSessionsFile {
 public:
  explicit TABSActiveSessionsFile(TABSDiskPageManager& disk)
      : disk_(disk), file_(disk, PageType::kActiveSessionList) {}

  void OpenFile(int32_t StartPageNo) { file_.OpenFile(StartPageNo); }
  void CloseFile();
  // The maximum session count: the file's size.
  int32_t MaxSessionCount() const { return file_.GetSize(); }

  // Takes every slot when nobody holds any. False when another holds one or the file's own
  // lock byte cannot be taken in the configured tries; 20240 when that byte cannot be released.
  bool SingleUserConnect();
  // Releases the slots a successful SingleUserConnect took.
  void Disconnect();
  bool Registered() const { return registered_; }

 private:
  TABSDiskPageManager& disk_;
  TABSInternalDBDirectAccessFile file_;
  bool registered_ = false;
};

}  // namespace dbengine
