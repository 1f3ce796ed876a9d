// Finds, in one pass over a value, which of many "%infix%" LIKE patterns match it: an
// Aho-Corasick automaton over the infixes, where characters are compared under the collation
// (a value character takes the class of the pattern characters it equals). Counting tags asks
// dozens of such patterns of every row; testing them one by one cost a scan of the value per
// pattern.
//
// Only infixes of literal characters go in; a pattern with "_" or another "%" inside is left to
// LikePattern. Collation equality of single characters is an equivalence (equal sort keys),
// which is what lets a character belong to one class only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dbengine/sql/SqlCollation.h"

namespace dbengine {

class LikeInfixAutomaton {
 public:
  // `infixes[i]` is the literal middle of pattern i (not empty). `collation` must outlive the
  // automaton. When the infixes would need a table larger than a fixed budget, the automaton
  // is not built (built() is false) and the caller matches the patterns one by one.
  LikeInfixAutomaton(const std::vector<std::u32string>& infixes, const SqlCollation& collation);

  bool built() const { return built_; }

  // Calls found(i) once for every infix i that occurs in `value`, in no particular order.
  // Not thread-safe: it caches the classes of characters outside ASCII.
  template <typename Found>
  void findAll(std::u32string_view value, Found&& found) {
    ++pass_;
    int32_t state = 0;
    for (char32_t c : value) {
      state = next_[static_cast<size_t>(state) * alphabet_ + classOf(c)];
      for (int32_t s = hasOutput_[static_cast<size_t>(state)] ? state
                                                              : outputLink_[static_cast<size_t>(state)];
           s > 0; s = outputLink_[static_cast<size_t>(s)]) {
        for (int32_t k = outputStart_[static_cast<size_t>(s)]; k < outputStart_[static_cast<size_t>(s) + 1];
             ++k) {
          const auto pattern = static_cast<size_t>(outputs_[static_cast<size_t>(k)]);
          if (lastPass_[pattern] == pass_) continue;
          lastPass_[pattern] = pass_;
          found(pattern);
        }
      }
    }
  }

 private:
  size_t classOf(char32_t c) {
    if (c < kAscii) return asciiClass_[c];
    return otherClass(c);
  }
  size_t otherClass(char32_t c);

  static constexpr char32_t kAscii = 128;

  const SqlCollation* collation_;
  bool built_ = false;
  std::vector<char32_t> classChars_;  // one pattern character of each class
  size_t alphabet_ = 1;               // classes, plus the last one for "no pattern character"
  uint16_t asciiClass_[kAscii] = {};
  std::unordered_map<char32_t, size_t> otherClasses_;  // bounded cache
  std::vector<int32_t> next_;                          // state * alphabet_ + class -> state
  std::vector<uint8_t> hasOutput_;                     // the state ends an infix itself
  std::vector<int32_t> outputLink_;   // nearest shorter suffix state that ends one; 0 for none
  std::vector<int32_t> outputStart_;  // the state's own infixes: outputs_[start[s], start[s + 1])
  std::vector<int32_t> outputs_;
  std::vector<uint64_t> lastPass_;  // per infix: the pass that last reported it
  uint64_t pass_ = 0;
};

}  // namespace dbengine
