// The TRVTableSW component stream of a table.
#include "rvfwriter/TableStreamWriter.h"

#include <string>

#include "rvfwriter/PropertyStreamWriter.h"

namespace rvfwriter {

namespace {

using namespace richdoc;

// Collects the names of the enum members present in `set`, in enum order, and writes them as one
// set value; an empty set writes an empty list.
template <typename E>
void writeSet(PropertyStreamWriter& w, EnumSet<E> set) {
  std::vector<std::string_view> names;
  for (size_t i = 0; i < EnumInfo<E>::names.size(); ++i) {
    if (set.has(static_cast<E>(i))) names.push_back(EnumInfo<E>::names[i]);
  }
  w.writeSet(names);
}

// Writes each property only when it differs from its default and prefixes every name, so with
// prefix "T." the name Color becomes T.Color.
class Properties {
 public:
  Properties(PropertyStreamWriter& w, std::string prefix) : w_(w), prefix_(std::move(prefix)) {}

  void color(std::string_view name, TColor value, TColor def) {
    if (value != def) {
      key(name);
      w_.writeColor(static_cast<int32_t>(value));
    }
  }
  void integer(std::string_view name, int32_t value, int32_t def) {
    if (value != def) {
      key(name);
      w_.writeInteger(value);
    }
  }
  void boolean(std::string_view name, bool value, bool def) {
    if (value != def) {
      key(name);
      w_.writeBoolean(value);
    }
  }
  template <typename E>
  void enumeration(std::string_view name, E value, E def) {
    if (value != def) {
      key(name);
      w_.writeIdent(enumName(value));
    }
  }
  template <typename E>
  void set(std::string_view name, EnumSet<E> value, EnumSet<E> def) {
    if (value != def) {
      key(name);
      writeSet(w_, value);
    }
  }
  // Strings take no default: an empty string is skipped and any other value is written.
  void string(std::string_view name, const std::string& value) {
    if (!value.empty()) {
      key(name);
      w_.writeString(value);
    }
  }
  void wide(std::string_view name, const std::u16string& value, const std::u16string& def) {
    if (value != def) {
      key(name);
      w_.writeWideString(value);
    }
  }
  // Visible borders default to true here, so only hidden sides are written, e.g. a hidden top
  // gives VisibleBorders.Top = false under the prefix.
  void borders(const TRVBooleanRect& value) {
    boolean("VisibleBorders.Left", value.Left, true);
    boolean("VisibleBorders.Right", value.Right, true);
    boolean("VisibleBorders.Top", value.Top, true);
    boolean("VisibleBorders.Bottom", value.Bottom, true);
  }
  // Public so writeCell can name the Data property with the prefix before writing its binary value
  // directly.
  void key(std::string_view name) { w_.writeName(prefix_ + std::string(name)); }

 private:
  PropertyStreamWriter& w_;
  std::string prefix_;
};

void writeTableProperties(PropertyStreamWriter& w, const TRVTableItemInfo& t) {
  // A table built from nullptr supplies the defaults every property is compared with.
  const TRVTableItemInfo d(nullptr);
  Properties p(w, "T.");
  p.color("Color", t.Color, d.Color);
  p.color("BorderColor", t.BorderColor, d.BorderColor);
  p.color("BorderLightColor", t.BorderLightColor, d.BorderLightColor);
  p.color("CellBorderColor", t.CellBorderColor, d.CellBorderColor);
  p.color("CellBorderLightColor", t.CellBorderLightColor, d.CellBorderLightColor);
  p.color("VRuleColor", t.VRuleColor, d.VRuleColor);
  p.color("HRuleColor", t.HRuleColor, d.HRuleColor);
  p.color("HeadingRowColor", t.HeadingRowColor, d.HeadingRowColor);
  p.color("LastRowColor", t.LastRowColor, d.LastRowColor);
  p.color("OddRowsColor", t.OddRowsColor, d.OddRowsColor);
  p.color("EvenRowsColor", t.EvenRowsColor, d.EvenRowsColor);
  p.color("FirstColumnColor", t.FirstColumnColor, d.FirstColumnColor);
  p.color("LastColumnColor", t.LastColumnColor, d.LastColumnColor);
  p.color("OddColumnsColor", t.OddColumnsColor, d.OddColumnsColor);
  p.color("EvenColumnsColor", t.EvenColumnsColor, d.EvenColumnsColor);
  p.color("CellOverrideColor", t.CellOverrideColor, d.CellOverrideColor);
  p.integer("HeadingRowCount", t.HeadingRowCount, d.HeadingRowCount);
  p.integer("RowBandSize", t.RowBandSize, d.RowBandSize);
  p.integer("ColBandSize", t.ColBandSize, d.ColBandSize);
  p.integer("Opacity", t.Opacity, d.Opacity);
  p.enumeration("BackgroundStyle", t.BackgroundStyle, d.BackgroundStyle);
  p.set("Options", t.Options, d.Options);
  p.set("PrintOptions", t.PrintOptions, d.PrintOptions);
  p.integer("BestWidth", t.BestWidth, d.BestWidth);
  // The two separators are wide strings compared with the default table's values, unlike
  // Properties::string, which only skips empty values.
  p.wide("TextRowSeparator", t.TextRowSeparator, d.TextRowSeparator);
  p.wide("TextColSeparator", t.TextColSeparator, d.TextColSeparator);
  p.integer("BorderWidth", t.BorderWidth, d.BorderWidth);
  p.enumeration("BorderStyle", t.BorderStyle, d.BorderStyle);
  p.integer("BorderVSpacing", t.BorderVSpacing, d.BorderVSpacing);
  p.integer("BorderHSpacing", t.BorderHSpacing, d.BorderHSpacing);
  p.borders(t.VisibleBorders);
  p.integer("CellHPadding", t.CellHPadding, d.CellHPadding);
  p.integer("CellVPadding", t.CellVPadding, d.CellVPadding);
  p.enumeration("CellBorderStyle", t.CellBorderStyle, d.CellBorderStyle);
  p.integer("CellBorderWidth", t.CellBorderWidth, d.CellBorderWidth);
  p.integer("CellVSpacing", t.CellVSpacing, d.CellVSpacing);
  p.integer("CellHSpacing", t.CellHSpacing, d.CellHSpacing);
  p.integer("VRuleWidth", t.VRuleWidth, d.VRuleWidth);
  p.integer("HRuleWidth", t.HRuleWidth, d.HRuleWidth);
  p.boolean("VOutermostRule", t.VOutermostRule, d.VOutermostRule);
  p.boolean("HOutermostRule", t.HOutermostRule, d.HOutermostRule);
}

void writeCell(PropertyStreamWriter& w, const TRVTableCellData& c, const CellDocumentWriter& writeDocument) {
  const TRVTableCellData d(nullptr);
  // Each cell is its own TD component with an empty second header argument: its c. properties,
  // then optionally Data, then the ends of its property and child lists.
  w.writeComponentHeader("TD", "");
  Properties p(w, "c.");
  p.color("Color", c.Color, d.Color);
  p.integer("Opacity", c.Opacity, d.Opacity);
  p.color("BorderColor", c.BorderColor, d.BorderColor);
  p.color("BorderLightColor", c.BorderLightColor, d.BorderLightColor);
  p.integer("BestWidth", c.BestWidth, d.BestWidth);
  p.integer("BestHeight", c.BestHeight, d.BestHeight);
  p.borders(c.VisibleBorders);
  p.enumeration("VAlign", c.VAlign, d.VAlign);
  p.enumeration("BackgroundStyle", c.BackgroundStyle, d.BackgroundStyle);
  p.string("BackgroundImageFileName", c.BackgroundImageFileName);
  p.string("Hint", c.Hint);
  p.enumeration("Rotation", c.Rotation, d.Rotation);
  p.string("Tag", c.Tag);
  p.set("Options", c.Options, d.Options);
  // No callback or an empty result writes no Data. Otherwise Data holds a 32-bit size followed by
  // the RVF bytes, e.g. 120 RVF bytes give a 124-byte binary value.
  if (writeDocument) {
    const std::vector<uint8_t> rvf = writeDocument(c);
    if (!rvf.empty()) {
      PropertyStreamWriter data;
      data.writeU32(static_cast<uint32_t>(rvf.size()));
      data.writeRaw(rvf);
      p.key("Data");
      w.writeBinary(data.bytes());
    }
  }
  // Nothing is written between the end of the properties and the end of the children, so the
  // cell's child list is empty.
  w.endProperties();
  w.endChildren();
}

void writeCells(PropertyStreamWriter& w, const TRVTableItemInfo& t, const CellDocumentWriter& writeDocument) {
  w.writeName("C");
  // C is followed by the row count; with zero rows nothing else follows, otherwise the column
  // count and a list of cells.
  w.writeInteger(static_cast<int64_t>(t.RowCount()));
  if (t.RowCount() == 0) return;
  w.writeInteger(static_cast<int64_t>(t.ColCount()));
  w.writeListBegin();
  for (size_t r = 0; r < t.RowCount(); ++r) {
    for (size_t c = 0; c < t.ColCount(); ++c) {
      // Cells are visited row by row; a null cell writes nothing, so the list holds only non-null
      // cells, each as ColSpan, RowSpan and then its TD component.
      const TRVTableCellData* cell = t.Cells(r, c);
      if (cell == nullptr) continue;
      w.writeInteger(cell->ColSpan);
      w.writeInteger(cell->RowSpan);
      writeCell(w, *cell, writeDocument);
    }
  }
  w.writeListEnd();
}

template <typename Get>
void writeRowList(PropertyStreamWriter& w, const TRVTableItemInfo& t, std::string_view name, Get get) {
  bool any = false;
  // The list is written only when some row differs from a value-initialized result (false or
  // zero); then every row is written, so the entries line up with t.Rows.
  for (const TRVTableRow& row : t.Rows) any = any || get(row) != decltype(get(row)){};
  if (!any) return;
  w.writeName(name);
  w.writeListBegin();
  for (const TRVTableRow& row : t.Rows) {
    // Boolean getters write booleans; any other result, such as the VAlign enum, is written as an
    // integer.
    if constexpr (std::is_same_v<decltype(get(row)), bool>) {
      w.writeBoolean(get(row));
    } else {
      w.writeInteger(static_cast<int64_t>(get(row)));
    }
  }
  w.writeListEnd();
}

}  // namespace

std::vector<uint8_t> writeTableStream(const TRVTableItemInfo& table,
                                      const CellDocumentWriter& writeCellDocument) {
  PropertyStreamWriter w;
  // Order: signature, TRVTableSW header, T. properties, C, the three row lists, then the ends of
  // the property and child lists.
  w.writeSignature();
  w.writeComponentHeader("TRVTableSW", "");
  writeTableProperties(w, table);
  // Cells come after all table properties, and the row lists come after the cells.
  writeCells(w, table, writeCellDocument);
  writeRowList(w, table, "RowVAlign", [](const TRVTableRow& row) { return row.VAlign; });
  writeRowList(w, table, "RowPageBreakBefore", [](const TRVTableRow& row) { return row.PageBreakBefore; });
  writeRowList(w, table, "RowKeepTogether", [](const TRVTableRow& row) { return row.KeepTogether; });
  w.endProperties();
  w.endChildren();
  return w.take();
}

}  // namespace rvfwriter
