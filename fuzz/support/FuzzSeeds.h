// Seed inputs made by the write side, for a fuzz target to hand to its corpus. A target lists
// its seeds once:
//
//   QV_FUZZ_SEEDS(([] {
//     qvfuzz::Seeds seeds;
//     seeds.add("sound-book", someWriterOutput);
//     return seeds;
//   }))
//
// Run with QV_FUZZ_WRITE_SEEDS=DIR, the target writes every seed as DIR/NAME and exits before
// fuzzing (scripts/fuzz-smoke does this for each target); otherwise nothing changes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvfuzz {

class Seeds {
 public:
  void add(std::string name, std::vector<uint8_t> bytes) {
    seeds_.emplace_back(std::move(name), std::move(bytes));
  }
  void add(std::string name, std::string_view text) {
    add(std::move(name), std::vector<uint8_t>(text.begin(), text.end()));
  }
  // A seed of `prefix` followed by `bytes`, for targets whose first byte picks a mode.
  void add(std::string name, std::vector<uint8_t> prefix, const std::vector<uint8_t>& bytes) {
    prefix.insert(prefix.end(), bytes.begin(), bytes.end());
    add(std::move(name), std::move(prefix));
  }

  // Writes each seed into `folder`; returns false when one cannot be written.
  bool writeTo(const std::string& folder) const {
    for (const auto& [name, bytes] : seeds_) {
      std::FILE* file = std::fopen((folder + "/seed-" + name).c_str(), "wb");
      if (!file) return false;
      const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
      if (std::fclose(file) != 0 || !written) return false;
    }
    return true;
  }

 private:
  std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds_;
};

}  // namespace qvfuzz

#define QV_FUZZ_SEEDS(makeSeeds)                                     \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {               \
    if (const char* folder = std::getenv("QV_FUZZ_WRITE_SEEDS")) {   \
      std::exit(qvfuzz::Seeds(makeSeeds()).writeTo(folder) ? 0 : 1); \
    }                                                                \
    return 0;                                                        \
  }
