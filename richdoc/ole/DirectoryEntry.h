// One 128-byte entry of a compound file's directory: a storage, a stream or the root.
//
//   OFFSET SIZE FIELD
//   0      64   name, UTF-16LE, NUL-terminated
//   64     2    name length in bytes, the terminator included (at most 64)
//   66     1    type: 0 unused, 1 storage, 2 stream, 5 root storage
//   67     1    red-black colour (unused here)
//   68     4    left sibling   (entry numbers, FFFFFFFF for none)
//   72     4    right sibling
//   76     4    child
//   80     16   class id
//   96     4    state bits
//   100    16   creation and modification times
//   116    4    starting sector (for the root: of the mini stream)
//   120    8    stream size (version 3 files: only the low 32 bits count)
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace richdoc::ole {

inline constexpr uint32_t kNoEntry = 0xFFFFFFFF;

enum class EntryType : uint8_t { kUnused = 0, kStorage = 1, kStream = 2, kRoot = 5 };

class DirectoryEntry {
 public:
  static constexpr size_t kSize = 128;

  // Decodes one entry; raises OleFormatError for a bad name length or type.
  static DirectoryEntry decode(std::span<const uint8_t> bytes, uint16_t majorVersion);

  std::u16string name;
  EntryType type = EntryType::kUnused;
  uint32_t left = kNoEntry;
  uint32_t right = kNoEntry;
  uint32_t child = kNoEntry;
  std::array<uint8_t, 16> classId{};
  uint32_t startSector = 0;
  uint64_t size = 0;
};

}  // namespace richdoc::ole
