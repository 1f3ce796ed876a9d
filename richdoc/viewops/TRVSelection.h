// A saved selection of the document view in linear positions: SelStart and SelLength, and for a
// selection of whole table cells the table's position in SelStart plus the first cell and the
// row and column extent. A zeroed record puts the caret at the start of the document.
#pragma once

#include <cstdint>

namespace richdoc {

struct TRVSelection {
  int32_t SelStart = 0;
  int32_t SelLength = 0;
  bool MultiCell = false;
  int32_t StartRow = 0;
  int32_t StartCol = 0;
  int32_t RowOffs = 0;
  int32_t ColOffs = 0;
  bool operator==(const TRVSelection&) const = default;
};

}  // namespace richdoc
