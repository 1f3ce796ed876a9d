// Small documents built directly in the model for the model tests.
#pragma once

#include <memory>
#include <string>

#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/model/TRVTableItemInfo.h"

namespace richdoc::testing {

inline TRVTextItemInfo& addText(TCustomRVData& doc, std::u16string text, int32_t styleNo = 0,
                                int32_t paraNo = 0, TRVItemOptions options = {}) {
  auto item = std::make_unique<TRVTextItemInfo>(styleNo);
  item->ItemText = std::move(text);
  item->ParaNo = paraNo;
  item->ItemOptions = options;
  return static_cast<TRVTextItemInfo&>(doc.addItem(std::move(item)));
}

// Replaces cell (row, col)'s content by one text item.
inline void setCellText(TRVTableItemInfo& table, size_t row, size_t col, std::u16string text) {
  TRVTableCellData* cell = table.Cells(row, col);
  cell->Clear();
  addText(*cell, std::move(text));
}

}  // namespace richdoc::testing
