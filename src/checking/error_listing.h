#pragma once
// The error listings of the check-and-correct dialog: fTBaoLoi.dbf in the
// form data directory, one line per finding (unit, article, text), between a
// head line and a closing line; the viewer shows it on the layout rptTBaoLoi
// and erases it. Building the full listing also brings every record's error
// code up to date.
#include <cstdint>
#include <string>
#include <vector>

#include "checking/check_command.h"
#include "checking/listing_writer.h"
#include "checking/single_rules.h"
#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"
#include "tables/forms.h"

namespace th::checking {

/// Texts of the listings.
namespace listing {
inline constexpr const char* head_all = " --------  Kiểm tra mọi lỗi. --------";
inline constexpr const char* head_restricted = " --------  Kiểm tra giới hạn bản ghi";
inline constexpr const char* head_duplicates = " --------  Kiểm tra lặp bản ghi. --------";
inline constexpr const char* duplicate = "<-- Lặp bản ghi.";
inline constexpr const char* missing_unit = "Mã ĐV";
inline constexpr const char* missing_article = "Mã ĐL";
inline constexpr const char* competence = "Thẩm quyền điều luật";
inline constexpr const char* closing = " Kết thúc kiểm tra sai mã, sai số liệu.";
inline constexpr const char* closing_duplicates = "  Kết thúc kiểm tra Lặp bản ghi.";
inline constexpr const char* rule_joint = "  ;;  ";
inline constexpr const char* no_error = "Chúc mừng bạn: dữ liệu không có lỗi!";
/// The same for form 01C, with a comma.
inline constexpr const char* no_error_01c = "Chúc mừng bạn, dữ liệu không có lỗi!";
inline constexpr const char* no_duplicate = "Không bị lặp, bấm Enter tiếp tục!";
/// Width of cot3: 80 in the full listing of the article forms and of the
/// relation check (01C: its own, in the table of forms), 40 in the
/// duplicates-only listing.
inline constexpr int text_width = 80, duplicates_text_width = 40;

/// The message of a listing that found nothing: no_error, or no_error_01c
/// for a form keyed by line.
inline const char* no_error_of(const tables::Form& form) {
  return form.by_line() ? no_error_01c : no_error;
}
}  // namespace listing

/// The records the full listing writes: every one with an error ("Mọi lỗi"),
/// or only those without skip mark ("Giới hạn lỗi"); duplicates are listed in both.
enum class ListingScope { AllErrors, Restricted };

/// prgtaotbaoloi (form 01C: prgtaotbaoloi_bieu1c): writes the full listing of
/// the session's data file in the given scope and rewrites every record's
/// error code, after a duplicate pass of its own. While the records are as
/// the session's check left them, it takes the check's findings and marks
/// and judges again only what they leave open. cot3 is as wide as the form
/// says and a rule line holds the rule's text as the form shows it (01C: from
/// its 27th character on). The changes stay in the table's buffer.
/// Tells progress how far it is; ui::Cancelled, the codes untouched, when
/// the person cancels.
void prgtaotbaoloi(session::Context& ctx, CheckSession& s, SingleRules& rules, ListingScope scope,
                   ui::Progress& progress);
/// prgtaotbaoloi without a progress display.
void prgtaotbaoloi(session::Context& ctx, CheckSession& s, SingleRules& rules, ListingScope scope);

/// The duplicates-only listing, after a duplicate pass; with no duplicate it
/// shows "Không bị lặp, bấm Enter tiếp tục!" in a plain box, writes nothing
/// and gives false.
bool write_duplicates_listing(session::Context& ctx, ui::Ui& ui, CheckSession& s);

/// The records of a listing in the viewer's order: the unit-article key of
/// cot1 and cot2, lines of equal key as written.
std::vector<std::uint32_t> listing_order(const dbf::Table& listing);

/// The viewer once a listing has lines to show: the listing on rptTBaoLoi
/// through frm_xem_in, then fTBaoLoi.dbf erased, being built afresh each time.
void show_listing(session::Context& ctx, ui::Ui& ui);

/// prgtruoc_xem_in_loi: a listing of two lines found nothing (the message
/// nothing_found, "Chúc mừng bạn: dữ liệu không có lỗi!" unless told); any
/// other is shown; the file is erased.
void prgtruoc_xem_in_loi(session::Context& ctx, ui::Ui& ui,
                         std::string_view nothing_found = listing::no_error);

}  // namespace th::checking
