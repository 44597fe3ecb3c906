// A rule over a batch of records gives, row for row, what it gives over each
// record alone: the same truth, the same faults with the same messages,
// whether it runs node by node or goes record by record.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/expr/batch.h"
#include "platform/expr/rule_scope.h"

namespace th::expr {
namespace {

// Holds no expected results of its own: evaluating each record alone is the yardstick for the
// batch. check() fills batches from table B, and run() compares one batch with the single
// evaluations.
class RulesOverABatch : public RuleScope {
 protected:
  // Records with the values rules trip on: zeros, negatives, fractions,
  // blanks, texts with trailing blanks, TCVN3 bytes, both logicals, empty dates.
  void SetUp() override {
    const char* units[] = {"05", " 05", "A1", "", "\xb8\xa8", "5", "a1 ", "05"};
    const char* articles[] = {"93", "94 ", "1", "", "100", "93a", " 6", "171"};
    // The fixed seed makes the generator give the same sequence on every run, so a failing record
    // can be found again.
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) {
      auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
      // About a quarter of the c1 values are zero, to give the division rules faults; the others
      // run from -100 to 1099.
      const double c1 = pick(4) == 0 ? 0 : pick(1200) - 100;
      const double c2 = pick(3) == 0 ? 0 : pick(1000);
      // Steps of a quarter, from -250 to 249.75, are exact in binary, so comparisons such as c3 #
      // 2.5 do not hang on rounding.
      const double c3 = pick(5) == 0 ? 0 : (pick(2000) - 1000) / 4.0;
      const double c4 = pick(6);
      add(*b_, units[pick(8)], articles[pick(8)], {c1, c2, c3, c4}, pick(2) == 1,
          pick(4) == 0 ? "        " : (pick(2) ? "20090630" : "20081231"));
    }
    add(*a2_, "05", "93", {7, 0, 0, 0});
    scope_.define("n", Value::of_number(7));
    scope_.define("flag", Value::of_logical(true));
    scope_.define("hom_nay", Value::of_date("20090101"));
    // The other table stays on its one record throughout, so a2.c1 is 7 for every row of a batch.
    scope_.go(a2_slot_, 1);
  }

  // Every row of a fresh batch, or the rows of keep.
  void check(const std::string& text, const std::vector<int>& keep = {}) {
    auto rule = compile_rule(text, scope_);
    ASSERT_TRUE(rule.ok()) << text << ": " << rule.error();
    // The slots named here fix the order of the texts handed to add(): dv first, then dl.
    Batch batch(scope_, b_slot_, {dv_, dl_});
    for (std::uint32_t r = 1; r <= b_->record_count(); ++r) {
      // A full batch is run and emptied before the next record goes in. Since each turn of the
      // loop ends with an add, the last batch still holds at least one row when the loop is over,
      // and the run after it covers that remainder.
      if (batch.full()) {
        run(text, *rule, batch, keep);
        batch.clear();
      }
      batch.add(r, {lowered(r, "dv"), lowered(r, "dl")});
    }
    run(text, *rule, batch, keep);
  }

  // Both ways of evaluating take their texts from here, so a difference between them cannot come
  // from the input.
  std::string lowered(std::uint32_t r, const char* field) {
    return text::lower(text::trim(b_->raw(r, b_->field(field))));
  }

  // The rows in keep are positions inside the batch, not record numbers, and those past its end
  // are dropped. They must be in ascending order, as hits and faults are matched in one pass.
  void run(const std::string& text, const Expr& rule, Batch& batch, const std::vector<int>& keep) {
    Rows rows, hits, faults;
    if (keep.empty()) {
      rows.all(batch.size());
    } else {
      for (int row : keep)
        if (row < batch.size()) rows.push(row);
    }
    rule.test_batch(batch, rows, hits, faults);
    // h and f point at the next unmatched hit and fault. With rows 0, 1, 2, hits {2} and faults
    // {1}, row 0 matches neither, row 1 moves f to 1 and row 2 moves h to 1, which equals both
    // sizes at the end.
    int h = 0, f = 0;
    for (int j = 0; j < rows.size(); ++j) {
      const int row = rows[j];
      const std::uint32_t recno = batch.recno(row);
      // The record alone, the other table where it stands.
      scope_.go(b_slot_, recno);
      // The batch got these texts through add(); the single evaluation needs them set in the scope
      // for each record.
      scope_.set_text(dv_, lowered(recno, "dv"));
      scope_.set_text(dl_, lowered(recno, "dl"));
      const auto alone = rule.test();
      if (!alone) {
        // A failed ASSERT leaves run() only, so check() goes on with its next batch.
        ASSERT_TRUE(f < faults.size() && faults[f] == row) << text << ", record " << recno;
        ++f;
        EXPECT_EQ(rule.fault_of(batch, row), alone.error()) << text << ", record " << recno;
        continue;
      }
      const bool hit = h < hits.size() && hits[h] == row;
      EXPECT_EQ(hit, alone.value()) << text << ", record " << recno;
      h += hit ? 1 : 0;
    }
    // An entry too many, such as a row that is both a hit and a fault, is not stepped over in the
    // loop and shows up as a count that differs.
    EXPECT_EQ(h, hits.size()) << text;
    EXPECT_EQ(f, faults.size()) << text;
  }
};

TEST_F(RulesOverABatch, EveryRowAsAlone) {
  // The rules are only compared with themselves evaluated alone, so a new one can be added without
  // working out its result. It has to compile to a logical value.
  const char* rules[] = {
      // comparisons and arithmetic, with constants on either side
      "c1 > 500",
      "500 < c1",
      "c2 > c1 .AND. c1 > 500",
      "c1 + c2 + c3 > 700",
      "c1 - c2 <= -3",
      "c1 * 2 >= c2 + 1",
      "c3 = 0",
      "c3 <> 0 .AND. c3 # 2.5",
      "c1 == c2",
      "c1 != c4",
      "-c1 > 0",
      "- -c3 < 0",
      "c1 ^ 2 > 10000",
      "c4 ** 0.5 > 1",
      "(c1 + 1) * (c2 - 1) > 100",
      "1 + 2 > 2",
      "n > 5",
      "c1 + 1 + 2 + 3 + c2 + c3 + c4 + c1 + c2 > 1500",
      // division and remainder: a zero divisor faults its row only
      "c2 / c1 > 1",
      "c2 % c1 = 1",
      "MOD(c2, c4) = 0",
      "c1 / 4 > 2",
      "c1 / 0 > 1",
      "c1 > 0 .AND. c2 / c1 > 1",
      "c1 = 0 .OR. c2 / c1 > 1",
      "IIF(c1 <> 0, c2 / c1, 0) > 1",
      ".F. .AND. c2 / c1 > 0",
      ".T. .OR. c2 / c1 > 0",
      "(c2 / c1 > 1) = (c4 > 2)",
      "c2 / c1 > 1 .OR. c2 / c4 > 1",
      "BETWEEN(c2 / c1, 1, 10)",
      "MAX(c2 / c1, c4) > 3",
      // logic
      "NOT c1 > 0",
      ".NOT. (c1 > 0 .AND. c2 > 0)",
      "!xong",
      "xong .AND. c1 > 0",
      "xong = (c2 > 100)",
      "xong <> .T.",
      "c1 > 1000 .OR. c2 > 900 .OR. c3 < -200 .OR. xong",
      "(c1>1)OR(c2>2)AND(c3>3)",
      ".T.",
      ".F.",
      "flag .AND. c4 > 3",
      // texts and named values
      "dv = '05'",
      "dv == '05 '",
      "dv <> '05'",
      "dv > 'A'",
      "dv < dl",
      "dv = dl_sele1",
      "dv_sele1 = '05'",
      "dl_sele1 $ '93,94,95'",
      "'9' $ dl",
      "dl_sele1 == '93'",
      "cap = '2'",
      "EMPTY(dv)",
      "EMPTY(dl) .OR. LEN(ALLTRIM(dv)) < 2",
      "LEN(dv) = 3",
      "ALLTRIM(dv) == '05'",
      "TRIM(dl) = '94'",
      "LTRIM(dl) = '6'",
      "RTRIM(dv) == ' 05'",
      "LEFT(dl, 2) = '93'",
      "RIGHT(TRIM(dl), 1) = 'a'",
      "SUBSTR(dl, 2, 1) = '3'",
      "SUBSTR(dl, c4) = '3'",
      "SUBSTR(dl, 2) = '00'",
      "LEFT(dl, c4 - 2) = '9'",
      "AT('3', dl) = 2",
      "AT('0', dl, 2) > 0",
      "OCCURS('0', dl) = 2",
      "VAL(dl) > 90",
      "ASC(dv) > 100",
      "ISDIGIT(dv)",
      "ISALPHA(dv) .AND. ISUPPER(dv)",
      "ISLOWER(dv)",
      "INLIST(dl_sele1, '93', '94', '95')",
      "INLIST(dl, '93', '1', '')",
      "INLIST(dl, dv, '93 ')",
      "INLIST(dv, 'a much longer code', '05')",
      "INLIST(dv, cap, 'A1')",
      "INLIST(c4, 1, 3, c1)",
      "INLIST(c2 / c1, 1, 2)",
      "BETWEEN(c1, 100, 500)",
      "BETWEEN(dl, '1', '94')",
      "BETWEEN(c2, c4, c1)",
      "IIF(INLIST(dl_sele1, '99', '100'), c1 > 0 .AND. c2 = 0, .F.)",
      "IIF(c1 > 0, c2 > c1 * 50, c2 > 990)",
      "IIF(c4 > 2, dv, dl) = '05'",
      "IIF(xong, 1, c1) > 0",
      "NVL(c1, 0) > 3",
      "NVL(dv, 'x') = '05'",
      "MAX(c1, c2, c3) > 500",
      "MIN(c1, c2) < 0",
      "MAX(dv, dl) = '93'",
      "MIN(dv, dl) > ' '",
      "ABS(c1 - c2) > 500",
      "INT(c3) <> c3",
      "ROUND(c3, 0) > 10",
      "ROUND(c3, c4 - 3) = c3",
      "MOD(c3, 1) <> 0 .OR. INT(c3) <> c3",
      // dates
      "ngay > hom_nay",
      "ngay <= hom_nay",
      "EMPTY(ngay)",
      "MAX(ngay, hom_nay) = ngay",
      "IIF(xong, ngay, hom_nay) < hom_nay",
      "BETWEEN(hom_nay, ngay, ngay)",
      // nodes that go record by record: made texts, types known only then, another table
      "UPPER(dv) = 'A1'",
      "STR(c1, 4) = ' 500'",
      "dv + dl = '0593'",
      "IIF(c1 > 0, 1, 'a') = 1",
      "a2.c1 > c1",
      "PADL(dl, 5, '0') = '00093'",
      "MAX(xong, c1 > 0)",
      "INLIST(xong, .T.)",
      "LEN(SPACE(c4)) = 3",
  };
  for (const char* text : rules) check(text);
  // A rule over some rows only, or most of them, as a check hands on the
  // rows still open.
  std::vector<int> some, most;
  // Rows 0, 3, 6 and so on go to some, the other two thirds to most; both come out ascending, as
  // run() needs.
  for (int row = 0; row < 300; ++row) (row % 3 == 0 ? some : most).push_back(row);
  for (const char* text :
       {"c2 / c1 > 1", "IIF(c1 > 0, c2 > c1, dv = '05')", "UPPER(dv) = 'A1'",
        "-c1 + c2 * 2 - c3 ^ 2 > 10", "ROUND(c3, 0) + INT(c3) + ABS(c1) > MAX(c2, c4, 7)",
        "LEN(ALLTRIM(dv)) + VAL(dl) > 5", "c1 / 4 + MOD(c2, 7) > c4"}) {
    check(text, some);
    check(text, most);
  }
}

TEST_F(RulesOverABatch, ColumnsReadForOneBatchAreNotSeenByTheNext) {
  auto first = compile_rule("c1 > 100", scope_);
  auto second = compile_rule("c2 + c1 > 100", scope_);
  ASSERT_TRUE(first.ok() && second.ok());
  Batch batch(scope_, b_slot_, {dv_, dl_});
  Rows rows, hits, faults;
  // The third range, 5 to 54, overlaps the first, so values left from an earlier batch would sit
  // in other rows and give wrong hits.
  for (std::uint32_t start : {1u, 101u, 5u}) {
    batch.clear();
    for (std::uint32_t r = start; r < start + 50; ++r) batch.add(r, {"", ""});
    rows.all(batch.size());
    // This rule reads both c1 and c2, so the next one meets a c1 column that has already been used
    // in the same batch.
    second->test_batch(batch, rows, hits, faults);
    first->test_batch(batch, rows, hits, faults);
    int j = 0;
    for (std::uint32_t r = start; r < start + 50; ++r) {
      // Rows were added in record order, so one cursor over hits is enough: a hit whose record is
      // not r waits for a later r.
      const bool hit = j < hits.size() && batch.recno(hits[j]) == r;
      EXPECT_EQ(hit, b_->number(r, b_->field("c1")) > 100) << r;
      j += hit ? 1 : 0;
    }
    // A row added after a rule has run is read with the others.
    batch.add(start + 60, {"", ""});
    // The batch has grown from 50 rows to 51, so the row list must be made again or the new row
    // would be left out.
    rows.all(batch.size());
    first->test_batch(batch, rows, hits, faults);
    // Hits are ascending, so if the added row is among them it is the last one. The check for
    // empty comes first because the index would otherwise be -1.
    const bool last = !hits.empty() && hits[hits.size() - 1] == batch.size() - 1;
    EXPECT_EQ(last, b_->number(start + 60, b_->field("c1")) > 100);
  }
}

}  // namespace
}  // namespace th::expr
