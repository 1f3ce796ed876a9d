// Property bindings of tables and cells, and the decoding of a cell's c.Data document.
#include "richdoc/rvf/TableProperties.h"

#include <cstring>

#include "richdoc/props/StreamText.h"
#include "richdoc/rvf/ClassRegistry.h"
#include "richdoc/rvf/PictureDecoder.h"

namespace richdoc::rvf {

namespace {

using props::IntegerIdents;
using props::PropertyReader;

void bindBooleanRect(props::PropertyBinder& binder, TRVBooleanRect& rect) {
  binder.boolean("Left", rect.Left).boolean("Right", rect.Right).boolean("Top", rect.Top).boolean("Bottom", rect.Bottom);
}

void readSeparator(PropertyReader& reader, std::u16string& field) {
  const std::string text = reader.readString();
  if (!reader.failed()) field = props::utf8ToUtf16(text);
}

void readBackground(PropertyReader& reader, std::shared_ptr<TGraphic>& field) {
  const auto bytes = reader.readBinary();
  if (!reader.failed()) field = readBackgroundPicture(bytes);
}

// c.Data: a 32-bit length M and M bytes of RVF.
void readCellDocument(PropertyReader& reader, TRVTableCellData& cell, const CellDocumentReader& readDocument) {
  const auto data = reader.readBinary();
  if (reader.failed()) return;
  int32_t length = -1;
  if (data.size() >= 4) std::memcpy(&length, data.data(), sizeof length);
  if (length < 0 || static_cast<size_t>(length) > data.size() - 4) return reader.fail(kSubdocumentError);
  cell.Clear();
  if (!readDocument || !readDocument(data.subspan(4, static_cast<size_t>(length)), cell)) {
    reader.fail(kSubdocumentError);
  }
}

}  // namespace

TablePropertyTarget::TablePropertyTarget(TRVTableItemInfo& t) {
  bindBooleanRect(borders_, t.VisibleBorders);
  binder_.integer("Color", t.Color, IntegerIdents::kColor)
      .integer("BorderColor", t.BorderColor, IntegerIdents::kColor)
      .integer("BorderLightColor", t.BorderLightColor, IntegerIdents::kColor)
      .integer("CellBorderColor", t.CellBorderColor, IntegerIdents::kColor)
      .integer("CellBorderLightColor", t.CellBorderLightColor, IntegerIdents::kColor)
      .integer("VRuleColor", t.VRuleColor, IntegerIdents::kColor)
      .integer("HRuleColor", t.HRuleColor, IntegerIdents::kColor)
      .integer("HeadingRowColor", t.HeadingRowColor, IntegerIdents::kColor)
      .integer("LastRowColor", t.LastRowColor, IntegerIdents::kColor)
      .integer("OddRowsColor", t.OddRowsColor, IntegerIdents::kColor)
      .integer("EvenRowsColor", t.EvenRowsColor, IntegerIdents::kColor)
      .integer("FirstColumnColor", t.FirstColumnColor, IntegerIdents::kColor)
      .integer("LastColumnColor", t.LastColumnColor, IntegerIdents::kColor)
      .integer("OddColumnsColor", t.OddColumnsColor, IntegerIdents::kColor)
      .integer("EvenColumnsColor", t.EvenColumnsColor, IntegerIdents::kColor)
      .integer("CellOverrideColor", t.CellOverrideColor, IntegerIdents::kColor)
      .integer("HeadingRowCount", t.HeadingRowCount)
      .integer("RowBandSize", t.RowBandSize)
      .integer("ColBandSize", t.ColBandSize)
      .integer("Opacity", t.Opacity)
      .enumeration("BackgroundStyle", t.BackgroundStyle, EnumInfo<TRVItemBackgroundStyle>::names)
      .set("Options", t.Options, EnumInfo<TRVTableOption>::names)
      .set("PrintOptions", t.PrintOptions, EnumInfo<TRVTablePrintOption>::names)
      .integer("BestWidth", t.BestWidth)
      .custom("TextRowSeparator", [&t](PropertyReader& r) { readSeparator(r, t.TextRowSeparator); })
      .custom("TextColSeparator", [&t](PropertyReader& r) { readSeparator(r, t.TextColSeparator); })
      .integer("BorderWidth", t.BorderWidth)
      .enumeration("BorderStyle", t.BorderStyle, EnumInfo<TRVTableBorderStyle>::names)
      .integer("BorderVSpacing", t.BorderVSpacing)
      .integer("BorderHSpacing", t.BorderHSpacing)
      .integer("CellHPadding", t.CellHPadding)
      .integer("CellVPadding", t.CellVPadding)
      .custom("CellPadding", [&t](PropertyReader& r) {
        const int32_t padding = r.readInteger();
        if (!r.failed()) t.setCellPadding(padding);
      })
      .enumeration("CellBorderStyle", t.CellBorderStyle, EnumInfo<TRVTableBorderStyle>::names)
      .integer("CellBorderWidth", t.CellBorderWidth)
      .integer("CellVSpacing", t.CellVSpacing)
      .integer("CellHSpacing", t.CellHSpacing)
      .integer("VRuleWidth", t.VRuleWidth)
      .integer("HRuleWidth", t.HRuleWidth)
      .boolean("VOutermostRule", t.VOutermostRule)
      .boolean("HOutermostRule", t.HOutermostRule)
      .custom("BackgroundImg", [&t](PropertyReader& r) { readBackground(r, t.BackgroundImage); })
      .nested("VisibleBorders", borders_);
}

bool TablePropertyTarget::readProperty(std::string_view name, PropertyReader& reader) {
  return binder_.readProperty(name, reader);
}

CellComponentTarget::CellComponentTarget(TRVTableCellData& c, const CellDocumentReader& readDocument) {
  bindBooleanRect(borders_, c.VisibleBorders);
  binder_.integer("Color", c.Color, IntegerIdents::kColor)
      .integer("Opacity", c.Opacity)
      .integer("BorderColor", c.BorderColor, IntegerIdents::kColor)
      .integer("BorderLightColor", c.BorderLightColor, IntegerIdents::kColor)
      .integer("BestWidth", c.BestWidth)
      .integer("BestHeight", c.BestHeight)
      .enumeration("VAlign", c.VAlign, EnumInfo<TRVCellVAlign>::names)
      .enumeration("BackgroundStyle", c.BackgroundStyle, EnumInfo<TRVItemBackgroundStyle>::names)
      .string("BackgroundImageFileName", c.BackgroundImageFileName)
      .string("Hint", c.Hint)
      .enumeration("Rotation", c.Rotation, EnumInfo<TRVCellRotation>::names)
      .string("Tag", c.Tag)
      .set("Options", c.Options, EnumInfo<TRVTableCellOption>::names)
      .custom("Data", [&c, &readDocument](PropertyReader& r) { readCellDocument(r, c, readDocument); })
      .custom("BackgroundImg", [&c](PropertyReader& r) { readBackground(r, c.BackgroundImage); })
      .nested("VisibleBorders", borders_);
  root_.nested("c", binder_);  // names are matched without regard to case: "C." too
}

bool CellComponentTarget::readProperty(std::string_view name, PropertyReader& reader) {
  return root_.readProperty(name, reader);
}

std::shared_ptr<TGraphic> readBackgroundPicture(std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes[0] > bytes.size() - 1) return nullptr;
  const std::string_view className(reinterpret_cast<const char*>(bytes.data() + 1), bytes[0]);
  const auto graphicClass = findGraphicClass(className);
  if (!graphicClass) return nullptr;
  auto graphic = std::make_shared<TGraphic>();
  const auto data = bytes.subspan(1 + bytes[0]);
  if (!decodePicture(*graphicClass, data, *graphic)) return nullptr;
  graphic->ClassName = std::string(graphicClassName(*graphicClass));
  graphic->Data.assign(data.begin(), data.end());
  return graphic;
}

}  // namespace richdoc::rvf
