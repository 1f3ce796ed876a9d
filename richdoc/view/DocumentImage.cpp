// Painting goes through TRichDocView::PaintDocument, the same routine the window uses.
#include "richdoc/view/DocumentImage.h"

#include <QPainter>
#include <QTextDocument>
#include <cmath>

#include "richdoc/view/DocumentDecorations.h"
#include "richdoc/view/TRichDocView.h"

namespace richdoc::view {

DocumentImage RenderDocumentImage(TRichDocView& view, int width, int maxHeight) {
  DocumentImage result;
  const FormattedDocument& formatted = view.Formatted();
  if (!formatted.document) return result;
  const qreal previousWidth = formatted.document->textWidth();
  formatted.document->setTextWidth(width);
  result.fullHeight = int(std::ceil(formatted.document->size().height()));
  // The image is at least 1 high; a maxHeight below 1 counts as 1. For example, fullHeight 3000
  // with maxHeight 2000 gives a 2000-high image.
  const int height = std::clamp(result.fullHeight, 1, std::max(1, maxHeight));
  result.image = QImage(width, height, QImage::Format_RGB32);
  if (!result.image.isNull()) {
    QPainter painter(&result.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A fresh decorations object computes its rectangles for this temporary width, leaving the
    // view's cached rectangles alone.
    DocumentDecorations decorations;
    TRichDocView::PaintDocument(painter, formatted, decorations, QRectF(0, 0, width, height));
  }
  formatted.document->setTextWidth(previousWidth);
  return result;
}

}  // namespace richdoc::view
