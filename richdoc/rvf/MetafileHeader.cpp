// Header checks of placeable Windows metafiles and enhanced metafiles.
#include "richdoc/rvf/MetafileHeader.h"

#include <cstdlib>
#include <cstring>

namespace richdoc::rvf {

namespace {

// The placeable header is 22 bytes and the 18-byte METAHEADER follows it, so readPlaceable needs
// at least 40 bytes before it reads any field.
constexpr size_t kPlaceableSize = 22;
constexpr size_t kMetaHeaderSize = 18;
constexpr size_t kEmfHeaderMin = 88;
constexpr int kScreenPpi = 96;
constexpr int kEmfFrameUnitsPerInch = 2540;  // 0.01 mm

template <typename T>
T at(std::span<const uint8_t> data, size_t offset) {
  T value;
  std::memcpy(&value, data.data() + offset, sizeof(T));  // callers checked the size first
  return value;
}

// Takes the absolute extent, so a reversed box still gives a positive size, and truncates toward
// zero; for example, 2880 units at 1440 per inch gives 2880 * 96 / 1440 = 192 pixels.
int32_t scaled(int64_t extent, int64_t unitsPerInch) {
  return static_cast<int32_t>(std::llabs(extent) * kScreenPpi / unitsPerInch);
}

std::optional<MetafileInfo> readPlaceable(std::span<const uint8_t> data) {
  if (data.size() < kPlaceableSize + kMetaHeaderSize) return std::nullopt;
  uint16_t checksum = 0;
  // XOR of the first ten 16-bit words, bytes 0 to 19 with the key included, which must equal the
  // stored word at offset 20.
  for (size_t word = 0; word < 10; ++word) checksum ^= at<uint16_t>(data, word * 2);
  if (checksum != at<uint16_t>(data, 20)) return std::nullopt;
  const auto type = at<uint16_t>(data, kPlaceableSize);
  const auto headerWords = at<uint16_t>(data, kPlaceableSize + 2);
  if ((type != 1 && type != 2) || headerWords != kMetaHeaderSize / 2) return std::nullopt;
  // The metafile's size in 16-bit words, header included: all of it must be there.
  const uint64_t metafileBytes = uint64_t{at<uint32_t>(data, kPlaceableSize + 6)} * 2;
  if (metafileBytes < kMetaHeaderSize || metafileBytes > data.size() - kPlaceableSize) return std::nullopt;

  MetafileInfo info;
  const auto inch = at<uint16_t>(data, 14);
  // A zero field falls back to 1440, which also keeps scaled() from dividing by zero.
  info.unitsPerInch = inch == 0 ? kDefaultMetafileInch : inch;
  // The box is left, top, right, bottom at offsets 6, 8, 10 and 12; the difference is taken in 64
  // bits so that two extreme int16 values cannot wrap.
  const int64_t width = int64_t{at<int16_t>(data, 10)} - at<int16_t>(data, 6);
  const int64_t height = int64_t{at<int16_t>(data, 12)} - at<int16_t>(data, 8);
  info.width = scaled(width, info.unitsPerInch);
  info.height = scaled(height, info.unitsPerInch);
  return info;
}

std::optional<MetafileInfo> readEnhanced(std::span<const uint8_t> data) {
  if (data.size() < kEmfHeaderMin) return std::nullopt;
  if (at<uint32_t>(data, 0) != 1 || at<uint32_t>(data, 40) != kEmfSignature) return std::nullopt;
  const auto recordSize = at<uint32_t>(data, 4);
  const auto fileSize = at<uint32_t>(data, 48);
  // The EMR_HEADER record and the declared file size must both fit in the data; a file size
  // smaller than the data is accepted.
  if (recordSize < kEmfHeaderMin || recordSize > data.size() || fileSize > data.size()) return std::nullopt;

  MetafileInfo info;
  info.enhanced = true;
  // The frame is left, top, right, bottom at offsets 24 to 36 in 0.01 mm; a frame from 0 to 25400
  // is 10 inches, which gives 25400 * 96 / 2540 = 960 pixels.
  const int64_t width = int64_t{at<int32_t>(data, 32)} - at<int32_t>(data, 24);
  const int64_t height = int64_t{at<int32_t>(data, 36)} - at<int32_t>(data, 28);
  info.width = scaled(width, kEmfFrameUnitsPerInch);
  info.height = scaled(height, kEmfFrameUnitsPerInch);
  return info;
}

}  // namespace

std::optional<MetafileInfo> readMetafileHeader(std::span<const uint8_t> data) {
  // Only the placeable key at offset 0 selects that form; every other input is tried as an
  // enhanced metafile, and readEnhanced's own size check rejects short data.
  if (data.size() >= 4 && at<uint32_t>(data, 0) == kPlaceableKey) return readPlaceable(data);
  return readEnhanced(data);
}

}  // namespace richdoc::rvf
