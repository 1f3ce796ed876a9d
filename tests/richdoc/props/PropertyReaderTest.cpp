// Decoding of every value type from hand-made bytes, and the type rules of typed reads.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "richdoc/props/PropertyReader.h"
#include "rvfwriter/PropertyStreamWriter.h"
#include "tests/support/CaseName.h"

namespace richdoc::props {
namespace {

using Bytes = std::vector<uint8_t>;

// Checks PropertyReader against bytes written out by hand and against streams built by
// PropertyStreamWriter. Two parameterised suites cover readValue for one value of each type and
// readInteger for the identifier tables. The plain tests cover structured values, the encodings
// each typed read accepts, enumeration and set lookup, overrunning lengths and deep nesting. Once
// a read fails the reader stays failed and returns neutral values. The tests depend on that when
// they check failed() after more reads.
struct ValueCase {
  const char* label;
  Bytes bytes;
  ValueType type;
  // These are the expected payload fields. A case leaves the fields its type does not use at zero
  // or empty, and those are checked too, so readValue must leave them unset.
  int64_t integer;
  double number;
  std::string text;
};

class ValueDecoding : public testing::TestWithParam<ValueCase> {};

// Each case holds exactly one value, so atEnd proves the whole payload was consumed and nothing
// beyond it.
TEST_P(ValueDecoding, ReadsTypeAndPayloadAndConsumesAll) {
  const ValueCase& c = GetParam();
  PropertyReader reader(c.bytes);
  const PropertyValue value = reader.readValue();
  ASSERT_FALSE(reader.failed()) << reader.error();
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(value.type, c.type);
  EXPECT_EQ(value.integer, c.integer);
  EXPECT_DOUBLE_EQ(value.number, c.number);
  EXPECT_EQ(value.text, c.text);
}

// The first byte of each case is its type code and the rest is a little-endian payload. For
// example, 0xFE as int8 gives -2 and 0xC8 0x00 as int16 gives 200. The currency case stores 10000
// for 1.0, a fixed-point scale of 10000. The cp1252 case turns 0x80 and 0xE9 into multi-byte UTF-8
// sequences.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, ValueDecoding,
    testing::Values(
        ValueCase{"int8", {2, 0xFE}, ValueType::kInt8, -2, 0, ""},
        ValueCase{"int16", {3, 0xC8, 0x00}, ValueType::kInt16, 200, 0, ""},
        ValueCase{"int32", {4, 0x00, 0x00, 0x00, 0x80}, ValueType::kInt32, INT32_MIN, 0, ""},
        ValueCase{"int64", {19, 1, 0, 0, 0, 1, 0, 0, 0}, ValueType::kInt64, 0x100000001LL, 0, ""},
        // 1.5 as an x87 extended: mantissa 0xC000..., exponent 0x3FFF.
        ValueCase{"extended", {5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}, ValueType::kExtended, 0, 1.5, ""},
        ValueCase{"single", {15, 0, 0, 0x20, 0x40}, ValueType::kSingle, 0, 2.5, ""},
        ValueCase{"currency", {16, 0x10, 0x27, 0, 0, 0, 0, 0, 0}, ValueType::kCurrency, 0, 1.0, ""},
        ValueCase{"date", {17, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, ValueType::kDate, 0, 1.0, ""},
        ValueCase{"double", {21, 0, 0, 0, 0, 0, 0, 0x10, 0xC0}, ValueType::kDouble, 0, -4.0, ""},
        ValueCase{"short string cp1252",
                  {6, 3, 'a', 0x80, 0xE9},
                  ValueType::kString,
                  0,
                  0,
                  "a\xE2\x82\xAC\xC3\xA9"},
        ValueCase{"long string", {12, 2, 0, 0, 0, 'h', 'i'}, ValueType::kLString, 0, 0, "hi"},
        ValueCase{"utf8 string", {20, 2, 0, 0, 0, 0xC3, 0xA9}, ValueType::kUtf8String, 0, 0, "\xC3\xA9"},
        ValueCase{"wide string",
                  {18, 2, 0, 0, 0, 'o', 0, 0x3A, 0xD8},
                  ValueType::kWString,
                  0,
                  0,
                  "o\xEF\xBF\xBD"},  // a lone surrogate becomes U+FFFD
        ValueCase{"wide string empty", {18, 0, 0, 0, 0}, ValueType::kWString, 0, 0, ""},
        ValueCase{"identifier", {7, 3, 'c', 'l', 'X'}, ValueType::kIdent, 0, 0, "clX"},
        ValueCase{"false", {8}, ValueType::kFalse, 0, 0, ""},
        ValueCase{"true", {9}, ValueType::kTrue, 1, 0, ""},
        ValueCase{"nil", {13}, ValueType::kNil, 0, 0, ""}),
    [](const auto& param) {
      // Test parameter names may hold only letters, digits and underscores, so "short string
      // cp1252" becomes short_string_cp1252.
      std::string name = param.param.label;
      // The cast to unsigned char avoids undefined behaviour when isalnum is passed a negative
      // char.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(PropertyReader, ReadsStructuredValues) {
  // list [1, "x"], set {a, bc}, binary 3 bytes, collection of one item {N: 5}
  const Bytes bytes = {1, 2, 1, 6, 1, 'x', 0, 11, 1, 'a', 2,   'b', 'c', 0, 10,
                       3, 0, 0, 0, 7, 8,   9, 14, 1, 1,   'N', 2,   5,   0, 0};
  // The four values sit back to back in one buffer, so each readValue must stop exactly at the end
  // of its value.
  PropertyReader reader(bytes);
  const PropertyValue list = reader.readValue();
  const PropertyValue set = reader.readValue();
  const PropertyValue binary = reader.readValue();
  const PropertyValue collection = reader.readValue();
  ASSERT_FALSE(reader.failed()) << reader.error();
  EXPECT_TRUE(reader.atEnd());
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[1].text, "x");
  EXPECT_EQ(set.names, (std::vector<std::string>{"a", "bc"}));
  EXPECT_EQ(binary.bytes, (Bytes{7, 8, 9}));
  ASSERT_EQ(collection.collection.size(), 1u);
  // findProperty ignores case: the stream spells the name N and the lookup uses n.
  EXPECT_EQ(findProperty(collection.collection[0].properties, "n")->integer, 5);
}

TEST(PropertyReader, IntegerAcceptsEveryIntegerFormAndNothingElse) {
  // Every integer width is accepted and widened to the same value.
  for (ValueType form : {ValueType::kInt8, ValueType::kInt16, ValueType::kInt32}) {
    rvfwriter::PropertyStreamWriter writer;
    writer.writeIntegerAs(form, 100);
    PropertyReader reader(writer.bytes());
    EXPECT_EQ(reader.readInteger(), 100);
    EXPECT_FALSE(reader.failed());
  }
  // A boolean, a string of digits, an identifier with no table and a double are all refused with
  // kInvalidValue, so readInteger never converts between types.
  for (Bytes bytes : {Bytes{9}, Bytes{6, 1, '1'}, Bytes{7, 7, 'c', 'l', 'W', 'h', 'i', 't', 'e'},
                      Bytes{21, 0, 0, 0, 0, 0, 0, 0, 0}}) {
    PropertyReader reader(bytes);
    (void)reader.readInteger();
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(reader.error(), kInvalidValue);
  }
}

struct IdentCase {
  IntegerIdents table;
  const char* ident;
  int64_t expected;  // -1000 means "rejected"
};

class IdentifierValues : public testing::TestWithParam<IdentCase> {};

TEST_P(IdentifierValues, MapCaseInsensitively) {
  const IdentCase& c = GetParam();
  rvfwriter::PropertyStreamWriter writer;
  writer.writeIdent(c.ident);
  PropertyReader reader(writer.bytes());
  // The table alone decides which identifiers are known, so clWindow fails under kCharset and
  // kNone although kColor knows it.
  const int32_t value = reader.readInteger(c.table);
  if (c.expected == -1000) {
    EXPECT_TRUE(reader.failed());
  } else {
    ASSERT_FALSE(reader.failed()) << c.ident;
    // The comparison is done as unsigned 32-bit values so that negative cursors match the hex
    // literals; crHandPoint comes back as -21, which is 0xFFFFFFEB.
    EXPECT_EQ(static_cast<uint32_t>(value), static_cast<uint32_t>(c.expected)) << c.ident;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, IdentifierValues,
                         testing::Values(IdentCase{IntegerIdents::kColor, "clWindow", 0xFF000005},
                                         IdentCase{IntegerIdents::kColor, "clnone", 0x1FFFFFFF},
                                         IdentCase{IntegerIdents::kColor, "CLNONE", 0x1FFFFFFF},
                                         IdentCase{IntegerIdents::kColor, "clNavy", 0x800000},
                                         IdentCase{IntegerIdents::kColor, "clMenuBar", 0xFF00001E},
                                         IdentCase{IntegerIdents::kColor, "clDefault", 0x20000000},
                                         IdentCase{IntegerIdents::kColor, "clPink", -1000},
                                         IdentCase{IntegerIdents::kCharset, "russian_charset", 204},
                                         IdentCase{IntegerIdents::kCharset, "OEM_CHARSET", 255},
                                         IdentCase{IntegerIdents::kCharset, "clWindow", -1000},
                                         IdentCase{IntegerIdents::kCursor, "crHandPoint", 0xFFFFFFEB},
                                         IdentCase{IntegerIdents::kCursor, "crSize", 0xFFFFFFEA},
                                         IdentCase{IntegerIdents::kCursor, "crDefault", 0},
                                         IdentCase{IntegerIdents::kNone, "clWindow", -1000}),
                         [](const auto& testCase) {
                           // The table number is appended because clWindow appears under three
                           // tables and the case names must be unique.
                           return qvtest::CaseName(testCase.param.ident) + "_in" +
                                  std::to_string(static_cast<int>(testCase.param.table));
                         });

TEST(PropertyReader, EnumerationsAndSetsByName) {
  static constexpr std::array<std::string_view, 3> kNames = {"rvaLeft", "rvaRight", "rvaCenter"};
  rvfwriter::PropertyStreamWriter writer;
  // Enumeration names match regardless of case, so RVACENTER reads as index 2.
  writer.writeIdent("RVACENTER");
  static constexpr std::array<std::string_view, 2> kSet = {"rvaRight", "rvaLeft"};
  // The set is written in a different order from kNames. readSet sets one bit per name index, so
  // rvaLeft (bit 0) and rvaRight (bit 1) give 0b011 whatever the order.
  writer.writeSet(kSet);
  writer.writeIdent("rvaJustify");
  PropertyReader reader(writer.bytes());
  EXPECT_EQ(reader.readEnum(kNames), 2);
  EXPECT_EQ(reader.readSet(kNames), 0b011u);
  EXPECT_FALSE(reader.failed());
  (void)reader.readEnum(kNames);
  EXPECT_TRUE(reader.failed());
}

TEST(PropertyReader, StringsAndFloatsTakeEachOfTheirForms) {
  rvfwriter::PropertyStreamWriter writer;
  writer.writeShortString("a");
  writer.writeLongString("b");
  // A wide string reads back as UTF-8, with é becoming two bytes.
  writer.writeWideString(u"c\u00e9");
  writer.writeString("d");
  writer.writeExtended(-0.375);
  writer.writeSingle(0.5f);
  // 12.3456 has four decimals, which fits the currency scale of 10000.
  writer.writeCurrency(12.3456);
  writer.writeDate(45000.25);
  writer.writeDouble(1e300);
  PropertyReader reader(writer.bytes());
  EXPECT_EQ(reader.readString(), "a");
  EXPECT_EQ(reader.readString(), "b");
  EXPECT_EQ(reader.readString(), "c\xC3\xA9");
  EXPECT_EQ(reader.readString(), "d");
  EXPECT_DOUBLE_EQ(reader.readFloat(), -0.375);
  EXPECT_DOUBLE_EQ(reader.readFloat(), 0.5);
  EXPECT_DOUBLE_EQ(reader.readFloat(), 12.3456);
  EXPECT_DOUBLE_EQ(reader.readFloat(), 45000.25);
  EXPECT_DOUBLE_EQ(reader.readFloat(), 1e300);
  EXPECT_FALSE(reader.failed()) << reader.error();
  EXPECT_TRUE(reader.atEnd());
}

TEST(PropertyReader, LengthsBeyondTheDataFailWithoutReading) {
  // Lengths that overrun, including ones that would wrap a position addition.
  for (Bytes bytes : {Bytes{10, 0xFF, 0xFF, 0xFF, 0xFF, 1}, Bytes{12, 5, 0, 0, 0, 'a'},
                      Bytes{18, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, Bytes{20, 0, 0, 0, 0x80}, Bytes{6, 9, 'a'},
                      Bytes{22}, Bytes{0xF0}}) {
    // Each buffer falls short of what its header promises; for example, 12 declares five bytes but
    // only one follows. The last two are lone type bytes with nothing after them.
    PropertyReader reader(bytes);
    (void)reader.readValue();
    EXPECT_TRUE(reader.failed());
    // Sticky: further reads return neutral values and end loops.
    EXPECT_EQ(reader.readInteger(), 0);
    // endOfList reports true once the reader has failed, so loops over list items stop instead of
    // spinning.
    EXPECT_TRUE(reader.endOfList());
  }
}

TEST(PropertyReader, DeepNestingFailsInsteadOfRecursingWithoutBound) {
  // Byte 1 opens a list, as in the structured test, so this nests lists 100000 deep; the reader
  // must stop at its nesting limit instead of recursing that far.
  Bytes bytes(100000, 1);  // lists inside lists
  PropertyReader reader(bytes);
  (void)reader.readValue();
  EXPECT_TRUE(reader.failed());
  EXPECT_EQ(reader.error(), kTooDeep);
}

TEST(PropertyReader, ExtendedRoundTripsThroughTheWriter) {
  // The values include zero, a subnormal double (1e-310) and infinity, so the extended conversion
  // is tested at the exponent's edges in both directions.
  for (double value : {0.0, 1.0, -2.75, 1e-310, 6.02e23, HUGE_VAL}) {
    rvfwriter::PropertyStreamWriter writer;
    writer.writeExtended(value);
    PropertyReader reader(writer.bytes());
    // Exact equality holds because the 80-bit extended format represents every double exactly.
    EXPECT_EQ(reader.readFloat(), value);
  }
}

}  // namespace
}  // namespace richdoc::props
