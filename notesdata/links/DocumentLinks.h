// The links and anchors of one item document, read from its model without a view.
//
// Jump numbers follow the view's rule: every jump item (a hyperlink, GetBoolValueEx(rvbpJump))
// gets the next number in document order, a table's cells row by row, column by column after
// the items before the table; note documents take no part. Anchors are the names of the
// checkpoints the reader's anchor jump can reach: items of the main document and of table
// cells at any depth, and the document's end checkpoint.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace richdoc {
class TRVRootData;
}

namespace notesdata {

struct DocumentLink {
  int32_t Jump = 0;    // jump number, from 0
  std::string Text;    // what the link shows (UTF-8): the text of a text item, a picture's alt text
  std::string Target;  // the item's tag: the link text ParseLink reads
};

// Tables nested deeper than this are not searched (the view lists them without their cells).
constexpr int kMaxLinkTableDepth = 64;

std::vector<DocumentLink> CollectDocumentLinks(const richdoc::TRVRootData& root);
std::unordered_set<std::string> CollectAnchorNames(const richdoc::TRVRootData& root);

}  // namespace notesdata
