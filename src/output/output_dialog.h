#pragma once
// The output dialogs through which every print, preview and spreadsheet
// export passes: the caller hands over the current table in its order, the
// user previews, prints or exports it as often as wanted and leaves.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/report/report_job.h"
#include "platform/result.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::output {

/// What "1. Chấp nhận" does.
enum class OutputAction { Preview, Print, Export };

/// One option of the dialog's option group.
struct OutputOption {
  OutputAction action;
  std::string text;        ///< "Hãy cho xem"
  std::string access_key;  ///< the ASCII letter of text that selects it; empty for none
};

/// Captions of the two buttons, shared by the four dialogs.
namespace buttons {
inline constexpr const char* accept = "1. Chấp nhận";
inline constexpr const char* accept_tip = "Nhận lựa chọn";
inline constexpr const char* leave = "0. Thoát";
inline constexpr const char* leave_tip = "Thoát khỏi chức năng này";
}  // namespace buttons

/// The model of in-a3_excel, xem_in_a4-excel, inphan1a_a4-excel and frm_xem_in.
class OutputDialog : public ui::DialogModel {
 public:
  enum class Kind { A3, A4, PartIA, PreviewPrint };
  /// The export of the inter-agency report "Phần IA", which writes a rearranged table of its own.
  using Export = std::function<void(session::Context&, ui::Ui&)>;

  /// The A3 dialog of the totals: the layout follows kind (loaibieu) and form
  /// number where they are known, else the proposed one.
  static OutputDialog in_a3_excel(session::Context& ctx, ui::Ui& ui, const dbf::Table& table,
                                  std::vector<std::uint32_t> order, std::string proposed_layout,
                                  std::string kind, std::string form);
  /// The A4 dialog: exports to ketquaxls + ".xls".
  static OutputDialog xem_in_a4_excel(session::Context& ctx, ui::Ui& ui, const dbf::Table& table,
                                      std::vector<std::uint32_t> order, std::string layout,
                                      std::string label);
  /// The dialog of the inter-agency report "Phần IA": its export is given by the caller.
  static OutputDialog inphan1a_a4_excel(session::Context& ctx, ui::Ui& ui, const dbf::Table& table,
                                        std::vector<std::uint32_t> order, std::string layout,
                                        std::string label, Export export_table);
  /// The preview/print dialog, without export.
  static OutputDialog frm_xem_in(session::Context& ctx, ui::Ui& ui, const dbf::Table& table,
                                 std::vector<std::uint32_t> order, std::string layout,
                                 std::string label);

  std::string dialog_name() const override;
  Kind kind() const { return kind_; }
  /// Window title: "Xem/In biểu cỡ A3", "Xem/In biểu A4" or "Xem/In biểu".
  std::string caption() const;
  /// The first label: "Chọn điều khiển:" (A3) or "Lựa chọn:".
  std::string prompt() const;
  /// The second label: tenbieuin (A3) or the label text handed over.
  const std::string& label() const { return label_; }
  /// The options in their order, the first selected when the dialog opens.
  const std::vector<OutputOption>& options() const { return options_; }

  OutputAction selected() const { return selected_; }
  /// Selects an option; an action the dialog does not offer is ignored.
  void select(OutputAction action);
  /// "1. Chấp nhận": performs the selected action; the dialog stays open.
  void accept();
  /// "0. Thoát": closes the dialog.
  void leave() { closed_ = true; }
  bool closed() const { return closed_; }

  /// A column that preview and print show beside the table's own fields,
  /// texts[i] on the i-th row in the dialog's order; the export leaves it out.
  void add_layout_column(std::string name, std::vector<std::string> texts);

  /// The layout that preview and print use now.
  std::string layout_name() const;
  /// The job of preview and print, or the message naming a missing layout file.
  Result<report::ReportJob> report_job() const;
  /// The table handed over and its order.
  const dbf::Table& table() const { return *table_; }
  const std::vector<std::uint32_t>& order() const { return order_; }

 private:
  OutputDialog(Kind kind, session::Context& ctx, ui::Ui& ui, const dbf::Table& table,
               std::vector<std::uint32_t> order, std::string layout, std::string label);
  void export_xls();
  // The name of the exported sheet: the A3 dialog's form and kind of total
  // ("Biểu 01A theo điều luật"), else the label ("Biểu 1C").
  std::string sheet_title() const;

  Kind kind_;
  session::Context* ctx_;
  ui::Ui* ui_;
  const dbf::Table* table_;
  std::vector<std::uint32_t> order_;
  std::string layout_;
  std::string label_;
  std::string total_kind_, form_;  // A3: loaibieu and form number
  Export export_;                  // of "Phần IA"
  std::vector<std::pair<std::string, std::vector<std::string>>> layout_columns_;
  std::vector<OutputOption> options_;
  OutputAction selected_ = OutputAction::Preview;
  bool closed_ = false;
};

/// The layout the A3 dialog uses for a kind of total and a form number; the
/// proposal when the pair is not one of the system's.
std::string a3_layout(const std::string& kind, const std::string& form,
                      const std::string& proposed);

}  // namespace th::output
