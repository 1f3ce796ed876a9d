// Property bindings of tables and cells, and the decoding of a cell's c.Data document.
#include "richdoc/rvf/TableProperties.h"

#include <cstring>

#include "base/text/Utf16.h"
#include "richdoc/props/PropertyName.h"
#include "richdoc/props/PropertyTable.h"
#include "richdoc/rvf/ClassRegistry.h"
#include "richdoc/rvf/PictureDecoder.h"

namespace richdoc::rvf {

namespace {

using props::IntegerIdents;
using props::PropertyReader;
using props::PropertyTable;

// Built once on first call and shared by the table's and the cells' VisibleBorders.
const PropertyTable<TRVBooleanRect>& booleanRectProperties() {
  static const PropertyTable<TRVBooleanRect> table = PropertyTable<TRVBooleanRect>()
                                                         .boolean("Left", &TRVBooleanRect::Left)
                                                         .boolean("Right", &TRVBooleanRect::Right)
                                                         .boolean("Top", &TRVBooleanRect::Top)
                                                         .boolean("Bottom", &TRVBooleanRect::Bottom);
  return table;
}

// The field is assigned only after a successful read, so a failed read leaves the previous
// separator in place.
void readSeparator(PropertyReader& reader, std::u16string& field) {
  const std::string text = reader.readString();
  if (!reader.failed()) field = text::utf8ToUtf16(text);
}

void readBackground(PropertyReader& reader, std::shared_ptr<TGraphic>& field) {
  const auto bytes = reader.readBinary();
  // The field is set only if the bytes were read. But readBackgroundPicture may still return null,
  // so a malformed picture clears any earlier background.
  if (!reader.failed()) field = readBackgroundPicture(bytes);
}

// c.Data: a 32-bit length M and M bytes of RVF.
void readCellDocument(PropertyReader& reader, TRVTableCellData& cell,
                      const CellDocumentReader& readDocument) {
  // If reading the binary value fails, the reader's own failure stands and the cell is left
  // untouched.
  const auto data = reader.readBinary();
  if (reader.failed()) return;
  int32_t length = -1;
  // Fewer than four bytes leaves length at -1, which the next check rejects. The length is copied
  // in host byte order.
  if (data.size() >= 4) std::memcpy(&length, data.data(), sizeof length);
  // The length must fit in the bytes after the prefix. For example, 10 bytes with length 6 pass,
  // and any extra trailing bytes are ignored. Length 7 fails.
  if (length < 0 || static_cast<size_t>(length) > data.size() - 4) return reader.fail(kSubdocumentError);
  // The cell is emptied before the nested read, so a failed nested load leaves whatever it managed
  // to read rather than the old content.
  cell.Clear();
  // A missing document reader counts as a failure, just like a nested read that returns false.
  if (!readDocument || !readDocument(data.subspan(4, static_cast<size_t>(length)), cell)) {
    reader.fail(kSubdocumentError);
  }
}

const PropertyTable<TRVTableItemInfo>& tableProperties() {
  using T = TRVTableItemInfo;
  // The table is built once and then shared by every table read of every load.
  static const PropertyTable<T> table =
      PropertyTable<T>()
          .integer("Color", &T::Color, IntegerIdents::kColor)
          .integer("BorderColor", &T::BorderColor, IntegerIdents::kColor)
          .integer("BorderLightColor", &T::BorderLightColor, IntegerIdents::kColor)
          .integer("CellBorderColor", &T::CellBorderColor, IntegerIdents::kColor)
          .integer("CellBorderLightColor", &T::CellBorderLightColor, IntegerIdents::kColor)
          .integer("VRuleColor", &T::VRuleColor, IntegerIdents::kColor)
          .integer("HRuleColor", &T::HRuleColor, IntegerIdents::kColor)
          .integer("HeadingRowColor", &T::HeadingRowColor, IntegerIdents::kColor)
          .integer("LastRowColor", &T::LastRowColor, IntegerIdents::kColor)
          .integer("OddRowsColor", &T::OddRowsColor, IntegerIdents::kColor)
          .integer("EvenRowsColor", &T::EvenRowsColor, IntegerIdents::kColor)
          .integer("FirstColumnColor", &T::FirstColumnColor, IntegerIdents::kColor)
          .integer("LastColumnColor", &T::LastColumnColor, IntegerIdents::kColor)
          .integer("OddColumnsColor", &T::OddColumnsColor, IntegerIdents::kColor)
          .integer("EvenColumnsColor", &T::EvenColumnsColor, IntegerIdents::kColor)
          .integer("CellOverrideColor", &T::CellOverrideColor, IntegerIdents::kColor)
          .integer("HeadingRowCount", &T::HeadingRowCount)
          .integer("RowBandSize", &T::RowBandSize)
          .integer("ColBandSize", &T::ColBandSize)
          .integer("Opacity", &T::Opacity)
          .enumeration("BackgroundStyle", &T::BackgroundStyle, EnumInfo<TRVItemBackgroundStyle>::names)
          .set("Options", &T::Options, EnumInfo<TRVTableOption>::names)
          .set("PrintOptions", &T::PrintOptions, EnumInfo<TRVTablePrintOption>::names)
          .integer("BestWidth", &T::BestWidth)
          .custom("TextRowSeparator", [](T& t, PropertyReader& r) { readSeparator(r, t.TextRowSeparator); })
          .custom("TextColSeparator", [](T& t, PropertyReader& r) { readSeparator(r, t.TextColSeparator); })
          .integer("BorderWidth", &T::BorderWidth)
          .enumeration("BorderStyle", &T::BorderStyle, EnumInfo<TRVTableBorderStyle>::names)
          .integer("BorderVSpacing", &T::BorderVSpacing)
          .integer("BorderHSpacing", &T::BorderHSpacing)
          .integer("CellHPadding", &T::CellHPadding)
          .integer("CellVPadding", &T::CellVPadding)
          .custom("CellPadding",
                  [](T& t, PropertyReader& r) {
                    // setCellPadding is called only on a successful read, so a bad value leaves
                    // the current padding.
                    const int32_t padding = r.readInteger();
                    if (!r.failed()) t.setCellPadding(padding);
                  })
          .enumeration("CellBorderStyle", &T::CellBorderStyle, EnumInfo<TRVTableBorderStyle>::names)
          .integer("CellBorderWidth", &T::CellBorderWidth)
          .integer("CellVSpacing", &T::CellVSpacing)
          .integer("CellHSpacing", &T::CellHSpacing)
          .integer("VRuleWidth", &T::VRuleWidth)
          .integer("HRuleWidth", &T::HRuleWidth)
          .boolean("VOutermostRule", &T::VOutermostRule)
          .boolean("HOutermostRule", &T::HOutermostRule)
          .custom("BackgroundImg", [](T& t, PropertyReader& r) { readBackground(r, t.BackgroundImage); })
          .nested("VisibleBorders", booleanRectProperties(), &T::VisibleBorders);
  return table;
}

// Every "c." property but Data, which needs the document reader of the load.
const PropertyTable<TRVTableCellData>& cellProperties() {
  using C = TRVTableCellData;
  // The table is built once. Data is absent here because CellComponentTarget handles it directly.
  static const PropertyTable<C> table =
      PropertyTable<C>()
          .integer("Color", &C::Color, IntegerIdents::kColor)
          .integer("Opacity", &C::Opacity)
          .integer("BorderColor", &C::BorderColor, IntegerIdents::kColor)
          .integer("BorderLightColor", &C::BorderLightColor, IntegerIdents::kColor)
          .integer("BestWidth", &C::BestWidth)
          .integer("BestHeight", &C::BestHeight)
          .enumeration("VAlign", &C::VAlign, EnumInfo<TRVCellVAlign>::names)
          .enumeration("BackgroundStyle", &C::BackgroundStyle, EnumInfo<TRVItemBackgroundStyle>::names)
          .string("BackgroundImageFileName", &C::BackgroundImageFileName)
          .string("Hint", &C::Hint)
          .enumeration("Rotation", &C::Rotation, EnumInfo<TRVCellRotation>::names)
          .string("Tag", &C::Tag)
          .set("Options", &C::Options, EnumInfo<TRVTableCellOption>::names)
          .custom("BackgroundImg", [](C& c, PropertyReader& r) { readBackground(r, c.BackgroundImage); })
          .nested("VisibleBorders", booleanRectProperties(), &C::VisibleBorders);
  return table;
}

}  // namespace

// Names the table does not know are left to the table's result to report.
bool TablePropertyTarget::readProperty(std::string_view name, PropertyReader& reader) {
  return tableProperties().readProperty(table_, name, reader);
}

bool CellComponentTarget::readProperty(std::string_view name, PropertyReader& reader) {
  // Names are matched without regard to case: older streams write "C." too.
  const auto [head, rest] = props::splitPath(name);
  // Only names of the form "c.<property>" belong to this target. Any other name, including a bare
  // "c", returns false.
  if (rest.empty() || !props::sameName(head, "c")) return false;
  // documentRead_ is set even when the nested read failed, so it records that a Data property was
  // seen, not that the cell loaded.
  if (props::sameName(rest, "Data")) {
    readCellDocument(reader, cell_, readDocument_);
    documentRead_ = true;
    return true;
  }
  return cellProperties().readProperty(cell_, rest, reader);
}

std::shared_ptr<TGraphic> readBackgroundPicture(std::span<const uint8_t> bytes) {
  // Same layout as a list-level picture: a 1-byte name length, the class name, then the class
  // data. The empty check keeps `size() - 1` from wrapping.
  if (bytes.empty() || bytes[0] > bytes.size() - 1) return nullptr;
  const std::string_view className(reinterpret_cast<const char*>(bytes.data() + 1), bytes[0]);
  const auto graphicClass = findGraphicClass(className);
  // An unknown class or undecodable data gives null rather than an empty graphic.
  if (!graphicClass) return nullptr;
  auto graphic = std::make_shared<TGraphic>();
  const auto data = bytes.subspan(1 + bytes[0]);
  if (!decodePicture(*graphicClass, data, *graphic)) return nullptr;
  // The registry's own spelling of the class name is stored, not the stream's. Data keeps the
  // undecoded bytes after the name.
  graphic->ClassName = std::string(graphicClassName(*graphicClass));
  graphic->Data.assign(data.begin(), data.end());
  return graphic;
}

}  // namespace richdoc::rvf
