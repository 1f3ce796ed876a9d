// Page types stored in every page header, and their display names used in messages.
#pragma once

#include <cstdint>
#include <string>

namespace dbengine {

enum class PageType : uint16_t {
  kUnknown = 0,              // never written (zero page)
  kEmpty = 1,                // written empty ("ABS1")
  kEAM = 2,                  // extent allocation map
  kPFS = 3,                  // page free space map
  kFileSystemDirectory = 4,  // system directory (transacted)
  kActiveSessionList = 5,    // active sessions (direct access)
  kTableList = 6,            // table list (transacted)
  kTableLocks = 7,           // a table's locks file (direct access)
  kTableMetaData = 8,        // a table's metadata file (transacted)
  kTableMostUpdated = 9,     // a table's most-updated file (transacted)
  kTableRecord = 10,
  kTableBlob = 11,
  kTableIndex = 12,
  kAny = 255,  // asked for by callers that accept every type
};

constexpr uint16_t kLastPageType = 12;

// "Unknown Page", "Empty Page", ... for 0..12; raises 30382 for any other value.
std::string pageTypeName(int type);

constexpr int toInt(PageType type) { return static_cast<int>(type); }

}  // namespace dbengine
