#include "entry/append_file.h"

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

void append(session::Context& ctx, ui::Ui& ui) {
  session::khoi_tao_bien(ctx, session::k::chuyen, ctx.sobieu);
  prg_appenfile2(ctx, ui);
}

}  // namespace

bool prg_appenfile2(session::Context& ctx, ui::Ui& ui) {
  const tables::Form* form = tables::find_form(ctx.sobieu);
  if (!form) return false;
  if (!ctx.fs.exists(ctx.tepdulieu)) {
    const Status created = tables::create_from_template(
        ctx.fs, ctx.paths.psysdata / form->template_file, ctx.tepdulieu);
    if (!created) throw dbf::Error(created.error);
  }
  const std::string data_name = ctx.tepdulieu.filename();
  ui.notice_box("Lưu ý tên tệp đợt này là: " + data_name + " !");

  // Changes wait in memory and reach the file in one rewrite renamed into
  // place: a failure or a kill half-way leaves the file as it was.
  auto data = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu, dbf::Mode::Buffered);
  const auto picked = ui.open_file("Chọn tệp để bổ sung");
  if (!picked) return false;
  const std::string shown = picked->string();
  if (same_file(*picked, data.path())) {
    ui.stop_box("Tệp " + shown + " là chính tệp dữ liệu " + data_name + ": không bổ sung!");
    return false;
  }
  auto source = dbf::Table::open(*picked, dbf::Mode::ReadOnly);
  if (!source) {
    ui.stop_box("Tệp " + shown + " không phải là bảng DBF đọc được: không bổ sung!");
    return false;
  }
  if (source->field_index("dv") < 0 && source->field_index(form->key_field()) < 0) {
    ui.stop_box("Tệp " + shown + " không có trường dv hay " + std::string(form->key_field()) +
                " của tệp dữ liệu: không bổ sung!");
    return false;
  }

  const auto check = exchange_check(*source, picked->filename().string(), data, data_name);
  ExchangeConfirmModel confirm(check.text(picked->filename().string(), data_name));
  ui.run_dialog(confirm);
  if (!confirm.agreed()) return false;

  const auto& src = *source;
  const std::uint32_t before = data.record_count();
  data.append_from(src, [&](std::uint32_t r) { return !src.deleted(r); });
  {
    // One entry for the whole append, naming the file it came from, and the
    // history of a backed-up copy with it.
    auto brought = session::history_beside(*picked);
    if (!brought) ui.stop_box(brought.error());
    session::ChangeHistory::Event event(
        session::ChangeHistory::kAppendEvent,
        session::source_details(*picked, data.record_count() - before),
        brought ? std::move(brought).value() : std::vector<history::Entry>{});
    data.save_all();
  }
  data.close();
  ui.notice_box("Kết thúc cập nhật!");
  return true;
}

void bosung_tep_khac(session::Context& ctx, ui::Ui& ui) {
  append(ctx, ui);
  hople_madvmadl(ctx, ui, ctx.tepdulieu);
}

void bosung_tep_khac_01c(session::Context& ctx, ui::Ui& ui) {
  append(ctx, ui);
  hople_madv_a1(ctx, ctx.tepdulieu);
}

}  // namespace th::entry
