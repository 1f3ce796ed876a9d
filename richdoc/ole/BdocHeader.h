// The header that the OLE container puts before the object's storage in its "Data" property.
//
//   OFFSET SIZE FIELD
//   0      4    Signature "BDOC" (with OldStreamFormat not tested: older data holds four
//               16-bit bounds in bytes 0-7 instead of signature and aspect)
//   4      4    DrawAspect: 1 content, 4 icon
//   8      4    DataSize (signed): the bytes that follow
//   12     n    Storage: the object's compound-file image
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace richdoc::ole {

inline constexpr std::string_view kBdocSignature = "BDOC";
inline constexpr int32_t kDrawContent = 1;
inline constexpr int32_t kDrawIcon = 4;

class BdocHeader {
 public:
  static constexpr size_t kSize = 12;

  // Decodes `data`; raises OleFormatError "Invalid stream format" for a missing signature
  // (unless `oldStreamFormat`), and for a size the data cannot hold. `storage` views `data`.
  static BdocHeader decode(std::span<const uint8_t> data, bool oldStreamFormat);

  bool hasSignature = false;
  int32_t drawAspect = kDrawContent;  // content for old-format data, whose bytes 4-7 are bounds
  std::span<const uint8_t> storage;
};

}  // namespace richdoc::ole
