// The error table and message formatting every engine error goes through.
#include <gtest/gtest.h>

#include "dbengine/base/ErrorTable.h"

namespace dbengine {
bool errorTableIsSorted();
}

using dbengine::EABSException;

TEST(ErrorTable, IsSortedForLookup) { EXPECT_TRUE(dbengine::errorTableIsSorted()); }

TEST(ErrorTable, FillsPlaceholdersInOrder) {
  try {
    dbengine::raiseError(10470, {"ABCDEFGHIJKLMNOP", "ABS0LUTEDATABASE"});
    FAIL();
  } catch (const EABSException& e) {
    EXPECT_EQ(e.code(), 10470);
    EXPECT_STREQ(e.what(), "Invalid file format. Found signature: 'ABCDEFGHIJKLMNOP', expected: 'ABS0LUTEDATABASE'");
  }
}

TEST(ErrorTable, KeepsBarePercentLiteral) {
  auto e = dbengine::makeError(30388, {100, 50, 100});
  EXPECT_EQ(e.message(), "Cannot Read % bytes from internal file. FileSize=100. ReadSize=50, Count=100");
}

TEST(ErrorTable, UnknownCodeStillCarriesIt) {
  auto e = dbengine::makeError(99999);
  EXPECT_EQ(e.code(), 99999);
  EXPECT_NE(e.message().find("99999"), std::string::npos);
}
