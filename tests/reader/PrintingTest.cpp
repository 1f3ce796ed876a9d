// Print and Print Preview on the window: the chosen range reaches a PDF file through QPrinter,
// the selection prints alone, the preview pages through the document, an empty document has
// nothing to preview, and a book that forbids printing prints nothing.
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/print/PrintCommands.h"
#include "reader/ui/print/TRVPrintPreview.h"
#include "reader/ui/print/TfrmPrintPreview.h"
#include "tests/reader/PrintFixture.h"
#include "tests/reader/ReaderTestRegistry.h"

using namespace readertest;

namespace {

// Stands in for the print dialog: records what it was offered and chooses a range and a PDF file.
struct DialogChoice {
  QPrinter::PrintRange range = QPrinter::AllPages;
  int from = 0, to = 0;
  QString pdf;
  // calls counts how often the dialog was run, and offered and offeredPages keep what the last
  // call was given; the tests treat offeredPages as the whole document's page count.
  int calls = 0;
  QAbstractPrintDialog::PrintDialogOptions offered;
  int offeredPages = 0;

  DialogChoice() = default;
  DialogChoice(QPrinter::PrintRange r, int f, int t, QString file)
      : range(r), from(f), to(t), pdf(std::move(file)) {}

  // The returned function captures this, so the DialogChoice must outlive every use of it; each
  // call switches the printer to PDF output into pdf and returns true, as a dialog closed with
  // Print would.
  reader::PrintDialogRunner runner() {
    return [this](QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options, int pages) {
      ++calls;
      offered = options;
      offeredPages = pages;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setPrintRange(range);
      printer.setFromTo(from, to);
      return true;
    };
  }
};

class PrintingTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  // The window's PrintCommands child is found by object name and dereferenced directly, so the
  // window must have such a child.
  static reader::PrintCommands& commands(ViewWindow& w) {
    return *w.window.findChild<reader::PrintCommands*>("PrintCommands");
  }

 private slots:
  void printsTheChosenRangeToAPdfFile_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("select");
    QTest::addColumn<int>("expectedPages");  // -1: every page, -2: every page but two
    QTest::newRow("all pages") << int(QPrinter::AllPages) << 0 << 0 << false << -1;
    QTest::newRow("pages 2 to 3") << int(QPrinter::PageRange) << 2 << 3 << false << 2;
    // Pages 3 to 999 of N pages print N-2 pages because the range is cut at the last page: with 6
    // pages, pages 3 to 6 give 4, which is 6-2.
    QTest::newRow("range past the end is cut") << int(QPrinter::PageRange) << 3 << 999 << false << -2;
    // The selection made by SetSelectionLinear(0, 9) prints as a single page.
    QTest::newRow("the selection alone") << int(QPrinter::Selection) << 0 << 0 << true << 1;
    // A selection only adds the selection option; AllPages still prints every page.
    QTest::newRow("all pages with a selection") << int(QPrinter::AllPages) << 0 << 0 << true << -1;
  }
  void printsTheChosenRangeToAPdfFile() {
    QFETCH(int, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, select);
    QFETCH(int, expectedPages);
    ViewWindow w(dir_);
    // 220 paragraphs give enough pages to pass the check of at least 4 below, which leaves room
    // for the range rows.
    w.fill(220);
    if (select) QVERIFY(w.view->SetSelectionLinear(0, 9));
    DialogChoice choice{QPrinter::PrintRange(range), from, to, dir_.filePath("out.pdf")};
    // The output of an earlier row is removed, so a run that writes nothing reads -1 pages instead
    // of a stale count.
    QFile::remove(choice.pdf);
    reader::PrintCommands& print = commands(w);
    // With the real dialog replaced, printing runs inside trigger(), so the checks that follow see
    // the finished PDF.
    print.printDialog = choice.runner();
    QAction* command = w.context().actions.ActionFilePrint;
    QVERIFY(command->isEnabled());
    command->trigger();

    QCOMPARE(choice.calls, 1);
    // The page-range option is offered in every row, and the selection option only when something
    // is selected.
    QVERIFY(choice.offered.testFlag(QAbstractPrintDialog::PrintPageRange));
    QCOMPARE(choice.offered.testFlag(QAbstractPrintDialog::PrintSelection), select);
    const int allPages = choice.offeredPages;
    QVERIFY2(allPages >= 4, qPrintable(QString::number(allPages)));
    // With allPages 6, row -1 expects 6, row -2 expects 4, and the other rows expect their own
    // count.
    const int expected = expectedPages == -1 ? allPages : expectedPages == -2 ? allPages - 2 : expectedPages;
    QCOMPARE(pdfPageCount(choice.pdf), expected);
    // The job's document name is the focused item's caption, which is ViewWindow's default here.
    QCOMPARE(print.printer().docName(), QString("Printed item"));
    QVERIFY(w.messages.isEmpty());
  }

  void cancellingTheDialogPrintsNothing() {
    ViewWindow w(dir_);
    w.fill(3);
    int calls = 0;
    // Returning false acts as a cancelled dialog; the test checks only that the dialog was asked
    // once.
    commands(w).printDialog = [&calls](QPrinter&, QAbstractPrintDialog::PrintDialogOptions, int) {
      ++calls;
      return false;
    };
    w.context().actions.ActionFilePrint->trigger();
    QCOMPARE(calls, 1);
  }

  void previewPagesThroughTheDocument() {
    ViewWindow w(dir_);
    w.fill(220);
    QVERIFY(w.view->SetSelectionLinear(0, 9));
    reader::PrintCommands& print = commands(w);
    // The preview's Print runs this dialog with page 2 to 2, so the PDF should have one page.
    DialogChoice choice{QPrinter::PageRange, 2, 2, dir_.filePath("preview.pdf")};
    print.printDialog = choice.runner();
    QStringList labels, expectedLabels;
    int shown = 0;
    // The hook drives the preview itself: it shows it, reads the page label after each click,
    // closes it through Print and hands the result code back.
    print.showPreview = [&](reader::TfrmPrintPreview& preview) {
      ++shown;
      preview.show();
      const int pages = preview.RVPrintPreview1->PagesCount();
      auto label = [&] { return preview.lblPage->text(); };
      labels << label();
      // From page 1: Next and Next reach 3, Last reaches n, Next stays at n, Prior gives n-1,
      // First gives 1 and Prior stays at 1, so there are eight labels with the first one.
      for (QToolButton* button : {preview.btnNext, preview.btnNext, preview.btnLast, preview.btnNext,
                                  preview.btnPrior, preview.btnFirst, preview.btnPrior}) {
        QTest::mouseClick(button, Qt::LeftButton);
        labels << label();
      }
      const QString n = QString::number(pages);
      const QStringList expected{"Page 1 of " + n,         "Page 2 of " + n,
                                 "Page 3 of " + n,         "Page " + n + " of " + n,
                                 "Page " + n + " of " + n, "Page " + QString::number(pages - 1) + " of " + n,
                                 "Page 1 of " + n,         "Page 1 of " + n};
      expectedLabels = expected;
      // The screenshot goes to the temp folder for a person to look at; no check reads it.
      preview.grab().save(QDir::temp().filePath("qv-print-preview.png"));
      // "&Print..." closes the window for printing.
      QTest::mouseClick(preview.Button2, Qt::LeftButton);
      return preview.result();
    };
    w.context().actions.ActionFilePrintPreview->trigger();
    QCOMPARE(shown, 1);
    // Next on the last page and Prior on the first stay where they are.
    QCOMPARE(labels, expectedLabels);
    // The preview's page count equals the count later handed to the print dialog.
    QCOMPARE(labels[3], QString("Page %1 of %1").arg(choice.offeredPages));
    // The preview's Print offers pages only (no selection) and prints the chosen one.
    QCOMPARE(choice.calls, 1);
    QVERIFY(!choice.offered.testFlag(QAbstractPrintDialog::PrintSelection));
    QCOMPARE(pdfPageCount(choice.pdf), 1);
  }

  void escapeClosesThePreview() {
    ViewWindow w(dir_);
    w.fill(10);
    reader::PrintCommands& print = commands(w);
    DialogChoice choice;
    print.printDialog = choice.runner();
    print.showPreview = [](reader::TfrmPrintPreview& preview) {
      preview.show();
      // Escape closes the preview before any print dialog, so calls stays 0.
      QTest::keyClick(&preview, Qt::Key_Escape);
      return preview.result();
    };
    w.context().actions.ActionFilePrintPreview->trigger();
    QCOMPARE(choice.calls, 0);
  }

  void emptyDocumentHasNothingToPrintOrPreview() {
    ViewWindow w(dir_);
    w.fill(0);
    reader::PrintCommands& print = commands(w);
    DialogChoice choice;
    print.printDialog = choice.runner();
    int shown = 0;
    // The comma expression counts the call and then returns Rejected; shown staying 0 proves that
    // neither command opens anything for an empty document.
    print.showPreview = [&shown](reader::TfrmPrintPreview&) { return ++shown, int(QDialog::Rejected); };
    w.context().actions.ActionFilePrintPreview->trigger();
    w.context().actions.ActionFilePrint->trigger();
    QCOMPARE(shown, 0);
    QCOMPARE(choice.calls, 0);
  }

  void aBookThatForbidsPrintingPrintsNothing() {
    // kBitsDisablePrint in the book's Bits disables both print commands.
    ViewWindow w(dir_, kBitsDisablePrint);
    w.fill(5);
    reader::PrintCommands& print = commands(w);
    DialogChoice choice;
    print.printDialog = choice.runner();
    int shown = 0;
    print.showPreview = [&shown](reader::TfrmPrintPreview&) { return ++shown, int(QDialog::Rejected); };
    reader::ReaderActions& actions = w.context().actions;
    QVERIFY(!actions.ActionFilePrint->isEnabled());
    QVERIFY(!actions.ActionFilePrintPreview->isEnabled());
    // Even when reached directly, past the disabled commands.
    print.ActionFilePrintExecute();
    print.ActionFilePrintPreviewExecute();
    QCOMPARE(choice.calls, 0);
    QCOMPARE(shown, 0);
    // Copying is a separate restriction.
    QVERIFY(actions.EditCopy->isEnabled() || !actions.isBound(actions.EditCopy));
  }
};

// Adds the class to the shared registry during static initialisation, so the test program's main
// loop runs it.
READER_TEST(PrintingTest);

}  // namespace

#include "PrintingTest.moc"
