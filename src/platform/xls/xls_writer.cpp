#include "platform/xls/xls_writer.h"

#include <fstream>
#include <system_error>

#include "platform/xls/compound_file.h"

namespace th::xls {

Status write_xls(const std::filesystem::path& file, const Sheet& sheet) {
  Result<std::string> stream = workbook_stream(sheet);
  if (!stream) return Status::failure(stream.error());
  // The workbook goes to a new file beside the old one, renamed over it only
  // once complete: a failed or interrupted export leaves the old file whole.
  std::filesystem::path temp = file;
  temp += ".new~";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) write_compound_file(out, "Workbook", *stream);
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return Status::failure("Không ghi được tệp " + file.string() + ".");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return Status::failure("Không ghi được tệp " + file.string() + ": " + ec.message() + ".");
  }
  return Status::success();
}

}  // namespace th::xls
