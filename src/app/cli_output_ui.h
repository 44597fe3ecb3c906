#pragma once
// The user of an output dialog in tonghop-cli: once the verb's dialog opens,
// the verb shows what it holds, then the table is exported and the layout
// rendered to a PDF when asked for, and the dialog is left. Other dialogs
// and every message behave as in ConsoleUi.
#include <filesystem>
#include <functional>
#include <optional>

#include "output/output_dialog.h"
#include "platform/ui/console_ui.h"

namespace th::cli {

class OutputUi : public ui::ConsoleUi {
 public:
  /// What the verb shows of the dialog's table.
  using Show = std::function<void(output::OutputDialog&)>;
  /// Plays the dialog of that kind: show, then "Tạo tệp excel" when xls,
  /// then the layout to pdf when given.
  OutputUi(output::OutputDialog::Kind kind, bool xls, std::optional<std::filesystem::path> pdf,
           Show show);

  void run_dialog(ui::DialogModel& model) override;
  void stop_box(std::string_view text, std::string_view title = {}) override;

  /// True once the dialog was reached.
  bool shown() const { return shown_; }
  /// True when the export or the PDF failed.
  bool failed() const { return failed_; }

 private:
  void render(output::OutputDialog& dialog);

  output::OutputDialog::Kind kind_;
  bool xls_;
  std::optional<std::filesystem::path> pdf_;
  Show show_;
  bool shown_ = false, exporting_ = false, failed_ = false;
};

/// Prints the data notes tbaoa, tbaob, tbaoc of the inter-agency reports as
/// name=value lines, values trimmed at the right.
void print_notes(const session::Context& ctx);

/// Prints the dialog's table as CSV: its field names, then its rows in order.
void print_dialog_table(const output::OutputDialog& dialog);

}  // namespace th::cli
