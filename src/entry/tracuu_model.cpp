/*
 * Runs the code lookup: the model records the confirmed row and puts its decoded code in TDma,
 * while the caller receives the stored bytes.
 */
#include "entry/tracuu_model.h"

#include "platform/text/xbase_text.h"

namespace th::entry {

TracuuModel::TracuuModel(session::Context& ctx, LookupRows rows)
    : ctx_(ctx), rows_(std::move(rows)) {
  ctx_.tdma.clear();
}

void TracuuModel::choose(std::size_t row) {
  if (row >= rows_.size()) return;
  chosen_ = row;
  ctx_.tdma = std::string(text::trim(rows_.code(row)));
}

std::optional<std::string> tracuu(session::Context& ctx, ui::Ui& ui, LookupRows rows) {
  ctx.tdma.clear();
  if (rows.empty()) return std::nullopt;
  TracuuModel model(ctx, std::move(rows));
  ui.run_dialog(model);
  // A confirmed row with a blank code leaves TDma empty and counts as no choice.
  if (!model.chosen() || ctx.tdma.empty()) return std::nullopt;
  return std::string(model.rows().code_bytes(*model.chosen()));
}

}  // namespace th::entry
