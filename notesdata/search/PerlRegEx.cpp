// PCRE2 behind the search pattern.
#include "notesdata/search/PerlRegEx.h"

// Both widths: 16 bits to match, 8 bits to check the pattern in the form its errors speak of.
#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>

#include <algorithm>
#include <new>

#include "base/text/Utf16.h"

namespace notesdata {
namespace {

std::string pcreMessage(int code) {
  PCRE2_UCHAR8 buffer[256];
  const int length = pcre2_get_error_message_8(code, buffer, sizeof buffer);
  if (length < 0) return "PCRE error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

ERegExError compileError(size_t offset, int code) {
  return ERegExError("TPerlRegEx.Compile() - Error in regex at offset " + std::to_string(offset) + ": " +
                     pcreMessage(code));
}

// Unicode properties make \b and \w treat accented letters as word characters; without them
// a whole-word search for a word that starts or ends with an accented letter finds nothing.
constexpr uint32_t kCompileOptions = PCRE2_UTF | PCRE2_UCP;
// Automatic callouts let a match be stopped from outside (time budget, cancel).
constexpr uint32_t kWatchOptions = PCRE2_AUTO_CALLOUT;

// Any newline (CR, LF, CRLF and the Unicode line ends) is a setting of the compile context,
// not an option bit: documents end their paragraphs with CR, which "." must not cross and "$"
// must see as a line end.
struct CompileContext8 {
  pcre2_compile_context_8* context = pcre2_compile_context_create_8(nullptr);
  CompileContext8() {
    if (context == nullptr) throw std::bad_alloc();
    pcre2_set_newline_8(context, PCRE2_NEWLINE_ANY);
  }
  ~CompileContext8() { pcre2_compile_context_free_8(context); }
  CompileContext8(const CompileContext8&) = delete;
  CompileContext8& operator=(const CompileContext8&) = delete;
};

struct CompileContext16 {
  pcre2_compile_context_16* context = pcre2_compile_context_create_16(nullptr);
  CompileContext16() {
    if (context == nullptr) throw std::bad_alloc();
    pcre2_set_newline_16(context, PCRE2_NEWLINE_ANY);
  }
  ~CompileContext16() { pcre2_compile_context_free_16(context); }
  CompileContext16(const CompileContext16&) = delete;
  CompileContext16& operator=(const CompileContext16&) = delete;
};
// What the callout returns to abandon the match.
constexpr int kAbandon = PCRE2_ERROR_CALLOUT;

// Compiles the UTF-8 pattern with the 8-bit library and throws its error, if any.
void checkUtf8Pattern(std::string_view pattern, uint32_t options) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  const CompileContext8 context;
  pcre2_code_8* code = pcre2_compile_8(reinterpret_cast<PCRE2_SPTR8>(pattern.data()), pattern.size(), options,
                                       &errorCode, &errorOffset, context.context);
  if (code == nullptr) throw compileError(errorOffset, errorCode);
  pcre2_code_free_8(code);
}

// The UTF-8 length of the first `units` units of `text`, for an offset PCRE gave in UTF-16.
size_t utf8Offset(std::u16string_view text, size_t units) {
  return text::utf16ToUtf8(text.substr(0, std::min(units, text.size()))).size();
}

pcre2_code_16* compile(std::u16string_view pattern, uint32_t options) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  const CompileContext16 context;
  pcre2_code_16* code = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(pattern.data()), pattern.size(),
                                         options, &errorCode, &errorOffset, context.context);
  // Not expected once the 8-bit check passed, but reported the same way if it happens.
  if (code == nullptr) throw compileError(utf8Offset(pattern, errorOffset), errorCode);
  return code;
}

}  // namespace

TPerlRegEx::TPerlRegEx(std::string_view pattern, bool matchCase, bool plainText) : watched_(!plainText) {
  const uint32_t options =
      kCompileOptions | (plainText ? 0 : kWatchOptions) | (matchCase ? 0 : PCRE2_CASELESS);
  checkUtf8Pattern(pattern, options);
  const std::u16string widePattern = text::utf8ToUtf16(pattern);
  // With JIT, invalid UTF is handled inside the compiled code at no cost. The interpreter would
  // instead scan the subject from the start offset on every call, so it gets the pattern
  // without that option and relies on the caller's valid UTF-16.
  code_ = compile(widePattern, options | PCRE2_MATCH_INVALID_UTF);
  jit_ = pcre2_jit_compile_16(code_, PCRE2_JIT_COMPLETE) == 0;
  if (!jit_) {
    pcre2_code_free_16(code_);
    code_ = nullptr;
    code_ = compile(widePattern, options);
  }
  matchData_ = pcre2_match_data_create_from_pattern_16(code_, nullptr);
  matchContext_ = pcre2_match_context_create_16(nullptr);
  if (jit_) jitStack_ = pcre2_jit_stack_create_16(kJitStackStart, kJitStackMax, nullptr);
  if (matchData_ == nullptr || matchContext_ == nullptr || (jit_ && jitStack_ == nullptr)) {
    Release();
    throw std::bad_alloc();
  }
  pcre2_set_match_limit_16(matchContext_, kMatchLimit);
  pcre2_set_heap_limit_16(matchContext_, kHeapLimitKiB);
  pcre2_set_depth_limit_16(matchContext_, kDepthLimit);
  pcre2_set_callout_16(matchContext_, &TPerlRegEx::Callout, this);
  if (jit_) pcre2_jit_stack_assign_16(matchContext_, nullptr, jitStack_);
}

TPerlRegEx::~TPerlRegEx() { Release(); }

void TPerlRegEx::Release() {
  pcre2_jit_stack_free_16(jitStack_);
  pcre2_match_context_free_16(matchContext_);
  pcre2_match_data_free_16(matchData_);
  pcre2_code_free_16(code_);
  jitStack_ = nullptr;
  matchContext_ = nullptr;
  matchData_ = nullptr;
  code_ = nullptr;
}

int TPerlRegEx::Callout(pcre2_callout_block_16*, void* self) {
  TPerlRegEx& regEx = *static_cast<TPerlRegEx*>(self);
  if (--regEx.calloutsUntilCheck_ != 0) return 0;
  regEx.calloutsUntilCheck_ = kCalloutsPerCheck;
  if (regEx.stop_ != nullptr && regEx.stop_->load(std::memory_order_relaxed)) {
    regEx.cancelled_ = true;
    return kAbandon;
  }
  if (std::chrono::steady_clock::now() > regEx.deadline_) {
    regEx.overBudget_ = true;
    return kAbandon;
  }
  return 0;
}

MatchOutcome TPerlRegEx::Match(std::u16string_view subject, size_t startOffset, bool notEmpty) {
  if (startOffset > subject.size()) return MatchOutcome::kNoMatch;
  const uint32_t options = PCRE2_NO_UTF_CHECK | (notEmpty ? PCRE2_NOTEMPTY : 0);
  cancelled_ = overBudget_ = false;
  // Only the callouts read the deadline: a pattern without them needs no clock.
  const bool timed = budgeted_ && watched_;
  std::chrono::steady_clock::time_point start;
  if (timed) {
    start = std::chrono::steady_clock::now();
    const auto units = static_cast<int64_t>(subject.size() - startOffset);
    searchAllowance_ += budget_.searchPerUnit * units;
    const auto searchLeft = budget_.searchBase + searchAllowance_ - searchTime_;
    deadline_ = start + std::min(budget_.callBase + budget_.callPerUnit * units, searchLeft);
  }
  const int rc = pcre2_match_16(code_, reinterpret_cast<PCRE2_SPTR16>(subject.data()), subject.size(),
                                startOffset, options, matchData_, matchContext_);
  if (timed) searchTime_ += std::chrono::steady_clock::now() - start;
  if (rc == PCRE2_ERROR_NOMATCH) return MatchOutcome::kNoMatch;
  if (rc == kAbandon && cancelled_) return MatchOutcome::kCancelled;
  if (rc == kAbandon && overBudget_) {
    // Running out of time is the match limit's failure in another form: same message.
    errorText_ = pcreMessage(PCRE2_ERROR_MATCHLIMIT);
    return MatchOutcome::kFailed;
  }
  if (rc < 0) {
    errorText_ = pcreMessage(rc);
    return MatchOutcome::kFailed;
  }
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(matchData_);
  matchStart_ = ovector[0];
  matchEnd_ = ovector[1];
  // \K in a lookahead can report an end before the start; treat the match as empty there.
  if (matchEnd_ < matchStart_) matchEnd_ = matchStart_;
  return MatchOutcome::kMatch;
}

}  // namespace notesdata
