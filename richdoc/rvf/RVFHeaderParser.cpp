// Header lines of RVF records: the common fields, style references and the record-specific
// tail.
//
//   #  FIELD       FORM
//   1  StyleNo     integer, or a quoted text style name
//   2  DataCount   integer (absent in -8 records: "-8 Version SubVersion [UTF8]")
//   3  ParaNo      integer, or a quoted paragraph style name
//   4  ItemOptions integer (version 1.2 and later)
//   5  ReadType    integer
//   6  Tag         token (quoted from version 1.3 when it starts with a quote)
//   7  tail        -9: ExtraValue; -7: style colour; -2: [RaiseEvent [Persistent]];
//                  text: [quoted hint]; items: their kind's tail
#include <algorithm>

#include "richdoc/model/ItemFactory.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/rvf/RVFDocumentReader.h"
#include "richdoc/rvf/RVFStrings.h"

namespace richdoc::rvf {

namespace {

// Only the low six bits of the stored options field are kept: a stored 0x47 gives 0x07.
constexpr uint32_t kStoredItemOptions = 0x3F;  // rvioSameAsPrev .. rvioClearRight

// A byte view of the string's own storage, with no copy; it is valid only while `text` lives and
// is unchanged.
std::span<const uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

template <typename Style>
int32_t findByName(const std::vector<Style>& styles, const std::string& name) {
  // A linear scan that returns the first style whose name matches. Duplicate names resolve to the
  // lowest index, and an unknown name gives 0.
  for (size_t i = 0; i < styles.size(); ++i) {
    if (styles[i].StyleName == name) return static_cast<int32_t>(i);
  }
  return 0;
}

// A quoted field as UTF-8. Plain ASCII without escaped line breaks (nearly every tag and name)
// reads the same in every encoding, so the token is kept as it is rather than copied again.
std::string decodeQuoted(RVFHeaderTokens& tokens, const RVFReadContext& context) {
  std::string token = tokens.readQuoted();
  const bool plain = std::all_of(token.begin(), token.end(), [](char c) {
    const auto byte = static_cast<uint8_t>(c);
    return byte < 0x80 && byte != kEscapedCR && byte != kEscapedLF;
  });
  if (plain) return token;
  return context.decodeString(bytesOf(token));
}

// These three kinds make no item; their tails are read by the switch in readRecordTail.
bool isDocumentRecord(int32_t styleNo) {
  return styleNo == kind::kDocRecord || styleNo == kind::kBackground || styleNo == kind::kCheckpoint;
}

}  // namespace

bool RVFDocumentReader::parseHeader(std::span<const uint8_t> line) {
  RVFHeaderTokens tokens(line);
  // Per-record state is reset before any field is read, so a header that fails part way leaves no
  // item or reader from an earlier record.
  header_.startRecord();
  clearItem();
  kindReader_ = nullptr;
  TRVStyle& style = global_.style;

  if (tokens.startsWithQuote()) {
    // A style given by name sets StyleGivenByName, which makes checkTextStyle skip the stream's
    // style mapping.
    header_.StyleNo = findByName(style.TextStyles, decodeQuoted(tokens, *this));
    header_.StyleGivenByName = true;
  } else {
    auto styleNo = tokens.readInteger();
    if (!styleNo) return false;
    header_.StyleNo = *styleNo;
  }

  // The -8 record ends after its version fields. Version and SubVersion must both read, the UTF8
  // flag is optional and any positive value sets it, and DataCount 0 means no data lines follow.
  if (header_.StyleNo == kind::kVersion) {
    auto version = tokens.readInteger();
    auto subVersion = tokens.readOptionalInteger();
    if (!version || !subVersion) return false;
    header_.Version = *version;
    header_.SubVersion = *subVersion;
    if (auto utf8 = tokens.readOptionalInteger(); utf8 && *utf8 > 0) header_.UTF8Strings = true;
    header_.DataCount = 0;
    return true;
  }

  auto dataCount = tokens.readInteger();
  if (!dataCount) return false;
  header_.DataCount = *dataCount;
  if (tokens.startsWithQuote()) {
    header_.ParaNo = findByName(style.ParaStyles, decodeQuoted(tokens, *this));
    header_.ParaGivenByName = true;
  } else {
    auto paraNo = tokens.readInteger();
    if (!paraNo) return false;
    header_.ParaNo = *paraNo;
  }

  // Text records reuse textTemplate_ instead of allocating an item; their tag is kept apart in
  // templateTag_.
  if (header_.StyleNo >= 0) {
    // A fresh text item's fields, as createItemForKind would give them.
    textTemplate_.StyleNo = header_.StyleNo;
    textTemplate_.ParaNo = 0;
    textTemplate_.ItemOptions = {};
    templateTag_.clear();
    item_ = &textTemplate_;
  } else if (!isDocumentRecord(header_.StyleNo)) {
    // When the factory gives no item, or the kind has no reader, object_ ends up empty and this
    // branch leaves item_ unset. The tag, style checks and kind tail below are then skipped.
    object_ = OwnedItem<>(createItemForKind(header_.StyleNo, &style).release());
    if (object_) {
      kindReader_ = kindReaderFor(header_.StyleNo);
      if (kindReader_ == nullptr) object_.reset();  // no reader: skipped like an unknown kind
    }
    if (object_) {
      // BeforeLoading runs before any header field is stored on the item.
      object_->BeforeLoading();
      item_ = object_.get();
    }
  }

  // With Version 1 and SubVersion 2 from a -8 record the options field is present. Without a -8
  // record the defaults 1.0 apply, the field is absent and ItemOptions stays empty.
  if (header_.Version >= 1 && header_.SubVersion >= 2) {
    auto options = tokens.readInteger();
    if (!options) return false;
    header_.ItemOptions = TRVItemOptions::fromBits(static_cast<uint32_t>(*options) & kStoredItemOptions);
  }
  auto readType = tokens.readInteger();
  if (!readType) return false;
  header_.ReadType = *readType;

  std::string tag;
  // Quoted tags are read only from 1.3 on. Under 1.2 a leading quote is just part of a bare token
  // up to the next space.
  if (tokens.startsWithQuote() && (header_.Version > 1 || header_.SubVersion > 2)) {
    tag = decodeQuoted(tokens, *this);
  } else {
    std::span<const uint8_t> bare;
    if (!tokens.readBare(bare)) return false;
    // "0" is no tag, and by far the most common field: it needs no decoding.
    if (bare.size() != 1 || bare[0] != '0') tag = decodeString(bare);
    // A tag that decodes to "0" also counts as no tag.
    if (tag == "0") tag.clear();
  }
  // Checkpoint records make no item, so their tag is kept in the header.
  if (header_.StyleNo == kind::kCheckpoint) header_.CheckPointTag = tag;

  if (item_) {
    if (item_ == &textTemplate_) {
      templateTag_ = std::move(tag);
    } else {
      item_->setTag(std::move(tag));
    }
    item_->ItemOptions = header_.ItemOptions;
    // checkTextStyle may rewrite item_->StyleNo in place through a mapping or a fallback to 0. A
    // rejected style fails the whole header.
    if (item_->isText() && item_->StyleNo != kDefaultTextStyleNo &&
        !checkTextStyle(item_->StyleNo, header_.StyleGivenByName))
      return false;
    // A negative ParaNo skips the check and is stored unchanged; checkParaStyle relies on this to
    // receive only non-negative values.
    if (header_.ParaNo >= 0 && !checkParaStyle(header_.ParaNo, header_.ParaGivenByName)) return false;
    item_->ParaNo = header_.ParaNo;
  }
  return readRecordTail(tokens);
}

// Numeric styles go through the stream's mapping first, then every result is range-checked against
// the style sheet. For example, with a 3-entry mapping, style 5 adds a warning; it becomes 0 under
// rvfoConvUnknownStylesToZero, and otherwise the header is rejected.
bool RVFDocumentReader::checkTextStyle(int32_t& styleNo, bool givenByName) {
  const bool toZero = global_.settings.Options.has(TRVFOption::rvfoConvUnknownStylesToZero);
  if (global_.RVFTextStylesMapping && !givenByName) {
    const auto& mapping = *global_.RVFTextStylesMapping;
    if (styleNo < 0 || static_cast<size_t>(styleNo) >= mapping.size()) {
      addWarning(TRVFWarning::rvfwConvUnknownStyles);
      if (!toZero) return false;
      styleNo = 0;
    } else {
      styleNo = mapping[styleNo];
    }
  }
  if (styleNo < 0 || static_cast<size_t>(styleNo) >= global_.style.TextStyles.size()) {
    addWarning(TRVFWarning::rvfwConvUnknownStyles);
    if (!toZero) return false;
    styleNo = 0;
  }
  return true;
}

// Unlike checkTextStyle, an index past the mapping fails even under rvfoConvUnknownStylesToZero.
// Only an out-of-sheet result may fall back to 0.
bool RVFDocumentReader::checkParaStyle(int32_t& paraNo, bool givenByName) {
  if (global_.RVFParaStylesMapping && !givenByName) {
    const auto& mapping = *global_.RVFParaStylesMapping;
    if (static_cast<size_t>(paraNo) >= mapping.size()) {
      addWarning(TRVFWarning::rvfwConvUnknownStyles);
      return false;
    }
    paraNo = mapping[paraNo];
  }
  if (static_cast<size_t>(paraNo) >= global_.style.ParaStyles.size()) {
    addWarning(TRVFWarning::rvfwConvUnknownStyles);
    if (!global_.settings.Options.has(TRVFOption::rvfoConvUnknownStylesToZero)) return false;
    paraNo = 0;
  }
  return true;
}

bool RVFDocumentReader::readRecordTail(RVFHeaderTokens& tokens) {
  switch (header_.StyleNo) {
    case kind::kDocRecord: {
      auto extra = tokens.readInteger();
      if (!extra) return false;
      header_.ExtraValue = *extra;
      // DocParameters are reset only for ExtraValue 7, and only when loading with
      // rvfoLoadDocProperties.
      if (*extra == 7 && isLoad_ && global_.settings.Options.has(TRVFOption::rvfoLoadDocProperties))
        global_.root.DocParameters.reset();
      return true;
    }
    case kind::kBackground: {
      auto backgroundStyle = tokens.readInteger();
      auto color = tokens.readInteger();
      if (!backgroundStyle || !color) return false;
      // Both fields must read even when the background is not applied. An ordinal outside
      // TBackgroundStyle falls back to bsNoBitmap, and any previous bitmap is cleared.
      if (isLoad_ && global_.settings.Options.has(TRVFOption::rvfoLoadBack)) {
        global_.root.Color = static_cast<TColor>(*color);
        global_.root.Background.Style =
            enumFromOrdinal<TBackgroundStyle>(*backgroundStyle).value_or(TBackgroundStyle::bsNoBitmap);
        global_.root.Background.Bitmap = TGraphic{};
      }
      return true;
    }
    case kind::kCheckpoint: {
      // Each flag may be missing, but a read that fails with bytes left on the line rejects the
      // header. Nonzero means true, so "1 0" sets RaiseEvent only.
      auto raiseEvent = tokens.readOptionalInteger();
      if (!tokens.atEnd() && !raiseEvent) return false;
      auto persistent = tokens.readOptionalInteger();
      if (!tokens.atEnd() && !persistent) return false;
      header_.RaiseEvent = raiseEvent.value_or(0) != 0;
      header_.PersistentCheckpoint = persistent.value_or(0) != 0;
      return true;
    }
    default:
      break;
  }
  // A record with no item accepts whatever remains on the line.
  if (!item_) return true;
  if (item_->isText()) {
    if (tokens.startsWithQuote()) header_.Hint = decodeQuoted(tokens, *this);
    // For the template the hint stays only in header_.Hint.
    if (item_ != &textTemplate_) item_->setHint(header_.Hint);
    return true;
  }
  // kindReader_ is set here, because object_ was reset whenever no reader existed.
  return kindReader_->readHeaderTail(*item_, tokens, *this);
}

}  // namespace richdoc::rvf
