// Tables as QTextTable: merged cells, cell colours (the cell's own, else the heading, band and
// column colours of the table), padding, spacing, borders, vertical alignment, best widths
// (fixed or percent) and heading rows. Qt draws one border width for the table and its cells:
// the cells' when set, else the table's.
#include <QTextTable>

#include "richdoc/model/TRVTableItemInfo.h"
#include "richdoc/view/DocumentAdapter.h"
#include "richdoc/view/ViewUnits.h"

namespace richdoc::view {

namespace {

QColor cellColour(const TRVTableItemInfo& table, const TRVTableCellData& cell, size_t row, size_t col) {
  QColor colour = toQColor(cell.Color);
  if (colour.isValid()) return colour;
  if (row < size_t(std::max(0, table.HeadingRowCount))) colour = toQColor(table.HeadingRowColor);
  if (!colour.isValid() && row + 1 == table.RowCount()) colour = toQColor(table.LastRowColor);
  const size_t rowBand = size_t(std::max(1, table.RowBandSize));
  if (!colour.isValid())
    colour = toQColor((row / rowBand) % 2 == 0 ? table.OddRowsColor : table.EvenRowsColor);
  if (!colour.isValid() && col == 0) colour = toQColor(table.FirstColumnColor);
  if (!colour.isValid() && col + 1 == table.ColCount()) colour = toQColor(table.LastColumnColor);
  const size_t colBand = size_t(std::max(1, table.ColBandSize));
  if (!colour.isValid())
    colour = toQColor((col / colBand) % 2 == 0 ? table.OddColumnsColor : table.EvenColumnsColor);
  return colour;
}

QTextCharFormat::VerticalAlignment cellAlignment(TRVCellVAlign cell, TRVCellVAlign row) {
  TRVCellVAlign align = cell == TRVCellVAlign::rvcVDefault ? row : cell;
  switch (align) {
    case TRVCellVAlign::rvcMiddle:
      return QTextCharFormat::AlignMiddle;
    case TRVCellVAlign::rvcBottom:
      return QTextCharFormat::AlignBottom;
    default:
      return QTextCharFormat::AlignTop;
  }
}

QTextLength bestWidth(int32_t width, double pixels) {
  if (width < 0) return QTextLength(QTextLength::PercentageLength, std::min(100, -width));
  if (width > 0) return QTextLength(QTextLength::FixedLength, pixels);
  return QTextLength();
}

}  // namespace

void DocumentAdapter::addTable(const IndexedItem& entry, QTextCursor& cursor, int depth) {
  auto& table = static_cast<TRVTableItemInfo&>(*entry.item);
  const int startPosition = cursor.position();
  const size_t rows = table.RowCount();
  const size_t cols = table.ColCount();
  const bool tooDeep = depth + 1 >= LinearIndex::kMaxDepth;
  if (rows == 0 || cols == 0 || tooDeep) {
    // Nothing to lay out; the cells' entries (if listed) are passed over.
    for (size_t r = 0; r < rows; ++r)
      for (auto& cell : table.Rows[r].Cells)
        if (cell) skipEntries(*cell);
    out_.positions.add(entry.start, entry.length, startPosition, 0);
    return;
  }

  if (depth >= kMaxLaidOutTableDepth || rows * cols > kMaxLaidOutTableCells) {
    addTableAsParagraphs(table, cursor, depth);
    return;
  }

  QTextTableFormat format;
  format.setCellSpacing(formats_.toPixels(table.CellHSpacing));
  format.setCellPadding(formats_.toPixels(table.CellHPadding));
  const int32_t border = table.CellBorderWidth > 0 ? table.CellBorderWidth : table.BorderWidth;
  format.setBorder(formats_.toPixels(border));
  QColor borderColour = toQColor(table.CellBorderWidth > 0 ? table.CellBorderColor : table.BorderColor);
  format.setBorderBrush(borderColour.isValid() ? borderColour : QColor(Qt::black));
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  QColor background = toQColor(table.Color);
  if (background.isValid()) format.setBackground(background);
  format.setMargin(formats_.toPixels(std::max(table.BorderHSpacing, table.BorderVSpacing)));
  format.setHeaderRowCount(std::clamp(table.HeadingRowCount, 0, int32_t(rows)));
  format.setAlignment(Qt::AlignLeft);
  if (table.BestWidth != 0) format.setWidth(bestWidth(table.BestWidth, formats_.toPixels(table.BestWidth)));
  QList<QTextLength> columns;
  for (size_t c = 0; c < cols; ++c) {
    QTextLength width;
    for (size_t r = 0; r < rows; ++r) {
      const TRVTableCellData* cell = table.Cells(r, c);
      if (cell && cell->ColSpan <= 1 && cell->BestWidth != 0) {
        width = bestWidth(cell->BestWidth, formats_.toPixels(cell->BestWidth));
        break;
      }
    }
    columns.append(width);
  }
  format.setColumnWidthConstraints(columns);

  QTextTable* grid = cursor.insertTable(int(rows), int(cols), format);
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < cols; ++c)
      if (const TRVTableCellData* cell = table.Cells(r, c); cell && (cell->RowSpan > 1 || cell->ColSpan > 1))
        grid->mergeCells(int(r), int(c), std::clamp(cell->RowSpan, 1, int32_t(rows - r)),
                         std::clamp(cell->ColSpan, 1, int32_t(cols - c)));

  const double hPadding = formats_.toPixels(table.CellHPadding);
  const double vPadding = formats_.toPixels(table.CellVPadding);
  for (size_t r = 0; r < rows; ++r) {
    for (size_t c = 0; c < cols; ++c) {
      TRVTableCellData* cell = table.Cells(r, c);
      if (!cell) continue;
      QTextTableCell target = grid->cellAt(int(r), int(c));
      QTextTableCellFormat cellFormat = target.format().toTableCellFormat();
      QColor colour = cellColour(table, *cell, r, c);
      if (colour.isValid()) cellFormat.setBackground(colour);
      cellFormat.setLeftPadding(hPadding);
      cellFormat.setRightPadding(hPadding);
      cellFormat.setTopPadding(vPadding);
      cellFormat.setBottomPadding(vPadding);
      cellFormat.setVerticalAlignment(cellAlignment(cell->VAlign, table.Rows[r].VAlign));
      target.setFormat(cellFormat);
      QTextCursor cellCursor = target.firstCursorPosition();
      addDocument(*cell, cellCursor, depth + 1);
    }
  }
  cursor.setPosition(grid->lastPosition() + 1);
  // The closing unit of the table: the end of its frame.
  out_.positions.add(entry.end() - 1, 1, cursor.position(), 0);
}

void DocumentAdapter::addTableAsParagraphs(TRVTableItemInfo& table, QTextCursor& cursor, int depth) {
  // Qt lays a nested table out again for every table around it, so the time grows exponentially
  // with the depth, and it grows faster than the number of cells; tables nested deeper or larger
  // than anyone writes show their cells as paragraphs.
  if (!cursor.block().text().isEmpty()) cursor.insertBlock();
  bool first = true;
  for (size_t r = 0; r < table.RowCount(); ++r) {
    for (size_t c = 0; c < table.ColCount(); ++c) {
      TRVTableCellData* cell = table.Cells(r, c);
      if (!cell) continue;
      if (!first) cursor.insertBlock();
      first = false;
      addDocument(*cell, cursor, depth + 1);
    }
  }
  cursor.insertBlock();  // the caller continues in an empty block, as after a table
}

}  // namespace richdoc::view
