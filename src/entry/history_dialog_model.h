#pragma once
// The viewer of the history of changes, "Lịch sử sửa đổi": its filters (form,
// period, unit, article or line, days, command) and the entries they select,
// newest first. Opened from the system menu over the whole history, with its
// print and spreadsheet given by the caller; or from the check-and-correct
// and entry dialogs over the history of one record.
#include <functional>
#include <string>
#include <vector>

#include "platform/history/history_store.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::entry {

class HistoryDialogModel : public ui::DialogModel {
 public:
  /// Prints or exports the entries shown; empty where the dialog prints nothing.
  using Output = std::function<void(const std::vector<history::Entry>&)>;

  /// The whole history, every filter open.
  HistoryDialogModel(const session::Context& ctx, ui::Ui& ui, Output output);
  /// The history of one record of the table at path: its unit and article or line.
  static HistoryDialogModel of_record(const session::Context& ctx, ui::Ui& ui,
                                      const session::LogicalPath& table, const std::string& unit,
                                      const std::string& key);

  std::string dialog_name() const override { return "lichsu_suadoi"; }
  /// "Lịch sử sửa đổi", with the record's unit and key when it shows one record.
  std::string caption() const;
  /// True when the filters may be changed (not for one record's history).
  bool filters_shown() const { return record_table_.empty(); }
  bool output_shown() const { return static_cast<bool>(output_); }

  /// The filters, as typed: form (01A ...), month and year of the period, unit,
  /// article or line, first and last day (YYYY-MM-DD), the command's text.
  struct Filters {
    std::string form, month, year, unit, key, since, until, command;
  };
  const Filters& filters() const { return filters_; }
  void set_filters(Filters f) { filters_ = std::move(f); }

  /// "Lọc": reads the entries the filters select; a filter that cannot be
  /// used is said so and nothing changes.
  void press_filter();
  /// "In / Excel": hands the entries shown to the output.
  void press_output();
  void press_exit() { closed_ = true; }
  bool closed() const { return closed_; }

  /// The entries shown, newest first.
  const std::vector<history::Entry>& rows() const { return rows_; }
  /// The column captions of the grid, and the texts of one entry under them.
  static const std::vector<std::string>& column_captions();
  static std::vector<std::string> row_texts(const history::Entry& e);

 private:
  const session::Context& ctx_;
  ui::Ui& ui_;
  Output output_;
  Filters filters_;
  session::LogicalPath record_table_;
  std::vector<history::Entry> rows_;
  bool closed_ = false;
};

}  // namespace th::entry
