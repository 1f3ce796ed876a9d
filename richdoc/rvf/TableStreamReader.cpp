// The TRVTableSW component: cells with spans and merges, row lists, table properties.
#include "richdoc/rvf/TableStreamReader.h"

#include "richdoc/props/ComponentReader.h"
#include "richdoc/props/PropertyName.h"
#include "richdoc/props/PropertyTable.h"

namespace richdoc::rvf {

namespace {

using props::PropertyReader;

// Nothing covered by an earlier merge may lie inside the span of the cell at (row, col).
bool spanIsFree(const TRVTableItemInfo& table, size_t row, size_t col, int32_t colSpan, int32_t rowSpan) {
  // A span below 1 counts as 1 and is cut at the grid's edge, so colSpan 5 at column 3 of a
  // 4-column grid checks column 3 only; a null cell anywhere in that area marks a position an
  // earlier merge already claimed.
  const size_t cols = std::min<size_t>(static_cast<size_t>(std::max(colSpan, 1)), table.ColCount() - col);
  const size_t rows = std::min<size_t>(static_cast<size_t>(std::max(rowSpan, 1)), table.RowCount() - row);
  for (size_t r = row; r < row + rows; ++r) {
    for (size_t c = col; c < col + cols; ++c) {
      if (table.Cells(r, c) == nullptr) return false;
    }
  }
  return true;
}

// Reads R, then K, then one entry per uncovered position in row-major order; each failure is left
// in the reader and the function returns at once, so callers test reader.failed().
void readCells(PropertyReader& reader, TRVTableItemInfo& table, const CellDocumentReader& readDocument) {
  const int32_t rows = reader.readInteger();
  if (reader.failed()) return;
  if (rows < 0) return reader.fail(kWrongEndOfCells);
  // With zero rows the stream holds no column count and no list, so the grid is emptied and
  // reading stops here.
  if (rows == 0) {
    table.reset(0, 0);
    return;
  }
  const int32_t cols = reader.readInteger();
  if (reader.failed()) return;
  if (cols < 0) return reader.fail(kWrongEndOfCells);
  // The product is taken in 64 bits so two large counts cannot overflow. With 10 stream bytes
  // left, at most 4 * 10 + 4 = 44 positions pass; the added kCellsPerStreamByte lets a tiny grid
  // through even at the very end of the stream.
  const uint64_t cells = static_cast<uint64_t>(rows) * static_cast<uint64_t>(cols);
  if (cells > kMaxTableCells ||
      cells > kCellsPerStreamByte * uint64_t{reader.remaining()} + kCellsPerStreamByte) {
    return reader.fail(kTableTooLarge);
  }
  // Cells start without items: nearly every one brings its document, and the few that do not get
  // the empty item of a fresh cell below.
  table.resetWithoutItems(static_cast<size_t>(rows), static_cast<size_t>(cols));

  reader.readListBegin();
  props::ComponentReader components(reader);
  for (size_t r = 0; r < table.RowCount() && !reader.failed(); ++r) {
    for (size_t c = 0; c < table.ColCount() && !reader.failed(); ++c) {
      TRVTableCellData* cell = table.Cells(r, c);
      if (cell == nullptr) continue;  // covered by a merge
      // The list ending before every uncovered position has had its entry fails the whole read.
      if (reader.endOfList()) return reader.fail(kWrongEndOfCells);
      const int32_t colSpan = reader.readInteger();
      const int32_t rowSpan = reader.readInteger();
      if (reader.failed()) return;
      // The span is checked before mergeCell, so an area overlapping an earlier merge is rejected
      // rather than merged a second time.
      if (!spanIsFree(table, r, c, colSpan, rowSpan)) return reader.fail(kInvalidCellSpan);
      table.mergeCell(r, c, colSpan, rowSpan);
      // Properties the component leaves out keep their defaults, not whatever the cell held
      // before.
      cell->resetProperties();
      CellComponentTarget target(*cell, readDocument);
      if (!components.readComponent(target)) return;
      if (!target.documentRead()) cell->resetToEmpty();
    }
  }
  // An entry left over after the last uncovered position also fails.
  if (!reader.endOfList()) return reader.fail(kWrongEndOfCells);
  reader.readListEnd();
}

// Reads exactly one value per row in table.Rows at the time of the call, so the list's length
// follows whatever grid C has set; the loop stops once a value fails.
template <typename Apply>
void readRowList(PropertyReader& reader, TRVTableItemInfo& table, Apply apply) {
  reader.readListBegin();
  for (TRVTableRow& row : table.Rows) {
    if (reader.failed()) return;
    apply(reader, row);
  }
  reader.readListEnd();
}

// The scratch root's own properties, read into the table being loaded.
struct TableRoot {
  TRVTableItemInfo& table;
  const CellDocumentReader& readDocument;
};

const props::PropertyTable<TableRoot>& rootProperties() {
  static const props::PropertyTable<TableRoot> properties =
      props::PropertyTable<TableRoot>()
          .custom("C",
                  [](TableRoot& root, PropertyReader& r) { readCells(r, root.table, root.readDocument); })
          .custom("RowVAlign",
                  [](TableRoot& root, PropertyReader& r) {
                    readRowList(r, root.table, [](PropertyReader& reader, TRVTableRow& row) {
                      // An ordinal outside TRVCellVAlign fails the read and leaves that row's
                      // alignment unchanged.
                      const auto value = enumFromOrdinal<TRVCellVAlign>(reader.readInteger());
                      if (!value) return reader.fail(props::kInvalidValue);
                      row.VAlign = *value;
                    });
                  })
          .custom("RowPageBreakBefore",
                  [](TableRoot& root, PropertyReader& r) {
                    readRowList(r, root.table, [](PropertyReader& reader, TRVTableRow& row) {
                      row.PageBreakBefore = reader.readBoolean();
                    });
                  })
          .custom("RowKeepTogether", [](TableRoot& root, PropertyReader& r) {
            readRowList(r, root.table, [](PropertyReader& reader, TRVTableRow& row) {
              row.KeepTogether = reader.readBoolean();
            });
          });
  return properties;
}

class TableRootTarget : public props::ComponentTarget {
 public:
  TableRootTarget(TRVTableItemInfo& table, const CellDocumentReader& readDocument)
      : root_{table, readDocument}, properties_(table) {}

  // Root names (C and the row lists) are tried first; otherwise only "T.<rest>" with a non-empty
  // rest reaches the table's own properties, e.g. "T.Color" as "Color", and any other name returns
  // false.
  bool readProperty(std::string_view name, PropertyReader& reader) override {
    if (rootProperties().readProperty(root_, name, reader)) return true;
    const auto [head, rest] = props::splitPath(name);
    return !rest.empty() && props::sameName(head, "T") && properties_.readProperty(rest, reader);
  }

 private:
  TableRoot root_;
  TablePropertyTarget properties_;
};

}  // namespace

bool readTableStream(std::span<const uint8_t> stream, TRVTableItemInfo& table,
                     const CellDocumentReader& readDocument, std::string* error) {
  TableRootTarget root(table, readDocument);
  props::PropertyReader reader(stream);
  props::ComponentReader components(reader);
  // The component is read only after the signature reads; the result rests on reader.failed()
  // alone, and the error text is copied only when a string was passed.
  if (components.readSignature()) (void)components.readComponent(root);
  if (reader.failed() && error) *error = reader.error();
  return !reader.failed();
}

}  // namespace richdoc::rvf
