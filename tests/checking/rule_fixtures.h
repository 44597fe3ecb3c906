#pragma once
// Tables for the tests of the rule maintenance and the system password,
// built in code: a rule table with chosen numbers and marks, the templates
// in SysData, and the password table. Header-only, beside check_fixtures.h.
#include <string>
#include <vector>

#include "checking/check_fixtures.h"
#include "platform/text/xbase_text.h"
#include "tables/password_hash.h"
#include "tables/template_fields.h"

namespace th::test {

/// One record of a rule table.
struct RuleRow {
  int sothutu = 0;
  std::string qui_tac;  ///< TCVN3 bytes
  bool deleted = false;
};

/// Creates a rule table sothutu N(3,0), qui_tac C(width) with the rows in order.
inline void write_rule_table(const std::filesystem::path& path, const std::vector<RuleRow>& rows,
                             std::uint16_t width = 80) {
  auto t = fixture_detail::must(
      dbf::Table::create(path, {{"sothutu", 'N', 3, 0}, {"qui_tac", 'C', width, 0}}));
  for (const auto& row : rows) {
    const auto r = t.append_blank();
    t.set_number(r, 0, row.sothutu);
    t.set_text(r, 1, row.qui_tac);
    if (row.deleted) t.set_deleted(r, true);
  }
  t.close();
}

/// The rule table's records as "sothutu:qui_tac", a "*" in front of a marked one.
inline std::vector<std::string> read_rule_table(const std::filesystem::path& path) {
  auto t = fixture_detail::must(dbf::Table::open(path, dbf::Mode::ReadOnly));
  std::vector<std::string> out;
  for (std::uint32_t r = 1; r <= t.record_count(); ++r)
    out.push_back((t.deleted(r) ? "*" : "") +
                  std::string(text::trim(t.raw(r, t.field("sothutu")))) + ":" +
                  std::string(text::rtrim(t.raw(r, t.field("qui_tac")))));
  return out;
}

/// The templates A.dbf, B.dbf, C.dbf, b7.dbf and b9.dbf in SysData, empty.
inline void write_templates(const TempRoot& root) {
  const std::string sys = "C:\\huyen\\K362_09\\SysData\\";
  const std::vector<std::pair<const char*, std::vector<dbf::FieldSpec>>> all = {
      {"A.dbf", tables::template_01ab_fields()},
      {"B.dbf", tables::template_01ab_fields()},
      {"C.dbf", tables::template_01c_fields()},
      {"b7.dbf", tables::template_07_fields()},
      {"b9.dbf", tables::template_09_fields()}};
  for (const auto& [name, fields] : all)
    fixture_detail::must(dbf::Table::create(root.host(sys + name), fields)).close();
}

/// PassWord.dbf with MatKhau C(width): each entry as given, or its hash
/// when it begins with "hash:".
inline void write_passwords(const TempRoot& root, const std::vector<std::string>& entries,
                            std::uint16_t width = 128) {
  auto t = fixture_detail::must(dbf::Table::create(
      root.host("C:\\huyen\\K362_09\\SysData\\PassWord.dbf"), {{"MatKhau", 'C', width, 0}}));
  for (const auto& e : entries) {
    const auto r = t.append_blank();
    if (e.rfind("hash:", 0) == 0) {
      auto hash = tables::hash_password(e.substr(5));
      if (!hash) throw std::runtime_error(hash.error());
      t.set_text(r, 0, *hash);
    } else {
      t.set_text(r, 0, e);
    }
  }
  t.close();
}

}  // namespace th::test
