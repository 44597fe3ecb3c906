/*
 * Follows a code lookup from the stored table to the user's choice. lookup_rows turns an open
 * table into sorted, decoded rows, and tracuu offers such rows in a dialog, returning the chosen
 * code and leaving it in ctx.tdma as well. The scripted Ui plays the user, so its answer has to be
 * registered before tracuu is called.
 */
#include "entry/tracuu_model.h"

#include <gtest/gtest.h>

#include "entry/entry_fixture.h"
#include "platform/ui/scripted_ui.h"
#include "tables/open_table.h"

namespace th::entry {
namespace {

std::vector<std::string> codes(const std::vector<LookupRow>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.code);
  return out;
}

TEST(LookupRows, ArticlesInNumericOrderOfTheCodeWhateverTheStoredOrder) {
  // Compared as text, 10 and 100 would come before 2, so this stored order tells a numeric sort
  // from a textual one. A code without digits counts as 0.
  test::EntryWorkspace ws("01A", {{"100", "a"},
                                  {"93", "b"},
                                  {"10", "c"},
                                  {"2", "d"},
                                  {"9", "e"},
                                  {"x", "no digit"},
                                  {"93a", "f"}});
  const auto table = tables::open_table_or_throw(ws.ctx.fs, ws.ctx.paths.tepdieuluat);
  const auto rows = lookup_rows(table, "DL");
  // Codes of value 0 first; 93 and 93a share a value and keep their stored order.
  EXPECT_EQ(codes(rows), (std::vector<std::string>{"x", "2", "9", "10", "93", "93a", "100"}));
}

TEST(LookupRows, CodeTrimmedAndNameDecodedFromTcvn3) {
  test::EntryWorkspace ws("01A", {{"139a", "Tội lừa đảo chiếm đoạt"}});
  const auto table = tables::open_table_or_throw(ws.ctx.fs, ws.ctx.paths.tepdieuluat);
  const auto rows = lookup_rows(table, "DL");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].code, "139a");
  EXPECT_EQ(rows[0].code_bytes, "139a");
  EXPECT_EQ(rows[0].name, "Tội lừa đảo chiếm đoạt");
}

TEST(Tracuu, ConfirmedRowHandsBackItsCodeWithoutTheFieldsBlanks) {
  test::EntryWorkspace ws;
  const auto table = tables::open_table_or_throw(ws.ctx.fs, ws.ctx.paths.tepdieuluat);
  ui::ScriptedUi ui;
  ui.expect_dialog("tracuu", test::choose_code("93"));
  const auto chosen = tracuu(ws.ctx, ui, lookup_rows(table, "DL"));
  EXPECT_EQ(chosen, std::optional<std::string>("93"));
  EXPECT_EQ(ws.ctx.tdma, "93");
}

TEST(Tracuu, ClosedWithoutAChoiceLeavesTDmaEmpty) {
  test::EntryWorkspace ws;
  // A value left from an earlier lookup, which tracuu must clear even when nothing is chosen;
  // otherwise a caller reading tdma would take the old code for a new choice.
  ws.ctx.tdma = "93";
  ui::ScriptedUi ui;
  ui.expect_dialog("tracuu", [](ui::DialogModel& m) {
    auto& lookup = dynamic_cast<TracuuModel&>(m);
    lookup.choose(7);  // no such row: nothing happens
  });
  EXPECT_EQ(tracuu(ws.ctx, ui, {{"93", "93", ""}}), std::nullopt);
  EXPECT_EQ(ws.ctx.tdma, "");
}

TEST(Tracuu, EmptyListIsNotOpened) {
  test::EntryWorkspace ws;
  ui::ScriptedUi ui;
  // No dialog is scripted because none may open: an empty list gives the same result as a dialog
  // closed without a choice.
  EXPECT_EQ(tracuu(ws.ctx, ui, {}), std::nullopt);
  EXPECT_EQ(ui.count("dialog"), 0u);
  EXPECT_EQ(ws.ctx.tdma, "");
}

}  // namespace
}  // namespace th::entry
