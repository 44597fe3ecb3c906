// tonghop-cli listing --form F [--restricted|--duplicates]: the record check
// pass and the duplicate pass as the check driver runs them, then the listing
// that page 2 of the check-and-correct dialog builds (all errors, restricted,
// or duplicates only), printed as cot1,cot2,cot3 in the viewer's order; a
// listing that found nothing gives the viewer's message on standard error.
#include <cstdio>
#include <string>

#include "app/cli_csv_out.h"
#include "app/cli_forms.h"
#include "app/cli_listing.h"
#include "app/cli_verbs.h"
#include "checking/check_command.h"
#include "checking/error_listing.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "platform/ui/console_ui.h"
#include "tables/open_table.h"

namespace th::cli {

int verb_listing(const Args& args) {
  const auto form = args.option("form");
  const bool restricted = args.flag("restricted"), duplicates = args.flag("duplicates");
  if (!form || !is_form_number(*form) || (restricted && duplicates)) return kUsage;
  session::Context ctx{files::Workspace(args.root)};
  ctx.sobieu = *form;
  ui::ConsoleUi ui;
  const auto session = checking::check(ctx, ui);
  // The run ended at its message: a wait message for an empty file, which
  // is done, or a stop box, which makes the status 1.
  if (!session) return status_of(ui);
  if (duplicates) {
    if (!checking::write_duplicates_listing(ctx, ui, *session)) return status_of(ui);
  } else {
    checking::SingleRules rules(session->rules, ui);
    checking::prgtaotbaoloi(
        ctx, *session, rules,
        restricted ? checking::ListingScope::Restricted : checking::ListingScope::AllErrors);
  }
  // The codes the listing brought up to date are kept, as in the dialog.
  session->data.save_all();
  print_listing(ctx, ui, !duplicates, checking::listing::no_error_of(session->form));
  return status_of(ui);
}

void print_listing(session::Context& ctx, ui::Ui& ui, bool two_lines_found_nothing,
                   std::string_view nothing_found) {
  const auto path = checking::listing_path(ctx);
  {
    auto listing = tables::open_table_or_throw(ctx.fs, path, dbf::Mode::ReadOnly);
    if (two_lines_found_nothing && listing.record_count() == 2) {
      ui.notice_box(nothing_found);
    } else {
      CsvOut out;
      out.text("cot1").text("cot2").text("cot3").end_row();
      for (const auto r : checking::listing_order(listing)) {
        for (int f = 0; f < 3; ++f) out.table_text(listing.raw(r, f));
        out.end_row();
      }
    }
    listing.close();
  }
  ctx.fs.erase(path);
}

}  // namespace th::cli
