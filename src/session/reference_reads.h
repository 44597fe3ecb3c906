#pragma once
// Readings of the office record and the current period that the start-up,
// the selection and the working-file set-up share. Texts come back as UTF-8.
#include <optional>
#include <string>

#include "session/context.h"

namespace th::session {

/// The first record of User.dbf, each field as stored (decoded, untrimmed).
struct OfficeRecord {
  std::string madv, tendv, diadanh, vien_truon, canbo, tencq, cdanh1;
};

/// The first record of User.dbf; nothing when it holds none. Throws
/// dbf::Error naming the table when it cannot be read, or when its office
/// code is refused (office_code_fault).
std::optional<OfficeRecord> read_office(const Context& ctx);

/// The message that refuses the office code of User.dbf, named, when it is
/// not one to three letters or digits; nothing for a good code or no record.
/// Throws dbf::Error naming the table when it cannot be read.
std::optional<std::string> office_code_fault(const Context& ctx);

/// Sets tenvientruong, cblapbieu, ctencq and cchucdanh from the office record.
void take_office_names(Context& ctx, const OfficeRecord& office);

/// The stored period of DotTKnay.dbf (Thang_Nay, Nam_Nay, decoded, untrimmed).
struct StoredPeriod {
  std::string thang_nay, nam_nay;
};

/// The record of DotTKnay.dbf; nothing when it holds none. Throws dbf::Error
/// naming the table when it cannot be read.
std::optional<StoredPeriod> read_stored_period(const Context& ctx);

/// dtk1 from DotTKnay.dbf: "6 tháng / năm 2009"; unset when no period is stored.
void read_dtk1(Context& ctx);

/// The delivered unit table the unit list of an office is built from:
/// huyen.dbf at a district office (code below 50), Phong.dbf at a province one.
const LogicalPath& unit_table(const Context& ctx);

/// The last two characters of a text (the whole text when shorter).
std::string last_two(std::string_view s);

}  // namespace th::session
