// The compiled search pattern: PCRE2 in 8-bit UTF mode with JIT where available, and with
// match, heap and JIT-stack limits so that a pathological pattern fails on a record instead of
// hanging the search.
//
// Thread safety: an object may move to another thread after construction, but is used by one
// thread at a time (it carries its own match data).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_match_context_8;
struct pcre2_real_jit_stack_8;

namespace notesdata {

// A pattern that does not compile; the message is the one the user sees.
class ERegExError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr uint32_t kMatchLimit = 100000;
inline constexpr uint32_t kHeapLimitKiB = 16 * 1024;
inline constexpr size_t kJitStackStart = 32 * 1024;
inline constexpr size_t kJitStackMax = 1024 * 1024;

enum class MatchOutcome {
  kMatch,
  kNoMatch,
  kFailed,  // a limit was reached (or memory ran out); see ErrorText()
};

class TPerlRegEx {
 public:
  // Compiles UTF-8 `pattern` with UTF, Unicode properties and any-newline, caseless unless
  // `matchCase`. Throws ERegExError "TPerlRegEx.Compile() - Error in regex at offset %d: %s".
  TPerlRegEx(std::string_view pattern, bool matchCase);
  ~TPerlRegEx();
  TPerlRegEx(const TPerlRegEx&) = delete;
  TPerlRegEx& operator=(const TPerlRegEx&) = delete;

  // Looks for the pattern in `subject` from byte `startOffset` on. `subject` must be valid
  // UTF-8 (see sanitizeUtf8): it is not checked again on every call, which would make
  // successive matches over one long text quadratic. `notEmpty` rejects empty matches.
  MatchOutcome Match(std::string_view subject, size_t startOffset, bool notEmpty);

  // Byte offsets of the last successful match.
  size_t MatchStart() const { return matchStart_; }
  size_t MatchEnd() const { return matchEnd_; }

  // PCRE's text for the last kFailed outcome.
  const std::string& ErrorText() const { return errorText_; }

  bool UsesJit() const { return jit_; }

 private:
  void Release();

  pcre2_real_code_8* code_ = nullptr;
  pcre2_real_match_data_8* matchData_ = nullptr;
  pcre2_real_match_context_8* matchContext_ = nullptr;
  pcre2_real_jit_stack_8* jitStack_ = nullptr;
  bool jit_ = false;
  size_t matchStart_ = 0;
  size_t matchEnd_ = 0;
  std::string errorText_;
};

}  // namespace notesdata
