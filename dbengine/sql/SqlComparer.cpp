// Common-type rules of the query engine.
#include "dbengine/sql/SqlComparer.h"

#include <cmath>
#include <compare>

#include "dbengine/base/ErrorTable.h"
#include "dbengine/sql/TextConversion.h"

namespace dbengine {

namespace {

// Types in the same family can be compared with each other. kNone marks a type that compares with
// nothing.
enum class Family { kNumber, kDateTime, kTime, kBoolean, kText, kBytes, kNone };

Family familyOf(SqlColumnType type) {
  switch (type) {
    case SqlColumnType::kInteger:
    case SqlColumnType::kFloat:
      return Family::kNumber;
    case SqlColumnType::kDate:
    case SqlColumnType::kDateTime:
      return Family::kDateTime;
    case SqlColumnType::kTime:
      return Family::kTime;
    case SqlColumnType::kBoolean:
      return Family::kBoolean;
    case SqlColumnType::kAnsiText:
    case SqlColumnType::kWideText:
    case SqlColumnType::kAnsiMemo:
    case SqlColumnType::kWideMemo:
      return Family::kText;
    case SqlColumnType::kBytes:
      return Family::kBytes;
    case SqlColumnType::kBlob:
      // A Blob maps to kNone, so checkComparable rejects it even against another Blob.
      return Family::kNone;
  }
  return Family::kNone;
}

int sign(std::partial_ordering order) {
  if (order == std::partial_ordering::less) return -1;
  if (order == std::partial_ordering::greater) return 1;
  return 0;  // equal, or unordered NaN: treated as equal rather than failing
}

// Exact for every int64 and double, unlike converting the integer to double.
int compareIntegerWithFloat(int64_t integer, double real) {
  // NaN compares equal, as it does in sign().
  if (std::isnan(real)) return 0;
  // 9223372036854775808.0 is 2^63, so any double at or above it is larger than every int64.
  if (real >= 9223372036854775808.0) return -1;
  if (real < -9223372036854775808.0) return 1;
  // The floor now fits in int64. Comparing 9007199254740993 with 9007199254740992.0 gives 1 here,
  // whereas converting the integer to double would give 0.
  const double whole = std::floor(real);
  const auto truncated = static_cast<int64_t>(whole);
  if (integer != truncated) return integer < truncated ? -1 : 1;
  // 3 against 3.5: the floor is 3, the integers are equal, and the fraction makes the integer
  // smaller, giving -1.
  return whole < real ? -1 : 0;
}

int compareNumbers(const SqlValue& left, const SqlValue& right) {
  const bool leftInt = left.kind() == SqlValue::Kind::kInteger;
  const bool rightInt = right.kind() == SqlValue::Kind::kInteger;
  if (leftInt && rightInt) return sign(left.asInteger() <=> right.asInteger());
  if (leftInt) return compareIntegerWithFloat(left.asInteger(), right.asFloat());
  // The helper puts the integer first, so the result is negated to keep the left-to-right sense.
  if (rightInt) return -compareIntegerWithFloat(right.asInteger(), left.asFloat());
  return sign(left.asFloat() <=> right.asFloat());
}

std::u16string wideOf(const SqlValue& value) {
  // ANSI text is widened so that ANSI and wide values collate together.
  if (value.kind() == SqlValue::Kind::kAnsiText) return ansiToUtf16(value.asBytes());
  return value.asWideText();
}

}  // namespace

// Integer against Float passes, as does Date against DateTime. Date against Time raises, because
// Time is its own family.
void SqlComparer::checkComparable(SqlColumnType left, SqlColumnType right) {
  const Family family = familyOf(left);
  if (family == Family::kNone || family != familyOf(right)) {
    raiseError(ErrorCode::kIncompatibleTypes, {sqlTypeName(left), sqlTypeName(right)});
  }
}

int SqlComparer::compare(const SqlValue& left, const SqlValue& right) const {
  using Kind = SqlValue::Kind;
  // The left kind alone chooses the comparison; the right value is assumed to be of the same
  // family, so an integer left with a float right still goes to compareNumbers.
  switch (left.kind()) {
    case Kind::kInteger:
    case Kind::kFloat:
      return compareNumbers(left, right);
    case Kind::kDateTime:
      return sign(left.asDateTime() <=> right.asDateTime());
    case Kind::kBoolean:
      return sign(left.asBoolean() <=> right.asBoolean());
    case Kind::kAnsiText:
    case Kind::kWideText: {
      const std::u16string leftText = wideOf(left);
      const std::u16string rightText = wideOf(right);
      // Both texts are cut by upToTerminator before they are collated.
      return collation_->compare(upToTerminator(leftText), upToTerminator(rightText));
    }
    case Kind::kBytes:
      // Byte sequences are compared lexicographically with <=>.
      return sign(left.asBytes() <=> right.asBytes());
    case Kind::kNull:
    case Kind::kBlob:
      break;
  }
  return 0;  // the caller checked the types; NULL and BLOB values never get here
}

}  // namespace dbengine
