// TItemRecord: one item row as the data module's list operations return it. Which fields are
// filled, and whether caption and image codes are already decoded, depends on the operation.
#pragma once

#include <cstdint>
#include <string>

#include "notesdata/records/Color.h"
#include "notesdata/records/Guid.h"

namespace notesdata {

struct TItemRecord {
  int32_t NoteID = 0;
  int32_t ID = 0;
  std::u16string Caption;
  int32_t ImageIndex = 0;
  int32_t SelectedIndex = 0;
  TColor TextColor = 0;
  TColor TextBGColor = 0;
  int32_t TextFontStyle = 0;  // bold 8, italic 4, underline 2, strike-out 1
  bool ReadOnly = false;      // column Lock
  TGuid Guid;
  bool Encrypt = false;
};

}  // namespace notesdata
