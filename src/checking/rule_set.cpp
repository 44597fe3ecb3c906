/*
 * Compiles the entries of a rule list against one data table and evaluates them over rows, in
 * batches or one record at a time. The constructor fills a scope, compiles the rules against it
 * and sets up a batch over the same scope. The batch methods cut the caller's rows into pieces
 * that fit, run the rules over each piece and write the results back at the caller's row
 * positions. A checking pass is begin_pass, then judge over the rows in pass order, then end_pass;
 * the failure counts live in the rules in between.
 */
#include "checking/rule_set.h"

#include <algorithm>
#include <optional>

#include "platform/expr/batch.h"
#include "platform/expr/expr.h"
#include "platform/expr/scope.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"

namespace th::checking {

void define_context_values(expr::Scope& scope, const session::Context& ctx) {
  const std::pair<const char*, const std::string*> values[] = {
      {"cap", &ctx.cap}, {"sobieu", &ctx.sobieu}, {"thang", &ctx.thang},
      {"nam", &ctx.nam}, {"bieu", &ctx.bieu},     {"madv", &ctx.madv},
  };
  for (const auto& [name, value] : values) {
    // A value that cannot be converted to TCVN3 is defined as empty text rather than skipped, so
    // the name stays known to the rules that use it.
    auto bytes = text::utf8_to_tcvn3(*value);
    scope.define(name, expr::Value::of_text(bytes ? *bytes : std::string()));
  }
}

std::string rule_fault_message(int k, std::string_view shown, std::string_view reason) {
  return "Công thức số " + std::to_string(k) + " có lỗi, không dùng trong lần kiểm tra này:\n" +
         std::string(shown) + "\n" + std::string(reason);
}

struct RuleSet::Impl {
  struct Rule {
    int k = 0;                       // position in the list, from 1
    std::string shown;               // trimmed text, decoded for messages
    std::optional<expr::Expr> expr;  // nothing when the text does not compile
    ErrorData fault;                 // why it does not compile, and where
    std::uint32_t failed = 0;        // records it failed on in the current pass
    std::uint32_t first_failed = 0;  // the first of them
    std::string first_reason;        // and why
  };
  expr::Scope scope;
  // Handles the scope returns for the table and the two per-row texts. They stay -1 in a
  // default-made set, which has no rules and no batch either.
  int kt = -1, dv_sele1 = -1, dl_sele1 = -1;
  std::vector<Rule> rules;   // the non-blank entries, in order
  std::vector<int> numbers;  // their k
  std::optional<expr::Batch> batch;
  // Scratch row sets reused from call to call. An evaluation overwrites hits and faults, so they
  // must be read before the next test_batch, and two threads cannot judge with one RuleSet at
  // once.
  expr::Rows every, open, hits, faults;

  /// The batch emptied and filled with rows from done on; done moves past them.
  void fill_batch(std::span<const RuleRow> rows, std::size_t& done);
  /// RuleSet::judge over rows, batch by batch; with true_rules (and
  /// fault_rules, as many as rows) the bits of each rule too.
  void judge_rows(std::span<const RuleRow> rows, std::span<Verdict> verdicts,
                  std::uint32_t* true_rules, std::uint32_t* fault_rules);
  /// The combined verdicts of the batch; with true_rules (and faults) the
  /// bits of each rule too, every rule run over every row.
  void judge_batch(std::span<Verdict> verdicts, std::uint32_t* true_rules = nullptr,
                   std::uint32_t* fault_rules = nullptr);

  // Searches by k because blank entries leave gaps: with entry 3 of 4 blank, rule 4 is rules[2].
  // Null for a blank entry and for a number outside the list.
  Rule* find(int k) {
    for (auto& r : rules)
      if (r.k == k) return &r;
    return nullptr;
  }
  // rule_true needs the record and both texts set before test(); otherwise the rule would be
  // evaluated with what an earlier call left in the scope.
  void stand_on(std::uint32_t recno, std::string_view dv, std::string_view dl) {
    scope.go(kt, recno);
    scope.set_text(dv_sele1, dv);
    scope.set_text(dl_sele1, dl);
  }
};

RuleSet::RuleSet() : impl_(std::make_unique<Impl>()) {}

RuleSet::RuleSet(const session::RuleList& list, const dbf::Table& data, const session::Context& ctx)
    : impl_(std::make_unique<Impl>()) {
  auto& s = *impl_;
  s.kt = s.scope.add_table("KT", data);
  // The context values and the two row texts go into the scope before the loop, since the entries
  // are compiled against it.
  define_context_values(s.scope, ctx);
  s.dv_sele1 = s.scope.define("dv_sele1", expr::Value::of_text(""));
  s.dl_sele1 = s.scope.define("dl_sele1", expr::Value::of_text(""));
  for (std::size_t i = 0; i < list.arqui_tac.size(); ++i) {
    const auto& entry = list.arqui_tac[i];
    if (text::trim(entry).empty()) continue;
    Impl::Rule rule;
    rule.k = static_cast<int>(i) + 1;
    rule.shown = text::tcvn3_to_utf8(text::trim(entry));
    // The entry is compiled untrimmed, so a fault position counts from the start of the entry and
    // not of the trimmed text in shown.
    auto compiled = expr::compile_rule(entry, s.scope);
    if (compiled)
      rule.expr.emplace(std::move(compiled).value());
    else
      rule.fault = compiled.error_data();
    // Pushed together, for rules that do not compile too, so numbers[i] and rules[i] name the same
    // rule; the bits of judge_each rely on that.
    s.numbers.push_back(rule.k);
    s.rules.push_back(std::move(rule));
  }
  s.batch.emplace(s.scope, s.kt, std::vector<int>{s.dv_sele1, s.dl_sele1});
}

// Defined here because Impl is incomplete in the header. A move hands over the pointer, so the
// scope and the batch built on it keep their addresses; the set moved from has no Impl and may
// only be assigned to or destroyed.
RuleSet::RuleSet(RuleSet&&) noexcept = default;
RuleSet& RuleSet::operator=(RuleSet&&) noexcept = default;
RuleSet::~RuleSet() = default;

const std::vector<int>& RuleSet::numbers() const {
  return impl_->numbers;
}

bool RuleSet::compiles(int k) const {
  const auto* r = impl_->find(k);
  return r && r->expr;
}

bool RuleSet::reads(int field) const {
  return std::any_of(impl_->rules.begin(), impl_->rules.end(), [&](const Impl::Rule& r) {
    return r.expr && r.expr->reads_field(impl_->kt, field);
  });
}

void RuleSet::begin_pass(ui::Ui& ui) {
  for (auto& r : impl_->rules) {
    // first_failed and first_reason need no reset: judge_batch rewrites them when it meets a fault
    // while failed is 0.
    r.failed = 0;
    if (!r.expr) ui.stop_box(fault_message(r.k, r.fault.text));
  }
}

void RuleSet::judge(std::span<const RuleRow> rows, std::span<Verdict> verdicts) {
  impl_->judge_rows(rows, verdicts, nullptr, nullptr);
}

void RuleSet::judge(std::span<const RuleRow> rows, std::span<Verdict> verdicts,
                    std::span<std::uint32_t> true_rules, std::span<std::uint32_t> faults) {
  // Cleared here because judge_batch only ORs bits in.
  std::fill(true_rules.begin(), true_rules.end(), 0u);
  std::fill(faults.begin(), faults.end(), 0u);
  impl_->judge_rows(rows, verdicts, true_rules.data(), faults.data());
}

void RuleSet::Impl::judge_rows(std::span<const RuleRow> rows, std::span<Verdict> verdicts,
                               std::uint32_t* true_rules, std::uint32_t* fault_rules) {
  std::fill(verdicts.begin(), verdicts.end(), Verdict::NotTrue);
  if (!batch) return;
  for (std::size_t done = 0; done < rows.size();) {
    const std::size_t first = done;
    fill_batch(rows, done);
    // Positions in a batch restart at 0, so verdicts and bit arrays are shifted to the batch's
    // first row. If a batch held 1000 rows, 2500 rows would be judged from offsets 0, 1000 and
    // 2000.
    judge_batch(verdicts.subspan(first, done - first), true_rules ? true_rules + first : nullptr,
                fault_rules ? fault_rules + first : nullptr);
  }
}

// Leaves the failure counts of the pass alone, so it can run between begin_pass and end_pass
// without changing what is reported.
void RuleSet::judge_rule(int k, std::span<const RuleRow> rows, std::span<Verdict> verdicts) {
  auto& s = *impl_;
  const auto* r = s.find(k);
  std::fill(verdicts.begin(), verdicts.end(), Verdict::NotTrue);
  if (!r || !r->expr) return;
  for (std::size_t done = 0; done < rows.size();) {
    s.fill_batch(rows, done);
    // fill_batch has already moved done past the batch, so the batch size is taken off again to
    // find the row at position 0.
    const std::size_t first = done - static_cast<std::size_t>(s.batch->size());
    s.open.all(s.batch->size());
    r->expr->test_batch(*s.batch, s.open, s.hits, s.faults);
    for (int j = 0; j < s.hits.size(); ++j)
      verdicts[first + static_cast<std::size_t>(s.hits[j])] = Verdict::True;
    for (int j = 0; j < s.faults.size(); ++j)
      verdicts[first + static_cast<std::size_t>(s.faults[j])] = Verdict::Unknown;
  }
}

void RuleSet::judge_each(std::span<const RuleRow> rows, std::span<std::uint32_t> true_rules,
                         std::span<std::uint32_t> faults) {
  auto& s = *impl_;
  std::fill(true_rules.begin(), true_rules.end(), 0u);
  std::fill(faults.begin(), faults.end(), 0u);
  if (!s.batch) return;
  for (std::size_t done = 0; done < rows.size();) {
    const std::size_t first = done;
    s.fill_batch(rows, done);
    s.open.all(s.batch->size());
    for (std::size_t i = 0; i < s.rules.size(); ++i) {
      const auto& r = s.rules[i];
      if (!r.expr) continue;
      // Bit i is the index in rules, not k: if numbers() is {1, 2, 4}, rule 4 has bit 2, value 4.
      // Rules that do not compile keep their bit, which stays clear.
      const std::uint32_t bit = 1u << i;
      r.expr->test_batch(*s.batch, s.open, s.hits, s.faults);
      for (int j = 0; j < s.hits.size(); ++j)
        true_rules[first + static_cast<std::size_t>(s.hits[j])] |= bit;
      for (int j = 0; j < s.faults.size(); ++j)
        faults[first + static_cast<std::size_t>(s.faults[j])] |= bit;
    }
  }
}

void RuleSet::Impl::fill_batch(std::span<const RuleRow> rows, std::size_t& done) {
  // The callers loop until done reaches the end, so they rely on a cleared batch having room for
  // at least one row.
  batch->clear();
  for (; done < rows.size() && !batch->full(); ++done)
    batch->add(rows[done].recno, {rows[done].dv_sele1, rows[done].dl_sele1});
}

// Runs the rules in list order while open holds the rows no rule has been true for yet. Without
// true_rules the remaining rules are skipped once open is empty; with it they still run, since
// their bits are wanted for decided rows too.
void RuleSet::Impl::judge_batch(std::span<Verdict> verdicts, std::uint32_t* true_rules,
                                std::uint32_t* fault_rules) {
  const int n = batch->size();
  every.all(n);
  open.all(n);
  for (std::size_t i = 0; i < rules.size(); ++i) {
    auto& r = rules[i];
    if (!r.expr || (open.empty() && !true_rules)) continue;
    // While nearly every row is open, a rule runs over all of them, in the
    // loops made for whole batches; what it finds on a row a rule before it
    // decided is passed over, as the combined expression never gets there.
    const bool all = true_rules || open.size() * 4 >= n * 3;
    // With n = 1000, 750 open rows give 3000 >= 3000 and the whole batch is run; 749 give 2996 and
    // only the open rows are.
    r.expr->test_batch(*batch, all ? every : open, hits, faults);
    if (true_rules) {
      const std::uint32_t bit = 1u << i;
      for (int j = 0; j < hits.size(); ++j) true_rules[hits[j]] |= bit;
      for (int j = 0; j < faults.size(); ++j) fault_rules[faults[j]] |= bit;
    }
    // failed carries over from batch to batch, so the first record and its reason are taken once
    // in a pass, not once in a batch.
    bool first = r.failed == 0;
    for (int j = 0; j < faults.size(); ++j) {
      auto& v = verdicts[static_cast<std::size_t>(faults[j])];
      // A row an earlier rule made True is not counted as a failure. One that a later rule makes
      // True has already been counted and stays so.
      if (v == Verdict::True) continue;
      // Rows are in the order of the pass: the first fault of the first batch is the first met.
      if (first) {
        r.first_failed = batch->recno(faults[j]);
        r.first_reason = r.expr->fault_of(*batch, faults[j]);
        first = false;
      }
      ++r.failed;
      v = Verdict::Unknown;
    }
    // A hit also replaces an Unknown left by an earlier rule. Faulted rows stay in open, so later
    // rules can still decide them.
    for (int j = 0; j < hits.size(); ++j)
      verdicts[static_cast<std::size_t>(hits[j])] = Verdict::True;
    open.remove(hits);
  }
}

void RuleSet::end_pass(ui::Ui& ui) {
  for (auto& r : impl_->rules)
    if (r.failed > 0)
      ui.stop_box(failed_records_message(r.k, r.first_failed, r.failed, r.first_reason));
}

// A blank entry is a successful false, while a rule that does not compile is a failure carrying
// its compile fault. Otherwise the scope is moved to the record and stays there after the call.
Result<bool> RuleSet::rule_true(int k, std::uint32_t recno, std::string_view dv_sele1,
                                std::string_view dl_sele1) {
  auto* r = impl_->find(k);
  if (!r) return false;
  if (!r->expr) return Result<bool>::failure(r->fault);
  impl_->stand_on(recno, dv_sele1, dl_sele1);
  return r->expr->test();
}

std::string RuleSet::failed_records_message(int k, std::uint32_t recno, std::uint32_t count,
                                            std::string_view reason) const {
  const auto* r = impl_->find(k);
  return "Công thức số " + std::to_string(k) + " không tính được ở " + std::to_string(count) +
         " bản ghi, đầu tiên là bản ghi " + std::to_string(recno) +
         "; ở các bản ghi đó công thức được coi là không đúng:\n" + (r ? r->shown : std::string()) +
         "\n" + std::string(reason);
}

std::optional<ErrorData> RuleSet::compile_fault(int k) const {
  const auto* r = impl_->find(k);
  if (!r || r->expr) return std::nullopt;
  return r->fault;
}

std::string RuleSet::fault_message(int k, std::string_view reason) const {
  const auto* r = impl_->find(k);
  return rule_fault_message(k, r ? r->shown : std::string(), reason);
}

}  // namespace th::checking
