// The 25 rules of bench/rules01a.txt over the 1 000 000-record 01A data file:
// as the combined rule expression (one blank, then (R1)OR(R2)...) and rule by
// rule, record by record and over batches of records, each beside the same
// rules written by hand in C++.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/expr/batch.h"
#include "platform/expr/expr.h"
#include "platform/text/xbase_text.h"
#include "support/data01a.h"

namespace {

using namespace th;

// Each benchmark makes the same pass over records 1 to kRecords, judges them with the 25 rules,
// and differs from the others in how the rules are evaluated. bench() does the setup once: it
// opens the table, binds it and two code variables to a scope, then compiles the rules against
// that scope. over_records and over_batches drive the passes and take the judging step as a
// lambda. The "wrong" counter holds records that break at least one rule, while "hits" holds every
// rule broken on every record, so only counters of the same name compare.
constexpr std::uint32_t kRecords = 1000000;
constexpr std::size_t kEntryWidth = 120;  // rule texts are stored blank-padded

// What all benchmarks share: the open table, the scope the expressions read, the compiled rules,
// and the field numbers the hand-written rules use. stand_on changes the scope for each record, so
// the passes cannot run in parallel.
struct Bench {
  dbf::Table table;
  expr::Scope scope;
  int kt = -1, dv_sele1 = -1, dl_sele1 = -1;
  std::vector<std::string> rules;
  std::optional<expr::Expr> combined;
  std::vector<expr::Expr> singles;
  int dv = -1, dl = -1, loi = -1;
  // Indexed by the number in the column name, c[1] to c[34]; element 0 is not a column.
  int c[35] = {};
};

// Ends the process with status 1. Because it does not return, callers go straight on to value()
// after testing a result.
[[noreturn]] void die(const std::string& why) {
  std::fprintf(stderr, "expr_bench: %s\n", why.c_str());
  std::exit(1);
}

// Built on the first call and kept until the process ends. The drivers call it before their timing
// loop, so loading and compiling are not measured.
Bench& bench() {
  static Bench* b = [] {
    auto dir = std::filesystem::temp_directory_path() / "tonghop-bench";
    auto opened = dbf::Table::open(bench::data01a_file(dir, kRecords), dbf::Mode::ReadOnly);
    if (!opened) die(opened.error());
    // The initializers go by position and must follow the order of the members in Bench. The table
    // is moved to its final place here, before the scope is given it below.
    auto* s = new Bench{std::move(opened.value()), {}, -1, -1, -1, {}, {}, {}, -1, -1, -1, {}};
    s->kt = s->scope.add_table("KT", s->table);
    // The table and both variables must be in the scope before compile_rule is called with it.
    s->dv_sele1 = s->scope.define("dv_sele1", expr::Value::of_text(""));
    s->dl_sele1 = s->scope.define("dl_sele1", expr::Value::of_text(""));
    s->dv = s->table.field("dv");
    s->dl = s->table.field("dl");
    s->loi = s->table.field("loi");
    for (int k = 1; k <= 34; ++k) s->c[k] = s->table.field("c" + std::to_string(k));

    // The path comes from __FILE__, so the source directory must still be there at run time. If
    // the file cannot be opened, no line is read and the count test below ends the run.
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "rules01a.txt");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) s->rules.push_back(line + std::string(kEntryWidth - line.size(), ' '));
    // hand_rule knows the rules by their position in the file, so their number and order must stay
    // in step with its cases.
    if (s->rules.size() != 25) die("bench/rules01a.txt must hold 25 rules");
    std::string text = " ";
    // Two rules A and B give " (A)OR(B)", each padded to 120. The brackets keep an operator inside
    // one rule from binding to its neighbour.
    for (std::size_t k = 0; k < s->rules.size(); ++k) text += (k ? ")OR(" : "(") + s->rules[k];
    text += ")";
    auto all = expr::compile_rule(text, s->scope);
    if (!all) die(all.error());
    s->combined.emplace(std::move(all.value()));
    for (const auto& r : s->rules) {
      auto e = expr::compile_rule(r, s->scope);
      if (!e) die(r + ": " + e.error());
      s->singles.push_back(std::move(e.value()));
    }
    return s;
  }();
  return *b;
}

// What a check sets before each record: the unit and article codes trimmed
// and lower-cased.
void stand_on(Bench& b, std::uint32_t r, std::string& dv, std::string& dl) {
  dv = text::lower(text::trim(b.table.raw(r, b.dv)));
  dl = text::lower(text::trim(b.table.raw(r, b.dl)));
  b.scope.go(b.kt, r);
  b.scope.set_text(b.dv_sele1, dv);
  b.scope.set_text(b.dl_sele1, dl);
}

// The rules of rules01a.txt, one by one, as a C++ programmer writes them.
inline bool hand_rule(int k, const Bench& b, std::uint32_t r, std::string_view dv_sele1,
                      std::string_view dl_sele1) {
  const dbf::Table& t = b.table;
  auto n = [&](int col) { return t.number(r, b.c[col]); };
  // True only if the whole trimmed, lower-cased code equals one in the list: "9" does not match
  // "93".
  auto in = [&](std::initializer_list<std::string_view> codes) {
    for (auto code : codes)
      if (dl_sele1 == code) return true;
    return false;
  };
  switch (k) {
    case 1:
      return n(1) < 0 || n(2) < 0 || n(3) < 0;
    case 2:
      return n(2) > n(1) && n(1) > 500;
    case 3:
      return n(3) + n(4) + n(5) > 2000;
    case 4:
      return n(6) + n(7) > n(1) + n(2) + n(3) + 1500;
    case 5:
      return in({"93", "94", "95"}) && n(8) > 900;
    case 6:
      return n(9) > 0 && text::trim(t.raw(r, b.dv)).empty();
    case 7:
      // The limit depends on c10: with c10 = 2, c11 = 101 is wrong because it exceeds 100; with
      // c10 = 0 the limit is 990.
      return n(10) > 0 ? n(11) > n(10) * 50 : n(11) > 990;
    case 8:
      return n(12) + n(13) + n(14) + n(15) + n(16) > 4000;
    case 9:
      return n(17) < 0 || n(18) < 0 || n(19) < 0;
    case 10:
      return n(20) > n(21) + n(22) + 995;
    case 11:
      return in({"1", "2", "3", "4", "5", "6"}) && n(23) + n(24) > 1900;
    case 12:
      return n(25) > 999 && n(26) > 999;
    case 13:
      return text::trim(t.raw(r, b.dl)).empty() || text::trim(t.raw(r, b.dv)).size() < 2;
    case 14:
      // With c27 = 999 the left side is 1998, so c28 = 7 breaks the rule (1997) and c28 = 8 does
      // not (1998).
      return n(27) * 2 > n(28) + 1990;
    case 15:
      // Both halves test for a fraction, which also works for negative figures: fmod(-2.5, 1) is
      // -0.5.
      return std::fmod(n(29), 1) != 0 || std::trunc(n(30)) != n(30);
    case 16:
      return n(30) > 0 && n(31) > 0 && n(32) > 0 && n(33) > 0 && n(34) > 500;
    case 17:
      return n(1) + n(2) + n(3) + n(4) + n(5) + n(6) + n(7) + n(8) + n(9) + n(10) > 6000;
    case 18:
      return in({"99", "100"}) ? n(12) > 0 && n(13) == 0 && n(14) > 990 : false;
    case 19:
      return n(15) >= 995 && n(15) <= 999 && n(16) == 0;
    case 20:
      return n(20) + n(21) > 1990 && dv_sele1 == "05";
    case 21:
      return std::fabs(n(22) - n(23)) > 998;
    case 22:
      return n(24) > n(25) + n(26) + n(27) + n(28) + 990;
    case 23:
      return t.number(r, b.loi) < 0 || t.number(r, b.loi) > 9;
    case 24:
      return in({"171", "172", "173"}) && n(30) + n(31) + n(32) > 1800;
    // Rule 25.
    default:
      return n(33) + n(34) > n(1) * 3 + 1990;
  }
}

inline bool hand_combined(const Bench& b, std::uint32_t r, std::string_view dv,
                          std::string_view dl) {
  // Stops at the first rule that is true, so records that break no rule cost the most.
  return hand_rule(1, b, r, dv, dl) || hand_rule(2, b, r, dv, dl) || hand_rule(3, b, r, dv, dl) ||
         hand_rule(4, b, r, dv, dl) || hand_rule(5, b, r, dv, dl) || hand_rule(6, b, r, dv, dl) ||
         hand_rule(7, b, r, dv, dl) || hand_rule(8, b, r, dv, dl) || hand_rule(9, b, r, dv, dl) ||
         hand_rule(10, b, r, dv, dl) || hand_rule(11, b, r, dv, dl) ||
         hand_rule(12, b, r, dv, dl) || hand_rule(13, b, r, dv, dl) ||
         hand_rule(14, b, r, dv, dl) || hand_rule(15, b, r, dv, dl) ||
         hand_rule(16, b, r, dv, dl) || hand_rule(17, b, r, dv, dl) ||
         hand_rule(18, b, r, dv, dl) || hand_rule(19, b, r, dv, dl) ||
         hand_rule(20, b, r, dv, dl) || hand_rule(21, b, r, dv, dl) ||
         hand_rule(22, b, r, dv, dl) || hand_rule(23, b, r, dv, dl) ||
         hand_rule(24, b, r, dv, dl) || hand_rule(25, b, r, dv, dl);
}

// Stands on every record and adds up what count(b, r, dv, dl) gives there,
// reported under the counter name.
template <class Count>
void over_records(benchmark::State& state, const char* name, Count count) {
  Bench& b = bench();
  std::string dv, dl;
  long total = 0;
  for (auto _ : state) {
    // Reset on each iteration, so the counter reports one pass, however often the benchmark
    // repeats it.
    total = 0;
    for (std::uint32_t r = 1; r <= kRecords; ++r) {
      // Done for the hand-written rules too, so both sides pay the same for positioning and the
      // difference lies in the judging.
      stand_on(b, r, dv, dl);
      total += count(b, r, dv, dl);
    }
  }
  state.counters[name] = static_cast<double>(total);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_CombinedExpression(benchmark::State& state) {
  over_records(state, "wrong", [](Bench& b, std::uint32_t, const std::string&, const std::string&) {
    auto hit = b.combined->test();
    if (!hit) die(hit.error());
    return long{*hit};
  });
}

void BM_CombinedHandWritten(benchmark::State& state) {
  over_records(state, "wrong",
               [](Bench& b, std::uint32_t r, const std::string& dv, const std::string& dl) {
                 return long{hand_combined(b, r, dv, dl)};
               });
}

// Each rule by itself, all 25 on every record, as the error listing runs them.
void BM_EveryRuleExpression(benchmark::State& state) {
  over_records(state, "hits", [](Bench& b, std::uint32_t, const std::string&, const std::string&) {
    long hits = 0;
    for (const auto& rule : b.singles) hits += rule.test().value();
    return hits;
  });
}

// The rules over batches of 1024 records: batch(b, rows) gives what one
// batch counts, rows holding every row of the batch.
template <class Count>
void over_batches(benchmark::State& state, const char* name, Count count) {
  Bench& b = bench();
  // The variables are listed in the order in which batch.add gets their values below.
  expr::Batch batch(b.scope, b.kt, {b.dv_sele1, b.dl_sele1});
  std::string dv, dl;
  long total = 0;
  for (auto _ : state) {
    total = 0;
    // r advances only in the inner loop. With 1024 rows to a batch, a pass makes 976 full batches
    // and a last one of 576.
    for (std::uint32_t r = 1; r <= kRecords;) {
      batch.clear();
      for (; r <= kRecords && !batch.full(); ++r) {
        dv = text::lower(text::trim(b.table.raw(r, b.dv)));
        dl = text::lower(text::trim(b.table.raw(r, b.dl)));
        batch.add(r, {dv, dl});
      }
      total += count(b, batch);
    }
  }
  state.counters[name] = static_cast<double>(total);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// The rules one after the other over the rows no rule before found true, as
// the record check pass judges a batch: the truth of the combined expression.
void BM_CombinedOverBatches(benchmark::State& state) {
  // Kept outside the lambda so that the row sets are reused from batch to batch.
  expr::Rows open, hits, faults;
  over_batches(state, "wrong", [&](Bench& b, expr::Batch& batch) {
    open.all(batch.size());
    for (const auto& rule : b.singles) {
      rule.test_batch(batch, open, hits, faults);
      // A row leaves at its first hit, so later rules skip it and it counts once. If rule 1 hits 3
      // of 1024 rows and rule 2 hits 2 of the rest, 1019 stay open and 5 are wrong.
      open.remove(hits);
    }
    return long{batch.size() - open.size()};
  });
}

// Every rule over every row of the batch, as the listing runs them.
void BM_EveryRuleOverBatches(benchmark::State& state) {
  expr::Rows all, hits, faults;
  over_batches(state, "hits", [&](Bench& b, expr::Batch& batch) {
    all.all(batch.size());
    long n = 0;
    for (const auto& rule : b.singles) {
      // Unlike the combined pass, each rule gets the full set of rows, so a row that breaks three
      // rules adds three.
      rule.test_batch(batch, all, hits, faults);
      n += hits.size();
    }
    return n;
  });
}

void BM_EveryRuleHandWritten(benchmark::State& state) {
  over_records(state, "hits",
               [](Bench& b, std::uint32_t r, const std::string& dv, const std::string& dl) {
                 long hits = 0;
                 // A true rule adds 1, and no rule is skipped after a hit.
                 for (int k = 1; k <= 25; ++k) hits += hand_rule(k, b, r, dv, dl);
                 return hits;
               });
}

BENCHMARK(BM_CombinedExpression)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CombinedHandWritten)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_EveryRuleExpression)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_EveryRuleHandWritten)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CombinedOverBatches)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_EveryRuleOverBatches)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
