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
  // The same work for callers that show no progress.
  ui::NoProgress none;
  prgtaotbaoloi(ctx, s, rules, scope, none);
}

namespace {

/// What the listing found against one record, taken in the walk over the
/// file, in one number per record: bit i for rule numbers()[i] true for it,
/// and the bits below above those.
using Findings = std::uint32_t;
constexpr Findings kRuleFault = 1u << 28;          ///< a rule could not be evaluated on it
constexpr Findings kUnitMissing = 1u << 29;        ///< its unit is not in the unit list
constexpr Findings kCodeMissing = 1u << 30;        ///< its article is not in the article list
constexpr Findings kOutsideCompetence = 1u << 31;  ///< its article is outside district competence
static_assert(kMaxRules <= 28, "the rules' bits lie below the others");

/// One walk over the file in stored order, the order its bytes lie in, in
/// batches of records: each rule once over a batch, the codes read and the
/// keys of the duplicate pass taken while the records are at hand.
std::vector<Findings> find_errors(const CheckSession& s, SingleRules& rules, ErrorCodes& codes,
                                  DuplicateKeys& twins, ui::Progress& progress) {
  const auto& data = s.data;
  const auto& f = s.fields;
  const std::uint32_t n = data.record_count();
  std::vector<Findings> found(std::size_t(n) + 1);
  RuleRows batch(data, f);
  std::vector<std::uint32_t> trues(RuleRows::kRows), faults(RuleRows::kRows);
  for (std::uint32_t first = 1; first <= n; first += RuleRows::kRows) {
    const std::uint32_t last = std::min<std::uint32_t>(n, first + RuleRows::kRows - 1);
    progress.go_on(steps::listing, first - 1, n);
    for (std::uint32_t r = first; r <= last; ++r) {
      // The walk runs ahead of the system's own fetching across pages.
      __builtin_prefetch(data.record(std::min(r + kFetchAhead, last)).data());
      codes.read(data, f, r);
      twins.add(r);
      batch.add(r);
    }
    const auto& rows = batch.rows();
    rules.judge_each(rows, std::span(trues).first(rows.size()),
                     std::span(faults).first(rows.size()));
    for (std::size_t j = 0; j < rows.size(); ++j) {
      Findings what = trues[j] | (faults[j] ? kRuleFault : 0);
      if (!s.refs.unit_known(rows[j].dv_sele1)) what |= kUnitMissing;
      switch (s.refs.code_state(rows[j].dl_sele1)) {
        case CodeState::Missing:
          what |= kCodeMissing;
          break;
        case CodeState::OutsideCompetence:
          what |= kOutsideCompetence;
          break;
        case CodeState::Known:
          break;
      }
      found[rows[j].recno] = what;
    }
    batch.clear();
  }
  return found;
}

}  // namespace

void prgtaotbaoloi(session::Context& ctx, CheckSession& s, SingleRules& rules, ListingScope scope,
                   ui::Progress& progress) {
  auto& data = s.data;
  const auto& f = s.fields;
  const bool restricted = scope == ListingScope::Restricted;
  ListingWriter out(ctx, s.form.listing_text_width);
  out.line({}, {}, restricted ? listing::head_restricted : listing::head_all);

  // The codes are worked on in memory and written once at the end.
  const auto n = data.record_count();
  ErrorCodes codes(n);
  std::vector<Findings> found;
  {
    // The keys go once the duplicate pass has them.
    DuplicateKeys twins(data, f);
    found = find_errors(s, rules, codes, twins, progress);
    progress.go_on(steps::duplicates, 0, n);
    s.sobglap = ktlapbg(s.order, twins, codes);
  }
  std::string dv_buf, dl_buf;
  if (s.sobglap > 0)
    for (const auto r : s.order)
      if (loi::has_duplicate_mark(codes[r]))
        out.line(trimmed_lower(data.raw(r, f.dv), dv_buf),
                 trimmed_lower(data.raw(r, f.code), dl_buf), listing::duplicate);

  const auto reasons = session::skip_reasons(ctx, ctx.tepdulieu);
  // The lines, record by record in key order, from what the walk found.
  const auto& numbers = s.rules.numbers();
  progress.go_on(steps::listing, n, n);
  std::vector<std::string_view> broken;
  for (const auto r : s.order) {
    const Findings what = found[r];
    const int old = codes[r];
    const int code = loi::before_listing(old);
    const bool wrong = (what & ~kRuleFault) != 0;
    const bool lines = !restricted || !loi::has_error_part(code);
    const bool reason_lines = loi::has_skip_mark(old) && !reasons.empty();
    if (lines && (wrong || reason_lines)) {
      const auto dv = trimmed_lower(data.raw(r, f.dv), dv_buf);
      const auto dl = trimmed_lower(data.raw(r, f.code), dl_buf);
      if (what & kUnitMissing) out.line(dv, dl, listing::missing_unit);
      if (what & kCodeMissing) out.line(dv, dl, listing::missing_article);
      if (what & kOutsideCompetence) out.line(dv, dl, listing::competence);
      std::uint32_t open_line = 0;  // the record of the listing that waits for a second rule
      broken.clear();
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!(what >> i & 1)) continue;
        const auto rule =
            shown_rule_text(ctx.rules.arqui_tac[static_cast<std::size_t>(numbers[i] - 1)],
                            s.form.rule_hidden_prefix);
        broken.push_back(rule);
        if (open_line != 0) {
          out.join(open_line, rule);
          open_line = 0;
        } else {
          open_line = out.bytes_line(dv, dl, rule);
        }
      }
      // Why the record's errors were left, on a line of its own beside them.
      if (reason_lines) {
        const auto reason = reasons.find({text::tcvn3_to_utf8(dv), text::tcvn3_to_utf8(dl)});
        if (reason != reasons.end()) {
          // The note on a line of its own, that no long reason cuts off.
          out.line(dv, dl, session::reason_line(reason->second));
          if (session::is_stale(reason->second, record_state(data, r, f.loi, broken)))
            out.line(dv, dl, "(" + std::string(session::kStaleReason) + ")");
        }
      }
    }
    // Where a rule could not be evaluated, a record found nothing else
    // against keeps the code it had: it may still be wrong.
    codes.set(r, wrong ? loi::after_listing_error(code) : what & kRuleFault ? old : code);
  }
  // The last moment to give up: the codes go to the table's buffer.
  codes.write(data, f);
  out.line("99", "9999", listing::closing);
  out.close();
}

bool write_duplicates_listing(session::Context& ctx, ui::Ui& ui, CheckSession& s) {
  auto& data = s.data;
  const auto& f = s.fields;
  // This overload writes the renewed marks to the table at once, even when no duplicate is found
  // and no listing is made.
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
  // Sorts by unit and article without changing the file; the result is a list of record numbers.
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
  // Two records are just the opening and the closing line, so nothing was found; a single finding
  // would make three.
  if (lines == 2) {
    ui.notice_box(nothing_found);
    ctx.fs.erase(path);
    return;
  }
  show_listing(ctx, ui);
}

}  // namespace th::checking
