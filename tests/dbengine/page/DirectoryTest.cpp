// System directory, table list and the active-sessions file.
#include <gtest/gtest.h>

#include "dbengine/page/TABSActiveSessionsFile.h"
#include "dbengine/page/TABSSystemDirectory.h"
#include "dbengine/page/TABSTableListFile.h"
#include "tests/dbengine/page/PageFixture.h"

using namespace dbengine;
using namespace enginetest;

TEST_F(PageFixture, SystemDirectoryOfTheWriterNamesSessionsAndTables) {
  open(dbwriter::DatabaseBuilder().build());
  TABSSystemDirectory directory(*pages);
  directory.LoadDirectory();
  // ASSERT stops the test here on a wrong count, so the lookups below never run against a
  // directory of the wrong shape.
  ASSERT_EQ(directory.Items().size(), 2u);
  EXPECT_EQ(directory.GetFileFirstPageNo(TABSDBFileType::dbftActiveSessionsList), 3);
  EXPECT_EQ(directory.GetFileFirstPageNo(TABSDBFileType::dbftTablesList), 4);
  // -1 is what GetFileFirstPageNo returns for a type with no entry in the directory.
  EXPECT_EQ(directory.GetFileFirstPageNo(TABSDBFileType::dbftUnknown), -1);
}

TEST_F(PageFixture, SystemDirectoryIgnoresAnOddTailAndTakesTheFirstMatch) {
  dbwriter::DatabaseOptions options;
  // The expectations below fix how this content reads: two items, the tables list at page 4 and no
  // sessions entry, so the trailing bytes that do not make a whole entry are not read as one.
  options.systemDirectoryContent = std::vector<uint8_t>{1, 4, 0, 0, 0, 1, 9, 0, 0, 0, 2, 3, 0};
  open(dbwriter::DatabaseBuilder(options).build());
  TABSSystemDirectory directory(*pages);
  directory.LoadDirectory();
  EXPECT_EQ(directory.Items().size(), 2u);
  // When a type has more than one entry, the lookup returns the first entry's page, so 4 is
  // expected here.
  EXPECT_EQ(directory.GetFileFirstPageNo(TABSDBFileType::dbftTablesList), 4);
  // The short tail is not turned into an active-sessions entry, so this lookup gets the not-found
  // value -1.
  EXPECT_EQ(directory.GetFileFirstPageNo(TABSDBFileType::dbftActiveSessionsList), -1);
}

// Builds five tables, including a case-only duplicate, a Windows-1252 letter and a 255-character
// name. It then opens the table list at page 4, where the directory tests find it, and loads it
// before each test.
class TableList : public PageFixture {
 protected:
  void SetUp() override {
    dbwriter::DatabaseBuilder builder;
    // After the name and ID come three values that OpenTable hands back as metadata, most-updated
    // and locks, in that order. The Items entry (20, 21, 22) below shows this.
    builder.addTable({"Notebooks", 5, 10, 11, 12});
    builder.addTable({"Items", 6, 20, 21, 22});
    builder.addTable({"ITEMS", 7, 30, 31, 32});  // a later duplicate never wins
    // The literal is split because a hex escape keeps consuming hex digits. Written as "T\xE4ble",
    // the escape would take in the 'b'; split, the name is T, the byte 0xE4, then "ble".
    builder.addTable(
        {"T\xE4"
         "ble",
         8, 40, 41, 42});
    // A 255-character name, looked up later by its upper-case form.
    builder.addTable({std::string(255, 'n'), 9, 50, 51, 52});
    open(builder.build());
    list = std::make_unique<TABSTableListFile>(*pages);
    list->OpenFile(4);
    list->Load();
  }
  std::unique_ptr<TABSTableListFile> list;
};

TEST_F(TableList, ResolvesNamesIgnoringCaseFirstMatchWins) {
  int32_t id = 0, locks = 0, mostUpdated = 0, metadata = 0;
  // The out-parameters come in the order id, locks, mostUpdated, metadata, which differs from
  // addTable's order. "items" matches both "Items" (ID 6) and "ITEMS" (ID 7); the earlier stored
  // entry supplies the result.
  list->OpenTable("items", id, locks, mostUpdated, metadata);
  EXPECT_EQ(id, 6);
  EXPECT_EQ(metadata, 20);
  EXPECT_EQ(mostUpdated, 21);
  EXPECT_EQ(locks, 22);
  EXPECT_EQ(list->OpenTable("NOTEBOOKS").TableID, 5);
  // Split for the same hex-escape reason as in SetUp; 0xC4 is the upper-case partner of 0xE4 in
  // Windows-1252.
  EXPECT_EQ(list->OpenTable("T\xC4"
                            "BLE")
                .TableID,
            8)
      << "Windows-1252 letters fold too";
  EXPECT_EQ(list->OpenTable(std::string(255, 'N')).TableID, 9);
  EXPECT_TRUE(list->TableExists("Notebooks"));
  // A prefix of a stored name does not count; the whole name must match.
  EXPECT_FALSE(list->TableExists("Notebook"));
  // An empty name matches no table and raises nothing.
  EXPECT_FALSE(list->TableExists(""));
}

TEST_F(TableList, UnknownTableRaises) {
  // A missing name raises code 30396, with the name quoted in the message.
  const auto error = raisedBy([&] { list->OpenTable("Attach"); });
  EXPECT_EQ(error.code, 30396);
  EXPECT_EQ(error.message, "Table 'Attach' not exists.");
}

TEST_F(TableList, ListsNamesInStoredOrder) {
  // Names come back in the order they were added, and the case-only duplicate "ITEMS" is kept as a
  // separate entry.
  const auto names = list->GetTablesList();
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[0], "Notebooks");
  EXPECT_EQ(names[1], "Items");
  EXPECT_EQ(names[2], "ITEMS");
}

TEST_F(PageFixture, TableListTailShorterThanAnItemIsIgnored) {
  dbwriter::DatabaseBuilder builder;
  builder.addTable({"One", 1, 1, 1, 1});
  auto image = builder.build();
  // Stored and decompressed size 272 + 100: the partial second item is not an item.
  const int32_t size = 372;
  // The same value goes into the stored size (page offset 41) and the decompressed size (page
  // offset 45), so the uncompressed file reads as 372 bytes.
  std::memcpy(image.data() + at(4, 40 + 1), &size, 4);
  std::memcpy(image.data() + at(4, 40 + 5), &size, 4);
  open(image);
  TABSTableListFile list(*pages);
  list.OpenFile(4);
  // The list is read through GetTablesList right after OpenFile, with no Load call. Only the one
  // whole item is returned.
  EXPECT_EQ(list.GetTablesList().size(), 1u);
}

namespace {

// Files of one image sharing one lock table, as two processes share the locks of one file.
class SharedLockFile : public MemoryFile {
 public:
  // Each instance gets its own copy of the image bytes but shares the lock set. With failUnlock
  // set, every unlockByte call fails.
  SharedLockFile(std::vector<uint8_t> bytes, std::shared_ptr<std::set<uint64_t>> locks, bool failUnlock)
      : MemoryFile(std::move(bytes), true), locks_(std::move(locks)), failUnlock_(failUnlock) {}
  // std::set::insert reports false for a byte already in the set, so a second lock on the same
  // byte fails, whichever file object holds it.
  bool lockByte(uint64_t position) override { return locks_->insert(position).second; }
  // With failUnlock_ set, the && short-circuits: the call returns false and the byte stays locked.
  // Otherwise it succeeds only if the byte was locked.
  bool unlockByte(uint64_t position) override { return !failUnlock_ && locks_->erase(position) == 1; }
  // Finds the smallest locked position not below `position` and tests whether it falls before
  // position + count. With locks {10}: (8, 3) gives 10 < 11, so true; (8, 2) gives 10 < 10, so
  // false.
  bool isRegionLocked(uint64_t position, uint64_t count) override {
    auto it = locks_->lower_bound(position);
    return it != locks_->end() && *it < position + count;
  }

 private:
  std::shared_ptr<std::set<uint64_t>> locks_;
  bool failUnlock_;
};

struct Process {
  // Opens "book" read-only and without repair, then opens the active-sessions file at page 3, the
  // page the directory test gives for it.
  Process(MemoryFileOpener& opener) : disk(testHooks(opener)) {
    bool readOnly = true, repair = false, multi = false;
    disk.OpenDatabase("book", {}, readOnly, repair, true, multi);
    sessions.OpenFile(3);
  }
  TABSDiskPageManager disk;
  // This is built after disk because members are initialised in declaration order, and disk is
  // declared first.
  TABSActiveSessionsFile sessions{disk};
};

}  // namespace

TEST(ActiveSessions, SingleUserTakesEverySlotAndShutsOutOthers) {
  auto image = std::make_shared<std::vector<uint8_t>>(dbwriter::DatabaseBuilder().build());
  auto locks = std::make_shared<std::set<uint64_t>>();
  MemoryFileOpener opener;
  // Every open copies the image bytes into a new file object, but all objects share the same
  // `locks` set. The two Process objects therefore contend for the same bytes.
  opener.add("book", [=](TABSAccessMode) { return std::make_unique<SharedLockFile>(*image, locks, false); });
  Process first(opener), second(opener);
  EXPECT_EQ(first.sessions.MaxSessionCount(), 32);
  EXPECT_TRUE(first.sessions.SingleUserConnect());
  EXPECT_EQ(locks->size(), 32u) << "every slot, and the guard byte released again";
  // The second process fails because the slot bytes are already in the shared set.
  EXPECT_FALSE(second.sessions.SingleUserConnect());
  first.sessions.Disconnect();
  // Disconnect releases every slot byte the first process took.
  EXPECT_TRUE(locks->empty());
  EXPECT_TRUE(second.sessions.SingleUserConnect());
}

TEST(ActiveSessions, GuardByteThatWillNotUnlockRaises) {
  auto image = std::make_shared<std::vector<uint8_t>>(dbwriter::DatabaseBuilder().build());
  auto locks = std::make_shared<std::set<uint64_t>>();
  MemoryFileOpener opener;
  // failUnlock is true, so releasing the guard byte after taking the slots fails.
  opener.add("book", [=](TABSAccessMode) { return std::make_unique<SharedLockFile>(*image, locks, true); });
  Process process(opener);
  EXPECT_EQ(raisedBy([&] { process.sessions.SingleUserConnect(); }).message, "Cannot unlock sessions file");
}

TEST_F(PageFixture, DirectAccessFileChecksItsPageTypes) {
  dbwriter::DatabaseBuilder builder;
  // Writes a 9000-byte direct-access file typed as table locks and returns its first page.
  const int32_t locks = builder.writeDirectAccessFile(PageType::kTableLocks, 9000);
  open(builder.build());
  TABSInternalDBDirectAccessFile file(*disk, PageType::kTableLocks);
  file.OpenFile(locks);
  EXPECT_EQ(file.GetSize(), 9000);
  EXPECT_EQ(file.UsableSize(), 9000);
  // Byte 8999 is the last one inside the 9000-byte file.
  EXPECT_TRUE(file.LockByte(8999));
  EXPECT_TRUE(file.IsByteLocked(8999));
  // Byte 9000 is one past the end, so the lock is refused (false) rather than raised.
  EXPECT_FALSE(file.LockByte(9000));
  TABSInternalDBDirectAccessFile sessions(*disk, PageType::kActiveSessionList);
  const auto error = raisedBy([&] { sessions.OpenFile(locks); });
  // The type check happens at OpenFile. The message names the found type first, then the expected
  // one.
  EXPECT_EQ(error.message, "Invalid PageType found: 7 but expecting: 5");
  // The failed OpenFile leaves `sessions` closed, so even GetSize raises.
  EXPECT_EQ(raisedBy([&] { sessions.GetSize(); }).message,
            "Cannot perform this operation (GetSize) on closed internal file");
}

TEST_F(PageFixture, DirectAccessSizeBeyondItsChainIsCut) {
  dbwriter::DatabaseBuilder builder;
  const int32_t locks = builder.writeDirectAccessFile(PageType::kTableLocks, 100);
  auto image = builder.build();
  // INT32_MAX, far more than the file's chain can hold.
  const int32_t claimed = 0x7FFFFFFF;
  std::memcpy(image.data() + at(locks, 40 + 1), &claimed, 4);
  open(image);
  TABSInternalDBDirectAccessFile file(*disk, PageType::kTableLocks);
  file.OpenFile(locks);
  // A 100-byte file has a one-page chain, so UsableSize is cut to 4046. That is one page's content
  // after the file header, the same figure as kFirstPageContent in the transacted-file tests.
  EXPECT_EQ(file.UsableSize(), 4046);
}
