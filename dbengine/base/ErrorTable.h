// The one place where engine errors are raised: each code maps to its message template.
// Templates use Delphi-style "%s" and "%d" placeholders, filled in order from the arguments.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "dbengine/base/EABSException.h"
#include "dbengine/base/ErrorCode.h"

namespace dbengine {

// One placeholder value; integers of any width and strings convert implicitly.
class ErrorArg {
 public:
  template <typename T>
  requires std::is_integral_v<T> ErrorArg(T value) : value_(static_cast<int64_t>(value)) {}
  ErrorArg(std::string_view value) : value_(std::string(value)) {}
  ErrorArg(const std::string& value) : value_(value) {}
  ErrorArg(const char* value) : value_(std::string(value)) {}

  std::string text() const;

 private:
  std::variant<int64_t, std::string> value_;
};

// The message template for `code`, or nullptr when the code is not in the table.
const char* errorTemplate(ErrorCode code);

// Fills `pattern`'s placeholders in order. Missing arguments leave the placeholder as is;
// a '%' not followed by 's' or 'd' (e.g. "Read % bytes") stays literal.
std::string formatMessage(std::string_view pattern, std::initializer_list<ErrorArg> args);

// Builds the exception for `code` with its table message.
EABSException makeError(ErrorCode code, std::initializer_list<ErrorArg> args = {});

// Throws makeError(code, args). Put a breakpoint here to stop on every engine error.
[[noreturn]] void raiseError(ErrorCode code, std::initializer_list<ErrorArg> args = {});

}  // namespace dbengine
