// Physical-order navigation over record pages and the page acceptance rule.
#include "dbengine/table/TABSDiskRecordManager.h"

#include <cstring>

#include "dbengine/base/ErrorTable.h"
#include "dbengine/table/TABSTableMetadata.h"

namespace dbengine {

namespace {
// These are header offsets of the page state and of the owning object id, both read by accepted().
constexpr size_t kStateOffset = 4;
constexpr size_t kObjectIdOffset = 22;

// memcpy avoids an unaligned read; the value comes out in native byte order.
int32_t headerInt32(const TABSPage& page, size_t offset) {
  int32_t value;
  std::memcpy(&value, page.Bytes().data() + offset, sizeof value);
  return value;
}
}  // namespace

TABSDiskRecordManager::TABSDiskRecordManager(TABSPageManager& pageManager,
                                             const RecordManagerSettings& settings)
    : pages_(pageManager), settings_(settings) {}

void TABSDiskRecordManager::Init(int32_t RecordBufferSize, int32_t DiskRecordBufferSize, int32_t FieldCount) {
  // A table without fields is refused before any size is recorded.
  if (FieldCount <= 0) raiseError(ErrorCode::kNoFields);
  diskRecordBufferSize_ = DiskRecordBufferSize;
  // Capacity depends on both the page data size and the disk record size. Zero means not even one
  // record fits, and opening fails here.
  maxRecordsOnPage_ = maxRecordsOnPage(pages_.PageDataSize(), DiskRecordBufferSize);
  if (maxRecordsOnPage_ == 0) raiseError(ErrorCode::kRecordTooLarge);
}

TABSBTreeRecordPageIndex& TABSDiskRecordManager::index(int32_t sessionId) {
  // The index is built on first use with the session id of that first call. Later calls reuse it
  // whatever session they pass.
  if (!index_) index_.emplace(pages_, sessionId, settings_.RecordPageIndexRootPageNo);
  return *index_;
}

bool TABSDiskRecordManager::accepted(const TABSPage& page) const {
  // Otherwise a page counts only if its state is in range, its type is a table record page and its
  // object id equals TableID. Any other page yields no records.
  if (settings_.AcceptAnyRecordPage) return true;
  const int32_t state = headerInt32(page, kStateOffset);
  return state >= 0 && state <= kMaxValidPageState && page.PageType() == toInt(PageType::kTableRecord) &&
         headerInt32(page, kObjectIdOffset) == settings_.TableID;
}

bool TABSDiskRecordManager::readSlot(int32_t sessionId, int32_t pageNo, int slot, TABSNavigationInfo& info) {
  // kAny defers the type decision to accepted(), so a foreign page is loaded and then declined.
  PageRef page = pages_.Pin(sessionId, pageNo, PageType::kAny);
  if (!accepted(page.page())) return false;
  TABSSmallRecordPage records(page.data(), maxRecordsOnPage_, diskRecordBufferSize_);
  // A slot outside the page capacity, or a free slot, reads as not found.
  if (slot < 0 || slot >= maxRecordsOnPage_ || !records.IsUsed(slot)) return false;
  // A null RecordBuffer only positions Info, without copying record bytes.
  if (info.RecordBuffer) {
    const auto bytes = records.GetRecordBuffer(slot);
    info.RecordBuffer->assign(bytes.begin(), bytes.end());
  }
  info.RecordID = {pageNo, static_cast<uint16_t>(slot)};
  // Landing on a record clears both end markers.
  info.FirstPosition = info.LastPosition = false;
  return true;
}

bool TABSDiskRecordManager::move(int32_t sessionId, RecordPagePosition position, int slot,
                                 Direction direction, TABSNavigationInfo& info) {
  const bool forward = direction == Direction::kForward;
  bool freshPage = false;
  while (true) {
    {
      // The pin lives in an inner scope, so the page is released before the index is consulted for
      // the neighbouring page.
      PageRef page = pages_.Pin(sessionId, position.RecordPageNo, PageType::kAny);
      if (accepted(page.page())) {
        TABSSmallRecordPage records(page.data(), maxRecordsOnPage_, diskRecordBufferSize_);
        // slot is exclusive, so the -1 set for a fresh page lets the forward search reach slot 0.
        // Likewise, maxRecordsOnPage_ lets the backward search reach the last slot.
        const int found = forward ? records.GetNextRecordID(slot) : records.GetPriorRecordID(slot);
        if (found != TABSSmallRecordPage::kNoSlot) {
          if (info.RecordBuffer) {
            const auto bytes = records.GetRecordBuffer(found);
            info.RecordBuffer->assign(bytes.begin(), bytes.end());
          }
          info.RecordID = {position.RecordPageNo, static_cast<uint16_t>(found)};
          info.FirstPosition = info.LastPosition = false;
          // Remembering the index entry lets positionOf skip the index search on the next step
          // from this page.
          lastPosition_ = position;
          return true;
        }
        // An accepted page reached from the index with no used slot in the search direction
        // raises. A page that is not accepted is simply stepped over.
        if (freshPage) raiseError(ErrorCode::kRecordNotOnPage, {position.RecordPageNo, position.RecordCount});
      }
    }
    auto next = forward ? index(sessionId).GetNextRecordPage(position)
                        : index(sessionId).GetPriorRecordPage(position);
    if (!next) return false;
    position = *next;
    // Example: with 50 slots per page, a backward move starts at 50 so that GetPriorRecordID can
    // return slot 49.
    slot = forward ? -1 : maxRecordsOnPage_;
    freshPage = true;
  }
}

RecordPagePosition TABSDiskRecordManager::positionOf(int32_t sessionId, int32_t recordPageNo) {
  // The cached entry is reused only when it names this page and has a leaf page (LeafPageNo not
  // -1). Otherwise the index is searched.
  if (lastPosition_.RecordPageNo == recordPageNo && lastPosition_.LeafPageNo != -1) return lastPosition_;
  return index(sessionId).Find(recordPageNo);
}

void TABSDiskRecordManager::GetRecordBuffer(int32_t SessionID, TABSNavigationInfo& Info) {
  using R = TABSGetRecordResult;
  Info.GetRecordResult = R::grrOK;
  switch (Info.GetRecordMode) {
    case TABSGetRecordMode::grmCurrent:
      // At either end marker, grmCurrent reports BOF or EOF without reading a page.
      if (Info.FirstPosition)
        Info.GetRecordResult = R::grrBOF;
      else if (Info.LastPosition)
        Info.GetRecordResult = R::grrEOF;
      else if (!readSlot(SessionID, Info.RecordID.PageNo, Info.RecordID.PageItemNo, Info))
        raiseError(ErrorCode::kRecordNotFound);
      return;
    case TABSGetRecordMode::grmNext: {
      bool found = false;
      // A next from EOF stays at EOF.
      if (Info.LastPosition) {
        found = false;
      } else if (Info.FirstPosition) {
        // From BOF, the search starts before slot 0 of the first listed page. An empty index ends
        // in EOF.
        const auto first = index(SessionID).GetFirstRecordPage();
        found = first && move(SessionID, *first, -1, Direction::kForward, Info);
      } else {
        found = move(SessionID, positionOf(SessionID, Info.RecordID.PageNo), Info.RecordID.PageItemNo,
                     Direction::kForward, Info);
      }
      // Running off the end sets EOF but leaves RecordID at its last value, since move changes it
      // only on success.
      if (!found) {
        Info.FirstPosition = false;
        Info.LastPosition = true;
        Info.GetRecordResult = R::grrEOF;
      }
      return;
    }
    case TABSGetRecordMode::grmPrior: {
      bool found = false;
      if (Info.FirstPosition) {
        found = false;
      } else if (Info.LastPosition) {
        const auto last = index(SessionID).GetLastRecordPage();
        // From EOF, the search starts past the last slot of the last listed page.
        found = last && move(SessionID, *last, maxRecordsOnPage_, Direction::kBackward, Info);
      } else {
        found = move(SessionID, positionOf(SessionID, Info.RecordID.PageNo), Info.RecordID.PageItemNo,
                     Direction::kBackward, Info);
      }
      if (!found) {
        Info.FirstPosition = true;
        Info.LastPosition = false;
        Info.GetRecordResult = R::grrBOF;
      }
      return;
    }
  }
}

void TABSDiskRecordManager::GetRecordByRecNo(int32_t SessionID, int64_t RecNo, TABSNavigationInfo& Info) {
  // The index maps the table-wide record number to a page entry and to the number of the record
  // within that page.
  const auto [position, recNoOnPage] = index(SessionID).GetRecordByRecNo(RecNo);
  int slot = TABSSmallRecordPage::kNoSlot;
  {
    PageRef page = pages_.Pin(SessionID, position.RecordPageNo, PageType::kAny);
    if (accepted(page.page())) {
      TABSSmallRecordPage records(page.data(), maxRecordsOnPage_, diskRecordBufferSize_);
      // GetRecordID turns the within-page record number into a slot, or kNoSlot if there is none.
      slot = records.GetRecordID(recNoOnPage);
    }
  }
  // readSlot pins the page again and rechecks acceptance and slot use before copying.
  if (slot == TABSSmallRecordPage::kNoSlot || !readSlot(SessionID, position.RecordPageNo, slot, Info))
    raiseError(ErrorCode::kRecordNotAtPosition);
  // Caching the page entry lets a following next or prior step from here skip the index search.
  lastPosition_ = position;
  Info.GetRecordResult = TABSGetRecordResult::grrOK;
}

int TABSDiskRecordManager::CompareRecordID(const TABSPageItemID& a, const TABSPageItemID& b) {
  // IDs are ordered by page number, then by slot, which matches the physical scan order of move().
  if (a.PageNo != b.PageNo) return a.PageNo < b.PageNo ? -1 : 1;
  if (a.PageItemNo != b.PageItemNo) return a.PageItemNo < b.PageItemNo ? -1 : 1;
  return 0;
}

}  // namespace dbengine
