// The writer's images checked byte by byte against the format, independently of the readers:
// header area, page headers, free-space map placement and bits, executable databases.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "dbwriter/DatabaseBuilder.h"

using dbengine::PageType;
using dbwriter::DatabaseBuilder;

namespace {

template <typename T>
T read(const std::vector<uint8_t>& image, size_t offset) {
  T value;
  std::memcpy(&value, image.data() + offset, sizeof value);
  return value;
}

}  // namespace

TEST(DatabaseBuilder, HeaderAreaLayout) {
  dbwriter::DatabaseOptions options;
  options.state = 9;
  const auto image = DatabaseBuilder(options).build();
  EXPECT_EQ(std::string(image.begin(), image.begin() + 16), "ABS0LUTEDATABASE");
  EXPECT_EQ(read<int16_t>(image, 16), 76);
  EXPECT_EQ(read<double>(image, 18), 6.2);
  EXPECT_EQ(read<uint16_t>(image, 26), 4096);
  EXPECT_EQ(read<uint16_t>(image, 28), 8);
  EXPECT_EQ(read<int32_t>(image, 30), 5);  // PFS, EAM, directory, sessions, table list
  EXPECT_EQ(read<int32_t>(image, 34), 4);
  EXPECT_EQ(read<int32_t>(image, 38), 9);
  EXPECT_EQ(image[42], 2);
  EXPECT_EQ(image[43], 0);
  EXPECT_EQ(read<int16_t>(image, 76), 280);
  EXPECT_EQ(read<int16_t>(image, 356), 20);
  EXPECT_EQ(read<int32_t>(image, 376), 127);
  EXPECT_EQ(image.size(), 380u + 5 * 4096);
}

TEST(DatabaseBuilder, PageHeadersAndInternalFiles) {
  DatabaseBuilder builder;
  builder.addTable({"Items", 3, 10, 11, 12});
  const auto image = builder.build();
  const auto page = [](int n) { return 380 + static_cast<size_t>(n) * 4096; };
  EXPECT_EQ(std::string(image.begin() + page(2), image.begin() + page(2) + 4), "ABSP");
  EXPECT_EQ(read<uint16_t>(image, page(2) + 8), 4);
  EXPECT_EQ(read<int32_t>(image, page(2) + 10), -1);
  EXPECT_EQ(read<int32_t>(image, page(2) + 22), -1);
  EXPECT_EQ(read<int32_t>(image, page(2) + 26), -1);
  // System directory: (2, page 3) and (1, page 4).
  EXPECT_EQ(image[page(2) + 40], 10);
  EXPECT_EQ(read<int32_t>(image, page(2) + 41), 10);
  EXPECT_EQ(image[page(2) + 50], 2);
  EXPECT_EQ(read<int32_t>(image, page(2) + 51), 3);
  EXPECT_EQ(image[page(2) + 55], 1);
  EXPECT_EQ(read<int32_t>(image, page(2) + 56), 4);
  // Table list item: length-prefixed name, then id and the three start pages.
  EXPECT_EQ(read<int32_t>(image, page(4) + 41), 272);
  EXPECT_EQ(image[page(4) + 50], 5);
  EXPECT_EQ(std::string(image.begin() + page(4) + 51, image.begin() + page(4) + 56), "Items");
  EXPECT_EQ(read<int32_t>(image, page(4) + 50 + 256), 3);
  EXPECT_EQ(read<int32_t>(image, page(4) + 50 + 268), 12);
}

TEST(DatabaseBuilder, FreeSpaceMapPagesKeepTheirPlacesAndBits) {
  // 64-byte pages: 24 data bytes, so a PFS page covers 192 pages and an EAM page 768.
  dbwriter::DatabaseOptions options;
  options.pageSize = 64;
  DatabaseBuilder builder(options);
  builder.allocateZeroPage();  // page 5: never written, so free
  while (builder.pageCount() < 800) builder.allocatePage(PageType::kTableRecord);
  const auto image = builder.build();
  const auto type = [&](int n) { return read<uint16_t>(image, 380 + static_cast<size_t>(n) * 64 + 8); };
  const auto data = [&](int n, int i) {
    return image[380 + static_cast<size_t>(n) * 64 + 40 + static_cast<size_t>(i)];
  };
  EXPECT_EQ(type(0), 3);
  EXPECT_EQ(type(1), 2);
  EXPECT_EQ(type(192), 3);
  EXPECT_EQ(type(384), 3);
  EXPECT_EQ(type(768), 3);
  EXPECT_EQ(type(769), 2);
  EXPECT_EQ(type(193), 10);
  // PFS bits: pages 0-4 and 6-7 in use, page 5 free.
  EXPECT_EQ(data(0, 0), 0b11011111);
  EXPECT_EQ(data(192, 0), 0xFF);
  // EAM: extent 0 (pages 0-7) is not full because of page 5; extent 1 is full.
  EXPECT_EQ(data(1, 0) & 0x3, 1);
  EXPECT_EQ((data(1, 0) >> 2) & 0x3, 3);
  // The second EAM page (at 769) maps the extents from page 768 on.
  EXPECT_EQ(data(769, 0) & 0x3, 3);
  EXPECT_EQ(data(1, 23), 0xFF) << "the first EAM page's last byte: extents 92-95, all full";
}

TEST(DatabaseBuilder, LongTransactedFilesChainAndCompress) {
  DatabaseBuilder builder;
  std::vector<uint8_t> content(10000, 'x');
  const int32_t plain = builder.writeTransactedFile(PageType::kTableMetaData, content);
  const int32_t packed =
      builder.writeTransactedFile(PageType::kTableMetaData, content, dbwriter::Compression::kZlib);
  const auto image = builder.build();
  const auto page = [](int n) { return 380 + static_cast<size_t>(n) * 4096; };
  EXPECT_EQ(read<int32_t>(image, page(plain) + 10), plain + 1);
  EXPECT_EQ(read<int32_t>(image, page(plain + 1) + 10), plain + 2);
  EXPECT_EQ(read<int32_t>(image, page(plain + 2) + 10), -1);
  EXPECT_LT(read<int32_t>(image, page(packed) + 41), 200);
  EXPECT_EQ(read<int32_t>(image, page(packed) + 45), 10000);
  EXPECT_EQ(image[page(packed) + 49], 1);
}

TEST(DatabaseBuilder, ExecutableDatabaseIsStubThenDatabase) {
  const std::string stub = ::testing::TempDir() + "/qv_stub.bin";
  const std::string exe = ::testing::TempDir() + "/qv_exe.bin";
  std::ofstream(stub, std::ios::binary) << "MZ stub program";
  DatabaseBuilder builder;
  builder.MakeExecutableDatabase(stub, exe);
  std::ifstream in(exe, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const auto database = builder.build();
  EXPECT_EQ(bytes, dbwriter::appendToHost(std::vector<uint8_t>{'M', 'Z', ' ', 's', 't', 'u', 'b', ' ', 'p',
                                                               'r', 'o', 'g', 'r', 'a', 'm'},
                                          database));
  std::remove(stub.c_str());
  std::remove(exe.c_str());
}
