#pragma once
// tonghop --print-test FILE: the window program's self-test for an installed
// copy. With the main window open it selects period 6/2009 and form 01A,
// totals the data file by article and prints the totals through the window
// program's printer into the PDF file, then ends; nothing asks anything.
#include <QString>
#include <string>

#include "platform/ui/qt_ui.h"
#include "session/context.h"

namespace th::app {

/// The window's Ui with its output dialogs answered "print" and the print
/// going to a PDF file; a message goes to standard error instead of a box.
class PrintTestUi : public ui::QtUi {
 public:
  PrintTestUi(ui::QtMainWindow& window, ui::ViewTable views, QString pdf);

  void run_dialog(ui::DialogModel& model) override;
  bool print_report(const report::ReportJob& job) override;
  void stop_box(std::string_view text, std::string_view title = {}) override;

  /// True once the report was printed and no message stopped anything.
  bool passed() const { return printed_ && !stopped_; }

 private:
  QString pdf_;
  bool printed_ = false, stopped_ = false;
};

/// Runs the self-test over the workspace of ctx; the exit status of the program.
int print_test(session::Context& ctx, PrintTestUi& ui);

}  // namespace th::app
