// The records that flow through a search: the search input (plain texts collected from the
// book on the main thread) and the result rows the worker produces from it.
//
// The texts of the input are UTF-16, the form the book stores them in and the unit of the
// view's linear positions (`MatchPos`, `MatchLen`): they are matched as they are. The texts of
// the result rows are UTF-8, like every text shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace notesdata {

enum class TQVSearchKind : uint8_t {
  skNode,     // the document text of an item
  skCaption,  // the caption of an item
  skAttach,   // the name and comment of an attachment
};

// One record of the search input.
struct TSearchData {
  std::u16string sCaption;    // the item's caption, unescaped
  std::u16string sPlainText;  // document text, caption or attachment name, by Kind
  std::u16string sComment;    // the attachment's comment (skAttach only)
  int32_t ItemImgIdx = 0;     // decoded image index of the item
  int32_t NoteID = 0;
  int32_t ItemID = 0;
  int32_t AttachID = 0;  // skAttach only
  TQVSearchKind Kind = TQVSearchKind::skNode;
};

// The input of one search in collection order. The worker reads it without owning it: the
// owner keeps it alive and unchanged until the worker has been destroyed.
using TSearchInput = std::vector<TSearchData>;

inline void ClearSearchInput(TSearchInput& input) { input.clear(); }

// The texts of a row hold at most this many characters (UTF-16 code units).
inline constexpr size_t kResultTextLimit = 100;

// One row of the result tree: an item row (Kind skCaption, only Before set) or a hit row.
struct TSearchResultData {
  std::string Before;
  std::string Middle;
  std::string After;
  int32_t ImageIndex = 0;
  int32_t SelectedIndex = 0;
  int32_t NoteID = 0;
  int32_t NodeID = 0;
  int32_t AttachID = 0;  // attachment hits only
  TQVSearchKind Kind = TQVSearchKind::skCaption;
  int32_t MatchPos = 0;  // 1-based, document hits only
  int32_t MatchLen = 0;  // document hits only
  int32_t Count = 0;     // running hit number; 0 in item rows
};

using PSearchResultData = TSearchResultData*;

// The two-level result: ResultItems[i] is the item row whose hit rows are ResultHits[i].
// Both always have the same length. Rows are held by pointer so that the result tree may keep
// pointers to them while the lists grow.
struct TSearchResults {
  std::vector<std::unique_ptr<TSearchResultData>> ResultItems;
  std::vector<std::vector<std::unique_ptr<TSearchResultData>>> ResultHits;
};

inline void ClearSearchResults(TSearchResults& results) {
  results.ResultItems.clear();
  results.ResultHits.clear();
}

}  // namespace notesdata
