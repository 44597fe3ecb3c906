#pragma once
// What an append from another office's file is about to do, said before it
// happens: how many records come, which form, period and office the source's
// name gives against the data file's, and what would be lost or cut.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/ui/ui.h"
#include "tables/forms.h"

namespace th::entry {

/// The parts of a data file's name: "H01A0609.F05" is prefix H, form 01A,
/// month 06, year 09, office 05.
struct DataFileName {
  std::string prefix, form, month, year, office;
};

/// The parts of a file name made by the naming rules of the data files
/// (letters compared without regard to case); nothing for another name.
std::optional<DataFileName> parse_data_file_name(std::string_view file_name);

/// The exchange check of one append.
struct ExchangeCheck {
  std::uint32_t records = 0;                ///< records of the source
  std::uint32_t deleted = 0;                ///< of which marked for deletion: not appended
  std::optional<DataFileName> source_name;  ///< what the source's name gives
  std::vector<std::string> differences;     ///< what differs from the data file, one line each
  dbf::AppendReview review;                 ///< what stands in the way of the append
  std::uint32_t known = 0;               ///< records to append whose unit and key the data file has
  std::vector<std::string> first_known;  ///< the first few of them, "05 - 100"
  std::string key_word;                  ///< what the key is called: "điều luật", "dòng"
  /// The confirmation text shown to the user.
  std::string text(std::string_view source_file, std::string_view data_file) const;
};

/// Compares the source with the data file of form it is to be appended to.
ExchangeCheck exchange_check(const dbf::Table& source, std::string_view source_file,
                             const dbf::Table& data, std::string_view data_file,
                             const tables::Form& form);

/// Another office's file read as a source of an append to data, a data file
/// of form: the table, or why it cannot be one, to follow the file's name in
/// a message (" không phải là bảng DBF đọc được"); missing set when there is
/// no such file.
struct SourceRead {
  std::optional<dbf::Table> table;
  std::string why;
  bool missing = false;
};
SourceRead read_source(const std::filesystem::path& file, const dbf::Table& data,
                       const tables::Form& form);

/// What of the review refuses the whole file, to follow the file's name in a
/// message (" bị hỏng: bản ghi số 3 ...", ": trường c1 ..."); empty when
/// nothing does.
std::string refusal_reason(const dbf::AppendReview& review);

/// The confirmation "xacnhan_bosung": the exchange check's text, "1. Đồng ý" and "0. Thoát".
class ExchangeConfirmModel : public ui::DialogModel {
 public:
  /// The two buttons; the leading digit is the access key.
  static constexpr const char* kAgree = "1. Đồng ý";
  static constexpr const char* kLeave = "0. Thoát";

  explicit ExchangeConfirmModel(std::string text) : text_(std::move(text)) {}
  std::string dialog_name() const override { return "xacnhan_bosung"; }

  /// The text of the check.
  const std::string& text() const { return text_; }
  /// "Đồng ý": the append goes ahead.
  void agree() { agreed_ = closed_ = true; }
  /// "Thoát": nothing is appended.
  void leave() { closed_ = true; }
  bool agreed() const { return agreed_; }
  bool closed() const { return closed_; }

 private:
  std::string text_;
  bool agreed_ = false;
  bool closed_ = false;
};

}  // namespace th::entry
