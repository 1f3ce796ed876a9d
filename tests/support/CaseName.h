// Names for the cases of parameterised suites, made from the case's own text so that a failing
// case can be found in its table and keeps its name from build to build. GoogleTest allows only
// letters, digits and '_': letters and digits are kept, a space becomes '_', and any other
// character its code in hex after an 'x' ("it's" -> "itx27s"), so different texts keep
// different names. An empty text is "empty".
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace qvtest {

template <typename Char>
std::string CaseName(std::basic_string_view<Char> text) {
  if (text.empty()) return "empty";
  std::string name;
  for (Char c : text) {
    const auto code = static_cast<unsigned long>(static_cast<std::make_unsigned_t<Char>>(c));
    if ((code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z')) {
      name += static_cast<char>(code);
    } else if (code == ' ') {
      name += '_';
    } else {
      char hex[16];
      std::snprintf(hex, sizeof hex, "x%02lx", code);
      name += hex;
    }
  }
  return name;
}

inline std::string CaseName(const char* text) { return CaseName(std::string_view(text)); }
inline std::string CaseName(const std::string& text) { return CaseName(std::string_view(text)); }
inline std::string CaseName(const std::u16string& text) { return CaseName(std::u16string_view(text)); }
inline std::string CaseName(const char32_t* text) { return CaseName(std::u32string_view(text)); }

}  // namespace qvtest
