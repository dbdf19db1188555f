// dBASE expressions over the current records of one or more tables: tag
// keys, tag filters, queries and sort orders of relations.
//
// Language: field names (of the main table, or "ALIAS->FIELD" of another
// table given to the constructor); texts in '...' or "..."; numbers; .T. and
// .F.; + (numbers, or texts joined), - * /; comparisons = == <> # != < > <=
// >= and $ (left text contained in right text); .AND. .OR. .NOT. and
// parentheses; functions UPPER LOWER TRIM RTRIM LTRIM ALLTRIM STR LEFT RIGHT
// SUBSTR VAL DTOS CTOD DTOC DATE IIF DELETED RECNO LEN SPACE EMPTY INT ABS
// ROUND; dates +/- days and date - date. Names,
// keywords and functions are read without case.
//
// Text comparison: "=" compares as far as the right-hand text reaches, as
// dBASE does with SET EXACT OFF ("ABCD"="AB" is true, "AB"="ABCD" false);
// "==" compares whole texts, trailing blanks ignored. Texts are compared byte by byte in Windows-1252.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zv::xbase {

class Table;
struct ExprNode;
struct KeyPlan;
struct TableImpl;

enum class ValueType { Text, Number, Date, Logical };

class Expression {
 public:
  // Compiles `source` against `table` and the further `tables` (reached by
  // their alias). Throws Error(ErrorCode::Expression) with the source text.
  Expression(std::string_view source, Table& table, std::vector<Table*> tables = {});
  ~Expression();
  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;

  const std::string& source() const { return source_; }
  ValueType type() const;

  // Evaluation on the current records. text() is UTF-8; textBytes() the
  // Windows-1252 bytes; a date evaluates to "YYYYMMDD". Asking a value of
  // the wrong type throws ErrorCode::Expression.
  std::string text() const;
  std::string textBytes() const;
  double number() const;
  bool logical() const;

  // An order-preserving byte string of the value: texts as they are,
  // numbers in 8 bytes that sort like the numbers, logicals "T"/"F".
  std::string sortKey() const;

  // Engine internals: the key as byte pieces of the main table's record,
  // when the expression is of the simple kinds that index tags mostly are
  // (text fields, UPPER, LEFT and SUBSTR of a field, STR of a numeric field,
  // texts, joined with +; or a numeric field alone). False otherwise.
  bool keyPlan(const TableImpl& main, KeyPlan& out) const;

  // Engine internals: true when the value depends on nothing but the main
  // table's current record (its fields, RECNO, DELETED) and constants, so
  // that it can be judged on a record read in bulk.
  bool readsOnly(const TableImpl& main) const;

 private:
  std::string source_;
  std::unique_ptr<ExprNode> root_;
};

}  // namespace zv::xbase
