// TABSDiskRecordManager: reads a table's records in physical order (record pages in
// ascending page number through the record-page index, slots in ascending order within a
// page) and by record number.
//
// A record page is taken only when it is this table's: type 10, a valid State and ObjectID =
// TableID (unless the database predates version 2.99 or the session suppresses header
// errors). A page listed in the index that is not ours yields no records; scans step over it.
//
// Pins pages only inside a call. Not thread-safe; one cursor per instance.
#pragma once

#include <cstdint>
#include <optional>

#include "dbengine/page/TABSPageManager.h"
#include "dbengine/table/TABSBTreeRecordPageIndex.h"
#include "dbengine/table/TABSNavigationInfo.h"
#include "dbengine/table/TABSSmallRecordPage.h"

namespace dbengine {

struct RecordManagerSettings {
  int32_t TableID = 0;
  int32_t RecordPageIndexRootPageNo = -1;
  bool AcceptAnyRecordPage = false;  // old database version, or header errors suppressed
  int32_t RecordCount = 0;           // from the most-updated file
  int32_t TableState = 0;
};

class TABSDiskRecordManager {
 public:
  static constexpr int32_t kMaxValidPageState = 2147483645;

  TABSDiskRecordManager(TABSPageManager& pageManager, const RecordManagerSettings& settings);

  // Sets the record sizes and computes MaxRecordsOnPage (20174 when no record fits a page).
  void Init(int32_t RecordBufferSize, int32_t DiskRecordBufferSize, int32_t FieldCount);
  int32_t MaxRecordsOnPage() const { return maxRecordsOnPage_; }

  // Moves as Info.GetRecordMode says from Info's position and copies the record into
  // Info.RecordBuffer. Sets GetRecordResult (grrEOF / grrBOF past either end, with
  // LastPosition / FirstPosition set). grmCurrent on a record that is gone raises 20144;
  // a listed page of ours without records raises 20143.
  void GetRecordBuffer(int32_t SessionID, TABSNavigationInfo& Info);
  // Positions Info on record n (0-based) and reads it; 20113 when n >= the table's records.
  void GetRecordByRecNo(int32_t SessionID, int64_t RecNo, TABSNavigationInfo& Info);

  static int CompareRecordID(const TABSPageItemID& a, const TABSPageItemID& b);

  int32_t RecordCount() const { return settings_.RecordCount; }
  int32_t TableState() const { return settings_.TableState; }

 private:
  enum class Direction { kForward, kBackward };

  bool accepted(const TABSPage& page) const;
  bool readSlot(int32_t sessionId, int32_t pageNo, int slot, TABSNavigationInfo& info);
  // Finds the first used slot strictly after (before) `slot` on the page at `position`,
  // then on following pages; false at the end of the table.
  bool move(int32_t sessionId, RecordPagePosition position, int slot, Direction direction,
            TABSNavigationInfo& info);
  RecordPagePosition positionOf(int32_t sessionId, int32_t recordPageNo);
  TABSBTreeRecordPageIndex& index(int32_t sessionId);

  TABSPageManager& pages_;
  RecordManagerSettings settings_;
  int32_t diskRecordBufferSize_ = 0;
  int32_t maxRecordsOnPage_ = 0;
  std::optional<TABSBTreeRecordPageIndex> index_;
  RecordPagePosition lastPosition_;  // the index entry of the page last read
};

}  // namespace dbengine
