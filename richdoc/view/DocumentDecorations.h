// Draws what QTextDocument cannot: paragraph backgrounds and borders (with their offsets, a run
// of consecutive blocks of one bordered style sharing one frame) and breaks in their colour,
// style and width. Rectangles are computed once per layout and then only clipped.
#pragma once

#include <QPainter>
#include <QRectF>
#include <vector>

#include "richdoc/view/FormattedDocument.h"

namespace richdoc::view {

class DocumentDecorations {
 public:
  // Call after every relayout of `document` (width change, Format).
  void invalidate() { valid_ = false; }
  // Paints in document coordinates the parts that meet `clip`.
  void paintBehindText(QPainter& painter, const FormattedDocument& document, const QRectF& clip);

 private:
  void compute(const FormattedDocument& document);

  struct Placed {
    QRectF rect;
    size_t index;
  };
  bool valid_ = false;
  std::vector<Placed> paragraphs_;
  std::vector<Placed> breaks_;
};

}  // namespace richdoc::view
