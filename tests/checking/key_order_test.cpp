// The unit-article order of a data file.
#include "checking/key_order.h"

#include <gtest/gtest.h>

#include "checking/check_fixtures.h"

namespace th::checking {
namespace {

TEST(KeyOrder, ShortArticlesFirstEqualKeysInStoredOrder) {
  test::TempRoot root;
  const auto path = root.path() / "data.F05";
  test::write_data_file(path, {{"05", "104"},    // 1
                               {"05", "93"},     // 2: "05  93" before "05 104"
                               {"5", "93"},      // 3: " 5  93" first of all
                               {"05", "93"},     // 4: equal to 2, after it
                               {"05", "1000"},   // 5: "051000" after "05 104"
                               {"06", "12"},     // 6
                               {"05", "93A"}});  // 7: lower-cased "05 93a"
  auto t = dbf::Table::open(path);
  const auto order = unit_article_order(*t, DataFields::of(*t, "dl"));
  EXPECT_EQ(order, (std::vector<std::uint32_t>{3, 2, 4, 1, 7, 5, 6}));
}

}  // namespace
}  // namespace th::checking
