// The window's view tools that need no document: bar switches (and the marks that follow
// them), About's text, Visit Website's address.
#include <QDesktopServices>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "notesdata/dm/Tdm.h"
#include "reader/ui/dialogs/ReaderPrompts.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/main/WindowState.h"
#include "reader/ui/print/WindowTools.h"
#include "tests/reader/ReaderTestRegistry.h"

namespace {

// Receives the URLs that QDesktopServices hands to a registered handler. The handler is found by
// the slot name "open", so open must stay a slot taking a QUrl.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};

class WindowToolsTest : public QObject {
  Q_OBJECT

 private slots:
  // An empty file-properties text leaves only the version line; a non-empty one follows it after a
  // blank line.
  void aboutText_data() {
    QTest::addColumn<QString>("fileProp");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no file properties") << QString() << QString("QVT Reader 1.2.3 (Build 45)");
    QTest::newRow("with file properties")
        << QString("Made by us") << QString("QVT Reader 1.2.3 (Build 45)\n\nMade by us");
  }
  void aboutText() {
    QFETCH(QString, fileProp);
    QFETCH(QString, expected);
    QCOMPARE(reader::AboutText(1, 2, 3, 45, fileProp), expected);
    // The details must include the version of Qt the program runs with.
    QVERIFY(reader::AboutDetails().contains(QString::fromLatin1(qVersion())));
  }

  void barsFollowTheirCommands() {
    QTemporaryDir dir;
    reader::ReaderPrompts prompts(nullptr);
    notesdata::Tdm dm(&prompts);
    reader::TfrmQVTReaderMain window(dm, dir.filePath("reader"));
    window.show();
    reader::ReaderContext& context = window.context();
    QAction* toolbar = context.actions.ActionViewToolbar;
    QAction* statusbar = context.actions.ActionViewStatusbar;
    QVERIFY(toolbar->isEnabled() && statusbar->isEnabled());

    // Each trigger flips both the bar and the state, and the check mark follows: the first trigger
    // hides, the second shows again.
    toolbar->trigger();
    QVERIFY(context.actions.ToolBar->isHidden());
    QVERIFY(!context.state.toolbarVisible());
    QVERIFY(!toolbar->isChecked());
    statusbar->trigger();
    QVERIFY(window.statusBar()->isHidden());
    QVERIFY(!context.state.statusbarVisible());
    toolbar->trigger();
    statusbar->trigger();
    QVERIFY(context.actions.ToolBar->isVisible() && window.statusBar()->isVisible());
    QVERIFY(toolbar->isChecked() && statusbar->isChecked());
  }

  void visitWebsiteOpensTheProjectPage() {
    QTemporaryDir dir;
    reader::ReaderPrompts prompts(nullptr);
    notesdata::Tdm dm(&prompts);
    reader::TfrmQVTReaderMain window(dm, dir.filePath("reader"));
    UrlCatcher catcher;
    // The https handler catches the request instead of a browser opening it. It is removed before
    // the comparison, so a failing check leaves no handler behind.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    window.context().actions.VisitWebsite1->trigger();
    QDesktopServices::unsetUrlHandler("https");
    // Exactly one URL, the project website, is opened.
    QCOMPARE(catcher.urls, QList<QUrl>{reader::kProjectWebsite});
  }
};

READER_TEST(WindowToolsTest);

}  // namespace

#include "WindowToolsTest.moc"
