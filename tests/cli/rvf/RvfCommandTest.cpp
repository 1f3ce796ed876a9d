// `qvt rvf` end to end: the JSON model of a written document, the plain text, a damaged
// document (still exit 0, "ok" false) and the usage errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "rvfwriter/RvfWriter.h"
#include "tests/support/QvtRunner.h"

namespace {

using namespace richdoc;
using qvtest::CommandRun;

CommandRun runQvt(const std::string& arguments) { return qvtest::qvt(arguments); }
class RvfCommand : public testing::Test {
 protected:
  void SetUp() override {
    // One file name per process, removed after each test; write() overwrites it on every call.
    path_ = std::filesystem::temp_directory_path() / ("qvt-rvf-test-" + std::to_string(::getpid()) + ".rvf");
  }
  void TearDown() override { std::filesystem::remove(path_); }

  std::string write(const std::vector<uint8_t>& bytes) {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path_.string();
  }

  std::filesystem::path path_;
};

std::vector<uint8_t> sampleDocument() {
  // Starts from the reader's initial style and makes text style 1 bold italic, which the JSON must
  // report back by flag name.
  TRVStyle style = TRVStyle::readerInitialStyle();
  style.TextStyles[1].Style = {TFontStyle::fsBold, TFontStyle::fsItalic};
  TRVRootData doc(&style);
  auto text = std::make_unique<TRVTextItemInfo>(1);
  text->ItemText = u"Caf\u00e9";
  text->setTag("target");
  text->Checkpoint = std::make_unique<TRVCPInfo>();
  text->Checkpoint->Name = "top";
  doc.addItem(std::move(text));
  doc.addItem(std::make_unique<TRVBreakItemInfo>());
  auto table = std::make_unique<TRVTableItemInfo>(&style);
  // One row and two columns; only cell (0, 1) gets text, so it is the second cell in the JSON.
  table->reset(1, 2);
  table->Cells(0, 1)->GetItem(0).ItemText = u"cell";
  doc.addItem(std::move(table));
  // The stream holds the items in the order text, break, table, matching the three JSON items.
  return rvfwriter::writeDocumentStream(doc, style);
}

TEST_F(RvfCommand, JsonDescribesTheLoadedModel) {
  CommandRun run = runQvt("rvf " + write(sampleDocument()) + " --json");
  ASSERT_EQ(run.status, 0);
  auto j = nlohmann::json::parse(run.out);
  // A clean load reports ok true and no warnings.
  EXPECT_TRUE(j["ok"].get<bool>());
  EXPECT_TRUE(j["warnings"].empty());
  ASSERT_EQ(j["textStyles"].size(), 6u);
  EXPECT_EQ(j["textStyles"][1]["Style"], nlohmann::json({"fsBold", "fsItalic"}));
  EXPECT_EQ(j["textStyles"][0]["Color"], 0xFF000008u);
  EXPECT_EQ(j["paraStyles"][1]["Alignment"], "rvaCenter");
  ASSERT_EQ(j["items"].size(), 3u);
  EXPECT_EQ(j["items"][0]["Text"], "Caf\u00e9");
  EXPECT_EQ(j["items"][0]["Tag"], "target");
  EXPECT_EQ(j["items"][0]["Checkpoint"]["Name"], "top");
  EXPECT_EQ(j["items"][0]["ItemOptions"], nlohmann::json({"rvioUnicode"}));
  // An item without a tag reports null, not an empty string.
  EXPECT_EQ(j["items"][1]["Tag"], nullptr);
  EXPECT_EQ(j["items"][1]["Break"]["Style"], "rvbsLine");
  EXPECT_EQ(j["items"][2]["Table"]["Cols"], 2);
  EXPECT_EQ(j["items"][2]["Table"]["Cells"][1]["Items"][0]["Text"], "cell");
  EXPECT_EQ(j["endCheckpoint"], nullptr);
  // The text field is pinned byte for byte, including what the break and the table contribute.
  EXPECT_EQ(j["text"], "Caf\u00e9\r \r\r\rcell\r");
}

TEST_F(RvfCommand, TextOfADamagedDocumentIsItsReadableBeginning) {
  std::vector<uint8_t> bytes = sampleDocument();
  std::string damaged(bytes.begin(), bytes.end());
  // The appended lines follow the valid stream and do not form a record the reader accepts, so
  // everything before them must still load.
  damaged += "-8 x\r\n0 1 0 0 0 0\r\nlost\r\n";
  CommandRun text = runQvt("rvf " + write({damaged.begin(), damaged.end()}) + " --text");
  EXPECT_EQ(text.status, 0);
  // The damaged file gives exactly the intact document's text; the appended part adds nothing.
  EXPECT_EQ(text.out, "Caf\u00e9\r \r\r\rcell\r");
  // Reuses the damaged file already at path_; the JSON run still exits 0 but reports ok false.
  CommandRun json = runQvt("rvf " + path_.string() + " --json");
  EXPECT_EQ(json.status, 0);
  EXPECT_FALSE(nlohmann::json::parse(json.out)["ok"].get<bool>());
}

TEST_F(RvfCommand, UsageAndMissingFiles) {
  EXPECT_EQ(runQvt("rvf").status, 2);
  // Gives status 2 even though "x" does not exist, so the option conflict is reported ahead of the
  // missing file.
  EXPECT_EQ(runQvt("rvf x --text --json").status, 2);
  // A missing file is a runtime failure with status 1, not a usage error.
  EXPECT_EQ(runQvt("rvf /nonexistent/qvt.rvf --text").status, 1);
}

}  // namespace
