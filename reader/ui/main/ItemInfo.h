// TItemInfo: the data of one node of a notebook tree, and the document selection saved with it.
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

#include "notesdata/records/Color.h"
#include "notesdata/records/Guid.h"
#include "richdoc/viewops/TRVSelection.h"

namespace reader {

// The document view's selection in linear positions; all zero puts the caret at the start.
using TRVSelection = richdoc::TRVSelection;

struct TItemInfo {
  QString Caption;            // unescaped, at most 100 UTF-16 units
  int32_t ImageIndex = 0;     // picture index (already decoded from the stored code)
  int32_t SelectedIndex = 0;  // shown while the node is focused
  int32_t ID = 0;
  notesdata::TGuid Guid;
  int32_t Tag = 0;  // the parent ID
  notesdata::TColor TextColor = notesdata::kClNone;
  notesdata::TColor TextBGColor = notesdata::kClNone;
  int32_t TextFontStyle = 0;
  TRVSelection EditorSelection;
  int32_t AttachCount = -1;  // -1 until the document was loaded
  bool ReadOnly = false;
  QDateTime Modified;
  bool Encrypt = false;
};

}  // namespace reader
