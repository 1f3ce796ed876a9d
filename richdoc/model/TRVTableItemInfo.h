// A table (kind -60): rows of cells, each cell a document. Positions covered by a merged cell
// hold no cell (nullptr); the covering cell's spans say how far it reaches.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "richdoc/model/Colors.h"
#include "richdoc/model/TRVRect.h"
#include "richdoc/model/TRVRectItemInfo.h"
#include "richdoc/model/TRVTableCellData.h"
#include "richdoc/model/TableEnums.h"

namespace richdoc {

struct TRVTableRow {
  std::vector<std::unique_ptr<TRVTableCellData>> Cells;  // nullptr where a merge covers the position
  TRVCellVAlign VAlign = TRVCellVAlign::rvcTop;
  bool PageBreakBefore = false;
  bool KeepTogether = false;
};

class TRVTableItemInfo : public TRVFullLineItemInfo {
 public:
  // `style` is the root's style sheet, which every cell refers to.
  explicit TRVTableItemInfo(TRVStyle* style) : TRVFullLineItemInfo(kind::kTable), style_(style) {}

  std::vector<TRVTableRow> Rows;

  TColor Color = kClWindow;
  TColor BorderColor = kClWindowText;
  TColor BorderLightColor = kClBtnHighlight;
  TColor CellBorderColor = kClWindowText;
  TColor CellBorderLightColor = kClBtnHighlight;
  TColor VRuleColor = kClWindowText;
  TColor HRuleColor = kClWindowText;
  TColor HeadingRowColor = kClNone;
  TColor LastRowColor = kClNone;
  TColor OddRowsColor = kClNone;
  TColor EvenRowsColor = kClNone;
  TColor FirstColumnColor = kClNone;
  TColor LastColumnColor = kClNone;
  TColor OddColumnsColor = kClNone;
  TColor EvenColumnsColor = kClNone;
  TColor CellOverrideColor = kClNone;
  int32_t HeadingRowCount = 0;
  int32_t RowBandSize = 1;
  int32_t ColBandSize = 1;
  int32_t Opacity = 100000;
  TRVItemBackgroundStyle BackgroundStyle = TRVItemBackgroundStyle::rvbsColor;
  TRVTableOptions Options{TRVTableOption::rvtoEditing, TRVTableOption::rvtoRowSizing,
                          TRVTableOption::rvtoColSizing, TRVTableOption::rvtoRowSelect,
                          TRVTableOption::rvtoColSelect};
  TRVTablePrintOptions PrintOptions{TRVTablePrintOption::rvtoHalftoneBorders,
                                    TRVTablePrintOption::rvtoRowsSplit};
  int32_t BestWidth = 0;  // length; negative = percent of the available width
  std::u16string TextRowSeparator = u"\r\n";
  std::u16string TextColSeparator = u"\r\n";
  int32_t BorderWidth = 0;
  TRVTableBorderStyle BorderStyle = TRVTableBorderStyle::rvtbRaised;
  int32_t BorderVSpacing = 2;
  int32_t BorderHSpacing = 2;
  TRVBooleanRect VisibleBorders;
  int32_t CellHPadding = 1;
  int32_t CellVPadding = 1;
  TRVTableBorderStyle CellBorderStyle = TRVTableBorderStyle::rvtbLowered;
  int32_t CellBorderWidth = 0;
  int32_t CellVSpacing = 2;
  int32_t CellHSpacing = 2;
  int32_t VRuleWidth = 0;
  int32_t HRuleWidth = 0;
  bool VOutermostRule = false;
  bool HOutermostRule = false;
  std::shared_ptr<TGraphic> BackgroundImage;
  std::string ColWidths;  // the "colwidths" custom property as read, kept for printing

  // CellPadding sets both paddings.
  void setCellPadding(int32_t padding) { CellHPadding = CellVPadding = padding; }

  size_t RowCount() const { return Rows.size(); }
  size_t ColCount() const { return Rows.empty() ? 0 : Rows.front().Cells.size(); }
  // The cell at a grid position, or nullptr when a merge covers it or it is outside the grid.
  TRVTableCellData* Cells(size_t row, size_t col) const;

  // Replaces the grid by `rows` x `cols` fresh cells (see TRVTableCellData::resetToEmpty).
  void reset(size_t rows, size_t cols);
  // The same with cells that hold no items yet, for a reader that fills every cell; a cell left
  // unfilled must get resetToEmpty() before the table is used.
  void resetWithoutItems(size_t rows, size_t cols);
  // Makes the cell at (row, col) span `colSpan` columns and `rowSpan` rows, removing the cells
  // it covers. Spans are clipped to the grid; returns false when (row, col) holds no cell.
  bool mergeCell(size_t row, size_t col, int32_t colSpan, int32_t rowSpan);

  size_t subDocumentCount() const override;
  using TCustomRVItemInfo::GetSubRVDataAt;
  TCustomRVData* GetSubRVDataAt(size_t index) override;
  using TCustomRVItemInfo::subDocuments;
  std::vector<TCustomRVData*> subDocuments() override;
  void convertUnits(TRVStyleUnits from, TRVStyleUnits to) override;
  void AfterLoading() override;

 private:
  TRVStyle* style_;
};

}  // namespace richdoc
