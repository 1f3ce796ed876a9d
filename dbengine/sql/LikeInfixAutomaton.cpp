// The automaton's tables: character classes, the trie of the infixes, and the transitions and
// output links filled in breadth-first, so matching never follows a failure link.
#include "dbengine/sql/LikeInfixAutomaton.h"

#include <deque>

namespace dbengine {
namespace {

// Beyond these the tables would cost more than matching the patterns one by one.
constexpr size_t kMaxClasses = 1024;
constexpr size_t kMaxCells = size_t{1} << 22;
// Characters outside ASCII whose class is remembered; a text of many distinct ones starts over.
constexpr size_t kMaxCachedChars = 65536;

}  // namespace

LikeInfixAutomaton::LikeInfixAutomaton(const std::vector<std::u32string>& infixes,
                                       const SqlCollation& collation)
    : collation_(&collation), lastPass_(infixes.size(), 0) {
  // Classes: each pattern character joins the class of the first one it equals.
  std::vector<std::vector<size_t>> classed(infixes.size());
  size_t length = 0;
  for (size_t i = 0; i < infixes.size(); ++i) {
    if (infixes[i].empty()) return;
    length += infixes[i].size();
    for (char32_t c : infixes[i]) {
      size_t k = 0;
      while (k < classChars_.size() && !collation.charsEqual(classChars_[k], c)) ++k;
      if (k == classChars_.size()) {
        if (classChars_.size() == kMaxClasses) return;
        classChars_.push_back(c);
      }
      classed[i].push_back(k);
    }
  }
  alphabet_ = classChars_.size() + 1;
  const size_t states = length + 1;
  if (states > kMaxCells / alphabet_) return;

  const auto other = static_cast<uint16_t>(classChars_.size());
  for (char32_t c = 0; c < kAscii; ++c) {
    asciiClass_[c] = other;
    for (size_t k = 0; k < classChars_.size(); ++k) {
      if (collation.charsEqual(classChars_[k], c)) {
        asciiClass_[c] = static_cast<uint16_t>(k);
        break;
      }
    }
  }

  // The trie; -1 marks a transition still to be filled in.
  next_.assign(alphabet_, -1);
  std::vector<std::vector<int32_t>> own(1);
  for (size_t i = 0; i < infixes.size(); ++i) {
    size_t state = 0;
    for (size_t k : classed[i]) {
      int32_t& to = next_[state * alphabet_ + k];
      if (to < 0) {
        to = static_cast<int32_t>(own.size());
        own.emplace_back();
        next_.resize(next_.size() + alphabet_, -1);
      }
      state = static_cast<size_t>(next_[state * alphabet_ + k]);
    }
    own[state].push_back(static_cast<int32_t>(i));
  }

  // Breadth-first: a state's failure state is shallower, so its transitions are complete when
  // they are copied.
  const size_t count = own.size();
  std::vector<int32_t> failure(count, 0);
  outputLink_.assign(count, 0);
  std::deque<size_t> queue{0};
  while (!queue.empty()) {
    const size_t state = queue.front();
    queue.pop_front();
    for (size_t k = 0; k < alphabet_; ++k) {
      int32_t& to = next_[state * alphabet_ + k];
      const int32_t fallback = state == 0 ? 0 : next_[static_cast<size_t>(failure[state]) * alphabet_ + k];
      if (to < 0) {
        to = fallback;
        continue;
      }
      const auto child = static_cast<size_t>(to);
      failure[child] = fallback;
      const auto via = static_cast<size_t>(fallback);
      outputLink_[child] = !own[via].empty() ? fallback : outputLink_[via];
      queue.push_back(child);
    }
  }

  hasOutput_.resize(count);
  outputStart_.assign(count + 1, 0);
  for (size_t s = 0; s < count; ++s) {
    hasOutput_[s] = !own[s].empty();
    outputStart_[s + 1] = outputStart_[s] + static_cast<int32_t>(own[s].size());
    outputs_.insert(outputs_.end(), own[s].begin(), own[s].end());
  }
  built_ = true;
}

size_t LikeInfixAutomaton::otherClass(char32_t c) {
  if (const auto hit = otherClasses_.find(c); hit != otherClasses_.end()) return hit->second;
  size_t k = 0;
  while (k < classChars_.size() && !collation_->charsEqual(classChars_[k], c)) ++k;
  if (otherClasses_.size() >= kMaxCachedChars) otherClasses_.clear();
  otherClasses_.emplace(c, k);  // k == classChars_.size() is the "no pattern character" class
  return k;
}

}  // namespace dbengine
