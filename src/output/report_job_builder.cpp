#include "output/report_job_builder.h"

#include <cstdio>

#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"

namespace th::output {

namespace {

// Keeps the field's fixed count of decimals, zeros included: 3.5 with two decimals gives "3.50".
std::string number_text(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Dates are shown day/month/year, as everywhere in the program.
std::string date_text(const std::string& yyyymmdd) {
  // A blank date and one of eight zeros both come out as empty text; "20240305" becomes
  // "05/03/2024".
  if (text::trim(yyyymmdd).size() != 8 || yyyymmdd == "00000000") return {};
  return yyyymmdd.substr(6, 2) + "/" + yyyymmdd.substr(4, 2) + "/" + yyyymmdd.substr(0, 4);
}

report::Cell cell_of(const dbf::Table& table, std::uint32_t recno, int field) {
  const auto& f = table.fields()[field];
  // A blank figure is no figure, not 0: it prints as an empty cell, as the
  // spreadsheet export writes it.
  if ((f.type == 'N' || f.type == 'F') && text::trim(table.raw(recno, field)).empty())
    return {{}, true};
  const dbf::Value v = table.value(recno, field);
  switch (v.kind) {
    case dbf::Value::Kind::Number:
      return {number_text(v.number, f.decimals), true};
    case dbf::Value::Kind::Text:
      return {text::tcvn3_to_utf8(text::rtrim(v.text)), false};
    case dbf::Value::Kind::Logical:
      return {v.logical ? "T" : "F", false};
    case dbf::Value::Kind::Date:
      return {date_text(v.text), false};
    case dbf::Value::Kind::Null:
    case dbf::Value::Kind::Bytes:
      break;
  }
  return {{}, f.numeric()};
}

std::string two_digits(unsigned n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02u", n);
  return buf;
}

}  // namespace

Result<std::filesystem::path> find_layout_file(const session::Context& ctx,
                                               const std::string& layout_name) {
  const auto logical = ctx.paths.preports / (layout_name + ".html");
  auto host = ctx.fs.host(logical);
  // A directory that happens to bear the layout's name is refused as well, with the same message
  // as a missing file.
  if (!host || !std::filesystem::is_regular_file(*host))
    return Result<std::filesystem::path>::failure("Không có tệp " + logical.str() + "!");
  return host;
}

namespace {

// The forms a print speaks of, for the "Biểu số" box of its heading: the form
// number, or both forms where a check compares two (the 01A - 01B relation
// check names its pair in bieu, "01A - 01B"; other commands leave one code
// there).
std::string form_box(const session::Context& ctx) {
  const std::string pair(text::trim(ctx.bieu));
  if (pair.find(" - ") != std::string::npos) return pair;
  return std::string(text::trim(ctx.sobieu));
}

}  // namespace

std::map<std::string, std::string> layout_values(const session::Context& ctx,
                                                 std::chrono::year_month_day today) {
  // Values come from fixed-width fields and blank initial values; their
  // trailing blanks would only push the next word away. cong_2bl is spacing
  // by intent and goes as it is.
  auto v = [](const std::string& s) { return std::string(text::rtrim(s)); };
  return {
      {"tenbieuin", v(ctx.tenbieuin)},
      {"ctbao", v(ctx.ctbao)},
      {"csodv", v(ctx.csodv)},
      {"ctk_theo", v(ctx.ctk_theo)},
      {"ctenc0", v(ctx.ctenc0)},
      {"phan", v(ctx.phan)},
      {"sobieu", std::string(text::trim(ctx.sobieu))},
      {"form_box", form_box(ctx)},
      {"loaibieu", v(ctx.loaibieu)},
      {"cong_2bl", ctx.cong_2bl},
      {"tbaoa", v(ctx.tbaoa)},
      {"tbaob", v(ctx.tbaob)},
      {"tbaoc", v(ctx.tbaoc)},
      {"tenvientruong", v(ctx.tenvientruong)},
      {"cblapbieu", v(ctx.cblapbieu)},
      {"ctencq", v(ctx.ctencq)},
      {"cchucdanh", v(ctx.cchucdanh)},
      {"cdiadanh", v(ctx.cdiadanh)},
      {"thang", v(ctx.thang)},
      {"dunam", v(ctx.dunam)},
      {"tendv", v(ctx.tendv)},
      {"tu_ngay", v(ctx.tu_ngay)},
      {"den_ngay", v(ctx.den_ngay)},
      {"chitieu1", session::k::chitieu1},
      {"chitieu2", ctx.chitieu2},
      {"chitieu3", session::k::chitieu3},
      {"ngay", two_digits(static_cast<unsigned>(today.day()))},
      {"thang_ky", two_digits(static_cast<unsigned>(today.month()))},
      {"nam_ky", std::to_string(static_cast<int>(today.year()))},
  };
}

std::vector<std::string> column_names(const dbf::Table& table) {
  std::vector<std::string> names;
  for (const auto& f : table.fields())
    if (!f.hidden()) names.push_back(f.name);
  return names;
}

// Rows follow order, which holds record numbers, so the result has one row per entry of order, not
// per record of the table.
std::vector<std::vector<report::Cell>> table_cells(const dbf::Table& table,
                                                   const std::vector<std::uint32_t>& order) {
  std::vector<int> fields;
  for (int i = 0; i < static_cast<int>(table.fields().size()); ++i)
    if (!table.fields()[i].hidden()) fields.push_back(i);
  std::vector<std::vector<report::Cell>> rows;
  rows.reserve(order.size());
  for (std::uint32_t r : order) {
    auto& row = rows.emplace_back();
    row.reserve(fields.size());
    for (int f : fields) row.push_back(cell_of(table, r, f));
  }
  return rows;
}

Result<report::ReportJob> make_report_job(const session::Context& ctx, const dbf::Table& table,
                                          const std::vector<std::uint32_t>& order,
                                          const std::string& layout_name,
                                          std::chrono::year_month_day today) {
  // The layout is looked up first, so that a missing file ends the job before any record is read.
  auto file = find_layout_file(ctx, layout_name);
  if (!file) return Result<report::ReportJob>::failure(file.error());
  report::ReportJob job;
  job.layout_file = *file;
  job.layout_name = layout_name;
  job.values = layout_values(ctx, today);
  job.columns = column_names(table);
  job.rows = table_cells(table, order);
  return job;
}

}  // namespace th::output
