#pragma once
// The code lookup "tracuu": a list of one reference table, code and name, from
// which the user confirms a row. The chosen code goes back through TDma; an
// empty TDma means that nothing was chosen.
#include <cstddef>
#include <optional>
#include <string>

#include "entry/lookup_rows.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::entry {

class TracuuModel : public ui::DialogModel {
 public:
  /// The caption of the dialog.
  static constexpr const char* kTitle = "Tra cứu mã ";

  /// A lookup over rows, already in the caller's order; TDma is set empty.
  TracuuModel(session::Context& ctx, LookupRows rows);
  std::string dialog_name() const override { return "tracuu"; }

  /// The rows in the order shown.
  const LookupRows& rows() const { return rows_; }
  /// Enter or a double click on row: TDma becomes its trimmed code and the
  /// lookup closes. A row outside the list changes nothing.
  void choose(std::size_t row);
  /// The row confirmed; nothing while none was (closing from the title bar).
  std::optional<std::size_t> chosen() const { return chosen_; }

 private:
  session::Context& ctx_;
  LookupRows rows_;
  std::optional<std::size_t> chosen_;
};

/// Opens the lookup on rows and gives the TCVN3 bytes of the chosen code;
/// nothing when it was closed without a choice. An empty list is not opened
/// (nothing could be chosen from it): the caller decides what follows.
std::optional<std::string> tracuu(session::Context& ctx, ui::Ui& ui, LookupRows rows);

}  // namespace th::entry
