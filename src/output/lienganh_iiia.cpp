/*
 * Collects chapter totals of three forms in a matrix of 15 rows and 8 columns and shows it as a
 * table in the A4 dialog. ln3a passes one matrix and one list of unplaced chapters through 01A,
 * 01B and 4A; chapter_row decides the row, and a Placement the column. The 4A file is read only
 * after nhaptepbieu4a, which may replace it and makes it the current data file. The forms share
 * the session context, so each is read right after its own set-up, and the result table is erased
 * at the end.
 */
#include "output/lienganh_iiia.h"

#include <utility>

#include "output/chapter_totals.h"
#include "output/demsodv.h"
#include "output/figure_sums.h"
#include "output/import_4a.h"
#include "output/output_dialog.h"
#include "output/total_command.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::output {

namespace {

using Matrix = std::array<std::array<std::int64_t, kPartIIIAColumns>, kPartIIIARows>;

// Which chapter sums of a form go to which column of the matrix (from 0).
struct Placement {
  // The figure counts from 1 and the column from 0: {5, 0} puts c5 of the data file into the first
  // column, which write_ln3a_ex stores as c1.
  int figure;  // c<figure> of the data file
  int column;
};

// The code at index i belongs to row i + 1, and chapter_row and row_names both rely on this order.
// The letters must stay in lower case, since chapter_row compares against a lowered code.
constexpr std::array<const char*, kPartIIIARows> kChapters{
    "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21a", "21b", "22", "23", "24"};
constexpr int kExportFigureWidth = 6;

// The chapters of one file whose name gives no row, as the message names them.
struct LeftOut {
  std::vector<std::string> names;
  // The form is part of the compared text, so a chapter unplaced in both 01A and 01B is listed
  // once for each, while a repeat within one form is dropped.
  void add(const std::string& name, std::string_view form) {
    std::string shown = text::tcvn3_to_utf8(text::trim(name)) + " (" + std::string(form) + ")";
    for (const auto& n : names)
      if (n == shown) return;
    names.push_back(std::move(shown));
  }
};

// Chapter totals of data as the totals by chapter make them (Cot.dbf of the form data
// directory, emptied afterwards), each chapter's sums placed in its row.
void place_chapter_sums(const session::Context& ctx, const dbf::Table& data, int figures,
                        const std::vector<Placement>& placements, std::string_view form,
                        Matrix& matrix, LeftOut& left_out) {
  const auto open = [&](const session::LogicalPath& p) {
    return tables::open_table_or_throw(ctx.fs, p, dbf::Mode::ReadOnly);
  };
  const FigureColumns columns(data, figures);
  const auto dl = open(ctx.paths.tepdieuluat);
  const auto chapters = open(ctx.paths.tepchuong);
  dbf::Table cot =
      build_chapter_totals(theochuong(data, dl, columns), chapters, true,
                           columns.result_fields(data), ctx.fs.host_or_throw(cot_path(ctx)));
  const int ten = cot.field("ten");
  for (std::uint32_t r = 1; r <= cot.record_count(); ++r) {
    const std::string name = cot.text(r, ten);
    const auto row = chapter_row(name);
    // A chapter without a row is only noted for the message that ln3a shows later; the remaining
    // chapters are still placed.
    if (!row) {
      left_out.add(name, form);
      continue;
    }
    // A later chapter of the same row replaces an earlier one.
    for (const auto& p : placements)
      matrix[static_cast<std::size_t>(*row - 1)][static_cast<std::size_t>(p.column)] =
          static_cast<std::int64_t>(cot.number(r, cot.field("c" + std::to_string(p.figure))));
  }
  cot.zap();
  cot.close();
}

// One form of Phần IIIA: its note and its chapter sums, when its file is there.
void form_part(session::Context& ctx, std::string_view level, const char* form,
               std::string_view shown, std::string& note, const std::vector<Placement>& placements,
               Matrix& matrix, LeftOut& left_out) {
  // Must precede the file test, which looks at ctx.tepdulieu for this form.
  session::khoi_tao_bien(ctx, level, form);
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    if (level.empty() || level.front() != '3') note = std::string(shown) + ": không số liệu";
    return;
  }
  const auto data = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu, dbf::Mode::ReadOnly);
  demsodv(ctx, data);
  // The note already holds its "Biểu 1A: " or "Biểu 1B: " from ln3a, so the count is appended; the
  // missing-file branch above replaces the whole text instead.
  note += " " + ctx.csodv;
  place_chapter_sums(ctx, data, tables::find_form(form)->figures, placements, shown, matrix,
                     left_out);
}

// Chapter names for the rows, from the chapter table: the first chapter of
// each row, else "Chương" and its code.
std::vector<std::string> row_names(const session::Context& ctx) {
  std::vector<std::string> names(kPartIIIARows);
  const auto chapters =
      tables::open_table_or_throw(ctx.fs, ctx.paths.tepchuong, dbf::Mode::ReadOnly);
  const int tench = chapters.field("tench");
  for (std::uint32_t r = 1; r <= chapters.record_count(); ++r) {
    const std::string name = chapters.text(r, tench);
    // The test for an empty name lets the first chapter of a row win, unlike the figures, where
    // the last one does.
    if (const auto row = chapter_row(name); row && names[*row - 1].empty())
      names[*row - 1] = text::tcvn3_to_utf8(text::trim(name));
  }
  for (int i = 0; i < kPartIIIARows; ++i)
    if (names[i].empty()) names[i] = std::string("Chương ") + kChapters[i];
  return names;
}

// SoTT takes field 0, so matrix column c goes to field c + 1. All 15 rows are written, with zeros
// where no chapter was placed.
dbf::Table write_ln3a_ex(const std::filesystem::path& path, const Matrix& matrix) {
  std::vector<dbf::FieldSpec> fields{{"SoTT", 'C', 2, 0}};
  for (int c = 1; c <= kPartIIIAColumns; ++c)
    fields.push_back({"c" + std::to_string(c), 'N', kExportFigureWidth, 0});
  dbf::Table ex = tables::create_whole_table(path, fields);
  for (int row = 1; row <= kPartIIIARows; ++row) {
    const auto r = ex.append_blank();
    ex.set_text(r, 0, std::to_string(row));
    for (int c = 0; c < kPartIIIAColumns; ++c)
      ex.set_number(r, c + 1, static_cast<double>(matrix[row - 1][c]));
  }
  ex.save_all();
  return ex;
}

}  // namespace

// Chapters 11 to 20 get their row by arithmetic, the later ones by comparing text. "11-" loses its
// dash and gives 11 - 10 = 1; "21A" is above 20, becomes "21a" and matches index 10, so row 11. A
// bare "21" matches no code and gives nothing, as does an empty name.
std::optional<int> chapter_row(std::string_view chapter_name) {
  const std::string_view name = text::trim(chapter_name);
  std::string code(text::trim(name.substr(0, 3)));
  // With three characters at hand, a dash at the end leaves the two digits before it.
  if (!code.empty() && code.back() == '-') code = code.substr(0, 2);
  const auto value = text::numeric_value(code);
  if (value <= 20) {
    if (value >= 11) return static_cast<int>(value - 10);
    return std::nullopt;
  }
  code = text::lower(code);
  for (int row = 11; row <= kPartIIIARows; ++row)
    if (code == kChapters[row - 1]) return row;
  return std::nullopt;
}

void ln3a(session::Context& ctx, ui::Ui& ui, std::string_view level) {
  // The braces set every cell to 0, which is what a missing file or an absent chapter leaves in
  // the report.
  Matrix matrix{};
  LeftOut left_out;
  ctx.tbaoa = "Biểu 1A: ";
  ctx.tbaob = "Biểu 1B: ";
  ctx.tbaoc = "Biểu 4A: ";
  // Taken ahead of the khoi_tao_bien calls below, so the path is that of the data directory
  // current on entry.
  const session::LogicalPath ex_file = ctx.pdata / "LN3A_Ex.dbf";

  form_part(ctx, level, session::k::cphan_a2, "Biểu 1A", ctx.tbaoa, {{5, 0}, {6, 1}}, matrix,
            left_out);
  form_part(ctx, level, session::k::cphan_b, "Biểu 1B", ctx.tbaob,
            {{12, 2}, {17, 3}, {13, 4}, {18, 5}}, matrix, left_out);
  // Has to run before the file test: it makes the 4A file the current ctx.tepdulieu and may first
  // fill it from the user's table.
  nhaptepbieu4a(ctx, ui, level);
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    ctx.tbaoc = "Biểu 4A: không số liệu";
  } else {
    // The court's file is not counted: its note stays "Biểu 4A: ".
    const auto data = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu, dbf::Mode::ReadOnly);
    place_chapter_sums(ctx, data, tables::kFigures4A, {{14, 6}, {15, 7}}, "Biểu 4A", matrix,
                       left_out);
  }
  // Asked only after all three forms, so the user gets one message instead of one for each form.
  if (!left_out.names.empty()) {
    std::string listed;
    for (const auto& n : left_out.names) listed += (listed.empty() ? "" : "; ") + n;
    ui.stop_box("Phần IIIA không có dòng cho các chương sau, số liệu của chúng không được tính: " +
                listed);
  }

  session::khoi_tao_bien(ctx, level, session::k::cln3a);
  ctx.phan = session::k::cphan_a2;
  ctx.ctbao = shown_level(ctx.cap);
  {
    dbf::Table ex = write_ln3a_ex(ctx.fs.host_or_throw(ex_file), matrix);
    auto dialog = OutputDialog::xem_in_a4_excel(ctx, ui, ex, dbf::natural_order(ex), "LN3A",
                                                "Phần IIIA - Liên ngành");
    // The names are no field of LN3A_Ex.dbf but are handed over beside it. Name i belongs to
    // record i + 1, which holds because the table was written row by row and is shown in natural
    // order.
    dialog.add_layout_column("ten", row_names(ctx));
    ui.run_dialog(dialog);
    ex.close();
  }
  // Erased only after the block has closed the table.
  ctx.fs.erase(ex_file);
}

void baocao_lienganh_iiia(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  ln3a(ctx, ui, session::k::chuyen);
}

}  // namespace th::output
