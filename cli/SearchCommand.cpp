// `qvt search FILE TEXT`: the reader's search over a notes book from the command line: the
// same collection, pattern and matching, printed as the result panel's two-level list.
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/NotesBookSession.h"
#include "notesdata/records/ItemTree.h"
#include "notesdata/search/SearchCollector.h"
#include "notesdata/search/SearchTdmSource.h"
#include "notesdata/search/SearchThread.h"

namespace {

using namespace notesdata;

struct SearchOptions {
  qvt::BookOptions book;
  std::string text;
  std::string scope = "file";
  std::optional<int32_t> note;
  std::optional<int32_t> item;
  bool content = false;
  bool titles = false;
  bool attachments = false;
  bool wholeWord = false;
  bool matchCase = false;
  bool regularExp = false;
  bool json = false;
};

// The selected tab and focused node the reader would have: --note and --item. The focused
// item must be a node of that notebook's tree; its subtree is taken from the linked tree.
class CommandLineTree : public SearchTreeScope {
 public:
  CommandLineTree(Tdm& dm, std::optional<int32_t> note, std::optional<int32_t> item) : note_(note) {
    if (!note || !item) return;
    const std::vector<TItemTreeRow> rows = dm.GetItemTreeRows(*note);
    std::vector<ItemLink> links;
    for (const TItemTreeRow& row : rows) links.push_back(row.link());
    const ItemForest forest = BuildItemTree(links);
    const size_t focused = forest.findInTreeOrder(links, *item);
    if (focused == ItemForest::kNoParent) return;
    focused_ = *item;
    std::vector<size_t> pending(forest.children[focused].rbegin(), forest.children[focused].rend());
    while (!pending.empty()) {  // depth-first, children in order; the forest has no cycles
      const size_t node = pending.back();
      pending.pop_back();
      below_.push_back(links[node].ID);
      pending.insert(pending.end(), forest.children[node].rbegin(), forest.children[node].rend());
    }
  }
  std::optional<int32_t> SelectedNoteID() const override { return note_; }
  std::optional<int32_t> FocusedItemID() const override { return focused_; }
  std::vector<int32_t> FocusedSubtreeItemIDs() const override { return below_; }

 private:
  std::optional<int32_t> note_;
  std::optional<int32_t> focused_;
  std::vector<int32_t> below_;
};

const char* kindName(TQVSearchKind kind) {
  switch (kind) {
    case TQVSearchKind::skNode:
      return "document";
    case TQVSearchKind::skCaption:
      return "caption";
    case TQVSearchKind::skAttach:
      return "attachment";
  }
  return "";
}

nlohmann::json rowJson(const TSearchResultData& row) {
  return {{"kind", kindName(row.Kind)}, {"before", row.Before},     {"middle", row.Middle},
          {"after", row.After},         {"matchPos", row.MatchPos}, {"matchLen", row.MatchLen},
          {"attachId", row.AttachID},   {"count", row.Count}};
}

// Line breaks inside a hit's texts would break the listing; they are shown as spaces.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  return text;
}

int runSearch(const SearchOptions& options) {
  TFindOptions find;
  find.WholeWord = options.wholeWord;
  find.MatchCase = options.matchCase;
  find.RegularExp = options.regularExp;
  find.SkipEncryptItem = true;
  const std::map<std::string, SearchScope> scopes = {{"file", SearchScope::kAllNotebooks},
                                                     {"notebook", SearchScope::kNotebook},
                                                     {"subtree", SearchScope::kSubtree},
                                                     {"item", SearchScope::kItem}};
  const SearchScope scope = scopes.at(options.scope);

  qvt::NotesBookSession session(options.book);
  TdmSearchSource source(session.dm());
  const CommandLineTree tree(session.dm(), options.note, options.item);
  TSearchCollector collector(source, tree);
  TSearchInput input;
  const std::atomic<bool> cancelled{false};
  collector.CollectSearchInput(input,
                               searchFieldsFromBoxes(options.content, options.titles, options.attachments),
                               scope, find, cancelled, {});

  TSearchResults results;
  std::string label;
  TSearchThreadEvents events;
  events.SetLabel = [&label](const std::string& text) { label = text; };
  TSearchThread worker(options.text, input, results, find, events);
  worker.WaitFor();

  if (options.json) {
    nlohmann::json items = nlohmann::json::array();
    for (size_t i = 0; i < results.ResultItems.size(); ++i) {
      const TSearchResultData& item = *results.ResultItems[i];
      nlohmann::json hits = nlohmann::json::array();
      for (const auto& hit : results.ResultHits[i]) hits.push_back(rowJson(*hit));
      items.push_back({{"noteId", item.NoteID},
                       {"itemId", item.NodeID},
                       {"caption", item.Before},
                       {"imageIndex", item.ImageIndex},
                       {"hits", hits}});
    }
    nlohmann::json out{
        {"label", label}, {"hits", worker.Count()}, {"items", worker.HitItemCount()}, {"results", items}};
    if (!worker.ErrorMessage().empty()) out["error"] = worker.ErrorMessage();
    qvt::printJson(out);
  } else {
    for (size_t i = 0; i < results.ResultItems.size(); ++i) {
      const TSearchResultData& item = *results.ResultItems[i];
      std::cout << item.NoteID << "/" << item.NodeID << " " << oneLine(item.Before) << "\n";
      for (const auto& hit : results.ResultHits[i]) {
        std::cout << "  #" << hit->Count << " " << kindName(hit->Kind);
        if (hit->Kind == TQVSearchKind::skNode) std::cout << " @" << hit->MatchPos << "+" << hit->MatchLen;
        if (hit->Kind == TQVSearchKind::skAttach) std::cout << " attachment " << hit->AttachID;
        std::cout << ": " << oneLine(hit->Before) << "[" << oneLine(hit->Middle) << "]" << oneLine(hit->After)
                  << "\n";
      }
    }
    std::cout << label << "\n";
  }
  if (!worker.ErrorMessage().empty()) {
    std::cerr << "qvt: " << worker.ErrorMessage() << "\n";
    return qvt::kExitBookError;
  }
  return qvt::kExitOk;
}

qvt::RegisterCommand searchCommand(
    "search", "Search the book's documents, captions and attachments", [](CLI::App& command) {
      auto options = std::make_shared<SearchOptions>();
      command.footer(
          "Searches as the reader's search panel does: without --content, --titles or --attachments the "
          "documents "
          "are searched. --scope notebook uses the notebook --note (the selected tab); subtree and item use "
          "the item "
          "--item of that notebook (the focused node) and find nothing without it. Documents of encrypted "
          "items are "
          "never searched. Hits are listed per item: #count kind, @position+length in the document's linear "
          "text, "
          "then before[match]after; the last line is the result label.");
      qvt::addBookOptions(command, options->book);
      command.add_option("TEXT", options->text, "The search text, or a regular expression with --regex")
          ->required();
      command.add_option("--scope", options->scope, "file, notebook, subtree or item")
          ->check(CLI::IsMember({"file", "notebook", "subtree", "item"}));
      command.add_option("--note", options->note, "The notebook of the notebook, subtree and item scopes");
      command.add_option("--item", options->item, "The focused item of the subtree and item scopes");
      command.add_flag("--content", options->content, "Search the item documents");
      command.add_flag("--titles", options->titles, "Search the item captions");
      command.add_flag("--attachments", options->attachments, "Search attachment names and comments");
      command.add_flag("--whole-word", options->wholeWord, "Match whole words only");
      command.add_flag("--match-case", options->matchCase, "Match letter case");
      command.add_flag("--regex", options->regularExp, "TEXT is a regular expression");
      command.add_flag("--json", options->json,
                       "Print {label, hits, items, results: [{noteId, itemId, caption, hits}]}");
      return
          [options] { return qvt::runReporting(options->json, [options] { return runSearch(*options); }); };
    });

}  // namespace
