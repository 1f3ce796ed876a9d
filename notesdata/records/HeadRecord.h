// THeadRecord: the file-wide values of HeadTable that the reader window uses.
#pragma once

#include <cstdint>
#include <string>

namespace notesdata {

// Restriction bits of HeadTable.Bits; the other bits carry nothing the reader reads.
constexpr int32_t kBitsDisableCopy = 0x20000000;   // bit 29: copying document text is disabled
constexpr int32_t kBitsDisablePrint = 0x10000000;  // bit 28: printing and preview are disabled

struct THeadRecord {
  int32_t ActiveNoteIndex = -1;  // a notebook ID, not a tab position; -1 = none
  int32_t Bits = 0;
  std::u16string FileProp;

  bool copyDisabled() const { return (Bits & kBitsDisableCopy) != 0; }
  bool printDisabled() const { return (Bits & kBitsDisablePrint) != 0; }
};

}  // namespace notesdata
