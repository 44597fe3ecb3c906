#include "tables/open_table.h"

namespace th::tables {

Result<dbf::Table> open_table(const files::Workspace& fs, const files::LogicalPath& path,
                              dbf::Mode mode) {
  auto host = fs.host(path);
  if (!host) return Result<dbf::Table>::failure(host.error());
  auto table = dbf::Table::open(*host, mode);
  if (!table) return Result<dbf::Table>::failure(path.str() + ": " + table.error());
  return table;
}

dbf::Table open_table_or_throw(const files::Workspace& fs, const files::LogicalPath& path,
                               dbf::Mode mode) {
  auto table = open_table(fs, path, mode);
  if (!table) throw dbf::Error(table.error());
  return std::move(table).value();
}

}  // namespace th::tables
