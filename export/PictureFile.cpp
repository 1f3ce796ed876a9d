// Picture files through Qt's image readers and writers (QtGui, no widgets).
#include "export/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <string_view>

namespace qvexport {
namespace {

bool startsWith(const std::vector<uint8_t>& data, std::string_view magic) {
  return data.size() >= magic.size() &&
         std::equal(magic.begin(), magic.end(), data.begin(),
                    [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

// The picture re-encoded as PNG; empty when Qt cannot read it.
std::vector<uint8_t> toPng(const std::vector<uint8_t>& data, const char* format) {
  QImage image;
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                                   static_cast<qsizetype>(data.size()));
  if (!image.loadFromData(bytes, format)) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return {png.begin(), png.end()};
}

PictureFile converted(const std::vector<uint8_t>& data, const char* format) {
  PictureFile file;
  file.extension = ".png";
  file.bytes = toPng(data, format);
  file.ok = !file.bytes.empty();
  return file;
}

PictureFile asStored(const std::vector<uint8_t>& data, std::string extension, bool displayable = true) {
  PictureFile file;
  file.extension = std::move(extension);
  file.bytes = data;
  file.displayable = displayable;
  return file;
}

}  // namespace

PictureFile MakePictureFile(const richdoc::TGraphic& graphic) {
  const std::vector<uint8_t>& data = graphic.Data;
  if (graphic.Invalid || data.empty()) return PictureFile{".png", {}, true, false};
  // By content first: the class name says what the reader expects, the bytes what they are.
  if (startsWith(data, "\x89PNG")) return asStored(data, ".png");
  if (startsWith(data, "\xFF\xD8\xFF")) return asStored(data, ".jpg");
  if (startsWith(data, "GIF8")) return asStored(data, ".gif");
  if (startsWith(data, "BM")) return converted(data, "BMP");
  if (graphic.ClassName == "TMetafile") {
    // An enhanced metafile carries " EMF" at offset 40; anything else is a Windows metafile.
    const bool enhanced =
        data.size() > 44 && std::string_view(reinterpret_cast<const char*>(data.data()) + 40, 4) == " EMF";
    return asStored(data, enhanced ? ".emf" : ".wmf", false);
  }
  if (graphic.ClassName == "TIcon") return converted(data, "ICO");
  return converted(data, nullptr);
}

}  // namespace qvexport
