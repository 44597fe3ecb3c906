#include "entry/entry_form.h"

#include "tables/forms.h"

namespace th::entry {

namespace {

// The most column boxes the dialog has: the 34 of forms 01A and 01B.
constexpr int kAllColumns = 34;

}  // namespace

EntryForm entry_form(const session::Context& ctx) {
  const tables::Form* form = tables::find_form(ctx.sobieu);
  if (form && form->by_line())
    return {std::string(form->entry_dialog),
            std::string(form->key_field()),
            ctx.paths.key_list(*form),
            std::string(form->key_list_field()),
            "STT dòng",
            "STT dòng trước",
            "STT Dòng trước: ",
            true,
            form->figures};
  return {form ? std::string(form->entry_dialog) : "frmcapnhat_dulieu",
          "dl",
          ctx.paths.tepdieuluat,
          "DL",
          "Điều luật",
          "Điều luật trước:",
          "Điều luật trước: ",
          false,
          form && form->figures <= kAllColumns ? form->figures : kAllColumns};
}

}  // namespace th::entry
