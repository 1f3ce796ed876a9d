// Field value delivery: each stored encoding read back through a cursor as its advanced
// type promises, including terminators with stale bytes behind them.
#include <gtest/gtest.h>

#include <cmath>

#include "dbengine/table/TABSDateTime.h"
#include "tests/dbengine/table/TableFixture.h"

using namespace dbengine;
using namespace tabletest;

namespace {

// One case: the field definition, the stored cell, the value kind GetFieldData must report, and a
// check run on the delivered value. name becomes the test name.
struct ValueCase {
  const char* name;
  FieldSpec field;
  CellValue cell;
  TABSValueKind kind;
  std::function<void(const TABSFieldValue&)> check;
};

// Builds raw cell bytes from int literals, keeping each one's low byte, so cases can write bytes
// past a terminator directly.
std::vector<uint8_t> bytesOf(std::initializer_list<int> list) {
  std::vector<uint8_t> out;
  for (int b : list) out.push_back(static_cast<uint8_t>(b));
  return out;
}

// Renders a date-time float as text through formatDateTime, with a 32-byte scratch buffer on the
// stack.
std::string formatted(double value) {
  char buffer[32];
  return formatDateTime(value, buffer);
}

}  // namespace

// Each case builds its own database, so no state carries over between cases.
class FieldValues : public TableFixture, public ::testing::WithParamInterface<ValueCase> {};

// Writes table V with one record (Id = 1 plus the case's cell), opens it, and reads field 1, since
// Id is field 0.
TEST_P(FieldValues, AreDeliveredAsTheAdvancedTypeSays) {
  const auto& c = GetParam();
  dbwriter::DatabaseBuilder builder;
  dbwriter::TableWriter writer(builder, "V", {integerField("Id"), c.field});
  writer.addRecord({CellValue::integer(1), c.cell});
  writer.finish();
  open(builder);
  auto t = table("V");
  t->Open();
  ASSERT_FALSE(t->Eof());
  TABSFieldValue value;
  // A true result means the field is not null and value is filled in.
  ASSERT_TRUE(t->GetFieldData(1, value));
  EXPECT_EQ(value.Kind(), c.kind);
  c.check(value);
}

// The string cases show that reads stop at the first zero even with stale bytes behind it, and
// that a value exactly as long as its size needs no terminator. The integer cases show which
// widths keep their sign: the shortint and smallint ones keep their sign, while byte, word and
// cardinal zero-extend. A single is widened to double, so 0.1 comes back as 0.1f's value. Bytes
// and VarBytes return only their declared length.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldValues,
    ::testing::Values(
        ValueCase{"StringStopsAtTerminatorDespiteStaleBytes", stringField("S", 10),
                  CellValue::raw(bytesOf({'a', 'b', 0, 'o', 'l', 'd', 0, 0, 0, 0, 0})), TABSValueKind::String,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsString(), "ab"); }},
        ValueCase{"StringOfExactlyN", rawField("C", 1, 1, 4), CellValue::text("wxyz"), TABSValueKind::String,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsString(), "wxyz"); }},
        ValueCase{"WideStringOfExactlyNWithStaleTail", rawField("W", 4, 4, 3),
                  CellValue::raw(bytesOf({'x', 0, 0x3A, 0x04, 'z', 0, 0, 0})), TABSValueKind::WideString,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsWideString(), u"x\u043Az"); }},
        ValueCase{"WideStringStaleAfterTerminator", rawField("W", 2, 3, 3),
                  CellValue::raw(bytesOf({'q', 0, 0, 0, 'z', 0, 0, 0})), TABSValueKind::WideString,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsWideString(), u"q"); }},
        ValueCase{"GuidIs38Characters", rawField("G", 1, 36, 38),
                  CellValue::text("{01234567-89AB-CDEF-0123-456789ABCDEF}"), TABSValueKind::String,
                  [](const TABSFieldValue& v) {
                    // All 38 characters, braces included, come back, so a size of 38 holds the
                    // whole GUID text.
                    EXPECT_EQ(v.AsString(), "{01234567-89AB-CDEF-0123-456789ABCDEF}");
                  }},
        ValueCase{"ShortintWidensWithSign", rawField("I", 5, 5), CellValue::integer(-5),
                  TABSValueKind::Integer, [](const TABSFieldValue& v) { EXPECT_EQ(v.AsInteger(), -5); }},
        ValueCase{"ByteIsUnsigned", rawField("I", 9, 9), CellValue::integer(250), TABSValueKind::Integer,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsInteger(), 250); }},
        ValueCase{"WordIsUnsigned", rawField("I", 10, 10), CellValue::integer(65000), TABSValueKind::Integer,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsInteger(), 65000); }},
        ValueCase{"SmallintIsSigned", rawField("I", 6, 6), CellValue::integer(-30000), TABSValueKind::Integer,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsInteger(), -30000); }},
        ValueCase{"CardinalZeroExtendsTo64Bits", rawField("I", 11, 11),
                  CellValue::raw(bytesOf({0xFF, 0xFF, 0xFF, 0xFF})), TABSValueKind::Integer,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsInteger(), 4294967295LL); }},
        ValueCase{"Largeint", rawField("I", 8, 8), CellValue::integer(-9000000000000LL),
                  TABSValueKind::Integer,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsInteger(), -9000000000000LL); }},
        ValueCase{"SingleWidensToDouble", rawField("F", 12, 20), CellValue::real(0.1), TABSValueKind::Float,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsFloat(), static_cast<double>(0.1f)); }},
        ValueCase{"ExtendedNarrowsToDouble", rawField("F", 14, 22), CellValue::real(-3.25e100),
                  TABSValueKind::Float, [](const TABSFieldValue& v) { EXPECT_EQ(v.AsFloat(), -3.25e100); }},
        ValueCase{"ExtendedOneFromItsBytes", rawField("F", 14, 22),
                  CellValue::raw(bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})), TABSValueKind::Float,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsFloat(), 1.0); }},
        ValueCase{"Currency", rawField("C", 22, 24), CellValue::real(12.34), TABSValueKind::Currency,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsFloat(), 12.34); }},
        ValueCase{"BooleanOneZeroIsTrue", rawField("B", 21, 23), CellValue::raw(bytesOf({1, 0})),
                  TABSValueKind::Boolean, [](const TABSFieldValue& v) { EXPECT_TRUE(v.AsBoolean()); }},
        ValueCase{"BooleanZeroZeroIsFalse", rawField("B", 21, 23), CellValue::raw(bytesOf({0, 0})),
                  TABSValueKind::Boolean, [](const TABSFieldValue& v) { EXPECT_FALSE(v.AsBoolean()); }},
        ValueCase{"BooleanAnyNonZeroIsTrue", rawField("B", 21, 23), CellValue::raw(bytesOf({0, 2})),
                  TABSValueKind::Boolean, [](const TABSFieldValue& v) { EXPECT_TRUE(v.AsBoolean()); }},
        ValueCase{
            "DateTimeFromDayNumberAndMilliseconds", rawField("DT", 17, 27),
            CellValue::dateTime(736148, 81242553), TABSValueKind::DateTime,
            [](const TABSFieldValue& v) { EXPECT_EQ(formatted(v.AsFloat()), "2016-07-03 22:34:02.553"); }},
        ValueCase{"TimeStampIsADateTimeToo", rawField("TS", 17, 28), CellValue::dateTime(693594, 43200000),
                  TABSValueKind::DateTime, [](const TABSFieldValue& v) { EXPECT_EQ(v.AsFloat(), 0.5); }},
        ValueCase{
            "DateAloneIsDaysSince1899", rawField("D", 15, 25), CellValue::integer(693595),
            TABSValueKind::Date,
            [](const TABSFieldValue& v) { EXPECT_EQ(formatted(v.AsFloat()), "1899-12-31 00:00:00.000"); }},
        ValueCase{"TimeAloneIsAFractionOfADay", rawField("T", 16, 26), CellValue::integer(21600000),
                  TABSValueKind::Time, [](const TABSFieldValue& v) { EXPECT_EQ(v.AsFloat(), 0.25); }},
        ValueCase{"BytesAreTheFirstN", rawField("B", 23, 29, 3), CellValue::raw(bytesOf({1, 0, 3, 9})),
                  TABSValueKind::Bytes,
                  [](const TABSFieldValue& v) { EXPECT_EQ(v.AsString(), std::string("\x01\x00\x03", 3)); }},
        ValueCase{"VarBytesAreTheFirstN", rawField("B", 24, 30, 2), CellValue::raw(bytesOf({7, 8, 9})),
                  TABSValueKind::Bytes, [](const TABSFieldValue& v) { EXPECT_EQ(v.AsBytes().size(), 2u); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The expectation shows the float form: day number minus 693594, plus milliseconds / 86400000. The
// same mapping explains the cases above: day 693594 with 43200000 ms is 0.5, day 693595 alone is
// 1899-12-31, and 21600000 ms alone is 0.25.
TEST(DateTimeConversion, RoundTripsAndMatchesTheFloatingPointForm) {
  const TABSDateTime dt{736148, 81242553};
  const double x = dt.toDateTime();
  EXPECT_NEAR(x, 42554.0 + 81242553.0 / 86400000.0, 1e-12);
  // Converting back recovers both the day and the millisecond count exactly for this value.
  const auto back = TABSDateTime::fromDateTime(x);
  EXPECT_EQ(back.Date, 736148);
  EXPECT_EQ(back.Time, 81242553);
  // Float 0 maps back to day 693594, the zero of the float form.
  EXPECT_EQ(TABSDateTime::fromDateTime(0).Date, 693594);
}

TEST_F(TableFixture, NullFieldsReadAsNullAndDetachedValuesOutliveTheRecord) {
  dbwriter::DatabaseBuilder builder;
  dbwriter::TableWriter writer(builder, "N", {integerField("A"), stringField("S", 8), blobField("B")});
  writer.addRecord({CellValue(), CellValue(), CellValue()});
  writer.addRecord({CellValue::integer(2), CellValue::text("second"), CellValue()});
  writer.finish();
  open(builder);
  auto t = table("N");
  t->Open();
  TABSFieldValue value;
  // Every field of the all-null first record, including the BLOB, reports false. The << f tags any
  // failure with the field index.
  for (int f = 0; f < 3; ++f) EXPECT_FALSE(t->GetFieldData(f, value)) << f;
  // The lowercase "s" still finds field S, because lookup ignores case.
  EXPECT_TRUE(t->FieldByName("s").IsNull());
  t->Next();
  // The value is detached while the cursor is still on record 2. After the cursor moves past the
  // end, kept still reads "second".
  const auto kept = t->FieldByName("S").Value().Detach();
  t->Next();
  EXPECT_TRUE(t->Eof());
  EXPECT_EQ(kept.AsString(), "second");
  // An unknown field name raises 30197, the same code the query component raises.
  EXPECT_EQ(enginetest::raisedBy([&] { t->FieldByName("Nope"); }).code, 30197);
}
