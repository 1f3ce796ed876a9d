// The search, result and tags panels on a written book: tag list and items with all selected
// tags, a title search through the worker, scopes and the search button, Global Search.
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <nlohmann/json.hpp>

#include "bookbuilder/DocumentContent.h"
#include "notesdata/dm/Tdm.h"
#include "reader/app/BookController.h"
#include "reader/ui/dialogs/ReaderPrompts.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/ItemTreeModel.h"
#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/NotebookTree.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TaskDock.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/panels/DockTitleBar.h"
#include "reader/ui/panels/ResultPanel.h"
#include "reader/ui/panels/SearchPanels.h"
#include "reader/ui/panels/SearchResultModel.h"
#include "reader/ui/panels/TagsPanel.h"
#include "tests/reader/ReaderBookFixture.h"
#include "tests/reader/ReaderTestRegistry.h"

using namespace readertest;

namespace {

NotesBook taggedBook() {
  NotesBook book;
  // "red" is on items 1, 2 and 3 and "x (y)" on 1 and 3, so the tag list shows counts 3 and 2.
  std::vector<BookItem> items{item(1, 0, 1, u"Alpha one"), item(2, 0, 2, u"alpha two"),
                              item(3, 0, 3, u"beta"), item(4, 3, 4, u"alpha below beta")};
  items[0].Tags = {u"red", u"x (y)"};
  items[1].Tags = {u"red"};
  items[2].Tags = {u"red", u"x (y)"};
  book.Notebooks = {notebook(1, 1, u"Only", items)};
  // Item 3 is focused, so a subtree search covers 3 and its child 4.
  book.Notebooks[0].SelectedItemID = 3;
  book.Tags = {u"red", u"x (y)"};
  return book;
}

// An item whose document has one paragraph per entry of `paragraphs`.
BookItem documentItem(int32_t id, int32_t order, std::u16string caption, const nlohmann::json& paragraphs) {
  BookItem it = item(id, 0, order, std::move(caption));
  // Each JSON entry becomes one paragraph of the item's document.
  it.RVFData = bookbuilder::BuildDocumentContent(paragraphs, "", ".");
  return it;
}

// Documents with hits in the middle of a second paragraph, a caption hit, an attachment whose
// comment matches, and an encrypted item whose document holds the word.
NotesBook documentBook() {
  NotesBook book;
  // The word is in the locked item's caption and document, so a search can only show the caption
  // hit if the document is never read.
  BookItem secret = documentItem(3, 3, u"locked alpha", {"alpha in a locked document"});
  secret.Encrypt = true;
  book.ItemPassword = "pw";
  book.Notebooks = {
      notebook(1, 1, u"Docs",
               {documentItem(1, 1, u"first", {"Opening line", "an alpha, then ALPHA. alphabet"}),
                documentItem(2, 2, u"Alpha caption", {"nothing here"}), secret,
                documentItem(4, 4, u"files", {"none"})})};
  bookbuilder::BookAttachment file;
  file.AID = 7;
  // The attachment sits in notebook 1 on item 4, and only its comment contains the word.
  file.PID = 1;
  file.NID = 4;
  file.Name = u"report.txt";
  file.Cmt = u"about alpha";
  file.File = {'x'};
  book.Attachments = {file};
  return book;
}

// Many hits in many items: the worker takes a while over them.
NotesBook manyHitsBook() {
  std::string words;
  // 2000 hits per item over 40 items give the worker enough to do that cancelling it mid-run can
  // be tested.
  for (int i = 0; i < 2000; ++i) words += "hit ";
  std::vector<BookItem> items;
  for (int id = 1; id <= 40; ++id) items.push_back(documentItem(id, id, u"item", {words}));
  NotesBook book;
  book.Notebooks = {notebook(1, 1, u"Many", items)};
  return book;
}

struct PanelReader {
  // `recordHooks`: the jump and selection hooks only record their calls (else the window's own run).
  explicit PanelReader(const QString& readerPath, bool recordHooks = true)
      : prompts(nullptr), dm(&prompts), window(dm, readerPath) {
    reader::setErrorReporter([this](const QString& text) { messages << text; });
    // With recordHooks false the window keeps its own jump and selection hooks, so a hit really
    // opens its item and selects text.
    if (!recordHooks) return;
    context().hooks.JumpToItem = [this](int32_t note, int32_t item) {
      jumps << QString("%1/%2").arg(note).arg(item);
    };
    context().hooks.SelectRange = [this](int32_t start, int32_t length) {
      ranges << QString("%1+%2").arg(start).arg(length);
    };
    context().hooks.SelectAttachment = [this](int32_t attachId) { attachments << attachId; };
  }
  ~PanelReader() { reader::setErrorReporter({}); }
  reader::ReaderContext& context() { return window.context(); }
  // The panels are found by object name or type in the window's children, so they exist as soon as
  // the window is built.
  reader::SearchPanels& search() { return *window.findChild<reader::SearchPanels*>("SearchPanels"); }
  reader::TagsPanel& tags() { return *window.findChild<reader::TagsPanel*>(); }

  reader::ReaderPrompts prompts;
  notesdata::Tdm dm;
  reader::TfrmQVTReaderMain window;
  QStringList messages;
  QStringList jumps;
  QStringList ranges;
  QList<int32_t> attachments;
};

// "Before|Middle|After" of every row, item rows unindented, hit rows indented.
QStringList resultRows(const reader::SearchResultModel& model) {
  QStringList rows;
  for (int i = 0; i < model.rowCount(); ++i) {
    const QModelIndex itemRow = model.index(i, 0);
    rows << itemRow.data().toString();
    for (int j = 0; j < model.rowCount(itemRow); ++j) {
      const QModelIndex hit = model.index(j, 0, itemRow);
      // Hit rows are indented by two spaces and show the text before, on and after the hit, split
      // by "|".
      rows << "  " + hit.data(reader::SearchResultModel::BeforeRole).toString() + "|" +
                  hit.data(reader::SearchResultModel::MiddleRole).toString() + "|" +
                  hit.data(reader::SearchResultModel::AfterRole).toString();
    }
  }
  return rows;
}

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
    // Only a trailing bracketed count is removed; the bracket belonging to the tag stays.
    QTest::newRow("bracket inside the tag") << "x (y) (2)"
                                            << "x (y)";
    QTest::newRow("no count") << "plain"
                              << "plain";
    // A bracket that is never closed is not a count, so the entry is kept as it is.
    QTest::newRow("open bracket only") << "a (b"
                                       << "a (b";
  }
  void stripTagCount() {
    QFETCH(QString, entry);
    QTEST(reader::StripTagCount(entry), "tag");
  }

  // Both "\r\n" and a lone "\n" are removed, not replaced by spaces.
  void removeLineBreaks() { QCOMPARE(reader::RemoveLineBreaks("one\r\ntwo\nthree"), QString("onetwothree")); }

  void tagsPanel() {
    PanelReader r(dir_.filePath("panel-reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, taggedBook(), "tags.qvt"));
    QListWidget* list = r.tags().lbTags();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QString("red (3)"));
    QCOMPARE(list->item(1)->text(), QString("x (y) (2)"));
    // Selecting "red" lists items 1, 2 and 3 by caption, in tree order.
    list->item(0)->setSelected(true);
    QCOMPARE(rootTexts(*r.tags().tvTagsResult()->model()), (QStringList{"Alpha one", "alpha two", "beta"}));
    list->item(1)->setSelected(true);  // both tags: only the items carrying both
    QCOMPARE(rootTexts(*r.tags().tvTagsResult()->model()), (QStringList{"Alpha one", "beta"}));
    // Row 1 of the result is "beta", item 3, so focusing it jumps to notebook 1, item 3.
    r.tags().tvTagsResult()->setCurrentItem(r.tags().tvTagsResult()->topLevelItem(1));
    QCOMPARE(r.jumps, QStringList{"1/3"});
    // Closing the book empties both the tag list and the result tree.
    r.context().book.CloseNotesFile();
    QCOMPARE(list->count(), 0);
    QCOMPARE(r.tags().tvTagsResult()->topLevelItemCount(), 0);
  }

  void titleSearch() {
    PanelReader r(dir_.filePath("panel-reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, taggedBook(), "search.qvt"));
    reader::SearchPanels& search = r.search();
    search.cbSearchTitle->setChecked(true);
    // Whole word is off, so "alpha" also matches at the start of "Alpha one" without regard to
    // case.
    search.cbWholeword->setChecked(false);
    search.edtSearch->setText("alpha");
    // Scope 0 searches the whole book; the worker runs in the background, hence the waits that
    // follow.
    search.btnSearchClick(0);
    QTRY_VERIFY(!search.running());
    QTRY_COMPARE(search.resultModel().rowCount(), 3);
    QVERIFY(search.btnSearchCancel->isHidden());
    // Captions "Alpha one", "alpha two" and "alpha below beta" give 3 hits in 3 items.
    QVERIFY(search.lblResult->text().contains("3 hits in 3 items"));
    // The search text goes into the history once the search starts.
    QCOMPARE(search.history().Items(), std::vector<std::string>{"alpha"});
    // Caption hits give item rows only; focusing one jumps to its item.
    QCOMPARE(search.resultModel().rowCount(search.resultModel().index(0, 0)), 0);
    // Row 1 is "alpha two", item 2.
    search.tvResult->setCurrentIndex(search.resultModel().index(1, 0));
    QCOMPARE(r.jumps, QStringList{"1/2"});

    // Scope "Search Note" names the button "Search Tab"; Subtree searches below the focused item.
    search.btnSearchClick(1);
    QCOMPARE(search.btnSearch->text(), QString("Search Tab"));
    QTRY_VERIFY(!search.running());
    search.btnSearchClick(2);
    QCOMPARE(search.btnSearch->text(), QString("Search Subtree"));
    QTRY_VERIFY(!search.running());
    // Item 3 is focused, so the subtree holds 3 and 4, and only "alpha below beta" matches.
    QTRY_COMPARE(rootTexts(search.resultModel()).size(), 1);

    // No kind ticked: the documents only, and these items have none.
    search.cbSearchTitle->setChecked(false);
    search.btnSearchClick(0);
    QTRY_VERIFY(!search.running());
    QCOMPARE(search.resultModel().rowCount(), 0);
    QVERIFY(r.messages.isEmpty());

    r.context().book.CloseNotesFile();
    // Closing the book resets the label to its empty text and clears the result rows.
    QCOMPARE(search.lblResult->text(), reader::emptyResultLabel());
    QCOMPARE(search.resultModel().rowCount(), 0);
  }

  void searchWithoutBookOrText() {
    PanelReader r(dir_.filePath("panel-reader"));
    reader::SearchPanels& search = r.search();
    search.edtSearch->setText("alpha");
    // Without a book nothing is searched, but scope 3 still renames the button.
    search.btnSearchClick(3);
    QCOMPARE(search.btnSearch->text(), QString("Search Item"));
    QVERIFY(search.history().Items().empty());
    r.context().book.OpenNotesFile(writeBook(dir_, taggedBook(), "blank.qvt"));
    // Text of spaces only does not start a search and is not stored in the history.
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
    // An unclosed bracket in a regular expression makes the click throw; guarded returns false and
    // the error is reported once.
    QVERIFY(!reader::guarded([&] { search.btnSearchClick(0); }));
    QCOMPARE(r.messages.size(), 1);
    // After the failure the cancel button is hidden again and no search is left running.
    QVERIFY(search.btnSearchCancel->isHidden());
    QVERIFY(!search.running());
  }

  void globalSearchShowsThePanels() {
    PanelReader r(dir_.filePath("panel-reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, taggedBook(), "global.qvt"));
    r.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.window));
    // The hook returns the document's selected text, which Global Search puts into the field with
    // its line breaks removed.
    r.context().hooks.SelectedText = [] { return QString("two\r\nlines"); };
    r.search().EditSearchGlobalExecute();
    // Global Search shows the dock and moves keyboard focus into the search field.
    QVERIFY(r.context().dock.isShown());
    QVERIFY(r.search().edtSearch->hasFocus());
    QCOMPARE(r.search().edtSearch->text(), QString("twolines"));
    // Maximise gives the dock area the window and back; any close button closes the area.
    auto* bar = qobject_cast<reader::DockTitleBar*>(
        r.context().dock.dock(reader::TaskDock::Panel::Search)->titleBarWidget());
    QVERIFY(bar);
    // The button must be visible and laid out, or the click would land nowhere.
    QTRY_VERIFY(bar->maximiseButton()->isVisible() && !bar->maximiseButton()->size().isEmpty());
    QTest::mouseClick(bar->maximiseButton(), Qt::LeftButton);
    QVERIFY(r.window.centralWidget()->isHidden());
    QTest::mouseClick(bar->maximiseButton(), Qt::LeftButton);
    QVERIFY(r.window.centralWidget()->isVisible());
    // A third click maximises again, so the close button is tested from the maximised state, and
    // the central widget must come back.
    QTest::mouseClick(bar->maximiseButton(), Qt::LeftButton);
    QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
    QVERIFY(!r.context().dock.isShown());
    QVERIFY(r.window.centralWidget()->isVisible());
    // After closing, Global Search shows the dock again.
    r.search().EditSearchGlobalExecute();
    QVERIFY(r.context().dock.isShown());
  }

  void documentSearchRowsAndFocus() {
    PanelReader r(dir_.filePath("panel-reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, documentBook(), "documents.qvt"));
    reader::SearchPanels& search = r.search();
    search.cbSearchContent->setChecked(true);
    search.cbSearchTitle->setChecked(true);
    search.cbSearchAttach->setChecked(true);
    search.cbWholeword->setChecked(false);
    search.edtSearch->setText("alpha");
    // Title, content and attachment searches together, whole word off, so every form of "alpha"
    // counts.
    QVERIFY(search.btnSearchClick(0));
    QTRY_VERIFY(!search.running());
    // The locked item is found by its caption only; its document is never read.
    QCOMPARE(resultRows(search.resultModel()),
             (QStringList{"first", "  |alpha|, then ALPHA. ", "  |ALPHA|. ", "  |alpha|bet", "Alpha caption",
                          "locked alpha", "files", "  about alpha||"}));
    // 3 document hits in item 1, the captions of items 2 and 3, and the attachment comment of item
    // 4 make 6 hits in 4 items.
    QCOMPARE(search.lblResult->text(), QString("Search \"alpha\" (6 hits in 4 items)"));
    QVERIFY(search.btnSearchCancel->isHidden());
    // The input queue is empty once the worker has finished.
    QVERIFY(search.input().empty());

    // Focusing a document hit selects its characters in "Opening line\ran alpha, ...".
    const QString documentText = "Opening line\ran alpha, then ALPHA. alphabet";
    const QModelIndex first = search.resultModel().index(0, 0);
    // Hit 1 of item 1 is "ALPHA": the window jumps to item 1 and selects 5 characters from 28.
    search.tvResult->setCurrentIndex(search.resultModel().index(1, 0, first));
    QCOMPARE(r.jumps, QStringList{"1/1"});
    QCOMPARE(r.ranges, QStringList{"28+5"});
    QCOMPARE(documentText.mid(28, 5), QString("ALPHA"));
    // An attachment hit selects its row; a caption row only jumps.
    search.tvResult->setCurrentIndex(search.resultModel().index(0, 0, search.resultModel().index(3, 0)));
    QCOMPARE(r.attachments, QList<int32_t>{7});
    // A caption row jumps to its item but selects neither text nor an attachment.
    search.tvResult->setCurrentIndex(search.resultModel().index(1, 0));
    QCOMPARE(r.jumps.last(), QString("1/2"));
    QCOMPARE(r.ranges.size(), 1);
    QCOMPARE(r.attachments.size(), 1);

    // F3 and Shift+F3 walk the hits, item rows with hits of their own are stepped over.
    r.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.window));
    // Starting at item row 0, which has its own hits, F3 steps into them instead of stopping at
    // the row.
    search.tvResult->setCurrentIndex(search.resultModel().index(0, 0));
    r.ranges.clear();
    QTest::keyClick(&r.window, Qt::Key_F3);
    QTest::keyClick(&r.window, Qt::Key_F3);
    QTest::keyClick(&r.window, Qt::Key_F3);
    QCOMPARE(r.ranges, (QStringList{"16+5", "28+5", "35+5"}));
    // Items 2 and 3 have only caption rows, so F3 stops on them; item 4's row has a hit, so F3
    // goes to that hit.
    QTest::keyClick(&r.window, Qt::Key_F3);  // the two caption rows, then the attachment hit
    QTest::keyClick(&r.window, Qt::Key_F3);
    QTest::keyClick(&r.window, Qt::Key_F3);
    QCOMPARE(r.jumps.mid(r.jumps.size() - 3), (QStringList{"1/2", "1/3", "1/4"}));
    QCOMPARE(r.attachments.size(), 2);
    // At the last row F3 changes nothing.
    QTest::keyClick(&r.window, Qt::Key_F3);  // at the end: stays
    QCOMPARE(search.tvResult->currentIndex(),
             search.resultModel().index(0, 0, search.resultModel().index(3, 0)));
    // Shift+F3 three times goes back from the attachment hit through captions 3 and 2 to the hit
    // at 35.
    for (int i = 0; i < 3; ++i) QTest::keyClick(&r.window, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(r.ranges.last(), QString("35+5"));
    // Several rows may be selected, on one level only: the focused row's.
    QItemSelectionModel& selection = *search.tvResult->selectionModel();
    const QModelIndex firstItem = search.resultModel().index(0, 0);
    selection.clearSelection();
    // An item row is selected first, then the current row moves to hits of item 1.
    selection.select(search.resultModel().index(1, 0), QItemSelectionModel::Select);
    selection.setCurrentIndex(search.resultModel().index(0, 0, firstItem), QItemSelectionModel::Select);
    selection.setCurrentIndex(search.resultModel().index(1, 0, firstItem), QItemSelectionModel::Select);
    // Selecting on the hit level dropped the item row, leaving the two hits.
    QCOMPARE(selection.selectedIndexes().size(), 2);
    QVERIFY(!selection.isSelected(search.resultModel().index(1, 0)));
    selection.setCurrentIndex(search.resultModel().index(2, 0), QItemSelectionModel::Select);
    // Moving the current row to an item row leaves only that row selected.
    QCOMPARE(selection.selectedIndexes(), QModelIndexList{search.resultModel().index(2, 0)});
    // Hit 2 of item 1, at 35, is made current so the arrow key below has a row to move from.
    selection.setCurrentIndex(search.resultModel().index(2, 0, firstItem),
                              QItemSelectionModel::ClearAndSelect);
    // The arrow keys in the tree focus rows the same way.
    search.tvResult->setFocus();
    // Up from the hit at 35 reaches the hit at 28 and selects it like a click.
    QTest::keyClick(search.tvResult, Qt::Key_Up);
    QCOMPARE(r.ranges.last(), QString("28+5"));
  }

  void startAndCancelDuringCollection() {
    PanelReader r(dir_.filePath("panel-reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, documentBook(), "collect.qvt"));
    r.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.window));
    reader::SearchPanels& search = r.search();
    search.edtSearch->setText("alpha");
    // The progress bar is found by object name, as only the window owns it.
    QProgressBar* progress = r.window.findChild<QProgressBar*>("pbSearch");
    QVERIFY(progress);
    bool secondStart = true;
    int itemsRead = 0;
    // collected is sent after each item read; the handler tries a second start at item 1 and
    // presses Escape at item 2.
    QObject::connect(search.pnlResult(), &reader::ResultPanel::collected, progress, [&](int items) {
      itemsRead = items;
      if (items == 1) {
        QVERIFY(search.btnSearchCancel->isVisible() && progress->isVisible());
        // A start while a search is collecting must be refused, which btnSearchClick reports with
        // false.
        secondStart = search.btnSearchClick(0);
      }
      if (items == 2) QTest::keyClick(&r.window, Qt::Key_Escape);
    });
    // The collection runs within this call, so the handler above has run when it returns.
    QVERIFY(search.btnSearchClick(0));
    QVERIFY(!secondStart);
    // Escape at item 2 stops the reading: no third item is collected.
    QCOMPARE(itemsRead, 2);  // no item read after the cancel
    QVERIFY(!search.running());
    QVERIFY(search.input().empty());
    QCOMPARE(search.resultModel().rowCount(), 0);
    QVERIFY(search.btnSearchCancel->isHidden());
    QVERIFY(progress->isHidden());
    // The search text was stored before the cancel, so the history keeps it.
    QCOMPARE(search.history().Items(), std::vector<std::string>{"alpha"});
  }

  void cancelDuringMatchingKeepsTheRowsFound() {
    PanelReader r(dir_.filePath("panel-reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, manyHitsBook(), "many.qvt"));
    reader::SearchPanels& search = r.search();
    search.edtSearch->setText("hit");
    // The first label refresh (after 66 hits) clicks Cancel, as a user would.
    bool clicked = false;
    QTimer poll;
    // A zero-interval timer runs between other events, clicking Cancel as soon as the label first
    // reports 66 hits.
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
      if (!clicked && search.lblResult->text().contains("66 hits")) {
        clicked = true;
        QTest::mouseClick(search.btnSearchCancel, Qt::LeftButton);
      }
    });
    poll.start(0);
    // The search keeps running after this call returns; the timer does the clicking while
    // QTRY_VERIFY waits.
    QVERIFY(search.btnSearchClick(0));
    QTRY_VERIFY(clicked);
    QVERIFY(!search.running());
    QVERIFY(search.btnSearchCancel->isHidden());
    QVERIFY(search.input().empty());
    const int items = search.resultModel().rowCount();
    // The cancel came before all 40 items were matched, but the rows found so far stay.
    QVERIFY(items >= 1);
    QVERIFY(items < 40);
    const QModelIndex firstItem = search.resultModel().index(0, 0);
    // The first item holds 2000 hits, and at least the 66 counted in the label are kept as rows.
    QVERIFY(search.resultModel().rowCount(firstItem) >= 66);
    QCOMPARE(
        search.resultModel().index(65, 0, firstItem).data(reader::SearchResultModel::MiddleRole).toString(),
        QString("hit"));
  }

  void historyMenu() {
    PanelReader r(dir_.filePath("panel-reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, taggedBook(), "history.qvt"));
    reader::SearchPanels& search = r.search();
    // The field's first action is the drop-down that opens the history menu.
    QAction* dropDown = search.edtSearch->actions().value(0);
    QVERIFY(dropDown);
    auto menuTexts = [&] {
      // Triggering fills and shows the menu; it is hidden at once so the test does not block on
      // it.
      dropDown->trigger();
      search.pmSearchHis->hide();
      QStringList texts;
      for (QAction* entry : search.pmSearchHis->actions())
        texts << (entry->isSeparator() ? "-" : entry->text());
      return texts;
    };
    // An empty history shows a single "(None)" entry.
    QCOMPARE(menuTexts(), QStringList{"(None)"});
    search.cbSearchTitle->setChecked(true);
    // Title search only, so each search ends quickly and is stored in the history.
    for (const char* text : {"Alpha", "beta", "alpha", "a&b"}) {
      search.edtSearch->setText(text);
      search.btnSearchClick(0);
      QTRY_VERIFY(!search.running());
    }
    // Most recent first; a string met again moves up keeping its first letter case.
    QCOMPARE(menuTexts(), (QStringList{"a&&b", "Alpha", "beta", "-", "Clear Find List"}));
    // Entry 2 is "beta"; choosing it puts the text into the field and selects it.
    search.pmSearchHis->actions().at(2)->trigger();
    QCOMPARE(search.edtSearch->text(), QString("beta"));
    QCOMPARE(search.edtSearch->selectedText(), QString("beta"));
  }

  void focusedHitIsSelectedInTheDocumentView() {
    // The window's own hooks are kept, so selections happen in the real document view.
    PanelReader r(dir_.filePath("panel-reader"), false);
    r.context().book.OpenNotesFile(writeBook(dir_, documentBook(), "view.qvt"));
    r.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.window));
    reader::SearchPanels& search = r.search();
    search.cbWholeword->setChecked(false);
    search.edtSearch->setText("alpha");
    QVERIFY(search.btnSearchClick(0));
    QTRY_VERIFY(!search.running());
    // Another item is shown first, so that the hit has to bring its own item back.
    r.context().hooks.JumpToItem(1, 2);
    QCOMPARE(r.context().hooks.SelectedText(), QString());
    const QModelIndex first = search.resultModel().index(0, 0);
    struct Case {
      int hit;
      int start;
      QString text;
    };
    // Hits 1, 0 and 2 start at 28, 16 and 35, and each selection is 5 characters long, matching
    // the text of that hit.
    for (const Case& c : {Case{1, 28, "ALPHA"}, Case{0, 16, "alpha"}, Case{2, 35, "alpha"}}) {
      search.tvResult->setCurrentIndex(search.resultModel().index(c.hit, 0, first));
      // After each hit the focused node of the current tree is item 1.
      QCOMPARE(r.context()
                   .tabs.GetCurrentTree()
                   ->items()
                   .itemInfo(r.context().tabs.GetCurrentTree()->focusedNode())
                   ->ID,
               1);
      QCOMPARE(r.context().hooks.SelectedText(), c.text);
      const auto selection = r.context().hooks.CurrentSelection();
      QCOMPARE(selection.SelStart, c.start);
      QCOMPARE(selection.SelLength, 5);
    }
    QVERIFY(r.messages.isEmpty());
  }

  void windowClosedDuringMatching() {
    // The reader is on the heap so that it can be destroyed while the search is still running.
    auto r = std::make_unique<PanelReader>(dir_.filePath("panel-reader"));
    r->context().book.OpenNotesFile(writeBook(dir_, manyHitsBook(), "closing.qvt"));
    reader::SearchPanels& search = r->search();
    search.edtSearch->setText("hit");
    QVERIFY(search.btnSearchClick(0));
    // A label with "hits in" shows matching has started, and running() shows it has not finished.
    QTRY_VERIFY(search.lblResult->text().contains("hits in"));
    QVERIFY(search.running());
    r.reset();  // the worker is stopped without reaching the panels already gone
  }

  // Runs only when the build defines QV_DEMO_BOOK as the demo book's path; otherwise it is
  // skipped.
  void demoBookSearch() {
#ifndef QV_DEMO_BOOK
    QSKIP("the demo book is not built");
#else
    PanelReader r(dir_.filePath("panel-reader"));
    r.context().book.OpenNotesFile(QStringLiteral(QV_DEMO_BOOK));
    reader::SearchPanels& search = r.search();
    search.edtSearch->setText("notebook");
    QVERIFY(search.btnSearchClick(0));
    QTRY_VERIFY(!search.running());
    const reader::SearchResultModel& model = search.resultModel();
    QVERIFY(model.rowCount() > 1);
    // The first result row is the item captioned "Start here".
    QCOMPARE(model.index(0, 0).data().toString(), QString("Start here"));
    // Every item row holds its document hits, each on the whole word; the label counts them.
    int hits = 0;
    for (int i = 0; i < model.rowCount(); ++i) {
      const QModelIndex itemRow = model.index(i, 0);
      QVERIFY(model.rowCount(itemRow) > 0);
      for (int j = 0; j < model.rowCount(itemRow); ++j, ++hits) {
        const QModelIndex hit = model.index(j, 0, itemRow);
        // Whole word is on by default, so every hit is "notebook" in any case, with no text before
        // it and no letter or digit after it.
        QCOMPARE(hit.data(reader::SearchResultModel::MiddleRole).toString().toLower(), QString("notebook"));
        QVERIFY(hit.data(reader::SearchResultModel::BeforeRole).toString().isEmpty());
        const QString after = hit.data(reader::SearchResultModel::AfterRole).toString();
        QVERIFY(after.isEmpty() || !after.front().isLetterOrNumber());
      }
    }
    // The label counts every hit row and every item row.
    QCOMPARE(search.lblResult->text(),
             QString("Search \"notebook\" (%1 hits in %2 items)").arg(hits).arg(model.rowCount()));
#endif
  }
};

READER_TEST(PanelsTest);
#include "PanelsTest.moc"
