#pragma once
// "Bổ sung nhiều tệp": a province office receives one data file per district
// for each form and period. Every file of a folder named as the data files
// are is checked as one append would check it, listed with what was found,
// and those the user accepts are appended to the data file in one write with
// its normalisation: after a kill, all of them are in or none. What was
// appended is kept in the history, so that the next consolidation knows a
// file it has taken before.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "entry/exchange_check.h"
#include "platform/ui/ui.h"
#include "session/context.h"
#include "tables/forms.h"

namespace th::entry {

/// What becomes of a file of the folder.
enum class Outcome { Append, Refused, Skipped };

/// One file of the folder and what its check found.
struct FolderFile {
  std::filesystem::path path;
  std::string name;                   ///< the file's name
  std::optional<DataFileName> parts;  ///< what the name gives, when it follows the rule
  std::string office_name;            ///< from the unit tables; empty when they lack the code
  bool current_period = false;        ///< the name's month and year are the data file's
  std::uint32_t records = 0, deleted = 0;
  std::uint32_t bad_figures = 0;         ///< records whose figures are not numbers
  std::uint32_t known = 0;               ///< records whose unit and key the data file holds
  std::vector<std::string> differences;  ///< fields lacking or cut, as the exchange check says
  std::string digest;                    ///< SHA-256 of the file, hex
  std::string taken_before;              ///< "đã bổ sung ngày ..." when it or its like was
  Outcome outcome = Outcome::Skipped;
  std::string reason;    ///< why it is refused or skipped
  bool included = true;  ///< the user may leave an appendable file out
  /// The period as the name gives it, "06/09".
  std::string period() const;
};

/// Every regular file of folder, in name order, checked against the data
/// file data of the current form and period (ctx after khoi_tao_bien).
std::vector<FolderFile> survey_folder(const session::Context& ctx, const tables::Form& form,
                                      const dbf::Table& data, const std::filesystem::path& folder);

/// The files to append: those with outcome Append that are included.
std::vector<const FolderFile*> accepted(const std::vector<FolderFile>& files);

/// Appends the accepted files to data (open buffered), normalises the codes
/// of the whole file and writes it once, the history noting each file.
/// Gives the records appended.
std::uint32_t append_folder(const tables::Form& form, dbf::Table& data,
                            const std::vector<FolderFile>& files);

/// The dialog frm_bosung_nhieutep: the survey's list, each appendable file
/// with a box to leave it out, "1. Đồng ý" and "0. Thoát".
class ConsolidateModel : public ui::DialogModel {
 public:
  static constexpr const char* kTitle = "Bổ sung nhiều tệp";
  static constexpr const char* kAgree = "1. Đồng ý";
  static constexpr const char* kLeave = "0. Thoát";

  explicit ConsolidateModel(std::vector<FolderFile> files) : files_(std::move(files)) {}
  std::string dialog_name() const override { return "frm_bosung_nhieutep"; }

  const std::vector<FolderFile>& files() const { return files_; }
  /// Leaves the i-th file out or takes it in again; only appendable files.
  void include(std::size_t i, bool on);
  /// The text of the i-th file's row beside its name: what the check found.
  std::string summary(std::size_t i) const;
  void agree() { agreed_ = closed_ = true; }
  void leave() { closed_ = true; }
  bool agreed() const { return agreed_; }
  bool closed() const { return closed_; }

 private:
  std::vector<FolderFile> files_;
  bool agreed_ = false, closed_ = false;
};

/// The summary table of a consolidation at cot: one row per file (tep,
/// donvi, tendv, bieu, ky, sobg, ketqua, lydo), outcomes as shown.
dbf::Table write_summary(const std::vector<FolderFile>& files, bool appended,
                         const std::filesystem::path& cot);

/// The outcome as the summary and tonghop-cli say it: "appended", "would
/// append", "refused", "skipped" (tonghop-cli), or in Vietnamese.
std::string outcome_text(const FolderFile& file, bool appended, bool english);

/// "Bổ sung nhiều tệp" of the form-family menus: the folder, the list, the
/// one write, then the summary in the A3 dialog.
void bosung_nhieu_tep(session::Context& ctx, ui::Ui& ui);

}  // namespace th::entry
