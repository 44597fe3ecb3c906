// The exact sums of the figure columns: what no 64-bit sum can hold is
// refused, naming the record and the column, and nothing is guessed.
#include "output/figure_sums.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dbf/dbf_test_util.h"

namespace th::output {
namespace {

struct SumCase {
  const char* name;
  int width;                        // of c2, N with no decimals; c1 is N 6 beside it
  std::vector<std::string> c2s;     // the bytes stored in c2 (right-aligned), a record each
  std::optional<std::int64_t> sum;  // of c2; nothing: the total stops
  FigureFault::Kind kind = FigureFault::Kind::NoNumber;
  std::uint32_t recno = 0;  // where it stops
};

TEST(FigureSums, SumsAreExactOrTheTotalStopsAtTheRecordAndColumn) {
  const std::string e18(18, '9');  // the widest whole number a field may hold
  const std::vector<SumCase> cases{
      {"nine digits need no test", 9, {"999999999", "999999999", "-99999999"}, 1899999999},
      {"wide fields near the limit", 18, std::vector<std::string>(9, e18), 8999999999999999991},
      {"one more overflows", 18, std::vector<std::string>(10, e18), std::nullopt,
       FigureFault::Kind::SumTooLarge, 10},
      {"below the lowest", 18, std::vector<std::string>(93, "-" + e18.substr(1)), std::nullopt,
       FigureFault::Kind::SumTooLarge, 93},
      {"no whole number", 6, {"1", "1.5"}, std::nullopt, FigureFault::Kind::NoNumber, 2},
  };
  dbf::test::ScratchDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> records;
    for (const auto& text : c.c2s)
      records.push_back("      1" + std::string(c.width - text.size(), ' ') + text);
    dbf::test::write_file(
        dir / "data.dbf",
        dbf::test::table_bytes(0x03, {{"c1", 'N', 6}, {"c2", 'N', c.width}}, records));
    auto data = dbf::Table::open(dir / "data.dbf", dbf::Mode::ReadOnly);
    ASSERT_TRUE(data.ok()) << data.error();
    const FigureColumns columns(*data, 2);
    std::vector<std::int64_t> sums(2, 0);
    std::optional<FigureFault> fault;
    try {
      for (std::uint32_t r = 1; r <= data->record_count(); ++r) columns.add(*data, r, sums.data());
    } catch (const FigureFault& f) {
      fault = f;
    }
    if (c.sum) {
      ASSERT_FALSE(fault) << fault->what();
      EXPECT_EQ(sums[1], *c.sum);
      EXPECT_EQ(sums[0], static_cast<std::int64_t>(c.c2s.size()));
    } else {
      ASSERT_TRUE(fault);
      EXPECT_EQ(fault->kind, c.kind);
      EXPECT_EQ(fault->recno, c.recno);
      EXPECT_EQ(fault->field, "c2");
    }
  }
}

}  // namespace
}  // namespace th::output
