/*
 * Checks the lookup in two layers: the rows, read from a table, trimmed, decoded and sorted by the
 * number a field begins with, and the dialog call that shows them and hands back the chosen code.
 * A choice leaves the call in two ways, as the returned optional and as tdma in the context, so
 * the dialog cases compare both. An empty result means that nothing was chosen.
 */
#include "entry/tracuu_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include <unistd.h>

#include "entry/entry_fixture.h"
#include "platform/ui/scripted_ui.h"
#include "tables/open_table.h"

namespace th::entry {
namespace {

// Lists the codes in row order, so that one comparison covers content and sorting.
std::vector<std::string> codes(const LookupRows& rows) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < rows.size(); ++i) out.push_back(rows.code(i));
  return out;
}

TEST(LookupRows, ArticlesInNumericOrderOfTheCodeWhateverTheStoredOrder) {
  test::EntryWorkspace ws("01A", {{"100", "a"},
                                  {"93", "b"},
                                  {"10", "c"},
                                  {"2", "d"},
                                  {"9", "e"},
                                  {"x", "no digit"},
                                  {"93a", "f"}});
  const auto table = tables::open_table_or_throw(ws.ctx.fs, ws.ctx.paths.tepdieuluat);
  const LookupRows rows(table, "DL");
  // Codes of value 0 first; 93 and 93a share a value and keep their stored order.
  EXPECT_EQ(codes(rows), (std::vector<std::string>{"x", "2", "9", "10", "93", "93a", "100"}));
}

TEST(LookupRows, CodeTrimmedAndNameDecodedFromTcvn3) {
  test::EntryWorkspace ws("01A", {{"139a", "Tội lừa đảo chiếm đoạt"}});
  const auto table = tables::open_table_or_throw(ws.ctx.fs, ws.ctx.paths.tepdieuluat);
  const LookupRows rows(table, "DL");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.code(0), "139a");
  // An ASCII code has the same bytes in TCVN3 and UTF-8, so both readings agree.
  EXPECT_EQ(rows.code_bytes(0), "139a");
  EXPECT_EQ(rows.name(0), "Tội lừa đảo chiếm đoạt");
}

// The order may come from either field shown or from one not shown.
TEST(LookupRows, OrderedByAFieldShownOrNot) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto dir =
      std::filesystem::temp_directory_path() / ("th_lookup_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    auto t = dbf::Table::create(dir / "t.dbf", {{"ma", 'C', 4}, {"ten", 'C', 6}, {"tt", 'N', 3}});
    ASSERT_TRUE(t.ok()) << t.error();
    for (const auto& [ma, ten, tt] :
         {std::tuple{"20", "9x", 2}, {"3", "70y", 3}, {"100", "8z", 1}}) {
      const auto r = t->append_blank();
      t->set_text(r, 0, ma);
      t->set_text(r, 1, ten);
      t->set_number(r, 2, tt);
    }
    // Sorting goes by the leading number and not by text: in ten, "8z", "9x" and "70y" count as 8,
    // 9 and 70, which gives the codes 100, 20, 3, whereas a text sort would put "70y" first.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"ma", {"3", "20", "100"}}, {"ten", {"100", "20", "3"}}, {"tt", {"100", "20", "3"}}};
    for (const auto& [field, expected] : cases) {
      const LookupRows rows(*t, field);
      EXPECT_EQ(codes(rows), expected) << field;
      // Code 20 is in the middle in all three orders, so its name must be there too; this shows
      // that names move with their codes.
      EXPECT_EQ(rows.name(1), "9x") << field;
    }
    t->close();
  }
  std::filesystem::remove_all(dir);
}

TEST(Tracuu, ConfirmedRowHandsBackItsCodeWithoutTheFieldsBlanks) {
  test::EntryWorkspace ws;
  const auto table = tables::open_table_or_throw(ws.ctx.fs, ws.ctx.paths.tepdieuluat);
  ui::ScriptedUi ui;
  ui.expect_dialog("tracuu", test::choose_code("93"));
  const auto chosen = tracuu(ws.ctx, ui, LookupRows(table, "DL"));
  EXPECT_EQ(chosen, std::optional<std::string>("93"));
  EXPECT_EQ(ws.ctx.tdma, "93");
}

TEST(Tracuu, ClosedWithoutAChoiceLeavesTDmaEmpty) {
  test::EntryWorkspace ws;
  // An old choice is planted so that the test can tell a cleared variable from one that was never
  // set.
  ws.ctx.tdma = "93";
  ui::ScriptedUi ui;
  ui.expect_dialog("tracuu", [](ui::DialogModel& m) {
    auto& lookup = dynamic_cast<TracuuModel&>(m);
    // The list below has one row, so index 7 is out of range and the dialog ends without a choice.
    lookup.choose(7);  // no such row: nothing happens
  });
  EXPECT_EQ(tracuu(ws.ctx, ui, LookupRows({{"93", std::string()}})), std::nullopt);
  EXPECT_EQ(ws.ctx.tdma, "");
}

TEST(Tracuu, EmptyListIsNotOpened) {
  test::EntryWorkspace ws;
  ui::ScriptedUi ui;
  // No dialog step is queued, since an empty list must return before anything opens.
  EXPECT_EQ(tracuu(ws.ctx, ui, {}), std::nullopt);
  EXPECT_EQ(ui.count("dialog"), 0u);
  EXPECT_EQ(ws.ctx.tdma, "");
}

}  // namespace
}  // namespace th::entry
