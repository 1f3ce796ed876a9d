// A record page's data area (page type 10) for a table whose stored record takes
// DiskRecordBufferSize (D) bytes and whose pages hold M = MaxRecordsOnPage slots:
//
//   data offset 0            slot bitmap, ceil(M / 8) bytes; bit (s mod 8) of byte (s div 8)
//                            set = slot s holds a record
//   ceil(M / 8) + s * D      slot s (D bytes; a free slot's bytes are undefined)
//
// A view: valid as long as the page data it was built on (the pinned page).
#pragma once

#include <cstdint>
#include <span>

namespace dbengine {

class TABSSmallRecordPage {
 public:
  static constexpr int kNoSlot = -1;

  // Raises 20140 "Invalid number of records on page" when bitmap and slots exceed `data`.
  TABSSmallRecordPage(std::span<const uint8_t> data, int32_t maxRecordsOnPage, int32_t diskRecordBufferSize);

  bool IsUsed(int slot) const { return (data_[slot / 8] >> (slot % 8)) & 1; }
  int GetFirstRecordID() const { return GetNextRecordID(kNoSlot); }
  int GetLastRecordID() const { return GetPriorRecordID(maxRecords_); }
  // The next / prior used slot after / before `slot`, or kNoSlot.
  int GetNextRecordID(int slot) const;
  int GetPriorRecordID(int slot) const;
  int GetRecordCount() const;
  // The slot of the n-th used slot (0-based), or kNoSlot.
  int GetRecordID(int recNoOnPage) const;
  // How many used slots precede `slot`.
  int GetRecNoOnPage(int slot) const;
  std::span<const uint8_t> GetRecordBuffer(int slot) const {
    return data_.subspan(bitmapSize_ + static_cast<size_t>(slot) * recordSize_, recordSize_);
  }
  int32_t MaxRecordsOnPage() const { return maxRecords_; }

 private:
  std::span<const uint8_t> data_;
  int32_t maxRecords_;
  size_t recordSize_;
  size_t bitmapSize_;
};

}  // namespace dbengine
