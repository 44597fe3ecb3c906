/*
 * Holds the text of a skip reason, describes a record's present state, and counts the kept reasons
 * whose record has changed since. The count walks the session's records, picks those with a skip
 * mark and a stored reason, evaluates the rules on them and compares the resulting state with the
 * stored one.
 */
#include "checking/skip_reason.h"

#include "checking/error_code.h"
#include "checking/reference_codes.h"
#include "checking/single_rules.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"

namespace th::checking {

void SkipReasonModel::set_text(std::string_view utf8) {
  // Without a line break find_first_of gives npos and substr keeps the whole text.
  text_ = std::string(utf8.substr(0, utf8.find_first_of("\r\n")));
}

session::RecordState record_state(const dbf::Table& data, std::uint32_t r, int loi,
                                  const std::vector<std::string_view>& rules_true) {
  session::RecordState state;
  for (const auto rule : rules_true) {
    if (!state.rules.empty()) state.rules += '\n';
    state.rules += text::tcvn3_to_utf8(text::trim(rule));
  }
  const auto& fields = data.fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The error code is left out so that a change of the code alone does not alter the figures.
    if (!fields[i].numeric() || static_cast<int>(i) == loi) continue;
    if (!state.figures.empty()) state.figures += ' ';
    state.figures += text::trim(data.raw(r, static_cast<int>(i)));
  }
  return state;
}

SkipReasonCount count_skip_reasons(const session::Context& ctx, CheckSession& s, ui::Ui& ui) {
  SkipReasonCount count;
  const auto reasons = session::skip_reasons(ctx, ctx.tepdulieu);
  if (reasons.empty()) return count;
  // One evaluator serves the whole loop, so a rule that fails on many records is reported once.
  SingleRules rules(s.rules, ui);
  std::string dv, dl;
  for (const auto r : s.order) {
    if (!loi::has_skip_mark(error_code(s.data, s.fields, r))) continue;
    trimmed_lower(s.data.raw(r, s.fields.dv), dv);
    trimmed_lower(s.data.raw(r, s.fields.code), dl);
    const auto reason = reasons.find({text::tcvn3_to_utf8(dv), text::tcvn3_to_utf8(dl)});
    if (reason == reasons.end()) continue;
    ++count.kept;
    std::vector<std::string_view> broken;
    for (const int k : s.rules.numbers())
      if (rules.judge(k, r, dv, dl) == Verdict::True)
        broken.push_back(shown_rule_text(ctx.rules.arqui_tac[static_cast<std::size_t>(k - 1)],
                                         s.form.rule_hidden_prefix));
    if (session::is_stale(reason->second, record_state(s.data, r, s.fields.loi, broken)))
      ++count.stale;
  }
  return count;
}

}  // namespace th::checking
