// Putting read items into the document: text lines and their fitting to the text style,
// paragraph placement, checkpoints, style checks of non-text items, and the fix-ups after the
// last record.
#include <algorithm>
#include <bit>
#include <cstring>

#include "base/text/CodePage.h"
#include "richdoc/model/DocumentText.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFDocumentReader.h"
#include "richdoc/rvf/RVFStrings.h"

namespace richdoc::rvf {

namespace {

constexpr char16_t kSymbolFontBase = 0xF000;

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// Symbol fonts keep their 8-bit codes in the private-use area, where the font has its glyphs.
bool isSymbolFont(const TFontInfo& font) {
  return font.Charset == TFontInfo::kSymbolCharset || equalsIgnoringCase(font.FontName, "Symbol") ||
         equalsIgnoringCase(font.FontName, "Wingdings");
}

// UTF-16LE bytes as units (a trailing odd byte is no unit) into `units`, whose buffer is reused;
// the targets are little-endian.
void unitsFromBytes(std::span<const uint8_t> bytes, std::u16string& units) {
  static_assert(std::endian::native == std::endian::little);
  units.resize(bytes.size() / 2);
  if (!units.empty()) std::memcpy(units.data(), bytes.data(), units.size() * 2);
}

}  // namespace

bool RVFDocumentReader::insertTextLine(std::span<const uint8_t> line) {
  // Streaming the text, every line is read into the one reused item (its text buffer included).
  OwnedItem<TRVTextItemInfo> owned;
  TRVTextItemInfo* item = &streamLine_;
  if (textSink_) {
    streamLine_.StyleNo = textTemplate_.StyleNo;
  } else {
    owned = document_.makeItem<TRVTextItemInfo>(textTemplate_.StyleNo);
    item = owned.get();
  }
  item->ParaNo = textTemplate_.ParaNo;
  item->ItemOptions = textTemplate_.ItemOptions;
  if (textSink_) {
    // Tag and hint add nothing to the text.
  } else if (header_.DataRead + 1 == header_.DataCount) {
    // The record's last line: nothing reads the template after it.
    item->setTag(std::move(templateTag_));
    item->setHint(std::move(header_.Hint));
  } else {
    item->setTag(templateTag_);
    item->setHint(header_.Hint);
  }
  const bool unicode = item->ItemOptions.has(TRVItemOption::rvioUnicode);
  std::u16string text = std::move(item->ItemText);
  text.clear();
  if (unicode && header_.ReadType == kReadTypeUnicodeHex) {
    // A line of odd length holds no whole byte pairs; decoding otherwise stops at a bad pair.
    if (line.size() % 2 == 0) unitsFromBytes(decodeHex(line), text);
  } else if (unicode) {
    unitsFromBytes(line, text);
  }
  placeInParagraph(*item);
  fitTextToStyle(*item, std::move(text), unicode, line);
  if (owned) {
    insertItem(std::move(owned));
  } else {
    prepareInsertion(*item);
    streamItem(*item);
  }
  return true;
}

void RVFDocumentReader::fitTextToStyle(TCustomRVItemInfo& item, std::u16string text, bool unicode,
                                       std::span<const uint8_t> bytes) {
  const TRVStyle& style = global_.style;
  const int ansi = global_.settings.SystemAnsiCodePage;
  const TFontInfo* font = style.textStyleFor(item.StyleNo, item.ParaNo);
  const int codePage = font ? text::codePageForCharset(font->Charset, style.DefCodePage, ansi) : ansi;
  if (unicode) {
    if (font && !font->Unicode) {
      text = text::roundTripWithFallback(text, codePage, ansi);
      item.ItemOptions.remove(TRVItemOption::rvioUnicode);
      addWarning(TRVFWarning::rvfwConvFromUnicode);
    }
    item.ItemText = std::move(text);
    return;
  }
  if (font && font->Unicode) {
    if (isSymbolFont(*font)) {
      item.ItemText.resize(bytes.size());
      for (size_t i = 0; i < bytes.size(); ++i)
        item.ItemText[i] = static_cast<char16_t>(kSymbolFontBase + bytes[i]);
    } else {
      item.ItemText = text::decodeWithFallback(bytes, codePage, ansi);
    }
    item.ItemOptions.add(TRVItemOption::rvioUnicode);
    addWarning(TRVFWarning::rvfwConvToUnicode);
    return;
  }
  // 8-bit text of an 8-bit style: the model holds it decoded, the flag records the storage.
  item.ItemText = text::decodeWithFallback(bytes, codePage, ansi);
}

void RVFDocumentReader::placeInParagraph(TCustomRVItemInfo& item) const {
  const bool fullWidth = item.GetBoolValue(TRVItemBoolProperty::rvbpFullWidth);
  StreamedItem previous = streamed_;
  if (!textSink_ && insertIndex_ > 0) {
    const TCustomRVItemInfo& last = document_.GetItem(insertIndex_ - 1);
    previous = {true, last.GetBoolValue(TRVItemBoolProperty::rvbpFullWidth), last.ParaNo};
  }
  // A full-width item (break, table) always stands in a paragraph of its own, so it neither
  // continues a line nor is continued.
  if (header_.ParaNo < 0 && previous.any && !previous.fullWidth && !fullWidth) {
    item.setSameAsPrev(true);
    item.ParaNo = previous.paraNo;
    return;
  }
  item.ItemOptions.remove(TRVItemOption::rvioSameAsPrev);
  // Negative paragraph numbers other than -1 are no style either; they get the first style too.
  item.ParaNo = header_.ParaNo < 0 ? 0 : header_.ParaNo;
  item.ItemOptions.set(TRVItemOption::rvioBR, header_.ItemOptions.has(TRVItemOption::rvioBR) && !fullWidth);
  item.ItemOptions.set(TRVItemOption::rvioPageBreakBefore,
                       header_.ItemOptions.has(TRVItemOption::rvioPageBreakBefore));
}

bool RVFDocumentReader::checkAssociatedTextStyle(TCustomRVItemInfo& item) {
  const bool hasOwnStyle = dynamic_cast<TRVTabItemInfo*>(&item) || dynamic_cast<TRVLabelItemInfo*>(&item);
  if (!hasOwnStyle) return true;
  int32_t styleNo = item.associatedTextStyleNo();
  if (global_.RVFTextStylesMapping && !header_.AssociatedTextStyleNameUsed) {
    const auto& mapping = *global_.RVFTextStylesMapping;
    styleNo = styleNo >= 0 && static_cast<size_t>(styleNo) < mapping.size() ? mapping[styleNo] : -1;
  }
  if (styleNo < 0 || static_cast<size_t>(styleNo) >= global_.style.TextStyles.size()) {
    addWarning(TRVFWarning::rvfwConvUnknownStyles);
    if (!global_.settings.Options.has(TRVFOption::rvfoConvUnknownStylesToZero)) return false;
    styleNo = 0;
  }
  item.setAssociatedTextStyleNo(styleNo);
  return true;
}

void RVFDocumentReader::checkListNo(TCustomRVItemInfo& item) {
  if (item.StyleNo != kind::kListMarker) return;
  auto& marker = static_cast<TRVMarkerItemInfo&>(item);
  if (global_.RVFListStylesMapping) {
    const auto& mapping = *global_.RVFListStylesMapping;
    if (marker.ListNo >= 0 && static_cast<size_t>(marker.ListNo) < mapping.size()) {
      marker.ListNo = mapping[marker.ListNo];
    } else {
      addWarning(TRVFWarning::rvfwConvUnknownStyles);
      marker.ListNo = 0;
    }
  }
  const size_t lists = global_.style.ListStyles.size();
  if (marker.ListNo < 0 || static_cast<size_t>(marker.ListNo) >= lists) {
    addWarning(TRVFWarning::rvfwConvUnknownStyles);
    marker.ListNo = lists == 0 ? -1 : 0;
  }
}

void RVFDocumentReader::insertItem(OwnedItem<> item) {
  if (!item->isText()) {
    // Items of nested documents are converted once, by the table or note that holds them.
    if (global_.depth == 0 && global_.Units != global_.style.Units) {
      item->convertUnits(global_.Units, global_.style.Units);
      addWarning(TRVFWarning::rvfwConvUnits);
    }
    if (!checkAssociatedTextStyle(*item)) return;
    if (!item->GetBoolValue(TRVItemBoolProperty::rvbpValid)) return;
  }
  prepareInsertion(*item);
  if (textSink_) {
    streamItem(*item);
    return;
  }
  TCustomRVItemInfo& inserted = document_.insertItem(insertIndex_++, std::move(item));
  inserted.AfterLoading();
}

void RVFDocumentReader::prepareInsertion(TCustomRVItemInfo& item) {
  placeInParagraph(item);
  if (pendingCheckpoint_) {
    // Streamed items keep no checkpoint: it only names a position, which the text does not hold.
    if (textSink_) {
      pendingCheckpoint_.reset();
    } else {
      pendingCheckpoint_->ItemNo = static_cast<int32_t>(insertIndex_);
      item.Checkpoint = std::move(pendingCheckpoint_);
    }
  }
  checkListNo(item);
}

void RVFDocumentReader::streamItem(TCustomRVItemInfo& item) {
  item.AfterLoading();
  // documentPlainText's count: a line-break unit before every line but the document's first.
  if (streamed_.any && item.startsLine()) textSink_->push_back(u'\r');
  appendItemPlainText(item, *textSink_);
  streamed_ = {true, item.GetBoolValue(TRVItemBoolProperty::rvbpFullWidth), item.ParaNo};
}

void RVFDocumentReader::appendEmptyItemAfterMarker() {
  const TCustomRVItemInfo& marker = document_.GetItem(insertIndex_ - 1);
  auto text = document_.makeItem<TRVTextItemInfo>(0);
  text->ParaNo = marker.ParaNo;
  text->setSameAsPrev(true);
  const auto& styles = global_.style.TextStyles;
  if (!styles.empty() && styles[0].Unicode) text->ItemOptions.add(TRVItemOption::rvioUnicode);
  document_.insertItem(insertIndex_++, std::move(text));
}

void RVFDocumentReader::fixParagraphs() {
  const size_t count = document_.ItemCount();
  if (count == 0 || insertIndex_ == firstInserted_) return;
  size_t start = std::min(firstInserted_, count - 1);
  while (start > 0 && !document_.GetItem(start).startsParagraph()) --start;
  // Every paragraph touched by the insertion gets the style of its first item, BR lines included.
  int32_t paraNo = document_.GetItem(start).ParaNo;
  for (size_t i = start + 1; i < count; ++i) {
    TCustomRVItemInfo& item = document_.GetItem(i);
    if (item.startsParagraph()) {
      if (i >= insertIndex_) break;
      paraNo = item.ParaNo;
      continue;
    }
    item.ParaNo = paraNo;
  }
}

}  // namespace richdoc::rvf
