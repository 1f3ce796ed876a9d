// The engine's single error type: a five-digit code and the formatted message.
// Raise it only through raiseError() (ErrorTable.h), which owns the code-to-message table.
#pragma once

#include <stdexcept>
#include <string>

#include "dbengine/base/ErrorCode.h"

namespace dbengine {

class EABSException : public std::runtime_error {
 public:
  EABSException(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

  int code() const noexcept { return code_; }
  ErrorCode errorCode() const noexcept { return static_cast<ErrorCode>(code_); }
  std::string message() const { return what(); }

 private:
  int code_;
};

}  // namespace dbengine
