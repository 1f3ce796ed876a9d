// The notebook tree model: shape, captions, pictures, colours and fonts per node, the
// background gradient, and the model contract (QAbstractItemModelTester).
#include <QAbstractItemModelTester>
#include <QFont>
#include <QTest>

#include "notesdata/records/ItemTreeRow.h"
#include "reader/app/FontStyle.h"
#include "reader/ui/main/BookColors.h"
#include "reader/ui/main/CategoryImages.h"
#include "reader/ui/main/ItemTreeModel.h"
#include "tests/reader/ReaderTestRegistry.h"

using notesdata::TItemTreeRow;
Q_DECLARE_METATYPE(std::vector<TItemTreeRow>)
using reader::ItemTreeModel;

namespace {

// With no caption given, the caption is "item " plus the last decimal digit of id, so ids 1 and 11
// both get "item 1".
TItemTreeRow row(int32_t id, int32_t parent, std::u16string caption = u"") {
  TItemTreeRow r;
  r.ID = id;
  r.ParentID = parent;
  // The digit is id % 10 added to '0', so id 4 gives u"item 4".
  r.Caption = caption.empty() ? u"item " + std::u16string(1, static_cast<char16_t>(u'0' + id % 10)) : caption;
  return r;
}

// "1(2(4),3)" style outline of the model, for compact shape checks.
QString outline(const ItemTreeModel& model, const QModelIndex& parent = {}) {
  // Walks the model depth first: each node writes its ItemIDRole, then, if it has children, their
  // outline in brackets; siblings are joined by commas.
  QStringList parts;
  for (int i = 0; i < model.rowCount(parent); ++i) {
    const QModelIndex child = model.index(i, 0, parent);
    QString text = QString::number(child.data(ItemTreeModel::ItemIDRole).toInt());
    // The recursion descends only into rows with children, so a leaf is written as a bare id, as
    // with 4 and 3 in "1(2(4),3)".
    if (model.rowCount(child) > 0) text += "(" + outline(model, child) + ")";
    parts << text;
  }
  return parts.join(',');
}

}  // namespace

class ItemTreeModelTest : public QObject {
  Q_OBJECT
  reader::CategoryImages images_;

 private slots:
  void shape_data() {
    // std::vector<TItemTreeRow> can be a column type only because of the Q_DECLARE_METATYPE above.
    QTest::addColumn<std::vector<TItemTreeRow>>("rows");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nested") << std::vector{row(1, 0), row(2, 1), row(3, 1), row(4, 2)} << "1(2(4),3)";
    // A row naming itself as parent stays at the top level, and the row that names 1 still goes
    // below it.
    QTest::newRow("own parent stays on top") << std::vector{row(1, 1), row(2, 1)} << "1(2)";
    // Two rows naming each other cannot both sit below the other; the expected outline has 2 at
    // the top and 1 below it.
    QTest::newRow("two naming each other") << std::vector{row(1, 2), row(2, 1)} << "2(1)";
    // A parent id not present in the rows puts the row at the top level, and its own children
    // still attach to it.
    QTest::newRow("unknown parent") << std::vector{row(5, 99), row(6, 5)} << "5(6)";
    // Rows are not required to come parent first: 2 is listed before 1 yet ends up below it.
    QTest::newRow("child before parent") << std::vector{row(2, 1), row(1, 0)} << "1(2)";
    QTest::newRow("empty") << std::vector<TItemTreeRow>{} << "";
  }
  void shape() {
    QFETCH(std::vector<TItemTreeRow>, rows);
    ItemTreeModel model(rows, images_);
    // The tester checks the QAbstractItemModel contract for every row the model exposes and
    // reports breaks as QtTest failures.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTEST(outline(model), "expected");
    // Every row must become exactly one node, including rows with a cycle, a missing parent or
    // themselves as parent, so none is dropped or duplicated.
    QCOMPARE(model.nodeCount(), static_cast<int>(rows.size()));
  }

  void treeOrderAndLookup() {
    const std::vector rows{row(1, 0), row(2, 1), row(3, 0), row(4, 2)};
    ItemTreeModel model(rows, images_);
    QList<int> ids;
    // treeOrder yields nodes depth first, parents before children, so 4 below 2 comes before 3,
    // the second top-level row.
    for (int node : model.treeOrder()) ids << model.itemInfo(model.indexOfNode(node))->ID;
    QCOMPARE(ids, (QList<int>{1, 2, 4, 3}));
    QCOMPARE(model.findByID(4).data(ItemTreeModel::ItemIDRole).toInt(), 4);
    QCOMPARE(model.findByID(4).parent().data(ItemTreeModel::ItemIDRole).toInt(), 2);
    // An id not in the model gives an invalid index instead of a stray row.
    QVERIFY(!model.findByID(77).isValid());
  }

  void captionIsUnescapedAndCut() {
    // In C++ the second caption is it\ss a \b: the checks show \s read as an apostrophe and \b as
    // a backslash.
    std::vector rows{row(1, 0, std::u16string(150, u'x')), row(2, 0, u"it\\ss a \\b")};
    ItemTreeModel model(rows, images_);
    // A 150-character caption is cut to its first 100 characters.
    QCOMPARE(model.index(0, 0).data().toString(), QString(100, 'x'));
    QCOMPARE(model.index(1, 0).data().toString(), QString("it's a \\"));
  }

  void nodeLook() {
    TItemTreeRow plain = row(1, 0);
    TItemTreeRow styled = row(2, 0);
    styled.TextColor = 0x0000FF;    // red in 0x00BBGGRR
    styled.TextBGColor = 0x00FF00;  // green
    styled.TextFontStyle = 10;      // bold + underline
    styled.ImageIndex = 100002;     // the book's third picture
    styled.SelectedIndex = 3;
    ItemTreeModel model(std::vector{plain, styled}, images_);
    const QModelIndex a = model.index(0, 0);
    const QModelIndex b = model.index(1, 0);
    // Unstyled rows give no colour, font or background, so the view's defaults apply to them.
    QVERIFY(!a.data(Qt::ForegroundRole).isValid());  // the window text colour applies
    QVERIFY(!a.data(Qt::FontRole).isValid());
    QVERIFY(!a.data(ItemTreeModel::TextBGColorRole).isValid());
    // The stored 0x0000FF is read as 0x00BBGGRR, so red 255, green 0, blue 0.
    QCOMPARE(b.data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(b.data(ItemTreeModel::TextBGColorRole).value<QColor>(), QColor(0, 255, 0));
    const QFont font = b.data(Qt::FontRole).value<QFont>();
    QVERIFY(font.bold() && font.underline() && !font.italic() && !font.strikeOut());
    // The stored 100002 names one of the book's pictures, and the model turns it into image index
    // 23.
    QCOMPARE(model.itemInfo(b)->ImageIndex, 23);
    QCOMPARE(model.itemInfo(b)->SelectedIndex, 3);
    // AttachCount is -1 when the row gives no count.
    QCOMPARE(model.itemInfo(b)->AttachCount, -1);
  }

  void focusedNodeShowsSelectedPicture() {
    TItemTreeRow r = row(1, 0);
    r.ImageIndex = 1;
    r.SelectedIndex = 2;
    ItemTreeModel model(std::vector{r}, images_);
    const QModelIndex index = model.index(0, 0);
    // Compares icons by their 16-pixel images, since two QIcon objects with the same picture need
    // not compare equal.
    const auto pixmapKey = [&] { return index.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage(); };
    QCOMPARE(pixmapKey(), images_.icon(1).pixmap(16).toImage());
    // Focusing the node swaps its picture from ImageIndex 1 to SelectedIndex 2.
    model.setFocusedNode(index);
    QCOMPARE(pixmapKey(), images_.icon(2).pixmap(16).toImage());
  }

  void gradientBands() {
    const QColor red(255, 0, 0);
    const QColor white(255, 255, 255);
    // Band 0 of 256 starts at x 0 in the first colour, and band 255 ends at the full width in the
    // last colour.
    const auto first = reader::gradientBand(0, 512, red, white);
    const auto last = reader::gradientBand(255, 512, red, white);
    QCOMPARE(first.color, red);
    QCOMPARE(last.color, white);
    QCOMPARE(first.left, 0);
    QCOMPARE(last.right, 512);
    // Band 128 of 256 on red to white: green and blue rise from 0 towards 255 by 255 x 128 / 255,
    // which is 128, giving (255,128,128).
    QCOMPARE(reader::gradientBand(128, 256, red, white).color, QColor(255, 128, 128));
    // Bands tile the width without gaps, also when it is narrower than 256.
    for (int width : {1, 100, 300}) {
      int x = 0;
      for (int i = 0; i < 256; ++i) {
        const auto band = reader::gradientBand(i, width, red, white);
        QCOMPARE(band.left, x);
        x = band.right;
      }
      QCOMPARE(x, width);
    }
    // These cases fix the rounding and the divide-by-zero result: 1 x 1 / 2 rounds to 1, -1 x 1 /
    // 2 to -1, and a zero divisor gives 0.
    QCOMPARE(reader::MulDiv(1, 1, 2), 1);
    QCOMPARE(reader::MulDiv(-1, 1, 2), -1);
    QCOMPARE(reader::MulDiv(5, 3, 0), 0);
  }

  void bookColours_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QColor>("expected");
    // Both special stored values map to an invalid QColor, so the caller keeps its default colour.
    QTest::newRow("none") << int(notesdata::kClNone) << QColor();
    QTest::newRow("default") << int(notesdata::kClDefault) << QColor();
    QTest::newRow("blue") << 0xFF0000 << QColor(0, 0, 255);
    // Stored colours are 0x00BBGGRR: 0x336699 has red 0x99, green 0x66 and blue 0x33.
    QTest::newRow("mixed") << 0x336699 << QColor(0x99, 0x66, 0x33);
  }
  void bookColours() {
    QFETCH(int, stored);
    QTEST(reader::toQColor(stored), "expected");
  }
};

READER_TEST(ItemTreeModelTest);
#include "ItemTreeModelTest.moc"
