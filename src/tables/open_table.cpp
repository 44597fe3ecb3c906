/*
 * Turns logical paths into open tables and attaches the change watch to those opened for writing.
 * The watch source is one process-wide function, consulted at each such opening, so setting it
 * does not affect tables already open.
 */
#include "tables/open_table.h"

#include "platform/files/fault_log.h"
#include "tables/table_watch.h"

namespace th::tables {

namespace {

WatchSource& source() {
  // A local static is built on first use, so the source can be set even during static
  // initialisation.
  static WatchSource current;
  return current;
}

}  // namespace

void set_watch_source(WatchSource s) {
  source() = std::move(s);
}

std::shared_ptr<dbf::WriteWatch> watch_for(const files::LogicalPath& path,
                                           const dbf::Table& table) {
  // Calling an empty std::function would throw, hence the test first.
  return source() ? source()(path, table) : nullptr;
}

Result<dbf::Table> open_table(const files::Workspace& fs, const files::LogicalPath& path,
                              dbf::Mode mode) {
  auto host = fs.host(path);
  if (!host) return Result<dbf::Table>::failure(host.error());
  auto table = dbf::Table::open(*host, mode);
  if (table) {
    if (mode != dbf::Mode::ReadOnly) table->watch(watch_for(path, *table));
    return table;
  }
  // The engine's words name the host path: they go to the log, the message
  // names the table as the offices know it.
  files::FaultLog::write(path.str() + ": " + table.error());
  std::error_code ec;
  // The file is looked for only after opening has failed, to choose the message; with the
  // error_code overload a failing check does not throw and counts as a missing file.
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

// Takes a host path and bypasses open_table, so the watch source is not asked about this table.
dbf::Table create_whole_table(const std::filesystem::path& file,
                              const std::vector<dbf::FieldSpec>& fields) {
  auto created = dbf::Table::create(file, fields);
  if (!created) throw dbf::Error(created.error());
  dbf::Table table = std::move(created).value();
  table.set_mode(dbf::Mode::Buffered);
  return table;
}

}  // namespace th::tables
