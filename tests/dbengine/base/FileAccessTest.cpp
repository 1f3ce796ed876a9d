// The storage layer: short reads, injected faults and locks behave as the readers expect.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "dbengine/base/ByteReader.h"
#include "dbengine/base/DiskFile.h"
#include "dbengine/base/FaultyFile.h"
#include "dbengine/base/MemoryFile.h"

using namespace dbengine;

// A read that runs past the end succeeds and returns what exists: asking for 8 bytes at offset 1
// of 3 gives 2, and offset 10 gives 0.
TEST(MemoryFile, ShortReadAtEndIsNotAnError) {
  MemoryFile file({1, 2, 3});
  uint8_t buffer[8] = {};
  auto r = file.readAt(1, buffer, 8);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.bytes, 2u);
  EXPECT_EQ(buffer[0], 2);
  EXPECT_EQ(file.readAt(10, buffer, 8).bytes, 0u);
}

// With Fail and 2, only the second readAt fails; the calls before and after it pass through.
TEST(FaultyFile, FailsOnlyTheChosenCall) {
  FaultyFile file(std::make_unique<MemoryFile>(std::vector<uint8_t>(16, 7)), FaultyFile::Fault::Fail, 2);
  uint8_t buffer[4];
  EXPECT_TRUE(file.readAt(0, buffer, 4).ok);
  EXPECT_FALSE(file.readAt(0, buffer, 4).ok);
  EXPECT_TRUE(file.readAt(0, buffer, 4).ok);
}

// With ShortRead and 1, the first read of 8 bytes returns only 4.
TEST(FaultyFile, ShortensTheChosenRead) {
  FaultyFile file(std::make_unique<MemoryFile>(std::vector<uint8_t>(16, 7)), FaultyFile::Fault::ShortRead, 1);
  uint8_t buffer[8];
  EXPECT_EQ(file.readAt(0, buffer, 8).bytes, 4u);
}

// On the 5-byte file, a read of 5 at offset 1 returns 4; a missing path gives null, with ok false
// and a nonzero OS error.
TEST(DiskFile, ReadsAndReportsMissingFile) {
  const std::string path = ::testing::TempDir() + "/diskfile.bin";
  std::ofstream(path, std::ios::binary) << "hello";
  IoResult error;
  auto file = DiskFile::open(path, DiskFile::Access::ReadOnly, error);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), 5);
  char buffer[5];
  EXPECT_EQ(file->readAt(1, buffer, 5).bytes, 4u);
  EXPECT_TRUE(file->lockByte(2));
  EXPECT_TRUE(file->unlockByte(2));
  EXPECT_FALSE(DiskFile::open(path + ".missing", DiskFile::Access::ReadOnly, error));
  EXPECT_FALSE(error.ok);
  EXPECT_NE(error.osError, 0);
  std::remove(path.c_str());
}

// u16 reads little-endian, so 34 12 gives 0x1234; with one byte left, u16 raises the code given to
// the constructor, 20237 for kInvalidDatabaseFormat.
TEST(ByteReader, RaisesTheCallersCodeWhenTruncated) {
  const uint8_t data[] = {0x34, 0x12, 0xff};
  ByteReader reader(data, dbengine::ErrorCode::kInvalidDatabaseFormat);
  EXPECT_EQ(reader.u16(), 0x1234);
  EXPECT_EQ(reader.remaining(), 1u);
  try {
    reader.u16();
    FAIL();
  } catch (const EABSException& e) {
    EXPECT_EQ(e.code(), 20237);
  }
  EXPECT_EQ(reader.u8(), 0xff);  // a failed read consumes nothing
}

// fields() reads each argument at its own width, in order: 1, 2 and 4 bytes, where fe ff ff ff is
// -2; an int16 with one byte left throws and leaves that byte unread.
TEST(ByteReader, FieldsReadInOrderEachAsItsType) {
  const uint8_t data[] = {0x01, 0x34, 0x12, 0xfe, 0xff, 0xff, 0xff, 0x09};
  ByteReader reader(data, dbengine::ErrorCode::kInvalidDatabaseFormat);
  uint8_t first = 0;
  uint16_t second = 0;
  int32_t third = 0;
  reader.fields(first, second, third);
  EXPECT_EQ(first, 0x01);
  EXPECT_EQ(second, 0x1234);
  EXPECT_EQ(third, -2);
  int16_t tooWide = 0;
  EXPECT_THROW(reader.fields(tooWide), EABSException);
  EXPECT_EQ(reader.u8(), 0x09);
}
