// The transition table of the error code: for every operation and every old
// code 0 to 5, the new code.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "checking/error_code.h"

namespace th::checking {
namespace {

struct Transition {
  std::string operation;
  std::function<int(int)> apply;
  std::array<int, 6> to;  // new code for old codes 0..5; -1 where it cannot occur
};

TEST(ErrorCode, EveryOperationMapsEveryOldCodeAsTheTableSays) {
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
  const std::array<bool, 6> skip = {false, false, true, false, false, true};
  const std::array<bool, 6> duplicate = {false, false, false, true, true, true};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(loi::has_skip_mark(c), skip[c]) << c;
    EXPECT_EQ(loi::has_duplicate_mark(c), duplicate[c]) << c;
  }
}

}  // namespace
}  // namespace th::checking
