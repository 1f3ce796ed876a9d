// Tables read from their component streams: merged cells, cell documents, nesting, properties,
// and the inconsistent cell lists that fail a table.
#include <gtest/gtest.h>

#include <memory>

#include "ObjectTestSupport.h"
#include "richdoc/model/ItemEnums.h"
#include "richdoc/model/TRVTableItemInfo.h"
#include "richdoc/props/PropertyReader.h"
#include "richdoc/rvf/TableStreamReader.h"
#include "rvfwriter/ObjectRecordWriter.h"
#include "rvfwriter/PropertyStreamWriter.h"
#include "rvfwriter/TableStreamWriter.h"

namespace richdoc::rvf {
namespace {

using objtest::Bytes;
using objtest::LoadedDocument;

// Cell documents hold the text kept in the cell's Tag, so one table fixture covers both.
Bytes cellText(const TRVTableCellData& cell) {
  // An empty Tag gives no cell document at all, which the reader turns into one empty line, as
  // cell (1, 1) shows.
  return cell.Tag.empty() ? Bytes{} : objtest::document({objtest::textRecord(cell.Tag)});
}

// A 2 x 2 table whose first cell spans both columns: three cell entries.
std::unique_ptr<TRVTableItemInfo> mergedTable(TRVStyle* style) {
  auto owned = std::make_unique<TRVTableItemInfo>(style);
  TRVTableItemInfo& table = *owned;
  table.reset(2, 2);
  // (0, 0) spans two columns and one row, so (0, 1) is covered and the stream holds three cell
  // entries rather than four.
  table.mergeCell(0, 0, 2, 1);
  table.Cells(0, 0)->Tag = "top";
  table.Cells(1, 0)->Tag = "left";
  // (1, 1) has no document: it reads as one empty line.
  table.Cells(1, 1)->Color = 0x0000FF;
  table.Cells(1, 1)->VAlign = TRVCellVAlign::rvcBottom;
  // Table, cell and row properties set to non-default values, each compared one by one after
  // reading.
  table.Color = 0xFF00000F;
  table.BorderStyle = TRVTableBorderStyle::rvtbColor;
  table.VisibleBorders.Left = false;
  table.Options = TRVTableOptions{TRVTableOption::rvtoHideGridLines};
  table.TextColSeparator = std::u16string(1, u'\t');  // (GCC 12 warns falsely on assigning the literal)
  table.Rows[1].VAlign = TRVCellVAlign::rvcMiddle;
  table.Rows[0].KeepTogether = true;
  return owned;
}

// Wraps the table stream in an object record in binary or text form. The colwidths extra property
// travels outside the table stream and reads back as ColWidths.
Bytes tableRecord(const TRVTableItemInfo& table, bool binary = true) {
  rvfwriter::ObjectRecord record;
  record.binary = binary;
  record.extraProperties = {"colwidths=96 500 250 250"};
  return rvfwriter::writeTableRecord("table", rvfwriter::writeTableStream(table, cellText), record);
}

std::u16string firstText(const TCustomRVData* data) {
  return data && data->ItemCount() > 0 ? data->GetItem(0).ItemText : u"<none>";
}

TEST(TableRecord, MergedFirstCellCellDocumentsAndProperties) {
  TRVStyle scratch;
  // The same table goes through both record encodings; a failure prints which one.
  for (bool binary : {true, false}) {
    LoadedDocument doc(
        objtest::document({tableRecord(*mergedTable(&scratch), binary), objtest::textRecord("after")}));
    ASSERT_TRUE(doc.result.ok) << binary;
    ASSERT_EQ(doc.root.ItemCount(), 2u);
    // A dynamic_cast to a reference throws std::bad_cast if item 0 is not a table, which fails the
    // test.
    const auto& table = dynamic_cast<const TRVTableItemInfo&>(doc.root.GetItem(0));
    EXPECT_EQ(table.StyleNo, kind::kTable);
    ASSERT_EQ(table.RowCount(), 2u);
    ASSERT_EQ(table.ColCount(), 2u);
    ASSERT_NE(table.Cells(0, 0), nullptr);
    EXPECT_EQ(table.Cells(0, 0)->ColSpan, 2);
    // Cells covered by a merge read back as null, not as empty cells.
    EXPECT_EQ(table.Cells(0, 1), nullptr);
    EXPECT_EQ(firstText(table.Cells(0, 0)), u"top");
    EXPECT_EQ(firstText(table.Cells(1, 0)), u"left");
    ASSERT_EQ(table.Cells(1, 1)->ItemCount(), 1u);  // no c.Data: one empty text item
    EXPECT_EQ(firstText(table.Cells(1, 1)), u"");
    EXPECT_EQ(table.Cells(1, 1)->Color, 0x0000FFu);
    EXPECT_EQ(table.Cells(1, 1)->VAlign, TRVCellVAlign::rvcBottom);
    EXPECT_EQ(table.Color, 0xFF00000Fu);
    EXPECT_EQ(table.BorderStyle, TRVTableBorderStyle::rvtbColor);
    EXPECT_FALSE(table.VisibleBorders.Left);
    EXPECT_TRUE(table.VisibleBorders.Right);
    EXPECT_EQ(table.Options, TRVTableOptions{TRVTableOption::rvtoHideGridLines});
    EXPECT_EQ(table.TextColSeparator, u"\t");
    EXPECT_EQ(table.Rows[1].VAlign, TRVCellVAlign::rvcMiddle);
    EXPECT_TRUE(table.Rows[0].KeepTogether);
    EXPECT_EQ(table.ColWidths, "96 500 250 250");
  }
}

// A table that was never reset writes zero rows. Reading it gives a table item with RowCount 0
// rather than an error.
TEST(TableRecord, RowCountZeroIsATableWithoutRows) {
  TRVStyle scratch;
  TRVTableItemInfo empty(&scratch);
  LoadedDocument doc(objtest::document({tableRecord(empty)}));
  ASSERT_TRUE(doc.result.ok);
  ASSERT_EQ(doc.root.ItemCount(), 1u);
  EXPECT_EQ(dynamic_cast<const TRVTableItemInfo&>(doc.root.GetItem(0)).RowCount(), 0u);
}

TEST(TableRecord, TablesNestInsideCells) {
  TRVStyle scratch;
  // The inner record is built once; the outer 1 x 1 table's single cell document holds nothing but
  // that record.
  const Bytes innerRecord = tableRecord(*mergedTable(&scratch));
  TRVTableItemInfo outer(&scratch);
  outer.reset(1, 1);
  const Bytes stream = rvfwriter::writeTableStream(
      outer, [&innerRecord](const TRVTableCellData&) { return objtest::document({innerRecord}); });
  LoadedDocument doc(objtest::document({rvfwriter::writeTableRecord("outer", stream, {})}));
  ASSERT_TRUE(doc.result.ok);
  const auto& table = dynamic_cast<const TRVTableItemInfo&>(doc.root.GetItem(0));
  const TRVTableCellData* cell = table.Cells(0, 0);
  ASSERT_EQ(cell->ItemCount(), 1u);
  const auto& nested = dynamic_cast<const TRVTableItemInfo&>(cell->GetItem(0));
  // Reaching the nested table's (1, 0) cell shows that the inner table survived whole, merge and
  // cell documents included.
  EXPECT_EQ(firstText(nested.Cells(1, 0)), u"left");
}

TEST(TableRecord, NestingWithoutEndFailsInsteadOfOverflowing) {
  TRVStyle scratch;
  TRVTableItemInfo one(&scratch);
  one.reset(1, 1);
  Bytes record = tableRecord(one);
  // Each pass wraps the previous record as the only item in the cell document of a new 1 x 1
  // table, giving 101 nested tables. The lambda reads `record` while writeTableStream runs, before
  // the assignment replaces it.
  for (int depth = 0; depth < 100; ++depth) {
    record = rvfwriter::writeTableRecord(
        "t",
        rvfwriter::writeTableStream(
            one, [&record](const TRVTableCellData&) { return objtest::document({record}); }),
        {});
  }
  LoadedDocument doc(objtest::document({objtest::textRecord("before"), record}));
  // The reader must stop with an error rather than recurse without bound. The "before" item read
  // earlier stays in the root.
  EXPECT_FALSE(doc.result.ok);
  EXPECT_EQ(doc.root.ItemCount(), 1u);
}

// Builds a TRVTableSW stream with a hand-written cell list.
Bytes cellsStream(int rows, int cols, const std::vector<std::pair<int, int>>& spans) {
  // The stream holds a signature and a TRVTableSW component whose property C holds rows, cols and
  // a list. Each list entry is a column span, a row span and a TD component with C.Color set to
  // clRed.
  rvfwriter::PropertyStreamWriter w;
  w.writeSignature();
  w.writeComponentHeader("TRVTableSW", "");
  w.writeName("C");
  w.writeInteger(rows);
  w.writeInteger(cols);
  w.writeListBegin();
  for (auto [colSpan, rowSpan] : spans) {
    w.writeInteger(colSpan);
    w.writeInteger(rowSpan);
    w.writeComponentHeader("TD", "");
    w.writeName("C.Color");  // the older prefix
    w.writeIdent("clRed");
    w.endProperties();
    w.endChildren();
  }
  w.writeListEnd();
  w.endProperties();
  w.endChildren();
  return w.take();
}

struct CellListCase {
  const char* label;
  Bytes stream;
  std::string error;  // empty: reads
};

class CellLists : public testing::TestWithParam<CellListCase> {};

TEST_P(CellLists, ReadOrFailWithTheirError) {
  TRVStyle style;
  TRVTableItemInfo table(&style);
  std::string error;
  // No subdocument reader is passed, and these cells carry no documents.
  const bool ok = readTableStream(GetParam().stream, table, {}, &error);
  EXPECT_EQ(ok, GetParam().error.empty());
  EXPECT_EQ(error, GetParam().error);
  if (ok) {
    // The cell list sets clRed on each cell, and the reader must give 0x0000FF for it under the
    // older C. prefix.
    EXPECT_EQ(table.Cells(0, 0)->Color, 0x0000FFu);
  }
}

// Cases: on a 2 x 2 grid a two-column first cell needs exactly three entries, and a 5 x 9 span is
// clipped to the grid. Three plain entries for four cells, or two for one cell, end the list in
// the wrong place. In overlapping_merges the second entry's two rows cover (1, 1), which the third
// entry's two columns claim again. 100000 x 100000 is 10^10 cells. A 300 x 300 grid is 90,000
// cells from a stream of a few dozen bytes, refused although one span would cover it. -1 rows
// fails as a list error.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellLists,
    testing::Values(
        CellListCase{"merged", cellsStream(2, 2, {{2, 1}, {1, 1}, {1, 1}}), ""},
        CellListCase{"spans_clipped_to_grid", cellsStream(2, 2, {{5, 9}}), ""},
        CellListCase{"missing_entry", cellsStream(2, 2, {{1, 1}, {1, 1}, {1, 1}}), "Wrong end of cells list"},
        CellListCase{"spare_entry", cellsStream(1, 1, {{1, 1}, {1, 1}}), "Wrong end of cells list"},
        CellListCase{"overlapping_merges", cellsStream(2, 2, {{1, 1}, {1, 2}, {2, 1}}), "Invalid cell span"},
        CellListCase{"too_large", cellsStream(100000, 100000, {}), "Table too large"},
        CellListCase{"grid_beyond_its_bytes", cellsStream(300, 300, {{300, 300}}), "Table too large"},
        CellListCase{"negative_rows", cellsStream(-1, 2, {}), "Wrong end of cells list"},
        CellListCase{"bad_signature", Bytes{'T', 'P', 'F', '1'}, "Invalid stream format"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(TableStream, CellDocumentThatFailsFailsTheTable) {
  TRVStyle scratch;
  // The stream comes from mergedTable, whose cells carry documents. The callback refuses every one
  // of them, so the whole table must fail with kSubdocumentError.
  const Bytes stream = rvfwriter::writeTableStream(*mergedTable(&scratch), cellText);
  TRVStyle style;
  TRVTableItemInfo table(&style);
  std::string error;
  EXPECT_FALSE(readTableStream(
      stream, table, [](auto, auto&) { return false; }, &error));
  EXPECT_EQ(error, kSubdocumentError);
}

TEST(TableStream, EveryTruncationFailsCleanly) {
  TRVStyle scratch;
  const Bytes stream = rvfwriter::writeTableStream(*mergedTable(&scratch), cellText);
  // Every prefix, from empty up to one byte short, must fail and leave an error message. The style
  // and table are rebuilt each round so no state carries over between lengths.
  for (size_t length = 0; length < stream.size(); ++length) {
    TRVStyle style;
    TRVTableItemInfo table(&style);
    std::string error;
    EXPECT_FALSE(readTableStream(
        std::span(stream).first(length), table, [](auto, auto&) { return true; }, &error))
        << length;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace richdoc::rvf
