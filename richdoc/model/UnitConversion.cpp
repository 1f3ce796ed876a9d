// Pixel/twip conversion with banker's rounding done in integers, so no float drift.
#include "richdoc/model/UnitConversion.h"

#include <limits>

namespace richdoc {

namespace {

// numerator / denominator rounded to the nearest integer, halves to even; denominator > 0.
int64_t divideRoundHalfEven(int64_t numerator, int64_t denominator) {
  int64_t quotient = numerator / denominator;
  int64_t remainder = numerator % denominator;
  if (remainder < 0) {  // make the remainder non-negative so the tests below hold for negatives
    remainder += denominator;
    quotient -= 1;
  }
  int64_t twice = remainder * 2;
  if (twice > denominator || (twice == denominator && (quotient % 2 != 0))) quotient += 1;
  return quotient;
}

int32_t clampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t pixelsToTwips(int32_t value, int ppi) {
  return clampToInt32(divideRoundHalfEven(static_cast<int64_t>(value) * kTwipsPerInch, ppi));
}

int32_t twipsToPixels(int32_t value, int ppi) {
  int64_t result = divideRoundHalfEven(static_cast<int64_t>(value) * ppi, kTwipsPerInch);
  if (result == 0 && value != 0) result = value > 0 ? 1 : -1;
  return clampToInt32(result);
}

int32_t convertLength(int32_t value, TRVStyleUnits from, TRVStyleUnits to) {
  if (from == to) return value;
  return to == TRVStyleUnits::rvstuTwips ? pixelsToTwips(value) : twipsToPixels(value);
}

}  // namespace richdoc
