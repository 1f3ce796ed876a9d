// Every statement the data layer issues, run through TABSQuery on a small notes book built by
// the database writer: rows, order, counts, BLOB streams and the errors of unknown names.
#include <gtest/gtest.h>

#include "base/text/Utf16.h"
#include "dbengine/base/EABSException.h"
#include "dbengine/database/TABSDatabase.h"
#include "dbengine/sql/TABSQuery.h"
#include "dbwriter/FieldFactory.h"
#include "dbwriter/TableWriter.h"
#include "tests/dbengine/support/EngineTestSupport.h"
#include "tests/support/CaseName.h"

namespace dbengine {
namespace {

using dbwriter::CellValue;
using dbwriter::FieldSpec;

using dbwriter::dateTimeField;
using dbwriter::guidField;
using dbwriter::integerField;
using dbwriter::stringField;
using dbwriter::wideStringField;

// Pairs the column with the dbwriter::zlibBlobs() setting, so every blob column of the book is
// written one way and the call sites only give a name.
FieldSpec blobField(std::string name) { return dbwriter::blobField(std::move(name), dbwriter::zlibBlobs()); }
FieldSpec wideMemoField(std::string name) {
  return dbwriter::wideMemoField(std::move(name), dbwriter::zlibBlobs());
}

// A wide memo is stored as the UTF-16LE bytes of its text in a blob cell, which is why HeadTable's
// Tags reads back as "work\r\nhome" through AsString while rows() prints it as <blob>.
CellValue tags(std::u16string_view text) { return CellValue::blob(text::utf16LeBytes(text)); }
CellValue integer(int64_t value) { return CellValue::integer(value); }
CellValue wide(std::u16string text) { return CellValue::wide(std::move(text)); }

// Deterministic content of 5000 + 300*id bytes, each (i*7 + id) mod 251, so id 4 gives 6200 bytes,
// id 6 gives 6800, and no two ids share content; the same call writes RVFData and checks what the
// streams read back.
std::vector<uint8_t> documentBytes(int id) {
  std::vector<uint8_t> bytes(5000 + id * 300);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>((i * 7 + id) % 251);
  return bytes;
}

// The book is built once per suite into image_, and each test opens its own read-only, exclusive
// database and query over those bytes, so no test can see another's state.
class NotesBookQuery : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dbwriter::DatabaseBuilder builder;
    {
      dbwriter::TableWriter head(
          builder, "HeadTable",
          {integerField("Version"), integerField("ActiveNoteIndex"), integerField("Bits"),
           wideStringField("FileProp", 100), wideMemoField("Tags"), stringField("NotePass", 40)},
          1);
      // NotePass gets a default CellValue(), which is written as NULL and expected as "NULL" by
      // the NotePass query.
      head.addRecord({integer(3), integer(1), integer(6), wide(u"prop"), tags(u"work\r\nhome"), CellValue()});
      head.finish();
    }
    {
      // Records go in out of NoteOrder: Work and Misc share NoteOrder 2, so ordering by NoteOrder
      // must keep Work (written first) ahead of Misc, and only Work has a Color.
      dbwriter::TableWriter notes(
          builder, "NoteTable",
          {integerField("ID"), wideStringField("Caption", 100), integerField("NoteOrder"),
           integerField("TreeWidth"), integerField("Color"), dbwriter::booleanField("Hide")},
          2);
      notes.addRecord({integer(12), wide(u"Work"), integer(2), integer(150), integer(255), integer(0)});
      notes.addRecord({integer(65536), wide(u"Recycle"), integer(9), integer(150), CellValue(), integer(0)});
      notes.addRecord({integer(13), wide(u"Home"), integer(1), integer(200), CellValue(), integer(1)});
      notes.addRecord({integer(14), wide(u"Misc"), integer(2), integer(150), CellValue(), integer(0)});
      notes.finish();
    }
    {
      // Per id: ParentID is 1 for ids 4 to 6 and 0 otherwise, ImageIndex is id+100, SelectedIndex
      // is id+200, Encrypt is set only on id 4, and NoteOrder is id % 2, so even ids sort first.
      dbwriter::TableWriter items(
          builder, "Table12",
          {integerField("ID"), integerField("ParentID"), wideStringField("Caption", 255), guidField("Guid"),
           integerField("ImageIndex"), integerField("SelectedIndex"), wideMemoField("Tags"),
           dbwriter::booleanField("Encrypt"), blobField("RVFData"), integerField("NoteOrder")},
          3);
      items.layout().recordsPerPage = 2;  // several record pages, as a real item table has
      const char16_t* captions[] = {u"alpha", u"beta", u"gamma", u"delta", u"epsilon", u"zeta"};
      // Ids 1, 3 and 6 carry ",work,", id 4 carries ",Work," to test case, id 2 has no tags and is
      // written as NULL, and only id 3 has both home and work.
      const std::optional<std::u16string> itemTags[] = {u",work,", std::nullopt, u",home,work,",
                                                        u",Work,", u",home,",    u",work,urgent,"};
      for (int id = 1; id <= 6; ++id) {
        char guid[40];
        // The final two hex digits are the id in %02X, so id 5 ends in "05", as the Guid lookup
        // for epsilon expects.
        std::snprintf(guid, sizeof guid, "{0A1B2C3D-0000-4000-8000-00AA00BB00%02X}", id);
        items.addRecord({integer(id), integer(id > 3 ? 1 : 0), wide(captions[id - 1]), CellValue::text(guid),
                         integer(id + 100), integer(id + 200),
                         itemTags[id - 1] ? tags(*itemTags[id - 1]) : CellValue(), integer(id == 4 ? 1 : 0),
                         CellValue::blob(documentBytes(id)), integer(id % 2)});
      }
      items.finish();
    }
    {
      // AIDs 1 and 3 have PID 12 and NID 3 (count 2), while AID 2 has NID 4 and a NULL Data blob.
      dbwriter::TableWriter attach(
          builder, "Attach",
          {integerField("AID"), integerField("PID"), integerField("NID"), wideStringField("Name", 255),
           wideStringField("Cmt", 255), dbwriter::largeintField("S"), dbwriter::largeintField("PS"),
           dateTimeField("CDate"), dateTimeField("MDate"), wideStringField("T", 50), integerField("Flag"),
           blobField("Data")},
          4);
      // S of 5000000000 is larger than a 32-bit int can hold, so it checks that largeint values
      // survive; the empty Cmt must come back as an empty string, not NULL; the second part of
      // each dateTime carries the time of day, so the zero ones print as midnight.
      attach.addRecord({integer(1), integer(12), integer(3), wide(u"a.txt"), wide(u""), integer(5000000000LL),
                        integer(40), CellValue::dateTime(736148, 81242553), CellValue::dateTime(736149, 0),
                        wide(u"t"), integer(0), CellValue::blob({'h', 'i'})});
      attach.addRecord({integer(2), integer(12), integer(4), wide(u"b.txt"), wide(u"c"), integer(2),
                        integer(2), CellValue::dateTime(736148, 0), CellValue::dateTime(736148, 0), wide(u""),
                        integer(1), CellValue()});
      attach.addRecord({integer(3), integer(12), integer(3), wide(u"c.txt"), wide(u""), integer(3),
                        integer(3), CellValue::dateTime(736148, 0), CellValue::dateTime(736148, 0), wide(u""),
                        integer(0), CellValue::blob({'x'})});
      attach.finish();
    }
    // The built image is kept on the heap for the whole suite and freed in TearDownTestSuite.
    image_ = new std::vector<uint8_t>(builder.build());
  }
  static void TearDownTestSuite() {
    delete image_;
    image_ = nullptr;
  }

  void SetUp() override {
    // Registers the image under "book", the name DatabaseFileName then opens through the test
    // hooks.
    opener_.addBytes("book", *image_);
    db_ = std::make_unique<TABSDatabase>(enginetest::testHooks(opener_));
    db_->DatabaseFileName = "book";
    db_->ReadOnly = true;
    db_->Exclusive = true;
    db_->Open();
    query_ = std::make_unique<TABSQuery>(*db_);
    // collation_ is declared before db_ and query_, so it is destroyed after them and the pointer
    // handed to the query stays valid for the query's whole life.
    query_->SetCollation(&collation_);
  }

  // Rows as "v|v|v" lines, NULL spelled out.
  std::vector<std::string> rows(const std::string& sql) {
    // Closes first so the same query object can take a new SQL text; the query is left open on
    // return so callers can step back and read fields.
    query_->Close();
    query_->SQL = sql;
    query_->Open();
    std::vector<std::string> out;
    for (query_->First(); !query_->Eof(); query_->Next()) {
      std::string line;
      for (size_t i = 0; i < query_->FieldCount(); ++i) {
        const auto& f = query_->Fields(i);
        if (i) line += '|';
        // The blob test comes before AsString, so wide memos and plain blobs both print as <blob>
        // and only NULL prints as "NULL".
        line += f.IsNull() ? std::string("NULL") : f.IsBlob() ? std::string("<blob>") : f.AsString();
      }
      out.push_back(line);
    }
    // RecordCount must agree with the number of rows stepped through, including 0 for no rows.
    EXPECT_EQ(query_->RecordCount(), static_cast<int>(out.size()));
    return out;
  }

  static std::vector<uint8_t>* image_;
  SqlCollation collation_{"en_US"};
  MemoryFileOpener opener_;
  std::unique_ptr<TABSDatabase> db_;
  std::unique_ptr<TABSQuery> query_;
};

std::vector<uint8_t>* NotesBookQuery::image_ = nullptr;

using Lines = std::vector<std::string>;

TEST_F(NotesBookQuery, RunsEveryDataLayerStatement) {
  // Home (NoteOrder 1) comes first, then Work and Misc tie at 2 in written order; booleans print
  // as True or False, and null Colors as NULL.
  EXPECT_EQ(rows("select * from NoteTable order by NoteOrder"),
            (Lines{"13|Home|1|200|NULL|True", "12|Work|2|150|255|False", "14|Misc|2|150|NULL|False",
                   "65536|Recycle|9|150|NULL|False"}));
  EXPECT_EQ(rows("select ID from NoteTable order by NoteOrder"), (Lines{"13", "12", "14", "65536"}));
  EXPECT_EQ(rows("select ActiveNoteIndex, Bits, FileProp from HeadTable"), (Lines{"1|6|prop"}));
  EXPECT_EQ(rows("select Tags from HeadTable"), (Lines{"<blob>"}));
  // rows() leaves the cursor at Eof, so it goes back to the one row to read the memo as text.
  query_->First();
  EXPECT_EQ(query_->Fields(0).AsString(), "work\r\nhome");
  EXPECT_EQ(rows("select NotePass from HeadTable"), (Lines{"NULL"}));
  EXPECT_EQ(rows("select RVFData from Table12 where ID = 3"), (Lines{"<blob>"}));
  // COUNT(*) always yields one row, and it is "0" when nothing matches, as the next line checks.
  EXPECT_EQ(rows("select count(*) from Attach where PID = 12 and NID = 3"), (Lines{"2"}));
  EXPECT_EQ(rows("select count(*) from Attach where PID = 99 and NID = 3"), (Lines{"0"}));
  EXPECT_EQ(
      rows("select AID, Name, Cmt, S, PS, CDate, MDate, T, Flag from Attach where PID = 12 and NID = 3"),
      (Lines{"1|a.txt||5000000000|40|2016-07-03 22:34:02.553|2016-07-04 00:00:00.000|t|0",
             "3|c.txt||3|3|2016-07-03 00:00:00.000|2016-07-03 00:00:00.000||0"}));
  EXPECT_EQ(rows("select AID, Name, Cmt, S, PS, CDate, MDate, T, Flag from Attach where AID = 2"),
            (Lines{"2|b.txt|c|2|2|2016-07-03 00:00:00.000|2016-07-03 00:00:00.000||1"}));
  // No match gives no lines and, by the check in rows(), a RecordCount of 0.
  EXPECT_EQ(rows("select AID, Name from Attach where AID = 7"), Lines{});
  EXPECT_EQ(rows("select Data from Attach where AID = 2"), (Lines{"NULL"}));
  EXPECT_EQ(rows("select PID, NID from Attach where AID = 3"), (Lines{"12|3"}));
  EXPECT_EQ(rows("select Encrypt from Table12 where ID = 4"), (Lines{"True"}));
  // The lower-case table name still resolves; ids 1, 3 and 6 match, id 4's ",Work," does not since
  // LIKE is case-sensitive, and id 2's NULL tags do not match.
  EXPECT_EQ(rows("select Count(1) from table12 where tags like '%,work,%'"), (Lines{"3"}));
  EXPECT_EQ(rows("select Count(1) from table12 where tags like '%,nothing,%'"), (Lines{"0"}));
  // The CRLF inside the statement is plain whitespace to the engine; only id 3 has both tags,
  // while id 5 has only home.
  EXPECT_EQ(rows("select ID, Caption, ImageIndex, SelectedIndex from table12 where tags like '%,home,%'\r\n"
                 " and tags like '%,work,%'"),
            (Lines{"3|gamma|103|203"}));
  EXPECT_EQ(
      rows("select Caption, ImageIndex from Table12 where Guid = '{0A1B2C3D-0000-4000-8000-00AA00BB0005}'"),
      (Lines{"epsilon|105"}));
}

TEST_F(NotesBookQuery, MatchesCaseSensitively) {
  // Only id 4 carries the capitalised tag; the lower-cased Guid and 'Gamma' find nothing, while
  // 'g%' finds gamma.
  EXPECT_EQ(rows("select ID from Table12 where tags like '%,Work,%'"), (Lines{"4"}));
  EXPECT_EQ(rows("select ID from Table12 where Guid = '{0a1b2c3d-0000-4000-8000-00aa00bb0005}'"), Lines{});
  EXPECT_EQ(rows("select ID from Table12 where Caption = 'Gamma'"), Lines{});
  EXPECT_EQ(rows("select ID from Table12 where Caption like 'g%'"), (Lines{"3"}));
}

TEST_F(NotesBookQuery, KeepsFullScanOrderWithoutAndWithinOrderBy) {
  // Without ORDER BY the rows come in written order across the three two-record pages.
  EXPECT_EQ(rows("select ID from Table12"), (Lines{"1", "2", "3", "4", "5", "6"}));
  // NoteOrder is id % 2, so the evens (0) come first and each tie keeps scan order: 2, 4, 6, then
  // 1, 3, 5.
  EXPECT_EQ(rows("select ID from Table12 order by NoteOrder"), (Lines{"2", "4", "6", "1", "3", "5"}));
  EXPECT_EQ(rows("select ID from Table12 order by NoteOrder desc, ID desc"),
            (Lines{"5", "3", "1", "6", "4", "2"}));
  // The literal 0005 is read as the integer 5.
  EXPECT_EQ(rows("select ID from Table12 where ID = 0005"), (Lines{"5"}));
}

TEST_F(NotesBookQuery, BlobStreamsStayValidWhileTheQueryIsOpen) {
  query_->SQL = "select ID, RVFData from Table12 where ParentID = 1";
  query_->Open();
  ASSERT_EQ(query_->RecordCount(), 3);
  // The ParentID = 1 rows are 4, 5 and 6 in scan order; the first stream is taken on row 4 with a
  // lower-case field name, and the cursor then moves to row 5 before either stream is read, so the
  // read shows the first stream still holds row 4's bytes.
  auto stream = query_->CreateBlobStream(query_->FieldByName("rvfdata"));
  query_->Next();
  auto second = query_->CreateBlobStream(query_->FieldByName("RVFData"));
  for (auto [s, id] : {std::pair{stream.get(), 4}, std::pair{second.get(), 5}}) {
    std::vector<uint8_t> bytes(static_cast<size_t>(s->Size()));
    EXPECT_EQ(s->Read(bytes.data(), bytes.size()), bytes.size());
    EXPECT_EQ(bytes, documentBytes(id));
  }
  try {
    // A write-mode stream on the read-only dataset must throw; reaching ADD_FAILURE means it did
    // not.
    query_->CreateBlobStream(query_->FieldByName("RVFData"), TABSBlobStreamMode::bmWrite);
    ADD_FAILURE();
  } catch (const EABSException& e) {
    EXPECT_EQ(e.code(), 10107);
    EXPECT_EQ(e.message(), "Dataset is in read only mode");
  }
  // Moves from row 5 to row 6 and then past the end.
  query_->Next();
  query_->Next();
  EXPECT_TRUE(query_->Eof());  // and still on the last row
  // The stream is still made from row 6, which documentBytes gives 5000 + 6*300 = 6800 bytes.
  EXPECT_EQ(query_->CreateBlobStream(query_->FieldByName("RVFData"))->Size(), documentBytes(6).size());
  rows("select RVFData from Table12 where ID = 99");
  // After a query with no rows, the blob stream is empty rather than failing.
  EXPECT_EQ(query_->CreateBlobStream(query_->FieldByName("RVFData"))->Size(), 0);
}

TEST_F(NotesBookQuery, TableNamesResolveWithoutRegardToCase) {
  EXPECT_TRUE(db_->TableExists("table12"));
  EXPECT_TRUE(db_->TableExists("ATTACH"));
  EXPECT_FALSE(db_->TableExists("Table99"));
  // Upper-case keywords and table name reach the same six items.
  EXPECT_EQ(rows("SELECT count(*) FROM TABLE12"), (Lines{"6"}));
  EXPECT_EQ(rows("select count(*) from attach"), (Lines{"3"}));
}

TEST_F(NotesBookQuery, FollowsTheConnectionThroughDisconnectAndConnect) {
  // The query object survives the database closing; opening it then must fail without leaving it
  // active.
  db_->Close();
  query_->SQL = "select count(*) from Table12";
  try {
    query_->Open();
    FAIL() << "opened on a closed database";
  } catch (const EABSException& e) {
    EXPECT_EQ(e.code(), 10303);
    EXPECT_EQ(e.message(),
              "Error on opening table \"Table12\" (InMemory = 0) in SQL query: "
              "Error - database file is not opened.");
  }
  EXPECT_FALSE(query_->Active());
  db_->Open();
  // Once the database is reopened, the same query object runs again with no reset.
  EXPECT_EQ(rows("select count(*) from Table12"), (Lines{"6"}));
}

struct BookError {
  const char* sql;
  int code;
  const char* message;
};

// Derives from the book fixture, so every error case gets its own freshly opened database.
class NotesBookErrors : public NotesBookQuery, public testing::WithParamInterface<BookError> {};

// Each case checks that the failure is raised, the query stays inactive, the connection stays up,
// and a good statement still runs on the same query.
TEST_P(NotesBookErrors, RaiseAndLeaveTheConnectionUsable) {
  query_->SQL = GetParam().sql;
  try {
    query_->Open();
    FAIL() << "opened";
  } catch (const EABSException& e) {
    EXPECT_EQ(e.code(), GetParam().code);
    EXPECT_EQ(e.message(), GetParam().message);
  }
  EXPECT_FALSE(query_->Active());
  EXPECT_TRUE(db_->Connected());
  EXPECT_EQ(rows("select count(*) from Table12"), (Lines{"6"}));
}

// Cases run from an unknown table through unknown select, WHERE and ORDER BY names, a Boolean
// against a string, LIKE on a blob, and OR, which is rejected at parse time with a 1-based
// position: 'or' starts at column 37 of its statement.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotesBookErrors,
    testing::Values(
        BookError{
            "select * from Table99", 10303,
            "Error on opening table \"Table99\" (InMemory = 0) in SQL query: Table 'Table99' not exists."},
        BookError{"select ID, TplID from NoteTable", 10305, "Cannot find field TplID"},
        BookError{"select ID from Table12 where Nope = 1", 30197, "Field 'Nope' not found"},
        BookError{"select ID from NoteTable order by Rank", 30195,
                  "Column 'Rank' from ORDER BY clause not found"},
        BookError{"select ID from Table12 where Encrypt = 'x'", 30044,
                  "Cannot compare Incompatible DataTypes: 'Boolean' and 'WideString'"},
        BookError{"select ID from Table12 where RVFData like '%'", 30120,
                  "Not string argument in function 'LIKE'"},
        BookError{"select ID from Table12 where ID = 1 or ID = 2", 30184,
                  "Token 'AND' expected, but 'or' found at line 1, column 37"}),
    [](const auto& testCase) { return qvtest::CaseName(testCase.param.sql); });

}  // namespace
}  // namespace dbengine
