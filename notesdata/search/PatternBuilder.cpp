// Building the search pattern from the typed text.
#include "notesdata/search/PatternBuilder.h"

#include <array>

#include "base/text/Utf8.h"

namespace notesdata {
namespace {

struct AccentGroup {
  char32_t key;
  std::string_view group;
};

// Every plain, acute and diaeresis vowel stands for all three, each case on its own (the
// caseless option takes care of the other case).
// clang-format off
constexpr std::array<AccentGroup, 30> kAccentGroups = {{
    {U'a', "(a|á|ä)"}, {U'á', "(a|á|ä)"}, {U'ä', "(a|á|ä)"},
    {U'e', "(e|é|ë)"}, {U'é', "(e|é|ë)"}, {U'ë', "(e|é|ë)"},
    {U'i', "(i|í|ï)"}, {U'í', "(i|í|ï)"}, {U'ï', "(i|í|ï)"},
    {U'o', "(o|ó|ö)"}, {U'ó', "(o|ó|ö)"}, {U'ö', "(o|ó|ö)"},
    {U'u', "(u|ú|ü)"}, {U'ú', "(u|ú|ü)"}, {U'ü', "(u|ú|ü)"},
    {U'A', "(A|Á|Ä)"}, {U'Á', "(A|Á|Ä)"}, {U'Ä', "(A|Á|Ä)"},
    {U'E', "(E|É|Ë)"}, {U'É', "(E|É|Ë)"}, {U'Ë', "(E|É|Ë)"},
    {U'I', "(I|Í|Ï)"}, {U'Í', "(I|Í|Ï)"}, {U'Ï', "(I|Í|Ï)"},
    {U'O', "(O|Ó|Ö)"}, {U'Ó', "(O|Ó|Ö)"}, {U'Ö', "(O|Ó|Ö)"},
    {U'U', "(U|Ú|Ü)"}, {U'Ú', "(U|Ú|Ü)"}, {U'Ü', "(U|Ú|Ü)"},
}};
// clang-format on

std::string_view accentGroupOf(char32_t codePoint) {
  for (const AccentGroup& entry : kAccentGroups) {
    if (entry.key == codePoint) return entry.group;
  }
  return {};
}

// Decodes the character at `pos`; malformed bytes are passed on one at a time so the
// compiler reports them rather than this function guessing.
size_t decodeAt(std::string_view text, size_t pos, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  size_t length = 1;
  if (lead >= 0xC0 && lead < 0xE0)
    length = 2;
  else if (lead >= 0xE0 && lead < 0xF0)
    length = 3;
  else if (lead >= 0xF0 && lead < 0xF8)
    length = 4;
  if (length > text.size() - pos || !text::isValidUtf8(text.substr(pos, length))) {
    codePoint = 0xFFFFFFFF;
    return 1;
  }
  char32_t dummy = 0;
  text::decodeBackward(text, pos + length, dummy);
  codePoint = dummy;
  return length;
}

}  // namespace

std::string BuildSearchPattern(std::string_view searchText, const TFindOptions& options) {
  if (options.RegularExp) return std::string(searchText);

  std::string pattern;
  pattern.reserve(searchText.size() * 2);
  for (size_t pos = 0; pos < searchText.size();) {
    char32_t codePoint = 0;
    const size_t length = decodeAt(searchText, pos, codePoint);
    const std::string_view character = searchText.substr(pos, length);
    pos += length;
    if (length == 1 && kPatternMetaCharacters.find(character[0]) != std::string_view::npos) {
      pattern += '\\';
      pattern += character;
    } else if (const std::string_view group = accentGroupOf(codePoint); !group.empty()) {
      pattern += group;
    } else {
      pattern += character;
    }
  }
  if (options.WholeWord) pattern = "(^|\\b)" + pattern + "($|\\b)";
  return pattern;
}

}  // namespace notesdata
