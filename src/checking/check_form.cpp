#include "checking/check_form.h"

#include "platform/text/xbase_text.h"

namespace th::checking {

std::optional<files::LogicalPath> rule_table_of(const session::Context& ctx) {
  const auto form = text::trim(ctx.sobieu);
  const auto& p = ctx.paths;
  if (form == "01A") return p.tepquitac01a;
  if (form == "01B") return p.tepquitac01b;
  if (form == "07") return p.tepquitac07;
  if (form == "09") return p.tepquitac09;
  return std::nullopt;
}

std::optional<CheckForm> check_form(const session::Context& ctx) {
  const auto form = std::string(text::trim(ctx.sobieu));
  if (form == session::k::cphan_a1)
    return CheckForm{form,  "sttdong", ctx.paths.tepquitaca1, ctx.paths.tepdong_1c, "sttdong",
                     false, false};
  auto rules = rule_table_of(ctx);
  if (!rules) return std::nullopt;
  return CheckForm{form, "dl", *rules, ctx.paths.tepdieuluat, "DL", true, true};
}

DataFields DataFields::of(const dbf::Table& data, std::string_view code_field) {
  return DataFields{data.field("dv"), data.field(code_field), data.field("loi")};
}

}  // namespace th::checking
