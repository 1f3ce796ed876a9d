// DeleteUnusedStyles: mark (standard styles, item references, closure over style-to-style
// references), then compact each table and renumber through old-to-new index maps.
#include "richdoc/model/DeleteUnusedStyles.h"

#include <cstdint>
#include <vector>

#include "richdoc/model/TCustomRVData.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVStyle.h"

namespace richdoc {

namespace {

class UsageTable {
 public:
  UsageTable(bool takesPart, size_t size) : takesPart_(takesPart), used_(size, false) {}

  bool takesPart() const { return takesPart_; }
  size_t size() const { return used_.size(); }
  bool valid(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < used_.size(); }
  bool used(size_t index) const { return used_[index]; }
  // Marks `index` when valid; returns true when this newly marked it.
  bool mark(int32_t index) {
    if (!valid(index) || used_[index]) return false;
    used_[index] = true;
    return true;
  }

  // Old index to new index once the unmarked styles are gone (-1 for deleted ones).
  void buildMap() {
    map_.assign(used_.size(), -1);
    int32_t next = 0;
    for (size_t i = 0; i < used_.size(); ++i) {
      if (!takesPart_ || used_[i]) map_[i] = next++;
    }
  }
  // A style reference renumbered: negative stays, beyond the table becomes -1.
  int32_t renumber(int32_t index) const {
    if (index < 0) return index;
    if (static_cast<size_t>(index) >= map_.size()) return -1;
    return map_[index];
  }
  // An item reference: one the table never held is left alone rather than guessed at.
  int32_t renumberItemRef(int32_t index) const {
    if (!valid(index)) return index;
    return map_[index];
  }

  template <typename Style>
  void compact(std::vector<Style>& styles) const {
    if (!takesPart_) return;
    std::vector<Style> kept;
    kept.reserve(styles.size());
    for (size_t i = 0; i < styles.size(); ++i) {
      if (used_[i]) kept.push_back(std::move(styles[i]));
    }
    styles = std::move(kept);
  }

 private:
  bool takesPart_;
  std::vector<bool> used_;
  std::vector<int32_t> map_;
};

// Follows the references `refs` returns (pointers into the style, so invalid ones can be reset)
// from every marked style until nothing new is marked. The worklist visits each style once.
template <typename Style, typename Refs>
void closeOver(std::vector<Style>& styles, UsageTable& usage, Refs refs) {
  if (!usage.takesPart()) return;
  std::vector<size_t> pending;
  for (size_t i = 0; i < styles.size(); ++i) {
    if (usage.used(i)) pending.push_back(i);
  }
  while (!pending.empty()) {
    size_t index = pending.back();
    pending.pop_back();
    for (int32_t* ref : refs(styles[index])) {
      if (*ref < 0) continue;
      if (!usage.valid(*ref)) {
        *ref = -1;
        continue;
      }
      if (usage.mark(*ref)) pending.push_back(static_cast<size_t>(*ref));
    }
  }
}

}  // namespace

void DeleteUnusedStyles(TCustomRVData& document, TRVStyle& style, bool textStyles, bool paraStyles,
                        bool listStyles) {
  UsageTable text(textStyles, style.TextStyles.size());
  UsageTable para(paraStyles, style.ParaStyles.size());
  UsageTable list(listStyles, style.ListStyles.size());

  // 1. Standard styles and the default Unicode style.
  for (size_t i = 0; i < style.TextStyles.size(); ++i)
    if (style.TextStyles[i].Standard) text.mark(static_cast<int32_t>(i));
  for (size_t i = 0; i < style.ParaStyles.size(); ++i)
    if (style.ParaStyles[i].Standard) para.mark(static_cast<int32_t>(i));
  for (size_t i = 0; i < style.ListStyles.size(); ++i)
    if (style.ListStyles[i].Standard) list.mark(static_cast<int32_t>(i));
  if (textStyles && style.DefUnicodeStyle >= 0 && !text.mark(style.DefUnicodeStyle) &&
      !text.valid(style.DefUnicodeStyle))
    style.DefUnicodeStyle = -1;

  // 2. What the items use.
  document.forEachItem([&](const TCustomRVItemInfo& item) {
    para.mark(item.ParaNo);
    if (item.isText()) text.mark(item.StyleNo);
    if (int32_t associated = item.associatedTextStyleNo(); associated >= 0) text.mark(associated);
    if (item.StyleNo == kind::kListMarker) list.mark(static_cast<const TRVMarkerItemInfo&>(item).ListNo);
  });

  // 3. Closure: paragraph styles, then the text styles they default to, then text and list styles.
  closeOver(style.ParaStyles, para, [](TParaInfo& p) {
    return std::vector<int32_t*>{&p.BaseStyleNo, &p.NextParaNo};
  });
  for (size_t i = 0; i < style.ParaStyles.size(); ++i) {
    if (!paraStyles || para.used(i)) text.mark(style.ParaStyles[i].DefStyleNo);
  }
  text.mark(style.DefUnicodeStyle);
  closeOver(style.TextStyles, text, [](TFontInfo& f) {
    return std::vector<int32_t*>{&f.BaseStyleNo, &f.NextStyleNo};
  });
  closeOver(style.ListStyles, list, [](TRVListInfo& l) { return std::vector<int32_t*>{&l.BaseStyleNo}; });

  // 4. Compact the tables and renumber the references between styles.
  text.buildMap();
  para.buildMap();
  list.buildMap();
  text.compact(style.TextStyles);
  para.compact(style.ParaStyles);
  list.compact(style.ListStyles);
  if (textStyles) {
    for (auto& f : style.TextStyles) {
      f.BaseStyleNo = text.renumber(f.BaseStyleNo);
      f.NextStyleNo = text.renumber(f.NextStyleNo);
    }
  }
  for (auto& p : style.ParaStyles) {
    if (paraStyles) {
      p.BaseStyleNo = para.renumber(p.BaseStyleNo);
      p.NextParaNo = para.renumber(p.NextParaNo);
    }
    if (textStyles) p.DefStyleNo = text.renumber(p.DefStyleNo);
  }
  if (listStyles) {
    for (auto& l : style.ListStyles) l.BaseStyleNo = list.renumber(l.BaseStyleNo);
  }

  // 5. Items everywhere.
  document.forEachItem([&](TCustomRVItemInfo& item) {
    if (paraStyles) item.ParaNo = para.renumberItemRef(item.ParaNo);
    if (textStyles) {
      if (item.isText()) item.StyleNo = text.renumberItemRef(item.StyleNo);
      if (int32_t associated = item.associatedTextStyleNo(); associated >= 0)
        item.setAssociatedTextStyleNo(text.renumberItemRef(associated));
    }
    if (listStyles && item.StyleNo == kind::kListMarker) {
      auto& marker = static_cast<TRVMarkerItemInfo&>(item);
      marker.ListNo = list.renumberItemRef(marker.ListNo);
    }
  });

  // 6. The default Unicode style.
  if (textStyles) style.DefUnicodeStyle = text.renumber(style.DefUnicodeStyle);
}

}  // namespace richdoc
