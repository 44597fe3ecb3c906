// tonghop-cli append --form F --from FILE [--yes] and backup --form F --to DIR:
// the exchange commands of the form-family menus without a window. FILE and
// DIR are host paths; the messages go to standard error in their order.
#include <cstdio>
#include <iostream>

#include "app/cli_forms.h"
#include "app/cli_verbs.h"
#include "entry/append_file.h"
#include "entry/backup_model.h"
#include "entry/exchange_check.h"
#include "platform/ui/console_ui.h"
#include "session/khoi_tao_bien.h"

namespace th::cli {

namespace {

// Picks the file given on the command line and answers the exchange check:
// "Đồng ý" with --yes, else "Thoát" after its text is shown. A stop box or
// a check left unanswered ends the verb with status 1.
class AppendUi : public ui::ConsoleUi {
 public:
  AppendUi(std::filesystem::path from, bool yes)
      : ui::ConsoleUi(std::cerr), from_(std::move(from)), yes_(yes) {}

  std::optional<std::filesystem::path> open_file(std::string_view) override { return from_; }
  void run_dialog(ui::DialogModel& model) override {
    auto* confirm = dynamic_cast<entry::ExchangeConfirmModel*>(&model);
    if (!confirm) {
      ui::ConsoleUi::run_dialog(model);
      return;
    }
    std::fprintf(stderr, "%s\n", confirm->text().c_str());
    if (yes_) {
      confirm->agree();
    } else {
      confirm->leave();
      failed_ = true;
    }
  }
  void stop_box(std::string_view text, std::string_view title = {}) override {
    failed_ = true;
    ui::ConsoleUi::stop_box(text, title);
  }
  /// True when the command ended at an error message or without the user's yes.
  bool failed() const { return failed_; }

 private:
  std::filesystem::path from_;
  bool yes_;
  bool failed_ = false;
};

}  // namespace

int verb_append(const Args& args) {
  const auto form = args.option("form");
  const auto from = args.option("from");
  if (!form || !is_form_number(*form) || !from) return kUsage;
  session::Context ctx{files::Workspace(args.root)};
  ctx.sobieu = *form;
  AppendUi ui(std::filesystem::absolute(*from), args.flag("yes"));
  entry::bosung_tep_khac(ctx, ui);
  return ui.failed() ? kError : kOk;
}

int verb_backup(const Args& args) {
  const auto form = args.option("form");
  const auto to = args.option("to");
  if (!form || !is_form_number(*form) || !to) return kUsage;
  session::Context ctx{files::Workspace(args.root)};
  ctx.sobieu = *form;
  ui::ConsoleUi ui;
  entry::set_up_backup(ctx);
  entry::BackupModel dialog(ctx, ui);
  dialog.set_folder(*to);
  return dialog.press_run() ? status_of(ui) : kError;
}

}  // namespace th::cli
