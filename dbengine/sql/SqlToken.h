// Tokens of the engine's SQL text, as the tokenizer hands them to the parser.
#pragma once

#include <optional>
#include <string>

#include "dbengine/sql/ReservedWords.h"

namespace dbengine {

enum class TTokenType {
  tktNone = 0,             // also carries the ";" that ends a command
  tktString = 1,           // identifiers, function names and operators
  tktQuotedString = 2,     // 'text'
  tktBracketedString = 3,  // [name] or "name"
  tktInt = 4,
  tktFloat = 5,
  tktReservedWord = 6,
  tktParameter = 7,  // :name or ?
  tktLeftParenthesis = 8,
  tktRightParenthesis = 9,
  tktComma = 10,
  tktDot = 11,
};

struct TToken {
  TTokenType TokenType = TTokenType::tktNone;
  std::optional<TReservedWord> ReservedWord;  // set for tktReservedWord
  std::string Text;                           // as written; quoted strings without their quotes
  std::string ParamValue;                     // parameter name, without its ':'
  int LineNum = 1;                            // 1-based, for messages
  int ColumnNum = 1;                          // 1-based, in characters

  bool isWord(TReservedWord word) const {
    return TokenType == TTokenType::tktReservedWord && ReservedWord == word;
  }
  bool isSymbol(const char* symbol) const { return TokenType == TTokenType::tktString && Text == symbol; }
};

}  // namespace dbengine
