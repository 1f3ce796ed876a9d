// Option rules and item properties shared by all kinds.
#include "richdoc/model/TCustomRVItemInfo.h"

#include "richdoc/model/TRVStyle.h"

namespace richdoc {

// A function-local static outlives every item, so Tag() and Hint() can return a reference without
// making a labels block.
const std::string& TCustomRVItemInfo::emptyLabel() {
  static const std::string empty;
  return empty;
}

// An empty tag on an item without labels is dropped, so no block is made. Once the block exists,
// an empty tag is stored in it and the block stays.
void TCustomRVItemInfo::setTag(std::string tag) {
  if (!labels_ && tag.empty()) return;
  if (!labels_) labels_ = std::make_unique<Labels>();
  labels_->tag = std::move(tag);
}

void TCustomRVItemInfo::setHint(std::string hint) {
  if (!labels_ && hint.empty()) return;
  if (!labels_) labels_ = std::make_unique<Labels>();
  labels_->hint = std::move(hint);
}

// Turning SameAsPrev on clears BR and PageBreakBefore to keep the option rule. Turning it off
// leaves both cleared, so the item then starts a paragraph.
void TCustomRVItemInfo::setSameAsPrev(bool on) {
  ItemOptions.set(TRVItemOption::rvioSameAsPrev, on);
  if (on) {
    ItemOptions.remove(TRVItemOption::rvioBR);
    ItemOptions.remove(TRVItemOption::rvioPageBreakBefore);
  }
}

// The base GetBoolValue answers false for rvbpFullWidth, so only an override can make BR be
// refused. Setting BR clears SameAsPrev: startsLine() becomes true while startsParagraph() stays
// false.
void TCustomRVItemInfo::setBR(bool on) {
  if (on && GetBoolValue(TRVItemBoolProperty::rvbpFullWidth)) return;
  ItemOptions.set(TRVItemOption::rvioBR, on);
  if (on) ItemOptions.remove(TRVItemOption::rvioSameAsPrev);
}

bool TCustomRVItemInfo::GetBoolValue(TRVItemBoolProperty property) const {
  switch (property) {
    case TRVItemBoolProperty::rvbpValid:
    case TRVItemBoolProperty::rvbpRequiresRVFLines:
      return true;
    default:
      return false;
  }
}

bool TCustomRVItemInfo::GetBoolValueEx(TRVItemBoolProperty property, const TRVStyle&) const {
  return GetBoolValue(property);
}

// A style that resolves to no font counts as not a jump.
bool TCustomRVItemInfo::textStyleIsJump(int32_t styleNo, const TRVStyle& style) const {
  const TFontInfo* font = style.textStyleFor(styleNo, ParaNo);
  return font != nullptr && font->Jump;
}

bool TRVTextItemInfo::GetBoolValueEx(TRVItemBoolProperty property, const TRVStyle& style) const {
  if (property == TRVItemBoolProperty::rvbpJump) return textStyleIsJump(StyleNo, style);
  return GetBoolValue(property);
}

}  // namespace richdoc
