// One row of a notebook's tree query, as stored: the caption still escaped and the image
// numbers still codes. Columns a book's structure version lacks keep their defaults.
#pragma once

#include <cstdint>
#include <string>

#include "notesdata/records/Color.h"
#include "notesdata/records/Guid.h"
#include "notesdata/records/ItemTree.h"

namespace notesdata {

struct TItemTreeRow {
  int32_t ID = 0;
  int32_t ParentID = 0;
  std::u16string Caption;  // escaped; ItemNodeCaption gives the node text
  int32_t ImageIndex = 0;  // stored code; StoredToImageIndex gives the picture
  int32_t SelectedIndex = 0;
  TColor TextColor = kClNone;
  TColor TextBGColor = kClNone;
  int32_t TextFontStyle = 0;
  TGuid Guid;            // null GUID before structure version 3
  bool Encrypt = false;  // false before structure version 3

  ItemLink link() const { return {ID, ParentID}; }
};

}  // namespace notesdata
