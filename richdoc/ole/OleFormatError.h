// The one error of the OLE readers: damaged or hostile object data. Raised only through
// corruptOle(), so a debugger needs one breakpoint to catch every rejection.
#pragma once

#include <stdexcept>
#include <string>

namespace richdoc::ole {

class OleFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void corruptOle(const std::string& what);

}  // namespace richdoc::ole
