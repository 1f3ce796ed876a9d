// The connection: connect and directory, the password retry, the repair question and the
// fall back to read-only when another process holds the sessions file.
#include <gtest/gtest.h>

#include "dbengine/database/TABSDatabase.h"
#include "dbwriter/DatabaseBuilder.h"
#include "tests/dbengine/support/EngineTestSupport.h"
#include "tests/support/CaseName.h"

using namespace dbengine;
using namespace enginetest;

namespace {

// writeChangesState 2 is the value for which RepairNeeded() stays false; the RepairEvent cases
// expect a repair to be needed for any other value. With encrypted set, the image uses cipher 1
// under "open sesame" with makeXorCipher.
std::vector<uint8_t> bookImage(uint8_t writeChangesState = 2, bool encrypted = false) {
  dbwriter::DatabaseOptions options;
  options.writeChangesState = writeChangesState;
  dbwriter::DatabaseBuilder builder(options);
  builder.addTable({"Notebooks", 1, 5, 6, 7});
  builder.addTable({"Attach", 2, 8, 9, 10});
  if (encrypted) builder.setEncryption(1, "open sesame", makeXorCipher);
  return builder.build();
}

// make registers an image under "book.qvt" and builds a read-only, exclusive, single-user, silent
// database on it without opening it.
class Connection : public ::testing::Test {
 protected:
  // Adding bytes again under the same name is what FailedConnectLeavesItClosedAndRetryable relies
  // on to make the next Open read a good image.
  void make(std::vector<uint8_t> image) {
    opener.addBytes("book.qvt", std::move(image));
    ConnectionOptions options;
    options.DatabaseFileName = "book.qvt";
    options.ReadOnly = true;
    options.Exclusive = true;
    options.MultiUser = false;
    options.SilentMode = true;
    options.MaxConnections = 2;
    database = std::make_unique<TABSDatabase>(options, testHooks(opener));
  }
  MemoryFileOpener opener;
  std::unique_ptr<TABSDatabase> database;
};

}  // namespace

TEST_F(Connection, ConnectsAndResolvesTables) {
  make(bookImage());
  // Asking about tables before Open raises 10459 instead of answering false.
  EXPECT_EQ(raisedBy([&] { database->TableExists("Notebooks"); }).code, 10459);
  database->Open();
  EXPECT_TRUE(database->Connected());
  EXPECT_TRUE(database->ReadOnly);
  EXPECT_FALSE(database->RepairNeeded());
  // Lookups ignore case, as "notebooks" and "ATTACH" show, while GetTablesList returns the stored
  // names in the order the builder added them.
  EXPECT_TRUE(database->TableExists("notebooks"));
  EXPECT_FALSE(database->TableExists("Items"));
  EXPECT_EQ(database->GetTablesList(), (std::vector<std::string>{"Notebooks", "Attach"}));
  EXPECT_EQ(database->TableList().OpenTable("ATTACH").MetaDataFilePageNo, 8);
  EXPECT_TRUE(database->Data().ActiveSessions().Registered());
  database->Close();
  EXPECT_FALSE(database->Connected());
  database->Open();  // reconnects after a close
  EXPECT_TRUE(database->Connected());
}

TEST_F(Connection, FailedConnectLeavesItClosedAndRetryable) {
  auto image = bookImage();
  // A changed first byte makes Open raise 10470 and leaves the object closed, so a second Open on
  // a good image still connects.
  image[0] = 'X';
  make(image);
  EXPECT_EQ(raisedBy([&] { database->Open(); }).code, 10470);
  EXPECT_FALSE(database->Connected());
  opener.addBytes("book.qvt", bookImage());
  database->Open();
  EXPECT_TRUE(database->Connected());
}

TEST_F(Connection, PasswordHandlerIsAskedUntilItStops) {
  make(bookImage(2, true));
  int asked = 0;
  // Each call arrives with Continue false; setting a password and Continue true asks for another
  // attempt, so two wrong guesses followed by "open sesame" give three calls.
  database->OnPassword = [&](TABSDatabase& sender, bool& Continue) {
    ++asked;
    EXPECT_FALSE(Continue);
    sender.Password = asked < 3 ? "guess" + std::to_string(asked) : "open sesame";
    Continue = true;
  };
  database->Open();
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(database->Connected());
}

TEST_F(Connection, PasswordHandlerThatGivesUpLetsTheErrorThrough) {
  make(bookImage(2, true));
  int asked = 0;
  // A handler that leaves Continue false ends the retries after one call and lets 30445 reach the
  // caller.
  database->OnPassword = [&](TABSDatabase&, bool&) { ++asked; };
  EXPECT_EQ(raisedBy([&] { database->Open(); }).code, 30445);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(database->Connected());
}

// Each pass calls make again, so both silent settings start from a fresh, unopened database.
TEST_F(Connection, WithoutHandlerWrongPasswordPassesThroughSilentOrNot) {
  for (bool silent : {true, false}) {
    make(bookImage(2, true));
    database->SilentMode = silent;
    EXPECT_EQ(raisedBy([&] { database->Open(); }).code, 30445) << silent;
  }
}

// asked is the expected outcome: whether OnNeedRepair is called.
struct RepairQuestion {
  uint8_t writeChangesState;
  bool silent;
  bool noRequest;
  bool asked;
};

class RepairEvent : public Connection, public ::testing::WithParamInterface<RepairQuestion> {};

// The handler is called only when the state is not 2 and neither SilentMode nor
// NoRequestAutoRepair is set; RepairNeeded() follows the state alone, and Open connects in every
// case.
TEST_P(RepairEvent, IsAskedOnlyWhenNeededAndAllowed) {
  const auto& p = GetParam();
  make(bookImage(p.writeChangesState));
  database->SilentMode = p.silent;
  database->NoRequestAutoRepair = p.noRequest;
  bool asked = false;
  database->OnNeedRepair = [&](TABSDatabase&, bool& doRepair) {
    asked = true;
    doRepair = true;  // repair is not implemented: the connection stays as it is
  };
  database->Open();
  EXPECT_EQ(asked, p.asked);
  EXPECT_EQ(database->RepairNeeded(), p.writeChangesState != 2);
  EXPECT_TRUE(database->Connected());
}

INSTANTIATE_TEST_SUITE_P(Cases, RepairEvent,
                         ::testing::Values(RepairQuestion{1, false, false, true},
                                           RepairQuestion{1, true, false, false},
                                           RepairQuestion{1, false, true, false},
                                           RepairQuestion{2, false, false, false}),
                         [](const auto& testCase) {
                           // For example, {1, true, false, false} is named "state1_silent".
                           const RepairQuestion& q = testCase.param;
                           return "state" + std::to_string(q.writeChangesState) +
                                  (q.silent ? "_silent" : "") + (q.noRequest ? "_noRequest" : "");
                         });

// Requesting write access on a file whose session slot is locked elsewhere still connects, but the
// database switches to read-only and registers no session.
TEST_F(Connection, SessionsHeldElsewhereMakeTheDatabaseReadOnly) {
  const auto image = bookImage();
  // Slot 0 of the sessions file (page 3, after the 10-byte header) is held by someone else.
  constexpr uint64_t slot = 380 + 3 * 4096 + 40 + 10;
  // Every open, in any access mode, gets a MemoryFile over the same shared image with that byte
  // already locked.
  auto other = std::make_shared<std::vector<uint8_t>>(image);
  opener.add("book.qvt", [other](TABSAccessMode access) -> std::unique_ptr<FileAccess> {
    auto file = std::make_unique<MemoryFile>(*other, access == TABSAccessMode::amReadOnly);
    file->lockByte(slot);
    return file;
  });
  // This database is built without ConnectionOptions, so the file name and ReadOnly are set as
  // properties before Open.
  database = std::make_unique<TABSDatabase>(testHooks(opener));
  database->DatabaseFileName = "book.qvt";
  database->ReadOnly = false;
  database->Open();
  EXPECT_TRUE(database->ReadOnly);
  EXPECT_FALSE(database->Data().ActiveSessions().Registered());
}

// Within one process, a multi-user open while a single-user connection is open raises 20235; once
// the first is closed, the same object connects.
TEST_F(Connection, OneProcessCannotMixSingleAndMultiUser) {
  make(bookImage());
  database->Open();
  TABSDatabase other(testHooks(opener));
  other.DatabaseFileName = "book.qvt";
  other.ReadOnly = true;
  other.MultiUser = true;
  const auto error = raisedBy([&] { other.Open(); });
  EXPECT_EQ(error.code, 20235);
  EXPECT_EQ(error.message, "Cannot open database in multi-user and signle-user mode at the same time");
  database->Close();
  other.Open();
  EXPECT_TRUE(other.Connected());
}
