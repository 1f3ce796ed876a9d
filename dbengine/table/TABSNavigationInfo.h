// What a cursor asks the record manager for and what it gets back: the mode, the record it
// stands on, where to put the record, and the result.
#pragma once

#include <cstdint>
#include <vector>

namespace dbengine {

enum class TABSGetRecordMode : uint8_t { grmCurrent, grmNext, grmPrior };
enum class TABSGetRecordResult : uint8_t { grrOK, grrBOF, grrEOF, grrError };

// One record: its record page and slot. Stable while the record exists.
struct TABSPageItemID {
  int32_t PageNo = -1;
  uint16_t PageItemNo = 0;

  friend bool operator==(const TABSPageItemID&, const TABSPageItemID&) = default;
};

struct TABSNavigationInfo {
  TABSGetRecordMode GetRecordMode = TABSGetRecordMode::grmNext;
  int32_t IndexID = -1;  // -1: physical order through the record-page index
  TABSPageItemID RecordID;
  // Receives the stored record (DiskRecordBufferSize bytes); null when only positioning.
  std::vector<uint8_t>* RecordBuffer = nullptr;
  bool FirstPosition = true;  // before the first record
  bool LastPosition = false;  // after the last record
  TABSGetRecordResult GetRecordResult = TABSGetRecordResult::grrOK;
};

}  // namespace dbengine
