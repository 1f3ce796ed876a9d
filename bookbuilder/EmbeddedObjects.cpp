// OLE objects and Flash movies of the content form, written as their control records' streams.
#include "bookbuilder/EmbeddedObjects.h"

#include <nlohmann/json.hpp>

#include "bookbuilder/BookManifest.h"
#include "dbengine/base/RegularFile.h"
#include "richdoc/model/TMyShockwaveFlash.h"
#include "richdoc/model/TOleContainer.h"
#include "richdoc/model/TRVControlItemInfo.h"
#include "rvfwriter/CompoundFileWriter.h"
#include "rvfwriter/ControlStreamWriter.h"

namespace bookbuilder {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Object, picture and movie files larger than this are rejected by ReadRegularFile.
constexpr uint64_t kMaxObjectBytes = 64 * 1024 * 1024;
// The 14-byte BMP file header is dropped; the rest (the info header and pixels) is the DIB used as
// the presentation, so at least 14 + 40 bytes are required.
constexpr size_t kBmpFileHeader = 14;

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw ManifestError(where + ": " + what);
}

// An absent key yields the fallback; a present value that is not a string is an error.
std::string stringOr(const json& node, const char* key, const std::string& fallback,
                     const std::string& where) {
  if (!node.contains(key)) return fallback;
  if (!node.at(key).is_string()) fail(where + "/" + key, "expected a string");
  return node.at(key).get<std::string>();
}

// Explicit sizes are limited to 1..10000; without the key the fallback is returned unchecked.
int32_t sizeOr(const json& node, const char* key, int32_t fallback, const std::string& where) {
  if (!node.contains(key)) return fallback;
  const json& v = node.at(key);
  if (!v.is_number_integer() || v.get<int64_t>() < 1 || v.get<int64_t>() > 10000)
    fail(where + "/" + key, "expected an integer from 1 to 10000");
  return static_cast<int32_t>(v.get<int64_t>());
}

std::vector<uint8_t> readFile(const json& node, const char* key, const std::string& where,
                              const fs::path& base) {
  fs::path path = stringOr(node, key, "", where);
  if (path.is_relative()) path = base / path;
  std::string content;
  std::string reason;
  if (!dbengine::ReadRegularFile(path, content, reason, kMaxObjectBytes))
    fail(where + "/" + key, "cannot read " + path.string() + ": " + reason);
  return {content.begin(), content.end()};
}

// The top byte is widened before the 24-bit shift so that bytes of 0x80 and above cannot overflow
// int.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The control's stream is written here, so all its fields, sizes included, must be final before
// this call.
std::unique_ptr<richdoc::TCustomRVItemInfo> item(std::shared_ptr<richdoc::TControl> control) {
  control->ComponentStream = rvfwriter::writeControlStream(*control);
  auto result = std::make_unique<richdoc::TRVControlItemInfo>();
  result->Control = std::move(control);
  return result;
}

// The storage holds a CompObj stream, an optional presentation built from the picture, and the
// native data. The size comes from the picture's pixels unless "width" or "height" is given; 640
// px becomes 640 * 2540 / 96 = 16933 hundredths of a millimetre.
std::unique_ptr<richdoc::TCustomRVItemInfo> oleObject(const json& node, const std::string& where,
                                                      const fs::path& base) {
  const std::string progId = stringOr(node, "class", "Package", where);
  // Any non-boolean "icon" quietly counts as false.
  const bool icon = node.contains("icon") && node.at("icon").is_boolean() && node.at("icon").get<bool>();
  const int32_t aspect = icon ? richdoc::TOleContainer::kIconAspect : richdoc::TOleContainer::kContentAspect;
  rvfwriter::CompoundFileWriter storage;
  storage.addStream(u"\u0001CompObj",
                    rvfwriter::compObjStream(stringOr(node, "userType", progId, where), progId));
  int32_t width = 121, height = 121;
  if (node.contains("picture")) {
    const auto bmp = readFile(node, "picture", where, base);
    if (bmp.size() < kBmpFileHeader + 40 || bmp[0] != 'B' || bmp[1] != 'M')
      fail(where + "/picture", "the picture of an object is a .bmp file");
    width = static_cast<int32_t>(le32(bmp, 18));
    height = std::abs(static_cast<int32_t>(le32(bmp, 22)));
    const std::span<const uint8_t> dib(bmp.data() + kBmpFileHeader, bmp.size() - kBmpFileHeader);
    // 0.01 mm per pixel at 96 pixels per inch: 2540 / 96.
    storage.addStream(u"\u0002OlePres000",
                      rvfwriter::presentationStream(8, aspect, width * 2540 / 96, height * 2540 / 96, dib));
  }
  storage.addStream(u"\u0001Ole10Native",
                    rvfwriter::ole10NativeStream(readFile(node, "object", where, base)));
  auto ole = std::make_shared<richdoc::TOleContainer>();
  ole->Name = "OleContainer1";
  ole->DrawAspect = aspect;
  ole->Storage = storage.write();
  ole->Width = sizeOr(node, "width", width, where);
  ole->Height = sizeOr(node, "height", height, where);
  return item(ole);
}

// With "url" the movie is played from that address and no file is read; otherwise the file's bytes
// are embedded.
std::unique_ptr<richdoc::TCustomRVItemInfo> flashMovie(const json& node, const std::string& where,
                                                       const fs::path& base) {
  auto flash = std::make_shared<richdoc::TMyShockwaveFlash>();
  flash->Name = "MyShockwaveFlash1";
  if (node.contains("url")) {
    flash->FSrcType = richdoc::TMyShockwaveFlash::kFromUrl;
    flash->FSrcURL = stringOr(node, "url", "", where);
  } else {
    flash->FStream = readFile(node, "flash", where, base);
  }
  flash->Width = sizeOr(node, "width", 320, where);
  flash->Height = sizeOr(node, "height", 240, where);
  return item(flash);
}

}  // namespace

// "object" wins when both keys are present; any other node is treated as a Flash movie.
std::unique_ptr<richdoc::TCustomRVItemInfo> BuildEmbeddedObject(const json& node, const std::string& where,
                                                                const fs::path& baseFolder) {
  if (node.contains("object")) return oleObject(node, where, baseFolder);
  return flashMovie(node, where, baseFolder);
}

}  // namespace bookbuilder
