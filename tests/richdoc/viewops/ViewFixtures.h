// Documents for the view-operation tests, built straight in the model: text in the reader's
// initial styles (4 and 5 are jumps), a hidden style 6, tabs, pictures, breaks, anchors, tables.
#pragma once

#include <memory>
#include <string>

#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVRootData.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/model/TRVTableItemInfo.h"

namespace richdoc::testing {

constexpr int32_t kJumpStyle = 4;
constexpr int32_t kHiddenStyle = 6;

inline TRVStyle viewStyle() {
  TRVStyle style = TRVStyle::readerInitialStyle();
  TFontInfo hidden;
  hidden.Options.add(TRVTextOption::rvteoHidden);
  style.TextStyles.push_back(hidden);
  return style;
}

inline TRVItemOptions sameLine() { return {TRVItemOption::rvioSameAsPrev}; }
inline TRVItemOptions lineBreak() { return {TRVItemOption::rvioBR}; }

inline TCustomRVItemInfo& text(TCustomRVData& doc, std::u16string chars, int32_t styleNo = 0,
                               TRVItemOptions options = {}) {
  auto item = std::make_unique<TRVTextItemInfo>(styleNo);
  item->ItemText = std::move(chars);
  item->ItemOptions = options;
  return doc.addItem(std::move(item));
}

inline TCustomRVItemInfo& link(TCustomRVData& doc, std::u16string chars, std::string target,
                               TRVItemOptions options = sameLine()) {
  TCustomRVItemInfo& item = text(doc, std::move(chars), kJumpStyle, options);
  item.setTag(std::move(target));
  return item;
}

inline TCustomRVItemInfo& tab(TCustomRVData& doc) {
  auto item = std::make_unique<TRVTabItemInfo>();
  item->ItemOptions = sameLine();
  return doc.addItem(std::move(item));
}

inline TCustomRVItemInfo& picture(TCustomRVData& doc, TRVItemOptions options = sameLine()) {
  auto item = std::make_unique<TRVGraphicItemInfo>();
  item->Image = std::make_shared<TGraphic>();
  item->Image->ClassName = "TPngImage";
  item->ItemOptions = options;
  return doc.addItem(std::move(item));
}

inline TCustomRVItemInfo& breakLine(TCustomRVData& doc) {
  return doc.addItem(std::make_unique<TRVBreakItemInfo>());
}

inline void anchor(TCustomRVItemInfo& item, std::string name) {
  item.Checkpoint = std::make_unique<TRVCPInfo>();
  item.Checkpoint->Name = std::move(name);
}

// A rows x cols table whose cells hold "r<row>c<col>".
inline TRVTableItemInfo& table(TCustomRVData& doc, size_t rows, size_t cols) {
  auto item = std::make_unique<TRVTableItemInfo>(doc.style());
  item->reset(rows, cols);
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < cols; ++c) {
      TRVTableCellData* cell = item->Cells(r, c);
      cell->Clear();
      std::string name = "r" + std::to_string(r) + "c" + std::to_string(c);
      text(*cell, std::u16string(name.begin(), name.end()));
    }
  return static_cast<TRVTableItemInfo&>(doc.addItem(std::move(item)));
}

inline TCustomRVData& cell(TRVTableItemInfo& grid, size_t row, size_t col) { return *grid.Cells(row, col); }

// What generated documents are made of: each level holds 1 to maxItems items of every kind
// (text on the same line or not, empty text, pictures, breaks, text starting a line, tabs when
// asked for) and tables down to maxTableDepth, whose first cell holds a level of its own.
struct GeneratedShape {
  uint32_t maxItems = 7;
  int maxTableDepth = 2;
  bool tabs = true;
  std::u16string word = u"words here";
};

// Fills `doc` with the deterministic pseudo-random document of `seed`, for tests that check an
// invariant over many shapes.
inline void fillGenerated(TCustomRVData& doc, uint32_t seed, const GeneratedShape& shape = {}) {
  struct Generator {
    const GeneratedShape& shape;
    uint32_t state;

    uint32_t next(uint32_t range) {
      state = state * 1103515245u + 12345u;
      return (state >> 16) % range;
    }

    void fill(TCustomRVData& target, int depth) {
      const uint32_t kinds = shape.tabs ? 6 : 5;  // the kinds before the table
      const uint32_t count = 1 + next(shape.maxItems);
      for (uint32_t i = 0; i < count; ++i) {
        const uint32_t kind = next(depth < shape.maxTableDepth ? kinds + 1 : kinds);
        if (kind == 0) {
          text(target, shape.word, 0, i ? sameLine() : TRVItemOptions{});
        } else if (kind == 1) {
          text(target, u"");
        } else if (kind == 2) {
          picture(target, next(2) ? sameLine() : TRVItemOptions{});
        } else if (kind == 3) {
          breakLine(target);
        } else if (kind == 4) {
          text(target, u"br", 0, lineBreak());
        } else if (kind < kinds) {
          tab(target);
        } else {
          TRVTableItemInfo& grid = table(target, 1 + next(3), 1 + next(3));
          fill(cell(grid, 0, 0), depth + 1);
        }
      }
    }
  };
  Generator{shape, seed}.fill(doc, 0);
}

}  // namespace richdoc::testing
