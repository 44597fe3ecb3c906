/*
 * Runs the output dialogs, which let the user preview, print or export one table in a given order.
 * The factory functions set a kind, and that kind decides the captions, the options offered, the
 * layout and where an export goes. Accepting branches on the selected action: preview and print
 * build a fresh report job from the context, the table and any added columns, while export writes
 * a spreadsheet without using a layout. Failures end in a message box and accepting never closes
 * the dialog, so the user can go on with another action.
 */
#include "output/output_dialog.h"

#include "platform/files/fault_log.h"

#include <algorithm>
#include <array>

#include "output/report_job_builder.h"
#include "platform/text/xbase_text.h"
#include "platform/xls/xls_writer.h"
#include "session/fault_message.h"

namespace th::output {

namespace {

// One row maps a form number to two layouts: one for totals by article, and one shared by totals
// by chapter and by group.
struct A3Layouts {
  const char* form;
  const char* by_article;
  const char* by_chapter_or_group;
};

// The spelling of the layout names varies between rows (tongdv, TongDV). They are passed on as
// written here, and the form column is compared exactly after trimming, so "7" does not match
// "07".
constexpr std::array<A3Layouts, 11> kA3Layouts{{
    {"01A", "B1A_DL", "B1A_ch_nh_tongdv"},
    {"01B", "B1B_DL", "B1B_ch_nh_tongdv"},
    {"04A", "B4A_DL", "B4A_ch_nh_TongDV"},
    {"04B", "B4B_DL", "B4B_ch_nh_TongDV"},
    {"05A", "B5A_DL", "B5A_ch_nh_TongDV"},
    {"05B", "B5B_DL", "B5B_ch_nh_TongDV"},
    {"06A", "B6A_DL", "B6A_ch_nh_TongDV"},
    {"06B", "B6B_DL", "B6B_ch_nh_TongDV"},
    {"07", "B7_DL", "B7_ch_nh_TongDV"},
    {"09", "B9_DL", "B9_ch_nh_TongDV"},
    {"10", "B10_DL", "B10_ch_nh_TongDV"},
}};

const OutputOption kPreview{OutputAction::Preview, "Hãy cho xem", "H"};
// The letter Đ of the caption has no key of its own on a keyboard: the key
// is the k of "khiển".
const OutputOption kPrint{OutputAction::Print, "Điều khiển in", "k"};

}  // namespace

// Both inputs are trimmed first because they may carry padding blanks. For example, "Chuong" with
// "04A" gives "B4A_ch_nh_TongDV" and "DieuLuat" with "04A" gives "B4A_DL". A kind such as "DonVi",
// or a form without a row, falls back to the proposed layout.
std::string a3_layout(const std::string& kind, const std::string& form,
                      const std::string& proposed) {
  const std::string k(text::trim(kind)), f(text::trim(form));
  const bool article = k == "DieuLuat";
  if (!article && k != "Chuong" && k != "Nhom") return proposed;
  for (const auto& row : kA3Layouts)
    if (f == row.form) return article ? row.by_article : row.by_chapter_or_group;
  return proposed;
}

// Context, user interface and table are kept as pointers, so all three must outlive the dialog.
// The order, layout and label are the dialog's own copies.
OutputDialog::OutputDialog(Kind kind, session::Context& ctx, ui::Ui& ui, const dbf::Table& table,
                           std::vector<std::uint32_t> order, std::string layout, std::string label)
    : kind_(kind),
      ctx_(&ctx),
      ui_(&ui),
      table_(&table),
      order_(std::move(order)),
      layout_(std::move(layout)),
      label_(std::move(label)) {
  // Preview stands first to agree with the initial value of selected_. The preview/print kind gets
  // no export option, and since select() ignores actions not in this list, accept() cannot reach
  // export_xls() for it.
  options_ = {kPreview, kPrint};
  if (kind_ == Kind::A3) options_.push_back({OutputAction::Export, "Tạo tệp excel", "T"});
  if (kind_ == Kind::A4 || kind_ == Kind::PartIA)
    options_.push_back({OutputAction::Export, "Tạo tệp excel", ""});
}

OutputDialog OutputDialog::in_a3_excel(session::Context& ctx, ui::Ui& ui, const dbf::Table& table,
                                       std::vector<std::uint32_t> order,
                                       std::string proposed_layout, std::string kind,
                                       std::string form) {
  // The label is copied from tenbieuin now, so a later change of the context does not alter it.
  // The proposed layout is kept only as the fallback for a3_layout().
  OutputDialog d(Kind::A3, ctx, ui, table, std::move(order), std::move(proposed_layout),
                 ctx.tenbieuin);
  d.total_kind_ = std::move(kind);
  d.form_ = std::move(form);
  return d;
}

OutputDialog OutputDialog::xem_in_a4_excel(session::Context& ctx, ui::Ui& ui,
                                           const dbf::Table& table,
                                           std::vector<std::uint32_t> order, std::string layout,
                                           std::string label) {
  return OutputDialog(Kind::A4, ctx, ui, table, std::move(order), std::move(layout),
                      std::move(label));
}

OutputDialog OutputDialog::inphan1a_a4_excel(session::Context& ctx, ui::Ui& ui,
                                             const dbf::Table& table,
                                             std::vector<std::uint32_t> order, std::string layout,
                                             std::string label, Export export_table) {
  OutputDialog d(Kind::PartIA, ctx, ui, table, std::move(order), std::move(layout),
                 std::move(label));
  // The caller's function is stored here and runs each time the user accepts the export; it may be
  // empty.
  d.export_ = std::move(export_table);
  return d;
}

OutputDialog OutputDialog::frm_xem_in(session::Context& ctx, ui::Ui& ui, const dbf::Table& table,
                                      std::vector<std::uint32_t> order, std::string layout,
                                      std::string label) {
  return OutputDialog(Kind::PreviewPrint, ctx, ui, table, std::move(order), std::move(layout),
                      std::move(label));
}

std::string OutputDialog::dialog_name() const {
  switch (kind_) {
    case Kind::A3:
      return "in-a3_excel";
    case Kind::A4:
      return "xem_in_a4-excel";
    case Kind::PartIA:
      return "inphan1a_a4-excel";
    case Kind::PreviewPrint:
      break;
  }
  return "frm_xem_in";
}

std::string OutputDialog::caption() const {
  switch (kind_) {
    case Kind::A3:
      return "Xem/In biểu cỡ A3";
    case Kind::A4:
    case Kind::PartIA:
      return "Xem/In biểu A4";
    case Kind::PreviewPrint:
      break;
  }
  return "Xem/In biểu";
}

std::string OutputDialog::prompt() const {
  return kind_ == Kind::A3 ? "Chọn điều khiển:" : "Lựa chọn:";
}

void OutputDialog::select(OutputAction action) {
  if (std::any_of(options_.begin(), options_.end(),
                  [&](const OutputOption& o) { return o.action == action; }))
    selected_ = action;
}

// Worked out on each call rather than stored, so the A3 choice always follows the kind and form
// held by the dialog.
std::string OutputDialog::layout_name() const {
  return kind_ == Kind::A3 ? a3_layout(total_kind_, form_, layout_) : layout_;
}

// The texts are matched to rows by position in order_, not by record number, so the caller must
// prepare them in that same order.
void OutputDialog::add_layout_column(std::string name, std::vector<std::string> texts) {
  layout_columns_.emplace_back(std::move(name), std::move(texts));
}

// Each call builds the job anew, so it picks up the current context values and the extra columns
// are never added twice. A missing layout comes back as the error before any column is added.
Result<report::ReportJob> OutputDialog::report_job() const {
  auto job = make_report_job(*ctx_, *table_, order_, layout_name(), ui_->today());
  if (!job) return job;
  for (const auto& [name, texts] : layout_columns_) {
    job->columns.push_back(name);
    // Every row gets a cell for the added column, which keeps rows and column names in step. With
    // 5 rows and 3 texts, rows 4 and 5 get empty cells; texts beyond the last row are ignored. The
    // false marks the cell as not numeric.
    for (std::size_t i = 0; i < job->rows.size(); ++i)
      job->rows[i].push_back({i < texts.size() ? texts[i] : std::string(), false});
  }
  return job;
}

void OutputDialog::accept() {
  // Export returns before a job is built, so it works even when the layout file is missing.
  if (selected_ == OutputAction::Export) {
    export_xls();
    return;
  }
  auto job = report_job();
  if (!job) {
    ui_->stop_box(job.error());
    return;
  }
  if (selected_ == OutputAction::Preview)
    ui_->preview_report(*job);
  else
    ui_->print_report(*job);  // a cancelled printer choice prints nothing
}

// For A3, form "04A" with kind "Chuong" gives "Biểu 04A theo chương"; a kind outside the three
// adds no suffix. The other kinds use their label unchanged.
std::string OutputDialog::sheet_title() const {
  if (kind_ != Kind::A3) return label_;
  const std::string kind(text::trim(total_kind_));
  const char* by = kind == "DieuLuat" ? " theo điều luật"
                   : kind == "Chuong" ? " theo chương"
                   : kind == "Nhom"   ? " theo nhóm"
                                      : "";
  return "Biểu " + std::string(text::trim(form_)) + by;
}

void OutputDialog::export_xls() {
  // "Phần IA" leaves the whole export, messages included, to the caller's function. The test
  // matters because calling an empty std::function throws.
  if (kind_ == Kind::PartIA) {
    if (export_) export_(*ctx_, *ui_);
    return;
  }
  // A4 derives the file name afresh on every export and leaves it in the context. A3 takes kquaxls
  // as the context already holds it, so that must be set beforehand.
  if (kind_ == Kind::A4) ctx_->kquaxls = std::string(text::trim(ctx_->ketquaxls)) + ".xls";
  const session::LogicalPath target(std::string(text::trim(ctx_->kquaxls)));
  auto host = ctx_->fs.host(target);
  // A path that cannot be resolved becomes a failed status, so it shares the error handling below
  // with a failed write.
  Status written = host ? xls::write_table_xls(*host, *table_, order_, sheet_title())
                        : Status::failure(host.error());
  if (!written) {
    // A full disk or a read-only target gets its own message from the session and is not logged.
    // Other failures log the detailed error, while the user sees just the path.
    if (written.kind == ErrorKind::DiskFull || written.kind == ErrorKind::ReadOnly) {
      ui_->stop_box(
          session::fault_message(*ctx_, {written.kind, written.error, std::nullopt}, target));
      return;
    }
    files::FaultLog::write(target.str() + ": " + written.error);
    ui_->stop_box("Không ghi được tệp Excel " + target.str() + "!");
    return;
  }
  ui_->notice_box("Kết quả tệp Excel: " + target.str());
}

}  // namespace th::output
