// The selection without its dialog: the year it takes from a text.
#include "shell/headless_selection.h"

#include <gtest/gtest.h>

#include <optional>

namespace th::shell {
namespace {

TEST(SelectionYear, TakesTheYearsOfTheSelectionAndNoOther) {
  struct Case {
    const char* text;
    std::optional<int> year;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"2009", 2009},
           {"2015", 2015},
           {" 02012", 2012},
           {"2008", std::nullopt},
           {"2016", std::nullopt},
           {"", std::nullopt},
           {"nam", std::nullopt},
           // 2^32 + 2009: a year that wraps round to 2009 in an int.
           {"4294969305", std::nullopt},
           {"99999999999999999999999", std::nullopt},
       })
    EXPECT_EQ(selection_year(c.text), c.year) << c.text;
}

}  // namespace
}  // namespace th::shell
