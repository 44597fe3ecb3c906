// Totals by unit through the menu command: the sums of every unit against a
// computation of the test, the names from the office's unit table.
#include "output/unit_totals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "output/totals_fixture.h"
#include "platform/text/xbase_text.h"

namespace th::output {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::expect_a3;
using testing::record;

// Runs the totals by unit on small data files and compares the table shown in the A3 dialog with
// sums worked out in the test. The fixture fills two unit tables before the command runs. Each
// test then chooses a form, writes its data file, registers the expected dialog with expect_a3 and
// only then calls in_tonghop_donvi, which fills the Shown record while the dialog is open. The
// parameterised test covers three forms; the last test covers the province office.
class UnitTotals : public testing::TotalsWorkspace {
 protected:
  UnitTotals() {
    testing::write_table(host(ctx.paths.tepnhieudonvi), {{"dv", 'C', 2, 0}, {"ten", 'C', 30, 0}},
                         {{"02", "Xã Hai"}, {"01", "Xã Một"}, {"03", "Xã Ba"}});
    // The codes 01 and 02 stand in both tables under different names, so the names shown tell
    // which table was read.
    testing::write_table(host(ctx.paths.tepphong), {{"dv", 'C', 2, 0}, {"ten", 'C', 30, 0}},
                         {{"01", "Huyện Một"}, {"02", "Huyện Hai"}});
  }
};

struct FormCase {
  const char* form;
  int figures;
  const char* layout;
};

class UnitTotalsByForm : public UnitTotals, public ::testing::WithParamInterface<FormCase> {};

TEST_P(UnitTotalsByForm, SumsEveryFigureOfEachUnit_InCodeOrder_NamedFromTheUnitTable) {
  const FormCase& c = GetParam();
  choose_form(c.form);
  // Units in no order, "1 " and " 1" one unit (not 01: the normalisation
  // pads codes, the totals do not), 09 unknown to the unit table;
  // errors and articles do not matter.
  const std::vector<std::string> units{"03", "1 ", "09", " 1", "02", "03", "09", "01"};
  testing::Rows rows;
  std::map<std::string, std::vector<long>> expected;
  for (std::size_t i = 0; i < units.size(); ++i) {
    auto r = record(units[i], i % 2 ? "93" : "999", 0, 0, static_cast<int>(i % 3), c.figures);
    // Keys are trimmed, so "1 " and " 1" share one entry while "01" keeps its own; the map's text
    // order, 01 02 03 09 1, is also the row order expected below.
    auto& sums = expected[std::string(text::trim(units[i]))];
    sums.resize(static_cast<std::size_t>(c.figures));
    for (int k = 0; k < c.figures; ++k) {
      // For c1 (k = 0) unit 03 has rows 0 and 5, giving 0 + 185 = 185, and unit 1 has rows 1 and
      // 3, giving 37 + 111 = 148.
      const long figure = static_cast<long>((i * 37 + static_cast<std::size_t>(k) * 11) % 1000);
      // Unit and article take the first two cells, so figure k goes to cell 2 + k and the error
      // code at the end stays untouched.
      r[2 + static_cast<std::size_t>(k)] = std::to_string(figure);
      sums[static_cast<std::size_t>(k)] += figure;
    }
    rows.push_back(r);
  }
  write_data(c.form, rows, c.figures);
  auto shown = expect_a3(ui);

  in_tonghop_donvi(ctx, ui);

  ASSERT_TRUE(shown->opened);
  EXPECT_EQ(shown->layout, c.layout);
  ASSERT_EQ(shown->columns.size(), 2u + static_cast<std::size_t>(c.figures));
  EXPECT_EQ(shown->columns[0], "dv");
  EXPECT_EQ(shown->columns[1], "ten");
  EXPECT_THAT(shown->column("dv"), ElementsAre("01", "02", "03", "09", "1"));
  // 09 and 1 are not in the unit table: their rows are kept, with an empty name.
  EXPECT_THAT(shown->column("ten"), ElementsAre("Xã Một", "Xã Hai", "Xã Ba", "", ""));
  for (int k = 0; k < c.figures; ++k) {
    std::vector<std::string> column;
    for (const auto& [unit, sums] : expected)
      column.push_back(std::to_string(sums[static_cast<std::size_t>(k)]));
    EXPECT_THAT(shown->column("c" + std::to_string(k + 1)), ElementsAreArray(column))
        << "c" << k + 1;
  }
  EXPECT_EQ(ctx.loaibieu, "DonVi");
  EXPECT_EQ(ctx.ctenc0, "Tên đơn vị");
  EXPECT_TRUE(ctx.kquaxls.ends_with("_DV.xls")) << ctx.kquaxls;
  EXPECT_FALSE(ctx.fs.exists(ctx.pdata / "Cot.dbf"));
  EXPECT_TRUE(ui.stops().empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, UnitTotalsByForm,
                         ::testing::Values(FormCase{"01A", 34, "B1A_DV"},
                                           FormCase{"07", 19, "B7_DV"},
                                           FormCase{"09", 22, "B9_DV"}),
                         [](const auto& info) { return std::string("Form") + info.param.form; });

TEST_F(UnitTotals, AProvinceOfficeNamesItsDistrictsFromPhong) {
  testing::write_table(host(ctx.paths.tephethongduc), {{"madv", 'C', 2, 0}, {"tendv", 'C', 30, 0}},
                       {{"62", "Korvanta tỉnh"}});
  ctx.madv = "62";
  choose_form("01A");
  write_data("01A", {record("02", "93", 5), record("01", "93", 7), record("02", "96", 1)});
  // The province office's data file is named T...F62.
  std::filesystem::rename(host(data_file("01A")),
                          host(data_file("01A")).parent_path() / "T01A0609.F62");
  auto shown = expect_a3(ui);

  in_tonghop_donvi(ctx, ui);

  ASSERT_TRUE(shown->opened);
  EXPECT_THAT(shown->column("ten"), ElementsAre("Huyện Một", "Huyện Hai"));
  // Unit 02 has two records, 5 + 1 = 6, listed after unit 01 although written first.
  EXPECT_THAT(shown->column("c1"), ElementsAre("7", "6"));
}

}  // namespace
}  // namespace th::output
