// What the open path waits on and creates, made injectable: lock retry counts and sleeps
// (so tests of "Database is locked" run instantly), the file opener, the cipher factory and
// the memory figure the page cache is sized from.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "dbengine/crypto/DatabaseCipher.h"
#include "dbengine/file/FileOpener.h"

namespace dbengine {

struct EngineHooks {
  using Sleep = std::function<void(std::chrono::milliseconds)>;
  using CipherFactory = std::function<std::unique_ptr<DatabaseCipher>(uint8_t, std::string_view)>;

  FileOpener* opener = nullptr;                  // nullptr: FileOpener::disk()
  int lockTries = 4500;                          // header and sessions-file locks: 4,500 tries ...
  std::chrono::milliseconds lockRetrySleep{20};  // ... 20 ms apart (90 seconds)
  int reopenTries = 3;                           // after an OS read failure: reopen up to 3 times ...
  std::chrono::milliseconds reopenSleep{1000};   // ... one second apart
  Sleep sleep;                                   // empty: std::this_thread::sleep_for
  CipherFactory cipherFactory;                   // empty: DatabaseCipher::create
  int64_t availableMemory = -1;                  // bytes for the page cache; -1: ask the system

  FileOpener& fileOpener() const { return opener ? *opener : FileOpener::disk(); }
  void pause(std::chrono::milliseconds duration) const;
  std::unique_ptr<DatabaseCipher> makeCipher(uint8_t cipherNumber, std::string_view password) const;
};

}  // namespace dbengine
