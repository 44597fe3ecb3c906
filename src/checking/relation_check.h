#pragma once
// The check of the 01A file against the 01B file of the same office and
// period: the relation rules of QT1A_1B.dbf are evaluated on every pair of
// records with the same unit and article, the 01B record selected and the
// 01A record under the alias a2, and every true rule is a line of the error
// listing. A pair present on one side only is compared with a record of
// zeros. Neither data file nor any error code changes: the working copies
// live in memory and are dropped at the end.
#include <optional>
#include <string_view>

#include "platform/files/workspace.h"
#include "platform/ui/ui.h"
#include "session/context.h"

namespace th::checking {

/// Texts of the relation check.
namespace relation {
inline constexpr const char* bieu = "01A - 01B";
inline constexpr const char* missing_01a_tinh = "Không có tệp 01A cấp Tỉnh: ";
inline constexpr const char* missing_01a_huyen = "Không có tệp 01A cấp Huyện: ";
inline constexpr const char* missing_01b_tinh = "Không có tệp 01B cấp Tỉnh: ";
inline constexpr const char* missing_01b_huyen = "Không có tệp 01B cấp Huyện: ";
inline constexpr const char* no_rules = "Không có các qui tắc so sánh hai biểu 1A - 1B!";
inline constexpr const char* head_start = " --------";
inline constexpr const char* head_end = ":  Kiểm tra quan he 1A - 1B --------";
inline constexpr const char* closing = " -------- Ket thuc kiểm tra quan he 1A - 1B --------";
}  // namespace relation

/// The 01A and 01B data files that belong together.
struct RelationPair {
  files::LogicalPath a2;  ///< the 01A file
  files::LogicalPath b;   ///< the 01B file
};

/// The pair of the current data file (tepdulieu, of form sobieu): its name
/// with the form part 01A or 01B, in the data directory of that form.
RelationPair relation_pair(const session::Context& ctx);

/// Steps 1 to 5 of prgqhe_01a_01b_1: cap and bieu set, both files and the
/// relation rules there, the rules loaded into ctx.rules. False after the
/// stop message that ends the command.
bool prepare_relation(session::Context& ctx, ui::Ui& ui, std::string_view level);

/// prgqhe_01a_01b_1: prepare_relation, then the relation dialog
/// frmkdongqhe_01a_01b.
void prgqhe_01a_01b_1(session::Context& ctx, ui::Ui& ui, std::string_view level);

/// prgqhe_01a_01b: writes the relation listing fTBaoLoi.dbf of the form data
/// directory from the pair and the loaded rules. A rule that cannot be
/// evaluated is reported once and counts as not true.
void prgqhe_01a_01b(session::Context& ctx, ui::Ui& ui);

/// "4. Kiểm tra quan hệ 01A - 01B, hiệu chỉnh từng bản ghi": the working
/// files at the district level, then prgqhe_01a_01b_1.
void kiemtra_quanhe_01a_01b(session::Context& ctx, ui::Ui& ui);

}  // namespace th::checking
