// Rules over the records of the tables in scope: the combined expression of a
// rule list, single rules, fields of the selected table beside fields by alias.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/expr/rule_scope.h"

namespace th::expr {
namespace {

// One blank, then (R1)OR(R2)OR(R3): the entries untrimmed, as a check joins them.
std::string combined(const std::vector<std::string>& entries) {
  std::string s = " ";
  for (std::size_t i = 0; i < entries.size(); ++i) s += (i ? ")OR(" : "(") + entries[i];
  return s + ")";
}

using RulesOverRecords = RuleScope;

TEST_F(RulesOverRecords, CombinedExpressionIsTrueWhenAnyRuleIs) {
  // Entries of a rule table hold their field's full width: trailing blanks.
  std::vector<std::string> rules = {
      "c2 > c1                       ",
      "c1+c2 <> c4    ",
      "INLIST(dl_sele1,'93','94') .AND. c3 = 0  ",
  };
  add(*b_, "05", "93", {5, 3, 1.5, 8});  // no rule holds
  add(*b_, "05", "12", {1, 3, 0, 4});    // rule 1
  add(*b_, "A1", "93", {5, 3, 0, 8});    // rule 3
  add(*b_, "05", "7", {5, 3, 0, 9});     // rule 2
  auto all = compile_rule(combined(rules), scope_);
  ASSERT_TRUE(all.ok()) << all.error();
  std::vector<std::array<bool, 3>> expected = {
      {false, false, false}, {true, false, false}, {false, false, true}, {false, true, false}};
  for (std::uint32_t r = 1; r <= 4; ++r) {
    go(r);
    bool any = false;
    for (std::size_t k = 0; k < rules.size(); ++k) {
      auto single = compile_rule(rules[k], scope_);
      ASSERT_TRUE(single.ok()) << single.error();
      EXPECT_EQ(single->test().value(), expected[r - 1][k]) << "record " << r << " rule " << k + 1;
      any = any || expected[r - 1][k];
    }
    EXPECT_EQ(all->test().value(), any) << "record " << r;
  }
}

TEST_F(RulesOverRecords, TrailingBlanksInsideTheParenthesesChangeNothing) {
  add(*b_, "05", "93", {1, 2, 0, 0});
  go(1);
  for (const char* text :
       {" (c2>c1)OR(c1>c2)", " (c2>c1   )OR(c1>c2      )", " (   c2 > c1)OR(c1 > c2)",
        " (c2>c1)OR(c1>c2)     ", " (dv = '05   ')OR(.F.)", " (dv == '05 ')OR(.F.)"}) {
    auto e = compile_rule(text, scope_);
    ASSERT_TRUE(e.ok()) << text << ": " << e.error();
    EXPECT_TRUE(e->test().value()) << text;
  }
}

TEST_F(RulesOverRecords, SelectedTableWithoutPrefixAndTheOtherByAlias) {
  add(*b_, "05", "93", {4, 0, 0, 0});
  add(*a2_, "05", "93", {7, 0, 0, 0});
  go(1);
  auto value_of = [&](const char* text) {
    auto e = compile(text, scope_);
    EXPECT_TRUE(e.ok()) << text << ": " << e.error();
    return e->evaluate().value().number;
  };
  EXPECT_EQ(value_of("c1"), 4);
  EXPECT_EQ(value_of("C1"), 4);
  EXPECT_EQ(value_of("b.c1"), 4);
  EXPECT_EQ(value_of("a2.c1"), 7);
  EXPECT_EQ(value_of("A2->C1"), 7);
  EXPECT_EQ(value_of("a2.c1 - c1"), 3);
  EXPECT_EQ(value_of("a2->(c1 * 2) + c1"), 18);  // unprefixed names inside are A2's
  auto rule = compile_rule("a2.c1 > c1 .AND. a2.dv = dv", scope_);
  ASSERT_TRUE(rule.ok()) << rule.error();
  EXPECT_TRUE(rule->test().value());
  scope_.select(a2_slot_);  // a rule bound before keeps its tables
  EXPECT_TRUE(rule->test().value());
  EXPECT_EQ(value_of("c1"), 7);
}

TEST_F(RulesOverRecords, FieldsOfEachTypeReadAsTheirType) {
  add(*b_, "05 ", "93   ", {1, 2, 1.25, 0}, true, "20090630");
  add(*b_, "\xb8\xa8", "7", {0, 0, 0, 0}, false, "        ");
  go(1);
  const std::pair<const char*, bool> cases[] = {
      {"dv = '05'", true},
      {"dv == '05 '", true},
      {"dv == '05'", false},
      {"LEN(dv) = 3", true},
      {"dl = '93'", true},
      {"c3 = 1.25", true},
      {"xong", true},
      {"ngay = a2.ngay", false},
      {"EMPTY(ngay)", false},
      {"dv_sele1 + dl_sele1 = '0593'", true},
      {"c1 + c2 + c3 = 4.25", true},
  };
  for (const auto& [text, expected] : cases) {
    auto e = compile_rule(text, scope_);
    ASSERT_TRUE(e.ok()) << text << ": " << e.error();
    EXPECT_EQ(e->test().value(), expected) << text;
  }
  go(2);
  EXPECT_TRUE(compile_rule("EMPTY(ngay) .AND. !xong .AND. EMPTY(c1)", scope_)->test().value());
  EXPECT_TRUE(compile_rule("dv = '\xb8\xa8' .AND. ISLOWER(dv)", scope_)->test().value());
  EXPECT_TRUE(compile_rule("ngay < b.ngay .OR. dl = '7'", scope_)->test().value());
}

TEST_F(RulesOverRecords, PastTheLastRecordFieldsReadBlank) {
  add(*b_, "05", "93", {5, 0, 0, 0});
  auto e = compile_rule("EMPTY(dv) .AND. c1 = 0 .AND. LEN(dl) = 5 .AND. !xong", scope_);
  ASSERT_TRUE(e.ok()) << e.error();
  scope_.go(b_slot_, 2);
  EXPECT_TRUE(e->test().value());
  scope_.go(b_slot_, 1);
  EXPECT_FALSE(e->test().value());
}

// The rules of a scope share the figures read from a record: what one rule
// read must never answer another on the next record, on the same record after
// a change, for the same column of another table, or for a table put in the
// place of another under its alias.
TEST_F(RulesOverRecords, FiguresSharedByTheRulesAreNeverStale) {
  add(*b_, "05", "93", {1, 2, 0, 0});
  add(*b_, "05", "94", {3, 4, 0, 0});
  add(*a2_, "05", "93", {10, 20, 0, 0});
  add(*a2_, "05", "94", {30, 40, 0, 0});
  auto first = compile("c1 * 100 + c2", scope_);
  auto second = compile("c2 * 100 + c1", scope_);
  auto other = compile("a2.c1", scope_);
  ASSERT_TRUE(first.ok() && second.ok() && other.ok());
  auto number = [](const Result<Expr>& e) { return e->evaluate().value().number; };

  go(1);
  EXPECT_EQ(number(first), 102);
  EXPECT_EQ(number(second), 201);
  EXPECT_EQ(number(other), 10);  // the same column of another table
  go(2);
  EXPECT_EQ(number(second), 403);
  EXPECT_EQ(number(first), 304);
  EXPECT_EQ(number(other), 30);

  // Columns first read out of order, which the next records read together.
  auto scattered = compile("c4 * 1000 + c2 * 100 + c3 * 10 + c1", scope_);
  ASSERT_TRUE(scattered.ok()) << scattered.error();
  add(*b_, "05", "95", {5, 6, 7, 8});
  const double scattered_by_record[] = {201, 403, 8675};
  for (std::uint32_t r : {1u, 2u, 3u, 1u}) {
    go(r);
    EXPECT_EQ(number(scattered), scattered_by_record[r - 1]) << "record " << r;
    EXPECT_EQ(number(first), r == 3 ? 506 : r == 2 ? 304 : 102) << "record " << r;
  }

  b_->set_number(2, b_->field("c1"), 7);  // a change, then the record again
  go(2);
  EXPECT_EQ(number(first), 704);
  scope_.go(b_slot_, 4);  // past the end
  EXPECT_EQ(number(second), 0);

  // Another table under the alias A2, its c1 in the same column.
  auto moved = make(dir_ / "moved.dbf", {{"x", 'N', 4, 0}, {"y", 'N', 4, 0}, {"c1", 'N', 6, 0}});
  const auto r = moved.append_blank();
  moved.set_number(r, 0, 5);
  moved.set_number(r, 2, 55);
  go(1);
  EXPECT_EQ(number(other), 10);
  EXPECT_EQ(scope_.add_table("A2", moved), a2_slot_);
  auto again = compile("a2.c1 + a2.x", scope_);
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_EQ(number(again), 0);  // a table just put in place stands on no record
  scope_.go(a2_slot_, 1);
  EXPECT_EQ(number(again), 60);
}

TEST_F(RulesOverRecords, ContextValuesAndFieldsOfTheSameName) {
  // A field of the selected table comes before a value of the same name.
  scope_.define("c1", Value::of_number(99));
  scope_.define("muc", Value::of_number(3));
  add(*b_, "05", "93", {5, 0, 0, 0});
  go(1);
  EXPECT_EQ(compile("c1", scope_)->evaluate().value().number, 5);
  EXPECT_EQ(compile("m.c1", scope_)->evaluate().value().number, 99);
  EXPECT_TRUE(compile_rule("c1 > muc .AND. cap = '2'", scope_)->test().value());
}

}  // namespace
}  // namespace th::expr
