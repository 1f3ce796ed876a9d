// The part every style shares: its name, the style it derives from, and whether
// DeleteUnusedStyles must keep it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace richdoc {

class TCustomRVInfo {
 public:
  explicit TCustomRVInfo(std::string defaultName) : StyleName(std::move(defaultName)) {}

  std::string StyleName;     // UTF-8
  int32_t BaseStyleNo = -1;  // index in the same table, -1 for none
  bool Standard = true;      // standard styles survive DeleteUnusedStyles
  // Property names listed by the stream as changed against a style template; kept, not used.
  std::vector<std::string> ModifiedProps;
};

}  // namespace richdoc
