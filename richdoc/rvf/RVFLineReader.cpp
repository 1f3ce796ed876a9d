// Line forms of RVF; see the table in the header.
#include "richdoc/rvf/RVFLineReader.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace richdoc::rvf {

namespace {
constexpr uint8_t kCR = 0x0D;
constexpr uint8_t kLF = 0x0A;
constexpr uint16_t kParagraphSeparator = 0x2029;
}  // namespace

bool RVFLineReader::readLine(std::span<const uint8_t>& line) {
  lineStart_ = pos_;
  const size_t size = buffer_.size();
  switch (mode_) {
    case ReadMode::kText:
    case ReadMode::kTextThenBinary:
    case ReadMode::kTextThenUnicode: {
      size_t end = pos_;
      const uint8_t* data = buffer_.data();
#if defined(__SSE2__)
      // Sixteen bytes at a time while none of them ends the line; the byte loop finds the ender.
      const __m128i zero = _mm_setzero_si128(), lf = _mm_set1_epi8(kLF), cr = _mm_set1_epi8(kCR);
      while (size - end >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + end));
        const __m128i enders = _mm_or_si128(
            _mm_cmpeq_epi8(bytes, zero), _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
        if (const int mask = _mm_movemask_epi8(enders); mask != 0) {
          end += static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask)));
          break;
        }
        end += 16;
      }
#endif
      // Bytes above CR cannot end a line; test the three enders only below that.
      while (end < size && (data[end] > kCR || (data[end] != 0 && data[end] != kLF && data[end] != kCR)))
        ++end;
      line = buffer_.subspan(pos_, end - pos_);
      pos_ = end;
      return true;
    }
    case ReadMode::kBinary: {
      if (size - pos_ < 4) return false;
      uint32_t count;
      std::memcpy(&count, buffer_.data() + pos_, 4);
      if (count > size - pos_ - 4) return false;
      line = buffer_.subspan(pos_ + 4, count);
      pos_ += 4 + count;
      return true;
    }
    case ReadMode::kUnicode:
    case ReadMode::kLastUnicode: {
      size_t end = pos_;
      // A trailing odd byte is no unit: the line stops before it.
      const uint8_t* data = buffer_.data();
#if defined(__SSE2__)
      // Eight units at a time while none of them is 0x0000 or 0x2029. A hit stops at the unit it
      // found (both bytes of a matching unit are set in the mask), which the unit loop confirms.
      const __m128i zero = _mm_setzero_si128(),
                    separator = _mm_set1_epi16(static_cast<short>(kParagraphSeparator));
      while (size - end >= 16) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + end));
        const __m128i enders = _mm_or_si128(_mm_cmpeq_epi16(units, zero), _mm_cmpeq_epi16(units, separator));
        if (const int mask = _mm_movemask_epi8(enders); mask != 0) {
          end += static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask)));
          break;
        }
        end += 16;
      }
#endif
      // Four units at a time while none of them is 0x0000 or 0x2029 (a lane test on 64 bits).
      constexpr uint64_t kLow = 0x0001000100010001ull, kHigh = 0x8000800080008000ull;
      constexpr uint64_t kSeparators = 0x2029202920292029ull;
      while (size - end >= 8) {
        uint64_t units;
        std::memcpy(&units, data + end, 8);
        uint64_t separators = units ^ kSeparators;
        if (((units - kLow) & ~units & kHigh) | ((separators - kLow) & ~separators & kHigh)) break;
        end += 8;
      }
      while (size - end >= 2) {
        uint16_t unit;
        std::memcpy(&unit, data + end, 2);  // the stream is little-endian, as is every target
        if (unit == 0 || unit == kParagraphSeparator) break;
        end += 2;
      }
      line = buffer_.subspan(pos_, end - pos_);
      pos_ = end;
      return true;
    }
  }
  return false;
}

bool RVFLineReader::consumeLineEnd() {
  const size_t size = buffer_.size();
  switch (mode_) {
    case ReadMode::kText:
      if (pos_ < size && buffer_[pos_] == kCR) ++pos_;
      if (pos_ < size && buffer_[pos_] == kLF) ++pos_;
      return true;
    case ReadMode::kTextThenBinary:
    case ReadMode::kTextThenUnicode:
      if (size - pos_ < 2 || buffer_[pos_] != kCR || buffer_[pos_ + 1] != kLF) return false;
      pos_ += 2;
      mode_ = mode_ == ReadMode::kTextThenBinary ? ReadMode::kBinary : ReadMode::kUnicode;
      return true;
    case ReadMode::kBinary:
      mode_ = ReadMode::kText;
      return true;
    case ReadMode::kUnicode:
    case ReadMode::kLastUnicode:
      if (size - pos_ >= 2 && buffer_[pos_] == 0x29 && buffer_[pos_ + 1] == 0x20) pos_ += 2;
      if (mode_ == ReadMode::kLastUnicode) mode_ = ReadMode::kText;
      return true;
  }
  return false;
}

}  // namespace richdoc::rvf
