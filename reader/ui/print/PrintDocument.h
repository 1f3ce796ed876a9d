// Printing a document: the print editor's copy of the view laid out in pages (TRVPrint), the
// print dialog, and the chosen pages sent to the printer with the item's caption as the job's
// title.
#pragma once

#include <QAbstractPrintDialog>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace richdoc::view {
class TRichDocView;
class TRVPrint;
}  // namespace richdoc::view

namespace reader {

// Asks which pages to print: `printer` comes preset (pages 1 to `pages`, all of them) and
// leaves with the choice (printRange, fromPage, toPage, copies, collation, destination).
// `options` says whether the page range and the selection are offered. True on OK.
using PrintDialogRunner =
    std::function<bool(QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options, int pages)>;

// The system print dialog (it also offers printing to a PDF file).
bool RunSystemPrintDialog(QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options, int pages,
                          QWidget* parent);

enum class PrintResult {
  kPrinted,
  kNothingToPrint,  // no pages: the caller beeps
  kCancelled,
  kFailed,  // the printer could not be painted on
};

// PrintDocument: an empty document has nothing to print. Otherwise lays out `view`'s document (through its
// print editor) with `printer`'s paper, asks `dialog` for the range (the selection is offered only with
// `offerSelection` and a selection in the view) and prints all pages, the page range, or a fresh copy of only
// the selection. `print` is the window's print component (its margins apply).
PrintResult PrintDocument(const QString& title, richdoc::view::TRVPrint& print,
                          richdoc::view::TRichDocView& view, QPrinter& printer,
                          const PrintDialogRunner& dialog, bool offerSelection = true);

// Prints what `print` holds in the range `printer` names: every page, or its from-to pages.
bool PrintChosenPages(richdoc::view::TRVPrint& print, QPrinter& printer, const QString& title);

}  // namespace reader
