#include "platform/xls/xls_writer.h"

#include "platform/files/workspace.h"
#include "platform/xls/compound_file.h"

namespace th::xls {

Status write_xls(const std::filesystem::path& file, const Sheet& sheet) {
  Result<std::string> stream = workbook_stream(sheet);
  if (!stream) return Status::failure(stream.error());
  // A failed or interrupted export leaves the old file whole.
  const Status s = files::write_file_atomically(file, compound_file("Workbook", *stream));
  if (!s) return Status::failure("Không ghi được tệp " + file.string() + ": " + s.error, s.kind);
  return Status::success();
}

}  // namespace th::xls
