// Print and Print Preview, wired to the window's actions.
#include "reader/ui/print/PrintCommands.h"

#include <QApplication>
#include <QPrinter>

#include "reader/ui/main/ErrorReport.h"
#include "reader/ui/main/NotebookTabs.h"
#include "reader/ui/main/NotebookTree.h"
#include "reader/ui/main/ReaderActions.h"
#include "reader/ui/main/ReaderContext.h"
#include "reader/ui/main/TfrmQVTReaderMain.h"
#include "reader/ui/main/WindowState.h"
#include "reader/ui/print/TfrmPrintPreview.h"
#include "richdoc/view/TRichDocView.h"

namespace reader {

PrintCommands::PrintCommands(ReaderContext& context, ViewSource view)
    : QObject(&context.window), context_(context), view_(std::move(view)) {
  setObjectName("PrintCommands");
  // The default runners show the system print dialog over the window and run the preview modally;
  // both are public members so they can be replaced before a command runs.
  printDialog = [this](QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions options, int pages) {
    return RunSystemPrintDialog(printer, options, pages, &context_.window);
  };
  showPreview = [](TfrmPrintPreview& preview) { return preview.exec(); };
  ReaderActions& actions = context.actions;
  actions.bind(actions.ActionFilePrint, [this] { guarded([this] { ActionFilePrintExecute(); }); });
  actions.bind(actions.ActionFilePrintPreview,
               [this] { guarded([this] { ActionFilePrintPreviewExecute(); }); });
}

PrintCommands::~PrintCommands() = default;

// The printer is built on first use and then kept, so the paper and other choices made in the
// dialog carry over to the next print or preview.
QPrinter& PrintCommands::printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setColorMode(QPrinter::Color);
  }
  return *printer_;
}

QString PrintCommands::focusedCaption() const {
  NotebookTree* tree = context_.tabs.GetCurrentTree();
  const TItemInfo* item = tree ? tree->items().itemInfo(tree->focusedNode()) : nullptr;
  return item ? item->Caption : QString();
}

// Printing needs a connected state and a book that does not set DisablePrint.
bool PrintCommands::printAllowed() const {
  return context_.state.connected() && !context_.state.DisablePrint();
}

void PrintCommands::ActionFilePrintExecute() {
  richdoc::view::TRichDocView* view = view_();
  if (!view || !printAllowed()) return;
  // Only kNothingToPrint is signalled, by a beep; a cancelled or failed print returns silently.
  if (PrintDocument(focusedCaption(), RVPrint1, *view, printer(), printDialog) ==
      PrintResult::kNothingToPrint)
    QApplication::beep();
}

void PrintCommands::ActionFilePrintPreviewExecute() {
  richdoc::view::TRichDocView* view = view_();
  if (!view || !printAllowed()) return;
  // An empty document has nothing to preview.
  RVPrint1.AssignSource(view->GetPrintEditor());
  if (view->LineCount() == 0 || RVPrint1.FormatPages(printer().pageLayout()) == 0) {
    QApplication::beep();
    return;
  }
  TfrmPrintPreview preview(RVPrint1, &context_.window);
  // Any result other than Accepted ends the command without printing.
  if (showPreview(preview) != QDialog::Accepted) return;
  // "Print..." in the preview: the view again, all pages or a range (no selection choice).
  view = view_();
  if (!view || view->LineCount() == 0 || !printAllowed()) return;
  if (PrintDocument(focusedCaption(), RVPrint1, *view, printer(), printDialog, false) ==
      PrintResult::kNothingToPrint)
    QApplication::beep();
}

}  // namespace reader
