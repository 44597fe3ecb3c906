// The unit count text of the report headers.
#include <gtest/gtest.h>

#include "output/demsodv.h"
#include "output/totals_fixture.h"

namespace th::output {
namespace {

using testing::record;

struct Level {
  const char* cap;
  const char* csodv;
};

class UnitCount : public testing::TotalsWorkspace, public ::testing::WithParamInterface<Level> {};

TEST_P(UnitCount, TextFollowsTheLevel) {
  // Trimmed codes 05, 5, 5, 06 and a blank: three units, a blank code being none.
  write_data("01A", {record("05", "93", 1), record(" 5", "93", 1), record("5 ", "96", 1),
                     record("06", "93", 1), record("  ", "93", 1)});
  ctx.teph = data_file("01A");
  ctx.cap = GetParam().cap;
  demsodv(ctx);
  EXPECT_EQ(ctx.csodv, GetParam().csodv);
}

INSTANTIATE_TEST_SUITE_P(Levels, UnitCount,
                         ::testing::Values(Level{"1. Cấp Tỉnh", "Cấp tỉnh."},
                                           Level{"2. Cấp Huyện", "3 ĐV huyện."},
                                           Level{"3. Tổng hai cấp", "Tỉnh và 3 ĐV huyện."},
                                           Level{"    ", ""}));

}  // namespace
}  // namespace th::output

namespace th::output {
namespace {

// Codes are counted once however their records are spread, in a narrow unit
// field (looked up as integers) as in a wide one.
TEST(CountUnits, EachCodeOnceWhereverItsRecordsStand) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("th_count_units_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const std::uint16_t width : {3, 12}) {
    auto t = dbf::Table::create(dir / "units.dbf", {{"dv", 'C', width}});
    ASSERT_TRUE(t.ok()) << t.error();
    for (const char* code : {"05", "06", "05", "5", "06", "  ", "5"})
      t->set_text(t->append_blank(), 0, code);
    EXPECT_EQ(count_units(*t), 3u) << "width " << width;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace th::output
