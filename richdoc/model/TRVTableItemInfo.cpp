// Table grid operations: reset, merging, cell order, unit conversion.
#include "richdoc/model/TRVTableItemInfo.h"

#include <algorithm>

#include "richdoc/model/UnitConversion.h"

namespace richdoc {

// Clear() drops every item first, so ItemCount() is 0 and the new text item becomes the only one.
// The cell's properties are left alone; resetProperties() handles them.
void TRVTableCellData::resetToEmpty() {
  Clear();
  auto empty = makeItem<TRVTextItemInfo>(0);
  empty->ParaNo = 0;
  insertItem(ItemCount(), std::move(empty));
}

// These values must match the field initializers, or a reset cell would differ from a newly built
// one.
void TRVTableCellData::resetProperties() {
  // The defaults of the fields declared in TRVTableCellData.h; spans stay.
  Color = kClNone;
  Opacity = 100000;
  BorderColor = kClNone;
  BorderLightColor = kClNone;
  BestWidth = 0;
  BestHeight = 0;
  VisibleBorders = TRVBooleanRect{};
  VAlign = TRVCellVAlign::rvcVDefault;
  BackgroundStyle = TRVItemBackgroundStyle::rvbsColor;
  BackgroundImageFileName.clear();
  Hint.clear();
  Rotation = TRVCellRotation::rvrotNone;
  Tag.clear();
  Options = TRVTableCellOptions{};
  BackgroundImage.reset();
}

// A negative BestWidth is a percent and 0 sets no width, so only a positive BestWidth is a length
// to convert. BestHeight is always converted, and then every item in the cell converts its own
// lengths.
void TRVTableCellData::convertUnits(TRVStyleUnits from, TRVStyleUnits to) {
  if (BestWidth > 0) convertInPlace(BestWidth, from, to);
  convertInPlace(BestHeight, from, to);
  convertItemUnits(from, to);
}

// The column is checked against that row's own Cells size, so a row shorter than the others gives
// nullptr instead of reading out of range.
TRVTableCellData* TRVTableItemInfo::Cells(size_t row, size_t col) const {
  if (row >= Rows.size() || col >= Rows[row].Cells.size()) return nullptr;
  return Rows[row].Cells[col].get();
}

// Right after resetWithoutItems every position holds a cell, so calling through cell here never
// meets a nullptr.
void TRVTableItemInfo::reset(size_t rows, size_t cols) {
  resetWithoutItems(rows, cols);
  for (auto& row : Rows) {
    for (auto& cell : row.Cells) cell->resetToEmpty();
  }
}

// Clear() before resize() destroys the old rows and their cells; resize() alone would keep
// existing rows and their cells. Every new cell gets the root's style sheet pointer.
void TRVTableItemInfo::resetWithoutItems(size_t rows, size_t cols) {
  Rows.clear();
  Rows.resize(rows);
  for (auto& row : Rows) {
    row.Cells.reserve(cols);
    for (size_t c = 0; c < cols; ++c) row.Cells.push_back(std::make_unique<TRVTableCellData>(style_));
  }
}

// Example on a 3x3 grid: mergeCell(1, 1, 5, 0) gives cols = min(5, 3 - 1) = 2 and rows =
// min(max(0, 1), 3 - 1) = 1. The cell then spans (1,1) to (1,2), and the cell at (1,2) is
// destroyed. ColCount() is the first row's width.
bool TRVTableItemInfo::mergeCell(size_t row, size_t col, int32_t colSpan, int32_t rowSpan) {
  TRVTableCellData* cell = Cells(row, col);
  if (cell == nullptr) return false;
  size_t cols = std::min<size_t>(static_cast<size_t>(std::max(colSpan, 1)), ColCount() - col);
  size_t rows = std::min<size_t>(static_cast<size_t>(std::max(rowSpan, 1)), RowCount() - row);
  for (size_t r = row; r < row + rows; ++r) {
    for (size_t c = col; c < col + cols; ++c) {
      // The origin cell is skipped because `cell` still points to it. Covered positions are
      // destroyed even if they already held nullptr, which leaves them unchanged.
      if (r != row || c != col) Rows[r].Cells[c].reset();
    }
  }
  cell->ColSpan = static_cast<int32_t>(cols);
  cell->RowSpan = static_cast<int32_t>(rows);
  return true;
}

// Only positions that still hold a cell are sub-documents, so the count drops by one for each
// position a merge covers.
size_t TRVTableItemInfo::subDocumentCount() const {
  size_t count = 0;
  for (const auto& row : Rows)
    count += static_cast<size_t>(
        std::count_if(row.Cells.begin(), row.Cells.end(), [](const auto& cell) { return cell != nullptr; }));
  return count;
}

// Positions are walked row by row and left to right, skipping merged-away ones, so index 0 is the
// first live cell. An index past the last one gives nullptr.
TCustomRVData* TRVTableItemInfo::GetSubRVDataAt(size_t index) {
  for (auto& row : Rows) {
    for (auto& cell : row.Cells) {
      if (!cell) continue;
      if (index == 0) return cell.get();
      --index;
    }
  }
  return nullptr;
}

// The order is the same as GetSubRVDataAt, so documents[i] equals GetSubRVDataAt(i).
std::vector<TCustomRVData*> TRVTableItemInfo::subDocuments() {
  std::vector<TCustomRVData*> documents;
  for (auto& row : Rows)
    for (auto& cell : row.Cells)
      if (cell) documents.push_back(cell.get());
  return documents;
}

// As with cells, BestWidth is converted only when positive. Border, padding, spacing and rule
// widths are always converted, and each remaining cell then converts its own lengths and items.
void TRVTableItemInfo::convertUnits(TRVStyleUnits from, TRVStyleUnits to) {
  if (BestWidth > 0) convertInPlace(BestWidth, from, to);
  for (int32_t* v : {&BorderWidth, &BorderVSpacing, &BorderHSpacing, &CellHPadding, &CellVPadding,
                     &CellBorderWidth, &CellVSpacing, &CellHSpacing, &VRuleWidth, &HRuleWidth})
    convertInPlace(*v, from, to);
  for (auto& row : Rows) {
    for (auto& cell : row.Cells) {
      if (cell) cell->convertUnits(from, to);
    }
  }
}

// Each item in each remaining cell gets AfterLoading(); positions covered by a merge are skipped.
void TRVTableItemInfo::AfterLoading() {
  for (auto& row : Rows) {
    for (auto& cell : row.Cells) {
      if (!cell) continue;
      for (size_t i = 0; i < cell->ItemCount(); ++i) cell->GetItem(i).AfterLoading();
    }
  }
}

}  // namespace richdoc
