// The search, result and tags panels on a written book: tag list and items with all selected
// tags, a title search through the worker, scopes and the search button, Global Search.
#include <QTemporaryDir>
#include <QTest>

#include "notesdata/dm/Tdm.h"
#include "reader/app/BookController.h"
#include "reader/ui/dialogs/ReaderPrompts.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TaskDock.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/panels/SearchPanels.h"
#include "reader/ui/panels/SearchResultModel.h"
#include "reader/ui/panels/TagsPanel.h"
#include "tests/reader/ReaderBookFixture.h"
#include "tests/reader/ReaderTestRegistry.h"

using namespace readertest;

namespace {

NotesBook taggedBook() {
  NotesBook book;
  std::vector<BookItem> items{item(1, 0, 1, u"Alpha one"), item(2, 0, 2, u"alpha two"),
                              item(3, 0, 3, u"beta"), item(4, 3, 4, u"alpha below beta")};
  items[0].Tags = {u"red", u"x (y)"};
  items[1].Tags = {u"red"};
  items[2].Tags = {u"red", u"x (y)"};
  book.Notebooks = {notebook(1, 1, u"Only", items)};
  book.Notebooks[0].SelectedItemID = 3;
  book.Tags = {u"red", u"x (y)"};
  return book;
}

struct PanelReader {
  explicit PanelReader(const QString& readerPath) : prompts(nullptr), dm(&prompts), window(dm, readerPath) {
    reader::setErrorReporter([this](const QString& text) { messages << text; });
    context().hooks.JumpToItem = [this](int32_t note, int32_t item) {
      jumps << QString("%1/%2").arg(note).arg(item);
    };
  }
  ~PanelReader() { reader::setErrorReporter({}); }
  reader::ReaderContext& context() { return window.context(); }
  reader::SearchPanels& search() { return *window.findChild<reader::SearchPanels*>("SearchPanels"); }
  reader::TagsPanel& tags() { return *window.findChild<reader::TagsPanel*>(); }

  reader::ReaderPrompts prompts;
  notesdata::Tdm dm;
  reader::TfrmQVTReaderMain window;
  QStringList messages;
  QStringList jumps;
};

QStringList rootTexts(const QAbstractItemModel& model) {
  QStringList texts;
  for (int i = 0; i < model.rowCount(); ++i) texts << model.index(i, 0).data().toString();
  return texts;
}

}  // namespace

class PanelsTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  void initTestCase() { qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit()); }

  void stripTagCount_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("tag");
    QTest::newRow("count") << "red (3)"
                           << "red";
    QTest::newRow("bracket inside the tag") << "x (y) (2)"
                                            << "x (y)";
    QTest::newRow("no count") << "plain"
                              << "plain";
    QTest::newRow("open bracket only") << "a (b"
                                       << "a (b";
  }
  void stripTagCount() {
    QFETCH(QString, entry);
    QTEST(reader::StripTagCount(entry), "tag");
  }

  void removeLineBreaks() { QCOMPARE(reader::RemoveLineBreaks("one\r\ntwo\nthree"), QString("onetwothree")); }

  void tagsPanel() {
    PanelReader r(dir_.filePath("panel-reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, taggedBook(), "tags.qvt"));
    QListWidget* list = r.tags().lbTags();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QString("red (3)"));
    QCOMPARE(list->item(1)->text(), QString("x (y) (2)"));
    list->item(0)->setSelected(true);
    QCOMPARE(rootTexts(*r.tags().tvTagsResult()->model()), (QStringList{"Alpha one", "alpha two", "beta"}));
    list->item(1)->setSelected(true);  // both tags: only the items carrying both
    QCOMPARE(rootTexts(*r.tags().tvTagsResult()->model()), (QStringList{"Alpha one", "beta"}));
    r.tags().tvTagsResult()->setCurrentItem(r.tags().tvTagsResult()->topLevelItem(1));
    QCOMPARE(r.jumps, QStringList{"1/3"});
    r.context().book.CloseNotesFile();
    QCOMPARE(list->count(), 0);
    QCOMPARE(r.tags().tvTagsResult()->topLevelItemCount(), 0);
  }

  void titleSearch() {
    PanelReader r(dir_.filePath("panel-reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, taggedBook(), "search.qvt"));
    reader::SearchPanels& search = r.search();
    search.cbSearchTitle->setChecked(true);
    search.cbWholeword->setChecked(false);
    search.edtSearch->setText("alpha");
    search.btnSearchClick(0);
    QTRY_VERIFY(!search.running());
    QTRY_COMPARE(search.resultModel().rowCount(), 3);
    QVERIFY(search.btnSearchCancel->isHidden());
    QVERIFY(search.lblResult->text().contains("3 hits in 3 items"));
    QCOMPARE(search.history().Items(), std::vector<std::string>{"alpha"});
    // Caption hits give item rows only; focusing one jumps to its item.
    QCOMPARE(search.resultModel().rowCount(search.resultModel().index(0, 0)), 0);
    search.tvResult->setCurrentIndex(search.resultModel().index(1, 0));
    QCOMPARE(r.jumps, QStringList{"1/2"});

    // Scope "Search Note" names the button "Search Tab"; Subtree searches below the focused item.
    search.btnSearchClick(1);
    QCOMPARE(search.btnSearch->text(), QString("Search Tab"));
    QTRY_VERIFY(!search.running());
    search.btnSearchClick(2);
    QCOMPARE(search.btnSearch->text(), QString("Search Subtree"));
    QTRY_VERIFY(!search.running());
    QTRY_COMPARE(rootTexts(search.resultModel()).size(), 1);

    // No kind ticked: the documents only, and these items have none.
    search.cbSearchTitle->setChecked(false);
    search.btnSearchClick(0);
    QTRY_VERIFY(!search.running());
    QCOMPARE(search.resultModel().rowCount(), 0);
    QVERIFY(r.messages.isEmpty());

    r.context().book.CloseNotesFile();
    QCOMPARE(search.lblResult->text(), reader::emptyResultLabel());
    QCOMPARE(search.resultModel().rowCount(), 0);
  }

  void searchWithoutBookOrText() {
    PanelReader r(dir_.filePath("panel-reader"));
    reader::SearchPanels& search = r.search();
    search.edtSearch->setText("alpha");
    search.btnSearchClick(3);
    QCOMPARE(search.btnSearch->text(), QString("Search Item"));
    QVERIFY(search.history().Items().empty());
    r.context().book.OpenNotesFile(writeBook(dir_, taggedBook(), "blank.qvt"));
    search.edtSearch->setText("   ");
    search.btnSearchClick(0);
    QVERIFY(search.history().Items().empty());
  }

  void badPatternIsReported() {
    PanelReader r(dir_.filePath("panel-reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, taggedBook(), "regex.qvt"));
    reader::SearchPanels& search = r.search();
    search.cbRegularExpr->setChecked(true);
    search.cbSearchTitle->setChecked(true);
    search.edtSearch->setText("(unclosed");
    QVERIFY(!reader::guarded([&] { search.btnSearchClick(0); }));
    QCOMPARE(r.messages.size(), 1);
    QVERIFY(search.btnSearchCancel->isHidden());
    QVERIFY(!search.running());
  }

  void globalSearchShowsThePanels() {
    PanelReader r(dir_.filePath("panel-reader"));
    r.window.show();
    r.context().hooks.SelectedText = [] { return QString("two\r\nlines"); };
    r.search().EditSearchGlobalExecute();
    QVERIFY(r.context().dock.isShown());
    QCOMPARE(r.search().edtSearch->text(), QString("twolines"));
    r.context().dock.dock(reader::TaskDock::Panel::Tags)->close();
    QVERIFY(!r.context().dock.isShown());
  }
};

READER_TEST(PanelsTest);
#include "PanelsTest.moc"
