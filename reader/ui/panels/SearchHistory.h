// The search strings used in this run, most recent first, for the search box's history menu.
// Not saved; no limit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reader {

class TSearchHistory {
 public:
  // Puts `text` at the top. A string already present (compared without regard to letter
  // case) moves to the top keeping the letter case it was first written with.
  void Add(std::string_view text);

  void Clear() { items_.clear(); }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  std::vector<std::string> items_;
};

}  // namespace reader
