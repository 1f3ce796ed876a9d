// The main window on written books: opening, tabs and trees, the tab change rules, the
// password stand-in, closing, the file password loop, refused versions and damaged files.
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "bookbuilder/SyntheticBook.h"
#include "notesdata/dm/Tdm.h"
#include "reader/app/BookController.h"
#include "reader/ui/dialogs/ReaderPrompts.h"
#include "reader/ui/main/CategoryImages.h"
#include "reader/ui/main/ContentArea.h"
#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/NotebookTree.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/main/TreeController.h"
#include "reader/ui/main/WindowState.h"
#include "tests/reader/ReaderBookFixture.h"
#include "tests/reader/ReaderTestRegistry.h"

using namespace readertest;

namespace {

// A window over its own data module, with every message captured instead of shown.
struct Reader {
  // The members are built in their declared order, prompts, then dm, then window, which is what
  // lets dm get &prompts and window get dm.
  explicit Reader(const QString& readerPath) : prompts(nullptr), dm(&prompts), window(dm, readerPath) {
    // Error messages and information boxes are collected in messages instead of being shown, so a
    // test can count them and never blocks on a dialog.
    reader::setErrorReporter([this](const QString& text) { messages << text; });
    context().book.showInformation = [this](const QString& text) { messages << text; };
    // Replaces content loading with a record of "note id/item id", so the tests see which item was
    // loaded and none is really opened.
    context().hooks.LoadContent = [this](notesdata::TNoteRecord& note, reader::TItemInfo& info) {
      loads << QString("%1/%2").arg(note.ID).arg(info.ID);
    };
    // Each history visit is recorded as "note/item"; the selection and caption arguments are
    // ignored.
    context().hooks.AddToHistory = [this](int32_t note, int32_t item, int32_t, const QString&) {
      visits << QString("%1/%2").arg(note).arg(item);
    };
  }
  // The reporter lambda holds this, so it is cleared here, before later tests could report through
  // a destroyed Reader.
  ~Reader() { reader::setErrorReporter({}); }
  reader::ReaderContext& context() { return window.context(); }
  reader::NotebookTabs& tabs() { return context().tabs; }

  reader::ReaderPrompts prompts;
  notesdata::Tdm dm;
  reader::TfrmQVTReaderMain window;
  QStringList messages;
  QStringList loads;
  QStringList visits;
};

NotesBook threeNotebooks() {
  NotesBook book;
  // ActiveNoteIndex names the notebook id 20, not a tab position; the window must turn it into tab
  // 1.
  book.ActiveNoteIndex = 20;
  BookNotebook first = notebook(10, 1, u"First", {item(1, 0, 1, u"one"), item(2, 1, 2, u"two")});
  first.SelectedItemID = 2;
  // 222 is looked for again when the tree panel of this notebook is shown.
  first.TreeWidth = 222;
  BookNotebook second = notebook(20, 2, u"Second & more", {item(5, 0, 1, u"five"), item(6, 0, 2, u"six")});
  second.SelectedItemID = 6;
  second.TreeVisible = false;
  second.Items[1].Encrypt = true;
  BookNotebook third = notebook(30, 3, u"Third", {});
  // 0x0000FF is red in the stored colour order, as the tab colour check expects.
  third.Color = 0x0000FF;
  book.Notebooks = {first, second, third};
  book.ItemPassword = "item pw";
  // Three book pictures, so the image list holds the 21 images present without a book plus these
  // 3.
  book.Images = {bookbuilder::MakeSolidBitmap(16, 16, 0xFF00FF),
                 bookbuilder::MakeSolidBitmap(16, 16, 0x00FF00),
                 bookbuilder::MakeSolidBitmap(16, 16, 0x0000FF)};
  return book;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // Stands in for the reader program's own file, which startUpCases checks for a carried book and
  // which names the settings file.
  QString readerPath() const { return dir_.filePath("reader-under-test"); }

 private slots:
  // Points the settings location into the temporary directory, so settings written by the tests
  // stay inside it and do not touch the user's own.
  void initTestCase() { qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toLocal8Bit()); }

  void opensOnTheHeadRecordsNotebook() {
    Reader r(readerPath());
    r.context().book.OpenNotesFile(writeBook(dir_, threeNotebooks()));
    QVERIFY(r.messages.isEmpty());
    QCOMPARE(r.tabs().count(), 3);
    // Tab text doubles the ampersand so that it is shown as written instead of being read as a
    // shortcut marker.
    QCOMPARE(r.tabs().TabBar()->tabText(1), QString("Second && more"));
    QCOMPARE(r.tabs().currentIndex(), 1);
    QVERIFY(r.context().state.connected());
    // 21 images present without a book plus the book's 3 pictures.
    QCOMPARE(r.context().images.count(), 21 + 3);
    QVERIFY(r.window.windowTitle().endsWith("book.qvt"));
    // The focused item of the selected notebook is encrypted: stand-in, no document, a visit.
    QVERIFY(r.context().content.passwordPaneShown());
    QVERIFY(r.loads.isEmpty());
    // The encrypted item is not loaded, but it still counts as a visit in the history.
    QCOMPARE(r.visits, QStringList{"20/6"});
    QCOMPARE(r.tabs().treePanelWidth(), 0);  // TreeVisible False
  }

  void tabChangeRules() {
    Reader r(readerPath());
    r.context().book.OpenNotesFile(writeBook(dir_, threeNotebooks()));
    // Drops the visit from opening, so the next checks see only what the tab change does.
    r.visits.clear();
    // Shown so that widget visibility and the tree panel width have real values.
    r.window.show();
    r.tabs().selectTab(0);
    // Switching to the first notebook loads its SelectedItemID 2 and records it as a visit.
    QCOMPARE(r.loads, QStringList{"10/2"});
    QCOMPARE(r.visits, QStringList{"10/2"});
    QVERIFY(!r.context().content.passwordPaneShown());
    QCOMPARE(r.tabs().treePanelWidth(), 222);
    QVERIFY(r.context().actions.ViewTreePanel->isChecked());
    // A notebook without items loads nothing.
    r.tabs().selectTab(2);
    // Notebook 30 has no items, so selecting it adds no load.
    QCOMPARE(r.loads.size(), 1);
    // NotLoadContent: the tree follows, nothing is loaded.
    {
      // The guard sets NotLoadContent for this scope only; the tree still changes while nothing is
      // loaded.
      reader::FlagGuard quiet(r.context().state.NotLoadContent);
      r.tabs().selectTab(0);
    }
    QCOMPARE(r.loads.size(), 1);
    // The left panel follows the tab even when loading is suppressed.
    QCOMPARE(r.tabs().pnlLeft()->currentWidget(), r.tabs().tree(0));
    // Tab colours: own colour, else the selected one default and the others the window colour.
    r.tabs().selectTab(1);
    // Notebook 30 has its own colour, 0x0000FF in stored order, shown as red.
    QCOMPARE(r.tabs().TabBar()->tabBackground(2), QColor(255, 0, 0));
    QVERIFY(!r.tabs().TabBar()->tabBackground(1).isValid());
    // The other tabs show the palette's Base colour, not an invalid colour.
    QCOMPARE(r.tabs().TabBar()->tabBackground(0), r.tabs().palette().color(QPalette::Base));
  }

  void focusChangeSavesTheSelection() {
    Reader r(readerPath());
    reader::TRVSelection saved;
    saved.SelStart = 42;
    // The hook stands in for the editor's selection; its value is stored when focus leaves an
    // item.
    r.context().hooks.CurrentSelection = [&] { return saved; };
    r.context().book.OpenNotesFile(writeBook(dir_, threeNotebooks()));
    r.tabs().selectTab(0);
    reader::NotebookTree* tree = r.tabs().tree(0);
    // Item 2 is the focused one after selecting the tab, since it is the notebook's
    // SelectedItemID.
    const QModelIndex two = tree->focusedNode();
    tree->focusNode(tree->items().findByID(1));
    // Moving focus to item 1 stores the selection of the item left, 2, in that item's info.
    QCOMPARE(tree->items().itemInfo(two)->EditorSelection.SelStart, 42);
    QCOMPARE(r.loads.last(), QString("10/1"));
  }

  void treePanelCommand() {
    Reader r(readerPath());
    r.context().book.OpenNotesFile(writeBook(dir_, threeNotebooks()));
    r.window.show();
    r.tabs().selectTab(0);
    // Each click switches the panel and writes the new state into the notebook's TreeVisible, so
    // the width goes 222, 0, then 222.
    r.context().trees->ViewTreePanelClick();
    QCOMPARE(r.tabs().treePanelWidth(), 0);
    QVERIFY(!r.tabs().note(0)->TreeVisible);
    r.context().trees->ViewTreePanelClick();
    QCOMPARE(r.tabs().treePanelWidth(), 222);
    QVERIFY(r.tabs().note(0)->TreeVisible);
  }

  void versionZeroAndUnknownActiveNotebook() {
    NotesBook book = threeNotebooks();
    // For Version 0 the stored active notebook and tree widths are not used: the first tab opens
    // and every width is 150.
    book.Version = 0;
    Reader r(readerPath());
    r.context().book.OpenNotesFile(writeBook(dir_, book, "v0.qvt"));
    QCOMPARE(r.tabs().currentIndex(), 0);
    for (int i = 0; i < r.tabs().count(); ++i) QCOMPARE(r.tabs().note(i)->TreeWidth, 150);

    NotesBook unknown = threeNotebooks();
    unknown.ActiveNoteIndex = 999;
    // Opens a second book into the same window; an active id matching no notebook falls back to
    // tab 0.
    r.context().book.OpenNotesFile(writeBook(dir_, unknown, "unknown.qvt"));
    QCOMPARE(r.tabs().currentIndex(), 0);
  }

  void closeResetsEverything() {
    Reader r(readerPath());
    r.context().book.OpenNotesFile(writeBook(dir_, threeNotebooks()));
    // The spy is attached after opening, so it counts only the closing signal.
    QSignalSpy closing(&r.context().book, &reader::BookController::bookClosing);
    r.context().book.CloseNotesFile();
    QCOMPARE(closing.count(), 1);
    QCOMPARE(r.tabs().count(), 0);
    QVERIFY(r.tabs().isHidden());
    // Back to the 21 images present without a book; the book's pictures are removed.
    QCOMPARE(r.context().images.count(), 21);
    QCOMPARE(r.window.windowTitle(), QString("Quillvault Reader"));
    QVERIFY(!r.context().state.connected());
    QVERIFY(!r.dm.ABSDatabase.Connected());
    QVERIFY(r.dm.DatabaseFileName().empty());
    // A second close with no book open must not fail.
    r.context().book.CloseNotesFile();  // safe when nothing is open
  }

  void commandsFollowTheBook() {
    NotesBook book = threeNotebooks();
    book.Bits = 0x20000000 | 0x10000000;  // copying and printing forbidden
    Reader r(readerPath());
    reader::ReaderActions& actions = r.context().actions;
    // Bind the document commands as their parts will, to see the rule alone.
    for (QAction* action : {actions.EditCopy, actions.ActionFilePrint, actions.ActionNextItem})
      actions.bind(action, [] {});
    // Before a book is open, Close and Next Item are off and Open is on.
    actions.ActionList1Update(r.context().state);
    QVERIFY(!actions.ActionFileClose->isEnabled());
    QVERIFY(!actions.ActionNextItem->isEnabled());
    QVERIFY(actions.ActionFileOpen->isEnabled());
    r.context().book.OpenNotesFile(writeBook(dir_, book, "locked.qvt"));
    QVERIFY(actions.ActionFileClose->isEnabled());
    QVERIFY(actions.ActionNextItem->isEnabled());
    QVERIFY(!actions.EditCopy->isEnabled());
    QVERIFY(!actions.ActionFilePrint->isEnabled());
    QVERIFY(actions.EditFind->isEnabled());  // finding stays allowed in such a book
  }

  void filePasswordLoop() {
    Reader r(readerPath());
    QStringList answers{"wrong", "also wrong", "secret"};
    int asked = 0;
    // Each call takes the next answer; an empty list returns false, which counts as Cancel.
    r.prompts.filePasswordDialog = [&](std::string& password) {
      ++asked;
      if (answers.isEmpty()) return false;
      password = answers.takeFirst().toStdString();
      return true;
    };
    const QString path = writeBook(dir_, threeNotebooks(), "locked-file.qvt", "secret");
    r.context().book.OpenNotesFile(path);
    // Two wrong passwords and then the right one: three prompts, and the book opens with its three
    // tabs.
    QCOMPARE(asked, 3);
    QCOMPARE(r.tabs().count(), 3);

    // Cancel: no book, no message.
    answers = {"wrong"};
    asked = 0;
    r.context().book.OpenNotesFile(path);
    QCOMPARE(asked, 2);
    QCOMPARE(r.tabs().count(), 0);
    // A cancel gives no error message and leaves no book connected.
    QVERIFY(r.messages.isEmpty());
    QVERIFY(!r.context().state.connected());
  }

  void refusesALaterStructure() {
    NotesBook book = threeNotebooks();
    // A Version above what this reader knows is refused with one message, and the file is not left
    // open.
    book.Version = 5;
    Reader r(readerPath());
    r.context().book.OpenNotesFile(writeBook(dir_, book, "v5.qvt"));
    QCOMPARE(r.messages, QStringList{QString::fromLatin1(reader::kHigherVersionMessage)});
    // The message breaks its line with "\r", which the check looks for literally.
    QVERIFY(r.messages.first().contains("Quillvault.\rPlease"));
    QCOMPARE(r.tabs().count(), 0);
    QVERIFY(!r.dm.ABSDatabase.Connected());
    QVERIFY(r.dm.DatabaseFileName().empty());
  }

  void startUpCases() {
    // The test program carries no book: the window opens empty and silent, File Open stays.
    {
      // The program file here holds 4096 'x' bytes, in which no book is found, so start-up stays
      // empty and reports nothing.
      Reader r(readerPath());
      QFile self(readerPath());
      QVERIFY(self.open(QIODevice::WriteOnly));
      self.write(QByteArray(4096, 'x'));
      self.close();
      r.window.FormCreate({});
      QVERIFY(r.messages.isEmpty());
      QCOMPARE(r.tabs().count(), 0);
      QVERIFY(r.context().actions.ActionFileOpen->isVisible());
      QVERIFY(r.context().actions.ViewTreePanel->isVisible());
    }
    // A reader file carrying its book: the book opens and File Open/Close are hidden.
    {
      QFile::remove(readerPath());
      // A book copied over the program file stands for a reader that carries its own book.
      QVERIFY(QFile::copy(writeBook(dir_, threeNotebooks(), "carried.qvt"), readerPath()));
      Reader r(readerPath());
      r.window.FormCreate({});
      QCOMPARE(r.tabs().count(), 3);
      // With a carried book the file commands are hidden and their shortcuts cleared, so no key
      // can trigger them.
      QVERIFY(!r.context().actions.ActionFileOpen->isVisible());
      QVERIFY(!r.context().actions.ActionFileClose->isVisible());
      QVERIFY(r.context().actions.ActionFileOpen->shortcut().isEmpty());
      // Closing the form writes the settings file named after the program path.
      r.window.FormClose();
      QVERIFY(QFile::exists(reader::ReaderSettings::GetIniFileName(readerPath())));
    }
    // A malformed GUID argument: the message, and the book closed again.
    {
      reader::ReaderArguments arguments;
      arguments.bookPath = writeBook(dir_, threeNotebooks(), "arg.qvt");
      // An item argument that is not a valid GUID gives one message and closes the book again, so
      // File Open is shown once more.
      arguments.itemArgument = "{not-a-guid}";
      Reader r(readerPath());
      r.window.FormCreate(arguments);
      QCOMPARE(r.messages.size(), 1);
      QVERIFY(r.messages.first().contains("not a valid GUID"));
      QCOMPARE(r.tabs().count(), 0);
      QVERIFY(r.context().actions.ActionFileOpen->isVisible());
    }
  }

  void damagedFileIsReported() {
    QFile damaged(dir_.filePath("damaged.qvt"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // 8192 zero bytes behind the database header string look like a book at first but cannot be
    // read as one.
    QByteArray bytes(8192, '\0');
    bytes.replace(0, 16, "ABS0LUTEDATABASE");
    damaged.write(bytes);
    damaged.close();
    reader::ReaderArguments arguments;
    arguments.bookPath = damaged.fileName();
    Reader r(readerPath());
    // Opening it gives exactly one message and leaves no tab and no connection.
    r.window.FormCreate(arguments);
    QCOMPARE(r.messages.size(), 1);
    QCOMPARE(r.tabs().count(), 0);
    QVERIFY(!r.context().state.connected());
  }

  void closingWritesSettingsWithoutABook() {
    const QString path = dir_.filePath("never-opened");
    Reader r(path);
    r.window.FormCreate({});
    // Closing the window with no book opened still writes the settings file.
    r.window.close();
    QVERIFY(QFile::exists(reader::ReaderSettings::GetIniFileName(path)));
  }
};

READER_TEST(MainWindowTest);
#include "MainWindowTest.moc"
