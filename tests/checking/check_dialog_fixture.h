#pragma once
// The check command run with its dialogs played by a test: each run of the
// driver opens the dialog once, and a test gives one handler per run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/check_correct_model.h"
#include "checking/check_driver.h"
#include "checking/check_fixtures.h"
#include "output/output_dialog.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "platform/ui/scripted_ui.h"

namespace th::checking {

// Two records that the rule "c1 > c2" makes wrong.
inline const test::DataRow wrong_93{"05", "93", 0, false, {5, 1, 0}};
inline const test::DataRow wrong_104{"05", "104", 0, false, {5, 1, 0}};

/// What the user does in one run of the dialog.
using DialogRun = std::function<void(CheckCorrectModel&)>;

class CheckDialogTest : public ::testing::Test {
 protected:
  using Run = DialogRun;

  test::TempRoot root;
  session::Context ctx{root.workspace()};
  ui::ScriptedUi ui;
  std::filesystem::path data;

  /// A 01A workspace (34 figures) with the rules and rows.
  void write(std::vector<std::string> rules, std::vector<test::DataRow> rows,
             const std::string& form = "01A") {
    test::CheckWorkspace ws{form, std::move(rules), std::move(rows)};
    ws.figures = figure_columns(form);
    ctx.sobieu = form;
    data = ws.write(root);
  }

  /// Queues one run of the dialog.
  void expect_run(const Run& run, std::string name = "kt_sua_34cot") {
    ui.expect_dialog(std::move(name),
                     [run](ui::DialogModel& m) { run(dynamic_cast<CheckCorrectModel&>(m)); });
  }

  /// Queues the preview/print dialog of a listing; lines receives its lines
  /// in the viewer's order as "cot1|cot2|cot3", decoded and trimmed.
  void expect_listing(std::vector<std::string>& lines) {
    ui.expect_dialog("frm_xem_in", [&lines](ui::DialogModel& m) {
      auto& d = dynamic_cast<output::OutputDialog&>(m);
      EXPECT_EQ(d.layout_name(), "rptTBaoLoi");
      EXPECT_EQ(d.label(), "  ");
      const auto& t = d.table();
      for (const auto r : d.order()) {
        std::string line;
        for (int f = 0; f < 3; ++f)
          line += (f ? "|" : "") + text::tcvn3_to_utf8(text::trim(t.raw(r, f)));
        lines.push_back(line);
      }
    });
  }

  /// Runs the check command to its end; every queued step must have been used.
  void run_command() {
    kiemtra_hieuchinh(ctx, ui);
    EXPECT_EQ(ui.pending_steps(), 0u);
  }

  /// The view's rows as "dv/dl".
  static std::vector<std::string> rows_of(const CheckCorrectModel& m) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < m.row_count(); ++i)
      out.push_back(m.cell_text(i, 0) + "/" + m.cell_text(i, 1));
    return out;
  }

  /// The row of the view holding unit and article, or -1.
  static int row_of(const CheckCorrectModel& m, const std::string& dv, const std::string& dl) {
    for (std::size_t i = 0; i < m.row_count(); ++i)
      if (m.cell_text(i, 0) == dv && m.cell_text(i, 1) == dl) return static_cast<int>(i);
    return -1;
  }

  /// The records of the data file as "dv/dl:loi", in stored order.
  std::vector<std::string> stored() const {
    auto t = dbf::Table::open(data, dbf::Mode::ReadOnly);
    std::vector<std::string> out;
    for (std::uint32_t r = 1; r <= t->record_count(); ++r)
      out.push_back(std::string(text::trim(t->raw(r, 0))) + "/" +
                    std::string(text::trim(t->raw(r, 1))) + ":" +
                    std::to_string(static_cast<int>(t->number(r, t->field("loi")))));
    return out;
  }
};

}  // namespace th::checking
