/*
 * Builds the one-record table of Phần IA and runs its dialog. ln1a reduces the data files of 01A,
 * 01B and 01C in turn to optional sums, part_ia_figures spreads these over the 82 fields by the
 * kSources table, and write_cot stores them in the table that both the dialog and the Excel export
 * read. The steps share the session context: khoi_tao_bien is called for a form before that form's
 * data file is looked up through ctx, so its calls cannot be moved or merged. The result tables
 * are temporary and are erased once the dialog is left.
 */
#include "output/lienganh_ia.h"

#include <unordered_set>

#include "output/demsodv.h"
#include "output/figure_sums.h"
#include "output/grouped_totals.h"
#include "output/line_totals.h"
#include "output/output_dialog.h"
#include "output/total_command.h"
#include "platform/text/xbase_text.h"
#include "platform/xls/xls_writer.h"
#include "session/fault_message.h"
#include "session/khoi_tao_bien.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::output {

namespace {

// Where a field of Phần IA takes its figure from.
enum class From : std::uint8_t { A, B, C, Zero, Text };
// The number n counts from 1 and is left at 0 for Zero and Text, where figure_of does not read it.
// The second entry below, {A, 3}, means that c2 of Phần IA takes the sum of c3 of 01A, found at
// index 2.
struct Source {
  From from;
  int n = 0;  // the figure column of 01A or 01B, the line of 01C
};

// Fields c1 ... c82 in order, two to a row: cases, then accused persons.
constexpr std::array<Source, kPartIAFields> kSources{{
    {From::A, 1},  {From::A, 3},  {From::A, 2},  {From::A, 4},  {From::Zero},  {From::Zero},
    {From::A, 5},  {From::A, 6},  {From::Text},  {From::A, 7},  {From::A, 8},  {From::A, 9},
    {From::Text},  {From::A, 10}, {From::A, 14}, {From::A, 18}, {From::A, 15}, {From::A, 19},
    {From::A, 16}, {From::A, 20}, {From::Text},  {From::A, 21}, {From::Text},  {From::A, 23},
    {From::Text},  {From::A, 25}, {From::A, 26}, {From::A, 27}, {From::Text},  {From::A, 28},
    {From::A, 29}, {From::A, 30}, {From::Text},  {From::A, 31}, {From::Text},  {From::Zero},
    {From::A, 32}, {From::A, 34}, {From::A, 33}, {From::Text},  // row 20
    {From::B, 1},  {From::B, 3},  {From::B, 2},  {From::B, 4},  {From::B, 5},  {From::B, 6},
    {From::B, 7},  {From::B, 8},  {From::B, 12}, {From::B, 17}, {From::B, 13}, {From::B, 18},
    {From::B, 15}, {From::B, 20}, {From::Text},  {From::B, 21}, {From::Text},  {From::B, 23},
    {From::B, 28}, {From::B, 29}, {From::B, 30}, {From::B, 31}, {From::Text},  {From::Zero},
    {From::B, 32}, {From::B, 34}, {From::B, 33}, {From::Text},  {From::B, 24}, {From::B, 25},
    {From::Zero},  {From::Text},  {From::Zero},  {From::Text},  {From::B, 26}, {From::B, 27},
    {From::C, 1},  {From::Text},  {From::C, 10}, {From::Text},  {From::Text},  {From::C, 17},
}};

// The width of the figure fields of Cot.dbf: sums of a district's files.
constexpr std::uint16_t kCotFigureWidth = 12;
// The export's fields, as the spreadsheet readers of the offices expect them.
constexpr std::uint16_t kExportFigureWidth = 6;

// The sums of 01C are keyed by text, so the number must have the two digits of the line list: 1
// becomes "01" and 10 stays "10". A plain "1" would not find the key "01".
std::string line_number(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// A missing file counts as 0 for each field that draws on it. When a and b are present they must
// hold at least 34 sums, the highest column kSources asks for.
std::int64_t figure_of(const Source& s, const FormSums& a, const FormSums& b, const LineSums& c) {
  switch (s.from) {
    case From::A:
      return a ? (*a)[static_cast<std::size_t>(s.n - 1)] : 0;
    case From::B:
      return b ? (*b)[static_cast<std::size_t>(s.n - 1)] : 0;
    case From::C:
      // A line that the map lacks gives 0, just as a missing 01C file does.
      if (c)
        if (const auto it = c->find(line_number(s.n)); it != c->end()) return it->second;
      return 0;
    case From::Zero:
    case From::Text:
      break;
  }
  return 0;
}

// The set owns copies of the codes, so it does not depend on the table's record buffer. Repeated
// codes in the list collapse into one.
std::unordered_set<std::string> trimmed_codes(const dbf::Table& list, std::string_view field) {
  const int f = list.field(field);
  std::unordered_set<std::string> codes;
  for (std::uint32_t r = 1; r <= list.record_count(); ++r)
    codes.emplace(text::trim(list.raw(r, f)));
  return codes;
}

// The level wording of the dialog's label.
std::string level_label(std::string_view level) {
  // Only the first character decides. An empty level is replaced by a blank before front() could
  // be called on it, and ends in the empty label like any other unknown level.
  switch (level.empty() ? ' ' : level.front()) {
    case '1':
      return "cấp Tỉnh";
    case '2':
      return "cấp Huyện";
    case '3':
      return "cấp Tỉnh và Huyện";
  }
  return {};
}

// The data file of one form after the working files of that form, with its
// note: "Biểu 1A: " and the unit count, or that the file is missing (the note
// left blank at level 3).
std::optional<dbf::Table> open_form(session::Context& ctx, std::string_view level, const char* form,
                                    const std::string& shown, std::string& note) {
  // This has to come first, because the file test and the opening below use ctx.tepdulieu as it
  // stands for this form.
  session::khoi_tao_bien(ctx, level, form);
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    if (level.empty() || level.front() != '3') note = shown + "không có số liệu";
    return std::nullopt;
  }
  auto data = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu, dbf::Mode::ReadOnly);
  // The note below reads ctx.csodv, so the units must be counted before it is put together.
  demsodv(ctx, data);
  note = shown + ctx.csodv;
  return data;
}

FormSums form_sums(session::Context& ctx, std::string_view level, const char* form,
                   const std::string& shown, std::string& note) {
  const auto data = open_form(ctx, level, form, shown, note);
  // No file gives nothing, while a file without a listed article gives a vector of zeros.
  // figure_of turns both into 0, so the two cases differ only in the note.
  if (!data) return std::nullopt;
  const auto dl = tables::open_table_or_throw(ctx.fs, ctx.paths.tepdieuluat, dbf::Mode::ReadOnly);
  return listed_article_sums(*data, dl, tables::find_form(form)->figures);
}

// The counterpart of form_sums for 01C, matched by line instead of article, with its note going
// straight into ctx.tbaoc.
LineSums line_sums(session::Context& ctx, std::string_view level) {
  const auto data = open_form(ctx, level, session::k::cphan_a1, "Biểu 1C: ", ctx.tbaoc);
  if (!data) return std::nullopt;
  return line_c1_sums(
      *data, tables::open_table_or_throw(ctx.fs, ctx.paths.tepdong_1c, dbf::Mode::ReadOnly));
}

// Field n of the table is column n-1. Text cells are six wide, just enough for "******", and the 0
// that the figures array carries for them is dropped here.
dbf::Table write_cot(const std::filesystem::path& path,
                     const std::array<std::int64_t, kPartIAFields>& figures) {
  std::vector<dbf::FieldSpec> fields;
  for (int n = 1; n <= kPartIAFields; ++n) {
    const bool text = part_ia_text_field(n);
    fields.push_back(
        {"c" + std::to_string(n), text ? 'C' : 'N', text ? std::uint16_t(6) : kCotFigureWidth, 0});
  }
  dbf::Table cot = tables::create_whole_table(path, fields);
  const auto r = cot.append_blank();
  for (int n = 1; n <= kPartIAFields; ++n) {
    if (part_ia_text_field(n))
      cot.set_text(r, n - 1, kNotApplicable);
    else
      cot.set_number(r, n - 1, static_cast<double>(figures[static_cast<std::size_t>(n - 1)]));
  }
  cot.save_all();
  return cot;
}

// "Tạo tệp excel" of the Phần IA dialog: LN1A_Ex.dbf anew from Cot.dbf,
// written to ketquaxls + ".xls".
void write_part_ia_export(session::Context& ctx, ui::Ui& ui, const dbf::Table& cot,
                          const session::LogicalPath& ex_path) {
  // SoTT is a text field of two characters, enough for the last row number, 41.
  auto created =
      dbf::Table::create(ctx.fs.host_or_throw(ex_path), {{"SoTT", 'C', 2, 0},
                                                         {"Vu", 'N', kExportFigureWidth, 0},
                                                         {"BiCan", 'N', kExportFigureWidth, 0}});
  if (!created) throw dbf::Error(created.error());
  dbf::Table ex = std::move(created).value();
  ex.set_mode(dbf::Mode::Buffered);  // written once, whole
  for (const auto& row : part_ia_rows(cot)) {
    const auto r = ex.append_blank();
    ex.set_text(r, 0, std::to_string(row.sott));
    ex.set_number(r, 1, static_cast<double>(row.vu));
    ex.set_number(r, 2, static_cast<double>(row.bican));
  }
  ex.save_all();
  // SoTT is text, in which "10" would sort before "2", so the rows are ordered by numeric value.
  // The callback gets positions from 0 and therefore reads record i + 1.
  auto order =
      text::numeric_order(ex.record_count(), [&](std::uint32_t i) { return ex.raw(i + 1, 0); });
  // Turns the positions counted from 0 into record numbers counted from 1.
  for (auto& r : order) ++r;
  // Blanks around the stored name are cut before the extension is added, otherwise they would end
  // up inside the file name.
  const session::LogicalPath target(std::string(text::trim(ctx.ketquaxls)) + ".xls");
  // A target that cannot be resolved becomes a failed Status, so the branch below reports it in
  // the same way as a failed write.
  auto host = ctx.fs.host(target);
  const Status written = host ? xls::write_table_xls(*host, ex, order, "Phần IA - Liên ngành")
                              : Status::failure(host.error());
  // Closed on both outcomes, before either box waits for the user.
  ex.close();
  if (!written) {
    ui.stop_box(session::fault_message(ctx, {written.kind, written.error, std::nullopt}, target));
    return;
  }
  ui.notice_box("Kết quả tệp Excel: " + target.str());
}

// Exceptions end here in a message box. If they left the dialog's callback they could carry
// control past the erasing steps at the end of ln1a. Cot.dbf has room for 12 digits and the export
// for 6, so 1000000 fits the first and is refused only here.
void export_part_ia(session::Context& ctx, ui::Ui& ui, const dbf::Table& cot,
                    const session::LogicalPath& ex_path) {
  try {
    write_part_ia_export(ctx, ui, cot, ex_path);
  } catch (const std::exception& e) {
    // A figure too wide for the export's fields is told, never cut.
    ui.stop_box(ex_path.str() + ": " + e.what());
  }
}

}  // namespace

// The range is tested before the table is indexed, so a number outside 1 to 82 answers false.
bool part_ia_text_field(int n) {
  return n >= 1 && n <= kPartIAFields &&
         kSources[static_cast<std::size_t>(n - 1)].from == From::Text;
}

std::array<std::int64_t, kPartIAFields> part_ia_figures(const FormSums& a, const FormSums& b,
                                                        const LineSums& c) {
  std::array<std::int64_t, kPartIAFields> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = figure_of(kSources[i], a, b, c);
  return out;
}

std::vector<std::int64_t> listed_article_sums(const dbf::Table& data, const dbf::Table& dl,
                                              int figures) {
  const auto listed = trimmed_codes(dl, "DL");
  const FigureColumns columns(data, figures);
  // Every listed article is given the same empty key, so all its records fall into a single group,
  // whose sums are the grand total. Records with an unlisted article get no key and stay out.
  const auto totals = grouped_totals(data, data.field("dl"), columns, [&](std::string_view code) {
    return listed.contains(std::string(text::trim(code))) ? std::optional<std::string>("")
                                                          : std::nullopt;
  });
  // Without any matching record there is no group to take front() from, and zeros of the expected
  // length stand in.
  return totals.empty() ? std::vector<std::int64_t>(static_cast<std::size_t>(figures), 0)
                        : totals.front().sums;
}

std::map<std::string, std::int64_t, std::less<>> line_c1_sums(const dbf::Table& data,
                                                              const dbf::Table& dong_1c) {
  // The lines as the general report of 01C adds them up; Phần IA takes their c1.
  std::map<std::string, std::int64_t, std::less<>> out;
  // The first sum of a line is its c1. Filler lines come along with 0, and each line number occurs
  // once, so emplace drops nothing.
  for (const auto& t : line_totals(data, dong_1c)) out.emplace(t.line, t.sums.front());
  return out;
}

std::vector<PartIARow> part_ia_rows(const dbf::Table& cot) {
  // The type of the field tells a figure from a "******" cell, which is read as 0 because the
  // export has only numeric columns for cases and persons.
  const auto figure = [&](int n) -> std::int64_t {
    const int f = cot.field("c" + std::to_string(n));
    return cot.fields()[f].numeric() ? static_cast<std::int64_t>(cot.number(1, f)) : 0;
  };
  std::vector<PartIARow> rows;
  // Row r takes fields 2r-1 and 2r. Row 20 reads c39, the sum of c33 of 01A, and c40, a text cell
  // that gives 0 persons.
  for (int r = 1; r <= kPartIARows; ++r) rows.push_back({r, figure(2 * r - 1), figure(2 * r)});
  return rows;
}

void ln1a(session::Context& ctx, ui::Ui& ui, std::string_view level) {
  const std::string label = level_label(level);
  ctx.cong_2bl = std::string(20, ' ');
  // Blanks are set beforehand because at level 3 open_form leaves the note of a missing file
  // untouched.
  ctx.tbaoa = ctx.tbaob = ctx.tbaoc = std::string(10, ' ');
  const FormSums a = form_sums(ctx, level, session::k::cphan_a2, "Biểu 1A: ", ctx.tbaoa);
  const FormSums b = form_sums(ctx, level, session::k::cphan_b, "Biểu 1B: ", ctx.tbaob);
  const LineSums c = line_sums(ctx, level);

  // The context now moves from the last data form to LN1A; the level and both table paths below
  // are read from it only after this.
  session::khoi_tao_bien(ctx, level, session::k::cln1a);
  ctx.ctbao = shown_level(ctx.cap);
  const session::LogicalPath cot_file = cot_path(ctx);
  const session::LogicalPath ex_file = ctx.pdata / "LN1A_Ex.dbf";
  {
    dbf::Table cot = write_cot(ctx.fs.host_or_throw(cot_file), part_ia_figures(a, b, c));
    // The export callback refers to cot itself but holds its own copy of the path. The dialog is
    // declared after cot in this block, so it is destroyed first and the reference stays valid.
    auto dialog = OutputDialog::inphan1a_a4_excel(
        ctx, ui, cot, {1}, "LN1A", label,
        [&cot, ex_file](session::Context& c, ui::Ui& u) { export_part_ia(c, u, cot, ex_file); });
    ui.run_dialog(dialog);
    cot.close();
  }
  // Both tables go only after the block has closed cot. LN1A_Ex.dbf is made by the export alone.
  ctx.fs.erase(cot_file);
  ctx.fs.erase(ex_file);
}

void baocao_lienganh_ia(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  ln1a(ctx, ui, session::k::chuyen);
}

}  // namespace th::output
