/*
 * Plays the user against ScriptedUi: a test queues answers, the requests take them in order, and
 * what was shown is recorded for later checks. A dialog, file, folder or print request needs a
 * matching step at the front of the queue and throws ScriptError otherwise, while messages, titles
 * and previews need none. Menu commands go through trigger to the handler given with the bar.
 * Progress displays keep a record of their own, apart from events().
 */
#include "platform/ui/scripted_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace th::ui {
namespace {

using ::testing::HasSubstr;

// A dialog model as the domain's are: state and a reaction to the user.
class PeriodModel : public DialogModel {
 public:
  explicit PeriodModel(std::string name = "batdau") : name_(std::move(name)) {}
  std::string dialog_name() const override { return name_; }
  void choose(int month) { month_ = month; }
  int month_ = 0;

 private:
  std::string name_;
};

TEST(ScriptedUi, RecordsEveryEventInOrder) {
  ScriptedUi ui;
  ui.wait_message("Đang xử lý...", 2);
  ui.stop_box("Không có tệp: C:\\huyen\\x.dbf!", "Thông báo");
  ui.beep();
  ui.message_box("Đã sửa xong");
  ui.set_title("Tổng hợp");
  ui.set_background_text("6 tháng / năm 2009");
  ui.stop_box("Hết");

  // The title and the background text are events too: two stops, a wait, a beep, a message, a
  // title and a background text make seven.
  ASSERT_EQ(ui.events().size(), 7u);
  EXPECT_EQ(ui.events()[0].kind, "wait");
  EXPECT_EQ(ui.events()[0].seconds, 2);
  EXPECT_EQ(ui.events()[1].title, "Thông báo");
  // Wait, stop and message boxes all give their text here in call order; the beep, the title and
  // the background text do not.
  EXPECT_EQ(ui.messages(),
            (std::vector<std::string>{"Đang xử lý...", "Không có tệp: C:\\huyen\\x.dbf!",
                                      "Đã sửa xong", "Hết"}));
  EXPECT_EQ(ui.stops(), (std::vector<std::string>{"Không có tệp: C:\\huyen\\x.dbf!", "Hết"}));
  EXPECT_EQ(ui.count("stop"), 2u);
  EXPECT_EQ(ui.count("beep"), 1u);
  EXPECT_EQ(ui.title(), "Tổng hợp");
  EXPECT_EQ(ui.background_text(), "6 tháng / năm 2009");
}

TEST(ScriptedUi, AnswersDialogsFromTheScriptInOrder) {
  ScriptedUi ui;
  // The step carries the user's action on the model. The cast to a reference throws std::bad_cast
  // if a model of another type takes this step.
  ui.expect_dialog("batdau", [](DialogModel& m) { dynamic_cast<PeriodModel&>(m).choose(6); });
  ui.answer_open_file(std::filesystem::path("/tmp/H01A0609.F05"));
  ui.answer_choose_folder(std::nullopt);
  ui.answer_print(false);
  EXPECT_EQ(ui.pending_steps(), 4u);

  PeriodModel model;
  ui.run_dialog(model);
  EXPECT_EQ(model.month_, 6);
  EXPECT_EQ(ui.open_file("Chọn tệp"), std::filesystem::path("/tmp/H01A0609.F05"));
  EXPECT_EQ(ui.choose_folder("Chọn thư mục", "A:\\"), std::nullopt);
  report::ReportJob job;
  job.layout_name = "B1A_DL";
  EXPECT_FALSE(ui.print_report(job));
  EXPECT_TRUE(ui.reports().empty());  // a cancelled print prints nothing
  // A preview takes no step: the four queued answers are used up by now and it still records its
  // report.
  ui.preview_report(job);
  ASSERT_EQ(ui.reports().size(), 1u);
  EXPECT_EQ(ui.reports()[0].layout_name, "B1A_DL");
  EXPECT_EQ(ui.pending_steps(), 0u);
}

TEST(ScriptedUi, AnUnexpectedDialogFailsLoudlyNamingIt) {
  ScriptedUi ui;
  PeriodModel model("tracuu");
  try {
    ui.run_dialog(model);
    FAIL() << "no ScriptError";
  } catch (const ScriptError& e) {
    EXPECT_THAT(e.what(), HasSubstr("\"tracuu\""));
  }

  ui.expect_dialog("batdau");
  try {
    ui.run_dialog(model);
    FAIL() << "no ScriptError";
  } catch (const ScriptError& e) {
    EXPECT_THAT(e.what(), HasSubstr("\"batdau\""));
    EXPECT_THAT(e.what(), HasSubstr("\"tracuu\""));
  }

  // Queues a dialog step again, so that one is at the front whether or not the mismatch above used
  // up its own.
  ui.expect_dialog("batdau");
  EXPECT_THROW(ui.open_file("Chọn tệp"), ScriptError);  // a file dialog where a dialog is due
  EXPECT_THROW(ui.choose_folder("Chọn thư mục", {}), ScriptError);
  EXPECT_THROW(ui.print_report({}), ScriptError);
  EXPECT_EQ(ui.count("dialog"), 2u);  // the dialogs opened are recorded all the same
}

TEST(ScriptedUi, TriggerRunsOnlyEnabledItemsOfTheShownBar) {
  ScriptedUi ui;
  std::vector<std::string> dispatched;
  // The last flag of an entry says whether it is enabled: true for "chon", false for "quitac". A
  // pad with items below it has an empty command, while "ketthuc" is a pad that is itself a
  // command, so trigger has to search both levels.
  MenuBar bar{
      "main",
      {{"1. Chọn", "", {{"1. Chọn: Đơt TK - Mẫu biểu", "chon", {}, false, true}}, false, true},
       {"2. Hệ thống",
        "",
        {MenuEntry::line(), {"1. Quy tắc", "quitac", {}, false, false}},
        false,
        true},
       {"0. Kết thúc", "ketthuc", {}, false, true}}};
  // The command replaces the bar while it runs, as leaving a menu does.
  ui.set_menu_bar(bar, [&](const std::string& command) {
    // Recorded before the bar is replaced, because command may refer to text in the old bar. The
    // replacement also drops the handler now running, so trigger must keep it alive until it
    // returns.
    dispatched.push_back(command);
    ui.set_menu_bar(MenuBar{"main01ab", {}}, [](const std::string&) {});
  });
  EXPECT_EQ(ui.menu_bar().name, "main");
  ui.trigger("chon");
  EXPECT_EQ(dispatched, std::vector<std::string>{"chon"});
  EXPECT_EQ(ui.menu_bar().name, "main01ab");
  EXPECT_THROW(ui.trigger("chon"), ScriptError);  // not on the new bar

  ui.set_menu_bar(bar, [&](const std::string& command) { dispatched.push_back(command); });
  EXPECT_THROW(ui.trigger("quitac"), ScriptError);  // disabled
  // Refused even though two enabled pads carry an empty command.
  EXPECT_THROW(ui.trigger(""), ScriptError);
  ui.trigger("ketthuc");
  EXPECT_EQ(dispatched.back(), "ketthuc");
  ui.clear_menu_bar();
  EXPECT_TRUE(ui.menu_bar().pads.empty());
  EXPECT_THROW(ui.trigger("ketthuc"), ScriptError);
}

TEST(ScriptedUi, TodayCanBeFixed) {
  ScriptedUi ui;
  using namespace std::chrono;
  ui.set_today(year(2009) / June / 30);
  EXPECT_EQ(ui.today(), year(2009) / June / 30);
  EXPECT_FALSE(ui.quit_requested());
  ui.quit();
  EXPECT_TRUE(ui.quit_requested());
}

}  // namespace
}  // namespace th::ui

namespace th::ui {
namespace {

// The script cancels at the step and count it names, once, and what the
// displays showed is kept apart from the other events.
TEST(ScriptedUi, CancelsProgressWhereTheScriptSays) {
  ScriptedUi ui;
  ui.cancel_progress("Cộng số liệu", 100);
  {
    auto first = ui.begin_progress("Biểu 01A");
    // 500 is past the 100 of the script but belongs to another step, so nothing is cancelled yet.
    EXPECT_TRUE(first->advance("Đọc tệp dữ liệu", 500, 1000));
    EXPECT_TRUE(first->advance("Cộng số liệu", 99, 1000));
    EXPECT_FALSE(first->advance("Cộng số liệu", 100, 1000));
    EXPECT_FALSE(first->advance("Cộng số liệu", 101, 1000)) << "cancelled stays cancelled";
    EXPECT_THROW(first->go_on("Cộng số liệu", 102, 1000), Cancelled);
  }
  auto second = ui.begin_progress("Biểu 01B");
  EXPECT_TRUE(second->advance("Cộng số liệu", 500, 1000)) << "the script cancels once";
  // Repeated calls for one step add one entry: the counts 99 to 102 leave a single "step" and a
  // single "cancel".
  std::vector<std::string> shown;
  for (const auto& e : ui.progress()) shown.push_back(e.kind + ":" + e.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"progress:Biểu 01A", "step:Đọc tệp dữ liệu",
                                             "step:Cộng số liệu", "cancel:Cộng số liệu",
                                             "progress:Biểu 01B", "step:Cộng số liệu"}));
  EXPECT_TRUE(ui.events().empty());
}

}  // namespace
}  // namespace th::ui
