#pragma once
// The texts of memo fields, which the table holds as block numbers of a
// memo file beside it: a .dbt for dBASE III and IV, a .fpt for FoxPro and
// Visual FoxPro. The memo file is read whole, like its table.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/dbf/table.h"
#include "platform/result.h"

namespace th::dbf {

/// The memo file of one table.
class MemoFile {
 public:
  /// The memo file that belongs to table: same name, extension .fpt or .dbt
  /// (found without regard to case). A missing or unreadable file is an
  /// error that names the file looked for.
  static Result<MemoFile> open_for(const Table& table);
  /// Where the memo file of the table at path lies or would lie.
  static std::filesystem::path path_for(const std::filesystem::path& table, Variant variant);

  /// The memo of field (type M) in record recno: its bytes as stored;
  /// nothing when the field points at no memo; an error naming the record,
  /// the field and the block when the block is not in the file.
  Result<std::optional<std::string>> text(const Table& table, std::uint32_t recno, int field) const;

  /// The block a memo field points at, 0 for none.
  static std::uint64_t block_of(const Table& table, std::uint32_t recno, int field);

 private:
  enum class Kind { DBase3, DBase4, FoxPro };
  MemoFile(std::filesystem::path path, Kind kind, std::string bytes, std::uint32_t block_size)
      : path_(std::move(path)), kind_(kind), bytes_(std::move(bytes)), block_size_(block_size) {}
  std::filesystem::path path_;
  Kind kind_;
  std::string bytes_;
  std::uint32_t block_size_;
};

}  // namespace th::dbf
