// Identifier names of the model's enumerations, in ordinal order, so streams that name values
// (property streams, JSON dumps) and the model agree on one table per enumeration.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace richdoc {

// Specialised next to each enumeration: `static constexpr std::array<std::string_view, N> names`.
template <typename E>
struct EnumInfo;

template <typename E>
constexpr size_t enumCount() {
  return EnumInfo<E>::names.size();
}

// The identifier of `value`, or an empty view for an ordinal outside the enumeration.
template <typename E>
constexpr std::string_view enumName(E value) {
  auto ordinal = static_cast<size_t>(value);
  return ordinal < EnumInfo<E>::names.size() ? EnumInfo<E>::names[ordinal] : std::string_view{};
}

// The value whose identifier is `name`, compared without regard to ASCII case.
template <typename E>
std::optional<E> enumFromName(std::string_view name) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < EnumInfo<E>::names.size(); ++i) {
    std::string_view candidate = EnumInfo<E>::names[i];
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (size_t k = 0; k < name.size() && same; ++k) same = lower(candidate[k]) == lower(name[k]);
    if (same) return static_cast<E>(i);
  }
  return std::nullopt;
}

// The value of ordinal `ordinal`, or nullopt when the enumeration has no such value.
template <typename E>
constexpr std::optional<E> enumFromOrdinal(long long ordinal) {
  if (ordinal < 0 || static_cast<unsigned long long>(ordinal) >= EnumInfo<E>::names.size())
    return std::nullopt;
  return static_cast<E>(ordinal);
}

}  // namespace richdoc
