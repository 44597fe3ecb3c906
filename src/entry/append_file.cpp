#include "entry/append_file.h"

#include <optional>

#include "entry/exchange_check.h"
#include "entry/normalise.h"
#include "platform/text/xbase_text.h"
#include "session/change_history.h"
#include "session/history_table.h"
#include "session/khoi_tao_bien.h"
#include "tables/data_file.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::entry {

namespace {

// The refusal of a source, naming it and what is wrong with it: nothing of
// the file is appended.
std::string refusal(const std::string& shown, const std::string& why) {
  return "Tệp " + shown + why + ": không bổ sung!";
}

// What an append brought: the file it came from and its records taken.
struct Appended {
  std::filesystem::path source;
  std::uint32_t records;
};

// Appends the picked source to data in memory once the user agreed to the
// exchange check, and tells what it appended. Every figure to append is read
// as a number of its field first: another office's bytes never reach ours.
std::optional<Appended> append_picked(ui::Ui& ui, dbf::Table& data, const tables::Form& form) {
  const auto picked = ui.open_file("Chọn tệp để bổ sung");
  if (!picked) return std::nullopt;
  const auto read = read_source(*picked, data, form);
  if (!read.table) {
    ui.stop_box(read.missing ? "Không có tệp " + picked->string() + ": không bổ sung!"
                             : refusal(picked->string(), read.why));
    return std::nullopt;
  }
  const auto& source = read.table;
  const std::string source_name = picked->filename().string();
  const std::string data_name = data.path().filename().string();
  const auto check = exchange_check(*source, source_name, data, data_name, form);
  const std::string why = refusal_reason(check.review);
  const std::string refused = why.empty() ? std::string() : refusal(picked->string(), why);
  // A file whose records or fields are not ours to read is refused outright;
  // bad figures are counted in the check, so the user sees how many first.
  if (check.review.not_records || !check.review.no_number_field.empty()) {
    ui.stop_box(refused);
    return std::nullopt;
  }
  ExchangeConfirmModel confirm(check.text(source_name, data_name));
  ui.run_dialog(confirm);
  if (!confirm.agreed()) return std::nullopt;
  if (!refused.empty()) {
    ui.stop_box(refused);
    return std::nullopt;
  }
  const auto& src = *source;
  const std::uint32_t before = data.record_count();
  data.append_from(src, [&](std::uint32_t r) { return !src.deleted(r); });
  return Appended{*picked, data.record_count() - before};
}

}  // namespace

bool prg_appenfile2(session::Context& ctx, ui::Ui& ui) {
  const tables::Form* form = tables::find_form(ctx.sobieu);
  if (!form) return false;
  create_data_file(ctx, *form);
  ui.notice_box("Lưu ý tên tệp đợt này là: " + ctx.tepdulieu.filename() + " !");

  // Changes wait in memory and reach the file in one rewrite renamed into
  // place: a failure or a kill half-way leaves the file as it was.
  auto data = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu, dbf::Mode::Buffered);
  const auto appended = append_picked(ui, data, *form);
  normalise_form_codes(*form, data);
  if (appended) {
    // One entry for the whole append, naming the file it came from, and the
    // history of a backed-up copy with it.
    auto brought = session::history_beside(appended->source);
    if (!brought) ui.stop_box(brought.error());
    session::ChangeHistory::Event event(
        session::ChangeHistory::kAppendEvent,
        session::source_details(appended->source, appended->records),
        brought ? std::move(brought).value() : std::vector<history::Entry>{});
    data.save_all();
  } else if (data.dirty()) {
    data.save_all();
  }
  data.close();
  if (appended) ui.notice_box("Kết thúc cập nhật!");
  return appended.has_value();
}

void create_data_file(const session::Context& ctx, const tables::Form& form) {
  if (ctx.fs.exists(ctx.tepdulieu)) return;
  const Status created =
      tables::create_from_template(ctx.fs, ctx.paths.psysdata / form.template_file, ctx.tepdulieu);
  if (!created) throw dbf::Error(created.error, created.kind);
}

void bosung_tep_khac(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  prg_appenfile2(ctx, ui);
}

}  // namespace th::entry
