// Property-by-property writing of styles against their defaults.
#include "rvfwriter/StyleSheetWriter.h"

#include <span>
#include <string>
#include <string_view>

#include "rvfwriter/PropertyStreamWriter.h"

namespace rvfwriter {

using namespace richdoc;

namespace {

// Writes `name` = value only where the value differs from the default.
class StyleOut {
 public:
  // Holds a reference to the writer, so the writer must outlive this object; several StyleOut
  // objects may share one writer, as the tab and level items do.
  explicit StyleOut(PropertyStreamWriter& w) : w_(w) {}

  // Each helper writes nothing when the value equals its default, so a style equal to a fresh one
  // yields an empty item; otherwise the name and then the value go out back to back through
  // property().
  void integer(std::string_view name, int64_t value, int64_t def) {
    if (value != def) property(name).writeInteger(value);
  }
  void color(std::string_view name, TColor value, TColor def) {
    if (value != def) property(name).writeColor(static_cast<int32_t>(value));
  }
  // With `always` set the property is written even at its default; writeFont uses this for
  // FontName and Unicode, so every text-style item carries both.
  void boolean(std::string_view name, bool value, bool def, bool always = false) {
    if (always || value != def) property(name).writeBoolean(value);
  }
  void string(std::string_view name, const std::string& value, const std::string& def, bool always = false) {
    if (always || value != def) property(name).writeString(value);
  }
  template <typename E>
  void enumeration(std::string_view name, E value, E def) {
    if (value != def) property(name).writeIdent(enumName(value));
  }
  template <typename E>
  void set(std::string_view name, EnumSet<E> value, EnumSet<E> def) {
    // A set equal to its default is skipped; otherwise the names of the members present are
    // written in enum order, e.g. members 0 and 2 give names[0] then names[2]. A value that is
    // empty while the default is not still writes the name with an empty list.
    if (value == def) return;
    std::vector<std::string_view> names;
    for (size_t i = 0; i < enumCount<E>(); ++i)
      if (value.has(static_cast<E>(i))) names.push_back(EnumInfo<E>::names[i]);
    w_.writeName(name);
    w_.writeSet(names);
  }
  void rect(std::string_view prefix, const TRVRect& r) {
    // Each side is compared against 0, not against a default style, and is named prefix plus side,
    // e.g. Border.BorderOffsets.Left.
    std::string p(prefix);
    integer(p + ".Left", r.Left, 0);
    integer(p + ".Right", r.Right, 0);
    integer(p + ".Top", r.Top, 0);
    integer(p + ".Bottom", r.Bottom, 0);
  }
  void common(const TCustomRVInfo& s, const TCustomRVInfo& d) {
    string("StyleName", s.StyleName, d.StyleName);
    integer("BaseStyleNo", s.BaseStyleNo, d.BaseStyleNo);
    boolean("Standard", s.Standard, d.Standard);
    // ModifiedProps is written whenever it has entries, with no default comparison; these shared
    // properties always precede the style's own ones.
    if (!s.ModifiedProps.empty()) {
      std::vector<std::string_view> names(s.ModifiedProps.begin(), s.ModifiedProps.end());
      w_.writeName("ModifiedProps");
      w_.writeSet(names);
    }
  }
  // Gives direct access for collections and wide strings, which the comparison helpers do not
  // cover.
  PropertyStreamWriter& raw() { return w_; }

 private:
  // Starts a property: its name; the value follows.
  PropertyStreamWriter& property(std::string_view name) {
    w_.writeName(name);
    return w_;
  }

  PropertyStreamWriter& w_;
};

void writeFont(StyleOut& out, const TFontInfo& f) {
  // A default-constructed style is the baseline for every comparison below that uses `d`, so only
  // changed properties are written.
  const TFontInfo d;
  out.common(f, d);
  out.integer("StyleTemplateId", f.StyleTemplateId, d.StyleTemplateId);
  out.string("FontName", f.FontName, d.FontName, true);
  out.integer("SizeDouble", f.SizeDouble, d.SizeDouble);
  out.integer("Charset", f.Charset, d.Charset);
  out.set("Style", f.Style, d.Style);
  out.set("StyleEx", f.StyleEx, d.StyleEx);
  out.integer("VShift", f.VShift, d.VShift);
  out.color("Color", f.Color, d.Color);
  out.color("BackColor", f.BackColor, d.BackColor);
  out.color("HoverColor", f.HoverColor, d.HoverColor);
  out.color("HoverBackColor", f.HoverBackColor, d.HoverBackColor);
  out.set("HoverEffects", f.HoverEffects, d.HoverEffects);
  out.integer("JumpCursor", f.JumpCursor, d.JumpCursor);
  out.integer("CharScale", f.CharScale, d.CharScale);
  out.integer("CharSpacing", f.CharSpacing, d.CharSpacing);
  out.enumeration("BiDiMode", f.BiDiMode, d.BiDiMode);
  out.enumeration("SubSuperScriptType", f.SubSuperScriptType, d.SubSuperScriptType);
  out.set("Protection", f.Protection, d.Protection);
  out.set("Options", f.Options, d.Options);
  out.enumeration("UnderlineType", f.UnderlineType, d.UnderlineType);
  out.color("UnderlineColor", f.UnderlineColor, d.UnderlineColor);
  out.color("HoverUnderlineColor", f.HoverUnderlineColor, d.HoverUnderlineColor);
  out.integer("ParaStyleTemplateId", f.ParaStyleTemplateId, d.ParaStyleTemplateId);
  out.integer("NextStyleNo", f.NextStyleNo, d.NextStyleNo);
  out.boolean("Unicode", f.Unicode, d.Unicode, true);
  out.boolean("Jump", f.Jump, d.Jump);
}

void writePara(StyleOut& out, const TParaInfo& p) {
  const TParaInfo d;
  out.common(p, d);
  out.integer("StyleTemplateId", p.StyleTemplateId, d.StyleTemplateId);
  // The indents, spacings and OutlineLevel are compared with 0 rather than with the fields of `d`.
  out.integer("FirstIndent", p.FirstIndent, 0);
  out.integer("LeftIndent", p.LeftIndent, 0);
  out.integer("RightIndent", p.RightIndent, 0);
  out.integer("SpaceBefore", p.SpaceBefore, 0);
  out.integer("SpaceAfter", p.SpaceAfter, 0);
  out.enumeration("Alignment", p.Alignment, d.Alignment);
  out.enumeration("LastLineAlignment", p.LastLineAlignment, d.LastLineAlignment);
  out.integer("Border.Width", p.Border.Width, d.Border.Width);
  out.integer("Border.InternalWidth", p.Border.InternalWidth, d.Border.InternalWidth);
  out.color("Border.Color", p.Border.Color, d.Border.Color);
  out.enumeration("Border.Style", p.Border.Style, d.Border.Style);
  // Each visible side is written only when it is false, since the baseline here is true.
  out.boolean("Border.VisibleBorders.Left", p.Border.VisibleBorders.Left, true);
  out.boolean("Border.VisibleBorders.Right", p.Border.VisibleBorders.Right, true);
  out.boolean("Border.VisibleBorders.Top", p.Border.VisibleBorders.Top, true);
  out.boolean("Border.VisibleBorders.Bottom", p.Border.VisibleBorders.Bottom, true);
  out.rect("Border.BorderOffsets", p.Border.BorderOffsets);
  out.color("Background.Color", p.Background.Color, d.Background.Color);
  out.integer("Background.Opacity", p.Background.Opacity, d.Background.Opacity);
  out.rect("Background.BorderOffsets", p.Background.BorderOffsets);
  out.integer("LineSpacing", p.LineSpacing, d.LineSpacing);
  out.enumeration("LineSpacingType", p.LineSpacingType, d.LineSpacingType);
  out.set("Options", p.Options, d.Options);
  out.enumeration("BiDiMode", p.BiDiMode, d.BiDiMode);
  out.integer("OutlineLevel", p.OutlineLevel, 0);
  // Tabs are written only when there is at least one tab; each tab becomes one collection item
  // whose Align, Position and Leader are compared against left, 0 and empty.
  if (!p.Tabs.empty()) {
    PropertyStreamWriter& w = out.raw();
    w.writeName("Tabs");
    w.beginCollection();
    for (const auto& tab : p.Tabs) {
      w.beginItem();
      // A second StyleOut on the same writer keeps the tab's properties inside the current item.
      StyleOut tabOut(w);
      tabOut.enumeration("Align", tab.Align, TRVTabAlign::rvtaLeft);
      tabOut.integer("Position", tab.Position, 0);
      tabOut.string("Leader", tab.Leader, "");
      w.endItem();
    }
    w.endCollection();
  }
  out.integer("NextParaNo", p.NextParaNo, d.NextParaNo);
  out.integer("DefStyleNo", p.DefStyleNo, d.DefStyleNo);
}

void writeLevel(StyleOut& out, const TRVListLevel& l) {
  const TRVListLevel d;
  out.enumeration("ListType", l.ListType, d.ListType);
  out.integer("StartFrom", l.StartFrom, d.StartFrom);
  out.integer("ImageIndex", l.ImageIndex, d.ImageIndex);
  PropertyStreamWriter& w = out.raw();
  // FormatString is compared with the default level, while FormatStringW is written whenever it is
  // non-empty; both go out as wide strings.
  if (l.FormatString != d.FormatString) {
    w.writeName("FormatString");
    w.writeWideString(l.FormatString);
  }
  if (!l.FormatStringW.empty()) {
    w.writeName("FormatStringW");
    w.writeWideString(l.FormatStringW);
  }
  out.integer("LeftIndent", l.LeftIndent, d.LeftIndent);
  out.integer("FirstIndent", l.FirstIndent, d.FirstIndent);
  out.integer("MarkerIndent", l.MarkerIndent, d.MarkerIndent);
  out.enumeration("MarkerAlignment", l.MarkerAlignment, d.MarkerAlignment);
  out.string("Font.Name", l.Font.Name, d.Font.Name);
  out.integer("Font.Size", l.Font.Size, d.Font.Size);
  out.integer("Font.Charset", l.Font.Charset, d.Font.Charset);
  out.color("Font.Color", l.Font.Color, d.Font.Color);
  out.set("Font.Style", l.Font.Style, d.Font.Style);
  out.set("Options", l.Options, d.Options);
}

template <typename Style, typename Write>
std::vector<uint8_t> writeCollection(const std::vector<Style>& styles, Write write) {
  // Each style is wrapped in its own item between one collection begin and end; an empty vector
  // still yields the begin and end of an empty collection.
  PropertyStreamWriter w;
  w.beginCollection();
  for (const Style& style : styles) {
    w.beginItem();
    StyleOut out(w);
    write(out, style);
    w.endItem();
  }
  w.endCollection();
  return w.take();
}

}  // namespace

std::vector<uint8_t> writeTextStyleCollection(const std::vector<TFontInfo>& styles) {
  return writeCollection(styles, writeFont);
}

std::vector<uint8_t> writeParaStyleCollection(const std::vector<TParaInfo>& styles) {
  return writeCollection(styles, writePara);
}

// List styles need a lambda because each item carries a nested Levels collection as well as the
// common properties.
std::vector<uint8_t> writeListStyleCollection(const std::vector<TRVListInfo>& styles) {
  return writeCollection(styles, [](StyleOut& out, const TRVListInfo& list) {
    const TRVListInfo d;
    out.common(list, d);
    // OneLevelPreview and LstID are compared with false and 0; Levels is always written, even for
    // a list with no levels, as a nested collection of level items.
    out.boolean("OneLevelPreview", list.OneLevelPreview, false);
    out.integer("LstID", list.LstID, 0);
    PropertyStreamWriter& w = out.raw();
    w.writeName("Levels");
    w.beginCollection();
    for (const auto& level : list.Levels) {
      w.beginItem();
      StyleOut levelOut(w);
      writeLevel(levelOut, level);
      w.endItem();
    }
    w.endCollection();
  });
}

}  // namespace rvfwriter
