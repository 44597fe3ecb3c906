/*
 * Builds the delivered tables and the means to fill sample data files. write_delivered_tables
 * reads two CSV files, lists the tables with their fields and rows, and hands them one by one to
 * write_table, which converts the UTF-8 text to TCVN3. write_sample_records comes later: it
 * creates a data file from a template that write_delivered_tables has put in place. Rows are
 * matched to fields by position, so a change of field order must be followed in the rows.
 * Exceptions from the table code are caught and returned as a failed Status naming the table.
 */
#include "demo/demo_tables.h"

#include <fstream>
#include <sstream>

#include "platform/text/tcvn3.h"
#include "tables/data_file.h"
#include "tables/forms.h"
#include "tables/open_table.h"
#include "tables/reference_fields.h"
#include "tables/template_fields.h"

namespace th::demo {

namespace {

// The first 26 characters of a 01C column rule are never shown, only what
// follows; each such rule opens with this condition of that length.
constexpr std::string_view k01cRulePrefix = ".NOT.EMPTY(dl_sele1) .AND.";

// Numbers the rules from 1 in the order given: {"c2>c1", "c5>c1"} becomes {"1", "c2>c1"} and {"2",
// "c5>c1"}.
std::vector<Row> rules(const std::vector<std::string>& texts) {
  std::vector<Row> rows;
  for (std::size_t i = 0; i < texts.size(); ++i) rows.push_back({std::to_string(i + 1), texts[i]});
  return rows;
}

// The condition follows the prefix directly, as in ".NOT.EMPTY(dl_sele1) .AND.c2>c1", so it starts
// at offset 26. Another prefix must keep that length, or the text shown would be cut wrongly.
std::vector<Row> rules_01c(const std::vector<std::string>& conditions) {
  std::vector<std::string> texts;
  for (const auto& c : conditions) texts.push_back(std::string(k01cRulePrefix) + c);
  return rules(texts);
}

// These codes must match the ones write_sample_01c gives its records: 7 is "07", 39 is "39".
std::string two_digits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// Gives 40 rows, "01" to "39" plus "25a" right after "25". Both of these carry "25" in the third
// column. The sample's line "45" is an error because it is not in this list.
std::vector<Row> dong_1c_rows() {
  std::vector<Row> rows;
  for (int n = 1; n <= 39; ++n) {
    rows.push_back({two_digits(n), "Chỉ tiêu dòng " + two_digits(n), std::to_string(n)});
    if (n == 25) rows.push_back({"25a", "Trong đó: chỉ tiêu dòng 25a", "25"});
  }
  return rows;
}

struct Named {
  files::LogicalPath path;
  std::vector<dbf::FieldSpec> fields;
  std::vector<Row> rows;
};

}  // namespace

// Expects the values in UTF-8 and in the order of fields. A row may be shorter than fields, its
// remaining fields staying as append_blank left them; values beyond the last field are ignored.
Status write_table(const session::Context& ctx, const files::LogicalPath& path,
                   const std::vector<dbf::FieldSpec>& fields, const std::vector<Row>& rows) {
  try {
    auto host = ctx.fs.host(path);
    if (!host) return Status::failure(host.error());
    auto table = dbf::Table::create(*host, fields);
    if (!table) return Status::failure(path.str() + ": " + table.error());
    table->set_mode(dbf::Mode::Buffered);  // written once, whole
    for (const auto& row : rows) {
      const auto r = table->append_blank();
      for (std::size_t f = 0; f < row.size() && f < fields.size(); ++f) {
        // std::stod throws on a text that does not begin with a number, an empty one included; the
        // catch below turns that into a failed Status.
        if (fields[f].type == 'N') {
          table->set_number(r, static_cast<int>(f), std::stod(row[f]));
          continue;
        }
        auto bytes = text::utf8_to_tcvn3(row[f]);
        if (!bytes) return Status::failure(path.str() + ": " + bytes.error());
        table->set_text(r, static_cast<int>(f), *bytes);
      }
    }
    table->save_all();
    table->close();
    return Status::success();
  } catch (const std::exception& e) {
    return Status::failure(path.str() + ": " + e.what());
  }
}

// Reads the text in one pass with a quoted and an unquoted state. The line a,"b ""c"", d" gives
// two fields: a and b "c", d. Blanks are not trimmed, and an empty line gives a row of one empty
// field.
std::vector<Row> csv_rows(std::string_view s) {
  std::vector<Row> rows;
  Row row;
  std::string field;
  bool quoted = false;
  bool pending = false;  // something of a row read since the last line break
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one; the extra step passes over the second, which
      // would otherwise close the field.
      if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        // Commas and line breaks inside quotes belong to the field.
        field += c;
      }
      continue;
    }
    // Set even for an opening quote or a comma, and cleared by a line break, so a text ending in a
    // line break adds no extra row.
    pending = true;
    if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      // A moved-from string has an unspecified value, so it is cleared before reuse; the same goes
      // for row.
      field.clear();
    } else if (c == '\n' || c == '\r') {
      // CR LF counts as one line break; a lone CR or LF ends the row too.
      if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      pending = false;
    } else {
      field += c;
    }
  }
  // A last line without its line break is a row all the same, even one of a
  // single quoted empty field.
  if (pending) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

// Opened in binary so that csv_rows sees the line breaks as they are stored. An empty file and one
// with only a header both give no rows, not a failure.
Result<std::vector<Row>> read_csv(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result<std::vector<Row>>::failure("cannot read " + file.string());
  std::stringstream all;
  all << in.rdbuf();
  auto rows = csv_rows(all.str());
  if (!rows.empty()) rows.erase(rows.begin());  // the header line
  return rows;
}

// Both CSV files are read before any table is written, so a missing one leaves the tree's tables
// as they were.
Status write_delivered_tables(const session::Context& ctx, const std::filesystem::path& sources,
                              const std::string& password_hash, Existing existing) {
  auto articles = read_csv(sources / "demo" / "articles.csv");
  if (!articles) return Status::failure(articles.error());
  auto chapters = read_csv(sources / "demo" / "chapters.csv");
  if (!chapters) return Status::failure(chapters.error());

  const session::Paths& p = ctx.paths;
  // The sample records are keyed for unit "05". "09" must stay out of both lists, as the samples
  // use it for a unit that is not known.
  const std::vector<Row> units_district{
      {"01", "Korvanta xã Tân An"},     {"02", "Korvanta xã Tân Bình"},
      {"03", "Korvanta xã Hòa Lạc"},    {"04", "Korvanta xã Phú Mỹ"},
      {"05", "Korvanta huyện Sơn Lâm"}, {"06", "Korvanta xã Đông Xuân"},
      {"07", "Korvanta xã Thạch Bàn"},  {"08", "Korvanta xã Vĩnh Phúc"}};
  const std::vector<Row> units_province{{"50", "Phòng 1 Korvanta tỉnh"},
                                        {"51", "Phòng 2 Korvanta tỉnh"},
                                        {"52", "Phòng 3 Korvanta tỉnh"},
                                        {"62", "Korvanta tỉnh Đông Giang"}};
  std::vector<Row> all_units = units_district;
  all_units.insert(all_units.end(), units_province.begin(), units_province.end());

  // The templates have fields but no rows, since data files are created from them. A rule states
  // the error, not the agreement: "c2>c1" holds when a part exceeds its whole. The sample figures
  // are generated to break these rules only in chosen records, so a changed rule needs the
  // matching change in the generators.
  const std::vector<Named> tables{
      {p.template_of(tables::form("01A")), tables::template_01ab_fields(), {}},
      {p.template_of(tables::form("01B")), tables::template_01ab_fields(), {}},
      {p.template_of(tables::form("01C")), tables::template_01c_fields(), {}},
      {p.template_of(tables::form("07")), tables::template_07_fields(), {}},
      {p.template_of(tables::form("09")), tables::template_09_fields(), {}},
      {p.tepdulieumau4a, tables::template_4a1_fields(), {}},
      {p.tepkythongkemau,
       tables::kythongke_fields(),
       {{"3", "1", "12", "28", "2"},
        {"6", "1", "12", "31", "5"},
        {"9", "1", "12", "31", "8"},
        {"12", "1", "12", "30", "11"}}},
      {p.tepdottknay, tables::dottknay_fields(), {}},
      {p.dsmautk, tables::dsmaubieu_fields(), {{"*"}, {"01A"}, {"01B"}, {"01C"}, {"07"}, {"09"}}},
      {p.tepdong_1c, tables::dong_1c_fields(), dong_1c_rows()},
      {p.rules_of(tables::form("01A")), tables::rule_table_fields(),
       rules({"c2>c1", "c3>c1", "c4+c5>c1", "c1<>c6+c7", "c8>c1", "c10>c9"})},
      {p.rules_of(tables::form("01B")), tables::rule_table_fields(),
       rules({"c2>c1", "c1<>c3+c4+c5", "c6>c1", "c8>c7"})},
      {p.rules_of(tables::form("07")), tables::rule_table_fields(),
       rules({"c2>c1", "c1<>c3+c4", "c5>c1"})},
      {p.rules_of(tables::form("09")), tables::rule_table_fields(),
       rules({"c2>c1", "c1<>c3+c4+c5", "c6>c2"})},
      {p.tepquitac04a, tables::rule_table_fields(), rules({"c2>c1", "c1<>c3+c4"})},
      {p.tepquitac04b, tables::rule_table_fields(), rules({"c2>c1", "c5>c1"})},
      {p.tepquitaca2_b, tables::rule_table_fields(), rules({"c1>a2.c1", "c2>a2.c2"})},
      {p.rules_of(tables::form("01C")), tables::rule_table_fields(),
       rules_01c({"c2>c1", "c1<>c3+c4", "c5>c1", "c10>c9"})},
      {p.teppassword, tables::password_fields(), {{password_hash}}},
      {p.tephethongduc,
       tables::user_fields(),
       {{"05", "huyện Sơn Lâm", "Sơn Lâm", "Nguyễn Văn An", "Trần Thị Bình",
         "Korvanta huyện Sơn Lâm", "Viện trưởng"}}},
      {p.tepnhieudonvi, tables::unit_fields(), units_district},
      {p.tepphong, tables::unit_fields(), units_province},
      {p.tepdv_chung, tables::unit_fields(), all_units},
      {p.tepdl99, tables::dl99_fields(), *articles},
      {p.tepchuong, tables::chuong99_fields(), *chapters},
  };
  for (const auto& t : tables) {
    // Keep works on whole tables: one that exists is left alone, even if its rows or fields differ
    // from those here, and one that is missing is written in full.
    if (existing == Existing::Keep && ctx.fs.exists(t.path)) continue;
    if (auto written = write_table(ctx, t.path, t.fields, t.rows); !written) return written;
  }
  return Status::success();
}

// code_field names the key column, "dl" for articles or "sttdong" for the lines of 01C. Unlike in
// write_table, dv and code are stored without conversion, so they must already be in the table's
// encoding.
Status write_sample_records(const session::Context& ctx, const files::LogicalPath& template_file,
                            const files::LogicalPath& file, const std::string& code_field,
                            const std::vector<SampleRecord>& records) {
  if (auto made = tables::create_from_template(ctx.fs, template_file, file); !made) return made;
  try {
    auto t = tables::open_table_or_throw(ctx.fs, file, dbf::Mode::Buffered);
    const int dv = t.field("dv"), code = t.field(code_field), loi = t.field("loi");
    for (const auto& record : records) {
      const auto r = t.append_blank();
      t.set_text(r, dv, record.dv);
      t.set_text(r, code, record.code);
      // Figures count from 0 but columns from 1: c[0] goes to "c1", c[9] to "c10".
      for (std::size_t i = 0; i < record.c.size(); ++i)
        t.set_number(r, t.field("c" + std::to_string(i + 1)), record.c[i]);
      t.set_number(r, loi, 0);
    }
    // The table is open in Buffered mode, so the records are saved together here, before the
    // close.
    t.save_all();
    t.close();
    return Status::success();
  } catch (const std::exception& e) {
    return Status::failure(file.str() + ": " + e.what());
  }
}

}  // namespace th::demo
