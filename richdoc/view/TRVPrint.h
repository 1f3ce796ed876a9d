// TRVPrint: the paged layout of the hidden editor's document. Pages have 20 mm margins on every
// side (header and footer positions 10 mm); the document is laid out at view resolution and
// scaled to the device. Prints to any paged device: QPrinter, or QPdfWriter for files.
#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;
class QTextDocument;

namespace richdoc::view {

class TRichDocEdit;

class TRVPrint {
 public:
  double MarginsMm = 20;  // Margins, every side
  double HeaderYMm = 10;
  double FooterYMm = 10;

  TRVPrint();
  ~TRVPrint();

  // Takes a copy of the editor's document to paginate (the editor may change afterwards).
  void AssignSource(TRichDocEdit& editor);
  // Lays the copy out in pages of `pageLayout`'s paper with our margins; returns PagesCount().
  int FormatPages(const QPageLayout& pageLayout);
  int PagesCount() const { return pagesCount_; }
  // The page layout FormatPages used (paper and our margins), for setting up a device.
  QPageLayout PageLayout() const { return layout_; }

  // Prints pages `first`..`last` (1-based, clamped) to `device`, which gets PageLayout() and the
  // title `title`. Copies and collation are the device's (QPrinter settings). False when there
  // is nothing to print or the device cannot be painted on.
  bool PrintPages(QPagedPaintDevice& device, int first, int last, const QString& title = {});
  bool Print(QPagedPaintDevice& device, const QString& title = {}) {
    return PrintPages(device, 1, pagesCount_, title);
  }
  // Draws page `page` (1-based) scaled into `target` (device coordinates), paper white with the
  // margins, as the preview shows it.
  void DrawPage(QPainter& painter, int page, const QRectF& target);

 private:
  void drawPageContent(QPainter& painter, int page);

  struct Source;
  std::unique_ptr<Source> source_;
  QPageLayout layout_;
  QSizeF pageSize_;  // content area of one page in view pixels
  int pagesCount_ = 0;
};

}  // namespace richdoc::view
