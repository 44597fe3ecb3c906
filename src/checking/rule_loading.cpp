/*
 * Fills the context's rule list from a rule table before a check. load_rules tests for the file,
 * opens it and hands it to quitac_tep_mang; each false return follows a stop box, while the notice
 * about surplus rules lets the check go on.
 */
#include "checking/rule_loading.h"

#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::checking {

session::RuleList quitac_tep_mang(const dbf::Table& rule_table) {
  session::RuleList rules;
  const int qui_tac = rule_table.field("qui_tac");
  const std::uint32_t loaded = std::min(rule_table.record_count(), kMaxRules);
  for (std::uint32_t r = 1; r <= loaded; ++r) {
    auto& entry = rules.arqui_tac[r - 1];
    entry = rule_table.text(r, qui_tac);
    // Blank records keep their slot: "a", blank, "b" give soqt 2 with the last rule in entry 3, so
    // soqt is no upper index.
    if (!text::trim(entry).empty()) ++rules.soqt;
  }
  return rules;
}

bool load_rules(session::Context& ctx, ui::Ui& ui, const files::LogicalPath& path,
                std::string_view no_rule) {
  // Emptied first, so a failed load leaves no earlier rules behind.
  ctx.rules = session::RuleList();
  const std::string missing = "Không có tệp " + path.str() + "!";
  if (!ctx.fs.exists(path)) {
    ui.stop_box(missing);
    return false;
  }
  auto table = tables::open_table(ctx.fs, path, dbf::Mode::ReadOnly);
  if (!table) {
    ui.stop_box(table.error());
    return false;
  }
  ctx.rules = quitac_tep_mang(*table);
  const int qui_tac = table->field("qui_tac");
  std::uint32_t unused = 0;
  // Blank surplus records are not counted: 28 records with the 27th blank report 2.
  for (std::uint32_t r = kMaxRules + 1; r <= table->record_count(); ++r)
    if (!text::trim(table->raw(r, qui_tac)).empty()) ++unused;
  table->close();
  if (unused > 0)
    ui.stop_box("Bảng công thức " + path.str() + " có hơn 25 công thức: chỉ dùng 25 bản ghi đầu, " +
                std::to_string(unused) + " công thức sau không được dùng.");
  if (ctx.rules.soqt == 0) {
    ui.stop_box(no_rule.empty() ? missing : std::string(no_rule));
    return false;
  }
  return true;
}

}  // namespace th::checking
