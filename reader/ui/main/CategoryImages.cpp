// The category picture list.
#include "reader/ui/main/CategoryImages.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this global function.
static void initReaderResources() { Q_INIT_RESOURCE(reader); }

namespace reader {

CategoryImages::CategoryImages(QObject* parent) : QObject(parent) {
  initReaderResources();
  icons_.reserve(kBuiltInCount);
  for (int i = 0; i < kBuiltInCount; ++i)
    icons_.emplace_back(QStringLiteral(":/reader/categories/%1.svg").arg(i, 2, 10, QLatin1Char('0')));
}

QIcon CategoryImages::icon(int index) const {
  if (index < 0 || index >= count()) return {};
  return icons_[static_cast<size_t>(index)];
}

bool CategoryImages::appendBitmap(const std::vector<uint8_t>& bytes) {
  QImage image;
  // Empty bytes fail without reaching loadFromData.
  const bool ok = !bytes.empty() && image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                                       static_cast<int>(bytes.size()));
  if (!ok) {
    // The empty icon keeps later indexes in place, and listeners still hear of the change.
    icons_.emplace_back();
    emit changed();
    return false;
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  // Only pixels of exactly 255, 0, 255 become transparent.
  pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
  icons_.emplace_back(pixmap);
  emit changed();
  return true;
}

void CategoryImages::removeBookImages() {
  // With no book pictures nothing is removed and no signal is sent.
  if (count() <= kBuiltInCount) return;
  icons_.resize(kBuiltInCount);
  emit changed();
}

}  // namespace reader
