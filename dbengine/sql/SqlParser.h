// Parses the SELECT statements of the query subset. Anything outside the subset is a syntax
// error naming what was expected and where, never a statement that means something else.
#pragma once

#include <string_view>

#include "dbengine/sql/SqlStatement.h"

namespace dbengine {

class SqlParser {
 public:
  // Raises 30184 for a syntax error, 30062 for a bad number, 20294 for an ESCAPE text that is not
  // one character and 30144 for a WHERE term that is not a comparison.
  static SqlSelectStatement parse(std::string_view sql);
};

}  // namespace dbengine
