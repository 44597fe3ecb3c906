#include "session/history_table.h"

#include "platform/dbf/table.h"
#include "platform/files/fault_log.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "session/change_history.h"

namespace th::session {

namespace {

// One field per part of an entry, in the order the CSV of the history has.
struct Column {
  dbf::FieldSpec field;
  std::string history::Entry::*text;
};

const std::vector<Column>& columns() {
  using E = history::Entry;
  static const std::vector<Column> all = {
      {{"thoigian", 'C', 19, 0}, &E::time}, {{"taikhoan", 'C', 30, 0}, &E::account},
      {{"may", 'C', 30, 0}, &E::machine},   {{"donvi", 'C', 3, 0}, &E::office},
      {{"lenh", 'C', 80, 0}, &E::command},  {{"bang", 'C', 80, 0}, &E::table},
      {{"sobanghi", 'N', 10, 0}, nullptr},  {{"dv", 'C', 5, 0}, &E::unit},
      {{"ma", 'C', 10, 0}, &E::key},        {{"truong", 'C', 30, 0}, &E::field},
      {{"cu", 'C', 254, 0}, &E::old_value}, {{"moi", 'C', 254, 0}, &E::new_value},
  };
  return all;
}

// A text as the table holds it: TCVN3, a character it lacks (an account's
// name, say) written as "?" so that the rest of the entry is kept.
std::string table_text(const std::string& utf8) {
  if (auto bytes = text::utf8_to_tcvn3(utf8)) return std::move(bytes).value();
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t n = 1;
    while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
    auto one = text::utf8_to_tcvn3(utf8.substr(i, n));
    out += one ? one.value() : "?";
    i += n;
  }
  return out;
}

}  // namespace

Status write_history_table(const std::filesystem::path& file,
                           const std::vector<history::Entry>& entries) {
  std::vector<dbf::FieldSpec> fields;
  for (const auto& c : columns()) fields.push_back(c.field);
  auto table = dbf::Table::create(file, fields);
  if (!table) return Status::failure(table.error());
  try {
    table->set_mode(dbf::Mode::Buffered);
    for (const auto& e : entries) {
      const auto r = table->append_blank();
      for (std::size_t i = 0; i < columns().size(); ++i) {
        const auto& c = columns()[i];
        if (c.text)
          table->set_text(r, static_cast<int>(i), table_text(e.*c.text));
        else
          table->set_number(r, static_cast<int>(i), e.recno);
      }
    }
    table->save_all();
  } catch (const dbf::Error& e) {
    return Status::failure(e.what());
  }
  return Status::success();
}

Result<std::vector<history::Entry>> read_history_table(const std::filesystem::path& file) {
  using R = Result<std::vector<history::Entry>>;
  auto table = dbf::Table::open(file, dbf::Mode::ReadOnly);
  if (!table) return R::failure(table.error());
  std::vector<history::Entry> out;
  try {
    std::vector<int> index;
    for (const auto& c : columns()) index.push_back(table->field(c.field.name));
    for (std::uint32_t r = 1; r <= table->record_count(); ++r) {
      history::Entry e;
      for (std::size_t i = 0; i < columns().size(); ++i) {
        const auto& c = columns()[i];
        if (c.text)
          e.*c.text = text::tcvn3_to_utf8(text::trim(table->raw(r, index[i])));
        else
          e.recno = static_cast<std::uint32_t>(table->number(r, index[i]));
      }
      e.imported = true;
      out.push_back(std::move(e));
    }
  } catch (const dbf::Error& e) {
    return R::failure(e.what());
  }
  return out;
}

std::filesystem::path history_table_beside(const std::filesystem::path& data_file) {
  auto name = data_file;
  name += ".LS";
  return name;
}

Status write_table_history(const Context& ctx, const LogicalPath& path,
                           const std::filesystem::path& copy) {
  history::Filter filter;
  filter.table = path.str();
  auto entries = read_history(ctx, filter);
  if (!entries) return Status::failure(entries.error());
  const auto file = history_table_beside(copy);
  if (const Status written = write_history_table(file, *entries); !written) {
    files::FaultLog::write(written.error);
    return Status::failure("Không ghi được lịch sử sửa đổi vào tệp " + file.string() + "!");
  }
  return Status::success();
}

Result<std::vector<history::Entry>> history_beside(const std::filesystem::path& picked) {
  const auto file = history_table_beside(picked);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::vector<history::Entry>{};
  auto entries = read_history_table(file);
  if (!entries) {
    files::FaultLog::write(entries.error());
    return Result<std::vector<history::Entry>>::failure(
        "Không đọc được lịch sử sửa đổi trong tệp " + file.string() + "!");
  }
  return entries;
}

}  // namespace th::session
