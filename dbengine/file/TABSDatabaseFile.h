// TABSDatabaseFile: one open database (or host) file. Positioned reads with the engine's
// read-failure error, one-byte locks, and the search for the database signature inside a
// host program file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dbengine/base/ErrorCode.h"
#include "dbengine/base/FileAccess.h"
#include "dbengine/file/EngineHooks.h"
#include "dbengine/file/FileOpener.h"

namespace dbengine {

class TABSDatabaseFile {
 public:
  // The signature search reads the host in windows of this size, each overlapping the
  // previous one by the signature length.
  static constexpr size_t kSignatureWindow = 10000;

  explicit TABSDatabaseFile(EngineHooks hooks = {}) : hooks_(std::move(hooks)) {}

  // Raises 30366/30367 for an access or share mode outside the enums, 30364 when the
  // file cannot be opened.
  void OpenFile(const std::string& fileName, TABSAccessMode accessMode, TABSShareMode shareMode);
  // As OpenFile, but reports refusal instead of raising (read-only detection probes with it).
  bool TryOpenFile(const std::string& fileName, TABSAccessMode accessMode, TABSShareMode shareMode);
  void CloseFile();
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& FileName() const { return fileName_; }
  TABSAccessMode AccessMode() const { return accessMode_; }

  // Reads `count` bytes at `position`. A short read without an OS error counts as success;
  // `bytesRead` (optional) tells how many arrived. After an OS error of the transient kinds
  // the file is reopened (up to 3 times, a second apart) and the read retried once.
  bool ReadBuffer(void* buffer, int64_t position, size_t count, size_t* bytesRead = nullptr);
  // Raising variant: `errorCode` with "Cannot Read from file: ..." when the read fails.
  void ReadBuffer(void* buffer, int64_t position, size_t count, ErrorCode errorCode);
  bool WriteBuffer(const void* buffer, int64_t position, size_t count);

  int64_t GetSize();
  int64_t GetPosition() const { return position_; }
  void SetPosition(int64_t position) { position_ = position; }

  bool LockByte(int64_t position);
  bool UnlockByte(int64_t position);
  bool IsRegionLocked(int64_t position, int64_t count);

  // Finds the database start D: a 16-byte "ABS0LUTEDATABASE" followed by the int16 76.
  // Returns false (Offset = 0) when there is none. The file position is restored.
  bool FindSignature(int64_t& Offset);

 private:
  bool openWithModes(const std::string& fileName, TABSAccessMode accessMode, TABSShareMode shareMode,
                     IoResult& error);
  bool isTransientError(int osError) const;
  bool reopen();
  bool matchesAt(const uint8_t* candidate, size_t available, int64_t position);

  EngineHooks hooks_;
  std::unique_ptr<FileAccess> file_;
  std::string fileName_;
  TABSAccessMode accessMode_ = TABSAccessMode::amReadOnly;
  TABSShareMode shareMode_ = TABSShareMode::smShareDenyNone;
  int64_t position_ = 0;
  IoResult lastError_;
};

}  // namespace dbengine
