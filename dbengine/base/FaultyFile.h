// A FileAccess decorator that fails or shortens chosen reads, so tests can drive every
// reader through storage errors: "fail the k-th read", "return half of the k-th read".
#pragma once

#include <memory>

#include "dbengine/base/FileAccess.h"

namespace dbengine {

class FaultyFile : public FileAccess {
 public:
  enum class Fault { None, Fail, ShortRead, FailWrites, FailLocks };

  // Injects `fault` at the `k`-th call (1-based) of the matching kind and every later one when
  // `sticky`; k = 0 injects on every call.
  FaultyFile(std::unique_ptr<FileAccess> inner, Fault fault, int k, bool sticky = false)
      : inner_(std::move(inner)), fault_(fault), k_(k), sticky_(sticky) {}

  IoResult readAt(uint64_t position, void* buffer, size_t count) override;
  IoResult writeAt(uint64_t position, const void* buffer, size_t count) override;
  int64_t size() override { return inner_->size(); }
  bool lockByte(uint64_t position) override;
  bool unlockByte(uint64_t position) override { return inner_->unlockByte(position); }
  bool isRegionLocked(uint64_t position, uint64_t count) override {
    return inner_->isRegionLocked(position, count);
  }

  int readCalls() const { return reads_; }

 private:
  bool strikes(int call) const { return k_ == 0 || call == k_ || (sticky_ && call > k_); }

  std::unique_ptr<FileAccess> inner_;
  Fault fault_;
  int k_;
  bool sticky_;
  int reads_ = 0;
  int writes_ = 0;
  int locks_ = 0;
};

}  // namespace dbengine
