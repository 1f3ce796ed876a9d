// TRVPrintPreview: shows one page of a TRVPrint's paged layout at a time, zoomed so the whole
// page fits the control (full-page zoom), with First, Prev, Next and Last.
#pragma once

#include <QWidget>

namespace richdoc::view {
class TRVPrint;
}

namespace reader {

class TRVPrintPreview : public QWidget {
  Q_OBJECT
 public:
  // `print` must outlive the control and hold formatted pages (FormatPages) before it is shown.
  explicit TRVPrintPreview(richdoc::view::TRVPrint& print, QWidget* parent = nullptr);

  // The page shown, 1-based; 0 when the layout has no pages.
  int CurrentPage() const { return currentPage_; }
  int PagesCount() const;

  void First() { setPage(1); }
  void Prev() { setPage(currentPage_ - 1); }
  void Next() { setPage(currentPage_ + 1); }
  void Last() { setPage(PagesCount()); }

  QSize sizeHint() const override { return {560, 720}; }

 signals:
  void pageChanged(int page);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setPage(int page);

  richdoc::view::TRVPrint& print_;
  int currentPage_ = 0;
};

}  // namespace reader
