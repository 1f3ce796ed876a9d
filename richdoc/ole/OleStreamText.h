// Strings and clipboard formats as the OLE streams store them.
//
//   LengthPrefixedAnsiString:   4-byte length (terminating NUL included, 0 for none), chars
//   ClipboardFormatOrAnsiString: 4-byte marker: 0 none; FFFFFFFF or FFFFFFFE followed by a
//                                4-byte standard format number; else the length of a format name
#pragma once

#include <cstdint>
#include <string>

#include "richdoc/ole/OleByteReader.h"

namespace richdoc::ole {

// Standard clipboard formats that presentations hold.
inline constexpr uint32_t kClipboardMetafilePict = 3;
inline constexpr uint32_t kClipboardDib = 8;
inline constexpr uint32_t kClipboardEnhMetafile = 14;

// Reads a LengthPrefixedAnsiString as UTF-8 (the bytes are taken as Latin-1), without its NUL.
std::string readAnsiString(OleByteReader& reader);

struct ClipboardFormat {
  uint32_t standard = 0;  // 0 when none or when `name` is set
  std::string name;       // a registered format's name
};
ClipboardFormat readClipboardFormat(OleByteReader& reader);

}  // namespace richdoc::ole
