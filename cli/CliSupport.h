// What every qvt command shares: exit codes, engine-error reporting, JSON output.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace qvt {

constexpr int kExitOk = 0;
constexpr int kExitBookError = 1;
constexpr int kExitUsage = 2;

// Runs `body`, turning an engine error into "qvt: error CODE: MESSAGE" on stderr (and the
// JSON error object on stdout when `json`) with exit status 1. Other failures print
// "qvt: MESSAGE" and also exit 1.
int runReporting(bool json, const std::function<int()>& body);

// Sets a line that runReporting prints as "qvt: hint: HINT" after the error it reports next: for
// advice the error itself cannot give (its text stays as the engine wrote it).
void setErrorHint(std::string hint);

// Prints `value` as indented JSON followed by a newline.
void printJson(const nlohmann::json& value);

}  // namespace qvt
