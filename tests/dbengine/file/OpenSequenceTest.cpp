// The open sequence: offsets derived from the header area, the repair flag, read-only
// detection, and every error on the way, each from the input that causes it.
#include <gtest/gtest.h>

#include <cstring>

#include "dbengine/file/TABSDiskPageManager.h"
#include "dbwriter/DatabaseBuilder.h"
#include "tests/dbengine/support/EngineTestSupport.h"
#include "tests/support/CaseName.h"

using namespace dbengine;
using namespace enginetest;

namespace {

// What one open produced: the captured error (code 0 when nothing was raised) and the readOnly and
// repairNeeded values as OpenDatabase left them.
struct Opened {
  Raised error;
  bool readOnly = false;
  bool repairNeeded = false;
};

class OpenSequence : public ::testing::Test {
 protected:
  // Registers the image behind the shared fault plan, then calls OpenDatabase with the password
  // and cipher number 0. readOnly and repairNeeded are passed by reference and come back updated
  // in the result.
  Opened open(std::vector<uint8_t> image, bool readOnly = true, std::string password = "") {
    addPlanned(opener, "book", std::move(image), plan);
    Opened result;
    result.readOnly = readOnly;
    bool multiUser = false;
    result.error = raisedBy([&] {
      manager.OpenDatabase("book", TABSPassword{password, 0}, result.readOnly, result.repairNeeded, true,
                           multiUser);
    });
    return result;
  }

  MemoryFileOpener opener;
  // Shared with the planned file, so a test can set faults before opening and read the read and
  // write counters afterwards.
  std::shared_ptr<FaultPlan> plan = std::make_shared<FaultPlan>();
  TABSDiskPageManager manager{testHooks(opener)};
};

// Filler with the signature text in the middle, followed by its terminating zero and then 0x90.
// That is not the 76, 0 a real header carries after the signature, so the copy must be passed
// over.
std::vector<uint8_t> host(size_t size) {
  std::vector<uint8_t> bytes(size, 0x90);
  const char text[] = "ABS0LUTEDATABASE";  // the host's own copy of the text, terminated
  std::memcpy(bytes.data() + size / 2, text, sizeof text);
  return bytes;
}

}  // namespace

TEST_F(OpenSequence, StandaloneDatabaseOffsets) {
  dbwriter::DatabaseBuilder builder;
  ASSERT_EQ(open(builder.build()).error.code, 0);
  // In a standalone book the areas sit back to back: a 76-byte header at 0, a 280-byte crypto
  // header at 76, 20 locked bytes at 356, the 4-byte last object id at 376, and the first page at
  // 380.
  EXPECT_EQ(manager.OffsetToDBHeader(), 0);
  EXPECT_EQ(manager.OffsetToCryptoHeader(), 76);
  EXPECT_EQ(manager.OffsetToLockedBytes(), 356);
  EXPECT_EQ(manager.OffsetToLastObjectID(), 376);
  EXPECT_EQ(manager.OffsetToFirstPage(), 380);
  EXPECT_EQ(manager.PageSize(), 4096);
  EXPECT_EQ(manager.PageDataSize(), 4056);
  EXPECT_EQ(manager.Header().Version, 6.2);
  EXPECT_EQ(manager.LockedByteSize(), 20);
  EXPECT_EQ(manager.ReadLastObjectID(), 127);
  EXPECT_FALSE(manager.Encrypted());
  // A read-only open must not write a single byte.
  EXPECT_EQ(plan->writes, 0);
}

TEST_F(OpenSequence, DatabaseAfterHostMovesEveryOffset) {
  const size_t hostSize = 123457;
  ASSERT_EQ(open(dbwriter::appendToHost(host(hostSize), dbwriter::DatabaseBuilder().build())).error.code, 0);
  EXPECT_EQ(manager.OffsetToDBHeader(), static_cast<int64_t>(hostSize));
  EXPECT_EQ(manager.OffsetToFirstPage(), static_cast<int64_t>(hostSize) + 380);
  // 123457 + 380 + 2 × 4096 = 132029: page offsets start from the database start, not the file
  // start.
  EXPECT_EQ(manager.PageOffset(2), static_cast<int64_t>(hostSize) + 380 + 2 * 4096);
  EXPECT_EQ(manager.ReadLastObjectID(), 127);
}

TEST_F(OpenSequence, LockedByteSizeIsHonouredAsStored) {
  dbwriter::DatabaseOptions options;
  options.lockedByteSize = 24;
  ASSERT_EQ(open(dbwriter::DatabaseBuilder(options).build()).error.code, 0);
  // 24 locked bytes instead of 20 move the last object id to 356 + 24 = 380 and the first page to
  // 384.
  EXPECT_EQ(manager.OffsetToLastObjectID(), 380);
  EXPECT_EQ(manager.OffsetToFirstPage(), 384);
  EXPECT_EQ(manager.ReadLastObjectID(), 127);
}

TEST_F(OpenSequence, PageOffsetsAreSixtyFourBit) {
  ASSERT_EQ(open(dbwriter::DatabaseBuilder().build()).error.code, 0);
  // 2,000,000 × 4096 is about 8.2e9, well past the 32-bit range, so the product must be computed
  // in 64 bits; a negative page number raises 10471.
  EXPECT_EQ(manager.PageOffset(2'000'000), 380 + 2'000'000LL * 4096);
  EXPECT_EQ(raisedBy([&] { manager.PageOffset(-1); }).code, 10471);
}

struct RepairCase {
  uint8_t writeChangesState;
  double version;
  bool repairNeeded;
};

class RepairFlag : public OpenSequence, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairFlag, FollowsWriteChangesStateAndVersion) {
  dbwriter::DatabaseOptions options;
  options.writeChangesState = GetParam().writeChangesState;
  options.version = GetParam().version;
  const auto result = open(dbwriter::DatabaseBuilder(options).build());
  ASSERT_EQ(result.error.code, 0);
  EXPECT_EQ(result.repairNeeded, GetParam().repairNeeded);
}

// In these cases repair is needed when the write-changes state is 0 or 1, or when the version is
// 2.98. It is not needed for state 2 with version 2.99 or 6.2.
INSTANTIATE_TEST_SUITE_P(States, RepairFlag,
                         ::testing::Values(RepairCase{2, 6.2, false}, RepairCase{1, 6.2, true},
                                           RepairCase{0, 6.2, true}, RepairCase{2, 2.98, true},
                                           RepairCase{2, 2.99, false}),
                         [](const auto& testCase) {
                           // Uses the first four characters of to_string, such as "6.20" or
                           // "2.98", passed through CaseName.
                           return "state" + std::to_string(testCase.param.writeChangesState) + "_version" +
                                  qvtest::CaseName(std::to_string(testCase.param.version).substr(0, 4));
                         });

TEST_F(OpenSequence, NoHeaderAnywhereShowsTheFirstSixteenBytes) {
  // 5000 bytes with no signature anywhere; the error quotes the first 16 bytes of the file.
  std::vector<uint8_t> bytes(5000, 'x');
  std::memcpy(bytes.data(), "MZ-host-program!", 16);
  const auto result = open(bytes);
  EXPECT_EQ(result.error.code, 10470);
  EXPECT_EQ(result.error.message,
            "Invalid file format. Found signature: 'MZ-host-program!', expected: 'ABS0LUTEDATABASE'");
  EXPECT_FALSE(manager.IsOpen()) << "a failed open leaves nothing open";
}

TEST_F(OpenSequence, SecondOpenIsInUse) {
  ASSERT_EQ(open(dbwriter::DatabaseBuilder().build()).error.code, 0);
  bool readOnly = true, repair = false, multi = false;
  // A manager that already holds a book refuses a second open with 10462 and keeps the first one
  // open.
  const auto again = raisedBy([&] { manager.OpenDatabase("book", {}, readOnly, repair, true, multi); });
  EXPECT_EQ(again.code, 10462);
  EXPECT_EQ(again.message, "Error - database file book is in use.");
  EXPECT_TRUE(manager.IsOpen());
}

TEST_F(OpenSequence, MissingFile) {
  bool readOnly = true, repair = false, multi = false;
  const auto error = raisedBy([&] { manager.OpenDatabase("absent", {}, readOnly, repair, true, multi); });
  // The OS error number and its text (2, "No such file or directory") are folded into the message.
  EXPECT_EQ(error.code, 30364);
  EXPECT_EQ(error.message,
            "Cannot open file:'absent' Error code: 2. ErrorMessage: No such file or directory");
}

TEST_F(OpenSequence, LockedHeaderGivesUpAfterTheConfiguredTries) {
  plan->failLocks = true;
  int sleeps = 0;
  EngineHooks hooks = testHooks(opener);
  // Each wait between lock attempts must be 20 ms; counting the calls gives the number of retries.
  hooks.sleep = [&](std::chrono::milliseconds d) {
    EXPECT_EQ(d.count(), 20);
    ++sleeps;
  };
  TABSDiskPageManager counting(hooks);
  addPlanned(opener, "book", dbwriter::DatabaseBuilder().build(), plan);
  bool readOnly = true, repair = false, multi = false;
  EXPECT_EQ(raisedBy([&] { counting.OpenDatabase("book", {}, readOnly, repair, true, multi); }).code, 20230);
  // 4500 waits of 20 ms add up to 90 seconds before 20230 is raised.
  EXPECT_EQ(sleeps, 4500);
}

// Each header-area read that the OS fails raises its own code with the read-failure text.
// FilePosition is where the last good read ended (the signature search restores it to 0).
struct ReadFailureCase {
  uint64_t position;  // relative to the database start
  int code;
  size_t count;
  uint64_t filePosition;  // relative to the database start, or 0 for the file start
};

class ReadFailure : public OpenSequence, public ::testing::WithParamInterface<ReadFailureCase> {};

TEST_P(ReadFailure, RaisesTheStepsCode) {
  const uint64_t hostSize = 1000;
  const auto& c = GetParam();
  // Fault positions are absolute in the file, so the host size is added to the position relative
  // to the database.
  plan->failReadsAt = {hostSize + c.position};
  const auto image = dbwriter::appendToHost(host(hostSize), dbwriter::DatabaseBuilder().build());
  const auto size = image.size();
  const auto result = open(image);
  EXPECT_EQ(result.error.code, c.code);
  // The expected FilePosition is 0 when the failure happens before any header read completes;
  // otherwise it is the database start plus the given relative position.
  const uint64_t filePosition = c.filePosition == 0 ? 0 : hostSize + c.filePosition;
  EXPECT_EQ(result.error.message,
            "Cannot Read from file: 'book' Position = " + std::to_string(hostSize + c.position) +
                ", Count = " + std::to_string(c.count) + ", FilePosition = " + std::to_string(filePosition) +
                ", FileSize = " + std::to_string(size) + ", ErrorCode:5. ErrorMessage: Input/output error");
  // Every failed read reopens the file once before the error is raised, so at least two opens are
  // seen.
  EXPECT_GE(opener.openCount(), 2) << "a failed read reopens the file before giving up";
}

// One case per header read: the 76-byte header at 0 (10464), the 280-byte crypto header at 76
// (30439) and a 2-byte read at 356 (30442).
INSTANTIATE_TEST_SUITE_P(Steps, ReadFailure,
                         ::testing::Values(ReadFailureCase{0, 10464, 76, 0},
                                           ReadFailureCase{76, 30439, 280, 76},
                                           ReadFailureCase{356, 30442, 2, 356}),
                         [](const auto& testCase) {
                           return "at" + std::to_string(testCase.param.position) + "_error" +
                                  std::to_string(testCase.param.code);
                         });

TEST_F(OpenSequence, TransientReadFailureIsRetriedAfterReopening) {
  // The first read of the header fails once; the reopened file reads fine.
  auto shared = std::make_shared<std::vector<uint8_t>>(dbwriter::DatabaseBuilder().build());
  auto failures = std::make_shared<int>(0);
  // The counter lives in a shared_ptr, so it persists across the opener's calls: only the first
  // file handed out fails its read at 0.
  opener.add("book", [shared, failures](TABSAccessMode access) -> std::unique_ptr<FileAccess> {
    auto fail = std::make_shared<FaultPlan>();
    if ((*failures)++ == 0) fail->failReadsAt = {0};
    return std::make_unique<PlannedFile>(std::make_unique<MemoryFile>(*shared, true), fail);
  });
  bool readOnly = true, repair = false, multi = false;
  EXPECT_EQ(raisedBy([&] { manager.OpenDatabase("book", {}, readOnly, repair, true, multi); }).code, 0);
  // Exactly one reopen recovers from a single transient failure.
  EXPECT_EQ(opener.openCount(), 2);
}

TEST_F(OpenSequence, CryptoHeaderSizeOtherThan280IsInvalidFormat) {
  dbwriter::DatabaseOptions options;
  // Any crypto header size other than 280 is rejected; 279 is one short.
  options.cryptoHeaderSize = 279;
  const auto result = open(dbwriter::DatabaseBuilder(options).build());
  EXPECT_EQ(result.error.code, 20237);
  EXPECT_EQ(result.error.message, "Invalid database format");
}

TEST_F(OpenSequence, PageSizeWithoutRoomForDataIsInvalidFormat) {
  auto image = dbwriter::DatabaseBuilder().build();
  // Bytes 26 and 27 are overwritten with 40 and 0; the existing comment calls this PageSize 40,
  // which is exactly the page header size, leaving no room for data.
  image[26] = 40;  // PageSize 40: header only
  image[27] = 0;
  EXPECT_EQ(open(image).error.code, 20237);
}

TEST_F(OpenSequence, TruncatedHeaderAreaFailsCleanly) {
  // Short reads count as success: missing bytes read as zero and fail a later check. Without
  // the signature: 10470; without PageSize or CryptoHeaderSize: 20237; past those the header
  // area opens (its pages then fail to read).
  const auto image = dbwriter::DatabaseBuilder().build();
  // Each pair is a truncated length and the code expected for it; 0 means the open succeeds.
  const std::pair<size_t, int> cases[] = {{0, 10470},  {10, 10470}, {15, 10470}, {17, 20237}, {18, 20237},
                                          {40, 20237}, {77, 20237}, {78, 0},     {357, 0},    {379, 0}};
  for (const auto& [length, code] : cases) {
    // A new manager is made for each length because a manager still holding an open book refuses
    // another open with 10462.
    TABSDiskPageManager fresh(testHooks(opener));
    addPlanned(opener, "cut",
               std::vector<uint8_t>(image.begin(), image.begin() + static_cast<ptrdiff_t>(length)), plan);
    bool readOnly = true, repair = false, multi = false;
    EXPECT_EQ(raisedBy([&] { fresh.OpenDatabase("cut", {}, readOnly, repair, true, multi); }).code, code)
        << length;
  }
}

TEST_F(OpenSequence, UnknownModesAreRejected) {
  // The file layer is tested directly: values cast outside the enums are rejected, and their raw
  // numbers appear in the messages.
  TABSDatabaseFile file(testHooks(opener));
  addPlanned(opener, "book", dbwriter::DatabaseBuilder().build(), plan);
  const auto access = raisedBy(
      [&] { file.OpenFile("book", static_cast<TABSAccessMode>(7), TABSShareMode::smShareDenyNone); });
  EXPECT_EQ(access.code, 30366);
  EXPECT_EQ(access.message, "Unknown Access mode: '7'");
  const auto share =
      raisedBy([&] { file.OpenFile("book", TABSAccessMode::amReadOnly, static_cast<TABSShareMode>(9)); });
  EXPECT_EQ(share.code, 30367);
  EXPECT_EQ(share.message, "Unknown Share mode: '9'");
}
