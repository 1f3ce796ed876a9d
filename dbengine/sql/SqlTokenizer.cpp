// SQL tokenizer: blanks and comments separate tokens; a fixed set of symbol characters ends
// the token before them; word tokens are looked up in the reserved-word list.
#include "dbengine/sql/SqlTokenizer.h"

#include <cctype>
#include <string>

#include "dbengine/base/ErrorTable.h"

namespace dbengine {

namespace {

// Each of these characters ends a word and starts an operator token. '(', ')', ',', ':' and '?'
// are caught earlier in nextToken. '-' and '+' are absent, so "a-b" scans as one word.
constexpr std::string_view kSymbolChars = "<>=(),/*:?|";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Characters that end a word: blanks, symbols, quotes, brackets, the command end and the dot
// that separates qualified names.
bool endsWord(char c) {
  return isBlank(c) || kSymbolChars.find(c) != std::string_view::npos || c == '\'' || c == '"' || c == '[' ||
         c == ';' || c == '.';
}

// One pass over the text keeps the byte offset, line and character column. Each token takes the
// position of its first character.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // Each nextToken call consumes at least one character, so the loop ends at the end of the text.
  std::vector<TToken> run() {
    std::vector<TToken> tokens;
    while (skipBlanksAndComments()) tokens.push_back(nextToken());
    return tokens;
  }

 private:
  bool atEnd() const { return pos_ >= text_.size(); }
  // Returning '\0' past the end lets every lookahead compare without a bounds check.
  char peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

  // Must only be called before the end; a newline resets the column to 1.
  void advance() {
    const char c = text_[pos_++];
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++column_;  // UTF-8 continuation bytes belong to the character before them
    }
  }

  // Reached only when the text runs out inside a token or comment, hence "<end of statement>" as
  // what was found.
  [[noreturn]] void expected(std::string_view what) const {
    raiseError(ErrorCode::kTokenExpected, {what, "<end of statement>", line_, column_});
  }

  // Returns false at the end of the text.
  bool skipBlanksAndComments() {
    while (!atEnd()) {
      if (isBlank(peek())) {
        advance();
      } else if (peek() == '-' && peek(1) == '-') {
        while (!atEnd() && peek() != '\n') advance();
      } else if (peek() == '/' && peek(1) == '*') {
        advance(), advance();
        while (!(peek() == '*' && peek(1) == '/')) {
          if (atEnd()) expected("*/");
          advance();
        }
        advance(), advance();
      } else {
        return true;
      }
    }
    return false;
  }

  // Takes the position before anything is consumed, so the token points at its first character.
  TToken start(TTokenType type) const {
    TToken token;
    token.TokenType = type;
    token.LineNum = line_;
    token.ColumnNum = column_;
    return token;
  }

  // Order matters. ';' becomes a tktNone token. A '.' followed by a digit begins a number, as in
  // ".5". ':' and '?' are tested before the symbol set that also holds them. A sign makes a number
  // only when a digit, or '.' and a digit, follows it, so "-5" is one tktInt while "- 5" gives the
  // word "-".
  TToken nextToken() {
    const char c = peek();
    if (c == '(') return single(TTokenType::tktLeftParenthesis);
    if (c == ')') return single(TTokenType::tktRightParenthesis);
    if (c == ',') return single(TTokenType::tktComma);
    if (c == ';') return single(TTokenType::tktNone);
    if (c == '.' && !isDigit(peek(1))) return single(TTokenType::tktDot);
    if (c == '\'') return quoted(TTokenType::tktQuotedString, '\'', "'");
    if (c == '"') return quoted(TTokenType::tktBracketedString, '"', "\"");
    if (c == '[') return quoted(TTokenType::tktBracketedString, ']', "]");
    if (c == ':' || c == '?') return parameter();
    if (kSymbolChars.find(c) != std::string_view::npos) return symbol();
    const bool signedNumber =
        (c == '-' || c == '+') && (isDigit(peek(1)) || (peek(1) == '.' && isDigit(peek(2))));
    if (isDigit(c) || c == '.' || signedNumber) return number();
    return word();
  }

  TToken single(TTokenType type) {
    TToken token = start(type);
    token.Text = std::string(1, peek());
    advance();
    return token;
  }

  // A doubled closing quote stands for one quote character inside the text.
  TToken quoted(TTokenType type, char close, std::string_view closeText) {
    TToken token = start(type);
    advance();
    for (;;) {
      if (atEnd()) expected(closeText);
      if (peek() == close) {
        advance();
        // After a closing character, a second one is kept as text by the lines below; anything
        // else ends the token.
        if (peek() != close) break;
      }
      token.Text += peek();
      advance();
    }
    return token;
  }

  // "?" gives Text "?" and an empty ParamValue. ":id" gives Text ":id" and ParamValue "id". A lone
  // ':' gives an empty name.
  TToken parameter() {
    TToken token = start(TTokenType::tktParameter);
    token.Text = std::string(1, peek());
    advance();
    if (token.Text == ":") {
      while (!atEnd() && !endsWord(peek())) {
        token.ParamValue += peek();
        advance();
      }
      token.Text += token.ParamValue;
    }
    return token;
  }

  // Operators: one symbol character, or one of the two-character comparisons and "||".
  TToken symbol() {
    TToken token = start(TTokenType::tktString);
    token.Text = std::string(1, peek());
    advance();
    const std::string pair = token.Text + peek();
    if (pair == "<>" || pair == "<=" || pair == ">=" || pair == "||") {
      token.Text = pair;
      advance();
    }
    return token;
  }

  // Text keeps the sign. The token stays tktInt unless a fraction or exponent follows. For
  // example, "-1.5e-3" is one tktFloat; "1." is tktInt "1" followed by a tktDot.
  TToken number() {
    TToken token = start(TTokenType::tktInt);
    auto take = [&] {
      token.Text += peek();
      advance();
    };
    if (peek() == '-' || peek() == '+') take();
    while (isDigit(peek())) take();
    if (peek() == '.' && isDigit(peek(1))) {
      token.TokenType = TTokenType::tktFloat;
      take();
      while (isDigit(peek())) take();
    }
    // Looks past the 'E' itself, so "2e+5" takes the sign while "2e+" does not.
    const bool signedExponent = (peek(1) == '+' || peek(1) == '-') && isDigit(peek(2));
    if ((peek() == 'E' || peek() == 'e') && (isDigit(peek(1)) || signedExponent)) {
      token.TokenType = TTokenType::tktFloat;
      take();
      if (signedExponent) take();
      while (isDigit(peek())) take();
    }
    // A number that runs into a letter or '_' takes the rest of the word for the message, e.g.
    // "12ab" or "1e", and raises.
    if (isLetter(peek()) || peek() == '_') {
      while (!atEnd() && !endsWord(peek())) take();
      raiseError(ErrorCode::kInvalidNumber, {token.Text, token.LineNum, token.ColumnNum});
    }
    return token;
  }

  // Takes every character up to a word-ending one, including '!', '-' or ']'. The reserved-word
  // lookup uses an uppercased copy, while Text keeps the case as written.
  TToken word() {
    TToken token = start(TTokenType::tktString);
    while (!atEnd() && !endsWord(peek())) {
      token.Text += peek();
      advance();
    }
    std::string upper = token.Text;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (auto reserved = findReservedWord(upper)) {
      token.TokenType = TTokenType::tktReservedWord;
      token.ReservedWord = reserved;
    }
    return token;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
};

}  // namespace

std::vector<TToken> SqlTokenizer::tokenize(std::string_view sql) {
  if (sql.size() > kMaxSqlLength)
    raiseError(ErrorCode::kTokenExpected, {"SELECT", "<statement too long>", 1, 1});
  return Scanner(sql).run();
}

}  // namespace dbengine
