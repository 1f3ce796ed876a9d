// Identifiers that integer properties of the colour, character-set and cursor types accept
// in place of a number (clWindow, RUSSIAN_CHARSET, crHandPoint ...), matched without regard to case.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace richdoc::props {

// Which identifier table, if any, an integer property accepts.
enum class IntegerIdents { kNone, kColor, kCharset, kCursor };

// Colour values are returned as their 32-bit pattern (system colours are 0xFF0000nn).
std::optional<int32_t> colorFromIdent(std::string_view name);
std::optional<int32_t> charsetFromIdent(std::string_view name);
std::optional<int32_t> cursorFromIdent(std::string_view name);

std::optional<int32_t> integerFromIdent(IntegerIdents table, std::string_view name);

// The identifier the writer uses for a colour, or empty when the colour has none.
std::string_view identForColor(int32_t color);

}  // namespace richdoc::props
