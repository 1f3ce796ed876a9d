// Helpers shared by the engine's test programs: storage that fails on purpose, a stand-in
// cipher, and a one-call way to open a built image.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dbengine/base/EABSException.h"
#include "dbengine/base/EngineCrc.h"
#include "dbengine/base/MemoryFile.h"
#include "dbengine/crypto/DatabaseCipher.h"
#include "dbengine/file/EngineHooks.h"
#include "dbengine/file/FileOpener.h"

namespace enginetest {

using namespace dbengine;

// Shared across reopens, so a fault survives the engine's close-and-reopen retry.
struct FaultPlan {
  std::set<uint64_t> failReadsAt;  // reads starting at these positions fail with EIO
  bool failUnlocks = false;
  bool failLocks = false;
  int writes = 0;
  int reads = 0;
};

class PlannedFile : public FileAccess {
 public:
  PlannedFile(std::unique_ptr<FileAccess> inner, std::shared_ptr<FaultPlan> plan)
      : inner_(std::move(inner)), plan_(std::move(plan)) {}
  IoResult readAt(uint64_t position, void* buffer, size_t count) override {
    ++plan_->reads;
    if (plan_->failReadsAt.count(position)) return IoResult{false, 0, 5, "Input/output error"};
    return inner_->readAt(position, buffer, count);
  }
  IoResult writeAt(uint64_t position, const void* buffer, size_t count) override {
    ++plan_->writes;
    return inner_->writeAt(position, buffer, count);
  }
  int64_t size() override { return inner_->size(); }
  bool lockByte(uint64_t position) override { return !plan_->failLocks && inner_->lockByte(position); }
  bool unlockByte(uint64_t position) override { return !plan_->failUnlocks && inner_->unlockByte(position); }
  bool isRegionLocked(uint64_t position, uint64_t count) override {
    return inner_->isRegionLocked(position, count);
  }

 private:
  std::unique_ptr<FileAccess> inner_;
  std::shared_ptr<FaultPlan> plan_;
};

// Registers `bytes` under `name`, every open wrapped with `plan`'s faults.
inline void addPlanned(MemoryFileOpener& opener, const std::string& name, std::vector<uint8_t> bytes,
                       std::shared_ptr<FaultPlan> plan, bool readOnlyAttribute = false) {
  auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
  opener.add(
      name,
      [shared, plan](TABSAccessMode access) -> std::unique_ptr<FileAccess> {
        return std::make_unique<PlannedFile>(
            std::make_unique<MemoryFile>(*shared, access == TABSAccessMode::amReadOnly), plan);
      },
      readOnlyAttribute);
}

// A stand-in cipher: XOR with a key byte derived from the password. Wrong passwords give a
// different key byte, so the control block check fails as with a real cipher.
class XorCipher : public DatabaseCipher {
 public:
  XorCipher(uint8_t number, uint8_t key) : number_(number), key_(key) {}
  bool checkControlBlock(std::span<const uint8_t> block, uint32_t expectedCrc) override {
    std::vector<uint8_t> copy(block.begin(), block.end());
    decipher(copy);
    return engineCrc(copy) == expectedCrc;
  }
  void decipher(std::span<uint8_t> data) const override {
    for (auto& b : data) b ^= key_;
  }
  void encipher(std::span<uint8_t> data) const override { decipher(data); }
  uint8_t cipherNumber() const override { return number_; }
  uint8_t fillByte() const override { return 0; }
  void setFillByte(uint8_t) override {}

 private:
  uint8_t number_;
  uint8_t key_;
};

inline std::unique_ptr<DatabaseCipher> makeXorCipher(uint8_t number, std::string_view password) {
  uint8_t key = static_cast<uint8_t>(0x5A + number);
  for (char c : password) key = static_cast<uint8_t>(key * 31 + static_cast<uint8_t>(c));
  return std::make_unique<XorCipher>(number, key == 0 ? 1 : key);
}

// Hooks for tests: no real sleeping, the given opener, the stand-in cipher.
inline EngineHooks testHooks(FileOpener& opener) {
  EngineHooks hooks;
  hooks.opener = &opener;
  hooks.sleep = [](std::chrono::milliseconds) {};
  hooks.cipherFactory = makeXorCipher;
  hooks.availableMemory = 1LL << 30;
  return hooks;
}

// Runs `body` and returns the engine error code it raised (0 when none) and its message.
struct Raised {
  int code = 0;
  std::string message;
};
inline Raised raisedBy(const std::function<void()>& body) {
  try {
    body();
  } catch (const EABSException& e) {
    return {e.code(), e.what()};
  }
  return {};
}

}  // namespace enginetest
