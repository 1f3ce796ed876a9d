// Reading OLE stream strings and clipboard formats.
#include "richdoc/ole/OleStreamText.h"

namespace richdoc::ole {

namespace {
// Names and class strings are short; a longer one is damage.
constexpr uint32_t kMaxAnsiString = 4096;

// Each byte of 0x80 or above becomes two UTF-8 bytes, so 0xE9 gives C3 A9. Conversion stops at the
// first NUL.
std::string latin1ToUtf8(std::span<const uint8_t> bytes) {
  std::string out;
  for (uint8_t b : bytes) {
    if (b == 0) break;
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
    } else {
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

std::string readCharacters(OleByteReader& reader, uint32_t length) {
  // The length is checked before any bytes are read.
  if (length > kMaxAnsiString) corruptOle("OLE string is too long");
  return latin1ToUtf8(reader.bytes(length));
}
}  // namespace

// The length counts the NUL. A length of 0 gives an empty string.
std::string readAnsiString(OleByteReader& reader) { return readCharacters(reader, reader.u32()); }

ClipboardFormat readClipboardFormat(OleByteReader& reader) {
  const uint32_t marker = reader.u32();
  ClipboardFormat format;
  // Either marker is followed by a standard format number, and name stays empty.
  if (marker == 0xFFFFFFFF || marker == 0xFFFFFFFE) {
    format.standard = reader.u32();
  } else if (marker != 0) {
    // Any other non-zero marker is the length of the format name, capped at 4096 like other
    // strings. A marker of 0 leaves both fields at their defaults.
    format.name = readCharacters(reader, marker);
  }
  return format;
}

}  // namespace richdoc::ole
