#include "tables/open_table.h"

#include "platform/files/fault_log.h"

namespace th::tables {

Result<dbf::Table> open_table(const files::Workspace& fs, const files::LogicalPath& path,
                              dbf::Mode mode) {
  auto host = fs.host(path);
  if (!host) return Result<dbf::Table>::failure(host.error());
  auto table = dbf::Table::open(*host, mode);
  if (table) return table;
  // The engine's words name the host path: they go to the log, the message
  // names the table as the offices know it.
  files::FaultLog::write(path.str() + ": " + table.error());
  std::error_code ec;
  if (!std::filesystem::exists(*host, ec))
    return Result<dbf::Table>::failure("Không có tệp " + path.str() + "!");
  return Result<dbf::Table>::failure("Tệp " + path.str() + " bị hỏng hoặc không đọc được!");
}

dbf::Table open_table_or_throw(const files::Workspace& fs, const files::LogicalPath& path,
                               dbf::Mode mode) {
  auto table = open_table(fs, path, mode);
  if (!table) throw dbf::Error(table.error());
  return std::move(table).value();
}

}  // namespace th::tables
