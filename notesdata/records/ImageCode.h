// Picture numbers of trees and tabs. Indexes 0..20 are the built-in pictures, 21 and up come
// from the book's ImageTable. Stored codes keep 0..20 and move the book's own pictures to
// 100000 and up (custom picture k is index 21 + k, stored as 100000 + k).
#pragma once

#include <cstdint>

namespace notesdata {

constexpr int32_t kLastBuiltInImageIndex = 20;
constexpr int32_t kFirstCustomImageCode = 100000;
constexpr int32_t kCustomImageCodeOffset = kFirstCustomImageCode - (kLastBuiltInImageIndex + 1);  // 99979

// Both mappings wrap like the 32-bit arithmetic of the stored column instead of overflowing:
// a code from a damaged book must not be undefined behaviour.
constexpr int32_t StoredToImageIndex(int32_t code) {
  if (code < kFirstCustomImageCode) return code;
  return static_cast<int32_t>(static_cast<uint32_t>(code) - static_cast<uint32_t>(kCustomImageCodeOffset));
}

constexpr int32_t ImageIndexToStored(int32_t index) {
  if (index <= kLastBuiltInImageIndex) return index;
  return static_cast<int32_t>(static_cast<uint32_t>(index) + static_cast<uint32_t>(kCustomImageCodeOffset));
}

}  // namespace notesdata
