// Single-user registration in the active-sessions file.
#include "dbengine/page/TABSActiveSessionsFile.h"

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

// The lock on the start page's first file byte is held across the check and the take of the slots,
// so the test for free slots and LockFile happen under one guard; failing to get it within the
// configured tries returns false with nothing taken.
bool TABSActiveSessionsFile::SingleUserConnect() {
  const int64_t guard = file_.StartPagePosition();
  const EngineHooks& hooks = disk_.Hooks();
  bool locked = false;
  for (int attempt = 0; attempt < hooks.lockTries && !locked; ++attempt) {
    locked = disk_.File().LockByte(guard);
    if (!locked) hooks.pause(hooks.lockRetrySleep);
  }
  if (!locked) return false;

  const int64_t slots = file_.UsableSize();
  const bool free = !file_.IsRegionLocked(0, slots);
  // LockFile is all or nothing, so registered_ is true only when every slot was free and is now
  // held.
  registered_ = free && file_.LockFile();

  // Slots just taken are released before raising, so a failed guard release never leaves the
  // session registered.
  if (!disk_.File().UnlockByte(guard)) {
    if (registered_) file_.UnlockFile();
    registered_ = false;
    raiseError(ErrorCode::kCannotUnlockSessions);
  }
  return registered_;
}

void TABSActiveSessionsFile::Disconnect() {
  if (registered_ && file_.IsOpen()) file_.UnlockFile();
  registered_ = false;
}

void TABSActiveSessionsFile::CloseFile() {
  Disconnect();
  file_.CloseFile();
}

}  // namespace dbengine
