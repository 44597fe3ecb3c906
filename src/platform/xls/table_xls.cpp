// The spreadsheet export of a table: the record bytes become the plain cells
// of a Sheet, texts decoded from TCVN3.
#include <string>

#include "platform/dbf/table.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "platform/xls/xls_writer.h"

namespace th::xls {

namespace {

CellValue cell_of(const dbf::Table& table, std::uint32_t recno, int field) {
  const dbf::Field& f = table.fields()[field];
  if (f.numeric()) {
    // A figure never keyed is blank in the file, and stays an empty cell.
    if (text::trim(table.raw(recno, field)).empty()) return std::monostate{};
    return table.number(recno, field);
  }
  const dbf::Value v = table.value(recno, field);
  switch (v.kind) {
    case dbf::Value::Kind::Logical:
      return std::string(v.logical ? "T" : "F");
    case dbf::Value::Kind::Null:
      return std::monostate{};
    default:
      return text::tcvn3_to_utf8(text::rtrim(v.text));
  }
}

}  // namespace

Status write_table_xls(const std::filesystem::path& file, const dbf::Table& table,
                       const std::vector<std::uint32_t>& order, std::string_view title) {
  std::vector<int> user_fields;
  Sheet sheet;
  for (std::size_t i = 0; i < table.fields().size(); ++i) {
    if (table.fields()[i].hidden()) continue;
    user_fields.push_back(static_cast<int>(i));
    sheet.columns.push_back(text::tcvn3_to_utf8(table.fields()[i].name));
  }
  if (order.size() + 1 > kMaxRows) {
    return Status::failure("Bảng " + table.path().string() + " có " + std::to_string(order.size()) +
                           " bản ghi, một trang tính .xls chứa tối đa 65535 bản ghi.");
  }
  sheet.rows.reserve(order.size());
  for (std::uint32_t recno : order) {
    std::vector<CellValue>& row = sheet.rows.emplace_back();
    row.reserve(user_fields.size());
    for (int f : user_fields) row.push_back(cell_of(table, recno, f));
  }
  return write_xls(file, sheet, title);
}

}  // namespace th::xls
