// Bounds-checked little-endian reader over a byte span for the OLE structures: a read past the
// end raises OleFormatError naming the structure being read, never touches memory outside.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/bytes/LittleEndianReader.h"
#include "richdoc/ole/OleFormatError.h"

namespace richdoc::ole {

struct OleTruncated {
  const char* what;
  [[noreturn]] void operator()() const { corruptOle(std::string(what) + " is truncated"); }
};

class OleByteReader : public bytes::LittleEndianReader<OleTruncated> {
 public:
  // `what` names the structure in the truncation message ("compound-file header" ...).
  OleByteReader(std::span<const uint8_t> bytes, const char* what)
      : LittleEndianReader(bytes, OleTruncated{what}) {}
};

}  // namespace richdoc::ole
