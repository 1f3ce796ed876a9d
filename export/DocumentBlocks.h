// A document seen as the blocks an export writes: paragraphs of runs (with their list
// membership), tables and horizontal lines. Format-independent; every writer renders the same
// blocks, so what counts as a paragraph, a link or an anchor is decided once, here.
//
// Blocks point into the document they were made from, which must outlive them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "richdoc/model/TCustomRVData.h"
#include "richdoc/model/TGraphic.h"
#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/model/TRVCPInfo.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/model/TRVTableItemInfo.h"

namespace qvexport {

struct Run {
  enum class Kind { kText, kTab, kLineBreak, kPicture, kObject };
  Kind kind = Kind::kText;
  std::u16string text;                         // kText; kObject: what stands in for the object
  int32_t textStyle = -1;                      // the actual text style index, -1 for none
  std::string link;                            // UTF-8 link target when the run is a jump, else empty
  const richdoc::TGraphic* picture = nullptr;  // kPicture
  int32_t width = 0;                           // kPicture: display size in pixels, 0 = natural
  int32_t height = 0;
  std::vector<std::string> anchors;  // checkpoint names that precede this run (UTF-8)
};

struct ListPlace {
  int32_t listNo = -1;  // -1: the paragraph is not in a list
  int32_t level = 0;
  bool ordered = false;
  int32_t start = 1;
  bool reset = false;
};

struct Block {
  enum class Kind { kParagraph, kTable, kRule };
  Kind kind = Kind::kParagraph;
  int32_t paraNo = 0;
  ListPlace list;
  std::vector<Run> runs;             // kParagraph
  std::vector<std::string> anchors;  // kTable, kRule: checkpoints before them
  const richdoc::TRVTableItemInfo* table = nullptr;
  const richdoc::TRVBreakItemInfo* rule = nullptr;

  // True when the paragraph holds nothing visible.
  bool empty() const;
};

// The blocks of `document` with style sheet `style`; `endCheckpoint` (may be null) becomes a
// last anchor.
std::vector<Block> MakeBlocks(const richdoc::TCustomRVData& document, const richdoc::TRVStyle& style,
                              const richdoc::TRVCPInfo* endCheckpoint = nullptr);

// Every checkpoint name of the document and its sub-documents (cells, notes), in order.
void CollectAnchors(const richdoc::TCustomRVData& document, std::vector<std::string>& names);

// Pixels from a length of the style sheet `style`.
int32_t LengthToPixels(int32_t length, const richdoc::TRVStyle& style);

}  // namespace qvexport
