// The window's update rule (ActionList1Update) as a table over window states: which commands
// each state leaves disabled, and the marks of the bars.
#include <gtest/gtest.h>

#include <QAction>
#include <set>

#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/WindowState.h"
#include "tests/reader_content/QtApp.h"

namespace reader {
namespace {

// One row of the table: the six flags set on the WindowState, and the object names of the visible
// commands expected disabled; every other visible command must come out enabled. barsVisible
// drives both the toolbar and the status bar, and both check marks are expected to match it.
struct RulesCase {
  const char* name;
  bool connected, canGoBack, canGoForward, disablePrint, disableCopy, barsVisible;
  std::set<std::string> disabled;  // object names
};

// The commands that each row without a connection expects disabled, whatever the history flags
// say: 17 names, or 19 with kNoAttachment.
const std::set<std::string> kNeedBook = {
    "ActionFileClose",    "ActionFilePrint", "ActionFilePrintPreview", "EditCopy",
    "EditSelectAll",      "EditFind",        "EditSearchGlobal",       "ActionViewHand",
    "ActionAutoScroll",   "TreeGoBack",      "TreeGoForward",          "ActionFirstItem",
    "ActionPreviousItem", "ActionNextItem",  "ActionLastItem",         "ActionNavDocBeginning",
    "ActionNavDocEnd"};
// Open and Save... of the attachment list follow its selection, which these states leave empty.
const std::set<std::string> kNoAttachment = {"pmiAtOpen", "pmiAtSaveas"};

// `a` is taken by value, so the constant sets are never changed; with(kNeedBook, kNoAttachment)
// yields all 19 names.
std::set<std::string> with(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// NothingOpenHistoryLeft shows that history alone enables neither Back nor Forward. BarsHidden
// expects the same commands as MiddleOfHistory and differs only in the marks.
const RulesCase kRules[] = {
    {"NothingOpen", false, false, false, false, false, true, with(kNeedBook, kNoAttachment)},
    {"NothingOpenHistoryLeft", false, true, true, false, false, true, with(kNeedBook, kNoAttachment)},
    {"FreshBook", true, false, false, false, false, true,
     with({"TreeGoBack", "TreeGoForward"}, kNoAttachment)},
    {"MiddleOfHistory", true, true, true, false, false, true, kNoAttachment},
    {"AtNewestVisit", true, true, false, false, false, true, with({"TreeGoForward"}, kNoAttachment)},
    {"PrintForbidden", true, true, true, true, false, true,
     with({"ActionFilePrint", "ActionFilePrintPreview"}, kNoAttachment)},
    {"CopyForbidden", true, true, true, false, true, true,
     with({"EditCopy", "EditSelectAll"}, kNoAttachment)},
    {"BarsHidden", true, true, true, false, false, false, kNoAttachment},
};

class CommandRulesTest : public testing::TestWithParam<RulesCase> {};

TEST_P(CommandRulesTest, EnablesByWindowState) {
  readertest::app();
  const RulesCase& c = GetParam();
  QObject owner;
  ReaderActions actions(&owner);
  // Every command gets a no-op handler first. UnboundCommandsStayDisabled shows that a command
  // without one stays disabled, so without this no row could expect anything enabled.
  for (QAction* action : actions.all()) actions.bind(action, [] {});
  WindowState state;
  state.setConnected(c.connected);
  state.setCanGoBack(c.canGoBack);
  state.setCanGoForward(c.canGoForward);
  state.setDisablePrint(c.disablePrint);
  state.setDisableCopy(c.disableCopy);
  state.setToolbarVisible(c.barsVisible);
  state.setStatusbarVisible(c.barsVisible);
  actions.ActionList1Update(state);
  for (QAction* action : actions.all()) {
    if (!action->isVisible()) continue;  // hidden commands (Tree Panel) are never enabled
    const std::string name = action->objectName().toStdString();
    EXPECT_EQ(action->isEnabled(), c.disabled.count(name) == 0) << name;
  }
  EXPECT_EQ(actions.ActionViewToolbar->isChecked(), c.barsVisible);
  EXPECT_EQ(actions.ActionViewStatusbar->isChecked(), c.barsVisible);
}

// The row name becomes the test name, so each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(States, CommandRulesTest, testing::ValuesIn(kRules),
                         [](const testing::TestParamInfo<RulesCase>& param) { return param.param.name; });

// The same connected state is applied before and after binding. Only the binding changes between
// the two calls, and ActionNextItem goes from disabled to enabled.
TEST(CommandRules, UnboundCommandsStayDisabled) {
  readertest::app();
  QObject owner;
  ReaderActions actions(&owner);
  WindowState state;
  state.setConnected(true);
  actions.ActionList1Update(state);
  EXPECT_FALSE(actions.ActionNextItem->isEnabled());
  actions.bind(actions.ActionNextItem, [] {});
  actions.ActionList1Update(state);
  EXPECT_TRUE(actions.ActionNextItem->isEnabled());
}

}  // namespace
}  // namespace reader
