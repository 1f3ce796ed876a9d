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
    dbengine::raiseError(dbengine::ErrorCode::kInvalidFileFormat, {"ABCDEFGHIJKLMNOP", "ABS0LUTEDATABASE"});
    FAIL();
  } catch (const EABSException& e) {
    EXPECT_EQ(e.code(), 10470);
    EXPECT_STREQ(e.what(),
                 "Invalid file format. Found signature: 'ABCDEFGHIJKLMNOP', expected: 'ABS0LUTEDATABASE'");
  }
}

TEST(ErrorTable, KeepsBarePercentLiteral) {
  auto e = dbengine::makeError(dbengine::ErrorCode::kInternalFileChainShort, {100, 50, 100});
  EXPECT_EQ(e.message(), "Cannot Read % bytes from internal file. FileSize=100. ReadSize=50, Count=100");
}

TEST(ErrorTable, UnknownCodeStillCarriesIt) {
  auto e = dbengine::makeError(static_cast<dbengine::ErrorCode>(99999));
  EXPECT_EQ(e.code(), 99999);
  EXPECT_NE(e.message().find("99999"), std::string::npos);
}

#include <zlib.h>

#include "dbengine/base/EngineCrc.h"

// The engine CRC is zlib's polynomial without the complements, so a zlib-style CRC of the
// same bytes must not match it.
TEST(EngineCrc, DiffersFromZlibByTheComplements) {
  const std::string text = "123456789";
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  const uint32_t zlibStyle = crc32(0, bytes.data(), bytes.size());
  EXPECT_EQ(zlibStyle, 0xCBF43926u);
  EXPECT_NE(dbengine::engineCrc(bytes), zlibStyle);
  EXPECT_EQ(dbengine::engineCrc({}), 0u);
  // Reference: bitwise CRC with register 0 and no final complement.
  uint32_t reference = 0;
  for (uint8_t b : bytes) {
    reference ^= b;
    for (int i = 0; i < 8; ++i) reference = (reference >> 1) ^ (0xEDB88320u & (0u - (reference & 1u)));
  }
  EXPECT_EQ(dbengine::engineCrc(bytes), reference);
  // Continuing over a split gives the same result as one call.
  EXPECT_EQ(dbengine::engineCrc(bytes.subspan(4), dbengine::engineCrc(bytes.first(4))), reference);
}
