// An item table's tree rows read straight from the table in one pass, in ItemOrder, without
// the query path's result rows: opening a book builds every notebook's tree this way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dbengine/database/TABSDatabase.h"
#include "notesdata/records/ItemTreeRow.h"

namespace notesdata {

// The rows "Select ID, ParentID, Caption, ImageIndex, SelectedIndex, TextColor, TextBGColor,
// TextFontStyle[, Guid, Encrypt] from <table> Order by ItemOrder" gives, with the same values
// (NULL reads as 0, empty or false) and the same order (stable, NULL ItemOrder first).
// Guid and Encrypt are read when the table has both. Returns nullopt when a column has a type this reader
// does not convert exactly as the query would; the caller then runs the query.
std::optional<std::vector<TItemTreeRow>> ScanItemTreeRows(dbengine::TABSDatabase& database,
                                                          const std::string& table);

}  // namespace notesdata
