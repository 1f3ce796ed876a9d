// The compiled search pattern: PCRE2 in UTF mode with JIT where available, bounded so that a
// pathological pattern fails on a record instead of hanging the search:
//   - the match limit holds on both paths (under JIT it counts the JIT's backtracking points);
//   - the depth and heap limits bound the interpreter; JIT ignores them and is bounded by its
//     own stack (kJitStackMax) instead;
//   - none of these sees the work of retrying at every start position, which makes patterns
//     such as (?:\w|\s)*\d quadratic in the document, so every pattern is compiled with
//     automatic callouts and the callout stops a match call that passes its time budget
//     (reported as the match limit) or whose stop flag was raised (kCancelled). The budget is
//     per call, not per document: a document with many quick hits must not run out of time.
//     It grows with the text the call may scan (see TMatchBudget), far above what a pattern
//     that works in linear time needs, so that a quadratic pattern fails on the first
//     ordinary document instead of taking most of a fixed budget on each of thousands of them.
//     A pattern that is merely slow on every document (alternation under a star, such as
//     (\w|\w\w)*\d) passes every call's budget; the search as a whole has one too, counted
//     over every call of the object, which such a pattern passes within seconds.
//   - a pattern built from a plain search text (escaped literals and accent groups, no
//     quantifiers) does its work in time linear in the subject and goes without the callouts,
//     which would otherwise run at every step of every attempt: a search for a common word
//     spends a tenth of its time in them. Its calls end within one pass over the subject.
//
// Subjects are UTF-16, the form the book stores its texts in: matching them in place spares a
// conversion of every document and the recount of every hit position in UTF-16 units. The
// pattern is given as UTF-8 and its errors are reported as in UTF-8 (the offset counts bytes
// of the UTF-8 pattern, the texts are PCRE's for UTF-8): the pattern is first compiled with
// PCRE's 8-bit library, only to check it.
//
// Thread safety: an object may move to another thread after construction, but is used by one
// thread at a time (it carries its own match data).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct pcre2_real_code_16;
struct pcre2_real_match_data_16;
struct pcre2_real_match_context_16;
struct pcre2_real_jit_stack_16;
struct pcre2_callout_block_16;

namespace notesdata {

// A pattern that does not compile; the message is the one the user sees.
class ERegExError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr uint32_t kMatchLimit = 100000;
inline constexpr uint32_t kHeapLimitKiB = 16 * 1024;
inline constexpr uint32_t kDepthLimit = 10000;
// Time matching may take once the budget is on. One Match call: the base plus the time per
// unit of the subject from the start offset on. All calls of the object together (the whole
// search): the base plus the time per unit of every call's subject from its start offset on.
// A pattern that works in linear time needs some nanoseconds per unit, callouts included.
struct TMatchBudget {
  std::chrono::nanoseconds callBase = std::chrono::milliseconds(100);
  std::chrono::nanoseconds callPerUnit{1000};
  std::chrono::nanoseconds searchBase = std::chrono::seconds(2);
  std::chrono::nanoseconds searchPerUnit{200};
};
// The callout reads the clock and the stop flag once per this many calls.
inline constexpr uint32_t kCalloutsPerCheck = 256;
inline constexpr size_t kJitStackStart = 32 * 1024;
inline constexpr size_t kJitStackMax = 1024 * 1024;

enum class MatchOutcome {
  kMatch,
  kNoMatch,
  kFailed,     // a limit was reached (or memory ran out); see ErrorText()
  kCancelled,  // the stop flag was raised during the match
};

class TPerlRegEx {
 public:
  // Compiles UTF-8 `pattern` with UTF, Unicode properties and any-newline, caseless unless
  // `matchCase`. `plainText` tells that BuildSearchPattern made the pattern from a search text
  // that is not a regular expression (see above). Throws ERegExError
  // "TPerlRegEx.Compile() - Error in regex at offset %d: %s".
  TPerlRegEx(std::string_view pattern, bool matchCase, bool plainText = false);
  ~TPerlRegEx();
  TPerlRegEx(const TPerlRegEx&) = delete;
  TPerlRegEx& operator=(const TPerlRegEx&) = delete;

  // Looks for the pattern in `subject` from unit `startOffset` on. `subject` must be valid
  // UTF-16 (see isValidUtf16): it is not checked again on every call, which would make
  // successive matches over one long text quadratic. `notEmpty` rejects empty matches.
  MatchOutcome Match(std::u16string_view subject, size_t startOffset, bool notEmpty);

  // Gives every later Match call its time budget; without it a call may take any time. The
  // time and text counted for the search budget stay from one call to the next.
  void EnableTimeBudget(const TMatchBudget& budget = {}) {
    budget_ = budget;
    budgeted_ = true;
  }
  // A flag that, once raised, ends a running match with kCancelled; it must outlive its use.
  void SetStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }

  // Offsets in UTF-16 units of the last successful match.
  size_t MatchStart() const { return matchStart_; }
  size_t MatchEnd() const { return matchEnd_; }

  // PCRE's text for the last kFailed outcome.
  const std::string& ErrorText() const { return errorText_; }

  bool UsesJit() const { return jit_; }

 private:
  void Release();
  static int Callout(pcre2_callout_block_16* block, void* self);

  pcre2_real_code_16* code_ = nullptr;
  pcre2_real_match_data_16* matchData_ = nullptr;
  pcre2_real_match_context_16* matchContext_ = nullptr;
  pcre2_real_jit_stack_16* jitStack_ = nullptr;
  bool jit_ = false;
  size_t matchStart_ = 0;
  size_t matchEnd_ = 0;
  std::string errorText_;
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
  TMatchBudget budget_;
  std::chrono::nanoseconds searchTime_{0};       // spent in budgeted calls so far
  std::chrono::nanoseconds searchAllowance_{0};  // the search budget without its base
  const std::atomic<bool>* stop_ = nullptr;
  uint32_t calloutsUntilCheck_ = kCalloutsPerCheck;
  bool watched_ = true;  // compiled with the callouts
  bool budgeted_ = false;
  bool cancelled_ = false;
  bool overBudget_ = false;
};

}  // namespace notesdata
