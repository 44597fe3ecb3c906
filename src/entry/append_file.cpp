#include "entry/append_file.h"

#include <optional>
#include <system_error>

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

// The picked file is the data file itself (another spelling of its path included).
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

// The picked table, read whole, when it is a table with the data file's
// keys; else the refusal that names it and what is wrong with it.
std::optional<dbf::Table> readable_source(ui::Ui& ui, const std::filesystem::path& picked,
                                          const dbf::Table& data, const tables::Form& form) {
  const std::string shown = picked.string();
  std::error_code ec;
  if (!std::filesystem::exists(picked, ec)) {
    ui.stop_box("Không có tệp " + shown + ": không bổ sung!");
    return std::nullopt;
  }
  const auto refuse = [&](const std::string& why) {
    ui.stop_box("Tệp " + shown + " " + why + ": không bổ sung!");
    return std::nullopt;
  };
  if (same_file(picked, data.path()))
    return refuse("là chính tệp dữ liệu " + data.path().filename().string());
  auto source = dbf::Table::open(picked, dbf::Mode::ReadOnly);
  if (!source) return refuse("không phải là bảng DBF đọc được");
  if (source->field_index("dv") < 0 && source->field_index(form.key_field()) < 0)
    return refuse("không có trường dv hay " + std::string(form.key_field()) + " của tệp dữ liệu");
  return std::move(source).value();
}

// The refusal of what the review found, naming the source: nothing of the
// file is appended. Empty when nothing stands in the way.
std::string refusal(const dbf::AppendReview& review, const std::string& shown) {
  const std::string file = "Tệp " + shown;
  if (review.not_records)
    return file + " bị hỏng: bản ghi số " + std::to_string(review.first_not_record) +
           " không phải là một bản ghi (dấu xóa không hợp lệ): không bổ sung!";
  if (!review.no_number_field.empty())
    return file + ": trường " + review.no_number_field +
           " không chứa số, mà trường đó của tệp dữ liệu là trường số: không bổ sung!";
  if (review.bad_figures)
    return file + ": bản ghi số " + std::to_string(review.first_bad_figure) + ", trường " +
           review.bad_field + " không phải là số của trường " + review.bad_field +
           " trong tệp dữ liệu: không bổ sung!";
  return {};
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
  const auto source = readable_source(ui, *picked, data, form);
  if (!source) return std::nullopt;
  const std::string source_name = picked->filename().string();
  const std::string data_name = data.path().filename().string();
  const auto check = exchange_check(*source, source_name, data, data_name, form);
  const std::string refused = refusal(check.review, picked->string());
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
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    const Status created = tables::create_from_template(
        ctx.fs, ctx.paths.psysdata / form->template_file, ctx.tepdulieu);
    if (!created) throw dbf::Error(created.error, created.kind);
  }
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

void bosung_tep_khac(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  prg_appenfile2(ctx, ui);
}

}  // namespace th::entry
