// Finding the database inside a host file: fast path, scan, windows, decoys.
#include <gtest/gtest.h>

#include <cstring>

#include "dbengine/file/TABSDatabaseFile.h"
#include "dbwriter/DatabaseBuilder.h"
#include "tests/dbengine/support/EngineTestSupport.h"

using namespace dbengine;
using namespace enginetest;

namespace {

const std::string kSignature = "ABS0LUTEDATABASE";

std::vector<uint8_t> hostBytes(size_t size) {
  std::vector<uint8_t> host(size);
  for (size_t i = 0; i < size; ++i) host[i] = static_cast<uint8_t>((i * 7 + 3) % 251);
  return host;
}

void putSignature(std::vector<uint8_t>& bytes, size_t at, uint8_t after0, uint8_t after1) {
  std::memcpy(bytes.data() + at, kSignature.data(), kSignature.size());
  bytes[at + 16] = after0;
  bytes[at + 17] = after1;
}

struct SearchResult {
  bool found;
  int64_t offset;
  int64_t positionAfter;
};

SearchResult search(std::vector<uint8_t> bytes) {
  MemoryFileOpener opener;
  opener.addBytes("host", std::move(bytes));
  TABSDatabaseFile file(testHooks(opener));
  file.OpenFile("host", TABSAccessMode::amReadOnly, TABSShareMode::smShareDenyNone);
  file.SetPosition(1234);
  int64_t offset = -1;
  const bool found = file.FindSignature(offset);
  return {found, offset, file.GetPosition()};
}

}  // namespace

TEST(FindSignature, StandaloneDatabaseNeedsOnlyTheFirstRead) {
  auto plan = std::make_shared<FaultPlan>();
  MemoryFileOpener opener;
  addPlanned(opener, "db", dbwriter::DatabaseBuilder().build(), plan);
  TABSDatabaseFile file(testHooks(opener));
  file.OpenFile("db", TABSAccessMode::amReadOnly, TABSShareMode::smShareDenyNone);
  int64_t offset = -1;
  EXPECT_TRUE(file.FindSignature(offset));
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(plan->reads, 1);
}

// Offsets of the real header inside host files, each with the decoys that must be skipped.
struct ScanCase {
  const char* name;
  size_t hostSize;
  std::vector<size_t> decoys;  // signature followed by a terminator, not 76, 0
  size_t databaseAt;
};

class SignatureScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(SignatureScan, FindsTheFirstSignatureFollowedByTheHeaderSize) {
  const ScanCase& c = GetParam();
  auto bytes = hostBytes(c.hostSize);
  for (size_t decoy : c.decoys) putSignature(bytes, decoy, 0, 0);
  putSignature(bytes, c.databaseAt, 76, 0);
  const auto result = search(bytes);
  EXPECT_TRUE(result.found);
  EXPECT_EQ(result.offset, static_cast<int64_t>(c.databaseAt));
  EXPECT_EQ(result.positionAfter, 1234) << "file position must be restored";
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, SignatureScan,
    ::testing::Values(ScanCase{"AfterHost", 50000, {}, 30000},
                      ScanCase{"HostHoldsSignatureText", 50000, {100, 20000}, 30000},
                      ScanCase{"DecoyAtOffsetZero", 50000, {0}, 12345},
                      // Straddles the first window end (9,984 + 16 overlap): found in window two.
                      ScanCase{"AcrossWindowBoundary", 50000, {}, 9990},
                      ScanCase{"LastOffsetOfFirstWindow", 50000, {}, 9984},
                      // HeaderSize bytes lie past the 10,000-byte window: still read from the file.
                      ScanCase{"HeaderSizePastWindowEnd", 50000, {}, 9984 + 9984 - 16},
                      // Around the internal read chunk of 4 MiB.
                      ScanCase{"AcrossLargeChunk", (5u << 20), {(4u << 20) - 20}, (4u << 20) - 17},
                      ScanCase{"HeaderSizeAcrossLargeChunk", (5u << 20), {}, (4u << 20) - 16},
                      ScanCase{"AtVeryEnd", 20000, {}, 20000 - 18}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FindSignature, ReportsFailureWhenNothingMatches) {
  auto bytes = hostBytes(30000);
  putSignature(bytes, 500, 0, 0);
  // Signature and a 76 in the last byte: the int16 would run past the end of the file.
  std::memcpy(bytes.data() + 30000 - 17, kSignature.data(), kSignature.size());
  bytes[30000 - 1] = 76;
  const auto result = search(bytes);
  EXPECT_FALSE(result.found);
  EXPECT_EQ(result.offset, 0);
  EXPECT_EQ(result.positionAfter, 1234);
}

TEST(FindSignature, ShortAndEmptyFiles) {
  EXPECT_FALSE(search({}).found);
  EXPECT_FALSE(search(std::vector<uint8_t>(kSignature.begin(), kSignature.end())).found);
  std::vector<uint8_t> exact(kSignature.begin(), kSignature.end());
  exact.push_back(76);
  exact.push_back(0);
  const auto result = search(exact);
  EXPECT_TRUE(result.found);
  EXPECT_EQ(result.offset, 0);
}

// The chunked scan must find exactly what a byte-by-byte scan of every offset finds: signatures
// scattered at random and around every internal chunk boundary, real and decoy alike.
TEST(FindSignature, AgreesWithANaiveScan) {
  const auto naive = [](const std::vector<uint8_t>& bytes) -> int64_t {
    for (size_t o = 0; o + 18 <= bytes.size(); ++o) {
      if (std::memcmp(bytes.data() + o, kSignature.data(), 16) == 0 && bytes[o + 16] == 76 &&
          bytes[o + 17] == 0) {
        return static_cast<int64_t>(o);
      }
    }
    return -1;
  };
  uint32_t seed = 12345;
  const auto next = [&seed](uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  constexpr size_t kChunkStep = 128 * 1024 - 15;
  for (int round = 0; round < 60; ++round) {
    auto bytes = hostBytes(300'000 + next(300'000));
    std::vector<size_t> places;
    for (size_t boundary = kChunkStep; boundary + 40 < bytes.size(); boundary += kChunkStep) {
      places.push_back(boundary - 18 + next(22));
    }
    for (int k = 0; k < 4; ++k) places.push_back(next(static_cast<uint32_t>(bytes.size() - 18)));
    for (size_t at : places) {
      const uint32_t kind = next(3);
      putSignature(bytes, at, kind == 0 ? 76 : 0, kind == 2 ? 1 : 0);
    }
    const int64_t expected = naive(bytes);
    const auto result = search(bytes);
    EXPECT_EQ(result.found, expected >= 0) << round;
    EXPECT_EQ(result.offset, std::max<int64_t>(expected, 0)) << round;
  }
}
