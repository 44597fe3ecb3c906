#pragma once
// Code normalisation of statistical data files: a one-character unit code
// gets a leading zero; an article code is left-aligned, lower-cased and
// stripped of leading zeros. Records are never rejected and neither the
// figures nor the error code are touched: codes that are still wrong are the
// checks' business.
#include <optional>
#include <string>
#include <string_view>

#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "session/context.h"
#include "tables/forms.h"

namespace th::entry {

/// TCVN3 bytes of the capital and the small letter D with stroke.
inline constexpr char kCapitalDStroke = '\xA7';
inline constexpr char kSmallDStroke = '\xAE';

/// The new value of a unit field: "0" and the code when the trimmed code is
/// one character long; nothing when the field stays as it is.
std::optional<std::string> normalised_unit(std::string_view stored);
/// The new value of an article field (stored: the whole field, blanks
/// included), blank-padded to the same width; nothing when it stays.
std::optional<std::string> normalised_article(std::string_view stored);

/// Normalises dv and dl of every record in stored order, records marked for
/// deletion included.
void normalise_codes(dbf::Table& data);
/// Normalises dv alone in every record (form 01C).
void normalise_unit_codes(dbf::Table& data);
/// The normalisation of form's kind over data: normalise_codes for a form
/// keyed by article, normalise_unit_codes for one keyed by line.
void normalise_form_codes(const tables::Form& form, dbf::Table& data);

/// Forms 01A, 01B, 07, 09: normalises the data file at path; a missing file
/// gives the stop message "Không có tệp " + path + "!" and nothing else.
void hople_madvmadl(session::Context& ctx, ui::Ui& ui, const files::LogicalPath& path);
/// Form 01C: normalises the unit codes of the data file at path; a missing
/// file is passed over in silence.
void hople_madv_a1(session::Context& ctx, const files::LogicalPath& path);
/// The normalisation that the commands of the context's form run on path:
/// hople_madvmadl for a form keyed by article, hople_madv_a1 for one keyed
/// by line. Nothing for a form number that is no form.
void normalise_data_file(session::Context& ctx, ui::Ui& ui, const files::LogicalPath& path);

}  // namespace th::entry
