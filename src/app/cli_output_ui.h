#pragma once
// The user of the output dialogs in tonghop-cli: prints the dialog's table
// as CSV, exports and renders what was asked for, then leaves the dialog.
#include <filesystem>
#include <optional>
#include <string_view>

#include "output/output_dialog.h"
#include "platform/ui/console_ui.h"

namespace th::cli {

class OutputDialogUi : public ui::ConsoleUi {
 public:
  /// xls: "Xuất ra Excel" once the table is printed; pdf: the layout rendered to that file.
  OutputDialogUi(bool xls, std::optional<std::filesystem::path> pdf);

  /// An output dialog is played as above; any other dialog needs a window.
  void run_dialog(ui::DialogModel& model) override;
  /// Every stop box but the export's closing message counts as a failure.
  void stop_box(std::string_view text, std::string_view title = {}) override;

  /// True once an output dialog was reached.
  bool shown() const { return shown_; }
  /// True when an export or the PDF failed.
  bool failed() const { return failed_; }

 private:
  void render(output::OutputDialog& dialog);

  bool xls_;
  std::optional<std::filesystem::path> pdf_;
  bool shown_ = false;
  bool failed_ = false;
};

}  // namespace th::cli
