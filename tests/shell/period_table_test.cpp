/*
 * Drives the period table's dialog model without a window. The fixture writes a small table into a
 * temporary workspace, then the tests press the model's buttons and compare the boxes, the stop
 * messages and the stored records. Model and test share ctx and ui, and the file is read back
 * through a separate open. The last test goes through the command that opens the dialog.
 */
#include "shell/period_table_model.h"

#include <gtest/gtest.h>

#include "platform/ui/scripted_ui.h"
#include "session/demo_workspace_fixture.h"
#include "tables/reference_fields.h"

namespace th::shell {
namespace {

using Box = PeriodTableModel::Box;

// A working copy of the period table holding periods 12, 6 and 3 in file
// order, so that the dialog's numeric order (3, 6, 12) differs from it.
class PeriodTable : public ::testing::Test {
 protected:
  PeriodTable() {
    auto t = dbf::Table::create(ws.host(ctx.paths.tepkythongke), tables::kythongke_fields());
    // The records are numbered from 1 in this order: period 12 is record 1, 6 is record 2 and 3 is
    // record 3. Sorted as text, "12" would come before "3", so the tests also tell numeric order
    // from text order.
    for (const char* k : {"12", "6", "3"}) {
      const auto r = t->append_blank();
      t->set_text(r, t->field("Ky_Thang"), k);
      t->set_text(r, t->field("Tu_Ngay"), "01");
    }
  }
  std::string stored(std::uint32_t recno, const char* field) const {
    // The table is opened afresh on each call, so the result is what has reached the file, not
    // what the model holds.
    auto t = ws.open(ctx.paths.tepkythongke);
    return std::string(text::rtrim(t.raw(recno, t.field(field))));
  }

  // Members are initialised in the order declared: ctx is made from ws, and the constructor body
  // uses both, so ws must stay first.
  testing::DemoWorkspace ws;
  session::Context ctx = ws.context();
  ui::ScriptedUi ui;
};

TEST_F(PeriodTable, NextWalksInNumericOrderOntoTheEmptyPositionAndNoFurther) {
  PeriodTableModel m(ctx, ui);
  EXPECT_EQ(text::trim(m.box_text(Box::KyThang)), "3");
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    m.press_next();
    EXPECT_TRUE(m.take_focus_request()) << "the focus goes back to Ky_Thang";
    shown.emplace_back(text::trim(m.box_text(Box::KyThang)));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"6", "12", ""}));
  EXPECT_FALSE(m.editable());
  EXPECT_TRUE(ui.stops().empty());
  m.press_next();
  EXPECT_EQ(ui.stops(), std::vector<std::string>{"Đã quá bản ghi cuối cùng!"});
  m.press_previous();
  EXPECT_EQ(text::trim(m.box_text(Box::KyThang)), "12") << "back from the empty position";
}

TEST_F(PeriodTable, PreviousMarksTheBeginningBeforeItComplains) {
  PeriodTableModel m(ctx, ui);
  m.press_next();
  m.press_previous();
  // The first press went from 6 back to 3; this one finds nothing before 3 and stays there
  // silently. The mark is no position of its own, as the later press_next goes straight to 6.
  m.press_previous();
  EXPECT_EQ(text::trim(m.box_text(Box::KyThang)), "3");
  EXPECT_TRUE(ui.stops().empty()) << "the first step before the first period only marks it";
  m.press_previous();
  EXPECT_EQ(ui.stops(), std::vector<std::string>{"Đang ở bản ghi đầu tiên!"});
  EXPECT_EQ(text::trim(m.box_text(Box::KyThang)), "3");
  m.press_next();
  EXPECT_EQ(text::trim(m.box_text(Box::KyThang)), "6");
}

TEST_F(PeriodTable, EditsAreWrittenAtOnceAndAnEditPastTheLastIsRefusedWithItsReason) {
  {
    PeriodTableModel m(ctx, ui);
    m.press_next();  // period 6, the second record of the file
    m.edit(Box::DenThang, "11");
    EXPECT_EQ(stored(2, "Den_Thang"), "11") << "written before the dialog closes";
    m.press_next();
    m.press_next();  // past the last
    // Reaching the empty position sets no status; the refused edit does.
    EXPECT_EQ(m.status(), "");
    m.edit(Box::KyThang, "9");
    EXPECT_EQ(m.status(), PeriodTableModel::kNotKept) << "the user is told why it is not kept";
    m.press_previous();
    EXPECT_EQ(m.status(), "") << "a move clears the status line";
    m.press_save_exit();
  }
  auto t = ws.open(ctx.paths.tepkythongke);
  EXPECT_EQ(t.record_count(), 3u);
  for (std::uint32_t r = 1; r <= 3; ++r) EXPECT_NE(stored(r, "Ky_Thang"), "9");
}

TEST_F(PeriodTable, TheCommandOpensOnTheSystemFormWithItsWaitMessage) {
  ctx.sobieu = "01A";
  ui.expect_dialog("frmcapnhatkyhantk", [](ui::DialogModel& d) {
    dynamic_cast<PeriodTableModel&>(d).press_save_exit();
  });
  capnhat_kythongke(ctx, ui);
  EXPECT_EQ(ctx.sobieu, "*");
  ASSERT_FALSE(ui.events().empty());
  EXPECT_EQ(ui.events().front().kind, "wait");
  EXPECT_EQ(ui.events().front().text,
            "Giá trị cập nhật mới chỉ có tác dụng sau khi khởi động lại chương trình!");
  EXPECT_EQ(ui.events().front().seconds, 2);
}

}  // namespace
}  // namespace th::shell
