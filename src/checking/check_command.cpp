/*
 * Takes a form from its selection to a checked data file ready for the correcting dialog.
 * begin_check finds the form and loads its rules into the context; open_check_session, which needs
 * both, reads the reference lists, walks the data once, and writes and saves the resulting codes.
 * An expected failure shows its message and gives an empty result, while a cancelled run leaves by
 * exception.
 */
#include "checking/check_command.h"

#include "checking/check_steps.h"
#include "checking/duplicates.h"
#include "checking/key_order.h"
#include "checking/record_check.h"
#include "checking/rule_loading.h"
#include "platform/text/xbase_text.h"
#include "session/khoi_tao_bien.h"
#include "tables/open_table.h"

namespace th::checking {

namespace {

// A reference list that the selection builds; missing, it is reported like a
// missing data file and the run ends.
std::optional<dbf::Table> open_reference(session::Context& ctx, ui::Ui& ui,
                                         const files::LogicalPath& path) {
  if (!ctx.fs.exists(path)) {
    ui.stop_box("Không có tệp " + path.str() + "!");
    return std::nullopt;
  }
  auto table = tables::open_table(ctx.fs, path, dbf::Mode::ReadOnly);
  if (!table) {
    ui.stop_box(table.error());
    return std::nullopt;
  }
  return std::move(table).value();
}

void set_titles(session::Context& ctx, const tables::Form& form) {
  const std::string cap(text::trim(ctx.cap));
  // A level "2. Cấp Huyện" loses its first three bytes, "2. ", and form 01A for 6/2009 gives "01A
  // -  6/2009 - Cấp Huyện". A level of three bytes or fewer adds nothing.
  const std::string rest = std::string(form.code) + " -  " + std::string(text::trim(ctx.thang)) +
                           "/" + ctx.nam + " - " + (cap.size() > 3 ? cap.substr(3) : std::string());
  ctx.ctbao = "Kiểm tra - Hiệu chỉnh số liệu biểu " + rest;
  ctx.cctbao = "Kiem tra - Hieu chinh so lieu bieu " + rest;
}

}  // namespace

std::optional<tables::Form> begin_check(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, text::trim(ctx.sobieu));
  const tables::Form* form = tables::find_form(ctx.sobieu);
  // A form that is not in the table is thrown as a logic error, not told to the user in a box.
  if (!form) throw std::logic_error("no check for form " + ctx.sobieu);
  ctx.bieu = tables::rule_bieu(*form);
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    ui.stop_box("Không có tệp " + ctx.tepdulieu.str() + "!");
    return std::nullopt;
  }
  if (!load_rules(ctx, ui, ctx.paths.rules_of(*form))) return std::nullopt;
  return *form;
}

std::unique_ptr<CheckSession> open_check_session(session::Context& ctx, ui::Ui& ui,
                                                 const tables::Form& form) {
  set_titles(ctx, form);
  const auto progress = ui.begin_progress(ctx.ctbao);
  progress->go_on(steps::reading, 0, 0);
  auto data = tables::open_table(ctx.fs, ctx.tepdulieu, dbf::Mode::Buffered);
  if (!data) {
    ui.stop_box(data.error());
    ctx.thoat = true;
    return nullptr;
  }
  if (data->record_count() == 0) {
    data->close();
    ui.wait_message("Tệp dữ liệu rỗng!", 2);
    ctx.thoat = true;
    return nullptr;
  }
  auto units = open_reference(ctx, ui, ctx.paths.tepmotdv);
  // The second list is opened only when the first one was, so one run shows at most one of these
  // messages and testing codes covers both lists.
  auto codes = units ? open_reference(ctx, ui, ctx.paths.key_list(form)) : std::nullopt;
  if (!codes) {
    ctx.thoat = true;
    return nullptr;
  }
  // Both sets are built before the lists are closed below. The last value is true only for a form
  // that checks competence at a level beginning with "2".
  References refs{CodeSet::of(*units, "dv"),
                  CodeSet::of(*codes, form.key_list_field(),
                              form.checks_competence() ? "Tq_Huyen" : std::string_view{}),
                  form.checks_competence() && text::trim(ctx.cap).starts_with("2")};
  units->close();
  codes->close();

  // The fields and the record count are taken while data still holds the table; the next statement
  // moves it into the session.
  const auto fields = DataFields::of(*data, form.key_field());
  const std::uint32_t n = data->record_count();
  auto s = std::unique_ptr<CheckSession>(
      new CheckSession{form, std::move(data).value(), fields, {}, std::move(refs), {}, 0});
  // Compiled only now, against the table at its final place on the heap. Rules bound to the local
  // table would be left with a moved-from object.
  s->rules = RuleSet(ctx.rules, s->data, ctx);
  // One walk over the file in stored order reads the codes, judges the
  // records and takes what the key order and the duplicate pass need; the
  // keys go before the codes are written.
  auto loi = [&] {
    KeyOrderBuilder keys(s->data, fields);
    DuplicateKeys twins(s->data, fields);
    auto codes = record_check_pass(s->data, fields, s->refs, s->rules, form.lowers_codes(), ui,
                                   *progress, [&](std::uint32_t first, std::uint32_t last) {
                                     for (std::uint32_t r = first; r <= last; ++r) {
                                       keys.add(r);
                                       twins.add(r);
                                     }
                                   });
    progress->go_on(steps::ordering, 0, n);
    s->order = keys.order();
    progress->go_on(steps::duplicates, 0, n);
    // Comes after the ordering and the record check, since it takes the finished order and the
    // codes of that pass.
    s->sobglap = ktlapbg(s->order, twins, codes);
    return codes;
  }();
  // The last moment to give up: from here on the codes go to the file.
  progress->go_on(steps::writing, 0, n);
  loi.write(s->data, s->fields);
  // The table is open buffered, so the codes written above reach the file with this call.
  s->data.save_all();
  return s;
}

std::unique_ptr<CheckSession> check(session::Context& ctx, ui::Ui& ui) {
  auto form = begin_check(ctx, ui);
  if (!form) return nullptr;
  // open_check_session only sets thoat and does not clear it, so a value left from an earlier run
  // has to go first.
  ctx.thoat = false;
  return open_check_session(ctx, ui, *form);
}

}  // namespace th::checking
