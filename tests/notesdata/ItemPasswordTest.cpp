// The item password check against HeadTable and the asking loop of GetItemPassword.
#include <gtest/gtest.h>

#include <deque>

#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/cipher/ItemPasswordPrompt.h"

namespace notesdata {
namespace {

class FakeHead : public HeadPasswordSource {
 public:
  std::optional<std::vector<uint8_t>> notePass() override {
    ++passReads;
    return pass;
  }
  std::optional<std::u16string> notePassHint() override { return hint; }

  static FakeHead withPassword(std::string_view password) {
    FakeHead head;
    auto digest = PasswordDigest(password);
    head.pass = std::vector<uint8_t>(digest.begin(), digest.end());
    return head;
  }

  std::optional<std::vector<uint8_t>> pass;
  std::optional<std::u16string> hint;
  int passReads = 0;
};

// Plays the user: each showing answers with the next scripted password, or Cancel when the
// script says nullopt. Records what the loop did to it.
struct DialogScript {
  std::deque<std::optional<std::string>> answers;
  int shown = 0;
  int created = 0;
  bool editWasClearedBeforeEachShow = true;
};

class ScriptedDialog : public ItemPasswordProvider {
 public:
  explicit ScriptedDialog(DialogScript& script) : script_(script) { ++script_.created; }
  void clearPassword() override { text_.clear(), cleared_ = true; }
  bool execute() override {
    script_.editWasClearedBeforeEachShow &= cleared_;
    cleared_ = false;
    ++script_.shown;
    if (script_.answers.empty()) ADD_FAILURE() << "dialog shown more often than scripted";
    auto answer = script_.answers.empty() ? std::nullopt : script_.answers.front();
    if (!script_.answers.empty()) script_.answers.pop_front();
    if (!answer) return false;
    text_ = *answer;
    return true;
  }
  std::string passwordUtf8() const override { return text_; }

 private:
  DialogScript& script_;
  std::string text_;
  bool cleared_ = false;
};

ItemPasswordProviderFactory factoryFor(DialogScript& script) {
  return [&script] { return std::make_unique<ScriptedDialog>(script); };
}

TEST(PassIsRight, BookWithoutPasswordAcceptsOnlyEmpty) {
  FakeHead head;
  EXPECT_TRUE(PassIsRight(head, ""));
  EXPECT_FALSE(PassIsRight(head, "x"));
}

TEST(PassIsRight, ComparesDigestOverStoredLength) {
  auto head = FakeHead::withPassword("p\xC3\xA4ss");
  EXPECT_TRUE(PassIsRight(head, "p\xC3\xA4ss"));
  EXPECT_FALSE(PassIsRight(head, "p\xE4ss"));  // the same text in another code page
  EXPECT_FALSE(PassIsRight(head, ""));
  // A shorter stored value is compared over its own length.
  head.pass->resize(8);
  EXPECT_TRUE(PassIsRight(head, "p\xC3\xA4ss"));
  // A longer one cannot match a 16-byte digest.
  head = FakeHead::withPassword("abc");
  head.pass->push_back(0);
  EXPECT_FALSE(PassIsRight(head, "abc"));
  // Under another salt the same password is wrong.
  EXPECT_FALSE(PassIsRight(head, "abc", *ContentSalt::fromHex("00000000000000000000000000000000")));
}

TEST(GetItemPassHint, EmptyWhenNull) {
  FakeHead head;
  EXPECT_EQ(GetItemPassHint(head), u"");
  head.hint = u"pet's name";
  EXPECT_EQ(GetItemPassHint(head), u"pet's name");
}

TEST(GetItemPassword, AsksAgainUntilRightThenRemembers) {
  auto head = FakeHead::withPassword("right");
  DialogScript script{{"wrong", "", "right"}};
  ItemPassword remembered;
  EXPECT_TRUE(GetItemPassword(remembered, head, factoryFor(script)));
  EXPECT_EQ(remembered.bytes(), "right");
  EXPECT_EQ(script.shown, 3);
  EXPECT_EQ(script.created, 1);
  EXPECT_TRUE(script.editWasClearedBeforeEachShow);

  // Remembered: no dialog and no check, even if the book's password differs.
  auto other = FakeHead::withPassword("other");
  EXPECT_TRUE(GetItemPassword(remembered, other, factoryFor(script)));
  EXPECT_EQ(script.shown, 3);
  EXPECT_EQ(other.passReads, 0);
}

TEST(GetItemPassword, CancelLeavesPasswordUnchanged) {
  auto head = FakeHead::withPassword("right");
  DialogScript script{{"wrong", std::nullopt}};
  ItemPassword remembered;
  EXPECT_FALSE(GetItemPassword(remembered, head, factoryFor(script)));
  EXPECT_TRUE(remembered.empty());
  EXPECT_EQ(script.shown, 2);
}

TEST(GetItemPassword, EmptyPasswordOfBookWithoutOneIsAskedAgainNextTime) {
  FakeHead head;
  DialogScript script{{"", ""}};
  ItemPassword remembered;
  EXPECT_TRUE(GetItemPassword(remembered, head, factoryFor(script)));
  EXPECT_TRUE(remembered.empty());
  EXPECT_TRUE(GetItemPassword(remembered, head, factoryFor(script)));
  EXPECT_EQ(script.shown, 2);
}

TEST(ItemPassword, SetReplacesAndClearEmpties) {
  ItemPassword remembered;
  remembered.set("first");
  remembered.set("second");
  EXPECT_EQ(remembered.bytes(), "second");
  remembered.clear();
  EXPECT_TRUE(remembered.empty());
}

}  // namespace
}  // namespace notesdata
