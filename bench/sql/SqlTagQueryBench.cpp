// The data layer's tag count, "select Count(1) from tableN where tags like '%,tag,%'", over a
// 20,000-item table whose Tags column is a wide memo, next to SQLite running the same LIKE
// (case-sensitive, as ours) over the same text in a TEXT column.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text/Utf16.h"
#include "dbengine/database/TABSDatabase.h"
#include "dbengine/file/FileOpener.h"
#include "dbengine/sql/TABSQuery.h"
#include "dbwriter/FieldFactory.h"
#include "dbwriter/TableWriter.h"

namespace {

constexpr int kItems = 20000;
constexpr char kStatement[] = "select Count(1) from table7 where tags like '%,tag17,%'";

// Tag strings as the notes program stores them: ",a,b,", some items without tags (NULL).
std::vector<std::string> makeTags() {
  std::mt19937 random(42);
  std::vector<std::string> tags;
  for (int i = 0; i < kItems; ++i) {
    const int count = static_cast<int>(random() % 5);
    if (count == 0) {
      tags.emplace_back();
      continue;
    }
    std::string text = ",";
    for (int t = 0; t < count; ++t) text += "tag" + std::to_string(random() % 40) + ",";
    tags.push_back(std::move(text));
  }
  return tags;
}

const std::vector<std::string>& tags() {
  static const std::vector<std::string> value = makeTags();
  return value;
}

dbengine::SqlValue wideMemo(const std::string& text) {
  return dbengine::SqlValue::blob(
      std::make_shared<dbengine::SqlMemoryBlob>(text::utf16LeBytes(text::utf8ToUtf16(text))));
}

// The timed part of both engine benchmarks: the count query, opened and closed each round.
void runTagCount(benchmark::State& state, dbengine::TABSQuery& query) {
  int64_t count = 0;
  for (auto _ : state) {
    query.SQL = kStatement;
    query.Open();
    count = query.Fields(0).AsLargeInt();
    query.Close();
  }
  state.counters["count"] = static_cast<double>(count);
}

void BM_QueryTagCountInMemory(benchmark::State& state) {
  using T = dbengine::SqlColumnType;
  dbengine::SqlMemoryTableProvider tables;
  std::vector<std::vector<dbengine::SqlValue>> rows;
  for (int i = 0; i < kItems; ++i) {
    const std::string& text = tags()[i];
    rows.push_back({dbengine::SqlValue::integer(i + 1), dbengine::SqlValue::wideText(u"Item caption"),
                    text.empty() ? dbengine::SqlValue() : wideMemo(text)});
  }
  tables.addTable(
      "Table7", {{"ID", T::kInteger, 7, 0}, {"Caption", T::kWideText, 4, 255}, {"Tags", T::kWideMemo, 35, 0}},
      std::move(rows));
  dbengine::TABSQuery query(tables);
  runTagCount(state, query);
}
BENCHMARK(BM_QueryTagCountInMemory)->Unit(benchmark::kMillisecond);

// The item table written as the engine stores it and read through the page cache: one BLOB
// read (and inflate) per row, which is what the query costs in the reader.
void BM_QueryTagCountOnDisk(benchmark::State& state) {
  using dbwriter::CellValue;
  dbwriter::DatabaseBuilder builder;
  dbwriter::TableWriter items(builder, "Table7",
                              {dbwriter::integerField("ID"), dbwriter::wideStringField("Caption", 255),
                               dbwriter::wideMemoField("Tags")},
                              7);
  for (int i = 0; i < kItems; ++i) {
    const std::string& text = tags()[i];
    std::vector<uint8_t> bytes;
    for (char c : text) bytes.insert(bytes.end(), {static_cast<uint8_t>(c), 0});
    items.addRecord({CellValue::integer(i + 1), CellValue::wide(u"Item caption"),
                     text.empty() ? CellValue() : CellValue::blob(std::move(bytes))});
  }
  items.finish();
  dbengine::MemoryFileOpener opener;
  opener.addBytes("book", builder.build());
  dbengine::EngineHooks hooks;
  hooks.opener = &opener;
  dbengine::TABSDatabase db(hooks);
  db.DatabaseFileName = "book";
  db.ReadOnly = true;
  db.Exclusive = true;
  db.Open();
  dbengine::TABSQuery query(db);
  runTagCount(state, query);
}
BENCHMARK(BM_QueryTagCountOnDisk)->Unit(benchmark::kMillisecond);

void BM_SqliteTagCount(benchmark::State& state) {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) throw std::runtime_error("sqlite open");
  sqlite3_exec(db,
               "PRAGMA case_sensitive_like = ON; create table table7 (ID integer, Caption text, Tags text)",
               nullptr, nullptr, nullptr);
  sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "insert into table7 values (?, 'Item caption', ?)", -1, &insert, nullptr);
  for (int i = 0; i < kItems; ++i) {
    sqlite3_bind_int(insert, 1, i + 1);
    if (tags()[i].empty()) {
      sqlite3_bind_null(insert, 2);
    } else {
      sqlite3_bind_text(insert, 2, tags()[i].c_str(), -1, SQLITE_TRANSIENT);
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
  int64_t count = 0;
  for (auto _ : state) {
    // Prepared per run, as our query parses per Open.
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, kStatement, -1, &select, nullptr);
    if (sqlite3_step(select) == SQLITE_ROW) count = sqlite3_column_int64(select, 0);
    sqlite3_finalize(select);
  }
  state.counters["count"] = static_cast<double>(count);
  sqlite3_close(db);
}
BENCHMARK(BM_SqliteTagCount)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
