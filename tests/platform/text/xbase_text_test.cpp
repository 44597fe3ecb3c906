/*
 * Checks the rules for reading and comparing codes kept in blank-padded text: trimming, case,
 * leading numbers, joined keys, equality and order. Each test feeds literal inputs, mostly from a
 * table of rows, and compares the result with an exact expected value. The rules build on each
 * other: blanks around a code do not count, a code's number is its leading digits, and numeric
 * order sorts by that number. Bytes above ASCII stand for letters of a one-byte Vietnamese
 * encoding and must pass through unchanged.
 */
#include "platform/text/xbase_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace th::text {
namespace {

TEST(XbaseText, TrimmingRemovesBlanksOnly) {
  EXPECT_EQ(trim("  05 93  "), "05 93");
  EXPECT_EQ(rtrim("  05  "), "  05");
  EXPECT_EQ(ltrim("  05  "), "05  ");
  EXPECT_EQ(trim("    "), "");
  EXPECT_EQ(rtrim(""), "");
  EXPECT_EQ(trim("\t05\t"), "\t05\t");  // only blanks are padding in a table
}

TEST(XbaseText, CaseChangesTouchAsciiLettersOnly) {
  // \xA7 is Đ and \xAE is đ in TCVN3: they stay as they are.
  EXPECT_EQ(lower("Ab\xA7Z09\xAE"), "ab\xA7z09\xAE");
  // The letter after each hex escape is one that is no hex digit, since an escape swallows every
  // hex digit behind it; "\xAEa" would be read as one larger value.
  EXPECT_EQ(upper("aB\xAEz09\xA7"), "AB\xAEZ09\xA7");
}

TEST(XbaseText, NumericValueReadsTheLeadingDigits) {
  const struct {
    const char* text;
    std::int64_t value;
  } cases[] = {
      {"21a", 21},
      {"  104", 104},
      {"093", 93},
      {"12 5", 12},
      {"a21", 0},
      {"", 0},
      {"   ", 0},
      {"-5", 0},
      {"+5", 0},
      {"\t7", 0},
      {"0", 0},
      {"6", 6},
      {"2009", 2009},
      {"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"9223372036854775806", std::numeric_limits<std::int64_t>::max() - 1},
  };
  // Leading blanks are skipped, then digits are read up to the first other character, so "12 5"
  // gives 12. A sign or a tab is no digit and gives 0. Too large a number stops at the int64
  // maximum, while one below the maximum is still exact.
  for (const auto& c : cases) EXPECT_EQ(numeric_value(c.text), c.value) << '"' << c.text << '"';
}

TEST(XbaseText, UnitArticleKeyPadsShortCodes) {
  const struct {
    const char* unit;
    const char* article;
    const char* key;
  } cases[] = {
      {"05", "93", "05  93"},     {"05", "104", "05 104"}, {"05", "1", "051"},
      {"05", "1234", "051234"},   {"5", "93", " 5  93"},   {"105", "93", " 105  93"},
      {" 05 ", " 93 ", "05  93"}, {"AB", "12A", "ab 12a"}, {"05", "", "05"},
      {"", "93", "   93"},
  };
  // Both codes are trimmed and lowered. In these rows a unit that is not two characters long gets
  // one blank in front, and an article of two or three characters is padded to four: "05" and "93"
  // give "05  93", but "1" stays "1".
  for (const auto& c : cases)
    EXPECT_EQ(unit_article_key(c.unit, c.article), c.key) << c.unit << '/' << c.article;
  // The padding makes plain text order follow the numbers: a blank sorts before "1", so article 93
  // comes before 104.
  EXPECT_LT(unit_article_key("05", "93"), unit_article_key("05", "104"));
  EXPECT_LT(unit_article_key("05", "999"), unit_article_key("06", "10"));
}

TEST(XbaseText, CodesAreEqualOverTheirWholeTrimmedLength) {
  const struct {
    const char* a;
    const char* b;
    bool lowered;
    bool equal;
  } cases[] = {
      {"93", " 93  ", false, true},  {"93", "93a", false, false},  {"93a", "93", false, false},
      {"9", "93", false, false},     {"12A", "12a", false, false}, {"12A", "12a", true, true},
      {"\xA7", "\xAE", true, false},  // lowering leaves Đ alone
      {"", "   ", false, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(codes_equal(c.a, c.b, c.lowered), c.equal) << c.a << '|' << c.b << '|' << c.lowered;
}

TEST(XbaseText, TextsAreEqualWithTrailingBlanksIgnored) {
  EXPECT_TRUE(texts_equal("01A  ", "01A"));
  // Leading blanks count here, unlike in codes_equal.
  EXPECT_FALSE(texts_equal(" 01A", "01A"));
  EXPECT_FALSE(texts_equal("01", "01A"));  // never its own prefix
  EXPECT_FALSE(texts_equal("01A", "01a"));
}

TEST(XbaseText, NumericOrderIsStable) {
  const std::vector<std::string> codes = {"104", "93", "x", "21a", "  93", "21", "", "5"};
  const auto order = numeric_order(static_cast<std::uint32_t>(codes.size()),
                                   [&](std::uint32_t i) { return std::string_view(codes[i]); });
  // Values are 104, 93, 0, 21, 93, 21, 0 and 5. Equal ones keep their input order: 2 before 6, 3
  // before 5, 1 before 4.
  EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 6, 7, 3, 5, 1, 4, 0}));
  // Values that differ in their higher bytes too, and one past any number.
  const std::vector<std::string> wide = {
      "70000", "99999999999999999999", "256", "65536", "255", "256", "1"};
  // The low byte of 256 and of 65536 is zero, so ordering by that byte alone would put them before
  // 1.
  EXPECT_EQ(numeric_order(static_cast<std::uint32_t>(wide.size()),
                          [&](std::uint32_t i) { return std::string_view(wide[i]); }),
            (std::vector<std::uint32_t>{6, 4, 2, 5, 3, 0, 1}));
  EXPECT_TRUE(numeric_order(0, [](std::uint32_t) { return std::string_view(); }).empty());
}

}  // namespace
}  // namespace th::text
