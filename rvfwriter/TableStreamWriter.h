// Writes a table as the TRVTableSW component stream that table records carry: the table's
// properties that differ from their defaults under "T.", the cells under "C" with their spans
// and "c." properties, and the row lists when any row sets them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "richdoc/model/TRVTableItemInfo.h"

namespace rvfwriter {

// The RVF of a cell's document, written without style records; an empty result writes no c.Data
// (the cell then reads as one empty line).
using CellDocumentWriter = std::function<std::vector<uint8_t>(const richdoc::TRVTableCellData& cell)>;

std::vector<uint8_t> writeTableStream(const richdoc::TRVTableItemInfo& table,
                                      const CellDocumentWriter& writeCellDocument = {});

}  // namespace rvfwriter
