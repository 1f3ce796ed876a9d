// Property, identifier and class names of the property stream: matched without regard to
// (ASCII) letter case; a dotted path such as "Border.Color" addresses a nested object's property.
#pragma once

#include <string_view>
#include <utility>

namespace richdoc::props {

inline char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

// Splits "Background.BorderOffsets.Left" into {"Background", "BorderOffsets.Left"}; a name
// without a dot gives {name, ""}.
inline std::pair<std::string_view, std::string_view> splitPath(std::string_view path) {
  const size_t dot = path.find('.');
  if (dot == std::string_view::npos) return {path, {}};
  return {path.substr(0, dot), path.substr(dot + 1)};
}

}  // namespace richdoc::props
