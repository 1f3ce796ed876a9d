// Encrypted books end to end with the real ciphers: written by our writer for every cipher
// number, opened through the connection, pages read back plain; wrong passwords, damaged
// pages, foreign fill bytes and unsupported cipher numbers.
#include <gtest/gtest.h>

#include "dbengine/database/TABSDatabase.h"
#include "dbwriter/DatabaseBuilder.h"
#include "tests/dbengine/support/EngineTestSupport.h"

using namespace dbengine;
using namespace enginetest;

namespace {

constexpr char kPassword[] = "Correct horse";
// Byte offset of the cipher number in a book with no host: the crypto header starts at 76, as
// OffsetToCryptoHeader reports for a standalone book, and the number sits 2 bytes into it. Tests
// read this byte to check the number and overwrite it to forge numbers the reader must refuse.
constexpr size_t kCryptoAlgorithmAt = 76 + 2;  // inside the crypto header

// Gives deterministic bytes for a seed and size, so a reader can rebuild a page's expected plain
// content from its page number alone, without keeping a copy.
std::vector<uint8_t> pageContent(int32_t seed, size_t size) {
  std::vector<uint8_t> out(size);
  uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1;
  // Each byte is bits 16 to 23 of the state after one step of the recurrence; the state carries
  // over from byte to byte, so the same seed always yields the same sequence.
  for (auto& b : out) b = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 16);
  return out;
}

// A factory writing with initial-vector fill `fill`, as another writer might.
dbwriter::DatabaseBuilder::CipherFactory withFill(uint8_t fill) {
  // Captures `fill` by value, builds the real cipher for the requested number and changes only its
  // fill byte. A reading test can then show the reader copes with books written with fill bytes it
  // did not choose.
  return [fill](uint8_t number, std::string_view password) {
    auto cipher = DatabaseCipher::create(number, password);
    cipher->setFillByte(fill);
    return cipher;
  };
}

// A built book plus the file offset of every page, recorded at build time, so tests can find a
// page's bytes in `image` and damage or inspect them.
struct Book {
  std::vector<uint8_t> image;
  std::vector<int32_t> dataPages;  // pages filled with pageContent(pageNo, ...)
  std::vector<int64_t> pageOffsets;
  // Indexes by page number because offsets are pushed for pages 0 up to pageCount in order; at()
  // throws std::out_of_range for a page that was never allocated.
  int64_t pageOffset(int32_t pageNo) const { return pageOffsets.at(static_cast<size_t>(pageNo)); }
};

// Writes two tables and three record pages filled with pageContent(pageNo). It also adds a fourth
// page copying the first; that page is left out of dataPages and is found later as one past the
// last data page.
Book buildBook(uint8_t cipherNumber, std::string password,
               dbwriter::DatabaseBuilder::CipherFactory factory = {}) {
  dbwriter::DatabaseBuilder builder;
  builder.addTable({"Notes", 1});
  builder.addTable({"Attach", 2});
  Book book;
  for (int i = 0; i < 3; ++i) {
    const int32_t page = builder.allocatePage(PageType::kTableRecord);
    // pageData gives a writable view of the page's data area; the content is generated for that
    // exact size, so the copy fills it completely.
    auto data = builder.pageData(page);
    const auto content = pageContent(page, data.size());
    std::copy(content.begin(), content.end(), data.begin());
    book.dataPages.push_back(page);
  }
  // Two equal pages must encipher to equal bytes: there is no per-page tweak.
  const int32_t twin = builder.allocatePage(PageType::kTableRecord);
  auto twinData = builder.pageData(twin);
  // The first page is complete by now, so the twin receives the same plain bytes it holds.
  const auto first = builder.pageData(book.dataPages[0]);
  std::copy(first.begin(), first.end(), twinData.begin());

  // Encryption is chosen only after the content is written. The offsets are read for every page so
  // that index n of pageOffsets is page n.
  builder.setEncryption(cipherNumber, std::move(password), std::move(factory));
  for (int32_t n = 0; n < builder.pageCount(); ++n) book.pageOffsets.push_back(builder.pageOffset(n));
  book.image = builder.build();
  return book;
}

struct Connection {
  // Builds `database` from hooks bound to `opener`; this works only because `opener` is declared
  // before `database`, so it is constructed first.
  explicit Connection(const Book& book, std::string password) : database(hooksFor(opener)) {
    // Registers the image under the same name the database is then told to open.
    opener.addBytes("book.qvt", book.image);
    database.DatabaseFileName = "book.qvt";
    database.Password = std::move(password);
    database.Exclusive = true;
    database.SilentMode = true;
  }
  static EngineHooks hooksFor(MemoryFileOpener& opener) {
    // Starts from the usual test hooks and replaces only the cipher factory.
    EngineHooks hooks = testHooks(opener);
    hooks.cipherFactory = nullptr;  // the real ciphers
    return hooks;
  }
  MemoryFileOpener opener;
  TABSDatabase database;
};

// Pins each data page as a table record page and compares it with freshly generated content. In an
// encrypted book the stored bytes differ from the plain ones, so a match shows that Pin returned
// deciphered data.
void expectPagesReadBack(TABSDatabase& database, const Book& book) {
  auto& pages = database.PageManager();
  for (int32_t pageNo : book.dataPages) {
    auto ref = pages.Pin(kSystemSessionID, pageNo, PageType::kTableRecord);
    const auto expected = pageContent(pageNo, ref.data().size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), ref.data().begin())) << pageNo;
  }
}

// The test parameter is the cipher number written into the book.
class EncryptedBook : public testing::TestWithParam<uint8_t> {};

TEST_P(EncryptedBook, OpensWithTheRightPasswordAndReadsBack) {
  const Book book = buildBook(GetParam(), kPassword);
  Connection c(book, kPassword);
  ASSERT_NO_THROW(c.database.Open());
  EXPECT_EQ(c.database.GetTablesList(), (std::vector<std::string>{"Notes", "Attach"}));
  expectPagesReadBack(c.database, book);
  // The number read back from the book's crypto header must be the one the writer was given.
  EXPECT_EQ(c.database.Data().DiskPageManager().Password().CryptoAlgorithm, GetParam());
}

TEST_P(EncryptedBook, StoresDataEncipheredAndMapPagesPlain) {
  const Book book = buildBook(GetParam(), kPassword);
  // The first 40 bytes of a page are its header and the next 4056 its data (4096 - 40, matching
  // PageDataSize), taken straight from the raw image.
  const auto header = [&](int32_t pageNo) {
    return std::span(book.image).subspan(static_cast<size_t>(book.pageOffset(pageNo)), 40);
  };
  const auto data = [&](int32_t pageNo) {
    return std::span(book.image).subspan(static_cast<size_t>(book.pageOffset(pageNo)) + 40, 4056);
  };
  EXPECT_EQ(book.image[kCryptoAlgorithmAt], GetParam());
  const int32_t page = book.dataPages[0];
  // Byte 20 of a page header carries the cipher number on enciphered pages; the map pages below
  // carry 0 there, showing they are stored plain.
  EXPECT_EQ(header(page)[20], GetParam());
  const auto plain = pageContent(page, 4056);
  EXPECT_FALSE(std::equal(plain.begin(), plain.end(), data(page).begin()));
  const int32_t twin = book.dataPages.back() + 1;
  // Equal plain pages must give equal stored bytes.
  EXPECT_TRUE(std::ranges::equal(data(page), data(twin)));
  for (int32_t mapPage : {dbwriter::DatabaseBuilder::kPfsPage, dbwriter::DatabaseBuilder::kEamPage}) {
    EXPECT_EQ(header(mapPage)[20], 0) << mapPage;
  }
}

TEST_P(EncryptedBook, WrongOrEmptyPasswordIsRefused) {
  const Book book = buildBook(GetParam(), kPassword);
  // Passwords are compared exactly: an empty one, one differing only in case and one with a
  // trailing space are all refused.
  for (const char* password : {"", "correct horse", "Correct horse "}) {
    Connection c(book, password);
    const auto raised = raisedBy([&] { c.database.Open(); });
    EXPECT_EQ(raised.code, 30445) << password;
    EXPECT_EQ(raised.message, "Cannot open database - incorrect password");
    // A refused password leaves the connection closed.
    EXPECT_FALSE(c.database.Connected());
  }
}

TEST_P(EncryptedBook, OpensABookWrittenWithAnotherFillByte) {
  for (int fill : {0x01, 0xc3, 0xff}) {
    // A new book is written for each fill byte; reading it back proves the reader does not assume
    // its own fill.
    const Book book = buildBook(GetParam(), kPassword, withFill(static_cast<uint8_t>(fill)));
    Connection c(book, kPassword);
    ASSERT_NO_THROW(c.database.Open()) << fill;
    EXPECT_EQ(c.database.GetTablesList().size(), 2u);
    expectPagesReadBack(c.database, book);
  }
}

// Number 3 is left out here; UnsupportedCipherNumberIsNotAPasswordError expects it to be refused.
// Case names read Cipher0, Cipher1 and so on.
INSTANTIATE_TEST_SUITE_P(Ciphers, EncryptedBook, testing::Values(0, 1, 2, 4, 5, 6, 7),
                         [](const auto& param) { return "Cipher" + std::to_string(param.param); });

// A page damaged after a correct open names itself, and the book stays usable.
TEST(EncryptedBookDamage, DamagedPageFailsItsCrcAndNamesThePage) {
  Book book = buildBook(0, kPassword);
  const int32_t damaged = book.dataPages[1];
  // Flips one bit 1000 bytes into the data area of the second data page. Open does not read this
  // page, so it still succeeds, and the fault shows only when the page is pinned.
  book.image[static_cast<size_t>(book.pageOffset(damaged)) + 40 + 1000] ^= 0x10;
  Connection c(book, kPassword);
  ASSERT_NO_THROW(c.database.Open());
  const auto raised =
      raisedBy([&] { c.database.PageManager().Pin(kSystemSessionID, damaged, PageType::kAny); });
  EXPECT_EQ(raised.code, 30446);
  EXPECT_EQ(raised.message, "Decrypt page error. Check CRC failed. PageNo: " + std::to_string(damaged));
  // The failure is confined to the page: the connection stays open and an undamaged page still
  // reads back correctly.
  EXPECT_TRUE(c.database.Connected());
  auto ref = c.database.PageManager().Pin(kSystemSessionID, book.dataPages[0], PageType::kTableRecord);
  const auto expected = pageContent(book.dataPages[0], ref.data().size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), ref.data().begin()));
}

// A damaged tail (the keystream part of an AES page) is caught as well.
TEST(EncryptedBookDamage, DamagedTailFailsItsCrc) {
  Book book = buildBook(0, kPassword);
  const int32_t damaged = book.dataPages[2];
  // 4096 - 3 lands three bytes before the end of the page, inside the tail region.
  book.image[static_cast<size_t>(book.pageOffset(damaged)) + 4096 - 3] ^= 0x01;
  Connection c(book, kPassword);
  ASSERT_NO_THROW(c.database.Open());
  EXPECT_EQ(raisedBy([&] { c.database.PageManager().Pin(kSystemSessionID, damaged, PageType::kAny); }).code,
            30446);
}

// Triple DES has no published block transform, and numbers past 7 do not exist: the book is
// reported as unreadable, not as a wrong password the user could retry forever.
TEST(EncryptedBookDamage, UnsupportedCipherNumberIsNotAPasswordError) {
  for (int number : {3, 8}) {
    Book book = buildBook(0, kPassword);
    // The number is forged after building, so the pages are still enciphered with cipher 0.
    book.image[kCryptoAlgorithmAt] = static_cast<uint8_t>(number);
    Connection c(book, kPassword);
    int asked = 0;
    // The handler would count calls and always ask to retry; `asked` staying 0 shows this error
    // never enters the password retry path.
    c.database.OnPassword = [&](TABSDatabase&, bool& retry) { ++asked, retry = true; };
    const auto raised = raisedBy([&] { c.database.Open(); });
    EXPECT_EQ(raised.code, 30447) << number;
    EXPECT_EQ(raised.message,
              "Cannot open database - encryption algorithm " + std::to_string(number) + " is not supported");
    EXPECT_EQ(asked, 0);
  }
}

}  // namespace
