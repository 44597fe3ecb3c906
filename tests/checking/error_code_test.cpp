// The transition table of the error code: for every operation and every old
// code 0 to 5, the new code.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "checking/error_code.h"

namespace th::checking {
namespace {

// Checks the error-code functions against tables of expected results. Each row pairs a function,
// wrapped in a lambda where it takes a second argument, with its results for the old codes 0 to 5,
// and one loop compares them. A second table does the same for the functions that read marks.
// Together they fix the code as 0 clean, 1 error or 2 skipped error, plus 3 when the record is a
// duplicate, so 5 is a skipped error on a duplicate.
struct Transition {
  std::string operation;
  std::function<int(int)> apply;
  std::array<int, 6> to;  // new code for old codes 0..5; -1 where it cannot occur
};

TEST(ErrorCode, EveryOperationMapsEveryOldCodeAsTheTableSays) {
  // The duplicate pass takes two rows: the first step turns 4 into 1, the second turns 1 back into
  // 4. The second has -1 for 3 to 5 because the first leaves only 0 to 2. Likewise the listing's
  // error row has -1 for 1 and 5, since the row before it yields only 0, 2, 3 or 4.
  const std::vector<Transition> table = {
      {"record check, with error",
       [](int c) { return loi::after_record_check(c, true); },
       {1, 1, 2, 3, 4, 5}},
      {"record check, without error",
       [](int c) { return loi::after_record_check(c, false); },
       {0, 0, 2, 3, 4, 5}},
      {"duplicate pass, first step", loi::after_duplicate_clear, {0, 1, 2, 0, 1, 2}},
      {"duplicate pass, second step", loi::after_duplicate_mark, {3, 4, 5, -1, -1, -1}},
      {"twin adjustment", loi::after_twin_adjustment, {0, 1, 2, 0, 1, 2}},
      {"Tạm bỏ qua lỗi", loi::after_skip, {0, 2, 2, 5, 5, 5}},
      {"Không bỏ qua lỗi", loi::after_unskip, {0, 1, 1, 3, 4, 4}},
      {"row check, without error",
       [](int c) { return loi::after_row_check(c, false); },
       {0, 0, 0, 0, 0, 0}},
      {"row check, with error",
       [](int c) { return loi::after_row_check(c, true); },
       {0, 1, 2, 3, 4, 5}},
      {"error listing, before the look at a record", loi::before_listing, {0, 0, 2, 3, 3, 4}},
      {"error listing, record with an error", loi::after_listing_error, {1, -1, 2, 4, 5, -1}},
      {"01C record check, with error",
       [](int c) { return loi::after_record_check_01c(c, true); },
       {1, 1, 2, 3, 4, 5}},
      {"01C record check, without error",
       [](int c) { return loi::after_record_check_01c(c, false); },
       {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& t : table)
    for (int old = 0; old < 6; ++old)
      if (t.to[old] >= 0) {
        EXPECT_EQ(t.apply(old), t.to[old]) << t.operation << ", old code " << old;
      }
}

TEST(ErrorCode, MarksAreReadFromTheCode) {
  struct Reading {
    std::string what;
    std::function<bool(int)> read;
    std::array<bool, 6> of;  // for codes 0..5
  };
  // A skipped error still has an error part, so 2 and 5 answer true there, while a plain error is
  // code 1 alone.
  const std::vector<Reading> table = {
      {"clean", loi::is_clean, {true, false, false, false, false, false}},
      {"plain error", loi::is_plain_error, {false, true, false, false, false, false}},
      {"any mark", loi::has_any_mark, {false, true, true, true, true, true}},
      {"skip mark", loi::has_skip_mark, {false, false, true, false, false, true}},
      {"duplicate mark", loi::has_duplicate_mark, {false, false, false, true, true, true}},
      {"error part", loi::has_error_part, {false, true, true, false, true, true}},
  };
  for (const auto& t : table)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(t.read(c), t.of[c]) << t.what << ", code " << c;
}

}  // namespace
}  // namespace th::checking
