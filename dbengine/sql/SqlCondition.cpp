// Binding and evaluation of WHERE predicates.
#include "dbengine/sql/SqlCondition.h"

#include <cctype>

#include "dbengine/base/ErrorTable.h"
#include "dbengine/sql/TextConversion.h"

namespace dbengine {

namespace {

// True for the four text and memo types; the constructor requires both LIKE operands to be among
// them, and string literals always pass because bind types them kWideText.
bool isTextType(SqlColumnType type) {
  return type == SqlColumnType::kAnsiText || type == SqlColumnType::kWideText ||
         type == SqlColumnType::kAnsiMemo || type == SqlColumnType::kWideMemo;
}

// Folds case byte by byte with toupper, so only single-byte letters fold; the unsigned char cast
// keeps bytes above 127 out of toupper's negative range. Example: "Name" and "NAME" match, "Nam"
// and "NAME" fail on length.
bool sameUpper(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// NULL gives empty text. 8-bit text is widened to UTF-16 first, and both kinds are cut at their
// terminator before becoming code points, so anything after an embedded terminator never reaches
// LIKE.
std::u32string textOf(const SqlValue& value) {
  if (value.isNull()) return {};
  if (value.kind() == SqlValue::Kind::kAnsiText)
    return utf16ToUtf32(upToTerminator(ansiToUtf16(value.asBytes())));
  return utf16ToUtf32(upToTerminator(value.asWideText()));
}

}  // namespace

// Linear search; with duplicate names the first column in definition order wins.
std::optional<size_t> findColumn(const std::vector<SqlColumn>& columns, std::string_view name) {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (sameUpper(columns[i].name, name)) return i;
  }
  return std::nullopt;
}

// Predicates are bound and checked in order here, so an unknown column or a bad type raises on
// construction, before any row is read.
SqlCondition::SqlCondition(const std::vector<SqlPredicate>& predicates, const std::vector<SqlColumn>& columns,
                           const SqlCollation& collation)
    : collation_(&collation), comparer_(collation) {
  for (const SqlPredicate& predicate : predicates) {
    Term term{
        predicate.kind, bind(predicate.left, columns), bind(predicate.right, columns), predicate.escape, {}};
    if (term.kind == SqlPredicate::Kind::kEqual) {
      SqlComparer::checkComparable(term.left.type, term.right.type);
    } else {
      if (!isTextType(term.left.type) || !isTextType(term.right.type))
        raiseError(ErrorCode::kNotStringArgument, {"LIKE"});
      // A literal pattern is compiled once; a pattern taken from a column stays unset and is
      // compiled per row in evaluateTerm.
      if (!term.right.column) term.pattern.emplace(textOf(term.right.constant), term.escape, collation);
    }
    terms_.push_back(std::move(term));
  }
}

// Column names resolve case-insensitively and leave constant at its default; a string literal is
// converted from UTF-8 to UTF-16 and typed wide text whatever the other side's type.
SqlCondition::Operand SqlCondition::bind(const SqlExpression& expression,
                                         const std::vector<SqlColumn>& columns) const {
  Operand operand;
  switch (expression.kind) {
    case SqlExpression::Kind::kColumn: {
      operand.column = findColumn(columns, expression.text);
      if (!operand.column) raiseError(ErrorCode::kFieldNotFound, {expression.text});
      operand.type = columns[*operand.column].type;
      break;
    }
    case SqlExpression::Kind::kInteger:
      operand.type = SqlColumnType::kInteger;
      operand.constant = SqlValue::integer(expression.integer);
      break;
    case SqlExpression::Kind::kFloat:
      operand.type = SqlColumnType::kFloat;
      operand.constant = SqlValue::real(expression.real);
      break;
    case SqlExpression::Kind::kString:
      operand.type = SqlColumnType::kWideText;
      operand.constant = SqlValue::wideText(utf8ToUtf16(expression.text));
      break;
  }
  return operand;
}

SqlValue SqlCondition::readAsText(SqlRowSource& row, size_t column, SqlColumnType type) {
  SqlValue value = row.value(column);
  if (value.kind() != SqlValue::Kind::kBlob) return value;
  const std::vector<uint8_t> bytes = value.asBlob()->readAll();
  // Wide memos hold UTF-16LE bytes and 8-bit memos keep their raw bytes as 8-bit text; a BLOB of
  // any other type comes back as the BLOB.
  if (type == SqlColumnType::kWideMemo) return SqlValue::wideText(utf16LeBytesToText(bytes));
  if (type == SqlColumnType::kAnsiMemo) return SqlValue::ansiText(std::string(bytes.begin(), bytes.end()));
  return value;
}

SqlValue SqlCondition::valueOf(const Operand& operand, SqlRowSource& row) const {
  // Columns go through readAsText so memo values reach SqlComparer as text, as compare requires.
  if (!operand.column) return operand.constant;
  return readAsText(row, *operand.column, operand.type);
}

// LIKE's value as code points. A memo is decoded straight from its BLOB bytes into reused
// buffers: tag queries run this once per row. A NULL value is matched as empty text.
std::u32string_view SqlCondition::likeValueText(const Operand& operand, SqlRowSource& row) const {
  if (!operand.column) {
    scratchText_ = textOf(operand.constant);
  } else {
    likeText(row, *operand.column, operand.type, scratchBytes_, scratchText_);
  }
  // The view points into scratchText_ and is overwritten by the next call on this condition.
  return scratchText_;
}

void SqlCondition::likeText(SqlRowSource& row, size_t column, SqlColumnType type,
                            std::vector<uint8_t>& scratch, std::u32string& out) {
  // NULL in a non-memo column becomes empty text through textOf; readBlob returning false means
  // NULL and also gives empty text.
  if (!isBlobType(type)) {
    out = textOf(row.value(column));
  } else if (!row.readBlob(column, scratch)) {
    out.clear();
  } else if (type == SqlColumnType::kWideMemo) {
    utf16LeBytesToCodePoints(scratch, out);
  } else {
    const std::string_view bytes(reinterpret_cast<const char*>(scratch.data()), scratch.size());
    // The memo bytes are copied into a string so they get the same conversion and terminator cut
    // as 8-bit text columns.
    out = textOf(SqlValue::ansiText(std::string(bytes)));
  }
}

// Wrapping the literal as wide text gives patterns the same terminator cut as the values they are
// matched against.
std::u32string SqlCondition::likePatternText(std::u16string_view literal) {
  return textOf(SqlValue::wideText(std::u16string(literal)));
}

SqlTruth SqlCondition::evaluateTerm(const Term& term, SqlRowSource& row) const {
  // For =, the right operand is not read when the left is NULL; either NULL gives kUnknown.
  if (term.kind == SqlPredicate::Kind::kEqual) {
    const SqlValue left = valueOf(term.left, row);
    if (left.isNull()) return SqlTruth::kUnknown;
    const SqlValue right = valueOf(term.right, row);
    if (right.isNull()) return SqlTruth::kUnknown;
    return comparer_.compare(left, right) == 0 ? SqlTruth::kTrue : SqlTruth::kFalse;
  }
  // A NULL pattern gives kUnknown, but a NULL value is matched as empty text, so LIKE on a NULL
  // column value answers kTrue or kFalse, never kUnknown.
  std::optional<LikePattern> rowPattern;
  const LikePattern* pattern = term.pattern ? &*term.pattern : nullptr;
  if (!pattern) {
    const SqlValue patternValue = valueOf(term.right, row);
    if (patternValue.isNull()) return SqlTruth::kUnknown;
    pattern = &rowPattern.emplace(textOf(patternValue), term.escape, *collation_);
  }
  return pattern->matches(likeValueText(term.left, row)) ? SqlTruth::kTrue : SqlTruth::kFalse;
}

// An empty WHERE gives kTrue; kUnknown is kept unless a later term is kFalse. Example: kUnknown
// then kTrue yields kUnknown; kUnknown then kFalse yields kFalse.
SqlTruth SqlCondition::evaluate(SqlRowSource& row) const {
  SqlTruth result = SqlTruth::kTrue;
  for (const Term& term : terms_) {
    const SqlTruth truth = evaluateTerm(term, row);
    if (truth == SqlTruth::kFalse) return SqlTruth::kFalse;  // nothing after it can make the row qualify
    if (truth == SqlTruth::kUnknown) result = SqlTruth::kUnknown;
  }
  return result;
}

}  // namespace dbengine
