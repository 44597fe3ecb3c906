#include "session/fault_message.h"

#include "platform/dbf/table.h"
#include "platform/files/fault_log.h"
#include "platform/files/temporary_names.h"

namespace th::session {

namespace {

// The table that a temporary file stands in for: the user knows the table,
// never the name of our file beside it.
files::LogicalPath without_temporary_suffix(const files::LogicalPath& file) {
  const std::string name = file.filename();
  if (!files::temporary_name(name)) return file;
  const auto at = name.rfind(".tmp");
  const auto stem = name.rfind(".~");
  const auto cut = at != std::string::npos ? at : stem;
  return file.parent() / name.substr(0, cut);
}

}  // namespace

std::string fault_message(const Context& ctx, std::string_view what) {
  const auto file = ctx.fs.logical_in(what);
  if (!file) return std::string(what);
  files::FaultLog::write(what);
  return "Không đọc hoặc ghi được tệp " + without_temporary_suffix(*file).str() +
         " (chi tiết ghi trong tệp " + ctx.paths.fault_log.str() + ")";
}

std::string fault_message(const Context& ctx, const std::exception& e) {
  const auto* table_error = dynamic_cast<const dbf::Error*>(&e);
  if (table_error && table_error->kind() != ErrorKind::Other)
    if (const auto file = ctx.fs.logical_in(e.what()))
      return fault_message(ctx, ErrorData{table_error->kind(), e.what(), std::nullopt}, *file);
  return fault_message(ctx, std::string_view(e.what()));
}

std::string fault_message(const Context& ctx, const ErrorData& error,
                          const files::LogicalPath& file) {
  if (error.kind == ErrorKind::Other || error.kind == ErrorKind::Rule)
    return fault_message(ctx, std::string_view(error.text));
  files::FaultLog::write(file.str() + ": " + error.text);
  const std::string shown = without_temporary_suffix(file).str();
  const std::string details = " (chi tiết ghi trong tệp " + ctx.paths.fault_log.str() + ")";
  switch (error.kind) {
    case ErrorKind::DiskFull:
      return "Không ghi được tệp " + shown +
             ": không còn chỗ ghi (đĩa đã đầy hoặc tệp đã tới giới hạn kích thước)" + details + "!";
    case ErrorKind::ReadOnly:
      return "Không ghi được tệp " + shown + ": thư mục " + file.parent().str() +
             " chỉ cho đọc, không cho ghi" + details + "!";
    case ErrorKind::Damaged:
      return "Tệp " + shown + " bị hỏng, không đọc được" + details + "!";
    default:
      return "Không có tệp " + shown + "!";
  }
}

}  // namespace th::session
