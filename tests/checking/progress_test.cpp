// The progress display of the check and of the listing, and what a cancel
// in it leaves behind: every file as it was before the work.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "checking/check_dialog_fixture.h"
#include "checking/check_steps.h"
#include "checking/error_listing.h"

namespace th::checking {
namespace {

using Model = CheckCorrectModel;
using Rows = std::vector<std::string>;

std::string bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows every part of the check changes: wrong records coded 0, a correct
// one coded 1, duplicates, a unit code that normalisation widens; more than
// one batch of the rules.
std::vector<test::DataRow> rows_to_change() {
  std::vector<test::DataRow> rows = {
      {"05", "93", 0, false, {5, 1, 0}}, {"05", "104", 1}, {"05", "93", 0}, {"5", "139a", 0}};
  for (int i = 0; i < 1500; ++i) rows.push_back({"05", std::to_string(1000 + i), 0});
  return rows;
}

TEST_F(CheckDialogTest, TheCheckShowsItsStepsInOrder) {
  write({"c1>c2"}, {{"05", "93", 0}});
  expect_run([](Model& m) { m.leave(); });
  run_command();
  std::vector<std::string> shown;
  for (const auto& e : ui.progress()) shown.push_back(e.kind + ":" + e.text);
  EXPECT_EQ(
      shown,
      (Rows{"progress:" + ctx.ctbao, std::string("step:") + steps::reading,
            std::string("step:") + steps::record_check, std::string("step:") + steps::ordering,
            std::string("step:") + steps::duplicates, std::string("step:") + steps::writing}));
}

// A cancel at any step of the passes ends the command there: no dialog, no
// code written, no normalisation; the data file keeps every byte.
TEST_F(CheckDialogTest, ACancelledCheckLeavesTheDataFileAsItWas) {
  struct Case {
    const char* step;
    std::uint64_t done;
  };
  const Case cases[] = {{steps::reading, 0},      {steps::ordering, 0},
                        {steps::record_check, 0}, {steps::record_check, 1024},
                        {steps::duplicates, 0},   {steps::writing, 0}};
  for (const auto& c : cases) {
    ui.clear_events();
    write({"c1>c2"}, rows_to_change());
    const std::string before = bytes_of(data);
    ui.cancel_progress(c.step, c.done);
    run_command();
    EXPECT_EQ(bytes_of(data), before) << c.step << " " << c.done;
    ASSERT_FALSE(ui.progress().empty());
    EXPECT_EQ(ui.progress().back().kind, "cancel") << c.step << " " << c.done;
    EXPECT_TRUE(ui.messages().empty()) << c.step;
  }
  // Not cancelled, the same check changes the file.
  write({"c1>c2"}, rows_to_change());
  const std::string before = bytes_of(data);
  expect_run([](Model& m) { m.leave(); });
  run_command();
  EXPECT_NE(bytes_of(data), before);
}

// The column check of 01C ends a cancel as the check of 01A does: no
// message, no normalisation, the data file as it was.
TEST_F(CheckDialogTest, ACancelledColumnCheckOf01CEndsWithoutAWord) {
  write({".NOT.EMPTY(dl_sele1) .AND.c1>c2"}, {{"5", "01", 0, false, {5, 1, 0}}, {"05", "02", 0}},
        "01C");
  const std::string before = bytes_of(data);
  ui.cancel_progress(steps::record_check);
  EXPECT_NO_THROW(kiemtra_cot_01c(ctx, ui));
  EXPECT_EQ(bytes_of(data), before) << "not even its unit codes padded";
  EXPECT_EQ(ui.progress().back().kind, "cancel");
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ctx.chitieu2, "Điều luật");
}

// Cancelled, the listing shows nothing, leaves no table behind and no code
// changed: the duplicates coded 4 keep 4, where the listing would lower
// them to 3 (they have no error).
TEST_F(CheckDialogTest, ACancelledListingChangesNoCode) {
  for (const bool cancel : {true, false}) {
    write({"c1>c2"}, {{"05", "93", 4}, {"05", "93", 4}, {"05", "104", 0, false, {5, 1, 0}}});
    expect_run([&](Model& m) {
      m.enter_page_two();
      if (cancel) ui.cancel_progress(steps::listing);
      m.print_listing(Model::Listing::AllErrors);
      EXPECT_FALSE(ctx.fs.exists(listing_path(ctx)));
      m.leave_page_two();
    });
    std::vector<std::string> lines;
    if (!cancel) expect_listing(lines);
    run_command();
    EXPECT_EQ(stored(), cancel ? (Rows{"05/93:4", "05/93:4", "05/104:1"})
                               : (Rows{"05/93:3", "05/93:3", "05/104:1"}))
        << cancel;
  }
}

}  // namespace
}  // namespace th::checking
