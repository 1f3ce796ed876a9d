// Fuzzes SQL text through the tokenizer, the parser and a full query run against a small
// fixed set of tables, once in memory and once in a database built by the writer and read
// through the engine. Engine errors are expected answers; anything else is a fault.
// Run with -dict=fuzz/sql/sql.dict so the keywords and tag patterns come up early.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/text/Utf16.h"
#include "dbengine/base/EABSException.h"
#include "dbengine/database/TABSDatabase.h"
#include "dbengine/file/FileOpener.h"
#include "dbengine/sql/SqlParser.h"
#include "dbengine/sql/TABSQuery.h"
#include "dbwriter/FieldFactory.h"
#include "dbwriter/TableWriter.h"
#include "fuzz/support/FuzzSeeds.h"

namespace {

using dbengine::SqlColumnType;
using dbengine::SqlValue;

// Stores the UTF-16 text as little-endian bytes in an in-memory blob, the form the Tags memo
// column holds in the on-disk table as well.
SqlValue wideMemo(std::u16string_view text) {
  return SqlValue::blob(std::make_shared<dbengine::SqlMemoryBlob>(text::utf16LeBytes(text)));
}

// Built on the first call and kept for every later input, so every query sees the same two tables
// and no input can change them.
dbengine::SqlMemoryTableProvider& tables() {
  static dbengine::SqlMemoryTableProvider provider = [] {
    dbengine::SqlMemoryTableProvider p;
    using T = SqlColumnType;
    // Each row gives one value per column, in column order, with SqlValue() as null; the rows hold
    // edge values such as a negative zero, a lone surrogate, a byte above 0x7F, a value near the
    // double limit and an embedded NUL in the bytes column.
    p.addTable("Table1",
               {{"ID", T::kInteger, 7, 0},
                {"Caption", T::kWideText, 4, 50},
                {"Guid", T::kAnsiText, 36, 38},
                {"Tags", T::kWideMemo, 35, 0},
                {"Encrypt", T::kBoolean, 23, 0},
                {"CDate", T::kDateTime, 27, 0},
                {"Score", T::kFloat, 21, 0},
                {"Data", T::kBlob, 31, 0},
                {"Note", T::kAnsiMemo, 33, 0},
                {"Day", T::kDate, 25, 0},
                {"Raw", T::kBytes, 29, 4}},
               {{SqlValue::integer(1), SqlValue::wideText(u"one"),
                 SqlValue::ansiText("{0000000A-0000-4000-8000-0000000000AB}"), wideMemo(u",a,b,"),
                 SqlValue::boolean(true), SqlValue::dateTime({736148, 5}), SqlValue::real(1.5), SqlValue(),
                 SqlValue(), SqlValue::dateTime({736148, 0}), SqlValue::bytes("ab\0c")},
                {SqlValue::integer(2), SqlValue(), SqlValue(), SqlValue(), SqlValue::boolean(false),
                 SqlValue(), SqlValue::real(-0.0),
                 SqlValue::blob(std::make_shared<dbengine::SqlMemoryBlob>(std::vector<uint8_t>{1})),
                 SqlValue::blob(std::make_shared<dbengine::SqlMemoryBlob>(std::vector<uint8_t>{'x', 0x80})),
                 SqlValue(), SqlValue()},
                {SqlValue::integer(-7), SqlValue::wideText(u"\xD800x"), SqlValue::ansiText("\xff"),
                 wideMemo(u"%_"), SqlValue(), SqlValue::dateTime({1, 86399999}), SqlValue::real(1e308),
                 SqlValue(), SqlValue(), SqlValue::dateTime({3000000, 0}), SqlValue::bytes("zz")}});
    // HeadTable has columns but no rows, so queries on it cover empty results.
    p.addTable("HeadTable", {{"Bits", T::kInteger, 7, 0}, {"Tags", T::kWideMemo, 35, 0}}, {});
    return p;
  }();
  return provider;
}

// BLOBs compressed as the notes program stores them.
using namespace dbwriter;
using enum dbengine::TABSBaseFieldType;
using enum dbengine::TABSAdvancedFieldType;

// Takes the spec by value and returns it with zlib-compressed blobs, so it wraps any field factory
// call in place.
dbwriter::FieldSpec zlib(dbwriter::FieldSpec f) {
  f.blob = dbwriter::zlibBlobs();
  return f;
}

// The same kind of item table, written as the engine stores it, opened once for every input.
dbengine::TABSDatabase& database() {
  // Static so that it outlives the database below, which reads "book" through the pointer set in
  // its hooks.
  static dbengine::MemoryFileOpener opener;
  static std::unique_ptr<dbengine::TABSDatabase> db = [] {
    using dbwriter::CellValue;
    dbwriter::DatabaseBuilder builder;
    dbwriter::TableWriter items(
        builder, "Table1",
        {integerField("ID"), wideStringField("Caption", 50), guidField("Guid"), zlib(wideMemoField("Tags")),
         booleanField("Encrypt"), dateTimeField("CDate"), doubleField("Score"), zlib(blobField("Data")),
         zlib(memoField("Note")), field("Day", bftDate, aftDate), bytesField("Raw", 4)},
        1);
    // With two records per page the five records span at least three pages, so scans cross page
    // boundaries.
    items.layout().recordsPerPage = 2;
    for (int id = 1; id <= 5; ++id) {
      // Record 2 has a null caption, even ids have null Tags, Encrypt alternates 1 and 0, and the
      // Data blob grows by 100 bytes per id, from 100 to 500.
      items.addRecord({CellValue::integer(id), id == 2 ? CellValue() : CellValue::wide(u"item"),
                       CellValue::text("{0000000A-0000-4000-8000-0000000000AB}"),
                       id % 2 ? CellValue::blob(text::utf16LeBytes(u",a,b,")) : CellValue(),
                       CellValue::integer(id % 2), CellValue::dateTime(736148, id), CellValue::real(id / 2.0),
                       CellValue::blob(std::vector<uint8_t>(static_cast<size_t>(id) * 100, 7)),
                       CellValue::blob({'x', 0x80}), CellValue::integer(736148 + id),
                       CellValue::raw({1, 2, 3, 4})});
    }
    items.finish();
    // HeadTable is finished without records, matching the empty in-memory table.
    dbwriter::TableWriter head(builder, "HeadTable", {integerField("Bits"), zlib(wideMemoField("Tags"))}, 2);
    head.finish();
    opener.addBytes("book", builder.build());
    dbengine::EngineHooks hooks;
    hooks.opener = &opener;
    hooks.sleep = [](std::chrono::milliseconds) {};
    // 64 << 20 is 64 MiB of memory for the engine.
    hooks.availableMemory = 64 << 20;
    auto result = std::make_unique<dbengine::TABSDatabase>(hooks);
    result->DatabaseFileName = "book";
    result->ReadOnly = true;
    result->Exclusive = true;
    // Outside any try block, so an engine error here fails on the first input instead of being
    // tolerated like query errors.
    result->Open();
    return result;
  }();
  return *db;
}

// Reads every field of every row in each conversion, and opens a stream for each blob, so the
// decoding happens for every value; an EABSException anywhere ends this query quietly.
void runQuery(dbengine::TABSQuery& query, std::string_view sql) {
  // Static so the collation stays alive after the query that was given its address is gone.
  static const dbengine::SqlCollation collation("en_US");
  query.SetCollation(&collation);
  query.SQL = std::string(sql);
  try {
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
      for (size_t i = 0; i < query.FieldCount(); ++i) {
        const auto& field = query.Fields(i);
        (void)field.AsString();
        (void)field.AsLargeInt();
        (void)field.AsDateTime();
        // Only blob fields get a stream, and reading its size makes the engine reach the stored
        // blob data.
        if (field.IsBlob()) (void)query.CreateBlobStream(field)->Size();
      }
    }
  } catch (const dbengine::EABSException&) {
  }
}

}  // namespace

// The statements the data layer sends, and the query forms around them.
QV_FUZZ_SEEDS(([] {
  qvfuzz::Seeds seeds;
  // Some statements name tables that neither provider has (NoteTable, Attach, Table2), so the
  // missing-table paths also start from sound SQL.
  const char* statements[] = {
      "select ActiveNoteIndex, Bits, FileProp from HeadTable",
      "select * from NoteTable order by NoteOrder",
      "select ID, ParentID, ItemOrder, Caption, ImageIndex, SelectedIndex, TextColor, TextBgColor, Guid, "
      "Encrypt from Table1 order by ParentID, ItemOrder",
      "select Caption, ImageIndex from Table2 where Guid = '{00000000-0000-0000-0000-000000000001}'",
      "select Count(1) from Table1 where Tags like '%a%'",
      "select AID, Name, Cmt, S, PS, CDate, MDate, T, Flag from Attach where NID = 3 and PID = 1",
      "select count(*) from Attach where PID = 1 and NID = 2",
      "select Data from Attach where AID = 7",
      "select RVFData from Table1 where ID = 4",
      "select ID from NoteTable order by NoteOrder desc",
  };
  int n = 0;
  for (const char* statement : statements)
    seeds.add("statement" + std::to_string(n++), std::string_view(statement));
  return seeds;
}))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The whole input is the SQL text, with no mode byte, and the same text runs in memory first and
  // then on disk.
  const std::string_view sql(reinterpret_cast<const char*>(data), size);
  dbengine::TABSQuery inMemory(tables());
  runQuery(inMemory, sql);
  // The database opened once is shared by every input, so each query reads it without reopening
  // it.
  dbengine::TABSQuery onDisk(database());
  runQuery(onDisk, sql);
  return 0;
}
