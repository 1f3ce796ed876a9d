// Escaping of stored texts. The order of the two passes matters: unescaping "\bs" must give
// "\s" (no "\s" is found in the first pass), which is what the notes program stores.
#include "notesdata/records/TextEscaping.h"

namespace notesdata {
namespace {

template <typename Char>
std::basic_string<Char> replaceAll(std::basic_string_view<Char> text, std::basic_string_view<Char> from,
                                   std::basic_string_view<Char> to) {
  std::basic_string<Char> out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t hit = text.find(from); hit != text.npos; hit = text.find(from, start)) {
    out.append(text.substr(start, hit - start));
    out.append(to);
    start = hit + from.size();
  }
  out.append(text.substr(start));
  return out;
}

// The two characters that are escaped and their escapes, in the text's character type.
template <typename Char>
struct EscapeMarks {
  static constexpr Char kBackslash[] = {'\\', 0};
  static constexpr Char kQuote[] = {'\'', 0};
  static constexpr Char kEscBackslash[] = {'\\', 'b', 0};
  static constexpr Char kEscQuote[] = {'\\', 's', 0};
};

template <typename Char>
std::basic_string<Char> escape(std::basic_string_view<Char> text) {
  using Marks = EscapeMarks<Char>;
  auto pass1 = replaceAll<Char>(text, Marks::kBackslash, Marks::kEscBackslash);
  return replaceAll<Char>(pass1, Marks::kQuote, Marks::kEscQuote);
}

template <typename Char>
std::basic_string<Char> unescape(std::basic_string_view<Char> text) {
  using Marks = EscapeMarks<Char>;
  auto pass1 = replaceAll<Char>(text, Marks::kEscQuote, Marks::kQuote);
  return replaceAll<Char>(pass1, Marks::kEscBackslash, Marks::kBackslash);
}

}  // namespace

std::u16string EscapeText(std::u16string_view text) { return escape(text); }
std::u16string UnescapeText(std::u16string_view text) { return unescape(text); }
std::string EscapeText(std::string_view text) { return escape(text); }
std::string UnescapeText(std::string_view text) { return unescape(text); }

}  // namespace notesdata
