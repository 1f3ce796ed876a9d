// `qvt sql FILE "STATEMENT"`: runs one SELECT of the query subset on a book and prints the
// result as a table or as JSON; --blob-out saves a BLOB or memo value of the first row.
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/sha.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <string>

#include "base/text/CodePage.h"
#include "cli/BookOpener.h"
#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "dbengine/sql/SqlValueText.h"
#include "dbengine/sql/TABSQuery.h"
#include "notesdata/attach/SafeOutputFile.h"

namespace {

using dbengine::SqlColumnType;
using dbengine::SqlValue;
using nlohmann::json;

constexpr int kAdvancedTypeGuid = 36;

// Left empty, blobOut means no BLOB file is written; without --codepage, 8-bit text is read as
// Windows-1252.
struct SqlOptions {
  qvt::BookOptions book;
  std::string statement;
  bool json = false;
  std::string blobOut;
  int codePage = text::kWindows1252;
};

// 8-bit text of the book's code page as UTF-8.
std::string decodeAnsi(std::string_view bytes, int codePage) {
  // The conversion yields no value for a code page it does not know, and that case becomes an
  // error rather than empty text.
  auto decoded = text::codePageToUtf8(bytes, codePage);
  if (!decoded) throw std::runtime_error("unknown code page " + std::to_string(codePage));
  return *decoded;
}

// Each byte becomes two lowercase hex digits, high nibble first: byte 0xA5 gives "a5". Empty input
// gives an empty string.
std::string hexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) out += {kDigits[c >> 4], kDigits[c & 15]};
  return out;
}

// A value that is not a BLOB yields no bytes. A BLOB is read whole into memory.
std::string blobBytes(const SqlValue& value) {
  if (value.kind() != SqlValue::Kind::kBlob) return {};
  const std::vector<uint8_t> bytes = value.asBlob()->readAll();
  return std::string(bytes.begin(), bytes.end());
}

// The Crypto++ source pumps every byte through the hash filter at once. The sink receives the
// 32-byte raw digest, which is returned as 64 hex characters.
std::string sha256Of(const std::string& bytes) {
  std::string digest;
  CryptoPP::SHA256 hash;
  CryptoPP::StringSource(bytes, true, new CryptoPP::HashFilter(hash, new CryptoPP::StringSink(digest)));
  return hexOf(digest);
}

// A null value is JSON null whatever the column type. 8-bit text and memos are decoded with the
// given code page, and wide text comes from the field's own string form. Fixed bytes are shown as
// hex. A BLOB is summarised by size and SHA-256 so the JSON never carries its content.
json jsonValue(const dbengine::TABSQueryField& field, int codePage) {
  const SqlValue& value = field.Value();
  if (value.isNull()) return nullptr;
  switch (field.Type()) {
    case SqlColumnType::kInteger:
      return value.asInteger();
    case SqlColumnType::kFloat:
      return value.asFloat();
    case SqlColumnType::kBoolean:
      return value.asBoolean();
    case SqlColumnType::kDate:
      return dbengine::formatSqlDate(value.asDateTime().date);
    case SqlColumnType::kTime:
      return dbengine::formatSqlTime(value.asDateTime().time);
    case SqlColumnType::kDateTime:
      return dbengine::formatSqlDateTime(value.asDateTime(), 'T');
    case SqlColumnType::kAnsiText:
      return decodeAnsi(value.asBytes(), codePage);
    case SqlColumnType::kWideText:
      return field.AsString();
    case SqlColumnType::kBytes:
      return hexOf(value.asBytes());
    case SqlColumnType::kAnsiMemo:
      return decodeAnsi(blobBytes(value), codePage);
    case SqlColumnType::kWideMemo:
      return field.AsString();
    case SqlColumnType::kBlob: {
      const std::string bytes = blobBytes(value);
      return json{{"size", bytes.size()}, {"sha256", sha256Of(bytes)}};
    }
  }
  return nullptr;
}

// The table shows a BLOB as "<N bytes>" instead of its hash. Strings appear without quotes, and
// other values as their JSON text, so true prints as "true".
std::string displayValue(const dbengine::TABSQueryField& field, int codePage) {
  if (field.IsNull()) return "NULL";
  if (field.Type() == SqlColumnType::kBlob)
    return "<" + std::to_string(blobBytes(field.Value()).size()) + " bytes>";
  const json value = jsonValue(field, codePage);
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// Characters, not bytes, decide column widths and where long text is cut.
size_t displayWidth(std::string_view text) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9, two bytes and
  // one character.
  return static_cast<size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The cut keeps width-3 characters and adds "...", giving exactly width characters. With width 60
// and a 70-character text, the loop stops at the first byte of character 58, so 57 characters are
// kept.
std::string cutToWidth(const std::string& text, size_t width) {
  if (displayWidth(text) <= width) return text;
  size_t end = 0;
  for (size_t chars = 0; end < text.size(); ++end) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && chars++ == width - 3) break;
  }
  return text.substr(0, end) + "...";
}

// One line per value; long text is cut so a row stays readable.
void printTable(dbengine::TABSQuery& query, int codePage) {
  constexpr size_t kMaxCell = 60;
  // Row 0 holds the column names. Every row is gathered before anything is printed so the column
  // widths are known.
  std::vector<std::vector<std::string>> cells(1);
  for (size_t i = 0; i < query.FieldCount(); ++i) cells[0].push_back(query.Fields(i).FieldName());
  for (query.First(); !query.Eof(); query.Next()) {
    auto& row = cells.emplace_back();
    for (size_t i = 0; i < query.FieldCount(); ++i) {
      std::string text = displayValue(query.Fields(i), codePage);
      // Line breaks and tabs become spaces so each record stays on one line.
      std::replace_if(
          text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
      row.push_back(cutToWidth(text, kMaxCell));
    }
  }
  std::vector<size_t> widths(query.FieldCount(), 0);
  for (const auto& row : cells) {
    for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], displayWidth(row[i]));
  }
  for (size_t r = 0; r < cells.size(); ++r) {
    for (size_t i = 0; i < cells[r].size(); ++i) {
      // Each cell is padded with spaces to its column's character width. Columns are joined by " |
      // ".
      std::cout << (i ? " | " : "") << cells[r][i] << std::string(widths[i] - displayWidth(cells[r][i]), ' ');
    }
    std::cout << "\n";
    if (r == 0) {
      // The dashes under the header use "-+-" so they line up with the " | " separators.
      for (size_t i = 0; i < widths.size(); ++i) std::cout << (i ? "-+-" : "") << std::string(widths[i], '-');
      std::cout << "\n";
    }
  }
  // The footer uses the query's record count, with "row" only for exactly one.
  std::cout << "(" << query.RecordCount() << (query.RecordCount() == 1 ? " row)\n" : " rows)\n");
}

// Only the first row is used, and only its first field whose IsBlob() is true. The file is written
// through WriteFileSafely and the search stops there.
void writeBlobOut(dbengine::TABSQuery& query, const std::string& path) {
  query.First();
  if (query.Eof()) throw std::runtime_error("--blob-out: the result has no rows");
  for (size_t i = 0; i < query.FieldCount(); ++i) {
    if (!query.Fields(i).IsBlob()) continue;
    const std::string bytes = blobBytes(query.Fields(i).Value());
    notesdata::WriteFileSafely(path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    return;
  }
  throw std::runtime_error("--blob-out: the result has no BLOB or memo column");
}

int runSql(const SqlOptions& options) {
  const auto database = qvt::openBook(options.book);
  dbengine::TABSQuery query(*database);
  query.SQL = options.statement;
  query.Open();
  // The BLOB is written before any output. The result is still printed afterwards, because
  // printing moves back to the first row itself.
  if (!options.blobOut.empty()) writeBlobOut(query, options.blobOut);
  if (!options.json) {
    printTable(query, options.codePage);
    return qvt::kExitOk;
  }
  // Column names and each row's values keep the field order, so row[i] belongs to columns[i].
  json result{{"columns", json::array()}, {"rows", json::array()}};
  for (size_t i = 0; i < query.FieldCount(); ++i) result["columns"].push_back(query.Fields(i).FieldName());
  for (query.First(); !query.Eof(); query.Next()) {
    json row = json::array();
    for (size_t i = 0; i < query.FieldCount(); ++i)
      row.push_back(jsonValue(query.Fields(i), options.codePage));
    result["rows"].push_back(std::move(row));
  }
  qvt::printJson(result);
  return qvt::kExitOk;
}

qvt::RegisterCommand sqlCommand(
    "sql", "Run a SELECT statement of the query subset on a book", [](CLI::App& command) {
      // The options are shared with the returned runner, which reads them only after CLI parsing
      // has filled them.
      auto options = std::make_shared<SqlOptions>();
      qvt::addBookOptions(command, options->book);
      command.add_option("STATEMENT", options->statement, "SELECT statement")->required();
      command.add_flag("--json", options->json, "Print {\"columns\": [...], \"rows\": [[...]]}");
      command.add_option("--blob-out", options->blobOut,
                         "Write the first BLOB or memo value of the first row here");
      command.add_option("--codepage", options->codePage, "Code page of 8-bit text (default 1252)");
      return [options] { return qvt::runReporting(options->json, [options] { return runSql(*options); }); };
    });

}  // namespace
