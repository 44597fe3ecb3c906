#pragma once
// A small workspace for the entry tests, built in code in a temporary
// directory: office 05, the period June 2009, the templates A.dbf and C.dbf,
// the unit list and the article list (form 01C: the line list), and the
// working context of one form.
// Header-only, since only the entry tests link the shell and the tables.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "entry/tracuu_model.h"
#include "platform/dbf/table.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "session/context.h"
#include "session/khoi_tao_bien.h"
#include "tables/data_file.h"
#include "tables/derived_tables.h"
#include "tables/forms.h"
#include "tables/reference_fields.h"
#include "tables/template_fields.h"

namespace th::test {

/// A code and its name, both UTF-8 (stored as TCVN3).
using CodeName = std::pair<std::string, std::string>;

/// One record of a data file as the tests read it back: codes trimmed and
/// decoded (dl holds the line number sttdong of form 01C), the figures c1 ...
/// that the file has.
struct EntryRecord {
  std::string dv, dl;
  std::vector<double> c;
  double loi = 0;
  bool deleted = false;
};

/// The codes of a record written before the entry, and its deletion mark.
struct StoredCodes {
  std::string dv, dl;
  bool deleted = false;
};

class EntryWorkspace {
  std::filesystem::path root_;  // before ctx, which is built over it

 public:
  /// The articles of DL.dbf unless a test gives its own, in this stored order.
  static std::vector<CodeName> default_articles();
  /// Lines of Dong_1C.dbf for form 01C: 00, 05, 25, 25a, 10, in this stored order.
  static std::vector<CodeName> default_lines();
  /// The codes of the form's key list unless a test gives its own: the
  /// articles, or the lines of a form keyed by line.
  static std::vector<CodeName> default_keys(const std::string& form);

  /// Lays out the workspace and runs the working-file set-up for form, with
  /// the default keys of the form and office 05 as the one unit.
  explicit EntryWorkspace(const std::string& form = "01A");
  /// The same with these codes in the form's key list (DL.dbf, or Dong_1C.dbf)
  /// and these units.
  EntryWorkspace(const std::string& form, const std::vector<CodeName>& keys,
                 const std::vector<CodeName>& units = {{"05", "Korvanta huyện Mẫu"}});
  ~EntryWorkspace();
  EntryWorkspace(const EntryWorkspace&) = delete;
  EntryWorkspace& operator=(const EntryWorkspace&) = delete;

  /// The working context, set up for the form; ctbao set as the command sets it.
  session::Context ctx;

  /// The host path of a logical path.
  std::filesystem::path host(const files::LogicalPath& p) const;
  /// Creates the data file tepdulieu with the structure of A.dbf (C.dbf for
  /// 01C) and these records.
  void write_data(const std::vector<StoredCodes>& records) const;
  /// The records of tepdulieu read afresh from the file.
  std::vector<EntryRecord> read_data() const;
  /// The number of figure fields c1 ... of tepdulieu.
  int figure_fields() const;
};

namespace entry_fixture_detail {

inline std::atomic<int> next_root{0};

inline std::filesystem::path fresh_root() {
  auto root = std::filesystem::temp_directory_path() /
              ("th_entry_" + std::to_string(::getpid()) + "_" + std::to_string(next_root++));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  return root;
}

inline dbf::Table create(const std::filesystem::path& path,
                         const std::vector<dbf::FieldSpec>& fields) {
  std::filesystem::create_directories(path.parent_path());
  auto table = dbf::Table::create(path, fields);
  if (!table) throw std::runtime_error(table.error());
  return std::move(table.value());
}

inline void write_codes(const std::filesystem::path& path,
                        const std::vector<dbf::FieldSpec>& fields,
                        const std::vector<CodeName>& rows) {
  auto table = create(path, fields);
  for (const auto& [code, name] : rows) {
    const auto r = table.append_blank();
    table.set_text(r, 0, text::tcvn3(code));
    table.set_text(r, 1, text::tcvn3(name));
  }
  table.close();
}

}  // namespace entry_fixture_detail

inline std::vector<CodeName> EntryWorkspace::default_articles() {
  return {{"100", "Tội phạm một trăm"}, {"93", "Tội giết người"},
          {"10", "Điều mười"},          {"2", "Điều hai"},
          {"9", "Điều chín"},           {"139a", "Tội lừa đảo"},
          {"a5", "Mã không số đầu"}};
}

inline std::vector<CodeName> EntryWorkspace::default_lines() {
  return {{"00", "Tổng số"},
          {"05", "Dòng năm"},
          {"25", "Dòng hai mươi lăm"},
          {"25a", "Trong đó dòng 25a"},
          {"10", "Dòng mười"}};
}

inline std::vector<CodeName> EntryWorkspace::default_keys(const std::string& form) {
  return tables::form(form).by_line() ? default_lines() : default_articles();
}

inline EntryWorkspace::EntryWorkspace(const std::string& form)
    : EntryWorkspace(form, default_keys(form)) {}

inline EntryWorkspace::EntryWorkspace(const std::string& form, const std::vector<CodeName>& keys,
                                      const std::vector<CodeName>& units)
    : root_(entry_fixture_detail::fresh_root()), ctx(files::Workspace(root_)) {
  const session::Paths& p = ctx.paths;
  const tables::Form& keyed = tables::form(form);

  auto user = entry_fixture_detail::create(host(p.tephethongduc), tables::user_fields());
  user.set_text(user.append_blank(), 0, "05");
  user.close();
  auto period = entry_fixture_detail::create(host(p.tepdottknay), tables::dottknay_fields());
  const auto r = period.append_blank();
  period.set_text(r, 0, "6");
  period.set_text(r, 1, "2009");
  period.close();
  entry_fixture_detail::create(host(p.template_of(tables::form("01A"))),
                               tables::template_01ab_fields())
      .close();
  entry_fixture_detail::create(host(p.template_of(tables::form("01C"))),
                               tables::template_01c_fields())
      .close();
  entry_fixture_detail::write_codes(
      host(p.key_list(keyed)), keyed.by_line() ? tables::dong_1c_fields() : tables::dl_fields(),
      keys);
  entry_fixture_detail::write_codes(host(p.tepmotdv), tables::unit_fields(), units);

  ctx.sobieu = form;
  session::khoi_tao_bien(ctx, session::k::chuyen, form);
  std::filesystem::create_directories(host(ctx.pdata));
  ctx.ctbao = "Cập nhật biểu " + form + " -  Thống kê:  6/09";
}

inline EntryWorkspace::~EntryWorkspace() {
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

inline std::filesystem::path EntryWorkspace::host(const files::LogicalPath& p) const {
  return ctx.fs.host_or_throw(p);
}

namespace entry_fixture_detail {

inline std::string key_field(const session::Context& ctx) {
  return std::string(tables::form(ctx.sobieu).key_field());
}

}  // namespace entry_fixture_detail

inline void EntryWorkspace::write_data(const std::vector<StoredCodes>& records) const {
  // The structure the entry dialog itself starts a data file from.
  auto model = dbf::Table::open(host(tables::entry_template(ctx.paths.psysdata, ctx.sobieu)),
                                dbf::Mode::ReadOnly);
  if (!model) throw std::runtime_error(model.error());
  auto copied = model->copy_structure(host(ctx.tepdulieu));
  if (!copied) throw std::runtime_error(copied.error());
  dbf::Table& table = copied.value();
  for (const auto& rec : records) {
    const auto r = table.append_blank();
    table.set_text(r, table.field("dv"), text::tcvn3(rec.dv));
    table.set_text(r, table.field(entry_fixture_detail::key_field(ctx)), text::tcvn3(rec.dl));
    table.set_deleted(r, rec.deleted);
  }
  table.close();
}

inline std::vector<EntryRecord> EntryWorkspace::read_data() const {
  auto opened = dbf::Table::open(host(ctx.tepdulieu), dbf::Mode::ReadOnly);
  if (!opened) throw std::runtime_error(opened.error());
  const dbf::Table& t = opened.value();
  std::vector<EntryRecord> out;
  for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
    EntryRecord rec;
    rec.dv = text::tcvn3_to_utf8(text::trim(t.raw(r, t.field("dv"))));
    rec.dl =
        text::tcvn3_to_utf8(text::trim(t.raw(r, t.field(entry_fixture_detail::key_field(ctx)))));
    for (int n = 1; t.field_index("c" + std::to_string(n)) >= 0; ++n)
      rec.c.push_back(t.number(r, t.field("c" + std::to_string(n))));
    rec.loi = t.number(r, t.field("loi"));
    rec.deleted = t.deleted(r);
    out.push_back(std::move(rec));
  }
  return out;
}

inline int EntryWorkspace::figure_fields() const {
  auto opened = dbf::Table::open(host(ctx.tepdulieu), dbf::Mode::ReadOnly);
  if (!opened) throw std::runtime_error(opened.error());
  int n = 0;
  while (opened.value().field_index("c" + std::to_string(n + 1)) >= 0) ++n;
  return n;
}

/// A lookup step of ScriptedUi that confirms the row of code (UTF-8).
inline std::function<void(ui::DialogModel&)> choose_code(const std::string& code) {
  return [code](ui::DialogModel& model) {
    auto& lookup = dynamic_cast<entry::TracuuModel&>(model);
    for (std::size_t i = 0; i < lookup.rows().size(); ++i)
      if (lookup.rows().code(i) == code) return lookup.choose(i);
    throw std::logic_error("the lookup lists no code " + code);
  };
}

}  // namespace th::test
