/*
 * Runs column_totals over jobs with a single column, c1, where each cell of a case becomes a row
 * of its own. The result must hold exactly one optional string, so three outcomes are told apart:
 * a sum written as text, an empty string when the figures cannot be summed, and nullopt when the
 * column has no total. Comparing text also pins how the sum is written, such as 4 for 1.50 plus
 * 2.5.
 */
#include "platform/report/column_totals.h"

#include <gtest/gtest.h>

#include "report_test_support.h"

namespace th::report {
namespace {

using test::number;
using test::text;

struct TotalsCase {
  std::string name;
  std::vector<Cell> cells;
  std::optional<std::string> total;
};

class ColumnTotalsTest : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(ColumnTotalsTest, SumsTheColumnExactly) {
  ReportJob job;
  job.columns = {"c1"};
  for (const Cell& c : GetParam().cells) job.rows.push_back({c});
  EXPECT_EQ(column_totals(job), std::vector<std::optional<std::string>>{GetParam().total});
}

// In SumPastTheRangeIsBlank both figures fit a signed 64-bit integer, but their sum,
// 9900000000000000000, is past its maximum of 9223372036854775807.
INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnTotalsTest,
    ::testing::Values(
        TotalsCase{"Integers", {number("  3"), number("4"), number("  120")}, "127"},
        TotalsCase{"BlankFiguresAddNothing", {number("    "), number("5")}, "5"},
        TotalsCase{"Negatives", {number("-7"), number("2")}, "-5"},
        TotalsCase{
            "DecimalsAddedAsDecimals", {number("0.1"), number("0.2"), number("1.25")}, "1.55"},
        TotalsCase{"WholeSumOfDecimalsIsAnInteger", {number("1.50"), number("2.5")}, "4"},
        TotalsCase{
            "EighteenDigits", {number("999999999999999999"), number("0")}, "999999999999999999"},
        TotalsCase{"SumPastTheRangeIsBlank",
                   {number("9000000000000000000"), number("900000000000000000")},
                   ""},
        TotalsCase{"FigureThatIsNoNumberIsBlank", {number("**"), number("3")}, ""},
        TotalsCase{"TextColumnHasNoTotal", {text("12"), text("3")}, std::nullopt},
        TotalsCase{"NoRowsNoTotal", {}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace th::report
