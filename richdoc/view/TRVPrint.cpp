// Pagination is QTextDocument's own (setPageSize): lines and table rows are not split across
// pages. A page is drawn by translating the document up by whole pages and clipping.
#include "richdoc/view/TRVPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include "richdoc/view/DocumentDecorations.h"
#include "richdoc/view/TRichDocEdit.h"
#include "richdoc/view/ViewUnits.h"

namespace richdoc::view {

// The printing copy: a cloned document and its own decorations, laid out in pages independently of
// the editor.
struct TRVPrint::Source {
  FormattedDocument formatted;
  DocumentDecorations decorations;
};

TRVPrint::TRVPrint() = default;
TRVPrint::~TRVPrint() = default;

void TRVPrint::AssignSource(TRichDocEdit& editor) {
  source_ = std::make_unique<Source>();
  FormattedDocument& from = editor.Formatted();
  // The clone keeps the object indexes in its formats, and the object list is shared, so the
  // handler registered on the copy finds the same pictures. The handler is parented to the cloned
  // document and goes with it.
  source_->formatted.document.reset(from.document->clone());
  source_->formatted.objects = from.objects;
  source_->formatted.breaks = from.breaks;
  source_->formatted.paragraphs = from.paragraphs;
  source_->formatted.background = QColor(Qt::white);
  source_->formatted.document->documentLayout()->registerHandler(
      kRenderObjectType, new RenderObjectHandler(from.objects, source_->formatted.document.get()));
  // A new source has no pages until FormatPages runs; printing and DrawPage do nothing until then.
  pagesCount_ = 0;
}

int TRVPrint::FormatPages(const QPageLayout& pageLayout) {
  layout_ = pageLayout;
  layout_.setUnits(QPageLayout::Millimeter);
  // With zero minimum margins the margins set next are not refused for lying below the paper's
  // printable minimum.
  layout_.setMinimumMargins(QMarginsF(0, 0, 0, 0));
  layout_.setMargins(QMarginsF(MarginsMm, MarginsMm, MarginsMm, MarginsMm));
  const QRectF paint = layout_.paintRect(QPageLayout::Millimeter);
  // Converts millimetres to view pixels: A4 width 210 mm less two 20 mm margins is 170 mm, or 170
  // / 25.4 inches, times kViewPpi.
  pageSize_ = QSizeF(paint.width() / 25.4 * kViewPpi, paint.height() / 25.4 * kViewPpi);
  if (!source_ || pageSize_.isEmpty()) return pagesCount_ = 0;
  QTextDocument& document = *source_->formatted.document;
  // Margins come from the page; the view's 5-pixel margin stays inside.
  document.setPageSize(pageSize_);
  // The decorations are laid out for the old page size, so they are rebuilt on the next paint.
  source_->decorations.invalidate();
  pagesCount_ = document.pageCount();
  return pagesCount_;
}

void TRVPrint::drawPageContent(QPainter& painter, int page) {
  QTextDocument& document = *source_->formatted.document;
  // Pages are 1-based: page 3 starts at 2 × the page height in document coordinates.
  const QRectF pageRect(0, (page - 1) * pageSize_.height(), pageSize_.width(), pageSize_.height());
  painter.save();
  // The clip is set before the translation, so it stays in page coordinates while drawing happens
  // in document coordinates.
  painter.setClipRect(QRectF(QPointF(0, 0), pageSize_));
  painter.translate(0, -pageRect.top());
  source_->decorations.paintBehindText(painter, source_->formatted, pageRect);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = pageRect;
  context.palette.setColor(QPalette::Text, Qt::black);
  document.documentLayout()->draw(&painter, context);
  painter.restore();
}

bool TRVPrint::PrintPages(QPagedPaintDevice& device, int first, int last, const QString& title) {
  if (!source_ || pagesCount_ == 0) return false;
  // For example, with 5 pages, a range 0..99 becomes 1..5, and a `last` below `first` is raised to
  // `first`.
  first = std::clamp(first, 1, pagesCount_);
  last = std::clamp(last, first, pagesCount_);
  device.setPageLayout(layout_);
  if (auto* pdf = dynamic_cast<QPdfWriter*>(&device)) pdf->setTitle(title);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // Device pixels per view pixel.
  const double scale = double(device.logicalDpiX()) / kViewPpi;
  for (int page = first; page <= last; ++page) {
    // The painter starts on the first page; each further page needs newPage first.
    if (page > first) device.newPage();
    // The scale is saved and restored for each page, so it does not build up from page to page.
    painter.save();
    painter.scale(scale, scale);
    drawPageContent(painter, page);
    painter.restore();
  }
  painter.end();
  return true;
}

void TRVPrint::DrawPage(QPainter& painter, int page, const QRectF& target) {
  if (!source_ || page < 1 || page > pagesCount_) return;
  const QRectF paper = layout_.fullRect(QPageLayout::Millimeter);
  // The smaller ratio fits the whole sheet into `target` with its aspect kept.
  const double scale = std::min(target.width() / paper.width(), target.height() / paper.height());
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(scale, scale);  // now in millimetres
  painter.fillRect(QRectF(QPointF(0, 0), paper.size()), Qt::white);
  painter.translate(MarginsMm, MarginsMm);
  // Moves from millimetres into view pixels, the units the page content was laid out in.
  painter.scale(25.4 / kViewPpi, 25.4 / kViewPpi);  // view pixels
  drawPageContent(painter, page);
  painter.restore();
}

}  // namespace richdoc::view
