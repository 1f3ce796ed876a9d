// One pass over an item table's records into tree rows, then a stable sort by ItemOrder.
#include "notesdata/dm/ItemTreeScan.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "base/text/CodePage.h"
#include "dbengine/sql/TableRowSource.h"
#include "dbengine/table/TABSTable.h"

namespace notesdata {
namespace {

using dbengine::SqlColumnType;

enum Column {
  kID,
  kParentID,
  kCaption,
  kImageIndex,
  kSelectedIndex,
  kTextColor,
  kTextBGColor,
  kTextFontStyle,
  kItemOrder,
  kGuid,
  kEncrypt,
  kColumns
};

constexpr std::array<const char*, kColumns> kNames = {
    "ID",          "ParentID",      "Caption",   "ImageIndex", "SelectedIndex", "TextColor",
    "TextBGColor", "TextFontStyle", "ItemOrder", "Guid",       "Encrypt"};

// Whether `type` is one this reader converts the way the query's field accessors do.
bool expectedType(int column, SqlColumnType type) {
  switch (column) {
    case kCaption:
      return type == SqlColumnType::kWideText || type == SqlColumnType::kAnsiText;
    case kGuid:
      return type == SqlColumnType::kAnsiText;
    case kEncrypt:
      return type == SqlColumnType::kBoolean || type == SqlColumnType::kInteger;
    default:
      return type == SqlColumnType::kInteger;
  }
}

// Rows reserved up front at most; a larger table grows its vectors as it is read.
constexpr int64_t kReserveLimit = 65536;

}  // namespace

std::optional<std::vector<TItemTreeRow>> ScanItemTreeRows(dbengine::TABSDatabase& database,
                                                          const std::string& table) {
  // A missing table or column is left to the query, which reports it.
  if (!database.TableExists(table)) return std::nullopt;
  dbengine::TABSTable cursor(database.PageManager(), database.TableList());
  cursor.TableName = table;
  cursor.Open();
  // Guid and Encrypt arrived with structure version 3; older books build their trees without.
  const auto& metadata = cursor.Metadata();
  const bool secured = metadata.FieldIndex(kNames[kGuid]) >= 0 && metadata.FieldIndex(kNames[kEncrypt]) >= 0;
  const int columns = secured ? kColumns : kGuid;
  std::array<int, kColumns> fields{};
  std::array<SqlColumnType, kColumns> types{};
  for (int c = 0; c < columns; ++c) {
    fields[c] = cursor.Metadata().FieldIndex(kNames[c]);
    if (fields[c] < 0) return std::nullopt;
    types[c] =
        dbengine::sqlColumnTypeOf(cursor.Metadata().Fields[static_cast<size_t>(fields[c])].AdvancedFieldType);
    if (!expectedType(c, types[c])) return std::nullopt;
  }

  std::vector<TItemTreeRow> rows;
  std::vector<std::optional<int64_t>> orders;  // NULL sorts first, as in the query
  // The count comes from the file: it sizes the first allocation only up to a sane bound.
  const size_t expected = static_cast<size_t>(std::clamp<int64_t>(cursor.RecordCount(), 0, kReserveLimit));
  rows.reserve(expected);
  orders.reserve(expected);
  // A NULL value reads as 0 (its integer is 0), as the query's accessors give.
  const auto value = [&](int c) { return cursor.GetFieldValue(fields[c]); };
  const auto integer = [&](int c) { return static_cast<int32_t>(value(c).AsInteger()); };
  for (; !cursor.Eof(); cursor.Next()) {
    TItemTreeRow& row = rows.emplace_back();
    row.ID = integer(kID);
    row.ParentID = integer(kParentID);
    if (const auto caption = value(kCaption); !caption.IsNull()) {
      row.Caption = types[kCaption] == SqlColumnType::kWideText ? caption.AsWideString()
                                                                : text::ansiToUtf16(caption.AsStringView());
    }
    row.ImageIndex = integer(kImageIndex);
    row.SelectedIndex = integer(kSelectedIndex);
    row.TextColor = integer(kTextColor);
    row.TextBGColor = integer(kTextBGColor);
    row.TextFontStyle = integer(kTextFontStyle);
    if (secured) {
      if (const auto guid = value(kGuid); !guid.IsNull())
        row.Guid = TGuid::parse(guid.AsStringView()).value_or(TGuid{});
      row.Encrypt = value(kEncrypt).AsInteger() != 0;
    }
    const auto order = value(kItemOrder);
    orders.push_back(order.IsNull() ? std::nullopt : std::optional(order.AsInteger()));
  }

  // Books mostly store items in their order already.
  if (std::is_sorted(orders.begin(), orders.end())) return rows;
  std::vector<size_t> order(rows.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return orders[a] < orders[b]; });
  std::vector<TItemTreeRow> sorted;
  sorted.reserve(rows.size());
  for (size_t i : order) sorted.push_back(std::move(rows[i]));
  return sorted;
}

}  // namespace notesdata
