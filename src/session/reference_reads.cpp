#include "session/reference_reads.h"

#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "tables/data_file.h"
#include "tables/open_table.h"

namespace th::session {

namespace {

std::string field_text(const dbf::Table& t, std::uint32_t r, std::string_view name) {
  // A negative index stands for a column the table lacks; it gives an empty text here instead of a
  // fault.
  const int f = t.field_index(name);
  return f < 0 ? std::string() : text::tcvn3_to_utf8(t.text(r, f));
}

std::string trimmed(std::string_view s) {
  return std::string(text::trim(s));
}

std::optional<OfficeRecord> read_first_record(const Context& ctx) {
  auto t = tables::open_table_or_throw(ctx.fs, ctx.paths.tephethongduc, dbf::Mode::ReadOnly);
  if (t.record_count() == 0) return std::nullopt;
  return OfficeRecord{field_text(t, 1, "madv"),    field_text(t, 1, "tendv"),
                      field_text(t, 1, "diadanh"), field_text(t, 1, "vien_truon"),
                      field_text(t, 1, "canbo"),   field_text(t, 1, "tencq"),
                      field_text(t, 1, "cdanh1")};
}

std::optional<std::string> refusal(const Context& ctx, const std::optional<OfficeRecord>& office) {
  if (!office) return std::nullopt;
  // Only the test sees the code trimmed. The record keeps its padding, so callers trim the fields
  // they use.
  const auto code = text::trim(office->madv);
  if (tables::is_office_code(code)) return std::nullopt;
  return "Mã đơn vị \"" + std::string(code) + "\" trong tệp " + ctx.paths.tephethongduc.str() +
         " không dùng được: mã đơn vị gồm 1 đến 3 chữ cái hoặc chữ số!";
}

}  // namespace

std::optional<OfficeRecord> read_office(const Context& ctx) {
  auto office = read_first_record(ctx);
  if (auto fault = refusal(ctx, office)) throw dbf::Error(*fault);
  return office;
}

std::optional<std::string> office_code_fault(const Context& ctx) {
  return refusal(ctx, read_first_record(ctx));
}

void take_office_names(Context& ctx, const OfficeRecord& office) {
  ctx.tenvientruong = trimmed(office.vien_truon);
  ctx.cblapbieu = trimmed(office.canbo);
  ctx.ctencq = trimmed(office.tencq);
  ctx.cchucdanh = trimmed(office.cdanh1);
}

std::optional<StoredPeriod> read_stored_period(const Context& ctx) {
  auto t = tables::open_table_or_throw(ctx.fs, ctx.paths.tepdottknay, dbf::Mode::ReadOnly);
  if (t.record_count() == 0) return std::nullopt;
  return StoredPeriod{field_text(t, 1, "Thang_Nay"), field_text(t, 1, "Nam_Nay")};
}

void read_dtk1(Context& ctx) {
  const auto period = read_stored_period(ctx);
  if (!period) return;
  ctx.dtk1 = trimmed(period->thang_nay) + " tháng / năm " + trimmed(period->nam_nay);
}

// Counts bytes: "2009" gives "09" and "9" stays "9". The size test keeps the unsigned subtraction
// from wrapping round on shorter texts.
std::string last_two(std::string_view s) {
  return std::string(s.size() <= 2 ? s : s.substr(s.size() - 2));
}

const LogicalPath& unit_table(const Context& ctx) {
  return text::numeric_value(ctx.madv) < 50 ? ctx.paths.tepnhieudonvi : ctx.paths.tepphong;
}

}  // namespace th::session
