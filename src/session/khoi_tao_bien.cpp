#include "session/khoi_tao_bien.h"

#include "platform/text/xbase_text.h"
#include "session/reference_reads.h"
#include "tables/data_file.h"
#include "tables/forms.h"

namespace th::session {

std::optional<LogicalPath> form_data_directory(const Paths& paths, std::string_view form) {
  const tables::Form* f = tables::find_form(form);
  if (!f) return std::nullopt;
  return paths.data_dir(*f);
}

void khoi_tao_bien(Context& ctx, std::string_view level, std::string_view form_given) {
  const std::string form(text::trim(form_given));
  ctx.cap = std::string(level);

  if (const auto period = read_stored_period(ctx)) {
    // With no period stored, thang and nam keep what the context already holds. A stored year
    // "2009" becomes "09".
    ctx.thang = std::string(text::trim(period->thang_nay));
    ctx.nam = last_two(text::trim(period->nam_nay));
  }
  const std::string month = tables::month_part(ctx.thang);

  // Without an office record the office values are empty and the names carry
  // the prefix "H" and the extension ".F" alone.
  const auto office = read_office(ctx);
  const std::string madv = office ? std::string(text::trim(office->madv)) : std::string();
  ctx.tendv = office ? std::string(text::trim(office->tendv)) + " (" + madv + ")" : std::string();
  ctx.cdiadanh = office ? office->diadanh : std::string();
  ctx.madv = tables::office_code_of(madv);

  // A form that is not found leaves pdata as it was, and the data file path below is then built on
  // that directory.
  if (auto dir = form_data_directory(ctx.paths, form)) ctx.pdata = *dir;
  const std::string prefix = tables::office_prefix(ctx.madv);
  ctx.tepdulieu = ctx.pdata / tables::data_file_name(prefix, form, month, ctx.nam, ctx.madv);
  ctx.teph = ctx.tepdulieu;
  ctx.tenbieuin = " ";
  ctx.ketquaxls = std::string(text::trim(ctx.paths.pxls.str())) + "\\B" + form + "H";
  ctx.teph_xxst = ctx.paths.pdata04a / tables::data_file_name("H4A1", "", month, ctx.nam, ctx.madv);
}

LogicalPath earlier_year_data_file(const Context& ctx) {
  const int year = static_cast<int>(text::numeric_value(ctx.nam));
  const std::string earlier = last_two(std::to_string(100 + (year + 99) % 100));
  return ctx.pdata / tables::data_file_name(tables::office_prefix(ctx.madv), text::trim(ctx.sobieu),
                                            tables::month_part(ctx.thang), earlier, ctx.madv);
}

}  // namespace th::session
