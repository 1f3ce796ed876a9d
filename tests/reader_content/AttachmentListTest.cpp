// Attachment list texts, sorting with its markers, the status text and the model.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTemporaryDir>

#include "reader/ui/content/AttachmentListModel.h"
#include "tests/reader_content/QtApp.h"

namespace reader {
namespace {

// A fixed US English locale keeps digit grouping and date format the same on every machine.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// AID copies the size so rows can be told apart after sorting. The model test reads 99 back for
// the row of size 99.
TAttachItem row(const char* name, int64_t size, int64_t packed, double modified = 0) {
  TAttachItem item;
  item.Name = QString::fromUtf8(name);
  item.Size = size;
  item.PackSize = packed;
  item.ModDate = modified;
  item.CreateDate = modified;
  item.AID = static_cast<int32_t>(size);
  return item;
}

QStringList names(const AttachItems& items) {
  QStringList list;
  for (const TAttachItem& item : items) list << item.Name;
  return list;
}

// Sizes become whole kilobytes plus one. 1023 bytes give 0 + 1, 1024 give 1 + 1, and 3 << 31 =
// 6,442,450,944 bytes give 6,291,456 + 1, a size past 32 bits.
TEST(AttachmentFormat, SizeTextsRoundUpToTheNextKilobyte) {
  EXPECT_EQ(AttachSizeText(0, kEnglish), "1 KB");
  EXPECT_EQ(AttachSizeText(1023, kEnglish), "1 KB");
  EXPECT_EQ(AttachSizeText(1024, kEnglish), "2 KB");
  EXPECT_EQ(AttachSizeText(1048576, kEnglish), "1,025 KB");
  EXPECT_EQ(AttachSizeText(1048576, QLocale(QLocale::German)), "1.025 KB");
  EXPECT_EQ(AttachSizeText(int64_t{3} << 31, kEnglish), "6,291,457 KB");
}

// Dates are day counts whose fraction is the time of day. .75 is 18:00, which is appended, while a
// whole number shows the date alone.
TEST(AttachmentFormat, DatesLeaveOutAZeroTime) {
  EXPECT_EQ(AttachDateText(45000.0, kEnglish), "3/15/23");
  EXPECT_EQ(AttachDateText(45000.75, kEnglish),
            "3/15/23 " + kEnglish.toString(QTime(18, 0), QLocale::LongFormat));
  EXPECT_EQ(AttachDateText(0, kEnglish), "12/30/99");  // a missing link target
  EXPECT_NEAR(DateTimeToDays(DaysToDateTime(45001.5)), 45001.5, 1e-6);
}

// Only flagged rows count before the slash, and the total covers all rows. The sums are not
// rounded the way AttachSizeText rounds: 12,788 bytes in all give 12 KB, and 2048 give 2 KB rather
// than 3.
TEST(AttachmentFormat, StatusTextSumsPackedSizes) {
  AttachItems items = {row("a", 0, 2048), row("b", 0, 10240), row("c", 0, 500)};
  EXPECT_EQ(GetAttachStatusText(items, {true, false, false}), "2 KB / 12 KB in 1 / 3");
  EXPECT_EQ(GetAttachStatusText({}, {}), "");
  AttachItems twelve(12, row("x", 0, 0));
  std::vector<bool> ten(12, true);
  ten[3] = ten[7] = false;
  EXPECT_TRUE(GetAttachStatusText(twelve, ten).endsWith("in 10 / 12"));
}

// The first click on Size sorts largest first and adds 256 to its marker; a second click reverses
// both. Clicking Name starts A to Z and leaves the Size marker as it was.
TEST(AttachmentFormat, ColumnClicksAlternateFromEachColumnsFirstDirection) {
  AttachItems items = {row("beta", 10, 1), row("Alpha", 300, 1), row("gamma", 20, 1)};
  AttachSortTags tags;
  tags.click(AttachColumn::Size, items);  // first click: largest first
  EXPECT_EQ(names(items), (QStringList{"Alpha", "gamma", "beta"}));
  EXPECT_EQ(tags.tag(AttachColumn::Size), 256 + 3);
  tags.click(AttachColumn::Size, items);
  EXPECT_EQ(names(items), (QStringList{"beta", "gamma", "Alpha"}));
  EXPECT_EQ(tags.tag(AttachColumn::Size), 3);
  tags.click(AttachColumn::Name, items);  // A to Z, case-insensitive
  EXPECT_EQ(names(items), (QStringList{"Alpha", "beta", "gamma"}));
  EXPECT_EQ(tags.tag(AttachColumn::Size), 3);  // other markers stay
  tags.click(AttachColumn::Name, items);
  EXPECT_EQ(names(items), (QStringList{"gamma", "beta", "Alpha"}));
}

// The 5000 bytes in the linked file give 4 + 1 = 5 KB. The packed row's 2048 and 700 bytes give 3
// KB and 1 KB.
TEST(AttachmentListModel, ColumnsLinksAndTester) {
  readertest::app();
  QTemporaryDir dir;
  QFile target(dir.filePath("target.bin"));
  ASSERT_TRUE(target.open(QIODevice::WriteOnly));
  target.write(QByteArray(5000, 'x'));
  target.close();

  TAttachItem packed = row("notes.txt", 2048, 700, 45000.5);
  packed.Comment = "greeting";
  TAttachItem link = row("target.bin", 1, 1);
  link.IsLink = true;
  link.Target = "target.bin";  // relative: taken from the book's folder
  TAttachItem missing = row("gone.iso", 99, 99, 45000);
  missing.IsLink = true;
  missing.Target = "/nonexistent/gone.iso";

  AttachmentListModel model;
  // The tester checks the model's contract on every change and, in Fatal mode, stops at the first
  // breach.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.setLocale(kEnglish);
  // Relative link targets resolve against this folder, so "target.bin" finds the file written
  // above.
  model.setLinkBase(dir.path());
  model.setItems({packed, link, missing});
  ASSERT_EQ(model.rowCount(), 3);
  ASSERT_EQ(model.columnCount(), 7);
  auto text = [&](int r, int c) { return model.data(model.index(r, c)).toString(); };
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Packed Size");
  EXPECT_EQ(text(0, 1), "greeting");
  EXPECT_EQ(text(0, 2), "3 KB");
  EXPECT_EQ(text(0, 3), "1 KB");
  EXPECT_EQ(text(0, 6), "");      // not a link: no target
  EXPECT_EQ(text(1, 2), "5 KB");  // the target's size
  EXPECT_EQ(text(1, 3), "-");
  EXPECT_EQ(text(1, 6), "target.bin");
  EXPECT_EQ(text(2, 2), "1 KB");  // missing target: zeros
  EXPECT_EQ(text(2, 4), "12/30/99");
  EXPECT_EQ(model.data(model.index(2, 0), AttachmentListModel::AttachIdRole).toInt(), 99);
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>().isNull() &&
               !model.data(model.index(0, 0), Qt::DecorationRole).isValid());
  // Sorting by the name column puts "gone.iso" before "notes.txt" and "target.bin".
  model.sortByColumn(0);
  EXPECT_EQ(text(0, 0), "gone.iso");
}

}  // namespace
}  // namespace reader
