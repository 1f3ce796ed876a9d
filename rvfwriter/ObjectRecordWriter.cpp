// Header and data lines of object records.
#include "rvfwriter/ObjectRecordWriter.h"

namespace rvfwriter {

namespace {

// Record kinds written as the first number of the header line.
constexpr int32_t kPicture = -3;
constexpr int32_t kHotPicture = -10;
constexpr int32_t kControl = -5;
constexpr int32_t kTable = -60;

class RecordBuilder {
 public:
  // Writes one escaped line. CR becomes 0x01 and LF becomes 0x02, so a value with line breaks
  // stays on a single line and can be split on CRLF.
  void text(std::string_view line) {
    for (char c : line) {
      // Strings are stored escaped: 0x01 for CR, 0x02 for LF.
      bytes_.push_back(c == '\r' ? 0x01 : c == '\n' ? 0x02 : static_cast<uint8_t>(c));
    }
    bytes_.push_back('\r');
    bytes_.push_back('\n');
  }
  // Appends the bytes unescaped, followed by CRLF.
  void raw(std::string_view line) {
    bytes_.insert(bytes_.end(), line.begin(), line.end());
    bytes_.insert(bytes_.end(), {'\r', '\n'});
  }
  // In binary form this writes a 4-byte little-endian length and then the bytes, with no CRLF
  // after them; a 300-byte object gets 2C 01 00 00. Otherwise it writes one hexadecimal line.
  void data(std::span<const uint8_t> bytes, bool binary) {
    if (!binary) return raw(toHex(bytes));
    const auto size = static_cast<uint32_t>(bytes.size());
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>(size >> shift));
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  // Header fields: kind, data line count, paraNo, item options, read type (2 binary, 0 hex), tag
  // and, when withTail is set, the vAlign tail. A tag with a quote character, such as a"b, is
  // written as "a""b". An empty tag is written as 0.
  void header(int32_t kind, size_t dataCount, const ObjectRecord& record, bool withTail) {
    std::string line = std::to_string(kind) + " " + std::to_string(dataCount) + " " +
                       std::to_string(record.paraNo) + " " + std::to_string(record.itemOptions) + " " +
                       (record.binary ? "2" : "0") + " ";
    if (record.tag.empty()) {
      line += "0";
    } else {
      line += '"';
      for (char c : record.tag) {
        if (c == '"') line += '"';
        line += c == '\r' ? '\x01' : c == '\n' ? '\x02' : c;
      }
      line += '"';
    }
    if (withTail && record.vAlign) line += " " + std::to_string(*record.vAlign);
    raw(line);
  }
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> namedObjectRecord(int32_t kind, std::string_view name, std::string_view className,
                                       std::span<const uint8_t> data, const ObjectRecord& record) {
  RecordBuilder builder;
  // The count is the extra properties plus 3 (name, class name, data), so two extra properties
  // give 5.
  builder.header(kind, record.extraProperties.size() + 3, record, true);
  builder.text(name);
  builder.text(className);
  for (const std::string& property : record.extraProperties) builder.text(property);
  builder.data(data, record.binary);
  return builder.take();
}

}  // namespace

// The high nibble comes first, so 0xA5 becomes "A5" and {0x01, 0xFF} becomes "01FF". An empty span
// gives an empty string.
std::string toHex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (uint8_t byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

std::vector<uint8_t> writePictureRecord(std::string_view name, std::string_view className,
                                        std::span<const uint8_t> data, const ObjectRecord& record, bool hot) {
  return namedObjectRecord(hot ? kHotPicture : kPicture, name, className, data, record);
}

std::vector<uint8_t> writeControlRecord(std::string_view name, std::string_view className,
                                        std::span<const uint8_t> stream, const ObjectRecord& record) {
  return namedObjectRecord(kControl, name, className, stream, record);
}

std::vector<uint8_t> writeTableRecord(std::string_view name, std::span<const uint8_t> stream,
                                      const ObjectRecord& record) {
  RecordBuilder builder;
  // The count of 3 covers the name, the "2" line and the data. Table headers get no vAlign tail,
  // even when one is set.
  builder.header(kTable, record.extraProperties.size() + 3, record, false);
  builder.text(name);
  for (const std::string& property : record.extraProperties) builder.text(property);
  builder.raw("2");  // background pictures are not stored
  builder.data(stream, record.binary);
  return builder.take();
}

}  // namespace rvfwriter
