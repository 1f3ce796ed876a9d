// Whole-buffer zlib and bzip2 compression, as the engine stores compressed internal files.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dbwriter {

// zlib stream at `level` (the engine writes metadata at level 1).
std::vector<uint8_t> zlibCompress(std::span<const uint8_t> data, int level = 1);
std::vector<uint8_t> bzip2Compress(std::span<const uint8_t> data);

}  // namespace dbwriter
