#pragma once
// The blank forms of the system menu's "2. In mẫu biểu": each form printed
// without figures on its own layout, from a print table Cot.dbf built for the
// occasion and erased afterwards.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::shell {

/// What one blank form prints.
struct BlankForm {
  std::string_view form;           ///< the form number it prints: "01A", ..., "01C"
  std::string_view template_file;  ///< the structure of Cot.dbf (A.dbf, B.dbf, C.dbf)
  int rows;                        ///< empty rows of the paper form (01C: one per line)
  std::string_view tenbieuin;      ///< "In mẫu biểu: 1A"
  std::string_view loaibieu;       ///< "Mẫu biểu 1A"; empty for 01C
  std::string_view phan;           ///< the form number the layouts are told
  std::string_view layout;         ///< "B1A_mau_A3"
};

/// The blank form of a form number; nullptr for another text.
const BlankForm* blank_form(std::string_view form);

/// The print table of a blank form, open, with the order the layout prints it in.
struct BlankTable {
  dbf::Table cot;
  std::vector<std::uint32_t> order;
};

/// Sets the working context as the blank form's command does and builds
/// Cot.dbf (for 01C by way of Tam.dbf, which is erased again). A missing
/// template, line table or layout gives a stop box naming it and nothing.
std::optional<BlankTable> build_blank_form(session::Context& ctx, ui::Ui& ui,
                                           const BlankForm& blank);

/// Erases what a blank form leaves in the data directory: Cot.dbf and Tam.dbf.
void erase_blank_form_tables(const session::Context& ctx);

/// The blank form in the preview/print dialog; nothing remains of its tables afterwards.
void print_blank_form(session::Context& ctx, ui::Ui& ui, const BlankForm& blank);

/// "1. Biểu 01A" ... "5. Biểu 09": the blank form in the preview/print dialog.
void inmau_01a(session::Context& ctx, ui::Ui& ui);
void inmau_01b(session::Context& ctx, ui::Ui& ui);
void inmau_01c(session::Context& ctx, ui::Ui& ui);
void inmau_07(session::Context& ctx, ui::Ui& ui);
void inmau_09(session::Context& ctx, ui::Ui& ui);

}  // namespace th::shell
