// The document view in the content pane: an item's document shown in its notebook's colour,
// the selection kept per item, search hits selected exactly, links followed by a click, anchors,
// and the password stand-in for encrypted items.
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include "bookbuilder/DocumentContent.h"
#include "notesdata/dm/Tdm.h"
#include "reader/app/BookController.h"
#include "reader/ui/dialogs/ReaderPrompts.h"
#include "reader/ui/main/ContentArea.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/NotebookTree.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "richdoc/view/TRichDocView.h"
#include "tests/reader/ReaderBookFixture.h"
#include "tests/reader/ReaderTestRegistry.h"

using namespace readertest;

namespace {

BookItem documentItem(int32_t id, int32_t order, std::u16string caption, const nlohmann::json& content) {
  BookItem it = item(id, 0, order, std::move(caption));
  it.RVFData = bookbuilder::BuildDocumentContent(content, "", ".");
  return it;
}

// Item 1 links to item 2 and to its own anchor; item 3 is encrypted; notebook 2 has a colour.
NotesBook linkedBook() {
  const nlohmann::json first = nlohmann::json::array({{{"p", {{{"text", "to two"}, {"link", "qvb://1/2"}}}}},
                                                      "an alpha, then ALPHA.",
                                                      {{"anchor", "end"}},
                                                      "the end"});
  BookItem secret = documentItem(3, 3, u"secret", {"hidden words"});
  secret.Encrypt = true;
  NotesBook book;
  book.ItemPassword = "pw";
  book.Notebooks = {
      notebook(1, 1, u"Docs",
               {documentItem(1, 1, u"one", first), documentItem(2, 2, u"two", {"second document"}), secret}),
      notebook(2, 2, u"Coloured", {documentItem(4, 1, u"four", {"in colour"})})};
  book.Notebooks[0].SelectedItemID = 1;
  book.Notebooks[1].SelectedItemID = 4;
  book.Notebooks[1].EditorBGColor = 0x00C0FF;  // BGR: orange
  return book;
}

struct ContentReader {
  explicit ContentReader(const QString& readerPath) : prompts(nullptr), dm(&prompts), window(dm, readerPath) {
    reader::setErrorReporter([this](const QString& text) { messages << text; });
  }
  ~ContentReader() { reader::setErrorReporter({}); }
  reader::ReaderContext& context() { return window.context(); }
  richdoc::view::TRichDocView& view() {
    return *qobject_cast<richdoc::view::TRichDocView*>(context().content.documentView());
  }
  QString shownText() { return QString::fromStdU16String(view().PlainText()); }
  reader::NotebookTree& tree() { return *context().tabs.GetCurrentTree(); }
  void focus(int32_t itemId) { tree().focusNode(tree().items().findByID(itemId)); }

  reader::ReaderPrompts prompts;
  notesdata::Tdm dm;
  reader::TfrmQVTReaderMain window;
  QStringList messages;
};

}  // namespace

class ContentPaneTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  void initTestCase() { qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit()); }

  void showsTheFocusedItemsDocumentInItsNotebooksColour() {
    ContentReader r(dir_.filePath("reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, linkedBook(), "content.qvt"));
    QVERIFY(r.shownText().contains("then ALPHA."));
    QCOMPARE(r.view().Formatted().background, QColor(Qt::white));
    r.focus(2);
    QCOMPARE(r.shownText(), QString("second document"));
    r.context().tabs.selectTab(1);
    QCOMPARE(r.shownText(), QString("in colour"));
    QCOMPARE(r.view().Formatted().background, QColor(0xFF, 0xC0, 0x00));
    QVERIFY(r.messages.isEmpty());
  }

  void encryptedItemsShowThePasswordPaneAndNothingOfTheDocument() {
    ContentReader r(dir_.filePath("reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, linkedBook(), "locked.qvt"));
    r.focus(3);
    QVERIFY(r.context().content.passwordPaneShown());
    QVERIFY(!r.shownText().contains("hidden"));
    r.focus(2);
    QVERIFY(!r.context().content.passwordPaneShown());
    QCOMPARE(r.shownText(), QString("second document"));
  }

  void selectionIsKeptPerItemAndSearchHitsSelectExactly() {
    ContentReader r(dir_.filePath("reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, linkedBook(), "selection.qvt"));
    // "to two\ran alpha, then ALPHA.\rthe end": ALPHA starts at 22.
    r.context().hooks.SelectRange(22, 5);
    QCOMPARE(r.view().GetSelText(), QString("ALPHA"));
    QCOMPARE(r.context().hooks.SelectedText(), QString("ALPHA"));
    r.focus(2);
    QVERIFY(!r.view().SelectionExists());
    r.focus(1);
    QCOMPARE(r.view().GetSelection().SelStart, 22);
    QCOMPARE(r.view().GetSelText(), QString("ALPHA"));
  }

  void linksAndAnchors() {
    ContentReader r(dir_.filePath("reader"));
    r.context().book.OpenNotesFile(writeBook(dir_, linkedBook(), "links.qvt"));
    r.window.resize(500, 120);  // the anchor lies below the first screen
    r.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.window));
    QVERIFY(r.context().hooks.GoToCheckpoint("end"));
    QVERIFY(!r.context().hooks.GoToCheckpoint("nowhere"));
    // A click on the link posts its jump; the item link shows item 2.
    emit r.view().OnJump(r.view().FirstJumpNo);
    QTRY_COMPARE(r.shownText(), QString("second document"));
    QCOMPARE(r.tree().items().itemInfo(r.tree().focusedNode())->ID, 2);
    QVERIFY(r.messages.isEmpty());
  }

  // The demo book's first item links to an item, to an item's anchor by notebook and item, to an
  // item by GUID and to an anchor of its own; each click lands where `qvt links` says.
  void everyLinkOfTheDemoBookLands() {
    ContentReader r(dir_.filePath("reader"));
    r.context().book.OpenNotesFile(QV_DEMO_BOOK);
    r.window.resize(600, 200);
    r.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.window));
    struct Landing {
      int32_t note, item;
    };
    const Landing landings[] = {{1, 3}, {2, 3}, {3, 2}, {1, 1}};
    for (int jump = 0; jump < 4; ++jump) {
      r.context().hooks.JumpToItem(1, 1);
      QTRY_VERIFY(r.shownText().startsWith("Welcome to Quillvault Reader"));
      const QString before = r.shownText();
      emit r.view().OnJump(r.view().FirstJumpNo + jump);
      QTRY_COMPARE(r.context().tabs.GetCurrentNote()->ID, landings[jump].note);
      QCOMPARE(r.tree().items().itemInfo(r.tree().focusedNode())->ID, landings[jump].item);
      if (landings[jump].item == 1) QVERIFY(r.view().VPos() > 0);  // scrolled to "end"
      QVERIFY2(r.messages.isEmpty(), qPrintable(r.messages.join('\n')));
    }
  }
};

READER_TEST(ContentPaneTest);
#include "ContentPaneTest.moc"
