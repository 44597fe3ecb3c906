// The reason asked when an error is left as it is: kept with the record's
// key, shown beside the skip label and on the record's line of the listing,
// said to be stale once the figures change, gone with the skip mark; a
// question cancelled or a database that cannot be written skips nothing.
#include "checking/skip_reason.h"

#include <fstream>

#include "checking/check_dialog_fixture.h"
#include "checking/error_code.h"
#include "session/change_history.h"

namespace th::checking {
namespace {

using Model = CheckCorrectModel;
using Rows = std::vector<std::string>;

// Scripted answers run inside run_command: each test first queues the dialogs it expects, then
// starts the command, and the models are driven when the dialogs open.
class SkipReasonTest : public CheckDialogTest {
 protected:
  // Queues the reply to one reason question. An empty optional cancels the question, while an
  // empty string accepts it without a text; the tests expect different results from the two.
  void answer(const std::optional<std::string>& reason) {
    ui.expect_dialog("lydo_boqua_loi", [reason](ui::DialogModel& d) {
      auto& ask = dynamic_cast<SkipReasonModel&>(d);
      if (!reason) return ask.cancel();
      ask.set_text(*reason);
      ask.accept();
    });
  }
  // Reads the mark from the data file itself instead of asking the dialog, so it shows what was
  // really stored. Records count from 1.
  bool skipped(std::uint32_t r) const {
    auto t = dbf::Table::open(data, dbf::Mode::ReadOnly);
    return loi::has_skip_mark(static_cast<int>(t->number(r, t->field("loi"))));
  }
};

TEST_F(SkipReasonTest, AReasonIsShownListedAndSaidStaleOnceTheFiguresChange) {
  write({"c1>c2"}, {wrong_93, wrong_104});
  std::vector<std::string> lines;
  expect_run([](Model& m) {
    m.press(Model::Button::Skip);
    EXPECT_TRUE(m.skip_label_shown());
    EXPECT_EQ(m.skip_reason_shown(), "Lý do bỏ qua lỗi: đúng theo hồ sơ");
    // The figures go from 5 1 0 to 6 1 0, so c1>c2 is still true and the record stays an error;
    // what changes is that the reason was given for other figures.
    ASSERT_TRUE(m.set_cell(0, 2, "6"));  // c1: the rule still holds, the figures differ
    m.change_cell(0, 3);
    EXPECT_EQ(m.skip_reason_shown(),
              "Lý do bỏ qua lỗi: đúng theo hồ sơ (số liệu đã thay đổi sau khi bỏ qua lỗi)");
    m.enter_page_two();
    m.print_listing(Model::Listing::AllErrors);
    m.leave_page_two();
  });
  // Queued after expect_run because the question opens from within that dialog, when Skip is
  // pressed. Of the two lines typed, the label and the listing are expected to show just the
  // first.
  answer("đúng theo hồ sơ\nsecond line dropped");
  expect_listing(lines);
  run_command();
  const auto reason =
      std::find(lines.begin(), lines.end(), "05|93|Lý do bỏ qua lỗi: đúng theo hồ sơ");
  ASSERT_NE(reason, lines.end()) << ::testing::PrintToString(lines);
  // Guards reason[1] below: the stale note must be a line of its own directly after the reason,
  // under the same unit and key.
  ASSERT_NE(reason + 1, lines.end());
  EXPECT_EQ(reason[1], "05|93|(số liệu đã thay đổi sau khi bỏ qua lỗi)");
  const auto reasons = session::skip_reasons(ctx, ctx.tepdulieu);
  ASSERT_EQ(reasons.size(), 1u);
  const auto& kept = reasons.begin()->second;
  EXPECT_EQ(kept.unit + "/" + kept.key, "05/93");
  EXPECT_EQ(kept.rules, "c1>c2");
  // The figures kept are those at the moment of skipping, c1 still 5 and not the 6 keyed later;
  // the difference between them is what makes the reason stale.
  EXPECT_EQ(kept.figures.substr(0, 6), "5 1 0 ");
}

TEST_F(SkipReasonTest, UnskippingForgetsTheReasonAndAnUnchangedRecordIsNotStale) {
  write({"c1>c2"}, {wrong_93, wrong_104});
  expect_run([](Model& m) {
    m.press(Model::Button::Skip);
    m.change_cell(0, 3);
    // An empty reason still skips the record, and the label says that none was written. Moving
    // through the cells without an edit must not add the stale note.
    EXPECT_EQ(m.skip_reason_shown(), "Lý do bỏ qua lỗi: (không ghi)");
    m.press(Model::Button::Unskip);
    EXPECT_EQ(m.skip_reason_shown(), "");
    m.leave();
  });
  answer("");
  run_command();
  EXPECT_TRUE(session::skip_reasons(ctx, ctx.tepdulieu).empty());
}

TEST_F(SkipReasonTest, ACancelledQuestionOrADatabaseThatCannotBeWrittenSkipsNothing) {
  write({"c1>c2"}, {wrong_93, wrong_104});
  expect_run([this](Model& m) {
    m.press(Model::Button::Skip);
    EXPECT_FALSE(m.skip_label_shown());
    // Replaces the history database with 4096 bytes that are no database. The stream is a
    // temporary, closed at the end of the statement, so the bytes are on disk before Skip is
    // pressed again.
    std::ofstream(ctx.fs.host_or_throw(session::history_file(ctx)), std::ios::binary)
        << std::string(4096, 'x');
    m.press(Model::Button::Skip);
    EXPECT_FALSE(m.skip_label_shown());
    m.leave();
  });
  // Used up in order: the first press of Skip meets the cancel, the second gets a reason that
  // cannot be stored.
  answer(std::nullopt);
  answer("lý do");
  run_command();
  EXPECT_FALSE(skipped(1));
  ASSERT_FALSE(ui.stops().empty());
  EXPECT_EQ(ui.stops().front(),
            "Không ghi được lý do bỏ qua lỗi vào tệp C:\\huyen\\K362_09\\data\\LichSu.db (tệp bị "
            "hỏng): bản ghi không được đánh dấu!");
}

TEST_F(SkipReasonTest, TheCheckCountsTheReasonsAndThoseGivenForOtherFigures) {
  write({"c1>c2"}, {wrong_93, wrong_104});
  expect_run([](Model& m) {
    m.press(Model::Button::Skip);
    m.leave();
  });
  answer("đã xác minh");
  run_command();
  // Each count rests on a fresh check of the file, with its own scripted ui so that its messages
  // stay out of the test's.
  const auto count = [&] {
    ui::ScriptedUi quiet;
    auto s = check(ctx, quiet);
    EXPECT_TRUE(s);
    return count_skip_reasons(ctx, *s, quiet);
  };
  auto counted = count();
  EXPECT_EQ(counted.kept, 1u);
  EXPECT_EQ(counted.stale, 0u);
  {
    // c1 goes from 5 to 7 against c2 = 1, so the record is still wrong and its reason still counts
    // as kept, now also as stale. The block closes the table before the next check opens it.
    auto t = dbf::Table::open(data);
    t->set_number(1, t->field("c1"), 7);
  }
  counted = count();
  EXPECT_EQ(counted.kept, 1u);
  EXPECT_EQ(counted.stale, 1u);
}

}  // namespace
}  // namespace th::checking
