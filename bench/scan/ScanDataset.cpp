// Building and scanning the benchmark's engine book and SQLite database.
#include "bench/scan/ScanDataset.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "dbengine/database/TABSDatabase.h"
#include "dbengine/table/TABSTable.h"
#include "dbwriter/FieldFactory.h"
#include "dbwriter/TableWriter.h"

#ifdef QV_SCAN_WITH_SQLITE
#include <sqlite3.h>
#endif

namespace scanbench {

namespace {

using dbwriter::CellValue;
using dbwriter::FieldSpec;

using dbwriter::rawField;

// 3-byte null bitmap + 321 bytes of fields = 324-byte records, 12 per page.
std::vector<FieldSpec> fields() {
  FieldSpec data = rawField("Data", 18, 31);
  data.blob = {1, 1, 102400};
  // The order here fixes the field indexes the scans use: Data is declared first but returned
  // last, at index 19, which must equal kBlobField, so the scans treat indexes 0 to 18 as plain
  // fields.
  return {rawField("ID", 7, 7),         rawField("ParentID", 7, 7),
          rawField("Title", 3, 2, 100), rawField("Caption", 3, 2, 60),
          rawField("Created", 17, 27),  rawField("Modified", 17, 27),
          rawField("Flags", 7, 7),      rawField("Size", 8, 8),
          rawField("Ratio", 13, 21),    rawField("Level", 6, 6),
          rawField("Kind", 9, 9),       rawField("Active", 21, 23),
          rawField("Color", 7, 7),      rawField("Icon", 7, 7),
          rawField("Tag", 3, 2, 40),    rawField("GUID", 1, 36, 38),
          rawField("Amount", 22, 24),   rawField("SortOrder", 7, 7),
          rawField("Score", 12, 20),    data};
}

// Each row's text comes only from its row number, so the engine book and the SQLite database get
// equal values without sharing state; for example, row 3 has caption "caption 21" and tag "tag3".
std::string title(int row) { return "Item number " + std::to_string(row) + " of the benchmark notebook"; }
std::string caption(int row) { return "caption " + std::to_string(row * 7); }
std::string tag(int row) { return "tag" + std::to_string(row % 50); }
std::string guid(int row) {
  char buffer[40];
  // The braced form is 38 characters, so it fits the 40-byte buffer with its terminator; row 1
  // gives {00000001-0000-4000-8000-00000000001F}, since 1 * 31 is 0x1F.
  std::snprintf(buffer, sizeof buffer, "{%08X-0000-4000-8000-%012X}", row, row * 31);
  return buffer;
}

// A linear congruential step that wraps modulo 2^32 through unsigned overflow; it returns the top
// 24 bits, dropping the low bits, which repeat with short periods in this kind of generator.
uint32_t nextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

}  // namespace

std::vector<uint8_t> blobContent(int row) {
  static const char* const kWords[] = {"{\\rtf1 ", "\\par ", "quill ", "vault ", "note ", "item ",
                                       "tree ",    "page ",  "link ",  "tag ",   "2016 ", "document "};
  // Seeding from the row makes the content repeatable, so buildEngineBook, zlibStreams and
  // buildSqliteDatabase all produce the same bytes for the same row.
  uint32_t state = static_cast<uint32_t>(row) * 2654435761u + 1;
  // The size lies between 4800 and 5311 bytes, which is what makes each BLOB about 5 KB.
  const size_t size = 4800 + nextRandom(state) % 512;
  std::vector<uint8_t> out;
  out.reserve(size + 16);
  // Whole words are appended until the size is reached, so the loop can overshoot by one word plus
  // one letter, at most 10 bytes; the reserve of size + 16 covers that, and the resize below cuts
  // back to the exact size.
  while (out.size() < size) {
    const char* word = kWords[nextRandom(state) % 12];
    out.insert(out.end(), word, word + std::char_traits<char>::length(word));
    // After about one word in seven, a random capital letter is added, so the text does not repeat
    // too evenly.
    if (nextRandom(state) % 7 == 0) out.push_back(static_cast<uint8_t>('A' + nextRandom(state) % 26));
  }
  out.resize(size);
  return out;
}

void buildEngineBook(const std::string& path, int rows) {
  dbwriter::DatabaseBuilder builder;
  dbwriter::TableWriter writer(builder, kTableName, fields());
  // The cells must follow fields() in count and order, with the BLOB last; each value is a plain
  // function of r, such as the parent r / 10 and the sort order rows - r.
  for (int r = 0; r < rows; ++r) {
    writer.addRecord({CellValue::integer(r),
                      CellValue::integer(r / 10),
                      CellValue::text(title(r)),
                      CellValue::text(caption(r)),
                      CellValue::dateTime(736148 + r % 1000, r * 1000 % 86400000),
                      CellValue::dateTime(736200 + r % 900, r * 1733 % 86400000),
                      CellValue::integer(r & 0xFF),
                      CellValue::integer(int64_t{r} * 100000),
                      CellValue::real(r / 3.0),
                      CellValue::integer(r % 12),
                      CellValue::integer(r % 200),
                      CellValue::integer(r % 2),
                      CellValue::integer(0x00FF8000 + r),
                      CellValue::integer(r % 40),
                      CellValue::text(tag(r)),
                      CellValue::text(guid(r)),
                      CellValue::real(r * 1.25),
                      CellValue::integer(rows - r),
                      CellValue::real(r * 0.5),
                      CellValue::blob(blobContent(r))});
  }
  writer.finish();
  builder.saveTo(path);
}

// Each row's content is compressed at level 1; compressBound gives the worst-case size, so
// compress2 has room, and the resize keeps only the bytes it wrote.
std::vector<std::vector<uint8_t>> zlibStreams(int rows) {
  std::vector<std::vector<uint8_t>> out;
  out.reserve(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    const auto content = blobContent(r);
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, content.data(), static_cast<uLong>(content.size()), 1);
    packed.resize(size);
    out.push_back(std::move(packed));
  }
  return out;
}

// The book is opened read-only and exclusive, and the rows are walked with Eof and Next. Each
// plain field is read as an integer, a float and a string view, and all three go into the
// checksum, so no read can be dropped.
ScanTotals scanEngineBook(const std::string& path, bool fields, bool blobs) {
  dbengine::TABSDatabase database;
  database.DatabaseFileName = path;
  database.ReadOnly = true;
  database.Exclusive = true;
  database.Open();
  dbengine::TABSTable table(database.PageManager(), database.TableList());
  table.TableName = kTableName;
  table.Open();
  ScanTotals totals;
  // The buffer is allocated once per scan and reused for every row, so reading a BLOB holds only
  // one 16 KB chunk at a time.
  std::vector<uint8_t> buffer(16384);
  for (; !table.Eof(); table.Next()) {
    ++totals.rows;
    if (fields) {
      for (int f = 0; f < kBlobField; ++f) {
        const auto value = table.GetFieldValue(f);
        totals.checksum += value.AsInteger() + static_cast<int64_t>(value.AsFloat()) +
                           static_cast<int64_t>(value.AsStringView().size());
      }
    }
    if (blobs) {
      auto stream = table.CreateBlobStream(kBlobField);
      // Read returns 0 at the end of the stream; the last byte of each chunk goes into the
      // checksum, so the bytes read are actually used.
      while (size_t n = stream->Read(buffer.data(), buffer.size())) {
        totals.blobBytes += static_cast<int64_t>(n);
        totals.checksum += buffer[n - 1];
      }
    }
  }
  return totals;
}

ScanTotals inflateAll(const std::vector<std::vector<uint8_t>>& streams) {
  ScanTotals totals;
  // 16 KB is larger than the biggest content (5311 bytes), so each stream inflates in one call.
  std::vector<uint8_t> buffer(16384);
  for (const auto& stream : streams) {
    uLongf size = static_cast<uLongf>(buffer.size());
    // uncompress sets size to the decompressed length, which the totals and the checksum then use.
    if (uncompress(buffer.data(), &size, stream.data(), static_cast<uLong>(stream.size())) != Z_OK)
      throw std::runtime_error("inflate failed");
    ++totals.rows;
    totals.blobBytes += static_cast<int64_t>(size);
    totals.checksum += buffer[size - 1];
  }
  return totals;
}

#ifdef QV_SCAN_WITH_SQLITE
namespace {
// SQLITE_DONE and SQLITE_ROW count as success, so the same check can also wrap sqlite3_step.
void check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}
}  // namespace

void buildSqliteDatabase(const std::string& path, int rows) {
  // The old file is removed first, so CREATE TABLE does not fail on a table that already exists.
  std::remove(path.c_str());
  sqlite3* db = nullptr;
  check(sqlite3_open(path.c_str(), &db), db, "open");
  // BEGIN is run in the same exec, so all the inserts form one transaction, which is committed
  // after the loop.
  check(sqlite3_exec(
            db,
            "CREATE TABLE Items (ID INTEGER, ParentID INTEGER, Title TEXT, Caption TEXT, Created REAL, "
            "Modified REAL, Flags INTEGER, Size INTEGER, Ratio REAL, Level INTEGER, Kind INTEGER, "
            "Active INTEGER, Color INTEGER, Icon INTEGER, Tag TEXT, GUID TEXT, Amount REAL, "
            "SortOrder INTEGER, Score REAL, Data BLOB); BEGIN;",
            nullptr, nullptr, nullptr),
        db, "create");
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO Items VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1,
                           &insert, nullptr),
        db, "prepare");
  // One prepared statement is bound, stepped and reset for each row. Parameter indexes start at 1
  // and follow the engine's field order.
  for (int r = 0; r < rows; ++r) {
    const auto t = title(r), c = caption(r), g = tag(r), u = guid(r);
    const auto content = blobContent(r);
    sqlite3_bind_int(insert, 1, r);
    sqlite3_bind_int(insert, 2, r / 10);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because t, c, g, u and content are destroyed
    // at the end of each iteration.
    sqlite3_bind_text(insert, 3, t.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 4, c.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 5, 42554.0 + r % 1000);
    sqlite3_bind_double(insert, 6, 42606.0 + r % 900);
    sqlite3_bind_int(insert, 7, r & 0xFF);
    sqlite3_bind_int64(insert, 8, int64_t{r} * 100000);
    sqlite3_bind_double(insert, 9, r / 3.0);
    sqlite3_bind_int(insert, 10, r % 12);
    sqlite3_bind_int(insert, 11, r % 200);
    sqlite3_bind_int(insert, 12, r % 2);
    sqlite3_bind_int(insert, 13, 0x00FF8000 + r);
    sqlite3_bind_int(insert, 14, r % 40);
    sqlite3_bind_text(insert, 15, g.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 16, u.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 17, r * 1.25);
    sqlite3_bind_int(insert, 18, rows - r);
    sqlite3_bind_double(insert, 19, r * 0.5);
    sqlite3_bind_blob(insert, 20, content.data(), static_cast<int>(content.size()), SQLITE_TRANSIENT);
    check(sqlite3_step(insert), db, "insert");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db, "commit");
  sqlite3_close(db);
}

ScanTotals scanSqlite(const std::string& path, bool fields, bool blobs) {
  sqlite3* db = nullptr;
  check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open");
  sqlite3_stmt* select = nullptr;
  // SELECT * returns the columns in creation order, so column kBlobField (19) is Data.
  check(sqlite3_prepare_v2(db, "SELECT * FROM Items", -1, &select, nullptr), db, "prepare");
  ScanTotals totals;
  while (sqlite3_step(select) == SQLITE_ROW) {
    ++totals.rows;
    if (fields) {
      for (int c = 0; c < kBlobField; ++c) {
        switch (sqlite3_column_type(select, c)) {
          case SQLITE_INTEGER:
            totals.checksum += sqlite3_column_int64(select, c);
            break;
          case SQLITE_FLOAT:
            totals.checksum += static_cast<int64_t>(sqlite3_column_double(select, c));
            break;
          case SQLITE_TEXT:
            // The text is fetched before sqlite3_column_bytes, so the byte count is that of the
            // UTF-8 text.
            sqlite3_column_text(select, c);
            totals.checksum += sqlite3_column_bytes(select, c);
            break;
          default:
            break;
        }
      }
    }
    if (blobs) {
      const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(select, kBlobField));
      const int size = sqlite3_column_bytes(select, kBlobField);
      totals.blobBytes += size;
      // A zero-length or NULL BLOB adds no byte to the checksum, which avoids reading data[-1].
      if (size > 0) totals.checksum += data[size - 1];
    }
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return totals;
}
#else
// Without SQLite, both entry points throw; ScanBench.cpp builds and runs its SQLite benchmarks
// only under QV_SCAN_WITH_SQLITE.
void buildSqliteDatabase(const std::string&, int) { throw std::runtime_error("built without SQLite"); }
ScanTotals scanSqlite(const std::string&, bool, bool) { throw std::runtime_error("built without SQLite"); }
#endif

int64_t peakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
  return 0;
}

}  // namespace scanbench
