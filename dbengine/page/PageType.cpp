// Display names of the page types.
#include "dbengine/page/PageType.h"

#include <array>

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

std::string pageTypeName(int type) {
  // Each name sits at its enum value's index, so this list must follow PageType's order. It holds
  // kLastPageType + 1 = 13 entries, for types 0 through 12.
  static constexpr std::array<const char*, kLastPageType + 1> kNames = {"Unknown Page",
                                                                        "Empty Page",
                                                                        "EAM Page",
                                                                        "PFS Page",
                                                                        "FileSystemDirectory Page",
                                                                        "ActiveSessionList Page",
                                                                        "TableList Page",
                                                                        "TableLocks Page",
                                                                        "TableMetaData Page",
                                                                        "TableMostUpdated Page",
                                                                        "TableRecord Page",
                                                                        "TableBlob Page",
                                                                        "TableIndex Page"};
  // Negative values and anything above 12, including kAny (255), raise 30382 with the value. They
  // never index past the array.
  if (type < 0 || type > kLastPageType) raiseError(ErrorCode::kUnknownPageType, {type});
  return kNames[static_cast<size_t>(type)];
}

}  // namespace dbengine
