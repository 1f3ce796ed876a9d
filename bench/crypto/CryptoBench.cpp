// Page decipherment against the bare block transform: every page data area of a 100 MB
// database image, per cipher number. The goal is the page path within 1.1x of a loop that
// only runs the primitive over the same blocks (one extra block per page for the keystream
// tail), i.e. the chaining, the kept key schedule and the feedback reset cost next to nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "dbengine/crypto/BlockCipherFactory.h"
#include "dbengine/crypto/DatabaseCipher.h"
#include "dbengine/crypto/KeyDerivation.h"

namespace {

constexpr size_t kPageSize = 4096;
constexpr size_t kPageHeaderSize = 40;
constexpr size_t kImageBytes = 100u << 20;
constexpr size_t kPageCount = kImageBytes / kPageSize;

std::vector<uint8_t>& image() {
  static std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> out(kPageCount * kPageSize);
    uint32_t seed = 12345;
    for (auto& b : out) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    return out;
  }();
  return bytes;
}

std::span<uint8_t> dataArea(size_t page) {
  return std::span(image()).subspan(page * kPageSize + kPageHeaderSize, kPageSize - kPageHeaderSize);
}

void setCounters(benchmark::State& state) {
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageCount * (kPageSize - kPageHeaderSize));
}

void BM_BareBlockTransform(benchmark::State& state) {
  const auto& info = dbengine::cryptoAlgorithmInfo(static_cast<uint8_t>(state.range(0)));
  const auto cipher = dbengine::makeBlockCipher(info, dbengine::deriveKey(info, "benchmark"));
  const size_t b = cipher.blockSize();
  uint8_t stream[dbengine::kMaxCipherBlockSize];
  image();  // built outside the timed loop
  for (auto _ : state) {
    for (size_t page = 0; page < kPageCount; ++page) {
      auto data = dataArea(page);
      size_t pos = 0;
      for (; data.size() - pos >= b; pos += b) cipher.decryptor->ProcessBlock(data.data() + pos);
      if (pos < data.size()) cipher.encryptor->ProcessBlock(data.data(), stream);
    }
    benchmark::DoNotOptimize(image().data());
    benchmark::DoNotOptimize(stream);
  }
  state.SetLabel(info.name);
  setCounters(state);
}

void BM_PageDecipher(benchmark::State& state) {
  const auto cipher = dbengine::DatabaseCipher::create(static_cast<uint8_t>(state.range(0)), "benchmark");
  image();
  for (auto _ : state) {
    for (size_t page = 0; page < kPageCount; ++page) cipher->decipher(dataArea(page));
    benchmark::DoNotOptimize(image().data());
  }
  state.SetLabel(dbengine::cryptoAlgorithmInfo(cipher->cipherNumber()).name);
  setCounters(state);
}

// What keying per page (digest and key schedule for every page read) would cost instead.
void BM_PageDecipherRekeyed(benchmark::State& state) {
  const auto number = static_cast<uint8_t>(state.range(0));
  image();
  for (auto _ : state) {
    for (size_t page = 0; page < kPageCount; ++page) {
      dbengine::DatabaseCipher::create(number, "benchmark")->decipher(dataArea(page));
    }
    benchmark::DoNotOptimize(image().data());
  }
  state.SetLabel(dbengine::cryptoAlgorithmInfo(number).name);
  setCounters(state);
}

void BM_PageEncipher(benchmark::State& state) {
  const auto cipher = dbengine::DatabaseCipher::create(static_cast<uint8_t>(state.range(0)), "benchmark");
  image();
  for (auto _ : state) {
    for (size_t page = 0; page < kPageCount; ++page) cipher->encipher(dataArea(page));
    benchmark::DoNotOptimize(image().data());
  }
  state.SetLabel(dbengine::cryptoAlgorithmInfo(cipher->cipherNumber()).name);
  setCounters(state);
}

void ciphers(benchmark::internal::Benchmark* bench) {
  for (int number : {0, 1, 2, 4, 5, 6, 7}) bench->Arg(number);
  bench->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

}  // namespace

BENCHMARK(BM_BareBlockTransform)->Apply(ciphers);
BENCHMARK(BM_PageDecipher)->Apply(ciphers);
BENCHMARK(BM_PageDecipherRekeyed)->Apply(ciphers);
BENCHMARK(BM_PageEncipher)->Apply(ciphers);
