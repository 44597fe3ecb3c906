// The unit-article order of a data file.
#include "checking/key_order.h"

#include <gtest/gtest.h>

#include <random>

#include "checking/check_fixtures.h"
#include "platform/text/xbase_text.h"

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

// Keys of every length and byte (blanks inside, capitals, a 0 byte, TCVN3
// letters) give the order of their texts, ties in stored order, whether they
// are short enough to be compared as numbers or not.
TEST(KeyOrder, AnyKeysInTheOrderOfTheirTexts) {
  test::TempRoot root;
  const char bytes[] = {'0', '1', '9', 'a', 'A', 'z', ' ', '\xb8', '\xa8', '\0'};
  std::mt19937 rng(3);
  for (const int width : {5, 12}) {
    std::vector<test::DataRow> rows;
    for (int i = 0; i < 400; ++i) {
      auto code = [&](int most) {
        std::string s(rng() % (most + 1), ' ');
        // Wide articles with 0 bytes leave the numbers to the texts.
        for (char& c : s) c = bytes[rng() % (width == 12 && i % 7 == 0 ? 10 : 9)];
        return s;
      };
      rows.push_back({code(3), code(width)});
    }
    const auto path = root.path() / ("data" + std::to_string(width) + ".F05");
    test::write_data_file(path, rows, "dl", width);
    auto t = dbf::Table::open(path);
    const auto f = DataFields::of(*t, "dl");
    const auto expected = dbf::order_by(*t, [&](std::uint32_t r) {
      return text::unit_article_key(t->raw(r, f.dv), t->raw(r, f.code));
    });
    EXPECT_EQ(unit_article_order(*t, f), expected) << "article width " << width;
  }
}

}  // namespace
}  // namespace th::checking
