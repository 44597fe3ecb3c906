// The duplicate pass and the twin adjustment over small data files.
#include "checking/duplicates.h"

#include <gtest/gtest.h>

#include "checking/check_fixtures.h"
#include "checking/key_order.h"

namespace th::checking {
namespace {

class Duplicates : public ::testing::Test {
 protected:
  test::TempRoot root;
  std::filesystem::path path = root.path() / "H01A0609.F05";

  // Runs ktlapbg over rows; gives the count, codes read back from the file.
  std::uint32_t run(const std::vector<test::DataRow>& rows, int article_width = 5) {
    test::write_data_file(path, rows, "dl", article_width);
    auto t = dbf::Table::open(path);
    const auto f = DataFields::of(*t, "dl");
    const auto n = ktlapbg(*t, unit_article_order(*t, f), f);
    t->close();
    return n;
  }
  void twin(const std::vector<test::DataRow>& rows) {
    test::write_data_file(path, rows);
    auto t = dbf::Table::open(path);
    prgdoiloibgxoa(*t, DataFields::of(*t, "dl"));
    t->close();
  }
  std::vector<int> codes() { return test::read_codes(path); }
};

TEST_F(Duplicates, ThreeOfAKindCountThreeAndTwoPairsFour) {
  EXPECT_EQ(run({{"05", "93"}, {"05", "104"}, {"05", "93"}, {"05", "93"}}), 3u);
  EXPECT_EQ(codes(), (std::vector<int>{3, 0, 3, 3}));
  EXPECT_EQ(run({{"05", "93"}, {"06", "12"}, {"05", "93"}, {"06", "12"}, {"05", "14"}}), 4u);
  EXPECT_EQ(codes(), (std::vector<int>{3, 3, 3, 3, 0}));
}

TEST_F(Duplicates, AFileOfOneRecordCountsNone) {
  EXPECT_EQ(run({{"05", "93", 4}}), 0u);
  EXPECT_EQ(codes(), std::vector<int>{1});
}

TEST_F(Duplicates, ArticleCaseAndBlanksDoNotCountButUnitCaseDoes) {
  EXPECT_EQ(run({{"05", "139a"}, {"05", " 139A"}, {"ab", "12"}, {"AB", "12"}}), 2u);
  EXPECT_EQ(codes(), (std::vector<int>{3, 3, 0, 0}));
}

// Every old code, alone and in a pair: the mark is recomputed from scratch.
TEST_F(Duplicates, EveryOldCodeAloneLosesTheMarkAndInAPairGetsIt) {
  std::vector<test::DataRow> rows;
  for (int c = 0; c < 6; ++c) {
    rows.push_back({"05", std::to_string(10 + c), c});  // alone
    rows.push_back({"06", std::to_string(10 + c), c});  // paired with...
    rows.push_back({"06", std::to_string(10 + c), 0});  // ...a clean twin
  }
  EXPECT_EQ(run(rows), 12u);
  const std::vector<int> alone = {0, 1, 2, 0, 1, 2}, paired = {3, 4, 5, 3, 4, 5};
  const auto got = codes();
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(got[3 * c], alone[c]) << "alone, old code " << c;
    EXPECT_EQ(got[3 * c + 1], paired[c]) << "paired, old code " << c;
    EXPECT_EQ(got[3 * c + 2], 3) << "clean twin of old code " << c;
  }
}

TEST_F(Duplicates, LongArticleCodesCompareLikeShortOnes) {
  EXPECT_EQ(run({{"05", "ABCDEFGHI"},
                 {"05", " abcdefghi"},
                 {"05", "abcdefghj"},
                 {"05", "abcdefg"},
                 {"05", "ABCDEFG "},
                 {"06", "abcdefghi"}},
                10),
            4u);
  EXPECT_EQ(codes(), (std::vector<int>{3, 3, 0, 3, 3, 0}));
}

TEST_F(Duplicates, ArticlesEitherSideOfFiveBytesCompareAlike) {
  // Five bytes and a unit of three still go into one number; six do not.
  EXPECT_EQ(run({{"005", "abcde"},
                 {"005", "ABCDE"},
                 {"005", "abcdef"},
                 {"005", " ABCDEF"},
                 {"005", "abcd"},
                 {"05", "abcde"}},
                10),
            4u);
  EXPECT_EQ(codes(), (std::vector<int>{3, 3, 3, 3, 0, 0}));
}

TEST_F(Duplicates, DeletedRecordsTakePart) {
  EXPECT_EQ(run({{"05", "93", 0, true}, {"05", "93"}}), 2u);
}

TEST_F(Duplicates, TwinAdjustmentLowersTheLiveTwinsOfEveryMarkedRecord) {
  twin({{"05", "93", 3, true},  // marked: keeps its code
        {"05", "93", 3},        // live twin: 3 -> 0
        {"05", "93", 4},        // 4 -> 1
        {"05", "93", 5},        // 5 -> 2
        {"05", "93", 2},        // no mark: stays
        {"05", "93A", 3},       // another article: untouched
        {"06", "12", 4, true},  // a second marked record, other codes
        {"06", "12", 4},        // 4 -> 1
        {"06", "12", 5, true},  // same codes right after: handled once
        {"6", "12", 3}});       // another unit text: untouched
  EXPECT_EQ(codes(), (std::vector<int>{3, 0, 1, 2, 2, 3, 4, 1, 5, 3}));
}

TEST_F(Duplicates, TwinAdjustmentWithoutMarkedRecordsChangesNothing) {
  twin({{"05", "93", 3}, {"05", "93", 4}});
  EXPECT_EQ(codes(), (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace th::checking
