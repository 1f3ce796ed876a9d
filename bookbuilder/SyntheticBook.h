// Large made-up notes books for benchmarks and load tests: notebooks of nested items with
// word-salad documents, tags, ImageTable pictures and attachments, all from one seed.
#pragma once

#include <cstdint>
#include <vector>

#include "bookbuilder/NotesBook.h"

namespace bookbuilder {

struct SyntheticOptions {
  int32_t notebooks = 20;
  int32_t items = 100000;  // over all notebooks
  int32_t wordsPerItem = 120;
  int32_t pictures = 8;  // ImageTable rows; items use them as their image
  int32_t attachments = 200;
  int32_t tags = 50;  // tag names "tag01"...; each item carries up to three
  uint32_t seed = 1;
};

NotesBook MakeSyntheticBook(const SyntheticOptions& options);

// A small 24-bit BMP stream of one colour, the form ImageTable holds.
std::vector<uint8_t> MakeSolidBitmap(int32_t width, int32_t height, uint32_t rgb);

}  // namespace bookbuilder
