#pragma once
// The user of the output dialogs in tonghop-cli: once an output dialog opens,
// the verb shows what it holds (by default its table as CSV), then the table
// is exported and the layout rendered to a PDF when asked for, and the dialog
// is left. Other dialogs and every message behave as in ConsoleUi.
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "output/output_dialog.h"
#include "platform/ui/console_ui.h"
#include "session/context.h"

namespace th::cli {

/// Prints the dialog's table as CSV: its field names, then its rows in order.
void print_dialog_table(const output::OutputDialog& dialog);

/// Prints the data notes tbaoa, tbaob, tbaoc of the inter-agency reports as
/// name=value lines, values trimmed at the right.
void print_notes(const session::Context& ctx);

class OutputDialogUi : public ui::ConsoleUi {
 public:
  /// What the verb shows of an output dialog.
  using Show = std::function<void(output::OutputDialog&)>;
  /// xls: "Tạo tệp excel" once the dialog is shown; pdf: the layout rendered to that file.
  OutputDialogUi(bool xls, std::optional<std::filesystem::path> pdf,
                 Show show = print_dialog_table);

  /// An output dialog is played as above; any other dialog needs a window.
  void run_dialog(ui::DialogModel& model) override;
  /// A stop box of the export other than its closing message is a failure.
  void stop_box(std::string_view text, std::string_view title = {}) override;

  /// True once an output dialog was reached.
  bool shown() const { return shown_; }
  /// True when an export or the PDF failed.
  bool failed() const { return failed_; }

 private:
  void render(output::OutputDialog& dialog);

  bool xls_;
  std::optional<std::filesystem::path> pdf_;
  Show show_;
  bool shown_ = false, exporting_ = false, failed_ = false;
};

}  // namespace th::cli
