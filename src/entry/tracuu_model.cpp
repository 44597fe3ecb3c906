/*
 * Turns a reference table into sorted, decoded rows and runs the dialog that lets the user pick
 * one. The choice is held twice: as a row index in the model and as the decoded code in the
 * context's tdma. tracuu() reads both once the dialog has ended and returns the stored bytes of
 * that row, not the decoded text.
 */
#include "entry/tracuu_model.h"

#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"

namespace th::entry {

namespace {

// The user fields of a table in file order, hidden system fields left out.
std::vector<int> user_fields(const dbf::Table& table) {
  std::vector<int> out;
  const auto& fields = table.fields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (!fields[i].hidden()) out.push_back(static_cast<int>(i));
  return out;
}

}  // namespace

std::vector<LookupRow> lookup_rows(const dbf::Table& table, std::string_view order_field) {
  const int key = table.field(order_field);
  const std::vector<int> fields = user_fields(table);
  // The order holds indexes from 0 while records count from 1, hence i + 1 in each read: index 0
  // is record 1.
  const auto order = text::numeric_order(table.record_count(),
                                         [&](std::uint32_t i) { return table.raw(i + 1, key); });
  std::vector<LookupRow> rows;
  rows.reserve(order.size());
  for (const std::uint32_t i : order) {
    LookupRow row;
    if (!fields.empty()) {
      row.code_bytes = std::string(text::trim(table.raw(i + 1, fields[0])));
      row.code = text::tcvn3_to_utf8(row.code_bytes);
    }
    if (fields.size() > 1) row.name = text::tcvn3_to_utf8(text::rtrim(table.raw(i + 1, fields[1])));
    rows.push_back(std::move(row));
  }
  return rows;
}

TracuuModel::TracuuModel(session::Context& ctx, std::vector<LookupRow> rows)
    : ctx_(ctx), rows_(std::move(rows)) {
  ctx_.tdma.clear();
}

void TracuuModel::choose(std::size_t row) {
  if (row >= rows_.size()) return;
  chosen_ = row;
  ctx_.tdma = std::string(text::trim(rows_[row].code));
}

std::optional<std::string> tracuu(session::Context& ctx, ui::Ui& ui, std::vector<LookupRow> rows) {
  ctx.tdma.clear();
  if (rows.empty()) return std::nullopt;
  TracuuModel model(ctx, std::move(rows));
  ui.run_dialog(model);
  // A row with a blank code can be chosen but leaves tdma empty, and so counts as no choice.
  if (!model.chosen() || ctx.tdma.empty()) return std::nullopt;
  return model.rows()[*model.chosen()].code_bytes;
}

}  // namespace th::entry
