// The page cache: type checks, session pins, eviction, raw regions, deciphering.
#include <gtest/gtest.h>

#include "dbengine/page/PageType.h"
#include "dbengine/page/SystemPages.h"
#include "tests/dbengine/page/PageFixture.h"

using namespace dbengine;
using namespace enginetest;

TEST_F(PageFixture, MapAndDirectoryPagesHaveTheirTypes) {
  open(dbwriter::DatabaseBuilder().build());
  // Pages 0, 1 and 2 are the map pages and the directory; their type numbers are 3, 2 and 4.
  EXPECT_EQ(pages->Pin(kSystemSessionID, 0, PageType::kPFS)->PageType(), 3);
  EXPECT_EQ(pages->Pin(kSystemSessionID, 1, PageType::kEAM)->PageType(), 2);
  EXPECT_EQ(pages->Pin(kSystemSessionID, 2, PageType::kFileSystemDirectory)->PageType(), 4);
  const auto wrong = raisedBy([&] { pages->Pin(kSystemSessionID, 2, PageType::kTableList); });
  EXPECT_EQ(wrong.code, 20153);
  // The message gives the expected type first and the found type second.
  EXPECT_EQ(wrong.message, "Invalid page type. Possible data corruption. Expecting type 6, but found 4");
  // The answer does not depend on whether the page is cached.
  EXPECT_EQ(raisedBy([&] { pages->Pin(kSystemSessionID, 2, PageType::kTableList); }).code, 20153);
}

TEST_F(PageFixture, TypeAnyMatchesEveryPage) {
  dbwriter::DatabaseBuilder builder;
  // Adds a blob page, an all-zero page and a page whose type is later set to 999, outside the
  // 0..12 that pageTypeName accepts.
  builder.allocatePage(PageType::kTableBlob);
  builder.allocateZeroPage();
  const int32_t odd = builder.allocatePage(PageType::kTableIndex);
  builder.setPageType(odd, 999);
  open(builder.build());
  for (int32_t n = 0; n < pages->PageCount(); ++n) {
    // Code 0 means nothing was raised, so kAny pins every page, including the zero page and the
    // one typed 999.
    EXPECT_EQ(raisedBy([&] { pages->Pin(7, n, PageType::kAny); }).code, 0) << n;
  }
}

TEST_F(PageFixture, BadRequestsAndUnreadablePages) {
  dbwriter::DatabaseOptions options;
  options.totalPageCount = 9;  // claims more pages than the file holds
  open(dbwriter::DatabaseBuilder(options).build());
  // Session ID and page number are checked before anything is read.
  EXPECT_EQ(raisedBy([&] { pages->Pin(kInvalidSessionID, 0, PageType::kAny); }).message,
            "Invalid Session ID");
  EXPECT_EQ(raisedBy([&] { pages->Pin(1, -1, PageType::kAny); }).message, "Invalid PageNo = -1");
  // Page 7 is within the claimed count of 9 but not in the file, so the read fails and the
  // requested type (11) appears in the message.
  EXPECT_EQ(raisedBy([&] { pages->Pin(1, 7, PageType::kTableBlob); }).message,
            "Error reading database file page. Page No: 7, type 11");
  // Page 9 equals the claimed count, so it is outside the range and raises 20299.
  EXPECT_EQ(raisedBy([&] { pages->Pin(1, 9, PageType::kAny); }).code, 20299);
}

TEST_F(PageFixture, PinnedPageBelongsToItsSession) {
  open(dbwriter::DatabaseBuilder().build());
  TABSPage& page = pages->GetPage(1, 2, PageType::kAny);
  // Getting the same page again in the same session returns the same object and raises its use
  // count.
  EXPECT_EQ(&pages->GetPage(1, 2, PageType::kAny), &page);
  EXPECT_EQ(page.UseCount, 2);
  EXPECT_EQ(raisedBy([&] { pages->GetPage(2, 2, PageType::kAny); }).message, "Page is used by other session");
  pages->PutPage(page);
  // One use still remains, so the other session is still refused.
  EXPECT_EQ(raisedBy([&] { pages->GetPage(2, 2, PageType::kAny); }).code, 20090);
  pages->PutPage(page);
  EXPECT_EQ(page.UseCount, 0);
  // Once the use count reaches 0, another session can pin the page and take it over.
  PageRef other = pages->Pin(2, 2, PageType::kAny);
  EXPECT_EQ(other->SessionID, 2);
}

TEST_F(PageFixture, ReleasedPagesAreEvictedOldestFirstButPinnedOnesStay) {
  dbwriter::DatabaseBuilder builder;
  for (int i = 0; i < 6; ++i) builder.allocatePage(PageType::kTableRecord);
  open(builder.build(), 2);
  {
    std::vector<PageRef> pinned;
    for (int32_t n = 0; n < 5; ++n) pinned.push_back(pages->Pin(1, n, PageType::kAny));
    // The capacity is 2, but all five pinned pages stay cached until they are released.
    EXPECT_EQ(pages->CachedPageCount(), 5u) << "pinned pages are never evicted";
    EXPECT_EQ(pinned[4]->PageNo, 4);
  }
  // Once the refs go out of scope, the cache is trimmed back to its capacity of 2.
  EXPECT_EQ(pages->CachedPageCount(), 2u);
  // Pages 3 and 4 were released last, so they are the ones kept: reading them again needs no
  // new page object.
  TABSPage* kept = &pages->GetPage(1, 4, PageType::kAny);
  // Reloaded false means the cached page object served the request.
  EXPECT_FALSE(kept->Reloaded);
  pages->PutPage(*kept);
  PageRef reread = pages->Pin(1, 0, PageType::kAny);
  // Page 0 was evicted, so pinning it again reads it anew.
  EXPECT_TRUE(reread->Reloaded);
}

TEST_F(PageFixture, ReleasingAgainMakesAPageNewestAndRecycledBuffersHoldTheNewPage) {
  dbwriter::DatabaseBuilder builder;
  for (int i = 0; i < 6; ++i) builder.allocatePage(PageType::kTableRecord);
  open(builder.build(), 2);
  pages->Pin(1, 5, PageType::kAny).release();
  pages->Pin(1, 6, PageType::kAny).release();
  pages->Pin(1, 5, PageType::kAny).release();  // 6 is now the oldest
  pages->Pin(1, 2, PageType::kAny).release();  // evicts 6, and its buffer is reused later
  EXPECT_EQ(pages->CachedPageCount(), 2u);
  // Page 5 was released most recently before page 2, so it is still cached.
  EXPECT_FALSE(pages->Pin(1, 5, PageType::kAny)->Reloaded);
  PageRef reread = pages->Pin(1, 6, PageType::kAny);
  EXPECT_TRUE(reread->Reloaded);
  // The reused buffer shows the type of the page just read, not anything left from before.
  EXPECT_EQ(reread->PageType(), toInt(PageType::kTableRecord));
  EXPECT_EQ(pages->Pin(1, 0, PageType::kPFS)->PageType(), 3)
      << "a recycled buffer shows the page read into it";
}

TEST_F(PageFixture, PageFailingItsTypeCheckCanStillBeEvicted) {
  open(dbwriter::DatabaseBuilder().build(), 1);
  // Page 2 is the directory page; pinning it as a table list fails the type check.
  EXPECT_EQ(raisedBy([&] { pages->Pin(1, 2, PageType::kTableList); }).code, 20153);
  pages->Pin(1, 3, PageType::kAny).release();
  // With a capacity of 1, the page that failed its check does not stay pinned, so the next release
  // leaves just one page cached.
  EXPECT_EQ(pages->CachedPageCount(), 1u);
}

TEST(PageCacheCapacity, DependsOnAvailableMemory) {
  // 1000 x 64 KB of pages at most; with 4 KB pages a sixteenth of memory is memory / 65536 pages.
  EXPECT_EQ(TABSPageManager::DefaultCapacity(1LL << 40, 4096), 16000u);
  // The cap is 1000 × 65536 / 16384 = 4000, and a sixteenth of 2^40 is 2^36 bytes, which is about
  // 4.2 million pages; the cap wins.
  EXPECT_EQ(TABSPageManager::DefaultCapacity(1LL << 40, 16384), 4000u);
  // One sixteenth of 655360 bytes is 40960, which is 10 pages of 4096; this is below the cap.
  EXPECT_EQ(TABSPageManager::DefaultCapacity(65536 * 10, 4096), 10u);
  // Too little memory for even one page gives 0.
  EXPECT_EQ(TABSPageManager::DefaultCapacity(1000, 4096), 0u);
}

TEST_F(PageFixture, ZeroCapacityCacheStillServesPinnedPages) {
  open(dbwriter::DatabaseBuilder().build(), 0);
  PageRef a = pages->Pin(1, 2, PageType::kFileSystemDirectory);
  PageRef b = pages->Pin(1, 3, PageType::kActiveSessionList);
  EXPECT_EQ(a->PageNo, 2);
  a.release();
  b.release();
  // With a capacity of 0, pinning still works, but nothing stays cached once the refs are
  // released.
  EXPECT_EQ(pages->CachedPageCount(), 0u);
}

TEST_F(PageFixture, ReadPageRegionStaysInsideThePage) {
  open(dbwriter::DatabaseBuilder().build());
  std::vector<uint8_t> region(16);
  // 16 bytes at 4080 end exactly at the 4096-byte page end.
  pages->ReadPageRegion(region, 2, 4080);
  EXPECT_TRUE(std::equal(region.begin(), region.end(), image_.begin() + static_cast<ptrdiff_t>(at(2, 4080))));
  std::vector<uint8_t> tooMuch(17);
  // A 17th byte would cross the page end, so the read raises.
  EXPECT_EQ(raisedBy([&] { pages->ReadPageRegion(tooMuch, 2, 4080); }).message,
            "Error - invalid page offset = 4080, page size = 4096");
  // A negative offset raises code 10476.
  EXPECT_EQ(raisedBy([&] { pages->ReadPageRegion(region, 2, -1); }).code, 10476);
}

TEST(PageTypeName, NamesEveryTypeAndRejectsOthers) {
  // Type numbers 0 through 12 have names; 13 and 255 raise 30382.
  EXPECT_EQ(pageTypeName(0), "Unknown Page");
  EXPECT_EQ(pageTypeName(4), "FileSystemDirectory Page");
  EXPECT_EQ(pageTypeName(12), "TableIndex Page");
  EXPECT_EQ(raisedBy([] { pageTypeName(13); }).message, "Unknown Page Type: (13)");
  EXPECT_EQ(raisedBy([] { pageTypeName(255); }).code, 30382);
}

TEST(SystemPages, PositionsOfTheFreeSpaceMap) {
  // 4056 × 8 = 32448 pages are addressed per PFS page, and 32448 × 4 = 129792 per EAM page.
  const SystemPages map(4056, 8);
  EXPECT_EQ(map.pfsPagesAddressed(), 32448);
  EXPECT_EQ(map.eamPagesAddressed(), 129792);
  // At 0 and at 129792, two consecutive pages are system pages. At 32448 and 64896 only one is,
  // since 32449 is not.
  for (int64_t n : {0, 1, 32448, 64896, 129792, 129793}) EXPECT_TRUE(map.isSystemPage(n)) << n;
  for (int64_t n : {2, 3, 32449, 129794, 129791}) EXPECT_FALSE(map.isSystemPage(n)) << n;
  EXPECT_TRUE(map.isEamPage(1));
  EXPECT_FALSE(map.isEamPage(32449));
}

class EncryptedPages : public PageFixture {
 protected:
  void SetUp() override {
    dbwriter::DatabaseBuilder builder;
    // Content byte i is i % 253, so byte 7 reads back as 7 when deciphering works.
    std::vector<uint8_t> content(5000);
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i % 253);
    record = builder.writeTransactedFile(PageType::kTableMetaData, content);
    // Enciphers with password "pw" through the XOR test cipher; OpenDatabase below passes the same
    // password.
    builder.setEncryption(0, "pw", makeXorCipher);
    auto image = builder.build();
    // Flips one bit 100 bytes into the record's first page, inside its content area, only for the
    // damaged-page tests.
    if (corruptRecord) image[at(record, 40 + 100)] ^= 1;
    opener.addBytes("book", image);
    disk = std::make_unique<TABSDiskPageManager>(testHooks(opener));
    bool readOnly = true, repair = false, multi = false;
    disk->OpenDatabase("book", {"pw", 0}, readOnly, repair, true, multi);
    pages = std::make_unique<TABSPageManager>(*disk);
  }
  bool corruptRecord = false;
  int32_t record = -1;
};

TEST_F(EncryptedPages, DataAreasComeBackPlainAndMapPagesAreNeverEnciphered) {
  PageRef page = pages->Pin(1, record, PageType::kTableMetaData);
  // data() + 10 skips the file header, so index 17 is content byte 7.
  EXPECT_EQ(page.data()[10 + 7], 7);
  EXPECT_TRUE(page->EncryptionEnabled);
  PageRef pfs = pages->Pin(1, 0, PageType::kPFS);
  // The PFS header shows cipher type 0, and its bytes read back as stored.
  EXPECT_EQ(pfs->Header().Cipherype, 0);
  EXPECT_EQ(pfs.data()[0] & 1, 1);
  EXPECT_FALSE(pfs->EncryptionEnabled);
}

class DamagedEncryptedPage : public EncryptedPages {
 protected:
  void SetUp() override {
    // This must be set before the base SetUp, which reads it while building the image.
    corruptRecord = true;
    EncryptedPages::SetUp();
  }
};

TEST_F(DamagedEncryptedPage, FailsItsCrcUnlessCrcErrorsAreIgnored) {
  const auto error = raisedBy([&] { pages->Pin(1, record, PageType::kTableMetaData); });
  // The flipped bit fails the CRC check done on decrypting.
  EXPECT_EQ(error.code, 30446);
  EXPECT_EQ(error.message, "Decrypt page error. Check CRC failed. PageNo: " + std::to_string(record));
  disk->IgnoreCRCErrors = true;
  // With IgnoreCRCErrors set, the same damaged page pins without raising.
  EXPECT_EQ(raisedBy([&] { pages->Pin(1, record, PageType::kTableMetaData); }).code, 0);
}
