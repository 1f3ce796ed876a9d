// Throughput of the data layer's byte paths against their bare library calls (the overhead of
// chunking and stream interfaces), and linking time of large item trees.
#include <benchmark/benchmark.h>
#include <cryptopp/aes.h>
#include <cryptopp/modes.h>
#include <zlib.h>

#include <random>

#include "bookbuilder/AttachmentPacker.h"
#include "bookbuilder/ContentEncryptor.h"
#include "notesdata/attach/AttachmentUnpacker.h"
#include "notesdata/cipher/ContentCipher.h"
#include "notesdata/records/ItemTree.h"

namespace {

// Sixteen MiB of input (16 << 20 = 16,777,216 bytes), shared by the decrypt and inflate benchmarks
// and their bare-library counterparts.
constexpr size_t kDataSize = 16 << 20;

// Built once on the first call and reused by every benchmark; the fixed seed 7 makes the bytes the
// same on every run.
const std::vector<uint8_t>& plainData() {
  static const std::vector<uint8_t> data = [] {
    std::vector<uint8_t> d(kDataSize);
    std::mt19937 rng(7);
    // rng() % 18 picks only indices 0 to 17, so the literal's terminating NUL is never chosen and
    // the data holds only those 18 text characters.
    for (size_t i = 0; i < d.size(); ++i) d[i] = static_cast<uint8_t>("abcdefgh ijklmnop\n"[rng() % 18]);
    return d;
  }();
  return data;
}

// Discards what it is given, so only the producer is measured.
class NullSink : public notesdata::ByteSink {
 public:
  // DoNotOptimize keeps the call, and the bytes handed to it, from being optimised away.
  void write(std::span<const uint8_t> bytes) override { benchmark::DoNotOptimize(bytes.data()); }
};

void BM_DecryptContent(benchmark::State& state) {
  auto stored = bookbuilder::EncryptContent(plainData(), "pw");
  for (auto _ : state) {
    // A fresh source each iteration, since reading consumes it.
    notesdata::MemorySource source(stored);
    NullSink sink;
    notesdata::DecryptContent(source, "pw", sink);
  }
  // Counted as the stored (encrypted) size, the same figure BM_BareAesEcb reports, so the two
  // rates compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stored.size()));
}
BENCHMARK(BM_DecryptContent)->Unit(benchmark::kMillisecond);

void BM_BareAesEcb(benchmark::State& state) {
  auto stored = bookbuilder::EncryptContent(plainData(), "pw");
  auto key = notesdata::MakeContentKey("pw");
  std::vector<uint8_t> out(stored.size());
  for (auto _ : state) {
    // Built inside the loop, so each iteration also pays for setting up the key.
    CryptoPP::ECB_Mode<CryptoPP::AES>::Decryption aes(key.data(), key.size());
    // ECB works on whole 16-byte blocks, so any tail is dropped: a 40-byte input would decrypt
    // only 32 bytes.
    aes.ProcessData(out.data(), stored.data(), stored.size() - stored.size() % 16);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stored.size()));
}
BENCHMARK(BM_BareAesEcb)->Unit(benchmark::kMillisecond);

void BM_InflateAttachment(benchmark::State& state) {
  auto packed = bookbuilder::PackAttachment(plainData());
  for (auto _ : state) {
    notesdata::MemorySource source(packed);
    NullSink sink;
    notesdata::InflateAttachment(source, sink);
  }
  // Counted as the unpacked size, as in BM_BareUncompress.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataSize));
}
BENCHMARK(BM_InflateAttachment)->Unit(benchmark::kMillisecond);

void BM_BareUncompress(benchmark::State& state) {
  auto packed = bookbuilder::PackAttachment(plainData());
  std::vector<uint8_t> out(kDataSize);
  for (auto _ : state) {
    // Reset every iteration, because uncompress overwrites it with the length it produced.
    uLongf size = static_cast<uLongf>(out.size());
    uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataSize));
}
BENCHMARK(BM_BareUncompress)->Unit(benchmark::kMillisecond);

// state.range(0) items: a random tree (each item under an earlier one, rows shuffled) or,
// with range(1) set, one chain whose rows come child first.
void BM_BuildItemTree(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  std::vector<notesdata::ItemLink> rows;
  std::mt19937 rng(11);
  for (int32_t id = 1; id <= count; ++id) {
    // A random parent lies in [0, id - 1], so the tree always links back to earlier ids; id 1
    // always gets parent 0, since rng() % 1 is 0.
    int32_t parent = state.range(1) ? id - 1 : static_cast<int32_t>(rng() % static_cast<uint32_t>(id));
    rows.push_back({id, parent});
  }
  if (state.range(1)) {
    // Reversed, the deepest child comes first and every row appears before its parent.
    std::reverse(rows.begin(), rows.end());
  } else {
    std::shuffle(rows.begin(), rows.end(), rng);
  }
  for (auto _ : state) benchmark::DoNotOptimize(notesdata::BuildItemTree(rows));
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BuildItemTree)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
