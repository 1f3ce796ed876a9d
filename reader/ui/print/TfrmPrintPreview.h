// TfrmPrintPreview: the print preview window. A top panel with the page buttons btnFirst,
// btnPrior, btnNext, btnLast, the page label lblPage, "&Print..." (accepts) on the left and
// "Close" (rejects, as Esc does) on the right; below it the preview control at full-page zoom.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace richdoc::view {
class TRVPrint;
}

namespace reader {

class TRVPrintPreview;

class TfrmPrintPreview : public QDialog {
  Q_OBJECT
 public:
  // `print` holds the formatted pages and must outlive the window. Starts at the first page.
  explicit TfrmPrintPreview(richdoc::view::TRVPrint& print, QWidget* parent = nullptr);

  // lblPage := "Page %d of %d" (current page, page count).
  void UpdatePageLabel();

  TRVPrintPreview* RVPrintPreview1 = nullptr;
  QToolButton* btnFirst = nullptr;
  QToolButton* btnPrior = nullptr;
  QToolButton* btnNext = nullptr;
  QToolButton* btnLast = nullptr;
  QLabel* lblPage = nullptr;
  QPushButton* Button2 = nullptr;  // "&Print..."
  QPushButton* Button1 = nullptr;  // "Close"
};

}  // namespace reader
