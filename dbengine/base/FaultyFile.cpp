// Fault injection for storage tests.
#include "dbengine/base/FaultyFile.h"

#include <cerrno>
#include <cstring>

namespace dbengine {

namespace {
// Counts read, write and lock calls separately, incrementing each counter even when no fault
// fires. When the configured fault matches the call kind and strikes() picks that call number, the
// call fails with EIO or reports the lock refused, or a read passes only half its count, so a
// one-byte read asks for zero. Every other call goes unchanged to the wrapped file.
IoResult ioFailure() {
  IoResult result;
  result.ok = false;
  result.osError = EIO;
  result.osMessage = std::strerror(EIO);
  return result;
}
}  // namespace

IoResult FaultyFile::readAt(uint64_t position, void* buffer, size_t count) {
  const int call = ++reads_;
  if (fault_ == Fault::Fail && strikes(call)) return ioFailure();
  if (fault_ == Fault::ShortRead && strikes(call)) return inner_->readAt(position, buffer, count / 2);
  return inner_->readAt(position, buffer, count);
}

IoResult FaultyFile::writeAt(uint64_t position, const void* buffer, size_t count) {
  const int call = ++writes_;
  if (fault_ == Fault::FailWrites && strikes(call)) return ioFailure();
  return inner_->writeAt(position, buffer, count);
}

bool FaultyFile::lockByte(uint64_t position) {
  const int call = ++locks_;
  if (fault_ == Fault::FailLocks && strikes(call)) return false;
  return inner_->lockByte(position);
}

}  // namespace dbengine
