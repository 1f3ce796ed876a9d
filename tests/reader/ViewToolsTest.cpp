// The commands on the shown document: Find (case, direction, whole word, F3), Copy and Select
// All under the book's copy restriction, Auto Scroll with its speed bar, and the Hand Tool.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "reader/app/ReaderSettings.h"
#include "reader/ui/controls/EmbeddedControlView.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/WindowState.h"
#include "reader/ui/print/FindCommands.h"
#include "reader/ui/print/TFindDialog.h"
#include "reader/ui/print/ViewTools.h"
#include "richdoc/model/TMyShockwaveFlash.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "richdoc/view/RenderObjects.h"
#include "tests/reader/PrintFixture.h"
#include "tests/reader/ReaderTestRegistry.h"

using namespace readertest;

namespace {

// "Alpha beta alphabet" then "ALPHA alpha end": linear positions 0 Alpha, 11 alphabet, 19 the
// paragraph break, 20 ALPHA, 26 alpha; 35 is the end.
void fillAlphas(ViewWindow& w) {
  w.view->Clear();
  richdoc::testing::text(w.view->Document(), u"Alpha beta alphabet");
  richdoc::testing::text(w.view->Document(), u"ALPHA alpha end");
  // Formatting comes after both paragraphs are added, so the tests below select and locate
  // positions in the finished layout.
  w.view->Format();
}

// Each slot builds a fresh ViewWindow on the same temporary folder dir_.
class ViewToolsTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  // Each row gives the search text, the three dialog options, the caret to start from and the
  // start of every hit in the order Find Next reaches them. With match case, "alpha" keeps only
  // the lowercase hits at 11 (inside "alphabet") and 26. With whole word, 11 drops out because
  // "alphabet" goes on past the match. Searching up from 35 meets the same four hits in reverse.
  void findFollowsTheDialogsChoices_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<int>>("hits");
    QTest::newRow("down, any case, any part")
        << "alpha" << false << true << false << 0 << QList<int>{0, 11, 20, 26};
    QTest::newRow("down, match case") << "alpha" << true << true << false << 0 << QList<int>{11, 26};
    QTest::newRow("down, whole word") << "alpha" << false << true << true << 0 << QList<int>{0, 20, 26};
    QTest::newRow("up from the end") << "alpha" << false << false << false << 35 << QList<int>{26, 20, 11, 0};
    QTest::newRow("up, case and whole word") << "ALPHA" << true << false << true << 35 << QList<int>{20};
    QTest::newRow("no such text") << "gamma" << false << true << false << 0 << QList<int>{};
  }
  // Find Next is clicked up to six times, more than the four hits any row expects, so a search
  // that wrapped round to the start would add hits and fail the comparison.
  void findFollowsTheDialogsChoices() {
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, down);
    QFETCH(bool, wholeWord);
    QFETCH(int, caret);
    QFETCH(QList<int>, hits);
    ViewWindow w(dir_);
    fillAlphas(w);
    // A zero-length selection puts the caret where the search begins: 0 for the downward rows, and
    // 35, the end, for the upward ones.
    QVERIFY(w.view->SetSelectionLinear(caret, 0));
    auto* find = w.window.findChild<reader::FindCommands*>("FindCommands");
    QVERIFY(find);
    QAction* command = w.context().actions.EditFind;
    QVERIFY(command->isEnabled());
    command->trigger();
    reader::TFindDialog& dialog = *find->FindDialog1;
    QVERIFY(dialog.isVisible());
    dialog.edtFind->setText(text);
    dialog.cbMatchCase->setChecked(matchCase);
    dialog.cbWholeWord->setChecked(wholeWord);
    (down ? dialog.rbDown : dialog.rbUp)->setChecked(true);

    QList<int> found;
    for (int i = 0; i < 6; ++i) {
      const auto before = w.view->GetSelection();
      QTest::mouseClick(dialog.btnFindNext, Qt::LeftButton);
      const auto after = w.view->GetSelection();
      // An unchanged selection after a click means there is no further match, and the loop stops
      // there.
      if (after.SelStart == before.SelStart && after.SelLength == before.SelLength) break;
      // The comparison is in lower case because the rows without match case also hit "Alpha" and
      // "ALPHA".
      QCOMPARE(w.view->GetSelText().toLower(), text.toLower());
      found << after.SelStart;
    }
    QCOMPARE(found, hits);
    dialog.hide();
  }

  void f3RepeatsTheSearchInTheView() {
    ViewWindow w(dir_);
    fillAlphas(w);
    QVERIFY(w.show());
    auto* find = w.window.findChild<reader::FindCommands*>("FindCommands");
    reader::TFindDialog& dialog = *find->FindDialog1;
    // F3 before any search text: the key is left alone.
    w.view->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QVERIFY(!w.view->SelectionExists());

    w.context().actions.EditFind->trigger();
    dialog.edtFind->setText("alpha");
    dialog.cbWholeWord->setChecked(true);
    QTest::mouseClick(dialog.btnFindNext, Qt::LeftButton);
    QCOMPARE(w.view->GetSelection().SelStart, 0);
    // The picture of the dialog is only saved to the temporary folder; nothing checks it.
    dialog.grab().save(QDir::temp().filePath("qv-find-dialog.png"));
    dialog.hide();
    w.view->setFocus();
    // With the dialog hidden, F3 in the view repeats the last search with its options. Whole word
    // is still on, so it goes from 0 to 20 and then 26, passing over "alphabet" at 11.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QCOMPARE(w.view->GetSelection().SelStart, 20);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QCOMPARE(w.view->GetSelection().SelStart, 26);
  }

  void findPresetsTheSelectedWord() {
    ViewWindow w(dir_);
    fillAlphas(w);
    QVERIFY(w.view->SetSelectionLinear(6, 4));  // "beta"
    w.context().actions.EditFind->trigger();
    auto* find = w.window.findChild<reader::FindCommands*>("FindCommands");
    // Find takes the selected text as its preset: positions 6 to 9 hold "beta", after "Alpha" and
    // its space.
    QCOMPARE(find->FindDialog1->FindText(), QString("beta"));
    find->FindDialog1->hide();
  }

  // The row's bits go to ViewWindow as the book's restriction bits. 0 sets none, and
  // kBitsDisableCopy forbids copying, which must disable both commands.
  void copyAndSelectAllHonourTheBook_data() {
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("copies");
    QTest::newRow("copying allowed") << 0 << true;
    QTest::newRow("copying forbidden") << kBitsDisableCopy << false;
  }
  void copyAndSelectAllHonourTheBook() {
    QFETCH(int, bits);
    QFETCH(bool, copies);
    ViewWindow w(dir_, bits);
    fillAlphas(w);
    QVERIFY(w.show());
    reader::ReaderActions& actions = w.context().actions;
    auto* tools = w.window.findChild<reader::ViewTools*>("ViewTools");
    QVERIFY(tools);
    // Select All is tied to the same restriction as Copy, so both commands follow the row's flag.
    QCOMPARE(actions.EditCopy->isEnabled(), copies);
    QCOMPARE(actions.EditSelectAll->isEnabled(), copies);
    QClipboard* clipboard = QApplication::clipboard();

    // Select All and Copy, also when reached past the disabled commands.
    clipboard->setText("before");
    // The handlers are called directly, past the disabled QActions, so the restriction must also
    // hold inside EditSelectAllExecute and EditCopyExecute.
    tools->EditSelectAllExecute();
    QCOMPARE(w.view->SelectionExists(), copies);
    QVERIFY(w.view->SetSelectionLinear(0, 5));
    tools->EditCopyExecute();
    // The clipboard was set to "before", so finding it unchanged shows that the forbidden copy
    // wrote nothing. The selection 0 to 5 is "Alpha".
    QCOMPARE(clipboard->text(), copies ? QString("Alpha") : QString("before"));

    // Ctrl+C in the view itself.
    clipboard->setText("before");
    QVERIFY(w.view->SetSelectionLinear(6, 4));
    w.view->setFocus();
    // Ctrl+C goes to the focused view itself, not through EditCopy, and must obey the same
    // restriction.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), copies ? QString("beta") : QString("before"));

    // The context menu's Copy follows the same rule.
    QCOMPARE(tools->pmView->actions().contains(actions.EditCopy), true);
    QCOMPARE(actions.EditCopy->isEnabled(), copies);

    // A press inside the selection could drag it out: with copying forbidden it starts afresh.
    QVERIFY(w.view->SetSelectionLinear(0, 19));
    const QPoint inside = w.view->PointOfLinear(2) + QPoint(2, 5);
    QTest::mousePress(w.view->viewport(), Qt::LeftButton, {}, inside);
    // With copying allowed, the press keeps the selection, as a drag would need; with copying
    // forbidden, it clears it.
    QCOMPARE(w.view->SelectionExists(), copies);
    QTest::mouseRelease(w.view->viewport(), Qt::LeftButton, {}, inside);
  }

  void autoScrollKeepsThePlaceAndFollowsTheSpeedBar() {
    ViewWindow w(dir_);
    w.fill(300);
    QVERIFY(w.show());
    // The speed is set in the settings before Auto Scroll starts, and the bar must show it on
    // opening.
    w.context().settings.values.TrackBarPos = 99;
    auto* tools = w.window.findChild<reader::ViewTools*>("ViewTools");
    w.view->SetVScrollPos(7);  // 70 pixels at step 10
    QCOMPARE(w.view->VSmallStep(), 10);
    QVERIFY(!tools->TrackBarAction->isVisible());

    w.context().actions.ActionAutoScroll->trigger();
    QVERIFY(tools->AutoScroll());
    QVERIFY(w.context().state.autoScroll());
    QVERIFY(w.context().actions.ActionAutoScroll->isChecked());
    // Auto Scroll moves by single pixels, so the step drops from 10 to 1. The position is rescaled
    // to keep the same place: 7 steps of 10 become 70 steps of 1.
    QCOMPARE(w.view->VSmallStep(), 1);
    QCOMPARE(w.view->VPos(), 70);  // the same place on screen
    QVERIFY(tools->TrackBarAction->isVisible());
    QCOMPARE(tools->TrackBar1->value(), 99);
    // At bar position 99 the timer fires every 2 ms, and at 0 (below) every 200 ms, so a higher
    // bar means faster scrolling.
    QCOMPARE(tools->Timer1->interval(), 2);
    QVERIFY(tools->Timer1->isActive());
    // The timer's handler is called directly for one deterministic tick instead of waiting for the
    // timer.
    tools->Timer1Timer();
    QCOMPARE(w.view->VPos(), 71);  // one pixel per tick
    tools->TrackBar1->setValue(0);
    QCOMPARE(tools->Timer1->interval(), 200);
    // Moving the bar also writes its position back into the settings.
    QCOMPARE(w.context().settings.values.TrackBarPos, 0);
    // Pending events are processed so the layout gives the shown bar its real width before it is
    // measured.
    QApplication::processEvents();
    QVERIFY(tools->TrackBar1->isVisible() && tools->TrackBar1->width() > 40);
    w.window.grab().save(QDir::temp().filePath("qv-auto-scroll.png"));

    w.context().actions.ActionAutoScroll->trigger();
    QVERIFY(!tools->AutoScroll());
    QVERIFY(!tools->Timer1->isActive());
    QVERIFY(!tools->TrackBarAction->isVisible());
    // Turning Auto Scroll off returns the step to 10 and divides the pixel position back. The 71
    // pixels after the tick become step 7, and the leftover pixel is dropped.
    QCOMPARE(w.view->VSmallStep(), 10);
    QCOMPARE(w.view->VPos(), 7);
  }

  void handToolDragsTheDocument() {
    ViewWindow w(dir_);
    w.fill(300);
    QVERIFY(w.show());
    QWidget* viewport = w.view->viewport();
    w.context().actions.ActionViewHand->trigger();
    QVERIFY(w.context().state.handTool());
    // Switching the hand tool on sets the open-hand cursor on the viewport, where the mouse events
    // below are sent.
    QCOMPARE(viewport->cursor().shape(), Qt::OpenHandCursor);
    // The view starts at step 20, so moves can be seen in both directions.
    w.view->SetVScrollPos(20);

    // The move event is built by hand so that it reports the left button as held, as during a
    // drag.
    auto move = [&](QPoint to) {
      QMouseEvent event(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                        Qt::NoModifier);
      QApplication::sendEvent(viewport, &event);
    };
    const QPoint start(200, 300);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    move(start + QPoint(0, -9));  // less than a step: no move
    QCOMPARE(w.view->VPos(), 20);
    move(start + QPoint(0, -40));  // 40 pixels up: four steps down
    QCOMPARE(w.view->VPos(), 24);
    // Dragging down past the press point scrolls the other way, ending two steps above the start.
    move(start + QPoint(0, 25));
    QCOMPARE(w.view->VPos(), 18);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(0, 25));
    QVERIFY(!w.view->SelectionExists());  // dragging selected nothing
    // Releasing the button keeps the tool on, so the open hand stays.
    QCOMPARE(viewport->cursor().shape(), Qt::OpenHandCursor);

    w.context().actions.ActionViewHand->trigger();
    QVERIFY(!w.context().state.handTool());
    // Switching the tool off returns the text cursor.
    QCOMPARE(viewport->cursor().shape(), Qt::IBeamCursor);
  }
};

READER_TEST(ViewToolsTest);

// Checks that the view hands embedded controls to a replaceable painter, and that the context menu
// offers saving only over a control.
class EmbeddedInViewTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  void controlsAreDrawnByTheirPainterAndOfferSaving() {
    ViewWindow w(dir_);
    QVERIFY(w.show());
    w.view->Clear();
    richdoc::testing::text(w.view->Document(), u"Before the movie ");
    auto movie = std::make_shared<richdoc::TMyShockwaveFlash>();
    movie->Name = "MyShockwaveFlash1";
    movie->Width = 240;
    movie->Height = 120;
    movie->FStream = {'F', 'W', 'S', 6};
    auto item = std::make_unique<richdoc::TRVControlItemInfo>();
    item->Control = movie;
    item->ItemOptions = richdoc::testing::sameLine();
    // The movie becomes item 1, after the text's item 0, which is the index GetItemRect reads
    // below.
    w.view->Document().addItem(std::move(item));
    w.view->Format();

    // The view hands each control to the painter the application set.
    QStringList painted;
    qreal paintedTop = -1;
    // The test's own painter records each control's class name and rounded size, together with the
    // rectangle's top.
    richdoc::view::SetControlPainter(
        [&](QPainter&, const QRectF& rect, const std::shared_ptr<const richdoc::TControl>& control) {
          paintedTop = rect.top();
          painted << QString("%1 %2x%3")
                         .arg(QString::fromStdString(control->ClassName))
                         .arg(qRound(rect.width()))
                         .arg(qRound(rect.height()));
        });
    // Grabbing the view paints it, which is when the painter is called.
    w.view->grab();
    QVERIFY(!painted.isEmpty());
    QCOMPARE(painted.first(), QString("TMyShockwaveFlash 240x120"));
    QVERIFY2(paintedTop >= 0, qPrintable(QString::number(paintedTop)));  // inside its line, not above
    // The application's painter replaces the recording one, whose lambda refers to this function's
    // locals, before the saved picture is drawn.
    reader::installEmbeddedControlPainter();
    w.view->grab().save(QDir::temp().filePath("qv-view-movie.png"));

    auto* tools = w.window.findChild<reader::ViewTools*>("ViewTools");
    const QRect movieRect = w.view->GetItemRect(&w.view->Document(), 1);
    QVERIFY(movieRect.width() >= 240);
    // Two right clicks are made: over the movie's centre, Save is offered; over the text's third
    // character, it is hidden.
    for (const auto& [at, offered] :
         {std::pair{movieRect.center(), true}, {w.view->PointOfLinear(2) + QPoint(2, 5), false}}) {
      // The event is sent straight to the viewport with both its local and global positions.
      QContextMenuEvent menu(QContextMenuEvent::Mouse, at, w.view->viewport()->mapToGlobal(at));
      QApplication::sendEvent(w.view->viewport(), &menu);
      QVERIFY(tools->pmView->isVisible());
      QCOMPARE(tools->pmiSaveControl->isVisible(), offered);
      if (offered) QCOMPARE(tools->pmiSaveControl->text(), QString("Save movie as..."));
      tools->pmView->hide();
    }
  }
};

READER_TEST(EmbeddedInViewTest);

}  // namespace

#include "ViewToolsTest.moc"
