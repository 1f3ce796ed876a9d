// BLOB values end to end through a table cursor: small items, large BLOBs with their page
// lists, the item 255 rule, compressed documents, and references that lead nowhere.
#include <gtest/gtest.h>

#include <random>

#include "dbengine/blob/TABSDiskBlobManager.h"
#include "tests/dbengine/table/TableFixture.h"

using namespace dbengine;
using namespace tabletest;
using enginetest::raisedBy;

namespace {

std::vector<uint8_t> pattern(size_t size, uint32_t seed = 1) {
  std::mt19937 random(seed);
  std::vector<uint8_t> out(size);
  for (auto& b : out) b = static_cast<uint8_t>(random() % 16 + 'a');  // compressible, not trivial
  return out;
}

std::vector<uint8_t> readAll(TABSCompressedBLOBStream& s, size_t chunk = 65536) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> buffer(chunk);
  while (size_t n = s.Read(buffer.data(), buffer.size()))
    out.insert(out.end(), buffer.begin(), buffer.begin() + n);
  return out;
}

}  // namespace

class BlobStorage : public TableFixture {
 protected:
  // A table (Id, Data) with one record per value; `format` for the Data field.
  dbwriter::TableWriter& start(dbwriter::BlobFieldFormat format = {}, uint8_t base = 18,
                               uint8_t advanced = 31) {
    FieldSpec data = blobField("Data", format.algorithm, format.blockSize, base, advanced);
    data.blob.mode = format.mode;
    writer = std::make_unique<dbwriter::TableWriter>(builder, "Blobs",
                                                     std::vector<FieldSpec>{integerField("Id"), data});
    return *writer;
  }
  void add(CellValue cell) { writer->addRecord({CellValue::integer(rows++), std::move(cell)}); }
  std::unique_ptr<TABSTable> openTable(const std::function<void(std::vector<uint8_t>&)>& mutate = {}) {
    writer->finish();
    open(builder, mutate);
    auto t = table("Blobs");
    t->Open();
    return t;
  }
  std::vector<uint8_t> valueAt(TABSTable& t, int64_t recNo) {
    t.SetRecNo(recNo);
    return readAll(*t.CreateBlobStream(t.FieldByName("Data")));
  }

  dbwriter::DatabaseBuilder builder;
  std::unique_ptr<dbwriter::TableWriter> writer;
  int rows = 0;
};

TEST_F(BlobStorage, NullFieldGivesAnEmptyStream) {
  start();
  add(CellValue());
  add(CellValue::blobReference(0, 0));  // not null, but nothing stored
  auto t = openTable();
  for (int64_t r : {0, 1}) {
    t->SetRecNo(r);
    auto s = t->CreateBlobStream(1);
    EXPECT_EQ(s->Size(), 0);
    uint8_t b;
    EXPECT_EQ(s->Read(&b, 1), 0u);
  }
}

TEST_F(BlobStorage, UncompressedWideMemoOf90Bytes) {
  start({}, 20, 35);
  std::vector<uint8_t> wide;
  for (char16_t c : std::u16string(u"Quillvault wide memo text, forty-five units!!"))
    wide.push_back(c & 0xFF), wide.push_back(c >> 8);
  ASSERT_EQ(wide.size(), 90u);
  add(CellValue::blob(wide));
  auto t = openTable();
  auto s = t->CreateBlobStream(1);
  EXPECT_EQ(s->Size(), 90);
  EXPECT_EQ(readAll(*s, 1), wide);
}

TEST_F(BlobStorage, SmallItemsAreFoundByWalkingTheirPage) {
  start();
  // Three items on one page with numbers out of order; the third is found by stepping over
  // the first two.
  dbwriter::BlobPlacement first;
  first.itemNo = 5;
  dbwriter::BlobPlacement second;
  second.itemNo = 2;
  dbwriter::BlobPlacement third;
  third.itemNo = 9;
  add(CellValue::blob(pattern(100, 1), first));
  add(CellValue::blob(pattern(333, 2), second));
  add(CellValue::blob(pattern(1000, 3), third));
  auto t = openTable();
  ASSERT_EQ(writer->blobs()[0].pageNo, writer->blobs()[2].pageNo);
  EXPECT_EQ(valueAt(*t, 2), pattern(1000, 3));
  EXPECT_EQ(valueAt(*t, 0), pattern(100, 1));
  EXPECT_EQ(valueAt(*t, 1), pattern(333, 2));
}

TEST_F(BlobStorage, ItemMissingFromItsPageRaises20162) {
  start();
  add(CellValue::blob(pattern(50)));
  add(CellValue::blob(pattern(60)));
  auto& w = *writer;
  auto t = openTable([&](std::vector<uint8_t>& bytes) {
    poke<uint16_t>(bytes, dataAt(w.blobs()[1].pageNo, w.blobs()[1].itemOffset), 7);  // renumber item 1
  });
  EXPECT_EQ(valueAt(*t, 0), pattern(50));
  t->SetRecNo(1);
  const auto raised = raisedBy([&] { t->CreateBlobStream(1); });
  EXPECT_EQ(raised.code, 20162);
  EXPECT_EQ(raised.message, "Cannot read BLOB field value");
  t->First();
  EXPECT_EQ(t->Fields(0).AsInteger(), 0) << "the cursor stays usable";
}

TEST_F(BlobStorage, WholeValuesReadAsTheirStreamsDeliverThem) {
  dbwriter::BlobFieldFormat format;
  start(format);
  dbwriter::BlobPlacement reused;
  reused.itemNo = 255;
  add(CellValue::blob(pattern(100, 1)));
  add(CellValue::blob(pattern(76737, 2)));
  add(CellValue::blob(pattern(40, 3), reused));
  add(CellValue());
  add(CellValue::blob(pattern(30, 4)));
  auto& w = *writer;
  auto t = openTable([&](std::vector<uint8_t>& bytes) {
    // A value longer than its stored bytes: the stream refuses it, and so must the whole read.
    poke<int64_t>(bytes, dataAt(w.blobs()[3].pageNo, w.blobs()[3].itemOffset + 14), 31);
  });
  TABSDiskBlobManager blobs(db->PageManager(), t->Data().SessionID());
  const BlobFieldSettings settings;
  std::vector<uint8_t> out{1, 2, 3};
  for (int64_t recNo = 0; recNo < 4; ++recNo) {
    t->SetRecNo(recNo);
    TABSFieldValue stored;
    const bool hasValue = t->GetFieldData(1, stored);
    const BlobReference ref = hasValue ? BlobReference::decode(stored.AsBytes()) : BlobReference{};
    blobs.ReadValue(settings, ref, out);
    EXPECT_EQ(out, readAll(*t->CreateBlobStream(1))) << recNo;
  }
  t->SetRecNo(4);
  TABSFieldValue stored;
  ASSERT_TRUE(t->GetFieldData(1, stored));
  const auto ref = BlobReference::decode(stored.AsBytes());
  EXPECT_EQ(raisedBy([&] { t->CreateBlobStream(1); }).code, 10081);
  EXPECT_EQ(raisedBy([&] { blobs.ReadValue(settings, ref, out); }).code, 10081);
}

TEST_F(BlobStorage, NegativeValueSizeRaises20248) {
  start();
  add(CellValue::blob(pattern(50)));
  auto& w = *writer;
  auto t = openTable([&](std::vector<uint8_t>& bytes) {
    poke<int64_t>(bytes, dataAt(w.blobs()[0].pageNo, w.blobs()[0].itemOffset + 14), -5);
  });
  EXPECT_EQ(raisedBy([&] { t->CreateBlobStream(1); }).code, 20248);
}

TEST_F(BlobStorage, LargeBlobSpansItsPageList) {
  start();
  const auto value = pattern(76737);
  add(CellValue::blob(value));
  auto t = openTable();
  const auto& info = writer->blobs()[0];
  EXPECT_EQ(info.pageItemNo, 0xFFFF);
  EXPECT_EQ(info.dataPages.size(), 19u);
  EXPECT_EQ(info.listOffset, 76737 - 4024 - 17 * 4056);
  EXPECT_EQ(valueAt(*t, 0), value);
  t->SetRecNo(0);
  auto s = t->CreateBlobStream(1);
  s->Seek(4020, TABSCompressedBLOBStream::SeekOrigin::soBeginning);
  uint8_t b[10];
  ASSERT_EQ(s->Read(b, 10), 10u);
  EXPECT_TRUE(std::equal(b, b + 10, value.begin() + 4020)) << "a read across the first page boundary";
}

TEST_F(BlobStorage, PageListContinuesOnTheNextPage) {
  start();
  // Three data pages whose last leaves 2 bytes: the 12-byte list breaks inside its first
  // entry and continues on the page named by NextPageNo.
  const auto value = pattern(4024 + 4056 + 4054);
  add(CellValue::blob(value));
  auto t = openTable();
  const auto& info = writer->blobs()[0];
  ASSERT_EQ(info.listOffset, 4054);
  EXPECT_EQ(valueAt(*t, 0), value);
}

TEST_F(BlobStorage, PageListThatCannotHoldTheValueRaises20162) {
  start();
  add(CellValue::blob(pattern(20000)));
  auto& w = *writer;
  auto t = openTable([&](std::vector<uint8_t>& bytes) {
    poke<int32_t>(bytes, dataAt(w.blobs()[0].pageNo, 28), 2);  // entries: 2 pages for 20,000 bytes
  });
  EXPECT_EQ(raisedBy([&] { t->CreateBlobStream(1); }).code, 20162);
}

TEST_F(BlobStorage, Item255IsReadAsWhicheverFormTheSizesPointTo) {
  start();
  // A small item that really is number 255, beside others on its page.
  dbwriter::BlobPlacement small;
  small.itemNo = 255;
  add(CellValue::blob(pattern(40, 1)));
  add(CellValue::blob(pattern(300, 2), small));
  // A large BLOB whose reference says 255, as older files wrote: its locator's count fits its
  // stored size, so it is read as large.
  dbwriter::BlobPlacement large;
  large.referenceItemNo = 255;
  add(CellValue::blob(pattern(76737, 3), large));
  auto t = openTable();
  EXPECT_EQ(writer->blobs()[2].pageItemNo, 255);
  EXPECT_EQ(valueAt(*t, 1), pattern(300, 2));
  EXPECT_EQ(valueAt(*t, 2), pattern(76737, 3));
}

TEST_F(BlobStorage, Item255FallsBackWhenTheFirstGuessFails) {
  start();
  // A large BLOB marked 255 whose sizes do not point to the large form: the small form is
  // tried first, finds no item, and the large form still reads it.
  dbwriter::BlobPlacement large;
  large.referenceItemNo = 255;
  add(CellValue::blob(pattern(9000, 4), large));
  auto& w = *writer;
  auto t = openTable([&](std::vector<uint8_t>& bytes) {
    poke<int32_t>(bytes, dataAt(w.blobs()[0].pageNo, 28), 5);  // (5 - 2) pages exceed 9,000: "small"
  });
  EXPECT_EQ(valueAt(*t, 0), pattern(9000, 4));
}

TEST_F(BlobStorage, CompressedDocumentReadsBackWholeAndByteByByte) {
  start({1, 1, 102400}, 18, 31);
  const auto value = pattern(231465, 9);
  add(CellValue::blob(value));
  auto t = openTable();
  EXPECT_EQ(writer->blobs()[0].encoded.numBlocks, 3);
  auto whole = t->CreateBlobStream(1);
  EXPECT_EQ(whole->Size(), 231465);
  std::vector<uint8_t> out(231465);
  EXPECT_EQ(whole->Read(out.data(), out.size()), out.size());
  EXPECT_EQ(out, value);
  auto bytewise = t->CreateBlobStream(1);
  t->Next();  // the stream does not depend on the cursor
  EXPECT_EQ(readAll(*bytewise, 1), value);
}

TEST_F(BlobStorage, StreamsAreReadOnlyAndOnlyForBlobFields) {
  start();
  add(CellValue::blob(pattern(10)));
  auto t = openTable();
  EXPECT_EQ(raisedBy([&] { t->CreateBlobStream(1, TABSBlobStreamMode::bmWrite); }).code, 10107);
  EXPECT_EQ(raisedBy([&] { t->CreateBlobStream(1, TABSBlobStreamMode::bmReadWrite); }).code, 10107);
  EXPECT_THROW(t->CreateBlobStream(0), std::logic_error);
}
