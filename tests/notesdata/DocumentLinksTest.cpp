// Links and anchors read from document models built by the content writer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bookbuilder/DocumentContent.h"
#include "notesdata/links/DocumentLinks.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFReader.h"

namespace notesdata {
namespace {

// The style is declared before root because root keeps its address, and members are initialised in
// declaration order.
struct LoadedDocument {
  richdoc::TRVStyle style = richdoc::TRVStyle::readerInitialStyle();
  richdoc::TRVRootData root{&style};

  explicit LoadedDocument(const char* content) {
    // Writes the JSON content as an RVF stream, then loads it into root.
    auto stream = bookbuilder::BuildDocumentContent(nlohmann::json::parse(content), "", ".");
    // EXPECT rather than ASSERT, since gtest's fatal assertions cannot be used in a constructor.
    EXPECT_TRUE(richdoc::rvf::LoadRVFFromStream(root, stream).ok);
  }
};

TEST(DocumentLinks, NumbersLinksInDocumentOrderWithCellsRowByRow) {
  LoadedDocument doc(R"([
    {"p": ["See ", {"text": "intro", "link": "#Intro"}, " and ", {"text": "item", "link": "qvb://7/42"}]},
    {"table": [[[{"text": "r1c1", "link": "qvt://A1"}], "plain"],
               [{"content": [{"anchor": "InCell"}, {"p": [{"text": "r2c1", "link": "qvt://A2"}]}]},
                [{"text": "r2c2", "link": "https://example.org"}]]]},
    {"anchor": "Intro"},
    {"p": [{"text": "after", "link": "qvt://P7/N1/BxIntrox"}]}
  ])");
  std::vector<DocumentLink> links = CollectDocumentLinks(doc.root);
  ASSERT_EQ(links.size(), 6u);
  const char* targets[] = {"#Intro",   "qvb://7/42",          "qvt://A1",
                           "qvt://A2", "https://example.org", "qvt://P7/N1/BxIntrox"};
  for (size_t i = 0; i < links.size(); ++i) {
    // Jump numbers run 0 to 5 in the order the targets list them.
    EXPECT_EQ(links[i].Jump, static_cast<int32_t>(i));
    EXPECT_EQ(links[i].Target, targets[i]);
  }
  EXPECT_EQ(links[0].Text, "intro");
  // Index 4 is r2c2: cells count row by row, so r1c1 is 2, r2c1 is 3 and r2c2 is 4.
  EXPECT_EQ(links[4].Text, "r2c2");

  auto anchors = CollectAnchorNames(doc.root);
  // Anchors inside table cells are found as well as those in the body.
  EXPECT_EQ(anchors, (std::unordered_set<std::string>{"Intro", "InCell"}));
}

TEST(DocumentLinks, PlainDocumentHasNone) {
  LoadedDocument doc(R"(["just text", {"p": [{"text": "bold", "bold": true}]}])");
  // Bold formatting alone is neither a link nor an anchor.
  EXPECT_TRUE(CollectDocumentLinks(doc.root).empty());
  EXPECT_TRUE(CollectAnchorNames(doc.root).empty());
}

}  // namespace
}  // namespace notesdata
