// tonghop-cli consolidate --form F --from DIR [--yes]: "Bổ sung nhiều tệp"
// without a window. DIR is a host path. The list of the folder's files prints
// as CSV file,office,form,period,records,outcome,reason; without --yes the
// outcomes say what would happen ("would append"), nothing is appended and
// the verb ends with status 1, as append does.
#include <cstdio>
#include <iostream>

#include "app/cli_forms.h"
#include "app/cli_verbs.h"
#include "entry/consolidate.h"
#include "output/output_dialog.h"
#include "platform/ui/console_ui.h"
#include "shell/consolidate_command.h"

namespace th::cli {

namespace {

void print_files(const std::vector<entry::FolderFile>& files, bool appended) {
  print_csv_row({"file", "office", "form", "period", "records", "outcome", "reason"});
  for (const auto& f : files)
    print_csv_row({f.name, f.parts ? f.parts->office : "", f.parts ? f.parts->form : "", f.period(),
                   std::to_string(f.records - f.deleted), entry::outcome_text(f, appended, true),
                   f.reason});
}

// Chooses the folder given, answers the list with --yes (else prints it and
// leaves), and prints the outcomes where the summary would be shown.
class ConsolidateUi : public ui::ConsoleUi {
 public:
  ConsolidateUi(std::filesystem::path from, bool yes)
      : ui::ConsoleUi(std::cerr), from_(std::move(from)), yes_(yes) {}

  std::optional<std::filesystem::path> choose_folder(std::string_view,
                                                     const std::filesystem::path&) override {
    return from_;
  }
  void run_dialog(ui::DialogModel& model) override {
    if (auto* list = dynamic_cast<entry::ConsolidateModel*>(&model)) {
      if (yes_) {
        files_ = list->files();
        list->agree();
      } else {
        print_files(list->files(), false);
        list->leave();
        declined_ = true;
      }
      return;
    }
    if (auto* summary = dynamic_cast<output::OutputDialog*>(&model)) {
      print_files(files_, !entry::accepted(files_).empty());
      summary->leave();
      return;
    }
    ui::ConsoleUi::run_dialog(model);
  }
  /// True when the list was left without the user's yes.
  bool declined() const { return declined_; }

 private:
  std::filesystem::path from_;
  bool yes_;
  bool declined_ = false;
  std::vector<entry::FolderFile> files_;
};

}  // namespace

int verb_consolidate(const Args& args) {
  const auto form = args.option("form");
  const auto from = args.option("from");
  if (!form || !is_form_number(*form) || !from) return kUsage;
  session::Context ctx{files::Workspace(args.root)};
  ctx.sobieu = *form;
  ConsolidateUi ui(std::filesystem::absolute(*from), args.flag("yes"));
  shell::bosung_nhieu_tep(ctx, ui);
  return ui.declined() ? kError : status_of(ui);
}

}  // namespace th::cli
