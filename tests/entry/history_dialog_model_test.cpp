// The viewer of the history of changes: each filter selects its entries,
// newest first; a filter that cannot be used is said so and changes nothing;
// the output gets the entries shown.
#include "entry/history_dialog_model.h"

#include <gtest/gtest.h>

#include "platform/ui/scripted_ui.h"
#include "session/change_history.h"
#include "session/demo_workspace_fixture.h"

namespace th::entry {
namespace {

// Gives each test a history of three entries, stored oldest first, that differ in form, period,
// unit, article, day and command, so that every filter case picks a different reason to drop some
// of them.
class HistoryDialogModelTest : public ::testing::Test {
 protected:
  HistoryDialogModelTest() {
    const auto entry = [](std::string time, std::string table, std::string unit, std::string key,
                          std::string command) {
      history::Entry e;
      e.time = std::move(time);
      e.table = std::move(table);
      e.unit = std::move(unit);
      e.key = std::move(key);
      e.command = std::move(command);
      e.field = "c1";
      return e;
    };
    { session::ChangeHistory made(ctx, "test"); }
    // The ChangeHistory above lives only for its own block, so it is gone before the history file
    // is opened here directly.
    auto store = history::Store::open(ws.host(session::history_file(ctx)));
    EXPECT_TRUE(store->add_settled({
        entry("2009-06-01 08:00:00", "C:\\huyen\\B01A_09\\Data\\H01A0609.F05", "05", "12",
              "1. Cập nhật dữ liệu"),
        entry("2009-07-02 08:00:00", "C:\\huyen\\B01A_09\\Data\\H01A1209.F05", "05", "12",
              "normalise"),
        entry("2009-07-03 08:00:00", "C:\\huyen\\B01B_09\\Data\\H01B0609.F05", "06", "139a",
              "normalise"),
    }));
  }

  // Cuts month and day out of each time, "2009-07-03 08:00:00" giving "07-03", and keeps the order
  // of the rows, so one comparison checks both the selection and the sorting.
  std::string days(const HistoryDialogModel& m) const {
    std::string out;
    for (const auto& e : m.rows()) out += e.time.substr(5, 5) + " ";
    return out;
  }

  // The workspace must stay declared before the context, which is made from it.
  testing::DemoWorkspace ws;
  session::Context ctx = ws.context();
  ui::ScriptedUi ui;
};

TEST_F(HistoryDialogModelTest, EachFilterSelectsItsEntriesNewestFirst) {
  struct Case {
    const char* why;
    HistoryDialogModel::Filters filters;
    std::string expected;
  };
  using F = HistoryDialogModel::Filters;
  // The filter fields stand in the order form, month, year, unit, article, first day, last day,
  // command. The period is that of the data file, not of the change: 6/2009 finds the entry of 3
  // July because its file is H01B0609. The last day counts in full, so 2009-07-02 still includes
  // 08:00 on that day.
  const std::vector<Case> cases = {
      {"none", F{}, "07-03 07-02 06-01 "},
      {"form", F{"01A", "", "", "", "", "", "", ""}, "07-02 06-01 "},
      {"period", F{"", "6", "2009", "", "", "", "", ""}, "07-03 06-01 "},
      {"unit and article", F{"", "", "", "05", "12", "", "", ""}, "07-02 06-01 "},
      {"days", F{"", "", "", "", "", "2009-07-01", "2009-07-02", ""}, "07-02 "},
      {"command", F{"", "", "", "", "", "", "", "normalise"}, "07-03 07-02 "},
  };
  // One model serves all the cases, so each filter must select from the whole history and not from
  // the rows the case before left.
  HistoryDialogModel model(ctx, ui, {});
  for (const auto& c : cases) {
    model.set_filters(c.filters);
    model.press_filter();
    EXPECT_EQ(days(model), c.expected) << c.why;
  }
  EXPECT_TRUE(ui.stops().empty());
}

TEST_F(HistoryDialogModelTest, AFilterThatCannotBeUsedIsSaidSoAndChangesNothing) {
  HistoryDialogModel model(ctx, ui, {});
  for (const auto& f : {HistoryDialogModel::Filters{"01X", "", "", "", "", "", "", ""},
                        HistoryDialogModel::Filters{"", "6", "09", "", "", "", "", ""},
                        HistoryDialogModel::Filters{"", "", "", "", "", "1/7/2009", "", ""}}) {
    model.set_filters(f);
    model.press_filter();
    // After a refusal the list still holds all three entries.
    EXPECT_EQ(days(model), "07-03 07-02 06-01 ");
  }
  // One message for each refused filter, in the order they were tried.
  EXPECT_EQ(ui.stops(), (std::vector<std::string>{
                            "Không có mẫu biểu 01X!", "Năm của kỳ thống kê phải có 4 chữ số!",
                            "Ngày phải viết dạng năm-tháng-ngày, ví dụ 2009-06-30!"}));
}

TEST_F(HistoryDialogModelTest, TheOutputGetsTheEntriesShownAndOneRecordsHistoryHasNone) {
  std::size_t printed = 0;
  HistoryDialogModel model(ctx, ui,
                           [&](const std::vector<history::Entry>& rows) { printed = rows.size(); });
  model.set_filters({"01B", "", "", "", "", "", "", ""});
  model.press_filter();
  model.press_output();
  // Only one of the three entries belongs to a 01B file, so the output gets the filtered rows and
  // not the whole history.
  EXPECT_EQ(printed, 1u);
  // The unit is passed with the trailing blank of its field and must still match "05". The second
  // entry has the same unit and article but lies in the file of another period, so only the first
  // is shown.
  auto record = HistoryDialogModel::of_record(
      ctx, ui, session::LogicalPath("C:\\huyen\\B01A_09\\Data\\H01A0609.F05"), "05 ", "12");
  EXPECT_FALSE(record.output_shown());
  EXPECT_FALSE(record.filters_shown());
  EXPECT_EQ(days(record), "06-01 ");
}

}  // namespace
}  // namespace th::entry
