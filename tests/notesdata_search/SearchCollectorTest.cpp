// Collecting the search input over a fake book and tree: record order and kinds, scopes with
// and without a focused item, encrypted items, attachments, cancellation, re-entry and errors.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "base/text/Utf16.h"
#include "dbengine/base/ErrorTable.h"
#include "notesdata/search/SearchCollector.h"

namespace notesdata {
namespace {

// One row of the fake book: the row given to the item walk, the text DocumentText returns for it
// and the records AttachRecords returns.
struct FakeItem {
  SearchItemRow row;
  std::u16string text;
  std::vector<SearchAttachRow> attachments;
};

class FakeBook : public SearchBookSource {
 public:
  // Visits notebooks in vector order and stops as soon as the visitor returns false, which is how
  // a cancel ends the outer walk.
  void ForEachNotebook(const std::function<bool(int32_t)>& visit) override {
    for (const auto& [noteID, items] : notebooks) {
      if (!visit(noteID)) return;
    }
  }
  void ForEachItem(int32_t noteID, const std::function<bool(const SearchItemRow&)>& visit) override {
    // Raised before any row of that notebook is visited, so the error ends the collection partway
    // through the book.
    if (noteID == missingTable)
      dbengine::raiseError(dbengine::ErrorCode::kTableNotExists, {"Table" + std::to_string(noteID)});
    // Only the asked notebook's items are visited, and a false visitor result ends this inner
    // walk.
    for (const auto& [id, items] : notebooks) {
      if (id != noteID) continue;
      for (const FakeItem& item : items) {
        if (!visit(item.row)) return;
      }
    }
  }
  std::u16string DocumentText(int32_t noteID, const SearchItemRow& row) override {
    // Every read is logged so tests can check which documents were loaded and in what order.
    documentsRead.push_back(row.ID);
    return find(noteID, row.ID).text;
  }
  bool HasAttachTable() override { return attachTable; }
  std::vector<SearchAttachRow> AttachRecords(int32_t noteID, int32_t itemID) override {
    return find(noteID, itemID).attachments;
  }

  // Notebooks in NoteTable order (deliberately not sorted by ID).
  std::vector<std::pair<int32_t, std::vector<FakeItem>>> notebooks;
  bool attachTable = true;
  // -1 matches no notebook here, so no error is raised unless a test sets a real ID.
  int32_t missingTable = -1;
  std::vector<int32_t> documentsRead;

 private:
  // Throws for an item outside the book, so a collector asking for one makes the test fail loudly.
  const FakeItem& find(int32_t noteID, int32_t itemID) const {
    for (const auto& [id, items] : notebooks) {
      for (const FakeItem& item : items) {
        if (id == noteID && item.row.ID == itemID) return item;
      }
    }
    throw std::logic_error("no such item");
  }
};

class FakeTree : public SearchTreeScope {
 public:
  std::optional<int32_t> SelectedNoteID() const override { return selectedNote; }
  std::optional<int32_t> FocusedItemID() const override { return focusedItem; }
  // The subtree is reported only while an item has focus, as the SubtreeWithoutFocus case needs.
  std::vector<int32_t> FocusedSubtreeItemIDs() const override {
    return focusedItem ? subtree : std::vector<int32_t>{};
  }

  std::optional<int32_t> selectedNote;
  std::optional<int32_t> focusedItem;
  std::vector<int32_t> subtree;
};

// Derives every field from the ID: item(71) gives caption "Caption 71", image index 710 and
// document "Text 71".
FakeItem item(int32_t id, bool encrypt = false, std::vector<SearchAttachRow> attachments = {}) {
  return FakeItem{SearchItemRow{id, text::utf8ToUtf16("Caption " + std::to_string(id)), id * 10, encrypt},
                  text::utf8ToUtf16("Text " + std::to_string(id)), std::move(attachments)};
}

class Collection : public testing::Test {
 protected:
  Collection() {
    // Notebook 7 comes before notebook 2 to show the walk keeps table order; item 72 carries two
    // attachments, the second with an empty comment.
    book.notebooks = {{7, {item(71), item(72, false, {{1, u"a.txt", u"first"}, {2, u"b.txt", u""}})}},
                      {2, {item(21), item(22), item(23), item(24)}}};
  }

  CollectOutcome collect(SearchFields fields, SearchScope scope, std::function<void()> processMessages = {}) {
    TSearchCollector collector(book, tree);
    return collector.CollectSearchInput(input, fields, scope, options, cancelled, processMessages);
  }

  std::vector<int32_t> itemIDs() const {
    std::vector<int32_t> ids;
    for (const TSearchData& data : input) ids.push_back(data.ItemID);
    return ids;
  }

  FakeBook book;
  FakeTree tree;
  TFindOptions options;
  std::atomic<bool> cancelled{false};
  TSearchInput input;
};

TEST_F(Collection, WholeBookInTableOrderWithKindsPerItem) {
  input.push_back(TSearchData{});  // a previous search's input is replaced
  ASSERT_EQ(collect(kSearchContent | kSearchTitles | kSearchAttachments, SearchScope::kAllNotebooks),
            CollectOutcome::kCompleted);
  // Per item: caption, document, then attachments. Notebook 7 gives 2 + 4 records and notebook 2
  // gives 4 × 2, so 14.
  ASSERT_EQ(input.size(), 14u);
  EXPECT_EQ(itemIDs(), (std::vector<int32_t>{71, 71, 72, 72, 72, 72, 21, 21, 22, 22, 23, 23, 24, 24}));
  const TSearchData& caption = input[0];
  EXPECT_EQ(caption.Kind, TQVSearchKind::skCaption);
  EXPECT_EQ(caption.sCaption, u"Caption 71");
  EXPECT_EQ(caption.sPlainText, u"Caption 71");
  EXPECT_EQ(caption.ItemImgIdx, 710);
  EXPECT_EQ(caption.NoteID, 7);
  const TSearchData& document = input[1];
  EXPECT_EQ(document.Kind, TQVSearchKind::skNode);
  EXPECT_EQ(document.sCaption, u"Caption 71");
  EXPECT_EQ(document.sPlainText, u"Text 71");
  // Index 4 is the first attachment of item 72, after its caption at 2 and its document at 3.
  const TSearchData& attach = input[4];
  EXPECT_EQ(attach.Kind, TQVSearchKind::skAttach);
  EXPECT_EQ(attach.sPlainText, u"a.txt");
  EXPECT_EQ(attach.sComment, u"first");
  EXPECT_EQ(attach.AttachID, 1);
  EXPECT_EQ(attach.ItemID, 72);
  EXPECT_EQ(input[5].AttachID, 2);
}

TEST_F(Collection, NoFieldsMeansDocuments) {
  // With no field bits only document records are made: one per item, six in all.
  collect(0, SearchScope::kAllNotebooks);
  ASSERT_EQ(input.size(), 6u);
  for (const TSearchData& data : input) EXPECT_EQ(data.Kind, TQVSearchKind::skNode);
}

TEST_F(Collection, WithoutAttachTableNoAttachmentRecords) {
  // Only attachments were asked for and the table is absent, so nothing is collected.
  book.attachTable = false;
  collect(kSearchAttachments, SearchScope::kAllNotebooks);
  EXPECT_TRUE(input.empty());
}

struct ScopeCase {
  const char* name;
  SearchScope scope;
  std::optional<int32_t> selectedNote;
  std::optional<int32_t> focusedItem;
  std::vector<int32_t> expected;
};

class CollectionScope : public Collection, public testing::WithParamInterface<ScopeCase> {};

// The subtree is fixed to 23 and 24; with focus on 22 the subtree scope yields 22 followed by
// those two.
TEST_P(CollectionScope, UsesTheItemsInScope) {
  tree.selectedNote = GetParam().selectedNote;
  tree.focusedItem = GetParam().focusedItem;
  tree.subtree = {23, 24};
  collect(kSearchContent, GetParam().scope);
  EXPECT_EQ(itemIDs(), GetParam().expected);
}

// The tab decides the notebook for every scope but the whole book; subtree and item scopes need a
// focused item, and a focused ID that is not in the selected notebook matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionScope,
    testing::Values(
        ScopeCase{"WholeBookIgnoresTab", SearchScope::kAllNotebooks, 2, 22, {71, 72, 21, 22, 23, 24}},
        ScopeCase{"Notebook", SearchScope::kNotebook, 2, std::nullopt, {21, 22, 23, 24}},
        ScopeCase{"NotebookWithoutTab", SearchScope::kNotebook, std::nullopt, std::nullopt, {}},
        ScopeCase{"Subtree", SearchScope::kSubtree, 2, 22, {22, 23, 24}},
        ScopeCase{"SubtreeWithoutFocus", SearchScope::kSubtree, 2, std::nullopt, {}},
        ScopeCase{"Item", SearchScope::kItem, 2, 22, {22}},
        ScopeCase{"ItemWithoutFocus", SearchScope::kItem, 2, std::nullopt, {}},
        ScopeCase{"ItemOfAnotherNotebookMatchesNoRow", SearchScope::kItem, 7, 22, {}}),
    [](const testing::TestParamInfo<ScopeCase>& param) { return std::string(param.param.name); });

TEST_F(Collection, EncryptedItemGivesOnlyItsCaptionWhenDocumentsAreSearched) {
  // Item 11 is encrypted and has an attachment; item 12 is plain.
  book.notebooks = {{1, {item(11, true, {{5, u"secret.txt", u""}}), item(12)}}};
  int pauses = 0;
  collect(kSearchContent | kSearchTitles | kSearchAttachments, SearchScope::kAllNotebooks, [&] { ++pauses; });
  // With documents searched, the encrypted item gives its caption and no attachment record; item
  // 12 adds caption and document.
  ASSERT_EQ(input.size(), 3u);
  EXPECT_EQ(input[0].Kind, TQVSearchKind::skCaption);
  EXPECT_EQ(input[0].ItemID, 11);
  EXPECT_EQ(input[1].ItemID, 12);
  // Only item 12's document was read, and the callback ran once, matching that one read.
  EXPECT_EQ(book.documentsRead, (std::vector<int32_t>{12}));
  EXPECT_EQ(pauses, 1);
}

TEST_F(Collection, EncryptedItemKeepsItsAttachmentsWhenDocumentsAreNotSearched) {
  book.notebooks = {{1, {item(11, true, {{5, u"secret.txt", u""}})}}};
  collect(kSearchAttachments, SearchScope::kAllNotebooks);
  ASSERT_EQ(input.size(), 1u);
  // Documents are not searched here, so the encrypted item's attachment is collected and no
  // document is read.
  EXPECT_EQ(input[0].Kind, TQVSearchKind::skAttach);
  EXPECT_TRUE(book.documentsRead.empty());
}

TEST_F(Collection, CancelDuringCollectionStopsBothWalksAndEmptiesTheInput) {
  int pauses = 0;
  const CollectOutcome outcome = collect(kSearchContent, SearchScope::kAllNotebooks, [&] {
    // The third call raises the cancel flag.
    if (++pauses == 3) cancelled = true;
  });
  EXPECT_EQ(outcome, CollectOutcome::kCancelled);
  // Records already collected are dropped on cancel.
  EXPECT_TRUE(input.empty());
  EXPECT_EQ(pauses, 3);
  // No document is read after the cancel and no further pause follows, so both the notebook walk
  // and the item walk stopped at the third document, 21.
  EXPECT_EQ(book.documentsRead, (std::vector<int32_t>{71, 72, 21}));
}

TEST_F(Collection, CancelHandlerMayClearTheInputWhileCollecting) {
  const CollectOutcome outcome = collect(kSearchContent | kSearchTitles, SearchScope::kAllNotebooks, [&] {
    cancelled = true;
    // The callback empties the input under the collector, so the collector must not depend on the
    // records it has already pushed.
    ClearSearchInput(input);
  });
  EXPECT_EQ(outcome, CollectOutcome::kCancelled);
  EXPECT_TRUE(input.empty());
}

TEST_F(Collection, CancelRaisedBeforehandCollectsNothing) {
  cancelled = true;
  EXPECT_EQ(collect(kSearchContent, SearchScope::kAllNotebooks), CollectOutcome::kCancelled);
  // A flag raised before the call stops the walk before any document is read.
  EXPECT_TRUE(book.documentsRead.empty());
}

TEST_F(Collection, SecondSearchWhileCollectingIsRefused) {
  TSearchCollector collector(book, tree);
  TSearchInput other;
  std::vector<CollectOutcome> nested;
  const auto outcome = collector.CollectSearchInput(
      input, kSearchContent, SearchScope::kAllNotebooks, options, cancelled, [&] {
        // Re-entering the same collector from its own callback is refused with kBusy and leaves
        // other untouched.
        nested.push_back(collector.CollectSearchInput(other, kSearchContent, SearchScope::kAllNotebooks,
                                                      options, cancelled, {}));
      });
  EXPECT_EQ(outcome, CollectOutcome::kCompleted);
  EXPECT_EQ(input.size(), 6u);
  // One refusal per callback, six in all for the six documents, while the outer call still
  // completes.
  EXPECT_EQ(nested, std::vector<CollectOutcome>(6, CollectOutcome::kBusy));
  EXPECT_TRUE(other.empty());
}

TEST_F(Collection, EngineErrorEndsTheCollectionAndLeavesTheCollectorUsable) {
  book.missingTable = 2;
  TSearchCollector collector(book, tree);
  try {
    collector.CollectSearchInput(input, kSearchContent, SearchScope::kAllNotebooks, options, cancelled, {});
    FAIL() << "no error";
  } catch (const dbengine::EABSException& error) {
    // The fake raised kTableNotExists for table 2; this is the code the exception reports for it.
    EXPECT_EQ(error.code(), 30396);
  }
  // With the table back, the same collector runs to completion, so the failure left it free for a
  // new call.
  book.missingTable = -1;
  EXPECT_EQ(
      collector.CollectSearchInput(input, kSearchContent, SearchScope::kAllNotebooks, options, cancelled, {}),
      CollectOutcome::kCompleted);
  EXPECT_EQ(input.size(), 6u);
}

}  // namespace
}  // namespace notesdata
