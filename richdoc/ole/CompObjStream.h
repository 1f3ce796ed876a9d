// The "\1CompObj" stream: what kind of object the storage holds.
//
//   OFFSET SIZE FIELD
//   0      4    reserved
//   4      4    version
//   8      20   reserved
//   28     ...  AnsiUserType (LengthPrefixedAnsiString): the name users know ("Bitmap Image")
//        ...  AnsiClipboardFormat (ClipboardFormatOrAnsiString)
//        ...  ProgID (LengthPrefixedAnsiString, "Paint.Picture"); absent in very old streams
//   (Unicode copies of the same may follow; not needed.)
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace richdoc::ole {

class CompObjStream {
 public:
  static constexpr std::u16string_view kName = u"\u0001CompObj";

  // Raises OleFormatError when the stream is damaged.
  static CompObjStream decode(std::span<const uint8_t> bytes);

  std::string userType;
  std::string progId;
};

}  // namespace richdoc::ole
