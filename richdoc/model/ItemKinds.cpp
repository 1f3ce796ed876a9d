// Per-kind item properties (validity, full width, floating, jumps) and the lengths each kind
// converts between units.
#include "richdoc/model/TCustomRVNoteItemInfo.h"
#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/model/TRVBulletItemInfo.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "richdoc/model/TRVRectItemInfo.h"
#include "richdoc/model/TRVStyle.h"
#include "richdoc/model/UnitConversion.h"

namespace richdoc {

bool TRVFullLineItemInfo::GetBoolValue(TRVItemBoolProperty property) const {
  // Full-line items report full width unconditionally; every other property is left to the
  // non-text base.
  if (property == TRVItemBoolProperty::rvbpFullWidth) return true;
  return TRVNonTextItemInfo::GetBoolValue(property);
}

bool TRVRectItemInfo::GetBoolValue(TRVItemBoolProperty property) const {
  // Only left and right alignment make an item floating; baseline, middle and the absolute
  // alignments keep it inline.
  if (property == TRVItemBoolProperty::rvbpFloating)
    return VAlign == TRVVAlign::rvvaLeft || VAlign == TRVVAlign::rvvaRight;
  return TRVNonTextItemInfo::GetBoolValue(property);
}

void TRVRectItemInfo::convertUnits(TRVStyleUnits from, TRVStyleUnits to) {
  for (int32_t* v : {&Spacing, &BorderWidth, &OuterHSpacing, &OuterVSpacing}) convertInPlace(*v, from, to);
  // VShift is treated as a length only when VShiftAbs is set; otherwise it is left unchanged.
  if (VShiftAbs) convertInPlace(VShift, from, to);
}

void TRVBreakItemInfo::convertUnits(TRVStyleUnits from, TRVStyleUnits to) {
  // A break's only length is its line width.
  convertInPlace(LineWidth, from, to);
}

bool TRVGraphicItemInfo::GetBoolValue(TRVItemBoolProperty property) const {
  // A picture is valid only while it holds an image.
  if (property == TRVItemBoolProperty::rvbpValid) return Image != nullptr;
  return TRVSimpleRectItemInfo::GetBoolValue(property);
}

void TRVGraphicItemInfo::convertUnits(TRVStyleUnits from, TRVStyleUnits to) {
  // The rect lengths are converted first, then the picture's own width and height.
  TRVSimpleRectItemInfo::convertUnits(from, to);
  convertInPlace(ImageWidth, from, to);
  convertInPlace(ImageHeight, from, to);
}

bool TRVHotGraphicItemInfo::GetBoolValueEx(TRVItemBoolProperty property, const TRVStyle& style) const {
  // Hot pictures always jump; every other property behaves as for a plain picture.
  if (property == TRVItemBoolProperty::rvbpJump) return true;
  return TRVGraphicItemInfo::GetBoolValueEx(property, style);
}

bool TRVBulletItemInfo::GetBoolValue(TRVItemBoolProperty property) const {
  // A bullet's validity comes from HasImageList, not from any image held by the item.
  if (property == TRVItemBoolProperty::rvbpValid) return HasImageList;
  return TRVRectItemInfo::GetBoolValue(property);
}

bool TRVHotspotItemInfo::GetBoolValueEx(TRVItemBoolProperty property, const TRVStyle& style) const {
  if (property == TRVItemBoolProperty::rvbpJump) return true;
  // Hotspots always jump; the rest is answered as for a bullet.
  return TRVBulletItemInfo::GetBoolValueEx(property, style);
}

bool TRVControlItemInfo::GetBoolValue(TRVItemBoolProperty property) const {
  // A control item is valid only while it holds a control.
  if (property == TRVItemBoolProperty::rvbpValid) return Control != nullptr;
  return TRVRectItemInfo::GetBoolValue(property);
}

bool TRVLabelItemInfo::GetBoolValueEx(TRVItemBoolProperty property, const TRVStyle& style) const {
  if (property == TRVItemBoolProperty::rvbpJump) {
    // Note references and page fields are labels too, but only labels, sequences and notes link.
    if (StyleNo == kind::kNoteReference || StyleNo == kind::kPageNumber || StyleNo == kind::kPageCount)
      return false;
    // Any other label links exactly when textStyleIsJump, given the style sheet, reports its text
    // style as a jump style.
    return textStyleIsJump(FTextStyleNo, style);
  }
  return TRVRectItemInfo::GetBoolValueEx(property, style);
}

void TCustomRVNoteItemInfo::convertUnits(TRVStyleUnits from, TRVStyleUnits to) {
  TRVSeqItemInfo::convertUnits(from, to);
  // The note's own fields are converted first, then every item of its document, so a note's
  // contents follow the same unit change.
  FDocument->convertItemUnits(from, to);
}

}  // namespace richdoc
