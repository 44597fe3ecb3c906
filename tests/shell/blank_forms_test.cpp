/*
 * Runs the commands that print blank forms and checks what the print dialog receives and what
 * stays on disk. The fixture scripts the dialog, and its callback copies the layout, labels and
 * rows while the command is still running, since the print tables must be gone once it returns.
 * The article forms take their columns from a template file, while 01C takes its rows from the
 * line table. A last case removes one needed file at a time and expects a single stop message and
 * no dialog.
 */
#include "shell/blank_forms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "output/output_dialog.h"
#include "platform/text/tcvn3.h"
#include "platform/ui/scripted_ui.h"
#include "session/demo_workspace_fixture.h"
#include "session/khoi_tao_bien.h"
#include "support/host.h"
#include "tables/data_file.h"
#include "tables/forms.h"
#include "tables/reference_fields.h"

namespace th::shell {
namespace {

namespace fsys = std::filesystem;

// What the preview/print dialog was handed while it was open.
struct Seen {
  // The layout and label come from the dialog itself; the other three are copies of the context's
  // variables at that moment.
  std::string layout, label, tenbieuin, phan, loaibieu;
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;  // each row's fields, trimmed
};

// A fresh workspace, context and scripted UI for each test. The constructor body can already use
// ws and ctx because their initialisers below have run by then.
class BlankForms : public ::testing::Test {
 protected:
  BlankForms() {
    // The general report layout of 01C serves its blank form too.
    const auto layout = ws.host(ctx.paths.preports / "B1C_Chung.html");
    // Written when absent, so a layout that the workspace already has is kept. The text is a bare
    // page with one rows block, enough for a test that compares the layout's name and not its
    // output.
    if (!fsys::exists(layout))
      std::ofstream(layout) << "<html><body>{{#rows}}x{{/rows}}</body></html>";
  }

  // Runs the command, the dialog recording what it shows and closing.
  Seen run(void (*command)(session::Context&, ui::Ui&)) {
    // The callback is queued before the command starts because the dialog opens inside the
    // command. The pending_steps check afterwards fails the test if the dialog never opened, which
    // would otherwise just give an empty Seen.
    Seen seen;
    ui.expect_dialog("frm_xem_in", [&](ui::DialogModel& d) {
      auto& dialog = dynamic_cast<output::OutputDialog&>(d);
      seen.layout = dialog.layout_name();
      seen.label = dialog.label();
      seen.tenbieuin = ctx.tenbieuin;
      seen.phan = ctx.phan;
      seen.loaibieu = ctx.loaibieu;
      const auto& t = dialog.table();
      for (const auto& f : t.fields()) seen.fields.push_back(f.name);
      // order() yields record numbers in the order of the dialog, which may differ from the order
      // in the file, so the rows collected here can be compared by position.
      for (auto r : dialog.order()) {
        std::vector<std::string> row;
        for (int f = 0; f < static_cast<int>(t.fields().size()); ++f)
          row.emplace_back(text::tcvn3_to_utf8(text::trim(t.raw(r, f))));
        seen.rows.push_back(std::move(row));
      }
      dialog.leave();
    });
    command(ctx, ui);
    EXPECT_EQ(ui.pending_steps(), 0u);
    return seen;
  }

  // Reads the field names from the template itself, so a case needs to name just the file and a
  // changed template needs no change here.
  std::vector<std::string> template_fields(const char* file) const {
    std::vector<std::string> names;
    const auto model = ws.open(ctx.paths.psysdata / file);
    for (const auto& f : model.fields()) names.push_back(f.name);
    return names;
  }

  // Looks for both print tables in the program's data directory and in that of 01C; one hit is
  // enough.
  bool print_tables_left() const {
    for (const auto& dir : {ctx.paths.pdata_program, ctx.paths.data_dir(tables::form("01C"))})
      for (const char* name : {"Cot.dbf", "Tam.dbf"})
        if (ctx.fs.exists(dir / name)) return true;
    return false;
  }

  // ctx is initialised from ws, so ws must stay declared before it.
  testing::DemoWorkspace ws;
  session::Context ctx = ws.context();
  ui::ScriptedUi ui;
};

// One command with the values expected from it. The phan column need not equal the form: 07 and 09
// are built on A.dbf and carry "01A".
struct ArticleCase {
  const char* name;
  void (*command)(session::Context&, ui::Ui&);
  const char* template_file;
  std::size_t rows;
  const char* tenbieuin;
  const char* loaibieu;
  const char* phan;
  const char* layout;
};

// The four commands run one after another on the same context, so a case also shows that the one
// before it left nothing that disturbs it.
TEST_F(BlankForms, ArticleFormsHandTheirLayoutEmptyRowsOfTheirTemplate) {
  const ArticleCase cases[] = {
      {"01A", inmau_01a, "A.dbf", 16, "In mẫu biểu: 1A", "Mẫu biểu 1A", "01A", "B1A_mau_A3"},
      {"01B", inmau_01b, "B.dbf", 16, "In mẫu biểu: 1B", "Mẫu biểu 1B", "01B", "B1B_mau_A3"},
      {"07", inmau_07, "A.dbf", 18, "In mẫu biểu: 07", "Mẫu biểu 07", "01A", "B7_mau_A3"},
      {"09", inmau_09, "A.dbf", 18, "In mẫu biểu: 09", "Mẫu biểu 09", "01A", "B9_mau_A3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case: without it the "*" left by the previous command would satisfy the check
    // below.
    ctx.sobieu = "01B";
    const Seen seen = run(c.command);
    EXPECT_EQ(ctx.sobieu, "*");
    EXPECT_EQ(seen.layout, c.layout);
    EXPECT_EQ(seen.label, c.loaibieu);
    EXPECT_EQ(seen.tenbieuin, c.tenbieuin);
    EXPECT_EQ(seen.phan, c.phan);
    // The whole list is compared, so a missing, extra or reordered column fails.
    EXPECT_EQ(seen.fields, template_fields(c.template_file));
    // ASSERT, because the loop below would pass without checking anything if there were no rows.
    ASSERT_EQ(seen.rows.size(), c.rows);
    const auto c1 = std::find(seen.fields.begin(), seen.fields.end(), "c1") - seen.fields.begin();
    for (const auto& row : seen.rows) {
      EXPECT_EQ(row[c1], "0");
      EXPECT_EQ(row[0], "") << "every other field is empty";
    }
    EXPECT_FALSE(print_tables_left());
  }
}

TEST_F(BlankForms, Form01CHasOneRowPerWholeLineOfTheLineTableInOrderNumberOrder) {
  {
    // The inner block lets go of the table before the command opens the same file.
    auto lines = dbf::Table::create(ws.host(ctx.paths.tepdong_1c), tables::dong_1c_fields());
    const auto add = [&](const std::string& no, const std::string& tt) {
      const auto r = lines->append_blank();
      lines->set_text(r, 0, no);
      // The table holds TCVN3 text; run() converts it back, so the name reads "Dòng 01" again in
      // the row comparison.
      lines->set_text(r, 1, *text::utf8_to_tcvn3("Dòng " + no));
      lines->set_text(r, 2, tt);
    };
    // Appended from 39 down to 1, so rows taken in file order would fail. The number is padded and
    // the order number is not: 9 gives "09" and "9".
    for (int n = 39; n >= 1; --n) add((n < 10 ? "0" : "") + std::to_string(n), std::to_string(n));
    add("25a", "25");
    add("40", "40");
  }
  // The period and then the form are set before the data file is created, since ctx.tepdulieu
  // names the file of that form and period.
  ws.set_period("6", "2009");
  session::khoi_tao_bien(ctx, session::k::chuyen, "01C");
  ASSERT_TRUE(tables::create_from_template(ctx.fs, ctx.paths.template_of(tables::form("01C")),
                                           ctx.tepdulieu));
  const auto data_file = ctx.fs.host_or_throw(ctx.tepdulieu);
  // Taken as bytes before the command, so that a change to a header or a record shows as well as a
  // lost row.
  const std::string before = th::test::file_bytes(data_file);

  const Seen seen = run(inmau_01c);
  EXPECT_EQ(seen.layout, "B1C_Chung");
  EXPECT_EQ(seen.label, "");
  EXPECT_EQ(seen.phan, "01C");
  EXPECT_EQ(seen.fields, (std::vector<std::string>{"DV", "STTDong", "ten", "TT", "c1", "c2", "c3",
                                                   "c4", "c5", "c6", "c7", "c8", "c9", "c10"}));
  std::vector<std::string> numbers;
  for (const auto& row : seen.rows) numbers.push_back(row[1]);
  std::vector<std::string> expected;
  // Builds 01 to 39 with 25a directly after 25.
  for (int n = 1; n <= 39; ++n) {
    expected.push_back((n < 10 ? "0" : "") + std::to_string(n));
    if (n == 25) expected.push_back("25a");
  }
  EXPECT_EQ(numbers, expected) << "25 and 25a apart, 40 never";
  EXPECT_EQ(seen.rows[0], (std::vector<std::string>{"01", "01", "Dòng 01", "1", "0", "0", "0", "0",
                                                    "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(ctx.tendv, "");
  EXPECT_EQ(ctx.thang, "");
  EXPECT_EQ(th::test::file_bytes(data_file), before) << "the period's own 01C file is untouched";
  EXPECT_FALSE(print_tables_left());
}

// Each case works in its own workspace, because the file it removes must still be there for the
// others; the fixture's own workspace is not used here.
TEST_F(BlankForms, AMissingFileIsNamedAndNothingIsLeftBehind) {
  struct Case {
    const char* name;
    void (*command)(session::Context&, ui::Ui&);
    files::LogicalPath missing;
  };
  const session::Paths p;
  const Case cases[] = {
      {"template", inmau_01b, p.template_of(tables::form("01B"))},
      {"line table", inmau_01c, p.tepdong_1c},
      {"layout", inmau_09, p.preports / "B9_mau_A3.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::DemoWorkspace fresh;
    auto fresh_ctx = fresh.context();
    // The same logical path serves twice: resolved to a host file to remove, and as the text that
    // the stop message must contain.
    fsys::remove(fresh.host(c.missing));
    ui::ScriptedUi fresh_ui;
    c.command(fresh_ctx, fresh_ui);
    ASSERT_EQ(fresh_ui.stops().size(), 1u);
    EXPECT_NE(fresh_ui.stops()[0].find(c.missing.str()), std::string::npos) << fresh_ui.stops()[0];
    EXPECT_EQ(fresh_ui.count("dialog"), 0u);
    // Checked for each missing file, so a command that stops part of the way may not leave its
    // print tables either.
    for (const auto& dir : {p.pdata_program, p.data_dir(tables::form("01C"))})
      for (const char* name : {"Cot.dbf", "Tam.dbf"}) EXPECT_FALSE(fresh_ctx.fs.exists(dir / name));
  }
}

}  // namespace
}  // namespace th::shell
