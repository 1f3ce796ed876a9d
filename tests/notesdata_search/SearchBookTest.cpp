// The search over a real notes book: collected through the data module (table walk, item
// query, RVF documents as linear text, attachments), matched by the worker.
#include <gtest/gtest.h>

#include "notesdata/search/SearchCollector.h"
#include "notesdata/search/SearchTdmSource.h"
#include "notesdata/search/SearchThread.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "rvfwriter/RvfWriter.h"
#include "tests/notesdata_dm/BookFixture.h"

namespace notesdata {
namespace {

using dmtest::item;
using dmtest::notebook;

// A document of paragraphs, the last one followed by a one-cell table.
std::vector<uint8_t> document(std::vector<std::u16string> paragraphs, std::u16string cell = {}) {
  // The style is handed by address to the root data and to the table, and again to the writer, so
  // it has to live until writeDocumentStream has returned.
  richdoc::TRVStyle style = richdoc::TRVStyle::readerInitialStyle();
  richdoc::TRVRootData doc(&style);
  for (const std::u16string& text : paragraphs) {
    // Each string becomes its own text item, and the collected linear text ends each one with a
    // CR, as the Plan document's expected text shows.
    auto textItem = std::make_unique<richdoc::TRVTextItemInfo>(0);
    textItem->ItemText = text;
    doc.addItem(std::move(textItem));
  }
  // An empty cell argument means no table, so any table built here holds non-empty text.
  if (!cell.empty()) {
    auto table = std::make_unique<richdoc::TRVTableItemInfo>(&style);
    // The grid has to be sized to one row and one column before Cells(0, 0) is reached; the text
    // goes into that cell's first item.
    table->reset(1, 1);
    table->Cells(0, 0)->GetItem(0).ItemText = cell;
    doc.addItem(std::move(table));
  }
  return rvfwriter::writeDocumentStream(doc, style);
}

// Scope with notebook 3 (Home) selected and no focused item, so only the whole-book and notebook
// scopes can yield records.
class NoTree : public SearchTreeScope {
 public:
  std::optional<int32_t> SelectedNoteID() const override { return 3; }
  std::optional<int32_t> FocusedItemID() const override { return std::nullopt; }
  std::vector<int32_t> FocusedSubtreeItemIDs() const override { return {}; }
};

class SearchBook : public dmtest::BookFixture {
 protected:
  // Book order: Work (ID 5) holding Plan and the encrypted Hidden, then Home (ID 3) holding List,
  // plus one attachment on item 7 of notebook 3.
  void SetUp() override {
    dmtest::NotesBook book;
    book.ItemPassword = "secret";
    auto work = notebook(5, 0, u"Work");
    auto plan = item(1, 0, 0, u"Plan & budget");
    plan.RVFData = document({u"budget for the year", u"second budget line"}, u"budget cell");
    plan.ImageIndex = 23;  // the book's third own picture, stored as 100002
    auto hidden = item(2, 0, 1, u"Hidden budget");
    hidden.RVFData = document({u"budget inside"});
    // Encrypted, so the collector yields its caption and not its document, as the record at index
    // 2 shows.
    hidden.Encrypt = true;
    work.Items = {plan, hidden};
    auto home = notebook(3, 1, u"Home");
    auto list = item(7, 0, 0, u"List");
    list.RVFData = document({u"nothing here"});
    home.Items = {list};
    book.Notebooks = {work, home};
    dmtest::BookAttachment sheet;
    sheet.AID = 11;
    sheet.PID = 3;
    sheet.NID = 7;
    sheet.Name = u"sheet.xls";
    sheet.Cmt = u"the budget";
    sheet.File = {1, 2, 3};
    book.Attachments = {sheet};
    open(book);
  }

  // Collects documents, titles and attachments with default find options and no message callback
  // into the member input.
  CollectOutcome collect(SearchScope scope) {
    TdmSearchSource source(*dm);
    NoTree tree;
    TSearchCollector collector(source, tree);
    return collector.CollectSearchInput(input, kSearchContent | kSearchTitles | kSearchAttachments, scope,
                                        TFindOptions{}, cancelled, {});
  }

  TSearchInput input;
  std::atomic<bool> cancelled{false};
};

TEST_F(SearchBook, CollectsCaptionsDocumentsAndAttachmentsInBookOrder) {
  ASSERT_EQ(collect(SearchScope::kAllNotebooks), CollectOutcome::kCompleted);
  // Six records: Plan's caption and document, Hidden's caption, List's caption and document, then
  // the sheet attachment after List's records.
  ASSERT_EQ(input.size(), 6u);
  EXPECT_EQ(input[0].Kind, TQVSearchKind::skCaption);
  EXPECT_EQ(input[0].sPlainText, u"Plan & budget");
  EXPECT_EQ(input[0].NoteID, 5);
  EXPECT_EQ(input[0].ItemImgIdx, 23);
  EXPECT_EQ(input[1].Kind, TQVSearchKind::skNode);
  // Each paragraph ends with CR; the table adds one CR of its own before the cell's paragraph,
  // which ends with CR too.
  EXPECT_EQ(input[1].sPlainText, u"budget for the year\rsecond budget line\r\rbudget cell\r");
  EXPECT_EQ(input[2].sPlainText, u"Hidden budget");  // the encrypted item: its caption only
  EXPECT_EQ(input[3].ItemID, 7);
  EXPECT_EQ(input[5].Kind, TQVSearchKind::skAttach);
  EXPECT_EQ(input[5].sPlainText, u"sheet.xls");
  EXPECT_EQ(input[5].sComment, u"the budget");
  EXPECT_EQ(input[5].AttachID, 11);
}

TEST_F(SearchBook, FindsTheHitsAtTheirLinearPositions) {
  ASSERT_EQ(collect(SearchScope::kAllNotebooks), CollectOutcome::kCompleted);
  TSearchResults results;
  TFindOptions options;
  options.WholeWord = true;
  std::string label;
  TSearchThreadEvents events;
  events.SetLabel = [&](const std::string& text) { label = text; };
  // Default options are caseless, so "Budget" finds "budget"; whole word keeps it from matching
  // inside longer words.
  TSearchThread worker("Budget", input, results, options, events);
  worker.WaitFor();
  // Six hits: Plan's caption plus three document hits, Hidden's caption, and the attachment
  // comment; the three items are Plan, Hidden and List.
  EXPECT_EQ(label, "Search \"Budget\" (6 hits in 3 items)");
  ASSERT_EQ(results.ResultItems.size(), 3u);
  const auto& planHits = results.ResultHits[0];
  ASSERT_EQ(planHits.size(), 3u);
  // Positions are 1-based UTF-16 units: "budget for the year\r" is 20 units and "second " 7,
  // giving 28; both paragraphs take 39 units and the table's CR one more, giving 41.
  EXPECT_EQ(planHits[0]->MatchPos, 1);
  EXPECT_EQ(planHits[1]->MatchPos, 28);  // after "budget for the year\rsecond "
  EXPECT_EQ(planHits[1]->After, " line\r");
  EXPECT_EQ(planHits[2]->MatchPos, 41);  // the table's paragraph break, then the cell's
  EXPECT_EQ(results.ResultItems[1]->Before, "Hidden budget");
  // A caption hit counts but adds no hit row, so Hidden's list of hits stays empty.
  EXPECT_TRUE(results.ResultHits[1].empty());
  // The attachment's name does not match, so its row shows the comment instead.
  EXPECT_EQ(results.ResultHits[2][0]->Before, "the budget");
}

TEST_F(SearchBook, NotebookScopeUsesTheSelectedTab) {
  ASSERT_EQ(collect(SearchScope::kNotebook), CollectOutcome::kCompleted);
  ASSERT_EQ(input.size(), 3u);
  // Only Home's caption, document and attachment remain, each with the tab's notebook ID.
  for (const TSearchData& data : input) EXPECT_EQ(data.NoteID, 3);
}

class SearchBrokenBook : public dmtest::BookFixture {};

// The engine error raised while walking the notebook's items leaves CollectSearchInput as an
// exception, not as an outcome value.
TEST_F(SearchBrokenBook, NotebookWithoutItemTableEndsTheCollectionWithTheEngineError) {
  dmtest::NotesBook book;
  auto broken = notebook(4, 0, u"Broken");
  broken.HasItemTable = false;
  book.Notebooks = {broken};
  open(book);
  TdmSearchSource source(*dm);
  NoTree tree;
  TSearchCollector collector(source, tree);
  TSearchInput input;
  std::atomic<bool> cancelled{false};
  EXPECT_THROW(collector.CollectSearchInput(input, kSearchContent, SearchScope::kAllNotebooks, TFindOptions{},
                                            cancelled, {}),
               dbengine::EABSException);
}

}  // namespace
}  // namespace notesdata
