// Model-to-JSON conversion for `qvt rvf`: enumerations and sets by identifier, colours as
// unsigned numbers, text as UTF-8.
#include "cli/RvfJson.h"

#include "base/text/Utf16.h"
#include "richdoc/model/TRVBreakItemInfo.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/model/TRVGraphicItemInfo.h"
#include "richdoc/model/TRVMarkerItemInfo.h"
#include "richdoc/model/TRVTableItemInfo.h"

namespace qvt {

using nlohmann::json;
using namespace richdoc;

namespace {

template <typename E>
json name(E value) {
  return std::string(enumName(value));
}

template <typename E>
json setNames(EnumSet<E> set) {
  json names = json::array();
  for (size_t i = 0; i < enumCount<E>(); ++i) {
    if (set.has(static_cast<E>(i))) names.push_back(std::string(EnumInfo<E>::names[i]));
  }
  return names;
}

json utf8(const std::u16string& text) { return text::utf16ToUtf8(text); }

json rectJson(const TRVRect& r) {
  return {{"Left", r.Left}, {"Right", r.Right}, {"Top", r.Top}, {"Bottom", r.Bottom}};
}
json boolRectJson(const TRVBooleanRect& r) {
  return {{"Left", r.Left}, {"Right", r.Right}, {"Top", r.Top}, {"Bottom", r.Bottom}};
}

void addCommon(json& j, const TCustomRVInfo& s) {
  j["StyleName"] = s.StyleName;
  j["BaseStyleNo"] = s.BaseStyleNo;
  j["Standard"] = s.Standard;
  j["ModifiedProps"] = s.ModifiedProps;
}

json textStyleJson(const TFontInfo& f) {
  json j;
  addCommon(j, f);
  j["StyleTemplateId"] = f.StyleTemplateId;
  j["FontName"] = f.FontName;
  j["SizeDouble"] = f.SizeDouble;
  j["Charset"] = f.Charset;
  j["Style"] = setNames(f.Style);
  j["StyleEx"] = setNames(f.StyleEx);
  j["VShift"] = f.VShift;
  j["Color"] = f.Color;
  j["BackColor"] = f.BackColor;
  j["HoverColor"] = f.HoverColor;
  j["HoverBackColor"] = f.HoverBackColor;
  j["HoverEffects"] = setNames(f.HoverEffects);
  j["JumpCursor"] = f.JumpCursor;
  j["CharScale"] = f.CharScale;
  j["CharSpacing"] = f.CharSpacing;
  j["BiDiMode"] = name(f.BiDiMode);
  j["SubSuperScriptType"] = name(f.SubSuperScriptType);
  j["Protection"] = setNames(f.Protection);
  j["Options"] = setNames(f.Options);
  j["UnderlineType"] = name(f.UnderlineType);
  j["UnderlineColor"] = f.UnderlineColor;
  j["HoverUnderlineColor"] = f.HoverUnderlineColor;
  j["ParaStyleTemplateId"] = f.ParaStyleTemplateId;
  j["NextStyleNo"] = f.NextStyleNo;
  j["Unicode"] = f.Unicode;
  j["Jump"] = f.Jump;
  return j;
}

json paraStyleJson(const TParaInfo& p) {
  json j;
  addCommon(j, p);
  j["StyleTemplateId"] = p.StyleTemplateId;
  j["FirstIndent"] = p.FirstIndent;
  j["LeftIndent"] = p.LeftIndent;
  j["RightIndent"] = p.RightIndent;
  j["SpaceBefore"] = p.SpaceBefore;
  j["SpaceAfter"] = p.SpaceAfter;
  j["Alignment"] = name(p.Alignment);
  j["LastLineAlignment"] = name(p.LastLineAlignment);
  j["Border"] = {{"Width", p.Border.Width},
                 {"InternalWidth", p.Border.InternalWidth},
                 {"Color", p.Border.Color},
                 {"Style", name(p.Border.Style)},
                 {"VisibleBorders", boolRectJson(p.Border.VisibleBorders)},
                 {"BorderOffsets", rectJson(p.Border.BorderOffsets)}};
  j["Background"] = {{"Color", p.Background.Color},
                     {"Opacity", p.Background.Opacity},
                     {"BorderOffsets", rectJson(p.Background.BorderOffsets)}};
  j["LineSpacing"] = p.LineSpacing;
  j["LineSpacingType"] = name(p.LineSpacingType);
  j["Options"] = setNames(p.Options);
  j["BiDiMode"] = name(p.BiDiMode);
  j["OutlineLevel"] = p.OutlineLevel;
  json tabs = json::array();
  for (const auto& tab : p.Tabs)
    tabs.push_back({{"Align", name(tab.Align)}, {"Position", tab.Position}, {"Leader", tab.Leader}});
  j["Tabs"] = tabs;
  j["NextParaNo"] = p.NextParaNo;
  j["DefStyleNo"] = p.DefStyleNo;
  return j;
}

json listStyleJson(const TRVListInfo& l) {
  json j;
  addCommon(j, l);
  j["OneLevelPreview"] = l.OneLevelPreview;
  j["LstID"] = l.LstID;
  json levels = json::array();
  for (const auto& level : l.Levels) {
    levels.push_back({{"ListType", name(level.ListType)},
                      {"StartFrom", level.StartFrom},
                      {"ImageIndex", level.ImageIndex},
                      {"FormatString", utf8(level.FormatString)},
                      {"FormatStringW", utf8(level.FormatStringW)},
                      {"LeftIndent", level.LeftIndent},
                      {"FirstIndent", level.FirstIndent},
                      {"MarkerIndent", level.MarkerIndent},
                      {"MarkerAlignment", name(level.MarkerAlignment)},
                      {"Picture", level.Picture ? json(level.Picture->ClassName) : json(nullptr)},
                      {"Font",
                       {{"Name", level.Font.Name},
                        {"Size", level.Font.sizeInPoints()},
                        {"Charset", level.Font.Charset},
                        {"Color", level.Font.Color},
                        {"Style", setNames(level.Font.Style)},
                        {"Pitch", name(level.Font.Pitch)},
                        {"Orientation", level.Font.Orientation}}},
                      {"Options", setNames(level.Options)}});
  }
  j["Levels"] = levels;
  return j;
}

json itemJson(const TCustomRVItemInfo& item) {
  json j = {{"StyleNo", item.StyleNo},
            {"ParaNo", item.ParaNo},
            {"ItemOptions", setNames(item.ItemOptions)},
            {"Text", utf8(item.ItemText)},
            {"Tag", item.Tag().empty() ? json(nullptr) : json(item.Tag())},
            {"Hint", item.Hint()},
            {"Checkpoint", checkpointJson(item.Checkpoint.get())}};
  if (auto* picture = dynamic_cast<const TRVGraphicItemInfo*>(&item)) {
    const TGraphic* g = picture->Image.get();
    j["Graphic"] = {{"Class", g ? g->ClassName : ""},
                    {"Width", g ? g->Width : 0},
                    {"Height", g ? g->Height : 0},
                    {"Invalid", g ? g->Invalid : true}};
  } else if (auto* table = dynamic_cast<const TRVTableItemInfo*>(&item)) {
    json cells = json::array();
    for (size_t r = 0; r < table->RowCount(); ++r) {
      for (size_t c = 0; c < table->Rows[r].Cells.size(); ++c) {
        const TRVTableCellData* cell = table->Cells(r, c);
        if (cell == nullptr) continue;
        cells.push_back({{"Row", r},
                         {"Col", c},
                         {"ColSpan", cell->ColSpan},
                         {"RowSpan", cell->RowSpan},
                         {"Items", itemsJson(*cell)}});
      }
    }
    j["Table"] = {{"Rows", table->RowCount()}, {"Cols", table->ColCount()}, {"Cells", cells}};
  } else if (auto* line = dynamic_cast<const TRVBreakItemInfo*>(&item)) {
    j["Break"] = {{"Color", line->Color}, {"Style", name(line->Style)}, {"LineWidth", line->LineWidth}};
  } else if (auto* marker = dynamic_cast<const TRVMarkerItemInfo*>(&item)) {
    j["Marker"] = {{"ListNo", marker->ListNo},
                   {"Level", marker->Level},
                   {"StartFrom", marker->StartFrom},
                   {"Reset", marker->Reset}};
  } else if (auto* control = dynamic_cast<const TRVControlItemInfo*>(&item)) {
    j["Control"] = {{"Class", control->Control ? control->Control->ClassName : ""}};
  }
  return j;
}

}  // namespace

json styleSheetJson(const TRVStyle& style) {
  json text = json::array(), para = json::array(), lists = json::array();
  for (const auto& f : style.TextStyles) text.push_back(textStyleJson(f));
  for (const auto& p : style.ParaStyles) para.push_back(paraStyleJson(p));
  for (const auto& l : style.ListStyles) lists.push_back(listStyleJson(l));
  return {{"textStyles", text}, {"paraStyles", para}, {"listStyles", lists}};
}

json itemsJson(const TCustomRVData& document) {
  json items = json::array();
  for (size_t i = 0; i < document.ItemCount(); ++i) items.push_back(itemJson(document.GetItem(i)));
  return items;
}

json checkpointJson(const TRVCPInfo* checkpoint) {
  if (checkpoint == nullptr) return nullptr;
  return {{"Name", checkpoint->Name},
          {"Tag", checkpoint->Tag},
          {"RaiseEvent", checkpoint->RaiseEvent},
          {"Persistent", checkpoint->Persistent}};
}

}  // namespace qvt
