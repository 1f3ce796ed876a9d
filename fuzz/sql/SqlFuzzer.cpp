// Fuzzes SQL text through the tokenizer, the parser and a full query run against a small
// fixed set of tables. Engine errors are expected answers; anything else is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dbengine/base/EABSException.h"
#include "dbengine/sql/SqlParser.h"
#include "dbengine/sql/TABSQuery.h"

namespace {

using dbengine::SqlColumnType;
using dbengine::SqlValue;

SqlValue wideMemo(std::u16string_view text) {
  std::vector<uint8_t> bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return SqlValue::blob(std::make_shared<dbengine::SqlMemoryBlob>(std::move(bytes)));
}

dbengine::SqlMemoryTableProvider& tables() {
  static dbengine::SqlMemoryTableProvider provider = [] {
    dbengine::SqlMemoryTableProvider p;
    using T = SqlColumnType;
    p.addTable("Table1",
               {{"ID", T::kInteger, 7, 0}, {"Caption", T::kWideText, 4, 50}, {"Guid", T::kAnsiText, 36, 38},
                {"Tags", T::kWideMemo, 35, 0}, {"Encrypt", T::kBoolean, 23, 0}, {"CDate", T::kDateTime, 27, 0},
                {"Score", T::kFloat, 21, 0}, {"Data", T::kBlob, 31, 0}, {"Note", T::kAnsiMemo, 33, 0},
                {"Day", T::kDate, 25, 0}, {"Raw", T::kBytes, 29, 4}},
               {{SqlValue::integer(1), SqlValue::wideText(u"one"),
                 SqlValue::ansiText("{0000000A-0000-4000-8000-0000000000AB}"), wideMemo(u",a,b,"), SqlValue::boolean(true),
                 SqlValue::dateTime({736148, 5}), SqlValue::real(1.5), SqlValue(), SqlValue(), SqlValue::dateTime({736148, 0}),
                 SqlValue::bytes("ab\0c")},
                {SqlValue::integer(2), SqlValue(), SqlValue(), SqlValue(), SqlValue::boolean(false), SqlValue(),
                 SqlValue::real(-0.0), SqlValue::blob(std::make_shared<dbengine::SqlMemoryBlob>(std::vector<uint8_t>{1})),
                 SqlValue::blob(std::make_shared<dbengine::SqlMemoryBlob>(std::vector<uint8_t>{'x', 0x80})),
                 SqlValue(), SqlValue()},
                {SqlValue::integer(-7), SqlValue::wideText(u"\xD800x"), SqlValue::ansiText("\xff"), wideMemo(u"%_"),
                 SqlValue(), SqlValue::dateTime({1, 86399999}), SqlValue::real(1e308), SqlValue(), SqlValue(),
                 SqlValue::dateTime({3000000, 0}), SqlValue::bytes("zz")}});
    p.addTable("HeadTable", {{"Bits", T::kInteger, 7, 0}, {"Tags", T::kWideMemo, 35, 0}}, {});
    return p;
  }();
  return provider;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view sql(reinterpret_cast<const char*>(data), size);
  static const dbengine::SqlCollation collation("en_US");
  try {
    dbengine::TABSQuery query(tables());
    query.SetCollation(&collation);
    query.SQL = std::string(sql);
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
      for (size_t i = 0; i < query.FieldCount(); ++i) {
        (void)query.Fields(i).AsString();
        (void)query.Fields(i).AsLargeInt();
        (void)query.Fields(i).AsDateTime();
      }
    }
  } catch (const dbengine::EABSException&) {
  }
  return 0;
}
