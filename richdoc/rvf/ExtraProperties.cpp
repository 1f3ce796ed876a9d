// The name table of extra-property lines and which item classes take each name.
#include "richdoc/rvf/ExtraProperties.h"

#include <string>
#include <string_view>

#include "richdoc/model/TCustomRVNoteItemInfo.h"
#include "richdoc/model/TRVBulletItemInfo.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVLabelItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "richdoc/rvf/RVFKindReader.h"

namespace richdoc::rvf {

namespace {

// Clamps lengths that cannot be negative: -3 becomes 0 and 5 stays 5.
int32_t nonNegative(int32_t value) { return value < 0 ? 0 : value; }

// Sets the rect-based and non-text properties; false when `name` is none of them.
bool applyRectProperty(TCustomRVItemInfo& item, std::string_view name, int32_t value) {
  // These two names are checked before the rect cast, so they apply to any non-text item.
  if (auto* nonText = dynamic_cast<TRVNonTextItemInfo*>(&item)) {
    if (name == "unremovable") {
      nonText->DeleteProtect = value != 0;
      return true;
    }
    if (name == "hidden") {
      nonText->Hidden = value != 0;
      return true;
    }
  }
  auto* rect = dynamic_cast<TRVRectItemInfo*>(&item);
  // Returning false hands the name on to applyIntegerProperty's per-class cases.
  if (rect == nullptr) return false;
  if (name == "vshift") {
    rect->VShift = value;
    return true;
  }
  if (name == "vshiftabs") {
    rect->VShiftAbs = value != 0;
    return true;
  }
  if (name == "minheightonpage") {
    rect->FMinHeightOnPage = value;
    return true;
  }
  if (name == "spacing") {
    rect->Spacing = nonNegative(value);
    return true;
  }
  if (name == "borderwidth") {
    rect->BorderWidth = nonNegative(value);
    return true;
  }
  if (name == "outerhspacing") {
    rect->OuterHSpacing = nonNegative(value);
    return true;
  }
  if (name == "outervspacing") {
    rect->OuterVSpacing = nonNegative(value);
    return true;
  }
  if (name == "color") {
    // Both colors are cast from the integer unchanged, with no range check.
    rect->BackgroundColor = static_cast<TColor>(value);
    return true;
  }
  if (name == "bordercolor") {
    rect->BorderColor = static_cast<TColor>(value);
    return true;
  }
  if (name == "valign") {
    // An ordinal with no TRVVAlign value leaves the alignment unchanged, but the name still counts
    // as handled.
    if (auto align = enumFromOrdinal<TRVVAlign>(value)) rect->VAlign = *align;
    return true;
  }
  return false;
}

// Unknown names, and transparency names on a missing or non-bitmap image, are ignored.
void applyGraphicProperty(TRVGraphicItemInfo& picture, std::string_view name, int32_t value) {
  if (name == "width")
    picture.ImageWidth = value;
  else if (name == "height")
    picture.ImageHeight = value;
  else if (name == "resizable")
    picture.FResizable = value != 0;
  else if (name == "nohtmlsize")
    picture.NoHTMLImageSize = value != 0;
  else if (name == "ainterval")
    picture.Interval = value;
  else if (name == "shared")
    picture.FShared = value != 0;
  else if (picture.Image && picture.Image->ClassName == "TBitmap") {
    // Transparency settings mean something for bitmaps only.
    if (name == "transparent")
      picture.Image->Transparent = value != 0;
    else if (name == "tmode")
      picture.Image->TransparentMode = value;
    else if (name == "tcolor")
      picture.Image->TransparentColor = static_cast<TColor>(value);
  }
}

// Tries the shared rect names first, then the first class cast that succeeds. Each class branch
// returns, so only that class's names are checked: "resizable" sets FResizable on a control but is
// dropped on a bullet.
void applyIntegerProperty(TCustomRVItemInfo& item, std::string_view name, int32_t value) {
  if (applyRectProperty(item, name, value)) return;
  if (auto* picture = dynamic_cast<TRVGraphicItemInfo*>(&item))
    return applyGraphicProperty(*picture, name, value);
  if (auto* control = dynamic_cast<TRVControlItemInfo*>(&item)) {
    if (name == "resizable")
      control->FResizable = value != 0;
    else if (name == "visible")
      control->FVisible = value != 0;
    else if (name == "shared")
      control->FShared = value != 0;
    return;
  }
  if (auto* bullet = dynamic_cast<TRVBulletItemInfo*>(&item)) {
    if (name == "nohtmlsize") bullet->NoHTMLImageSize = value != 0;
    return;
  }
  if (auto* marker = dynamic_cast<TRVMarkerItemInfo*>(&item)) {
    if (name == "nohtmlsize") marker->NoHTMLImageSize = value != 0;
  }
}

// "hint" and "tag" apply to any item. "alt" applies only to pictures and bullets, and "filename"
// only to pictures; other items drop them.
void applyStringProperty(TCustomRVItemInfo& item, std::string_view name, std::string value) {
  if (name == "hint") {
    item.setHint(std::move(value));
  } else if (name == "tag") {
    item.setTag(std::move(value));
  } else if (name == "alt") {
    if (auto* picture = dynamic_cast<TRVGraphicItemInfo*>(&item))
      picture->Alt = std::move(value);
    else if (auto* bullet = dynamic_cast<TRVBulletItemInfo*>(&item))
      bullet->Alt = std::move(value);
  } else if (name == "filename") {
    if (auto* picture = dynamic_cast<TRVGraphicItemInfo*>(&item)) picture->ImageFileName = std::move(value);
  }
}

// Names an item may know as its own; an item that does not know one ignores it.
void applyCustomProperty(TCustomRVItemInfo& item, std::string_view name, std::span<const uint8_t> value,
                         RVFReadContext& context) {
  // Each custom name applies only to its own class, and the value is read per name: "format" is
  // decoded as a string, while "colwidths" is kept as raw bytes.
  if (name == "format") {
    if (auto* note = dynamic_cast<TCustomRVNoteItemInfo*>(&item))
      note->FormatString = context.decodeString(value);
  } else if (name == "pagenumbertype") {
    if (auto* field = dynamic_cast<TCustomRVPageNumberItemInfo*>(&item)) {
      // The value is read like an integer property, and an ordinal with no TRVSeqType value is
      // ignored.
      if (auto type = enumFromOrdinal<TRVSeqType>(extraPropertyInteger(value))) field->NumberType = *type;
    }
  } else if (name == "removeinternalleading") {
    if (auto* label = dynamic_cast<TRVLabelItemInfo*>(&item))
      label->RemoveInternalLeading = extraPropertyInteger(value) != 0;
  } else if (name == "colwidths") {
    if (auto* table = dynamic_cast<TRVTableItemInfo*>(&item))
      table->ColWidths.assign(reinterpret_cast<const char*>(value.data()), value.size());
  }
}

// Values of these names are parsed with extraPropertyInteger before any class check. So "width" on
// a text item is parsed and then dropped.
constexpr std::string_view kIntegerNames[] = {
    "vshift",      "vshiftabs",       "width",         "height",    "transparent", "tmode",
    "tcolor",      "minheightonpage", "spacing",       "resizable", "unremovable", "nohtmlsize",
    "ainterval",   "visible",         "hidden",        "shared",    "borderwidth", "color",
    "bordercolor", "outerhspacing",   "outervspacing", "valign"};
// Values of these names go through decodeString before they are applied.
constexpr std::string_view kStringNames[] = {"hint", "alt", "filename", "tag"};

template <size_t N>
bool contains(const std::string_view (&names)[N], std::string_view name) {
  for (auto candidate : names)
    if (candidate == name) return true;
  return false;
}

}  // namespace

int32_t extraPropertyInteger(std::span<const uint8_t> value) {
  // For example "12" gives 12. If readInteger finds no integer, or tokens remain after it, the
  // result is 0.
  RVFHeaderTokens tokens(value);
  auto number = tokens.readInteger();
  return number && tokens.atEnd() ? *number : 0;
}

// Splits at the first '=' byte. The name is matched exactly, case included, against the integer
// list, then the string list, then the custom names.
void applyExtraPropertyLine(TCustomRVItemInfo& item, std::span<const uint8_t> line, RVFReadContext& context) {
  size_t equals = 0;
  while (equals < line.size() && line[equals] != '=') ++equals;
  // Lines without '=' are skipped and never fail the load.
  if (equals == line.size()) return;
  std::string_view name(reinterpret_cast<const char*>(line.data()), equals);
  auto value = line.subspan(equals + 1);
  if (contains(kIntegerNames, name)) {
    applyIntegerProperty(item, name, extraPropertyInteger(value));
  } else if (contains(kStringNames, name)) {
    applyStringProperty(item, name, context.decodeString(value));
  } else {
    applyCustomProperty(item, name, value, context);
  }
}

}  // namespace richdoc::rvf
