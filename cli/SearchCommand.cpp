// `qvt search FILE TEXT`: the reader's search over a notes book from the command line: the
// same collection, pattern and matching, printed as the result panel's two-level list.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "cli/CliSupport.h"
#include "cli/CommandRegistry.h"
#include "cli/NotesBookSession.h"
#include "notesdata/records/ItemTree.h"
#include "notesdata/search/PatternBuilder.h"
#include "notesdata/search/PerlRegEx.h"
#include "notesdata/search/SearchCollector.h"
#include "notesdata/search/SearchMatcher.h"
#include "notesdata/search/SearchTdmSource.h"
#include "notesdata/search/SearchTexts.h"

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
    for (const size_t node : forest.subtree(focused)) below_.push_back(links[node].ID);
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

// Prints result rows as the search finds them: the JSON form opens its "results" array
// first and writes the totals after it, so nothing waits for the whole result. A search for a
// common word gives hundreds of thousands of rows, so they are written as text into one buffer
// (JSON objects with their keys in the order the JSON library sorts them, strings escaped by
// it) instead of building a JSON tree or a stream insertion per value. The buffer is written
// out whenever it fills and when the printer goes, an error included.
class ResultPrinter {
 public:
  explicit ResultPrinter(bool json) : json_(json) {
    out_.reserve(kFlushSize + kFlushSize / 4);
    if (json_) out_ += "{\"results\": [";
  }
  ~ResultPrinter() { flush(); }
  ResultPrinter(const ResultPrinter&) = delete;
  ResultPrinter& operator=(const ResultPrinter&) = delete;

  void item(const TSearchResultData& item, const std::vector<std::unique_ptr<TSearchResultData>>& hits) {
    if (json_) {
      out_ += first_ ? "\n" : ",\n";
      first_ = false;
      out_ += "{\"caption\":";
      jsonString(item.Before);
      out_ += ",\"hits\":[";
      for (size_t i = 0; i < hits.size(); ++i) {
        if (i > 0) out_ += ',';
        hitJson(*hits[i]);
      }
      out_ += "],\"imageIndex\":";
      number(item.ImageIndex);
      out_ += ",\"itemId\":";
      number(item.NodeID);
      out_ += ",\"noteId\":";
      number(item.NoteID);
      out_ += '}';
    } else {
      number(item.NoteID);
      out_ += '/';
      number(item.NodeID);
      out_ += ' ';
      oneLine(item.Before);
      out_ += '\n';
      for (const auto& hit : hits) hitLine(*hit);
    }
    if (out_.size() >= kFlushSize) flush();
  }

  void end(const std::string& label, int32_t hits, int32_t items, const std::string& error) {
    if (!json_) {
      out_ += label;
      out_ += '\n';
      flush();
      return;
    }
    nlohmann::json totals{{"label", label}, {"hits", hits}, {"items", items}};
    if (!error.empty()) totals["error"] = error;
    std::string rest = dump(totals);  // {"error": ..., "hits": ...}: joined after the array
    rest.erase(0, 1);
    out_ += "\n],\n";
    out_ += rest;
    out_ += '\n';
    flush();
  }

 private:
  static constexpr size_t kFlushSize = 256 * 1024;

  // Invalid UTF-8 from a damaged book is replaced rather than aborting the output.
  static std::string dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  void flush() {
    std::cout.write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
  }

  void number(int32_t value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out_.append(digits, result.ptr);
  }

  // Most texts need no escaping: printable ASCII without quote or backslash is written as it
  // is; anything else goes through the JSON library.
  void jsonString(const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
    if (!plain) {
      out_ += dump(nlohmann::json(text));
      return;
    }
    out_ += '"';
    out_ += text;
    out_ += '"';
  }

  void hitJson(const TSearchResultData& hit) {
    out_ += "{\"after\":";
    jsonString(hit.After);
    out_ += ",\"attachId\":";
    number(hit.AttachID);
    out_ += ",\"before\":";
    jsonString(hit.Before);
    out_ += ",\"count\":";
    number(hit.Count);
    out_ += ",\"kind\":\"";
    out_ += kindName(hit.Kind);
    out_ += "\",\"matchLen\":";
    number(hit.MatchLen);
    out_ += ",\"matchPos\":";
    number(hit.MatchPos);
    out_ += ",\"middle\":";
    jsonString(hit.Middle);
    out_ += '}';
  }

  // Line breaks inside a hit's texts would break the listing; they are shown as spaces.
  void oneLine(const std::string& text) {
    const size_t start = out_.size();
    out_ += text;
    for (size_t i = start; i < out_.size(); ++i) {
      if (out_[i] == '\r' || out_[i] == '\n' || out_[i] == '\t') out_[i] = ' ';
    }
  }

  void hitLine(const TSearchResultData& hit) {
    out_ += "  #";
    number(hit.Count);
    out_ += ' ';
    out_ += kindName(hit.Kind);
    if (hit.Kind == TQVSearchKind::skNode) {
      out_ += " @";
      number(hit.MatchPos);
      out_ += '+';
      number(hit.MatchLen);
    }
    if (hit.Kind == TQVSearchKind::skAttach) {
      out_ += " attachment ";
      number(hit.AttachID);
    }
    out_ += ": ";
    oneLine(hit.Before);
    out_ += '[';
    oneLine(hit.Middle);
    out_ += ']';
    oneLine(hit.After);
    out_ += '\n';
  }

  bool json_;
  bool first_ = true;
  std::string out_;
};

// Collection and matching item by item: each item's records are matched as soon as they are
// collected and dropped, and its rows are printed and dropped once the next item has begun, so
// memory holds one document and one item's rows whatever the size of the book.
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
  TPerlRegEx regEx(BuildSearchPattern(options.text, find), find.MatchCase, !find.RegularExp);

  TSearchInput input;
  TSearchResults results;
  TSearchMatcher matcher(regEx, find, input, results);
  ResultPrinter printer(options.json);
  std::atomic<bool> stop{false};
  std::string error;
  // Items before the last one are complete: the last may still get rows (an item ID seen twice).
  const auto printCompleteItems = [&](size_t keep) {
    const size_t complete = results.ResultItems.size() > keep ? results.ResultItems.size() - keep : 0;
    for (size_t i = 0; i < complete; ++i) printer.item(*results.ResultItems[i], results.ResultHits[i]);
    results.ResultItems.erase(results.ResultItems.begin(), results.ResultItems.begin() + complete);
    results.ResultHits.erase(results.ResultHits.begin(), results.ResultHits.begin() + complete);
  };
  const auto matchPiece = [&] {
    if (stop || input.empty()) return;
    matcher.NextPiece();
    if (!matcher.Run(stop, [] {})) {
      error = matcher.ErrorMessage();
      stop = true;  // ends the collection too
    }
    ClearSearchInput(input);
    printCompleteItems(1);
  };
  TSearchCollector collector(source, tree);
  collector.CollectSearchInput(input,
                               searchFieldsFromBoxes(options.content, options.titles, options.attachments),
                               scope, find, stop, matchPiece);
  matchPiece();  // records after the last pause (an encrypted item skipped at the end)
  printCompleteItems(0);
  printer.end(formatSearchLabel(options.text, matcher.Count(), matcher.HitItemCount()), matcher.Count(),
              matcher.HitItemCount(), error);
  if (!error.empty()) {
    std::cerr << "qvt: " << error << "\n";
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
