#include "checking/exit_list.h"

#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::checking {

namespace {

constexpr const char* kDataFileField = "tepdulieu";

// True when every entry of the list names the data file.
bool made_for(const dbf::Table& list, const files::LogicalPath& data_file) {
  const int field = list.field_index(kDataFileField);
  if (field < 0) return false;
  for (std::uint32_t i = 1; i <= list.record_count(); ++i)
    if (text::trim(list.raw(i, field)) != data_file.str()) return false;
  return true;
}

}  // namespace

void write_exit_list(const session::Context& ctx, const std::vector<std::uint32_t>& records) {
  // Ten digits hold any record number a table can have.
  auto list = dbf::Table::create(ctx.fs.host_or_throw(ctx.paths.tepbgxoa),
                                 {{"sobg", 'N', 10, 0}, {kDataFileField, 'C', 100, 0}});
  if (!list) throw dbf::Error(list.error());
  list->set_mode(dbf::Mode::Buffered);  // written once, whole
  for (const auto r : records) {
    const auto at = list->append_blank();
    list->set_number(at, 0, r);
    list->set_text(at, 1, ctx.tepdulieu.str());
  }
  list->save_all();
  list->close();
}

void prgloaibobg(session::Context& ctx) {
  const auto& list_path = ctx.paths.tepbgxoa;
  if (!ctx.fs.exists(list_path)) return;
  std::vector<std::uint32_t> records;
  {
    auto list = tables::open_table_or_throw(ctx.fs, list_path, dbf::Mode::ReadOnly);
    if (made_for(list, ctx.tepdulieu)) {
      const int sobg = list.field("sobg");
      for (std::uint32_t i = 1; i <= list.record_count(); ++i)
        records.push_back(static_cast<std::uint32_t>(std::max(list.number(i, sobg), 0.0)));
    }
    list.close();
  }
  ctx.fs.erase(list_path);
  if (records.empty()) return;
  auto data = tables::open_table_or_throw(ctx.fs, ctx.tepdulieu);
  for (const auto r : records)
    // A number that names no record of the file is passed over.
    if (r >= 1 && r <= data.record_count()) data.set_deleted(r, true);
  data.pack();
  data.close();
}

void erase_exit_list(const session::Context& ctx) {
  ctx.fs.erase(ctx.paths.tepbgxoa);
}

}  // namespace th::checking
