// Fuzzes the search over arbitrary text: the first byte picks the options, the bytes up to the
// first NUL are the typed search text, the rest is a document, a caption and an attachment (as
// UTF-8), and a second document read as UTF-16LE, lone surrogates and all.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text/Utf16.h"
#include "fuzz/support/FuzzSeeds.h"
#include "notesdata/search/PatternBuilder.h"
#include "notesdata/search/SearchMatcher.h"

// Seeds: a plain word, whole-word and case options, and a few regular expressions, each over a
// subject with hits, accents and line breaks.
QV_FUZZ_SEEDS(([] {
  qvfuzz::Seeds seeds;
  const std::string subject = "Alpha beta, alphabet ALPHA.\r\nna\xC3\xAFve caf\xC3\xA9 x1 y22 z333";
  const std::pair<uint8_t, std::string> searches[] = {{0, "alpha"},      {1, "alpha"}, {3, "ALPHA"},
                                                      {4, "al(p|q)ha"},  {4, "\\d+"},  {4, "(?:\\w|\\s)*\\d"},
                                                      {0, "caf\xC3\xA9"}};
  int n = 0;
  for (const auto& [options, text] : searches) {
    std::vector<uint8_t> seed{options};
    seed.insert(seed.end(), text.begin(), text.end());
    seed.push_back(0);
    seed.insert(seed.end(), subject.begin(), subject.end());
    seeds.add("search-" + std::to_string(n++), std::move(seed));
  }
  return seeds;
}))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace notesdata;
  if (size < 1) return 0;
  TFindOptions options;
  options.WholeWord = data[0] & 1;
  options.MatchCase = data[0] & 2;
  options.RegularExp = data[0] & 4;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t split = bytes.find('\0');
  const std::string_view searchText = bytes.substr(0, split);
  const std::string_view subject =
      split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);

  TSearchInput input(4);
  input[0].Kind = TQVSearchKind::skNode;
  input[0].sPlainText = text::utf8ToUtf16(subject);
  input[1].Kind = TQVSearchKind::skCaption;
  input[1].sCaption = text::utf8ToUtf16(subject);
  input[2].Kind = TQVSearchKind::skAttach;
  input[2].sPlainText = text::utf8ToUtf16(subject.substr(0, subject.size() / 2));
  input[2].sComment = text::utf8ToUtf16(subject.substr(subject.size() / 2));
  input[2].ItemID = 1;
  input[3].Kind = TQVSearchKind::skNode;
  input[3].sPlainText =
      text::utf16LeBytesToText({reinterpret_cast<const uint8_t*>(subject.data()), subject.size()});
  input[3].ItemID = 2;

  try {
    TPerlRegEx regEx(BuildSearchPattern(searchText, options), options.MatchCase, !options.RegularExp);
    TSearchResults results;
    TSearchMatcher matcher(regEx, options, input, results);
    std::atomic<bool> stop{false};
    matcher.Run(stop, [] {});
    if (results.ResultItems.size() != results.ResultHits.size()) __builtin_trap();
    for (const auto& hits : results.ResultHits) {
      for (const auto& hit : hits) {
        if (hit->Middle.size() > 400 || hit->After.size() > 400 || hit->Before.size() > 400) __builtin_trap();
        if (hit->Kind == TQVSearchKind::skNode) {
          // The hit lies inside its document.
          const size_t length = input[hit->NodeID == 2 ? 3 : 0].sPlainText.size();
          if (hit->MatchPos < 1 || static_cast<size_t>(hit->MatchPos - 1 + hit->MatchLen) > length)
            __builtin_trap();
        }
      }
    }
  } catch (const ERegExError&) {
  }
  return 0;
}
