// Bounds-checked little-endian reader over a byte span. Every engine decoder reads file bytes
// through it: a read past the end raises the decoder's own corruption error instead of
// touching memory outside the span.
#pragma once

#include <cstdint>
#include <span>

#include "base/bytes/LittleEndianReader.h"
#include "dbengine/base/ErrorTable.h"

namespace dbengine {

struct RaiseTruncated {
  ErrorCode code;
  [[noreturn]] void operator()() const { raiseError(code); }
};

class ByteReader : public bytes::LittleEndianReader<RaiseTruncated> {
 public:
  // `truncatedError` is the engine code raised when a read runs past the end of `bytes`.
  ByteReader(std::span<const uint8_t> bytes, ErrorCode truncatedError)
      : LittleEndianReader(bytes, RaiseTruncated{truncatedError}) {}
};

}  // namespace dbengine
