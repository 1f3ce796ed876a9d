// Splits SQL text into tokens with their line and column, dropping blanks and comments.
#pragma once

#include <string_view>
#include <vector>

#include "dbengine/sql/SqlToken.h"

namespace dbengine {

class SqlTokenizer {
 public:
  // Upper bound on the SQL text we accept; statements of the reader are a few hundred bytes.
  static constexpr size_t kMaxSqlLength = 1 << 20;

  // Tokenizes `sql` (UTF-8). A ";" becomes a tktNone token with Text ";". Raises 30062 for a digit
  // run followed by a letter, and 30184 for an unterminated string, name or comment.
  static std::vector<TToken> tokenize(std::string_view sql);
};

}  // namespace dbengine
