// The print editor is refreshed from the view before each layout, so what is printed is what
// is shown at that moment, and a selection print never disturbs the view.
#include "reader/ui/print/PrintDocument.h"

#include <QPrintDialog>
#include <QPrinter>

#include "richdoc/view/TRVPrint.h"
#include "richdoc/view/TRichDocEdit.h"
#include "richdoc/view/TRichDocView.h"

namespace reader {

using richdoc::view::TRichDocView;
using richdoc::view::TRVPrint;

bool RunSystemPrintDialog(QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options, int pages,
                          QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setOptions(options | QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                    QAbstractPrintDialog::PrintCollateCopies);
  dialog.setMinMax(1, pages);
  dialog.setFromTo(1, pages);
  dialog.setPrintRange(QAbstractPrintDialog::AllPages);
  return dialog.exec() == QDialog::Accepted;
}

namespace {

int layOut(TRVPrint& print, TRichDocView& view, const QPrinter& printer, bool selectionOnly) {
  print.AssignSource(view.GetPrintEditor(selectionOnly));
  return print.FormatPages(printer.pageLayout());
}

}  // namespace

bool PrintChosenPages(TRVPrint& print, QPrinter& printer, const QString& title) {
  printer.setDocName(title);
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
    return print.PrintPages(printer, printer.fromPage(), std::max(printer.fromPage(), printer.toPage()),
                            title);
  return print.Print(printer, title);
}

PrintResult PrintDocument(const QString& title, TRVPrint& print, TRichDocView& view, QPrinter& printer,
                          const PrintDialogRunner& dialog, bool offerSelection) {
  // An empty document would give one blank page.
  if (view.LineCount() == 0) return PrintResult::kNothingToPrint;
  const int pages = layOut(print, view, printer, false);
  if (pages == 0) return PrintResult::kNothingToPrint;

  const bool selection = offerSelection && view.SelectionExists();
  QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange;
  if (selection) options |= QAbstractPrintDialog::PrintSelection;
  printer.setPrintRange(QPrinter::AllPages);
  printer.setFromTo(1, pages);
  if (!dialog(printer, options, pages)) return PrintResult::kCancelled;

  // The dialog may have changed the paper: lay out again.
  const bool selectionChosen = selection && printer.printRange() == QPrinter::Selection;
  if (layOut(print, view, printer, selectionChosen) == 0) return PrintResult::kNothingToPrint;
  if (selectionChosen) printer.setPrintRange(QPrinter::AllPages);
  return PrintChosenPages(print, printer, title) ? PrintResult::kPrinted : PrintResult::kFailed;
}

}  // namespace reader
