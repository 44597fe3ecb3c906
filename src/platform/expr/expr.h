#pragma once
// Rule expressions in the xBase dialect of the offices' rule tables: parse,
// bind against a scope, evaluate over the current records.
//
//   expr::Scope scope;
//   int kt = scope.add_table("KT", data);
//   int dl = scope.define("dl_sele1", expr::Value::of_text(""));
//   auto rule = expr::compile_rule(text, scope);   // error: a message for the user
//   for (recno ...) { scope.go(kt, recno); scope.set_text(dl, ...); rule->test(); }
//
// Numbers are doubles: sums, differences and products of whole numbers are
// exact up to 2^53, far beyond any figure of a form, and comparisons are exact.
// Texts are compared as bytes; "=" compares them whole with trailing blanks
// ignored (the exact setting on: a text never equals its own prefix), "=="
// byte for byte. A division by zero is an evaluation error, not a figure.
#include <memory>
#include <string>
#include <string_view>

#include "platform/expr/scope.h"
#include "platform/expr/syntax.h"
#include "platform/expr/value.h"
#include "platform/result.h"

namespace th::expr {

struct Program;
class Evaluator;
class BatchEvaluator;
class Batch;
class Rows;

/// A bound expression, ready to run against the records its scope stands on.
/// One Expr is not to be evaluated from two threads at once.
class Expr {
 public:
  Expr(Expr&&) noexcept;
  Expr& operator=(Expr&&) noexcept;
  ~Expr();

  /// The type of the result; Any when only the evaluation can tell.
  Type type() const;
  /// Whether it reads field column of the table in slot table of its scope.
  bool reads_field(int table, int column) const;
  /// The value over the current records; a fault (division by zero, a value
  /// of the wrong type) is an error naming it. Never throws.
  Result<Value> evaluate() const;
  /// The logical value; a result of another type is an error. Never throws.
  Result<bool> test() const;
  /// test() on each of rows (ascending positions of rows of batch, whose
  /// scope must be this expression's): the rows where it is true go to hits,
  /// those where it gives an error to faults, both ascending. Moves the
  /// scope's records as it needs.
  void test_batch(Batch& batch, const Rows& rows, Rows& hits, Rows& faults) const;
  /// The error test() gives on a row of batch (empty when there is none),
  /// the scope put on that row.
  std::string fault_of(Batch& batch, int row) const;

 private:
  friend Result<Expr> bind(const SyntaxTree& tree, const Scope& scope);
  Expr(std::unique_ptr<const Program> program, const Scope& scope);
  std::unique_ptr<const Program> program_;
  std::unique_ptr<Evaluator> evaluator_;  // keeps its scratch between evaluations
  std::unique_ptr<BatchEvaluator> batch_evaluator_;
};

/// Resolves the names of a tree against scope and checks its types.
Result<Expr> bind(const SyntaxTree& tree, const Scope& scope);
/// parse and bind.
Result<Expr> compile(std::string_view text, const Scope& scope);
/// compile, and an error unless the result may be logical, as a rule's must.
Result<Expr> compile_rule(std::string_view text, const Scope& scope);

}  // namespace th::expr
