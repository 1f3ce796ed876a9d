// Collecting the search input from the book.
#include "notesdata/search/SearchCollector.h"

#include <optional>
#include <unordered_set>

namespace notesdata {
namespace {

// Which item rows of the notebook walk are used.
class RowFilter {
 public:
  // kNotebook counts as every row here because the notebook walk already limits it to the selected
  // notebook.
  RowFilter(SearchScope scope, const SearchTreeScope& tree)
      : all_(scope == SearchScope::kAllNotebooks || scope == SearchScope::kNotebook) {
    if (all_) return;
    const std::optional<int32_t> focused = tree.FocusedItemID();
    // With no focused item the set stays empty, so the subtree and item scopes collect no rows.
    if (!focused) return;
    ids_.insert(*focused);
    if (scope == SearchScope::kSubtree) {
      for (const int32_t id : tree.FocusedSubtreeItemIDs()) ids_.insert(id);
    }
  }

  bool Uses(int32_t itemID) const { return all_ || ids_.contains(itemID); }

 private:
  bool all_;
  std::unordered_set<int32_t> ids_;
};

}  // namespace

TSearchCollector::TSearchCollector(SearchBookSource& source, const SearchTreeScope& tree)
    : source_(source), tree_(tree) {}

CollectOutcome TSearchCollector::CollectSearchInput(TSearchInput& input, SearchFields fields,
                                                    SearchScope scope, const TFindOptions& options,
                                                    const std::atomic<bool>& searchCancelled,
                                                    const std::function<void()>& processMessages) {
  // processMessages may start another search inside this call; the Reset guard clears the flag on
  // every exit, exceptions included.
  if (collecting_) return CollectOutcome::kBusy;
  collecting_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{collecting_};

  // Emptied first so records of an earlier search never mix in.
  ClearSearchInput(input);
  fields = normalizeSearchFields(fields);
  const bool wholeBook = scope == SearchScope::kAllNotebooks;
  // Without a selected notebook, no notebook passes the check in the walk and the input stays
  // empty unless the whole book is searched.
  const std::optional<int32_t> selectedNote = wholeBook ? std::nullopt : tree_.SelectedNoteID();
  const RowFilter filter(scope, tree_);
  const bool withAttachments = (fields & kSearchAttachments) != 0 && source_.HasAttachTable();
  // Read before the walk so a cancel raised before the call skips both walks.
  bool cancelled = searchCancelled.load();

  const auto collectItem = [&](int32_t noteID, const SearchItemRow& row) {
    const auto record = [&](TQVSearchKind kind) -> TSearchData& {
      TSearchData& data = input.emplace_back();
      data.Kind = kind;
      data.sCaption = row.Caption;
      data.ItemImgIdx = row.ImageIndex;
      data.NoteID = noteID;
      data.ItemID = row.ID;
      return data;
    };
    // Each item's records come in this order: caption, document, then one per attachment.
    if (fields & kSearchTitles) record(TQVSearchKind::skCaption).sPlainText = row.Caption;
    if (fields & kSearchContent) {
      // An encrypted item gives no document, no attachments and no pause for the interface.
      if (row.Encrypt && options.SkipEncryptItem) return true;
      std::u16string text = source_.DocumentText(noteID, row);
      record(TQVSearchKind::skNode).sPlainText = std::move(text);
    }
    if (withAttachments) {
      for (SearchAttachRow& attach : source_.AttachRecords(noteID, row.ID)) {
        TSearchData& data = record(TQVSearchKind::skAttach);
        data.sPlainText = std::move(attach.Name);
        data.sComment = std::move(attach.Comment);
        data.AttachID = attach.AID;
      }
    }
    if (processMessages) processMessages();
    cancelled = cancelled || searchCancelled.load();
    // False ends the item walk; the notebook callback then returns false as well, ending the
    // notebook walk.
    return !cancelled;
  };

  if (!cancelled) {
    source_.ForEachNotebook([&](int32_t noteID) {
      // Returning true passes over other notebooks without stopping the walk.
      if (!wholeBook && (!selectedNote || *selectedNote != noteID)) return true;
      source_.ForEachItem(noteID, [&](const SearchItemRow& row) {
        return filter.Uses(row.ID) ? collectItem(noteID, row) : true;
      });
      return !cancelled;
    });
  }
  // Partial records are dropped so a cancelled collection leaves nothing behind.
  if (cancelled) {
    ClearSearchInput(input);
    return CollectOutcome::kCancelled;
  }
  return CollectOutcome::kCompleted;
}

}  // namespace notesdata
