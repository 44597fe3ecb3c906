#include "checking/error_listing.h"

#include "checking/check_steps.h"
#include "checking/duplicates.h"
#include "checking/error_code.h"
#include "checking/error_codes.h"
#include "checking/listing_writer.h"
#include "checking/rule_rows.h"
#include "checking/skip_reason.h"
#include "output/output_dialog.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::checking {

void prgtaotbaoloi(session::Context& ctx, CheckSession& s, SingleRules& rules, ListingScope scope) {
  ui::NoProgress none;
  prgtaotbaoloi(ctx, s, rules, scope, none);
}

void prgtaotbaoloi(session::Context& ctx, CheckSession& s, SingleRules& rules, ListingScope scope,
                   ui::Progress& progress) {
  auto& data = s.data;
  const auto& f = s.fields;
  const bool restricted = scope == ListingScope::Restricted;
  ListingWriter out(ctx, s.form.listing_text_width);
  out.line({}, {}, restricted ? listing::head_restricted : listing::head_all);

  // The codes are worked on in memory and written once at the end.
  const auto n = data.record_count();
  progress.go_on(steps::duplicates, 0, n);
  ErrorCodes codes(data, f);
  std::string dv_buf, dl_buf;
  s.sobglap = ktlapbg(data, s.order, f, codes);
  if (s.sobglap > 0)
    for (const auto r : s.order)
      if (loi::has_duplicate_mark(codes[r]))
        out.line(trimmed_lower(data.raw(r, f.dv), dv_buf),
                 trimmed_lower(data.raw(r, f.code), dl_buf), listing::duplicate);

  const auto reasons = session::skip_reasons(ctx, ctx.tepdulieu);
  // The rules of a batch of records in key order are evaluated one by one
  // over the whole batch; the lines are then written record by record.
  const auto& numbers = s.rules.numbers();
  RuleRows batch(data, f);
  std::vector<std::vector<Verdict>> verdicts(numbers.size());
  auto write_batch = [&] {
    const auto& rows = batch.rows();
    for (std::size_t i = 0; i < numbers.size(); ++i) rules.judge(numbers[i], rows, verdicts[i]);
    for (std::size_t j = 0; j < rows.size(); ++j) {
      const std::uint32_t r = rows[j].recno;
      const std::string_view dv = rows[j].dv_sele1, dl = rows[j].dl_sele1;
      const int old = codes[r];
      const int code = loi::before_listing(old);
      const bool lines = !restricted || !loi::has_error_part(code);
      bool wrong = false;
      auto finding = [&](const char* what) {
        wrong = true;
        if (lines) out.line(dv, dl, what);
      };
      if (!s.refs.unit_known(dv)) finding(listing::missing_unit);
      switch (s.refs.code_state(dl)) {
        case CodeState::Missing:
          finding(listing::missing_article);
          break;
        case CodeState::OutsideCompetence:
          finding(listing::competence);
          break;
        case CodeState::Known:
          break;
      }
      std::uint32_t open_line = 0;  // the record of the listing that waits for a second rule
      bool unknown = false;
      std::vector<std::string_view> broken;
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int k = numbers[i];
        const Verdict v = verdicts[i][j];
        unknown = unknown || v == Verdict::Unknown;
        if (v != Verdict::True) continue;
        wrong = true;
        const auto rule = shown_rule_text(ctx.rules.arqui_tac[static_cast<std::size_t>(k - 1)],
                                          s.form.rule_hidden_prefix);
        broken.push_back(rule);
        if (!lines) continue;
        if (open_line != 0) {
          out.join(open_line, rule);
          open_line = 0;
        } else {
          open_line = out.bytes_line(dv, dl, rule);
        }
      }
      // Why the record's errors were left, on a line of its own beside them.
      if (lines && loi::has_skip_mark(old) && !reasons.empty()) {
        const auto reason = reasons.find({text::tcvn3_to_utf8(dv), text::tcvn3_to_utf8(dl)});
        if (reason != reasons.end()) {
          // The note on a line of its own, that no long reason cuts off.
          out.line(dv, dl, session::reason_line(reason->second));
          if (session::is_stale(reason->second, record_state(data, r, f.loi, broken)))
            out.line(dv, dl, "(" + std::string(session::kStaleReason) + ")");
        }
      }
      // Where a rule could not be evaluated, a record found nothing else
      // against keeps the code it had: it may still be wrong.
      codes.set(r, wrong ? loi::after_listing_error(code) : unknown ? old : code);
    }
    batch.clear();
  };
  std::uint32_t done = 0;
  for (const auto r : s.order) {
    if (done++ % RuleRows::kRows == 0) progress.go_on(steps::listing, done - 1, n);
    batch.add(r);
    if (batch.full()) write_batch();
  }
  write_batch();
  // The last moment to give up: the codes go to the table's buffer.
  progress.go_on(steps::listing, n, n);
  codes.write(data, f);
  out.line("99", "9999", listing::closing);
  out.close();
}

bool write_duplicates_listing(session::Context& ctx, ui::Ui& ui, CheckSession& s) {
  auto& data = s.data;
  const auto& f = s.fields;
  s.sobglap = ktlapbg(data, s.order, f);
  if (s.sobglap == 0) {
    ui.message_box(listing::no_duplicate);
    return false;
  }
  ListingWriter out(ctx, listing::duplicates_text_width);
  out.line({}, {}, listing::head_duplicates);
  std::string dv_buf, dl_buf;
  for (const auto r : s.order)
    if (loi::has_duplicate_mark(error_code(data, f, r)))
      out.line(trimmed_lower(data.raw(r, f.dv), dv_buf), trimmed_lower(data.raw(r, f.code), dl_buf),
               listing::duplicate);
  out.line("99", "9999", listing::closing_duplicates);
  out.close();
  return true;
}

std::vector<std::uint32_t> listing_order(const dbf::Table& listing) {
  const int cot1 = listing.field("cot1"), cot2 = listing.field("cot2");
  return dbf::order_by(listing, [&](std::uint32_t r) {
    return text::unit_article_key(listing.raw(r, cot1), listing.raw(r, cot2));
  });
}

void show_listing(session::Context& ctx, ui::Ui& ui) {
  const auto path = listing_path(ctx);
  {
    auto table = tables::open_table_or_throw(ctx.fs, path, dbf::Mode::ReadOnly);
    auto dialog =
        output::OutputDialog::frm_xem_in(ctx, ui, table, listing_order(table), "rptTBaoLoi", "  ");
    ui.run_dialog(dialog);
    table.close();
  }
  ctx.fs.erase(path);
}

void prgtruoc_xem_in_loi(session::Context& ctx, ui::Ui& ui, std::string_view nothing_found) {
  const auto path = listing_path(ctx);
  std::uint32_t lines = 0;
  {
    auto table = tables::open_table_or_throw(ctx.fs, path, dbf::Mode::ReadOnly);
    lines = table.record_count();
    table.close();
  }
  if (lines == 2) {
    ui.notice_box(nothing_found);
    ctx.fs.erase(path);
    return;
  }
  show_listing(ctx, ui);
}

}  // namespace th::checking
