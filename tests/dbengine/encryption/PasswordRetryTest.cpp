// The connection's password retry on 30445: the handler is asked each time, and the connection
// reconnects with the password it set for as long as it says so.
#include <gtest/gtest.h>

#include "dbengine/database/TABSDatabase.h"
#include "dbwriter/DatabaseBuilder.h"
#include "tests/dbengine/support/EngineTestSupport.h"

using namespace dbengine;
using namespace enginetest;

namespace {

// Each test gets a book with one table, enciphered with cipher 6 under the password "right", read
// with the real ciphers. SilentMode and Exclusive are set; Password and OnPassword are left for
// each test to choose.
class PasswordRetry : public testing::Test {
 protected:
  void SetUp() override {
    dbwriter::DatabaseBuilder builder;
    builder.addTable({"Notes", 1});
    builder.setEncryption(6, "right");
    opener_.addBytes("book.qvt", builder.build());
    EngineHooks hooks = testHooks(opener_);
    hooks.cipherFactory = nullptr;
    database_ = std::make_unique<TABSDatabase>(hooks);
    database_->DatabaseFileName = "book.qvt";
    database_->SilentMode = true;
    database_->Exclusive = true;
  }

  MemoryFileOpener opener_;
  std::unique_ptr<TABSDatabase> database_;
};

TEST_F(PasswordRetry, AsksUntilTheRightPasswordIsGiven) {
  // Two wrong answers, one of them empty, then the right one, so the handler must be called
  // exactly three times.
  const std::vector<std::string> answers = {"first try", "", "right"};
  size_t asked = 0;
  database_->Password = "wrong";
  database_->OnPassword = [&](TABSDatabase& sender, bool& retry) {
    EXPECT_EQ(&sender, database_.get());
    EXPECT_FALSE(retry);  // each call starts from "do not continue"
    // at() throws if the handler is called a fourth time, failing the test.
    sender.Password = answers.at(asked++);
    retry = true;
  };
  ASSERT_NO_THROW(database_->Open());
  EXPECT_EQ(asked, 3u);
  EXPECT_EQ(database_->GetTablesList(), std::vector<std::string>{"Notes"});
}

TEST_F(PasswordRetry, HandlerThatGivesUpLetsTheErrorThrough) {
  int asked = 0;
  database_->Password = "wrong";
  database_->OnPassword = [&](TABSDatabase& sender, bool& retry) {
    sender.Password = "still wrong";
    // Asks to retry on calls 1 to 3 and not on call 4, so the handler runs four times and then
    // error 30445 escapes Open.
    retry = ++asked < 4;
  };
  EXPECT_EQ(raisedBy([&] { database_->Open(); }).code, 30445);
  EXPECT_EQ(asked, 4);
  EXPECT_FALSE(database_->Connected());
}

// With no handler set, the first refusal is raised directly.
TEST_F(PasswordRetry, SilentWithoutHandlerFailsAtOnce) {
  database_->Password = "";
  EXPECT_EQ(raisedBy([&] { database_->Open(); }).code, 30445);
}

TEST_F(PasswordRetry, RightPasswordNeverAsks) {
  int asked = 0;
  database_->Password = "right";
  // The handler would count calls; with the right password it must never be called.
  database_->OnPassword = [&](TABSDatabase&, bool&) { ++asked; };
  ASSERT_NO_THROW(database_->Open());
  EXPECT_EQ(asked, 0);
}

}  // namespace
