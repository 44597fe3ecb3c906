// Code normalisation: the examples of every rule, the D-with-stroke cases,
// running twice gives what running once gives, and the two file routines.
#include "entry/normalise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checking/check_fixtures.h"
#include "platform/ui/scripted_ui.h"

namespace th::entry {
namespace {

// One byte, because the constant is a single character of the stored encoding. Đ therefore counts
// as one place in the field widths below, which a UTF-8 literal would not.
const std::string kD = std::string(1, kCapitalDStroke);  // Đ
const std::string kd = std::string(1, kSmallDStroke);    // đ

// Pads with blanks up to the stored width, so field("012", 5) is "012" and two blanks. A value
// longer than width would be cut, so pass a width at least as large as the code.
std::string field(std::string v, std::size_t width) {
  v.resize(width, ' ');
  return v;
}

// An empty result means there is nothing to change, so the stored text stands. The cases below
// therefore can't tell "no change" from a result equal to the input.
std::string article_after(const std::string& stored) {
  return normalised_article(stored).value_or(stored);
}

TEST(NormaliseArticle, EveryRuleWithItsExamples) {
  struct Case {
    const char* why;
    std::string stored, expected;
  };
  // Both sides are whole fields, blanks included, because the result must keep the stored width.
  // That width also decides cases: 12Đ is lowered when it fills a field of three but stays capital
  // in a field of five. The count of characters matters too: ABC is lowered, while 0A1 only loses
  // its zero and becomes A1.
  const std::vector<Case> cases = {
      {"three characters with a leading zero", field("012", 5), field("12", 5)},
      {"four characters, two leading zeros", field("0012", 5), field("12", 5)},
      {"four characters, one leading zero", field("0123", 5), field("123", 5)},
      {"four characters lowered", field("139A", 5), field("139a", 5)},
      {"four characters unchanged", field("104*", 5), field("104*", 5)},
      {"two characters keep their capital", field("1A", 5), field("1A", 5)},
      {"two characters are left-aligned", " 1A  ", field("1A", 5)},
      {"three characters are left-aligned and lowered", "  ABC", field("abc", 5)},
      {"a leading zero keeps the case of the rest", field("0A1", 5), field("A1", 5)},
      {"three characters ending in Đ in a field of three", "12" + kD, "12" + kd},
      {"three characters ending in đ in a field of three", "12" + kd, "12" + kd},
      {"Đ left-aligned in a wider field stays capital", field("12" + kD, 5), field("12" + kD, 5)},
      {"012Đ filling a field four wide", "012" + kD, field("12" + kd, 4)},
      {"letters before the đ are lowered with it", "1A" + kD, "1a" + kd},
      {"and so in four characters", "12A" + kD, "12a" + kd},
      {"five characters are left alone", "0123A", "0123A"},
      {"one character is left alone", field("7", 5), field("7", 5)},
      {"an empty code is left alone", field("", 5), field("", 5)},
  };
  for (const auto& c : cases) EXPECT_EQ(article_after(c.stored), c.expected) << c.why;
}

TEST(NormaliseUnit, OneCharacterGetsALeadingZero) {
  // The blanks are dropped before the zero is added, so "5  " and " 5 " both become "05 ", still
  // three wide. Units of two or three characters and a blank unit give no value, which tells the
  // caller that nothing needs writing.
  EXPECT_EQ(normalised_unit("5  "), std::optional<std::string>("05 "));
  EXPECT_EQ(normalised_unit(" 5 "), std::optional<std::string>("05 "));
  EXPECT_EQ(normalised_unit("12 "), std::nullopt);
  EXPECT_EQ(normalised_unit("123"), std::nullopt);
  EXPECT_EQ(normalised_unit("   "), std::nullopt);
}

// Every code of up to four characters over an alphabet that reaches every
// branch, in fields four and five wide, left- and right-aligned.
TEST(NormaliseArticle, RunningTwiceGivesWhatRunningOnceGives) {
  const std::vector<std::string> alphabet = {"0", "1", "A", "a", "*", kD, kd};
  std::vector<std::string> codes = {""};
  // Builds 1 + 7 + 49 + 343 + 2401 = 2801 codes. Each round extends only the codes of the previous
  // length, so none comes twice, and gathers them in a separate vector because inserting into
  // codes while looping over it would invalidate the iterators.
  for (int len = 1; len <= 4; ++len) {
    std::vector<std::string> longer;
    for (const auto& c : codes)
      if (c.size() == static_cast<std::size_t>(len - 1))
        for (const auto& a : alphabet) longer.push_back(c + a);
    codes.insert(codes.end(), longer.begin(), longer.end());
  }
  // No width may be smaller than the longest code: width - code.size() is unsigned and would wrap
  // to a huge count of blanks.
  for (std::size_t width : {4u, 5u})
    for (const auto& code : codes)
      for (const std::string& stored :
           {field(code, width), std::string(width - code.size(), ' ') + code}) {
        const auto once = article_after(stored);
        ASSERT_EQ(once.size(), width);
        EXPECT_EQ(article_after(once), once) << "'" << stored << "'";
      }
}

// The members are initialised in the order they are declared, and ctx and host are built from root
// and path, so keep those two ahead of their users.
class NormaliseFile : public ::testing::Test {
 protected:
  test::TempRoot root;
  session::Context ctx{root.workspace()};
  ui::ScriptedUi ui;
  files::LogicalPath path{"C:\\huyen\\B01A_09\\Data\\H01A0609.F05"};
  std::filesystem::path host = root.host(path.str());

  // Opens the file afresh, so the tests compare what reached the disk and not a table still in
  // memory. Records count from 1 and fields from 0; deleted records are listed too, and the texts
  // keep their trailing blanks.
  std::vector<std::pair<std::string, std::string>> codes() {
    auto t = dbf::Table::open(host, dbf::Mode::ReadOnly);
    std::vector<std::pair<std::string, std::string>> out;
    for (std::uint32_t r = 1; r <= t->record_count(); ++r)
      out.emplace_back(t->text(r, 0), t->text(r, 1));
    return out;
  }
};

TEST_F(NormaliseFile, HopleMadvmadlNormalisesEveryRecordDeletedOnesIncluded) {
  // Each row gives the unit, the article, a number and, for the second, the deleted flag; the 5 is
  // the width of the article field. The third row is already in normal form and must come through
  // as it is.
  test::write_data_file(host, {{"5", "012", 4}, {"12", "0123", 1, true}, {"123", "01234", 2}}, "dl",
                        5);
  hople_madvmadl(ctx, ui, path);
  EXPECT_TRUE(ui.messages().empty());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"05 ", "12   "}, {"12 ", "123  "}, {"123", "01234"}};
  EXPECT_EQ(codes(), expected);
  // The number beside the codes and the deleted flag must survive the rewriting of the two code
  // fields.
  EXPECT_EQ(test::read_codes(host), (std::vector<int>{4, 1, 2}));
  auto t = dbf::Table::open(host, dbf::Mode::ReadOnly);
  EXPECT_TRUE(t->deleted(2));

  hople_madvmadl(ctx, ui, path);
  EXPECT_EQ(codes(), expected);
}

TEST_F(NormaliseFile, HopleMadvmadlReportsOnlyAMissingFile) {
  hople_madvmadl(ctx, ui, path);
  EXPECT_EQ(ui.stops(), std::vector<std::string>{"Không có tệp " + path.str() + "!"});
  EXPECT_FALSE(std::filesystem::exists(host));
}

TEST_F(NormaliseFile, HopleMadvA1PadsUnitsAndLeavesLineNumbers) {
  // The second field holds line numbers here, so the article rules must not touch it: 25A keeps
  // its capital, where an article of three characters such as ABC is lowered.
  test::write_data_file(host, {{"7", "7"}, {"07", "25A"}}, "sttdong", 3);
  hople_madv_a1(ctx, path);
  const std::vector<std::pair<std::string, std::string>> expected = {{"07 ", "7  "},
                                                                     {"07 ", "25A"}};
  EXPECT_EQ(codes(), expected);
}

TEST_F(NormaliseFile, HopleMadvA1IsSilentWithoutFile) {
  // With the same file absent, hople_madvmadl raises a stop; this routine must return without any
  // event.
  hople_madv_a1(ctx, path);
  EXPECT_TRUE(ui.events().empty());
}

}  // namespace
}  // namespace th::entry
