// Reader of a table's component stream: a scratch root of class TRVTableSW whose properties are
// the table's own ("T."), the cells ("C") and the per-row lists ("RowVAlign",
// "RowPageBreakBefore", "RowKeepTogether").
//
// C:  integer R (rows); when R is 0 nothing follows. Otherwise integer K (columns), byte 1, and
//     for each grid position from the top-left not covered by an earlier merge: integer column
//     span, integer row span, one "TD" component (the cell); then byte 0.
// Row lists: byte 1, R integers (vertical alignment ordinals) or R booleans, byte 0.
#pragma once

#include <span>
#include <string>

#include "richdoc/model/TRVTableItemInfo.h"
#include "richdoc/rvf/TableProperties.h"

namespace richdoc::rvf {

inline constexpr std::string_view kTableRootClass = "TRVTableSW";
inline constexpr std::string_view kWrongEndOfCells = "Wrong end of cells list";
inline constexpr std::string_view kInvalidCellSpan = "Invalid cell span";
inline constexpr std::string_view kTableTooLarge = "Table too large";

// Grid size bounds. Every cell costs memory, but one merged cell entry can claim any number of
// positions; so a grid may hold at most a few cells per byte of what is left of its stream (a
// real cell entry takes nine bytes or more), and never more than kMaxTableCells.
inline constexpr size_t kMaxTableCells = 100000;
inline constexpr uint64_t kCellsPerStreamByte = 4;

// Reads `stream` into `table` (grid, properties, cells); cell documents go through
// `readDocument`. Returns false with the reason in `error`; the table is then to be discarded.
bool readTableStream(std::span<const uint8_t> stream, TRVTableItemInfo& table,
                     const CellDocumentReader& readDocument, std::string* error = nullptr);

}  // namespace richdoc::rvf
