// TRichDocView on the offscreen platform: the linear/document mapping on generated documents,
// clicks on links, anchors, scrolling rules, selection round trips, search in cells and hints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include "richdoc/model/DocumentText.h"
#include "richdoc/view/TRichDocEdit.h"
#include "richdoc/view/TRichDocView.h"
#include "tests/richdoc/viewops/ViewFixtures.h"

namespace richdoc::view {
namespace {

using namespace richdoc::testing;

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(600, 400);
    view.Style() = viewStyle();
  }
  void show() {
    view.Format();
    view.show();
    QApplication::processEvents();
  }
  TRVRootData& doc() { return view.Document(); }

  TRichDocView view;
};

// Every text unit lands on its own character, in order, and maps back to itself.
void checkMapping(const TRichDocView& view) {
  const PositionMap& map = view.Formatted().positions;
  const QTextDocument& document = *view.Formatted().document;
  int previous = -1;
  for (int64_t p = 0; p <= view.Index().length(); ++p) {
    const int at = map.toDocument(p);
    ASSERT_GE(at, previous) << p;
    previous = at;
  }
  for (const IndexedItem& entry : view.Index().items()) {
    if (!entry.item->isText()) continue;
    for (int64_t k = 0; k < entry.length; ++k) {
      const int at = map.toDocument(entry.start + k);
      ASSERT_EQ(document.characterAt(at).unicode(), entry.item->ItemText[size_t(k)]) << entry.start + k;
      ASSERT_EQ(map.toLinear(at), entry.start + k);
    }
    // An empty item at a place with no character of its own (the document's end after a
    // table) shares its document position with the unit before it.
    if (entry.length > 0) {
      ASSERT_EQ(map.toLinear(map.toDocument(entry.end())), entry.end());
    }
  }
}

TEST_F(ViewTest, MappingRoundTripsOnGeneratedDocuments) {
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    doc().Clear();
    fillGenerated(doc(), seed);
    view.Format();
    SCOPED_TRACE(seed);
    checkMapping(view);
  }
}

TEST_F(ViewTest, ClickingALinkPostsItsJumpNumber) {
  text(doc(), u"Before ");
  link(doc(), u"first", "#one");
  TRVTableItemInfo& grid = table(doc(), 1, 1);
  link(cell(grid, 0, 0), u"second", "#two");
  show();
  QSignalSpy jumps(&view, &TRichDocView::OnJump);

  const IndexedItem& target = view.Index()[4];  // the link in the cell, after its "r0c0"
  ASSERT_EQ(target.item->JumpID, 1);
  const QPoint point = view.PointOfLinear(target.start + 2) + QPoint(1, 5);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
  EXPECT_TRUE(jumps.isEmpty());  // posted, not sent
  ASSERT_TRUE(jumps.wait(1000));
  EXPECT_EQ(jumps.takeFirst().at(0).toInt(), 1);

  const TCustomRVData* document = nullptr;
  size_t itemNo = 0;
  ASSERT_TRUE(view.GetJumpPointLocation(1, document, itemNo));
  EXPECT_EQ(TRichDocView::GetItemTag(document, itemNo), "#two");
  EXPECT_FALSE(view.GetJumpPointLocation(2, document, itemNo));

  // Clicking plain text posts nothing.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.PointOfLinear(2) + QPoint(1, 5));
  EXPECT_FALSE(jumps.wait(200));
}

TEST_F(ViewTest, AnchorsScrollToTheTopIncludingAnchorsInCells) {
  for (int i = 0; i < 80; ++i) text(doc(), u"filler line");
  anchor(text(doc(), u"middle"), "middle");
  for (int i = 0; i < 40; ++i) text(doc(), u"filler line");
  TRVTableItemInfo& grid = table(doc(), 3, 1);
  anchor(cell(grid, 2, 0).GetItem(0), "in cell");
  for (int i = 0; i < 80; ++i) text(doc(), u"filler line");
  show();

  const int middle = view.GetCheckpointYEx("middle");
  const int inCell = view.GetCheckpointYEx("in cell");
  EXPECT_GT(middle, 1000);
  EXPECT_GT(inCell, middle);
  ASSERT_TRUE(view.GoToCheckpoint("in cell"));
  // The anchor's line is at the top of the viewport.
  const QPoint top = view.PointOfLinear(view.Index()[size_t(view.Index().find(&cell(grid, 2, 0), 0))].start);
  EXPECT_NEAR(top.y(), 0, 3);
  EXPECT_FALSE(view.GoToCheckpoint("nowhere"));
  EXPECT_EQ(view.GetCheckpointYEx("nowhere"), -1);
}

TEST_F(ViewTest, ScrollingInStepsAndTheStepRules) {
  for (int i = 0; i < 300; ++i) text(doc(), u"line");
  show();
  EXPECT_EQ(view.VSmallStep(), 10);
  view.SetVSmallStep(0);
  EXPECT_EQ(view.VSmallStep(), 10);
  view.SetVSmallStep(-3);
  EXPECT_EQ(view.VSmallStep(), 10);
  view.SetVSmallStep(1);
  EXPECT_EQ(view.VSmallStep(), 1);
  view.SetVSmallStep(10);

  view.ScrollTo(505);
  EXPECT_EQ(view.VPos(), 50);
  view.SetVScrollPos(view.VScrollMax() + 100);
  EXPECT_EQ(view.VPos(), view.VScrollMax());
  view.ScrollTo(0);
  EXPECT_EQ(view.VPos(), 0);

  // A document taller than 32000 steps refuses a step that small while the bar is shown.
  doc().Clear();
  for (int i = 0; i < 3000; ++i) text(doc(), u"line");
  show();
  view.SetVSmallStep(1);
  EXPECT_EQ(view.VSmallStep(), 10);
}

TEST_F(ViewTest, SelectionsRoundTripAndSearchSelectsInsideCells) {
  text(doc(), u"alpha beta");
  TRVTableItemInfo& grid = table(doc(), 2, 2);
  cell(grid, 1, 1).Clear();
  text(cell(grid, 1, 1), u"gamma only here");
  text(doc(), u"omega");
  show();

  struct Case {
    TRVSelection selection;
    QString text;
  };
  for (const Case& c : {Case{{6, 4}, "beta"}, Case{{0, 0}, ""}, Case{{0, 10}, "alpha beta"}}) {
    view.SetSelection(c.selection);
    EXPECT_EQ(view.GetSelection(), c.selection);
    EXPECT_EQ(view.GetSelText(), c.text);
    EXPECT_EQ(view.SelectionExists(), !c.text.isEmpty());
  }
  // A zeroed record puts the caret at the start.
  view.SetSelection({});
  EXPECT_EQ(view.GetSelection(), TRVSelection{});

  // Down from the caret, the word only in a cell is found and selected there.
  ASSERT_TRUE(view.SearchText("only", {TRVSearchOption::rvsroDown}));
  EXPECT_EQ(view.GetSelText(), "only");
  const TRVSelection hit = view.GetSelection();
  EXPECT_EQ(QString::fromStdU16String(view.PlainText().substr(size_t(hit.SelStart), 4)), "only");
  // Not found: the selection stays.
  EXPECT_FALSE(view.SearchText("missing", {TRVSearchOption::rvsroDown}));
  EXPECT_EQ(view.GetSelection(), hit);
  // A range across the table boundary is refused.
  EXPECT_FALSE(view.SetSelectionLinear(2, 15));

  // Multi-cell selections come back as the same cells.
  TRVSelection cells;
  cells.MultiCell = true;
  cells.SelStart = int32_t(view.Index()[1].start);
  cells.StartRow = 0;
  cells.StartCol = 0;
  cells.RowOffs = 1;
  cells.ColOffs = 1;
  view.SetSelection(cells);
  EXPECT_EQ(view.GetSelection(), cells);

  view.SelectAll();
  EXPECT_TRUE(view.GetSelText().startsWith("alpha beta"));
  EXPECT_TRUE(view.GetSelText().endsWith("omega"));
}

TEST_F(ViewTest, HintsComeFromTheItemThenTheHandlerThenTheCell) {
  TCustomRVItemInfo& own = text(doc(), u"own hint here");
  own.setHint("item hint");
  text(doc(), u"handler text");
  TRVTableItemInfo& grid = table(doc(), 1, 1);
  grid.Cells(0, 0)->Hint = "cell hint";
  show();
  view.SetItemHintHandler([](const TCustomRVData*, size_t itemNo, QString& hint) {
    if (itemNo == 1 && hint.isEmpty()) hint = "from handler";
  });
  auto hintAt = [&](size_t entry) {
    return view.HintAt(view.PointOfLinear(view.Index()[entry].start + 1) + QPoint(0, 5));
  };
  EXPECT_EQ(hintAt(0), "item hint");
  EXPECT_EQ(hintAt(1), "from handler");
  EXPECT_EQ(hintAt(3), "cell hint");
}

TEST_F(ViewTest, PrintEditorCopiesTheDocumentOrTheSelection) {
  text(doc(), u"first paragraph");
  text(doc(), u"second paragraph");
  show();
  EXPECT_EQ(view.GetPrintEditor().PlainText(), u"first paragraph\rsecond paragraph");
  view.SetSelectionLinear(6, 9);
  TRichDocEdit& selection = view.GetPrintEditor(true);
  EXPECT_EQ(selection.PlainText(), u"paragraph");
  EXPECT_EQ(selection.Document().toPlainText(), "paragraph");
}

}  // namespace
}  // namespace richdoc::view
