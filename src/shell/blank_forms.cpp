#include "shell/blank_forms.h"

#include <array>

#include "output/line_totals.h"
#include "output/output_dialog.h"
#include "output/report_job_builder.h"
#include "output/total_command.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::shell {

namespace {

// 07 and 09 are printed from A.dbf: their layouts draw their own columns.
constexpr std::array<BlankForm, 5> kBlankForms{{
    {"01A", "A.dbf", 16, "In mẫu biểu: 1A", "Mẫu biểu 1A", "01A", "B1A_mau_A3"},
    {"01B", "B.dbf", 16, "In mẫu biểu: 1B", "Mẫu biểu 1B", "01B", "B1B_mau_A3"},
    {"01C", "C.dbf", 0, "In mẫu biểu: 1C", "", "01C", "B1C_Chung"},
    {"07", "A.dbf", 18, "In mẫu biểu: 07", "Mẫu biểu 07", "01A", "B7_mau_A3"},
    {"09", "A.dbf", 18, "In mẫu biểu: 09", "Mẫu biểu 09", "01A", "B9_mau_A3"},
}};

// The paper form of a form keyed by line has a row for each line of the line table.
bool by_line(const BlankForm& blank) {
  const tables::Form* form = tables::find_form(blank.form);
  return form && form->by_line();
}

// The stop box of a file the command cannot do without; true when it is there.
bool present(const session::Context& ctx, ui::Ui& ui, const files::LogicalPath& path) {
  if (ctx.fs.exists(path)) return true;
  ui.stop_box("Không có tệp " + path.str() + "!");
  return false;
}

BlankTable empty_rows(const session::Context& ctx, const dbf::Table& model, int rows) {
  auto host = ctx.fs.host_or_throw(ctx.pdata / "Cot.dbf");
  auto cot = model.copy_structure(host);
  if (!cot) throw dbf::Error(cot.error());
  const int c1 = cot->field("c1");
  cot->set_mode(dbf::Mode::Buffered);  // written once, whole
  for (int i = 0; i < rows; ++i) cot->set_number(cot->append_blank(), c1, 0);
  cot->save_all();
  auto order = dbf::natural_order(*cot);
  return {std::move(*cot), std::move(order)};
}

// Tam.dbf holds the line numbers the paper form of 01C may have: "001" and
// "00" to "39" and "25a"; Cot.dbf keeps those that the line table names, with
// the line's name and order number and zeros in every figure.
BlankTable lines_01c(const session::Context& ctx, const dbf::Table& model,
                     const dbf::Table& lines) {
  const auto tam_path = ctx.fs.host_or_throw(ctx.pdata / "Tam.dbf");
  auto tam = model.copy_structure(tam_path);
  if (!tam) throw dbf::Error(tam.error());
  const int dv = tam->field("dv"), sttdong = tam->field("sttdong");
  tam->set_mode(dbf::Mode::Buffered);  // read back from memory, never written
  const auto add = [&](const std::string& line) {
    const auto r = tam->append_blank();
    tam->set_text(r, dv, "01");
    tam->set_text(r, sttdong, line);
  };
  add("001");
  for (int n = 0; n <= 39; ++n) add((n < 10 ? "0" : "") + std::to_string(n));
  add("25a");

  // The general report's own totals over these zeros give each line of the
  // line table once, 25 and 25a apart, named and numbered from it.
  auto cot = output::build_line_totals(*tam, lines, ctx.fs.host_or_throw(ctx.pdata / "Cot.dbf"));
  tam->close();
  ctx.fs.erase(ctx.pdata / "Tam.dbf");
  const int tt = cot.field("TT");
  auto order =
      text::numeric_order(cot.record_count(), [&](std::uint32_t i) { return cot.raw(i + 1, tt); });
  for (auto& r : order) ++r;
  return {std::move(cot), std::move(order)};
}

// Erases the print tables when the command ends, however it ends; declared
// before the table, so that the table is closed before its file goes.
struct TablesErasedAtEnd {
  const session::Context& ctx;
  ~TablesErasedAtEnd() { erase_blank_form_tables(ctx); }
};

}  // namespace

const BlankForm* blank_form(std::string_view form) {
  for (const auto& blank : kBlankForms)
    if (blank.form == text::trim(form)) return &blank;
  return nullptr;
}

std::optional<BlankTable> build_blank_form(session::Context& ctx, ui::Ui& ui,
                                           const BlankForm& blank) {
  if (by_line(blank)) {
    session::khoi_tao_bien(ctx, session::k::ctinh, blank.form);
  } else {
    ctx.sobieu = "*";
    session::khoi_tao_bien(ctx, session::k::ctinh, "*");
  }
  ctx.tenbieuin = std::string(blank.tenbieuin);
  ctx.phan = std::string(blank.phan);

  const auto model_path = ctx.paths.psysdata / std::string(blank.template_file);
  if (!present(ctx, ui, model_path)) return std::nullopt;
  if (by_line(blank) && !present(ctx, ui, ctx.paths.tepdong_1c)) return std::nullopt;
  if (auto layout = output::find_layout_file(ctx, std::string(blank.layout)); !layout) {
    ui.stop_box(layout.error());
    return std::nullopt;
  }

  const auto model = tables::open_table_or_throw(ctx.fs, model_path, dbf::Mode::ReadOnly);
  std::optional<BlankTable> table;
  try {
    if (by_line(blank)) {
      const auto lines =
          tables::open_table_or_throw(ctx.fs, ctx.paths.tepdong_1c, dbf::Mode::ReadOnly);
      table = lines_01c(ctx, model, lines);
    } else {
      table = empty_rows(ctx, model, blank.rows);
    }
  } catch (...) {
    erase_blank_form_tables(ctx);
    throw;
  }

  ctx.ctbao = output::shown_level(ctx.cap);
  ctx.loaibieu = std::string(blank.loaibieu);
  if (by_line(blank)) {
    // The paper form of 01C names no office and no period.
    ctx.tendv.clear();
    ctx.thang.clear();
    ctx.dunam.clear();
  }
  return table;
}

void erase_blank_form_tables(const session::Context& ctx) {
  ctx.fs.erase(ctx.pdata / "Cot.dbf");
  ctx.fs.erase(ctx.pdata / "Tam.dbf");
}

void print_blank_form(session::Context& ctx, ui::Ui& ui, const BlankForm& blank) {
  const TablesErasedAtEnd erased{ctx};
  auto table = build_blank_form(ctx, ui, blank);
  if (!table) return;
  auto dialog = output::OutputDialog::frm_xem_in(
      ctx, ui, table->cot, table->order, std::string(blank.layout), std::string(blank.loaibieu));
  ui.run_dialog(dialog);
}

void inmau_01a(session::Context& ctx, ui::Ui& ui) {
  print_blank_form(ctx, ui, *blank_form("01A"));
}
void inmau_01b(session::Context& ctx, ui::Ui& ui) {
  print_blank_form(ctx, ui, *blank_form("01B"));
}
void inmau_01c(session::Context& ctx, ui::Ui& ui) {
  print_blank_form(ctx, ui, *blank_form("01C"));
}
void inmau_07(session::Context& ctx, ui::Ui& ui) {
  print_blank_form(ctx, ui, *blank_form("07"));
}
void inmau_09(session::Context& ctx, ui::Ui& ui) {
  print_blank_form(ctx, ui, *blank_form("09"));
}

}  // namespace th::shell
