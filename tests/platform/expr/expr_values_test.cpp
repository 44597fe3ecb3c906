// Every operator and function of the dialect against its expected value, over
// named values only; tables come in expr_tables_test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/expr/expr.h"

namespace th::expr {
namespace {

// The three helpers keep the tables short and fix the type of each expectation: N(2) and T("2")
// are different results, so a row fails when the figure is right but comes back as text.
Value N(double n) {
  return Value::of_number(n);
}
Value T(std::string_view s) {
  return Value::of_text(s);
}
Value L(bool b) {
  return Value::of_logical(b);
}

// Spells a value with its type so that a mismatch reads clearly. Numbers go through
// std::to_string, which prints six decimals: 0.0000001 and 0 both show as N(0.000000), so this
// text alone can't prove two numbers equal. A type other than Number and Logical is shown by its
// text.
std::string show(const Value& v) {
  switch (v.type) {
    case Type::Number:
      return "N(" + std::to_string(v.number) + ")";
    case Type::Logical:
      return v.logical ? ".T." : ".F.";
    default:
      return "T(\"" + v.text + "\")";
  }
}

// One row: the source text of an expression and the value it must give, type included.
struct Case {
  const char* text;
  Value expected;
};

// The values of the working context a rule sees beside the record.
class NamedValues : public ::testing::Test {
 protected:
  // The digits in dv_sele1, dl_sele1 and cap are text, so rows compare them with quoted literals;
  // only n is a number. Many expectations below rest on these values, so a change here changes
  // their answers.
  NamedValues() {
    scope_.define("dv_sele1", T("05"));
    scope_.define("dl_sele1", T("93"));
    scope_.define("cap", T("2"));
    scope_.define("n", N(7));
    scope_.define("flag", L(true));
  }
  // Compiles and evaluates each row afresh. The ASSERTs return from this function, so a row that
  // fails to compile or evaluate hides the rows after it, while a wrong value is reported and the
  // loop goes on.
  void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      auto e = compile(c.text, scope_);
      ASSERT_TRUE(e.ok()) << c.text << ": " << e.error();
      auto v = e->evaluate();
      ASSERT_TRUE(v.ok()) << c.text << ": " << v.error();
      EXPECT_EQ(show(v.value()), show(c.expected)) << c.text;
      // Exact comparison, which catches the small numeric differences that six decimals would
      // hide.
      EXPECT_EQ(v.value(), c.expected) << c.text;
    }
  }
  Scope scope_;
};

// Text has three delimiters, '...', "..." and [...], and each may hold the quote marks of the
// others. A number may begin or end with its point, and blanks and tabs around a literal are
// skipped.
TEST_F(NamedValues, Literals) {
  check({
      {"1", N(1)},
      {"1.5", N(1.5)},
      {".5", N(0.5)},
      {"12.", N(12)},
      {"'ab'", T("ab")},
      {"\"a'b\"", T("a'b")},
      {"[a\"b]", T("a\"b")},
      {"''", T("")},
      {".T.", L(true)},
      {".F.", L(false)},
      {".Y.", L(true)},
      {".N.", L(false)},
      {".t.", L(true)},
      {"\t.T. ", L(true)},
  });
}

// The sign binds tighter than the power, so -2^2 is (-2)^2 = 4. Powers group from the left: 2^3^2
// is 8^2 = 64, not 2^9. % stands level with *, so 2*3%4 is 6%4 = 2.
TEST_F(NamedValues, ArithmeticWithXBasePrecedence) {
  // The remainder takes the sign of the divisor, unlike C++: -7%3 is -7+9 = 2 and 7%-3 is 7-9 =
  // -2. 9007199254740991 is 2^53-1, still within the range where a double holds every whole
  // number.
  check({
      {"1+2*3", N(7)},
      {"(1+2)*3", N(9)},
      {"7/2", N(3.5)},
      {"10-4-3", N(3)},
      {"7%3", N(1)},
      {"-7%3", N(2)},
      {"7%-3", N(-2)},
      {"2*3%4", N(2)},
      {"2^10", N(1024)},
      {"2**3", N(8)},
      {"2^3^2", N(64)},
      {"2*3^2", N(18)},
      {"-2^2", N(4)},
      {"-(1+2)", N(-3)},
      {"+3", N(3)},
      {"- -3", N(3)},
      {"-n", N(-7)},
      // Whole numbers stay exact far beyond any figure of a form.
      {"9007199254740991 - 1", N(9007199254740990.0)},
      {"123456789*1000", N(123456789000.0)},
      {"999999999999+1", N(1000000000000.0)},
  });
}

// + joins the texts as they stand. - moves the trailing blanks of the left text to the end of the
// result, so 'ab  '-'cd' gives 'abcd  ' and the length stays 6; blanks of the right text stay
// where they are.
TEST_F(NamedValues, TextOperators) {
  check({
      {"'ab'+'cd'", T("abcd")},
      {"'ab  '+'cd'", T("ab  cd")},
      {"'ab  '-'cd'", T("abcd  ")},
      {"'ab'-'cd  '", T("abcd  ")},
      {"'  '-'x'", T("x  ")},
      {"dv_sele1+dl_sele1", T("0593")},
  });
}

// Only == counts trailing blanks. The other comparisons drop them, so 'ab' < 'ab ' is false and
// 'ab' <= 'ab ' is true; leading blanks still count. A shorter text never matches as a mere
// beginning. $ looks for the left text as it stands inside the right one, blanks included, and an
// empty left text is not found.
TEST_F(NamedValues, TextComparisonIsWholeWithTrailingBlanksIgnored) {
  // The rows with \xb8 need bytes compared as unsigned: as a signed char 0xb8 would be -72 and
  // order before 'z', which is 122.
  check({
      {"'abc' = 'abc  '", L(true)},
      {"'abc  ' = 'abc'", L(true)},
      {"'abc' = 'ab'", L(false)},
      {"'ab' = 'abc'", L(false)},
      {"'x' = ''", L(false)},
      {"'' = '   '", L(true)},
      {"' ab' = 'ab'", L(false)},
      {"'abc' == 'abc'", L(true)},
      {"'abc' == 'abc '", L(false)},
      {"'abc' <> 'abd'", L(true)},
      {"'abc' # 'abc'", L(false)},
      {"'abc' != 'abc '", L(false)},
      {"'b' > 'a'", L(true)},
      {"'ab' < 'ab '", L(false)},
      {"'ab' <= 'ab '", L(true)},
      {"'ab' >= 'abc'", L(false)},
      {"'ab' < 'abc'", L(true)},
      // TCVN3 letters are bytes above 0x7F and order after ASCII.
      {"'\xb8' > 'z'", L(true)},
      {"'\xb8' = '\xb8 '", L(true)},
      {"'b' $ 'abc'", L(true)},
      {"'d' $ 'abc'", L(false)},
      {"'' $ 'abc'", L(false)},
      {"'abc' $ 'ab'", L(false)},
      {"'b ' $ 'abc'", L(false)},
      {"dl_sele1 $ '91,93,95'", L(true)},
  });
}

// A comparison gives a logical that can be compared in turn: 1 < 2 = .T. is read from the left as
// (1 < 2) = .T.
TEST_F(NamedValues, NumberAndLogicalComparison) {
  check({
      {"1 = 1.0", L(true)},
      {"1 == 1", L(true)},
      {"1 <> 2", L(true)},
      {"1 # 1", L(false)},
      {"1 != 2", L(true)},
      {"1 < 2", L(true)},
      {"2 > 2", L(false)},
      {"2 >= 2", L(true)},
      {"1 <= 0", L(false)},
      {"-1 < 0", L(true)},
      {".T. = .T.", L(true)},
      {".T. == .F.", L(false)},
      {".T. <> .F.", L(true)},
      {"1 < 2 = .T.", L(true)},
  });
}

// NOT takes in the whole comparison after it, so ! 1 = 2 is !(1 = 2). AND goes before OR: .T. .OR.
// .F. .AND. .F. is true, where plain left to right would give false.
TEST_F(NamedValues, LogicalOperatorsDottedAndDotless) {
  // The dotless words need no blanks beside parentheses. In 1=1.AND.2=2 the point after the 1
  // opens the operator and does not end the number, although 12. alone is a number. In .AND..NOT.
  // one point closes and the next opens.
  check({
      {".T. .AND. .F.", L(false)},
      {".T. AND .T.", L(true)},
      {".t. and .t.", L(true)},
      {".F. .OR. .T.", L(true)},
      {".F. OR .F.", L(false)},
      {".NOT. .T.", L(false)},
      {"NOT .F.", L(true)},
      {"!.T.", L(false)},
      {"! 1 = 2", L(true)},
      {".NOT. 1 > 2 .AND. 2 > 1", L(true)},
      {".T. .OR. .F. .AND. .F.", L(true)},
      {"(.T. .OR. .F.) .AND. .F.", L(false)},
      {"NOT NOT flag", L(true)},
      {"(1>2)OR(3>2)", L(true)},
      {"(1>2)AND(3>2)", L(false)},
      {"(1>2)or(2>3)", L(false)},
      {"1=1.AND.2=2", L(true)},
      {"1=2.OR.2=2", L(true)},
      {"n>5.AND..NOT.flag", L(false)},
  });
}

// The side that must not be evaluated divides by zero, so an error from it would fail the row at
// the check of v.ok(). Such a text must still compile, which means a constant 1/0 may not be
// refused before evaluation.
TEST_F(NamedValues, ShortCircuitAndIifEvaluateOnlyWhatDecides) {
  check({
      {".F. .AND. 1/0 > 0", L(false)},
      {".T. .OR. 1/0 > 0", L(true)},
      {"(1>2)AND(1/0>0)", L(false)},
      {"IIF(.T., 1, 1/0)", N(1)},
      {"IIF(.F., 1/0, 2)", N(2)},
      {"IIF(n > 0, 'yes', MOD(1, 0))", T("yes")},
  });
}

// The prefixes m. and M-> reach the same value as the bare name. INLIST compares whole texts: '93'
// matches neither '9', its beginning, nor '930', which it begins.
TEST_F(NamedValues, NamedValuesWithoutRegardToCase) {
  check({
      {"dv_sele1 = '05'", L(true)},
      {"DL_SELE1 = '93'", L(true)},
      {"Cap = '2'", L(true)},
      {"m.cap = '2'", L(true)},
      {"M->CAP = '2'", L(true)},
      {"n * 2", N(14)},
      {"flag", L(true)},
      {"INLIST(dl_sele1, '91', '93')", L(true)},
      {"INLIST(dl_sele1, '9', '930')", L(false)},
  });
}

// Positions count from 1, and lengths out of range are cut to what is there: LEFT with -1 is
// empty, SUBSTR past the end is empty. The third argument of AT picks the occurrence, so the
// second 'b' of 'abcb' is at 4 and a third gives 0. PADC puts the odd blank on the right, and both
// PADL and PADR keep the left part of a text that is too long.
TEST_F(NamedValues, TextFunctions) {
  // UPPER and LOWER leave bytes above 0x7F alone, though ISUPPER and ISLOWER do class them. The IS
  // functions look at the first character only. When adding rows, note that \x takes in every hex
  // digit after it, so a quote or another non-hex character must follow.
  check({
      {"ALLTRIM('  ab  ')", T("ab")},
      {"TRIM('ab  ')", T("ab")},
      {"RTRIM('  ab  ')", T("  ab")},
      {"LTRIM('  ab  ')", T("ab  ")},
      {"UPPER('aBc\xb8')", T("ABC\xb8")},
      {"LOWER('AbC\xa1')", T("abc\xa1")},
      {"LEFT('abcdef', 2)", T("ab")},
      {"LEFT('ab', 5)", T("ab")},
      {"LEFT('ab', -1)", T("")},
      {"RIGHT('abcdef', 2)", T("ef")},
      {"RIGHT('ab', 5)", T("ab")},
      {"SUBSTR('abcdef', 2, 3)", T("bcd")},
      {"SUBSTR('abcdef', 4)", T("def")},
      {"SUBSTR('abc', 5)", T("")},
      {"SUBSTR('abc', 2, 10)", T("bc")},
      {"LEN('ab ')", N(3)},
      {"LEN('')", N(0)},
      {"AT('b', 'abcb')", N(2)},
      {"AT('b', 'abcb', 2)", N(4)},
      {"AT('b', 'abcb', 3)", N(0)},
      {"AT('x', 'abc')", N(0)},
      {"AT('', 'abc')", N(0)},
      {"PADL('ab', 4)", T("  ab")},
      {"PADR('ab', 4)", T("ab  ")},
      {"PADC('ab', 6, '*')", T("**ab**")},
      {"PADC('ab', 5)", T(" ab  ")},
      {"PADL(7, 3, '0')", T("007")},
      {"PADR(2.5, 4)", T("2.5 ")},
      {"PADL('abcdef', 3)", T("abc")},
      {"PADR('abcdef', 3)", T("abc")},
      {"SPACE(3)", T("   ")},
      {"SPACE(0)", T("")},
      {"REPLICATE('ab', 3)", T("ababab")},
      {"REPLICATE('ab', 0)", T("")},
      {"CHR(65)", T("A")},
      {"CHR(184)", T("\xb8")},
      {"ASC('A')", N(65)},
      {"ASC('\xb8')", N(184)},
      {"ASC('')", N(0)},
      {"OCCURS('a', 'abracadabra')", N(5)},
      {"OCCURS('e', 'abc')", N(0)},
      {"ISDIGIT('1a')", L(true)},
      {"ISDIGIT('a1')", L(false)},
      {"ISDIGIT('')", L(false)},
      {"ISALPHA('a1')", L(true)},
      {"ISALPHA('\xb8')", L(true)},
      {"ISALPHA('1')", L(false)},
      {"ISUPPER('Ab')", L(true)},
      {"ISUPPER('\xa1')", L(true)},
      {"ISUPPER('a')", L(false)},
      {"ISLOWER('aB')", L(true)},
      {"ISLOWER('\xae')", L(true)},
      {"ISLOWER('A')", L(false)},
  });
}

// STR defaults to width 10 and no decimals, and rounds halves away from zero. When the width is
// short it gives up decimals first: 12.345 in 4 places is 12.3. A whole part that doesn't fit
// becomes asterisks. A result that rounds to zero loses its minus.
TEST_F(NamedValues, NumberFunctions) {
  // The double nearest 2.675 lies just below it, so rounding its exact binary value would give
  // 2.67; ROUND must give 2.68. INT cuts towards zero, so -3.7 gives -3, and VAL reads the leading
  // number or gives 0.
  check({
      {"VAL('21a')", N(21)},
      {"VAL(' -3.5')", N(-3.5)},
      {"VAL('abc')", N(0)},
      {"VAL('')", N(0)},
      {"STR(42)", T("        42")},
      {"STR(3.14159, 6, 2)", T("  3.14")},
      {"STR(2.5)", T("         3")},
      {"STR(-2.5)", T("        -3")},
      {"STR(12345, 3)", T("***")},
      {"STR(-1.5, 5, 1)", T(" -1.5")},
      {"STR(12.345, 4, 2)", T("12.3")},
      {"STR(-0.4)", T("         0")},
      {"STR(7, 1)", T("7")},
      {"INT(3.7)", N(3)},
      {"INT(-3.7)", N(-3)},
      {"ABS(-2)", N(2)},
      {"ABS(2)", N(2)},
      {"ROUND(2.675, 2)", N(2.68)},
      {"ROUND(1234.5, -2)", N(1200)},
      {"ROUND(-2.5, 0)", N(-3)},
      {"ROUND(2.4, 0)", N(2)},
      {"MOD(7, 3)", N(1)},
      {"MOD(-7, 3)", N(2)},
      {"MOD(7, -3)", N(-2)},
      {"MOD(7.5, 2)", N(1.5)},
  });
}

// MAX and MIN order texts and logicals too, and return the chosen argument unchanged: MIN('b', 'a
// ') keeps its blank. BETWEEN includes both ends. The two branches of IIF may differ in type, so
// the type of its result is known only on evaluation.
TEST_F(NamedValues, GeneralFunctions) {
  check({
      {"MAX(1, 5, 3)", N(5)},
      {"MIN(4, 2, 8)", N(2)},
      {"MAX('a', 'b')", T("b")},
      {"MIN('b', 'a ')", T("a ")},
      {"MAX(.F., .T.)", L(true)},
      {"IIF(.T., 1, 2)", N(1)},
      {"IIF(1 > 2, 'a', 'b')", T("b")},
      {"IIF(n > 5, 1, 'a')", N(1)},
      {"EMPTY(0)", L(true)},
      {"EMPTY('   ')", L(true)},
      {"EMPTY('')", L(true)},
      {"EMPTY(.F.)", L(true)},
      {"EMPTY(1)", L(false)},
      {"EMPTY('a')", L(false)},
      {"EMPTY(.T.)", L(false)},
      {"INLIST(2, 1, 2, 3)", L(true)},
      {"INLIST(5, 1, 2)", L(false)},
      {"INLIST('b ', 'a', 'b')", L(true)},
      {"BETWEEN(5, 1, 10)", L(true)},
      {"BETWEEN(10, 1, 10)", L(true)},
      {"BETWEEN(11, 1, 10)", L(false)},
      {"BETWEEN('b', 'a', 'c')", L(true)},
      {"NVL(1, 2)", N(1)},
      {"NVL('a', 'b')", T("a")},
  });
}

// The first four letters are enough to name a function, as ALLT, SUBS and REPL show.
TEST_F(NamedValues, FunctionNamesWithoutRegardToCaseAndAbbreviated) {
  check({
      {"alltrim(' a ')", T("a")},
      {"AllTrim(' a ')", T("a")},
      {"ALLT(' a ')", T("a")},
      {"SUBS('abcdef', 2, 2)", T("bc")},
      {"REPL('x', 2)", T("xx")},
      {"iif(.t., 1, 2)", N(1)},
  });
}

// The rule is compiled once and tested three times. It must read the slot at each test: a value
// copied in at compile time would stay '93' and the second test would still be true.
TEST_F(NamedValues, AChangedValueIsSeenWithoutRebinding) {
  int dl = scope_.value_slot("DL_SELE1");
  auto rule = compile_rule("INLIST(dl_sele1, '93', '94')", scope_);
  ASSERT_TRUE(rule.ok()) << rule.error();
  EXPECT_TRUE(rule->test().value());
  scope_.set_text(dl, "95");
  EXPECT_FALSE(rule->test().value());
  scope_.set_text(dl, "94");
  EXPECT_TRUE(rule->test().value());
}

}  // namespace
}  // namespace th::expr
