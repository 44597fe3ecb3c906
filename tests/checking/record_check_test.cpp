// The record check pass over small data files: the look-ups, the level, and
// the transitions it writes for every old code.
#include "checking/record_check.h"

#include <gtest/gtest.h>

#include "checking/check_fixtures.h"
#include "platform/ui/scripted_ui.h"

namespace th::checking {
namespace {

// Each test writes rows to a data file, runs the pass over it and compares the codes then stored,
// one per row in row order. The look-up tables know unit 05 and articles 93, 139a and 12, of which
// only 12 has Tq_Huyen 0.
class RecordCheck : public ::testing::Test {
 protected:
  test::TempRoot root;
  std::filesystem::path path = root.path() / "H01A0609.F05";
  std::filesystem::path motdv = root.path() / "MotDV.dbf";
  std::filesystem::path dl = root.path() / "DL.dbf";
  ui::ScriptedUi ui;

  void SetUp() override {
    test::write_text_table(motdv, {"dv:3", "ten"}, {{"05", "Phòng 5"}});
    test::write_text_table(dl, {"DL:5", "TenDL", "Tq_Huyen:N"},
                           {{"93", "a", "1"}, {"139a", "b", "1"}, {"12", "c", "0"}});
  }

  References refs(bool district) {
    auto units = dbf::Table::open(motdv);
    auto codes = dbf::Table::open(dl);
    return {CodeSet::of(*units, "dv"), CodeSet::of(*codes, "DL", "Tq_Huyen"), district};
  }

  std::vector<int> run(const std::vector<test::DataRow>& rows, bool district = true,
                       bool lowers = true) {
    test::write_data_file(path, rows);
    auto t = dbf::Table::open(path);
    const auto f = DataFields::of(*t, "dl");
    // With an empty rule set a code can change only through the look-ups and the level.
    RuleSet no_rules;
    ui::NoProgress quiet;
    record_check_pass(*t, f, refs(district), no_rules, lowers, ui, quiet).write(*t, f);
    // Closed first, because read_codes goes back to the file by its path.
    t->close();
    return test::read_codes(path);
  }
};

TEST_F(RecordCheck, UnknownUnitRaisesAndCorrectRecordLowers) {
  EXPECT_EQ(run({{"06", "93", 0}, {"05", "93", 1}}), (std::vector<int>{1, 0}));
}

TEST_F(RecordCheck, CodesAreComparedTrimmedWithoutRegardToCase) {
  // The first row matches after trimming and case folding and is lowered. 139 and 39a are only
  // parts of 139a and raise: the whole code must match.
  EXPECT_EQ(run({{" 05", "139A ", 1}, {"05", "139", 0}, {"05", "39a", 0}}),
            (std::vector<int>{0, 1, 1}));
}

TEST_F(RecordCheck, ArticleOutsideDistrictCompetenceIsAnErrorAtDistrictLevelOnly) {
  // Article 12 exists, so only its Tq_Huyen 0 can make it an error: the same record is raised with
  // district true and lowered with it false.
  EXPECT_EQ(run({{"05", "12", 0}}, true), std::vector<int>{1});
  EXPECT_EQ(run({{"05", "12", 1}}, false), std::vector<int>{0});
}

TEST_F(RecordCheck, DeletedRecordsAreCheckedLikeOthers) {
  EXPECT_EQ(run({{"07", "93", 0, true}, {"05", "93", 1, true}}), (std::vector<int>{1, 0}));
}

// For every old code, one wrong and one correct record.
TEST_F(RecordCheck, WritesTheTransitionsOfTheTableForEveryOldCode) {
  std::vector<test::DataRow> rows;
  for (int c = 0; c < 6; ++c) {
    rows.push_back({"99", "93", c});  // wrong: unknown unit
    rows.push_back({"05", "93", c});  // correct
  }
  // Only old codes 0 and 1 move; 2 to 5 stay as they are. Without lowering, a correct record keeps
  // its 1.
  const std::vector<int> wrong = {1, 1, 2, 3, 4, 5}, correct = {0, 0, 2, 3, 4, 5};
  const std::vector<int> correct_01c = {0, 1, 2, 3, 4, 5};
  const auto got = run(rows);
  const auto got_01c = run(rows, false, false);
  for (int c = 0; c < 6; ++c) {
    // Old code c has its wrong record at index 2c and its correct one at 2c + 1, so code 3 is
    // found at 6 and 7.
    EXPECT_EQ(got[2 * c], wrong[c]) << "wrong, old code " << c;
    EXPECT_EQ(got[2 * c + 1], correct[c]) << "correct, old code " << c;
    EXPECT_EQ(got_01c[2 * c], wrong[c]) << "01C wrong, old code " << c;
    EXPECT_EQ(got_01c[2 * c + 1], correct_01c[c]) << "01C correct, old code " << c;
  }
}

}  // namespace
}  // namespace th::checking
