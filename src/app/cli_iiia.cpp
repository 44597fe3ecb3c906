// tonghop-cli iiia [--form 01A|01B] [--import FILE] [--notes] [--xls]
// [--pdf FILE]: Phần IIIA of the inter-agency report without a window. The
// 4A import is answered "1. Có nhập" with FILE (a host path) when --import is
// given, "0. Không nhập" otherwise; while the A4 dialog would be open, the 15
// rows of LN3A_Ex are printed as SoTT,c1,...,c8, or with --notes the three
// data notes; --xls writes BLN3AH.xls, --pdf the layout LN3A. A FILE that
// could not be imported leaves the 4A file as it was and the exit status 1.
#include "app/cli_forms.h"
#include "app/cli_output_ui.h"
#include "app/cli_shell_verbs.h"
#include "app/cli_verbs.h"
#include "output/lienganh_iiia.h"
#include "output/nhapfile4a_model.h"

namespace th::cli {

namespace {

// Answers the 4A import as the command line says.
class IiiaUi : public OutputDialogUi {
 public:
  IiiaUi(std::optional<std::filesystem::path> import, bool xls,
         std::optional<std::filesystem::path> pdf, Show show)
      : OutputDialogUi(xls, std::move(pdf), std::move(show)), import_(std::move(import)) {}

  void run_dialog(ui::DialogModel& model) override {
    if (auto* question = dynamic_cast<output::Nhapfile4aModel*>(&model)) {
      if (import_)
        question->press_import();
      else
        question->press_skip();
      return;
    }
    OutputDialogUi::run_dialog(model);
  }
  std::optional<std::filesystem::path> open_file(std::string_view) override {
    importing_ = true;
    return import_;
  }
  // After the file is chosen, a stop box before the import's closing notice
  // tells why the 4A file was not replaced.
  void stop_box(std::string_view text, std::string_view title = {}) override {
    if (importing_) {
      importing_ = false;
      import_failed_ = true;
    }
    OutputDialogUi::stop_box(text, title);
  }
  void notice_box(std::string_view text, std::string_view title = {}) override {
    if (text == kImportDone) importing_ = false;
    OutputDialogUi::notice_box(text, title);
  }

  /// True when the file given could not be imported.
  bool import_failed() const { return import_failed_; }

 private:
  static constexpr std::string_view kImportDone = "Kết thúc cập nhật!";
  std::optional<std::filesystem::path> import_;
  bool importing_ = false, import_failed_ = false;
};

}  // namespace

int verb_iiia(const Args& args) {
  const std::string form = args.option("form").value_or("01A");
  if (!is_relation_form(form)) return kUsage;
  std::optional<std::filesystem::path> pdf, import;
  if (auto p = args.option("pdf")) pdf = std::filesystem::absolute(*p);
  if (auto p = args.option("import")) import = std::filesystem::absolute(*p);
  const bool notes = args.flag("notes");

  session::Context ctx{files::Workspace(args.root)};
  IiiaUi ui(import, args.flag("xls"), pdf, [&](output::OutputDialog& dialog) {
    if (notes)
      print_notes(ctx);
    else
      print_dialog_table(dialog);
  });
  if (!select_headless(ctx, ui, form, std::nullopt, std::nullopt)) return kError;
  output::baocao_lienganh_iiia(ctx, ui);
  return ui.shown() && !ui.failed() && !ui.import_failed() ? status_of(ui) : kError;
}

}  // namespace th::cli
