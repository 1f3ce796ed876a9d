// Walking a document model for its links and anchors.
#include "notesdata/links/DocumentLinks.h"

#include <functional>

#include "base/text/Utf16.h"
#include "richdoc/model/ItemEnums.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"

namespace notesdata {
namespace {

using richdoc::TCustomRVData;
using richdoc::TCustomRVItemInfo;

// Items of `document` in order, each table followed by its cells' items (row by row).
void walk(const TCustomRVData& document, int depth,
          const std::function<void(const TCustomRVItemInfo&)>& visit) {
  // Items are visited in document order. A table item itself is visited before its cells' items.
  for (size_t i = 0; i < document.ItemCount(); ++i) {
    const TCustomRVItemInfo& item = document.GetItem(i);
    visit(item);
    // A table at depth kMaxLinkTableDepth or deeper is still visited, but its cells are not. The
    // root's tables are at depth 0, their inner tables at depth 1, and so on.
    if (item.StyleNo != richdoc::kind::kTable || depth >= kMaxLinkTableDepth) continue;
    for (const TCustomRVData* data : item.subDocuments()) walk(*data, depth + 1, visit);
  }
}

std::string linkText(const TCustomRVItemInfo& item) {
  // Text items yield their text; labels and pictures are recognised by their dynamic type. Any
  // other jump item shows an empty text.
  if (item.isText()) return text::utf16ToUtf8(item.ItemText);
  if (const auto* label = dynamic_cast<const richdoc::TRVLabelItemInfo*>(&item))
    return text::utf16ToUtf8(label->FText);
  if (const auto* picture = dynamic_cast<const richdoc::TRVGraphicItemInfo*>(&item)) return picture->Alt;
  return {};
}

}  // namespace

std::vector<DocumentLink> CollectDocumentLinks(const richdoc::TRVRootData& root) {
  std::vector<DocumentLink> links;
  const richdoc::TRVStyle* style = root.style();
  // GetBoolValueEx needs the style to decide whether an item is a jump, so a root without one has
  // no links.
  if (style == nullptr) return links;
  walk(root, 0, [&](const TCustomRVItemInfo& item) {
    if (!item.GetBoolValueEx(richdoc::TRVItemBoolProperty::rvbpJump, *style)) return;
    // The jump number is the count of links found so far, which makes the numbers consecutive from
    // 0 in walk order.
    links.push_back({static_cast<int32_t>(links.size()), linkText(item), item.Tag()});
  });
  return links;
}

std::unordered_set<std::string> CollectAnchorNames(const richdoc::TRVRootData& root) {
  std::unordered_set<std::string> names;
  walk(root, 0, [&](const TCustomRVItemInfo& item) {
    // A set collapses repeated checkpoint names into one entry.
    if (item.Checkpoint) names.insert(item.Checkpoint->Name);
  });
  // The end checkpoint belongs to the root, not to any item, so the walk cannot reach it.
  if (root.EndCheckpoint) names.insert(root.EndCheckpoint->Name);
  return names;
}

}  // namespace notesdata
