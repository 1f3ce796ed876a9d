// The page is centred in the control on a dark surround, with a thin shadow, as on a desk.
#include "reader/ui/print/TRVPrintPreview.h"

#include <QPainter>
#include <algorithm>

#include "richdoc/view/TRVPrint.h"

namespace reader {

namespace {
constexpr int kSurround = 12;  // pixels around the page
}

TRVPrintPreview::TRVPrintPreview(richdoc::view::TRVPrint& print, QWidget* parent)
    : QWidget(parent), print_(print) {
  setObjectName("RVPrintPreview1");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(160, 200);
  First();
}

int TRVPrintPreview::PagesCount() const { return print_.PagesCount(); }

void TRVPrintPreview::setPage(int page) {
  const int count = PagesCount();
  const int next = count == 0 ? 0 : std::clamp(page, 1, count);
  if (next == currentPage_) return;
  currentPage_ = next;
  update();
  emit pageChanged(currentPage_);
}

void TRVPrintPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Dark));
  if (currentPage_ == 0) return;
  // Full-page zoom: the paper's proportions inside the control less the surround.
  const QSizeF paper = print_.PageLayout().fullRect(QPageLayout::Millimeter).size();
  if (paper.isEmpty()) return;
  const QSizeF room(std::max(1, width() - 2 * kSurround), std::max(1, height() - 2 * kSurround));
  const QSizeF shown = paper.scaled(room, Qt::KeepAspectRatio);
  const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
  painter.fillRect(target.translated(3, 3), palette().color(QPalette::Shadow));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  print_.DrawPage(painter, currentPage_, target);
}

}  // namespace reader
