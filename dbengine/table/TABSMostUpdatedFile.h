// The content of a table's most-updated file (uncompressed):
//
//   int32      N                the field count
//   N x int64  last autoincrement values, one per field (0 for the others)
//   int32      TableState       change counter of the table
//   int32      RecordCount      records in the table
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbengine {

struct TABSMostUpdatedFile {
  std::vector<int64_t> LastAutoincValues;
  int32_t TableState = 0;
  int32_t RecordCount = 0;

  // Raises 20237 when the content is shorter than its count says.
  static TABSMostUpdatedFile decode(std::span<const uint8_t> content);
};

}  // namespace dbengine
