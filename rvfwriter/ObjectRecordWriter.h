// Writes the RVF records of pictures (-3, -10), embedded controls (-5) and tables (-60): the
// header line and the data lines, the object's bytes as a binary chunk or hexadecimal. The
// records assume a stream of version 1.3 (quoted tags).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rvfwriter {

struct ObjectRecord {
  int32_t paraNo = 0;
  uint32_t itemOptions = 0;
  bool binary = true;                        // ReadType 2; false: ReadType 0 (hexadecimal)
  std::string tag;                           // UTF-8; empty for none
  std::optional<int32_t> vAlign;             // pictures and controls: the header tail
  std::vector<std::string> extraProperties;  // "name=value" lines, UTF-8
};

std::vector<uint8_t> writePictureRecord(std::string_view name, std::string_view className,
                                        std::span<const uint8_t> data, const ObjectRecord& record,
                                        bool hot = false);

// `stream` is the control's component stream (writeControlStream).
std::vector<uint8_t> writeControlRecord(std::string_view name, std::string_view className,
                                        std::span<const uint8_t> stream, const ObjectRecord& record);

// `stream` is the table's component stream (writeTableStream).
std::vector<uint8_t> writeTableRecord(std::string_view name, std::span<const uint8_t> stream,
                                      const ObjectRecord& record);

// Two hexadecimal digits per byte, upper case.
std::string toHex(std::span<const uint8_t> bytes);

}  // namespace rvfwriter
