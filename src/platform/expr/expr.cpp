/*
 * Turns rule text into a bound, runnable expression and runs it over the current records or over a
 * set of rows. The text is parsed to a tree, the tree is bound to a Program against a scope, and
 * the Program is handed to two evaluators, one for single evaluations and one for batches. Faults
 * of evaluation come back as Result errors; only a batch of another scope is answered with a
 * thrown logic error. The batch path falls back to testing row by row when it cannot finish.
 */
#include "platform/expr/expr.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/expr/batch.h"
#include "platform/expr/batch_evaluator.h"
#include "platform/expr/binder.h"
#include "platform/expr/evaluator.h"
#include "platform/expr/program.h"

namespace th::expr {

// Members are initialised in the order the class declares them, so program_ must stay declared
// before the evaluators built from it. It lives on the heap, so its address survives a move of the
// Expr.
Expr::Expr(std::unique_ptr<const Program> program, const Scope& scope)
    : program_(std::move(program)),
      evaluator_(std::make_unique<Evaluator>(*program_, scope)),
      batch_evaluator_(std::make_unique<BatchEvaluator>(*program_)) {}
// Defaulted here, where the evaluator types are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
Expr::Expr(Expr&&) noexcept = default;
Expr& Expr::operator=(Expr&&) noexcept = default;
Expr::~Expr() = default;

Type Expr::type() const {
  return program_->node(program_->root).type;
}

bool Expr::reads_field(int table, int column) const {
  return std::any_of(program_->nodes.begin(), program_->nodes.end(), [&](const Node& n) {
    // index means a column only for the field codes; for a value node it is a slot, so the code
    // must be checked too.
    const bool field = n.code == Code::FieldNumber || n.code == Code::FieldText ||
                       n.code == Code::FieldLogical || n.code == Code::FieldDate;
    return field && n.table == table && n.index == column;
  });
}

// A fault of the engine under a rule (a table that cannot be read, memory)
// is the rule's error too: a check goes on with the next record or rule.
Result<Value> Expr::evaluate() const {
  try {
    Cell c;
    if (!evaluator_->run(c)) return Result<Value>::failure(evaluator_->error());
    Value v;
    v.type = c.type;
    v.number = c.number;
    v.logical = c.logical;
    v.text.assign(c.text.data(), c.text.size());
    return v;
  } catch (const std::exception& e) {
    return Result<Value>::failure(std::string("Không tính được công thức: ") + e.what());
  }
}

Result<bool> Expr::test() const {
  try {
    if (type() == Type::Logical) {
      bool truth = false;
      if (!evaluator_->run_logical(truth)) return Result<bool>::failure(evaluator_->error());
      return truth;
    }
    // With type Any only the finished cell tells the type, so it is checked after the run.
    Cell c;
    if (!evaluator_->run(c)) return Result<bool>::failure(evaluator_->error());
    if (c.type != Type::Logical)
      return Result<bool>::failure("Công thức phải cho giá trị logic (đúng/sai), ở đây cho " +
                                   std::string(type_name(c.type)));
    return c.logical;
  } catch (const std::exception& e) {
    return Result<bool>::failure(std::string("Không tính được công thức: ") + e.what());
  }
}

void Expr::test_batch(Batch& batch, const Rows& rows, Rows& hits, Rows& faults) const {
  if (&batch.scope() != &evaluator_->scope())
    throw std::logic_error("an expression tested over a batch of another scope");
  if (batch_evaluator_->runs_over(batch)) {
    try {
      batch_evaluator_->test(batch, rows, hits, faults);
      return;
    } catch (const std::exception&) {
      // A fault of the engine under the rule: record by record, so that
      // each row gets the error it gives alone.
    }
  }
  // The batch attempt may have filled part of both sets before it threw.
  hits.clear();
  faults.clear();
  for (int j = 0; j < rows.size(); ++j) {
    batch.stand_on(rows[j]);
    const auto truth = test();
    if (!truth)
      faults.push(rows[j]);
    else if (truth.value())
      hits.push(rows[j]);
  }
}

std::string Expr::fault_of(Batch& batch, int row) const {
  batch.stand_on(row);
  const auto truth = test();
  return truth ? std::string() : truth.error();
}

Result<Expr> bind(const SyntaxTree& tree, const Scope& scope) {
  auto program = bind_program(tree, scope);
  if (!program) return Result<Expr>::failure(program.error_data());
  return Expr(std::make_unique<const Program>(std::move(program.value())), scope);
}

Result<Expr> compile(std::string_view text, const Scope& scope) {
  auto tree = parse(text);
  if (!tree) return Result<Expr>::failure(tree.error_data());
  return bind(tree.value(), scope);
}

Result<Expr> compile_rule(std::string_view text, const Scope& scope) {
  auto expr = compile(text, scope);
  // Any is let through, since test() checks the type of the value itself; a failed compile falls
  // to the return with its own error.
  if (expr && expr->type() != Type::Logical && expr->type() != Type::Any)
    return Result<Expr>::failure("Công thức phải cho giá trị logic (đúng/sai), ở đây cho " +
                                     std::string(type_name(expr->type())),
                                 ErrorKind::Rule);
  return expr;
}

}  // namespace th::expr
