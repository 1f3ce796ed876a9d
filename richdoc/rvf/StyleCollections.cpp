// Property bindings of text, paragraph and list styles (and their borders, backgrounds, tab
// stops, levels and marker fonts), including the names only streams use (Size, SingleSymbols,
// LstID, ILTag, FormatString*Code, Picture.Data).
#include "richdoc/rvf/StyleCollections.h"

#include <memory>
#include <string>

#include "base/text/CodePage.h"
#include "base/text/Utf16.h"
#include "richdoc/props/PropertyBinder.h"
#include "richdoc/props/PropertyTarget.h"
#include "richdoc/rvf/RVFStrings.h"

namespace richdoc::rvf {

namespace {

using props::CollectionTarget;
using props::IntegerIdents;
using props::PropertyBinder;
using props::PropertyReader;
using props::PropertyTarget;
using props::UnknownPolicy;

// The identifier table of enum E, which the binder uses to map set and enumeration names to
// values.
template <typename E>
std::span<const std::string_view> namesOf() {
  return EnumInfo<E>::names;
}

// Properties shared by text, paragraph and list styles. ModifiedProps is read as a set of property
// names.
void bindCommon(PropertyBinder& binder, TCustomRVInfo& style) {
  binder.string("StyleName", style.StyleName)
      .integer("BaseStyleNo", style.BaseStyleNo)
      .boolean("Standard", style.Standard)
      .custom("ModifiedProps", [&style](PropertyReader& r) { style.ModifiedProps = r.readSetNames(); });
}

// Reused for paragraph border offsets and background offsets.
void bindRect(PropertyBinder& binder, TRVRect& rect) {
  binder.integer("Left", rect.Left)
      .integer("Right", rect.Right)
      .integer("Top", rect.Top)
      .integer("Bottom", rect.Bottom);
}

// Flags for the four sides, used for the visible borders of a paragraph border.
void bindBooleanRect(PropertyBinder& binder, TRVBooleanRect& rect) {
  binder.boolean("Left", rect.Left)
      .boolean("Right", rect.Right)
      .boolean("Top", rect.Top)
      .boolean("Bottom", rect.Bottom);
}

// A collection whose items are bound by `Bind` (a type holding the binder of one item).
template <typename Item, typename Bind>
class BoundCollection : public CollectionTarget {
 public:
  // The target refers to the caller's vector, so items are written straight into the style table
  // being loaded.
  explicit BoundCollection(std::vector<Item>& items) : items_(items) {}
  // Emptying first makes the stream's collection replace the vector's contents when clear is
  // called, rather than appending to them.
  void clear() override { items_.clear(); }
  // Each new item starts at its defaults and gets a fresh binding. Only the newest binding is
  // kept: earlier ones point into vector storage that emplace_back may move. So one item's
  // properties must be finished before the next item is added.
  PropertyTarget& addItem() override {
    items_.emplace_back();
    bound_ = std::make_unique<Bind>(items_.back());
    return bound_->binder;
  }

 private:
  std::vector<Item>& items_;
  std::unique_ptr<Bind> bound_;
};

// Reads a nested collection value into `items` through `Bind`.
template <typename Item, typename Bind>
PropertyBinder::Reader collectionReader(std::vector<Item>& items) {
  // A new target is made for each nested value. The lambda keeps a reference to `items`, which
  // must outlive the binder holding it.
  return [&items](PropertyReader& r) {
    BoundCollection<Item, Bind> target(items);
    props::readCollection(r, target, UnknownPolicy::kSkip);
  };
}

// Binds one text style. The binder is a member so that it lives as long as the collection keeps
// this binding.
struct FontBinding {
  PropertyBinder binder;
  explicit FontBinding(TFontInfo& f) {
    bindCommon(binder, f);
    binder.integer("StyleTemplateId", f.StyleTemplateId)
        .string("FontName", f.FontName)
        .integer("SizeDouble", f.SizeDouble)
        .custom("Size", [&f](PropertyReader& r) { f.SizeDouble = r.readInteger() * 2; })
        .integer("Charset", f.Charset, IntegerIdents::kCharset)
        .set("Style", f.Style, namesOf<TFontStyle>())
        .set("StyleEx", f.StyleEx, namesOf<TRVFontStyle>())
        .integer("VShift", f.VShift)
        .integer("Color", f.Color, IntegerIdents::kColor)
        .integer("BackColor", f.BackColor, IntegerIdents::kColor)
        .integer("HoverColor", f.HoverColor, IntegerIdents::kColor)
        .integer("HoverBackColor", f.HoverBackColor, IntegerIdents::kColor)
        .set("HoverEffects", f.HoverEffects, namesOf<TRVHoverEffect>())
        .integer("JumpCursor", f.JumpCursor, IntegerIdents::kCursor)
        .integer("CharScale", f.CharScale)
        .integer("CharSpacing", f.CharSpacing)
        .enumeration("BiDiMode", f.BiDiMode, namesOf<TRVBiDiMode>())
        .enumeration("SubSuperScriptType", f.SubSuperScriptType, namesOf<TRVSubSuperScriptType>())
        .set("Protection", f.Protection, namesOf<TRVProtectOption>())
        .set("Options", f.Options, namesOf<TRVTextOption>())
        .enumeration("UnderlineType", f.UnderlineType, namesOf<TRVUnderlineType>())
        .integer("UnderlineColor", f.UnderlineColor, IntegerIdents::kColor)
        .integer("HoverUnderlineColor", f.HoverUnderlineColor, IntegerIdents::kColor)
        .integer("ParaStyleTemplateId", f.ParaStyleTemplateId)
        .integer("NextStyleNo", f.NextStyleNo)
        .boolean("Unicode", f.Unicode)
        .boolean("Jump", f.Jump)
        .custom("SingleSymbols", [&f](PropertyReader& r) {
          // A true SingleSymbols adds both protection options to whatever Protection already
          // holds. A false value changes nothing.
          if (r.readBoolean()) {
            f.Protection.add(TRVProtectOption::rvprStyleProtect);
            f.Protection.add(TRVProtectOption::rvprDoNotAutoSwitch);
          }
        });
  }
};

// One tab stop of a paragraph's Tabs collection.
struct TabBinding {
  PropertyBinder binder;
  explicit TabBinding(TRVTabInfo& t) {
    binder.enumeration("Align", t.Align, namesOf<TRVTabAlign>())
        .integer("Position", t.Position)
        .string("Leader", t.Leader);
  }
};

// Nested property groups each need their own target. They are kept as members so the references
// that nested() stores stay valid. Sub-binders are filled before being attached to their parent.
struct ParaBinding {
  PropertyBinder binder, border, borderVisible, borderOffsets, background, backgroundOffsets;
  explicit ParaBinding(TParaInfo& p) {
    bindCommon(binder, p);
    bindBooleanRect(borderVisible, p.Border.VisibleBorders);
    bindRect(borderOffsets, p.Border.BorderOffsets);
    border.integer("Width", p.Border.Width)
        .integer("InternalWidth", p.Border.InternalWidth)
        .integer("Color", p.Border.Color, IntegerIdents::kColor)
        .enumeration("Style", p.Border.Style, namesOf<TRVBorderStyle>())
        .nested("VisibleBorders", borderVisible)
        .nested("BorderOffsets", borderOffsets);
    // The background has its own offsets rect, separate from the border's.
    bindRect(backgroundOffsets, p.Background.BorderOffsets);
    background.integer("Color", p.Background.Color, IntegerIdents::kColor)
        .integer("Opacity", p.Background.Opacity)
        .nested("BorderOffsets", backgroundOffsets);
    // Tabs is a nested collection read item by item through TabBinding. As a collection it is
    // cleared and refilled rather than merged.
    binder.integer("StyleTemplateId", p.StyleTemplateId)
        .integer("FirstIndent", p.FirstIndent)
        .integer("LeftIndent", p.LeftIndent)
        .integer("RightIndent", p.RightIndent)
        .integer("SpaceBefore", p.SpaceBefore)
        .integer("SpaceAfter", p.SpaceAfter)
        .enumeration("Alignment", p.Alignment, namesOf<TRVAlignment>())
        .enumeration("LastLineAlignment", p.LastLineAlignment, namesOf<TRVLastLineAlignment>())
        .integer("LineSpacing", p.LineSpacing)
        .enumeration("LineSpacingType", p.LineSpacingType, namesOf<TRVLineSpacingType>())
        .set("Options", p.Options, namesOf<TRVParaOption>())
        .enumeration("BiDiMode", p.BiDiMode, namesOf<TRVBiDiMode>())
        .integer("OutlineLevel", p.OutlineLevel)
        .custom("Tabs", collectionReader<TRVTabInfo, TabBinding>(p.Tabs))
        .integer("NextParaNo", p.NextParaNo)
        .integer("DefStyleNo", p.DefStyleNo)
        .nested("Border", border)
        .nested("Background", background);
  }
};

// Hexadecimal of UTF-16LE units (four digits per unit, low byte first).
std::u16string unitsFromHex(const std::string& hex) {
  // decodeHex stops at the first bad pair, and a trailing odd byte is dropped. For example
  // "41004200" gives bytes 41 00 42 00, which gives u"AB".
  auto bytes = decodeHex({reinterpret_cast<const uint8_t*>(hex.data()), hex.size()});
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  return units;
}

// Binds one list level and its marker font. `ansiCodePage` is needed only to decode the 8-bit hex
// form of the format string.
struct LevelBinding {
  PropertyBinder binder, font;
  LevelBinding(TRVListLevel& l, int ansiCodePage) {
    font.string("Name", l.Font.Name)
        .integer("Size", l.Font.Size)
        .integer("Height", l.Font.Height)
        .integer("Charset", l.Font.Charset, IntegerIdents::kCharset)
        .integer("Color", l.Font.Color, IntegerIdents::kColor)
        .set("Style", l.Font.Style, namesOf<TFontStyle>())
        .enumeration("Pitch", l.Font.Pitch, namesOf<TFontPitch>())
        .integer("Orientation", l.Font.Orientation);
    binder.enumeration("ListType", l.ListType, namesOf<TRVListType>())
        .integer("StartFrom", l.StartFrom)
        .custom("ILTag",
                [&l](PropertyReader& r) {
                  // The tag is kept, but the level is marked as having no image list.
                  l.ImageListTag = r.readInteger();
                  l.HasImageList = false;  // no image list is ever supplied to the reader
                })
        .integer("ImageIndex", l.ImageIndex)
        .custom("FormatString",
                [&l](PropertyReader& r) { l.FormatString = text::utf8ToUtf16(r.readString()); })
        .custom("FormatStringW",
                [&l](PropertyReader& r) { l.FormatStringW = text::utf8ToUtf16(r.readString()); })
        .custom("FormatStringCode",
                [&l, ansiCodePage](PropertyReader& r) {
                  // The hex text gives 8-bit bytes, which are then decoded in the stream's ANSI
                  // code page.
                  std::string hex = r.readString();
                  auto bytes = decodeHex({reinterpret_cast<const uint8_t*>(hex.data()), hex.size()});
                  l.FormatString = text::decodeWithFallback(bytes, ansiCodePage, ansiCodePage);
                })
        .custom("FormatStringCodeW",
                [&l](PropertyReader& r) { l.FormatString = unitsFromHex(r.readString()); })
        .custom("FormatStringWCode",
                [&l](PropertyReader& r) { l.FormatStringW = unitsFromHex(r.readString()); })
        .integer("LeftIndent", l.LeftIndent)
        .integer("FirstIndent", l.FirstIndent)
        .integer("MarkerIndent", l.MarkerIndent)
        .enumeration("MarkerAlignment", l.MarkerAlignment, namesOf<TRVMarkerAlignment>())
        .custom("Picture.Data", [&l](PropertyReader& r) { l.Picture = pictureFromData(r.readBinary()); })
        .set("Options", l.Options, namesOf<TRVListLevelOption>())
        .nested("Font", font);
  }

  // The graphic class name (1-byte length, UTF-8) followed by that class's own data.
  static std::optional<TGraphic> pictureFromData(std::span<const uint8_t> data) {
    // Rejects empty data and a name length longer than the remaining bytes. The empty check keeps
    // `size() - 1` from wrapping. For example, bytes 03 'a' 'b' 'c' 'x' 'y' give ClassName "abc"
    // and Data {'x','y'}. Unlike readBackgroundPicture, the class is neither looked up nor decoded
    // here.
    if (data.empty() || data[0] > data.size() - 1) return std::nullopt;
    TGraphic picture;
    picture.ClassName.assign(reinterpret_cast<const char*>(data.data() + 1), data[0]);
    auto rest = data.subspan(1 + data[0]);
    picture.Data.assign(rest.begin(), rest.end());
    return picture;
  }
};

// Binds one list style. Its Levels collection is read through LevelCollection so the code page
// reaches each LevelBinding.
struct ListBinding {
  PropertyBinder binder;
  ListBinding(TRVListInfo& list, int ansiCodePage) {
    bindCommon(binder, list);
    binder.boolean("OneLevelPreview", list.OneLevelPreview)
        .integer("LstID", list.LstID)
        .custom("Levels", [&list, ansiCodePage](PropertyReader& r) {
          LevelCollection target(list.Levels, ansiCodePage);
          props::readCollection(r, target, UnknownPolicy::kSkip);
        });
  }

  // This repeats BoundCollection's pattern, but the binding is built with the code page as well as
  // the item, which BoundCollection's constructor call cannot pass.
  class LevelCollection : public CollectionTarget {
   public:
    LevelCollection(std::vector<TRVListLevel>& levels, int ansiCodePage)
        : levels_(levels), ansi_(ansiCodePage) {}
    void clear() override { levels_.clear(); }
    PropertyTarget& addItem() override {
      levels_.emplace_back();
      bound_ = std::make_unique<LevelBinding>(levels_.back(), ansi_);
      return bound_->binder;
    }

   private:
    std::vector<TRVListLevel>& levels_;
    int ansi_;
    std::unique_ptr<LevelBinding> bound_;
  };
};

// The top-level list collection. Like LevelCollection, it carries the code page down to each
// ListBinding.
class ListCollection : public CollectionTarget {
 public:
  ListCollection(std::vector<TRVListInfo>& lists, int ansiCodePage) : lists_(lists), ansi_(ansiCodePage) {}
  void clear() override { lists_.clear(); }
  PropertyTarget& addItem() override {
    lists_.emplace_back();
    bound_ = std::make_unique<ListBinding>(lists_.back(), ansi_);
    return bound_->binder;
  }

 private:
  std::vector<TRVListInfo>& lists_;
  int ansi_;
  std::unique_ptr<ListBinding> bound_;
};

// `ok` is the result of the whole collection read. `unknownProperties` is set when the reader
// counted at least one skipped unknown property, even if the read then succeeded.
StyleCollectionStatus readWith(std::span<const uint8_t> data, CollectionTarget& target) {
  PropertyReader reader(data);
  StyleCollectionStatus status;
  status.ok = props::readCollection(reader, target, UnknownPolicy::kSkip);
  status.unknownProperties = reader.unknownSkipped() > 0;
  return status;
}

}  // namespace

// Text styles use the generic collection with FontBinding. The same applies to paragraph styles
// with ParaBinding.
StyleCollectionStatus readTextStyles(std::span<const uint8_t> data, std::vector<TFontInfo>& styles) {
  BoundCollection<TFontInfo, FontBinding> target(styles);
  return readWith(data, target);
}

StyleCollectionStatus readParaStyles(std::span<const uint8_t> data, std::vector<TParaInfo>& styles) {
  BoundCollection<TParaInfo, ParaBinding> target(styles);
  return readWith(data, target);
}

// List styles need the code page, so they use ListCollection instead of BoundCollection.
StyleCollectionStatus readListStyles(std::span<const uint8_t> data, std::vector<TRVListInfo>& styles,
                                     int ansiCodePage) {
  ListCollection target(styles, ansiCodePage);
  return readWith(data, target);
}

}  // namespace richdoc::rvf
