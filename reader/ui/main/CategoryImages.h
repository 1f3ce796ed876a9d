// CategoryImages (IMG_Categories): the pictures of tabs and tree nodes. Indexes 0 to 20 are
// the built-in pictures (SVG resources); an open book appends the pictures of its ImageTable
// at 21, 22, ... and closing it removes them again.
#pragma once

#include <QIcon>
#include <QObject>
#include <cstdint>
#include <vector>

namespace reader {

class CategoryImages : public QObject {
  Q_OBJECT
 public:
  static constexpr int kBuiltInCount = 21;

  explicit CategoryImages(QObject* parent = nullptr);

  int count() const { return static_cast<int>(icons_.size()); }
  // The picture at `index`; a null icon for an index outside the list.
  QIcon icon(int index) const;

  // Appends one bitmap (BMP or any format Qt reads) with fuchsia as the transparent colour.
  // A picture that cannot be decoded is appended as an empty picture, so the indexes of the
  // ones after it stay right. Returns whether it decoded.
  bool appendBitmap(const std::vector<uint8_t>& bytes);
  // Deletes every picture above index 20.
  void removeBookImages();

 signals:
  void changed();

 private:
  std::vector<QIcon> icons_;
};

}  // namespace reader
