// TQVBookmark: one bookmark line of HeadTable.Tags.
#pragma once

#include <string>

#include "notesdata/records/Guid.h"

namespace notesdata {

struct TQVBookmark {
  TGuid Guid;
  std::u16string Name;
  bool RaiseEvent = false;  // false for bookmarks read from the book
};

}  // namespace notesdata
