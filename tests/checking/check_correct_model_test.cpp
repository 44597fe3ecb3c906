// The check-and-correct dialog driven through the check command: the row
// check, the views, the buttons, the keys, the search and every way out.
#include "checking/check_command.h"
#include "checking/check_dialog_fixture.h"
#include "checking/exit_list.h"
#include "session/khoi_tao_bien.h"

namespace th::checking {
namespace {

using Model = CheckCorrectModel;
using Rows = std::vector<std::string>;

TEST_F(CheckDialogTest, ACorrectedRowKeepsItsCodeUntilTheCursorComesBack) {
  write({"c1>c2"}, {wrong_93, wrong_104});
  expect_run([](Model& m) {
    EXPECT_EQ(rows_of(m), (Rows{"05/93", "05/104"}));
    EXPECT_EQ(m.current_row(), 0u);
    EXPECT_TRUE(m.rule_label_shown(1));
    EXPECT_EQ(m.rule_caption(1).substr(0, 5), "c1>c2");
    ASSERT_TRUE(m.set_cell(0, 3, "9"));  // c2: the rule no longer holds
    m.change_cell(1, 2);
    EXPECT_EQ(rows_of(m), (Rows{"05/93", "05/104"})) << "left behind with its code";
    m.change_cell(0, 3);
    EXPECT_EQ(rows_of(m), (Rows{"05/104"})) << "checked on coming back";
    EXPECT_EQ(m.current_row(), 0u) << "the cursor goes on to the row left";
    EXPECT_TRUE(m.rule_label_shown(1));
    // Another cell of the same row checks it as well.
    m.change_cell(0, 2);
    ASSERT_TRUE(m.set_cell(0, 3, "9"));
    m.change_cell(0, 4);
    EXPECT_EQ(m.row_count(), 0u);
    m.leave();
  });
  run_command();
  EXPECT_EQ(stored(), (Rows{"05/93:0", "05/104:0"}));
}

// A row on which a rule cannot be evaluated is not found clean by the row
// check: it keeps its code and stays in the view.
TEST_F(CheckDialogTest, ARowWhereARuleCannotBeEvaluatedKeepsItsCode) {
  write({"c1>c2", "c2 / c3 > 1"}, {wrong_93, wrong_104});
  expect_run([](Model& m) {
    ASSERT_TRUE(m.set_cell(0, 2, "0"));  // c1: the first rule no longer holds
    m.change_cell(1, 2);
    m.change_cell(0, 3);
    EXPECT_EQ(rows_of(m), (Rows{"05/93", "05/104"}));
    EXPECT_FALSE(m.rule_label_shown(1));
    EXPECT_FALSE(m.rule_label_shown(2));
    ASSERT_TRUE(m.set_cell(0, 4, "1"));  // c3: now the second rule can be evaluated
    m.change_cell(1, 2);
    m.change_cell(0, 3);
    EXPECT_EQ(rows_of(m), (Rows{"05/104"}));
    m.leave();
  });
  run_command();
  EXPECT_EQ(stored(), (Rows{"05/93:0", "05/104:1"}));
}

// A row that leaves the view hands the cursor to the row that takes its
// place, or to the last row when it was the last, and the boxes follow.
TEST_F(CheckDialogTest, TheCursorGoesOnToTheNextRowWhenItsRowLeavesTheView) {
  const test::DataRow wrong_139a{"05", "139a", 0, false, {5, 1, 0}};
  write({"c1>c2"}, {wrong_93, wrong_104, wrong_139a});
  expect_run([](Model& m) {
    m.change_cell(1, 2);
    ASSERT_TRUE(m.set_cell(1, 3, "9"));
    m.change_cell(1, 4);  // 05/104 corrected and checked: out of the view
    ASSERT_EQ(rows_of(m), (Rows{"05/93", "05/139a"}));
    EXPECT_EQ(m.current_row(), 1u) << "the row after it";
    EXPECT_EQ(m.article_box(), "139a");
    EXPECT_TRUE(m.rule_label_shown(1)) << "the labels of the row arrived at";
    ASSERT_TRUE(m.set_cell(1, 3, "9"));
    m.change_cell(1, 2);  // 05/139a, the last row, leaves as well
    ASSERT_EQ(rows_of(m), (Rows{"05/93"}));
    EXPECT_EQ(m.current_row(), 0u) << "the row before it, at the end";
    EXPECT_EQ(m.article_box(), "93");
    ASSERT_TRUE(m.set_cell(0, 3, "9"));
    m.change_cell(0, 2);
    EXPECT_EQ(m.row_count(), 0u);
    EXPECT_FALSE(m.current_record()) << "an empty view has no record under the cursor";
    EXPECT_EQ(m.unit_box(), "");
    m.leave();
  });
  run_command();
  EXPECT_EQ(stored(), (Rows{"05/93:0", "05/104:0", "05/139a:0"}));
}

TEST_F(CheckDialogTest, ADuplicateWithoutErrorDropsOutOnceVisitedNotOnOpening) {
  write({"c1>c2"}, {{"05", "93", 0}, {"05", "93", 0}, wrong_104});
  expect_run([](Model& m) {
    m.choose_view(Model::View::Duplicates);
    EXPECT_EQ(rows_of(m), (Rows{"05/93", "05/93"})) << "the cursor's arrival changes no code";
    m.change_cell(1, 2);
    EXPECT_EQ(rows_of(m), (Rows{"05/93"}));
    m.go_first();
    EXPECT_EQ(m.row_count(), 0u);
    m.leave();
  });
  run_command();
  EXPECT_EQ(stored(), (Rows{"05/93:0", "05/93:0", "05/104:1"}));
}

TEST_F(CheckDialogTest, SkippingInTheRestrictedViewDropsTheRowAtTheNextChangeOfCell) {
  write({"c1>c2"}, {wrong_93, wrong_104});
  expect_run([](Model& m) {
    m.choose_view(Model::View::Restricted);
    EXPECT_TRUE(m.button_shown(Model::Button::Skip));
    EXPECT_FALSE(m.button_shown(Model::Button::Unskip));
    EXPECT_EQ(m.current_row(), 0u);
    m.skip_error();
    EXPECT_TRUE(m.skip_label_shown());
    EXPECT_EQ(m.row_count(), 2u);
    m.change_cell(1, 2);
    EXPECT_EQ(rows_of(m), (Rows{"05/104"}));
    m.choose_view(Model::View::AllErrors);
    EXPECT_TRUE(m.button_shown(Model::Button::Unskip));
    EXPECT_EQ(rows_of(m), (Rows{"05/93", "05/104"}));
    EXPECT_TRUE(m.skip_label_shown());
    m.unskip_error();
    EXPECT_FALSE(m.skip_label_shown());
    m.skip_error();
    m.leave();
  });
  run_command();
  EXPECT_EQ(stored(), (Rows{"05/93:2", "05/104:1"}));
}

TEST_F(CheckDialogTest, ARecordMarkedAndThenHiddenByTheViewIsRemovedOnLeaving) {
  write({"c1>c2"}, {wrong_93, {"05", "104", 2, false, {5, 1, 0}}});
  expect_run([](Model& m) {
    m.change_cell(1, 2);
    m.mark_deleted();
    EXPECT_TRUE(m.deletion_label_shown());
    m.choose_view(Model::View::Restricted);
    EXPECT_EQ(rows_of(m), (Rows{"05/93"}));
    m.leave();
  });
  run_command();
  EXPECT_EQ(stored(), (Rows{"05/93:1"}));
  EXPECT_FALSE(ctx.fs.exists(ctx.paths.tepbgxoa));
  EXPECT_TRUE(ctx.thoat);
}

TEST_F(CheckDialogTest, SearchByUnitByArticleAndWithBothBoxesEmpty) {
  write({"c1>c2"}, {wrong_93, {"", "", 0}, wrong_104});
  expect_run([this](Model& m) {
    EXPECT_EQ(rows_of(m), (Rows{"/", "05/93", "05/104"}));
    struct Case {
      std::string unit, article, found;  // found: "dv/dl" of the current record
      bool message;
    };
    const std::vector<Case> cases = {{"05", "", "05/93", false},   {" ", "", "/", false},
                                     {"", "104", "05/104", false}, {"05", "93", "05/93", false},
                                     {"06", "", "05/93", true},    {"05", "12", "05/93", true}};
    for (const auto& c : cases) {
      ui.clear_events();
      m.open_search();
      EXPECT_TRUE(m.search_shown());
      EXPECT_EQ(m.focus(), Model::Focus::SearchUnit);
      m.set_search_unit(c.unit);
      m.set_search_article(c.article);
      m.search();
      EXPECT_EQ(m.unit_box() + "/" + m.article_box(), c.found) << c.unit << "," << c.article;
      EXPECT_EQ(m.search_shown(), c.message);
      EXPECT_EQ(ui.stops(), c.message ? Rows{"Không có bản ghi này!"} : Rows{});
      m.cancel_search();
      EXPECT_FALSE(m.search_shown());
    }
    m.leave();
  });
  run_command();
}

TEST_F(CheckDialogTest, ASearchStartsWithBothBoxesEmpty) {
  write({"c1>c2"}, {wrong_93, wrong_104});
  expect_run([](Model& m) {
    m.open_search();
    m.set_search_unit("05");
    m.set_search_article("104");
    m.search();
    ASSERT_EQ(m.article_box(), "104");
    m.open_search();
    EXPECT_EQ(m.search_unit(), "");
    EXPECT_EQ(m.search_article(), "") << "the article of the last search would be searched too";
    m.set_search_unit("05");
    m.search();
    EXPECT_EQ(m.unit_box() + "/" + m.article_box(), "05/93") << "the first record of the unit";
    m.leave();
  });
  run_command();
}

// The data file's figures are N(6,0) and its article code C(5): what the
// entry dialog could key goes in, anything else is refused with its reason.
TEST_F(CheckDialogTest, AFigureTheEntryDialogCouldNotKeyIsRefusedWithItsReason) {
  write({"c1>c2"}, {wrong_93});
  expect_run([](Model& m) {
    const int c1 = 2, article = DataGrid::kArticleColumn;
    const struct {
      int column;
      std::string typed;
      const char* shown;  // the cell afterwards; nullptr: refused, the old value stays
      const char* why;    // a part of the reason, besides the column's caption
    } cases[] = {
        {c1, "abc", nullptr, "“abc”"},
        {c1, "2.7", nullptr, "“2.7”"},
        {c1, "1 2", nullptr, "“1 2”"},
        {c1, "+5", nullptr, "“+5”"},
        {c1, "-3", nullptr, "âm"},
        {c1, "1234567", nullptr, "6 chữ số"},
        {c1, "123456", "123456", ""},
        {c1, "000042", "42", ""},
        {c1, " 7 ", "7", ""},
        {c1, "", "0", ""},
        {article, "123456", nullptr, "5 ký tự"},
        {article, "139a", "139a", ""},
    };
    for (const auto& c : cases) {
      const std::string before = m.cell_text(0, c.column);
      const auto reason = m.cell_problem(c.column, c.typed);
      EXPECT_EQ(reason.has_value(), c.shown == nullptr) << c.typed;
      EXPECT_EQ(m.set_cell(0, c.column, c.typed), c.shown != nullptr) << c.typed;
      EXPECT_EQ(m.cell_text(0, c.column), c.shown ? std::string(c.shown) : before) << c.typed;
      if (!reason) continue;
      EXPECT_NE(reason->find(m.grid().caption(c.column)), std::string::npos) << *reason;
      EXPECT_NE(reason->find(c.why), std::string::npos) << *reason;
    }
    m.leave();
  });
  run_command();
}

TEST_F(CheckDialogTest, TheUnitCellGetsItsLeadingZeroAndRestoreGoesBackToTheLastSave) {
  write({"c1>c2"}, {wrong_93});
  expect_run([](Model& m) {
    ASSERT_TRUE(m.set_cell(0, 0, "5"));
    EXPECT_EQ(m.cell_text(0, 0), "05");
    EXPECT_FALSE(m.set_cell(0, 2, "12x"));
    EXPECT_FALSE(m.set_cell(0, 2, "1234567")) << "wider than the field";
    EXPECT_EQ(m.cell_text(0, 2), "5");
    m.save();
    ASSERT_TRUE(m.set_cell(0, 3, "4"));
    m.restore();
    EXPECT_EQ(m.cell_text(0, 3), "1");
    EXPECT_EQ(m.cell_text(0, 0), "05");
    m.leave();
  });
  run_command();
  EXPECT_EQ(ui.count("beep"), 2u);
}

TEST_F(CheckDialogTest, TheDuplicateViewWithoutDuplicatesFallsBackToAllErrors) {
  write({"c1>c2"}, {wrong_93, {"05", "104", 3}});
  expect_run([this](Model& m) {
    m.choose_view(Model::View::Duplicates);
    EXPECT_EQ(m.view(), Model::View::AllErrors);
    EXPECT_FALSE(ctx.ktlap);
    EXPECT_EQ(rows_of(m), (Rows{"05/93"}));
    m.leave();
  });
  run_command();
  EXPECT_EQ(ui.messages(), Rows{"Không bị lặp, bấm Enter tiếp tục!"});
  EXPECT_EQ(ui.events().back().kind, "plain");
}

TEST_F(CheckDialogTest, ACorrectFileOpensOnAnEmptyView) {
  write({"c1>c2"}, {{"05", "93", 0}});
  expect_run([](Model& m) {
    EXPECT_EQ(m.row_count(), 0u);
    EXPECT_FALSE(m.current_record());
    m.skip_error();
    m.mark_deleted();
    m.remove_current();
    EXPECT_FALSE(m.closed());
    m.leave();
  });
  run_command();
  EXPECT_EQ(stored(), (Rows{"05/93:0"}));
}

// How the dialog closes decides what was saved and removed, and whether the
// driver runs again.
TEST_F(CheckDialogTest, TheCloseBoxSavesAndTheDriverRunsAgain) {
  write({"c1>c2"}, {wrong_93, wrong_104});
  expect_run([](Model& m) {
    ASSERT_TRUE(m.set_cell(0, 3, "9"));
    m.change_cell(1, 2);
    m.mark_deleted();
  });  // closed by its close box
  expect_run([](Model& m) {
    EXPECT_EQ(m.row_count(), 0u) << "the correction was saved, the marked record removed";
    m.enter_page_two();
    m.back_to_page_one();
  });
  expect_run([](Model& m) { m.leave(); });
  run_command();
  EXPECT_EQ(stored(), (Rows{"05/93:0"}));
}

TEST_F(CheckDialogTest, RemovingTheCurrentRecordTakesItsTwinsMarkAndRunsAgain) {
  write({"c1>c2"}, {wrong_93, wrong_93, wrong_104});
  expect_run([](Model& m) {
    EXPECT_EQ(m.current_record(), 1u);
    m.remove_current();
    EXPECT_EQ(m.closing(), Model::Closing::RemoveRecord);
  });
  expect_run([](Model& m) {
    EXPECT_EQ(rows_of(m), (Rows{"05/93", "05/104"}));
    m.leave();
  });
  run_command();
  EXPECT_EQ(stored(), (Rows{"05/93:1", "05/104:1"}));
}

TEST_F(CheckDialogTest, PageTwoKeepsOnlyTheMarksOutsideTheView) {
  write({"c1>c2"}, {wrong_93, {"05", "104", 2, false, {5, 1, 0}}, wrong_93});
  expect_run([](Model& m) {
    m.change_cell(2, 2);  // 05/104, code 2
    m.mark_deleted();
    m.choose_view(Model::View::Restricted);
    m.change_cell(0, 2);
    m.mark_deleted();  // the first 05/93, inside the view
    m.enter_page_two();
    EXPECT_EQ(m.page(), 2);
    EXPECT_EQ(m.focus(), Model::Focus::PageTwoExit);
    m.leave_page_two();
  });
  run_command();
  EXPECT_EQ(stored(), (Rows{"05/93:4", "05/93:4"}));
  EXPECT_TRUE(ctx.thoat);
}

TEST_F(CheckDialogTest, TheGridFollowsTheForm) {
  const std::vector<std::tuple<std::string, std::string, int>> forms = {
      {"01B", "kt_sua_34cot", 36}, {"07", "kt_sua_19cot", 21}, {"09", "kt_sua_22cot", 24}};
  for (const auto& [form, dialog, columns] : forms) {
    write({"c1>c2"}, {wrong_93}, form);
    expect_run(
        [columns = columns](Model& m) {
          EXPECT_EQ(m.grid().column_count(), columns);
          EXPECT_EQ(m.grid().caption(0), "Đơn vị");
          EXPECT_EQ(m.grid().caption(1), "Điều luật");
          EXPECT_EQ(m.grid().caption(columns - 1), "Cột " + std::to_string(columns - 2));
          m.leave();
        },
        dialog);
    run_command();
  }
}

// What the dialog calls a record's second key, beside its box and the search
// box, and what it says of a duplicate: an article, or the line of 01C.
TEST(CheckCorrectKey, LabelsAccessKeysAndTheDuplicateCaptionFollowTheForm) {
  struct Case {
    const char* form;
    const char* label;
    char key;
    const char* search_label;
    char search_key;
    const char* duplicate;
  };
  for (const Case& c : {Case{"01A", "Điều luật:", 'l', "Mã điều luật", 'u',
                             "Bản ghi lặp: trùng đơn vị và điều luật với bản ghi khác"},
                        Case{"07", "Điều luật:", 'l', "Mã điều luật", 'u',
                             "Bản ghi lặp: trùng đơn vị và điều luật với bản ghi khác"},
                        Case{"01C", "STT.Dòng", 'S', "STT. Dòng", 'T',
                             "Bản ghi lặp: trùng đơn vị và dòng với bản ghi khác"}}) {
    test::TempRoot root;
    session::Context ctx{root.workspace()};
    ui::ScriptedUi ui;
    test::CheckWorkspace ws{c.form, {"c1>c2"}, {{"05", "07", 0, false, {5, 1, 0}}}};
    ws.figures = figure_columns(c.form);
    ctx.sobieu = c.form;
    ws.write(root);
    auto session = check(ctx, ui);
    ASSERT_TRUE(session) << c.form;
    const Model model(ctx, ui, *session);
    EXPECT_STREQ(model.article_label(), c.label) << c.form;
    EXPECT_EQ(model.article_access_key(), c.key) << c.form;
    EXPECT_STREQ(model.search_article_label(), c.search_label) << c.form;
    EXPECT_EQ(model.search_article_access_key(), c.search_key) << c.form;
    EXPECT_EQ(model.duplicate_caption(), c.duplicate) << c.form;
  }
}

// The exit list names records of one data file: a list that a failed save
// left behind, or one made for another file, must never remove records.
TEST_F(CheckDialogTest, AnExitListIsWrittenOnlyAfterTheSaveAndOnlyForItsOwnFile) {
  // Stored with the codes the passes give, so that the dialog's save is the
  // first write of the run.
  write({"c1>c2"}, {{"05", "93", 1, false, {5, 1, 0}}, {"05", "104", 1, false, {5, 1, 0}}});
  const auto list = root.host(ctx.paths.tepbgxoa.str());
  // A failed save: the data file gives way to a folder, so no write lands.
  const auto moved = data.string() + ".away";
  expect_run([&](Model& m) {
    m.mark_deleted();
    std::filesystem::rename(data, moved);
    std::filesystem::create_directory(data);
    try {
      m.leave();
    } catch (...) {
      m.fail(std::current_exception());
    }
  });
  EXPECT_ANY_THROW(kiemtra_hieuchinh(ctx, ui));
  std::filesystem::remove(data);
  std::filesystem::rename(moved, data);
  EXPECT_FALSE(std::filesystem::exists(list)) << "a list whose records were not saved";

  // A list left in the program data folder, by this or by any other file, is
  // erased before the driver runs: leaving through page 2 removes nothing.
  for (const bool tied : {false, true}) {
    test::write_text_table(list, {"sobg:N6"}, {{"1"}, {"2"}});
    if (tied) {
      auto t = dbf::Table::create(list, {{"sobg", 'N', 10, 0}, {"tepdulieu", 'C', 100, 0}});
      for (const char* r : {"1", "2"}) {
        const auto at = t->append_blank();
        t->set_number(at, 0, std::stod(r));
        t->set_text(at, 1, "C:\\huyen\\B01A_09\\Data\\H01A0609.F05");
      }
      t->close();
    }
    expect_run([](Model& m) {
      m.enter_page_two();
      m.leave_page_two();
    });
    run_command();
    EXPECT_EQ(stored(), (Rows{"05/93:1", "05/104:1"})) << tied;
    EXPECT_FALSE(std::filesystem::exists(list)) << tied;
  }

  // The list made by leaving is the one that removes.
  expect_run([](Model& m) {
    m.mark_deleted();
    m.leave();
  });
  run_command();
  EXPECT_EQ(stored(), (Rows{"05/104:1"}));
  EXPECT_FALSE(std::filesystem::exists(list));
}

// prgloaibobg applies a list only to the file it was made for.
TEST_F(CheckDialogTest, RemovalByListPassesOverAListOfAnotherFile) {
  write({"c1>c2"}, {wrong_93, wrong_104, wrong_93});
  session::khoi_tao_bien(ctx, session::k::chuyen, "01A");
  const auto list = root.host(ctx.paths.tepbgxoa.str());
  for (const auto& [made_for, left] : {std::pair{"C:\\huyen\\B01B_09\\Data\\H01B0609.F05", 3u},
                                       {"C:\\huyen\\B01A_09\\Data\\H01A0609.F05", 2u}}) {
    auto t = dbf::Table::create(list, {{"sobg", 'N', 10, 0}, {"tepdulieu", 'C', 100, 0}});
    t->set_number(t->append_blank(), 0, 1);
    t->set_text(1, 1, made_for);
    t->close();
    prgloaibobg(ctx);
    EXPECT_EQ(stored().size(), left) << made_for;
    EXPECT_FALSE(std::filesystem::exists(list)) << made_for;
  }
}

}  // namespace
}  // namespace th::checking
