// Qt formats from the style sheet: a QTextCharFormat per text style and a QTextBlockFormat per
// paragraph style, built once per Format and shared by every item that uses them.
#pragma once

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <vector>

#include "richdoc/model/TRVStyle.h"

namespace richdoc::view {

// Properties the adapter leaves in formats for the view and the decoration painter.
constexpr int kJumpIdProperty = QTextFormat::UserProperty + 2;     // int, on jump characters
constexpr int kParaStyleProperty = QTextFormat::UserProperty + 3;  // int, on blocks
constexpr int kBreakProperty = QTextFormat::UserProperty + 4;      // int index into the breaks, on blocks
constexpr int kEntryProperty = QTextFormat::UserProperty + 5;      // int LinearIndex entry, on objects

class TextFormats {
 public:
  explicit TextFormats(const TRVStyle& style);

  // The format of text style `styleNo` (already resolved); a default format for invalid numbers.
  const QTextCharFormat& text(int32_t styleNo) const;
  const QTextBlockFormat& paragraph(int32_t paraNo) const;
  bool isHidden(int32_t styleNo) const;
  bool isAllCaps(int32_t styleNo) const;
  double toPixels(int32_t length) const;

 private:
  QTextCharFormat makeText(const TFontInfo& font) const;
  QTextBlockFormat makeParagraph(const TParaInfo& para) const;

  const TRVStyle& style_;
  std::vector<QTextCharFormat> text_;
  std::vector<QTextBlockFormat> paragraphs_;
  QTextCharFormat defaultText_;
  QTextBlockFormat defaultParagraph_;
};

}  // namespace richdoc::view
