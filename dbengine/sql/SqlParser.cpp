// Recursive-descent parser for the query subset. The grammar has no nesting beyond COUNT's
// parentheses, so no depth bound is needed; every loop consumes at least one token.
//
//   statement := SELECT items FROM name [WHERE predicate {AND predicate}]
//                [ORDER BY order {, order}] [;]
//   items     := item {, item}        item := * | COUNT ( * | operand ) | name
//   predicate := operand = operand | operand LIKE operand [ESCAPE 'c']
//   order     := (name | integer) [ASC | DESC]
#include "dbengine/sql/SqlParser.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "dbengine/base/ErrorTable.h"
#include "dbengine/sql/SqlTokenizer.h"
#include "dbengine/sql/TextConversion.h"

namespace dbengine {

namespace {

// Shown as the found text when the tokens run out before what was expected.
constexpr char kEndText[] = "<end of statement>";

// Walks the raw text so errors at the end point past its last character; bytes of the form
// 10xxxxxx are UTF-8 continuations and add no column, so a two-byte letter counts as one column.
SqlPosition endOf(std::string_view sql) {
  SqlPosition position;
  for (char c : sql) {
    if (c == '\n') {
      ++position.line;
      position.column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++position.column;
    }
  }
  return position;
}

class Parser {
 public:
  // pos_ indexes the current token, and each successful accept advances it by exactly one.
  Parser(std::vector<TToken> tokens, SqlPosition end) : tokens_(std::move(tokens)), end_(end) {}

  SqlSelectStatement statement() {
    SqlSelectStatement result;
    expectWord(TReservedWord::rwSelect);
    result.items = selectItems();
    expectWord(TReservedWord::rwFrom);
    result.tableName = name("table name");
    if (acceptWord(TReservedWord::rwWhere)) {
      do {
        result.where.push_back(predicate());
      } while (acceptWord(TReservedWord::rwAnd));
    }
    if (acceptWord(TReservedWord::rwOrder)) {
      expectWord(TReservedWord::rwBy);
      do {
        result.orderBy.push_back(orderItem());
      } while (accept(TTokenType::tktComma));
    }
    if (!atEnd() && current().TokenType == TTokenType::tktNone) ++pos_;  // the closing ";"
    // Leftover tokens report the next clause that could still have come: after ORDER BY only the
    // end, after WHERE another AND, otherwise WHERE. Example: "SELECT a FROM t x" fails expecting
    // WHERE at "x".
    if (!atEnd())
      fail(!result.orderBy.empty() ? "end of statement" : !result.where.empty() ? "AND" : "WHERE");
    return result;
  }

 private:
  bool atEnd() const { return pos_ >= tokens_.size(); }
  const TToken& current() const { return tokens_[pos_]; }

  // Raises with what was expected plus the found token's text, line and column, or the end marker
  // and end_ when no token remains.
  [[noreturn]] void fail(std::string_view expected) const {
    if (atEnd()) raiseError(ErrorCode::kTokenExpected, {expected, kEndText, end_.line, end_.column});
    const TToken& found = current();
    raiseError(ErrorCode::kTokenExpected, {expected, found.Text, found.LineNum, found.ColumnNum});
  }

  SqlPosition position() const {
    return atEnd() ? end_ : SqlPosition{current().LineNum, current().ColumnNum};
  }

  bool acceptWord(TReservedWord word) {
    if (atEnd() || !current().isWord(word)) return false;
    ++pos_;
    return true;
  }
  void expectWord(TReservedWord word) {
    if (!acceptWord(word)) fail(reservedWordText(word));
  }
  bool accept(TTokenType type) {
    if (atEnd() || current().TokenType != type) return false;
    ++pos_;
    return true;
  }
  void expect(TTokenType type, std::string_view text) {
    if (!accept(type)) fail(text);
  }
  bool acceptSymbol(const char* symbol) {
    if (atEnd() || !current().isSymbol(symbol)) return false;
    ++pos_;
    return true;
  }

  // A name is a plain word that does not start like an operator, or a bracketed name.
  bool atName() const {
    return !atEnd() && ((current().TokenType == TTokenType::tktString && !isOperator(current().Text)) ||
                        current().TokenType == TTokenType::tktBracketedString);
  }
  // True only when the first character is one of < > = / * |; empty text gives npos and so false.
  static bool isOperator(const std::string& text) { return text.find_first_of("<>=/*|") == 0; }

  std::string name(std::string_view what) {
    if (!atName()) fail(what);
    return tokens_[pos_++].Text;
  }

  std::vector<SqlSelectItem> selectItems() {
    std::vector<SqlSelectItem> items;
    do {
      const size_t start = pos_;
      SqlSelectItem item;
      if (acceptSymbol("*")) {
        item.kind = SqlSelectItem::Kind::kAllColumns;
      } else if (acceptWord(TReservedWord::rwCount)) {
        item.kind = SqlSelectItem::Kind::kCount;
        expect(TTokenType::tktLeftParenthesis, "(");
        if (acceptSymbol("*")) {
          item.countAll = true;
          item.caption = "COUNT(*)";
        } else {
          item.expression = operand();
          item.caption = "COUNT(" + item.expression.text + ")";
        }
        expect(TTokenType::tktRightParenthesis, ")");
      } else {
        item.expression.position = position();
        item.expression.text = name("column name");
      }
      // Without GROUP BY a row cannot hold both aggregates and plain columns.
      const bool aggregate = item.kind == SqlSelectItem::Kind::kCount;
      if (!items.empty() && aggregate != (items.front().kind == SqlSelectItem::Kind::kCount)) {
        // Rewinding to the item's first token makes the error point at the item that mixes COUNT
        // with plain columns. Example: "SELECT COUNT(*), a FROM t" fails expecting FROM at "a".
        pos_ = start;
        fail("FROM");
      }
      items.push_back(std::move(item));
    } while (accept(TTokenType::tktComma));
    return items;
  }

  SqlExpression operand() {
    SqlExpression expression;
    expression.position = position();
    if (atEnd()) fail("expression");
    const TToken& token = current();
    expression.text = token.Text;
    switch (token.TokenType) {
      case TTokenType::tktInt: {
        // from_chars rejects a leading '+', so it is skipped, while a '-' is parsed; a value that
        // does not fit the integer gives an error code, raised as kInvalidNumber at the token.
        const char* first = token.Text.data() + (token.Text.front() == '+' ? 1 : 0);
        auto [end, error] = std::from_chars(first, token.Text.data() + token.Text.size(), expression.integer);
        if (error != std::errc())
          raiseError(ErrorCode::kInvalidNumber, {token.Text, token.LineNum, token.ColumnNum});
        expression.kind = SqlExpression::Kind::kInteger;
        break;
      }
      case TTokenType::tktFloat:
        expression.kind = SqlExpression::Kind::kFloat;
        expression.real = std::strtod(token.Text.c_str(), nullptr);
        break;
      case TTokenType::tktQuotedString:
        // The literal keeps the token's text; bind later converts it from UTF-8.
        expression.kind = SqlExpression::Kind::kString;
        break;
      default:
        // Any other token must be a name; name() consumes it itself, hence the early return that
        // skips the shared ++pos_.
        expression.kind = SqlExpression::Kind::kColumn;
        expression.text = name("expression");
        return expression;
    }
    ++pos_;
    return expression;
  }

  SqlPredicate predicate() {
    SqlPredicate result;
    result.position = position();
    result.left = operand();
    if (acceptSymbol("=")) {
      result.kind = SqlPredicate::Kind::kEqual;
      result.right = operand();
    } else if (acceptWord(TReservedWord::rwLike)) {
      result.kind = SqlPredicate::Kind::kLike;
      result.right = operand();
      // ESCAPE is accepted only after LIKE; after =, it ends the AND loop and is reported by the
      // leftover-token check.
      if (acceptWord(TReservedWord::rwEscape)) result.escape = escapeCharacter();
    } else if (atEnd() || current().TokenType == TTokenType::tktNone ||
               current().isWord(TReservedWord::rwAnd) || current().isWord(TReservedWord::rwOrder)) {
      // A bare operand is a condition of its own that this engine cannot evaluate.
      raiseError(ErrorCode::kSearchCondition);
    } else {
      // Anything else after the operand, such as a second operand or a stray symbol, is a syntax
      // error expecting =.
      fail("=");
    }
    return result;
  }

  char32_t escapeCharacter() {
    // Counts code points after UTF-8 decoding, so 'é' is one character while '' and 'ab' raise
    // kEscapeLength.
    if (atEnd() || current().TokenType != TTokenType::tktQuotedString) fail("'");
    const TToken& token = current();
    const std::u32string text = utf8ToUtf32(token.Text);
    if (text.size() != 1) raiseError(ErrorCode::kEscapeLength, {token.LineNum, token.ColumnNum});
    ++pos_;
    return text.front();
  }

  // An integer names a result column by position and keeps its text for error messages; otherwise
  // a column name is read. Ascending unless DESC follows; ASC is optional.
  SqlOrderItem orderItem() {
    SqlOrderItem item;
    item.position = position();
    if (!atEnd() && current().TokenType == TTokenType::tktInt) {
      item.name = current().Text;
      item.columnNumber = operand().integer;
    } else {
      item.name = name("column name");
    }
    if (acceptWord(TReservedWord::rwDesc)) {
      item.descending = true;
    } else {
      acceptWord(TReservedWord::rwAsc);
    }
    return item;
  }

  std::vector<TToken> tokens_;
  SqlPosition end_;
  size_t pos_ = 0;
};

}  // namespace

// The whole statement is tokenized before parsing; endOf supplies the position reported when
// tokens run out.
SqlSelectStatement SqlParser::parse(std::string_view sql) {
  return Parser(SqlTokenizer::tokenize(sql), endOf(sql)).statement();
}

}  // namespace dbengine
