// PrintCommands: the Print and Print Preview commands of the window (RVPrint1 and PrintDialog1
// live here). Both act on the document view the content pane shows, and do nothing while the
// book forbids printing.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "reader/ui/print/PrintDocument.h"
#include "richdoc/view/TRVPrint.h"

class QPrinter;

namespace richdoc::view {
class TRichDocView;
}

namespace reader {

struct ReaderContext;
class TfrmPrintPreview;

class PrintCommands : public QObject {
  Q_OBJECT
 public:
  // `view` gives the shown document view (nullptr while there is none).
  using ViewSource = std::function<richdoc::view::TRichDocView*()>;
  PrintCommands(ReaderContext& context, ViewSource view);
  ~PrintCommands() override;

  void ActionFilePrintExecute();
  void ActionFilePrintPreviewExecute();

  // What the commands show; replaceable so the commands can run without a person (tests).
  PrintDialogRunner printDialog;
  std::function<int(TfrmPrintPreview&)> showPreview;

  // The printer settings kept between prints (created on first use).
  QPrinter& printer();
  richdoc::view::TRVPrint RVPrint1;

 private:
  // The caption of the focused item of the current tree (the print job's title).
  QString focusedCaption() const;
  bool printAllowed() const;

  ReaderContext& context_;
  ViewSource view_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace reader
