#include "entry/entry_form.h"

#include <algorithm>

#include "tables/forms.h"

namespace th::entry {

namespace {

// The most column boxes the dialog has: the 34 of forms 01A and 01B.
constexpr int kAllColumns = 34;

}  // namespace

EntryForm entry_form(const session::Context& ctx) {
  const tables::Form* found = tables::find_form(ctx.sobieu);
  const tables::Form& form = found ? *found : tables::forms().front();
  const bool by_line = form.by_line();
  return {std::string(form.entry_dialog),
          std::string(form.key_field()),
          ctx.paths.key_list(form),
          std::string(form.key_list_field()),
          std::string(form.key_label()),
          by_line ? "STT dòng trước" : "Điều luật trước:",
          by_line ? "STT Dòng trước: " : "Điều luật trước: ",
          by_line,
          std::min(form.figures, kAllColumns)};
}

}  // namespace th::entry
