// Slot bitmap navigation on a record page.
#include "dbengine/table/TABSSmallRecordPage.h"

#include <algorithm>

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

TABSSmallRecordPage::TABSSmallRecordPage(std::span<const uint8_t> data, int32_t maxRecordsOnPage,
                                         int32_t diskRecordBufferSize)
    : data_(data),
      maxRecords_(maxRecordsOnPage),
      recordSize_(static_cast<size_t>(diskRecordBufferSize)),
      bitmapSize_((static_cast<size_t>(maxRecordsOnPage) + 7) / 8) {
  // The bitmap must fit, and M slots of D bytes must fit in what remains. With 100 bytes, M = 10
  // and D = 9, the bitmap takes 2 bytes and 98 / 9 = 10 slots fit; M = 11 raises. Dividing the
  // remaining space, rather than multiplying M × D, avoids overflow.
  if (maxRecordsOnPage <= 0 || diskRecordBufferSize <= 0 || bitmapSize_ > data.size() ||
      static_cast<size_t>(maxRecordsOnPage) > (data.size() - bitmapSize_) / recordSize_)
    raiseError(ErrorCode::kInvalidPageRecordCount);
}

int TABSSmallRecordPage::GetNextRecordID(int slot) const {
  for (int s = slot + 1; s < maxRecords_; ++s) {
    // Skip empty bitmap bytes whole; scans of sparse pages stay cheap.
    if (s % 8 == 0 && data_[s / 8] == 0) {
      s += 7;
      continue;
    }
    if (IsUsed(s)) return s;
  }
  return kNoSlot;
}

int TABSSmallRecordPage::GetPriorRecordID(int slot) const {
  // Clamping lets GetLastRecordID pass maxRecords_ and start at the last slot. For kNoSlot the
  // start is −2, so the loop never runs.
  for (int s = std::min(slot, maxRecords_) - 1; s >= 0; --s)
    if (IsUsed(s)) return s;
  return kNoSlot;
}

// Counting used slots below maxRecords_ counts the whole page.
int TABSSmallRecordPage::GetRecordCount() const { return GetRecNoOnPage(maxRecords_); }

int TABSSmallRecordPage::GetRecordID(int recNoOnPage) const {
  int seen = 0;
  // Walks the used slots from the start on each call, so the cost grows with the slot number
  // found.
  for (int s = GetFirstRecordID(); s != kNoSlot; s = GetNextRecordID(s))
    if (seen++ == recNoOnPage) return s;
  return kNoSlot;
}

int TABSSmallRecordPage::GetRecNoOnPage(int slot) const {
  int count = 0;
  // A slot past the page end counts every used slot.
  const int end = std::min(slot, maxRecords_);
  for (int s = 0; s < end; ++s) count += IsUsed(s);
  return count;
}

}  // namespace dbengine
