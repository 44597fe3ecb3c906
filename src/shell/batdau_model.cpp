#include "shell/batdau_model.h"

#include <algorithm>

#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "session/reference_reads.h"
#include "tables/open_table.h"

namespace th::shell {

namespace {

std::string trimmed_text(const dbf::Table& t, std::uint32_t r, int f) {
  return text::tcvn3_to_utf8(text::trim(t.text(r, f)));
}

// A text whose length is not 2 gets one leading "0".
std::string two_chars(const std::string& s) {
  return s.size() == 2 ? s : "0" + s;
}

}  // namespace

BatdauModel::BatdauModel(session::Context& ctx) : ctx_(ctx) {
  {
    auto t = tables::open_table_or_throw(ctx.fs, ctx.paths.tepkythongke, dbf::Mode::ReadOnly);
    const int ky = t.field("Ky_Thang"), tn = t.field("Tu_Ngay"), tt = t.field("Tu_Thang"),
              dn = t.field("Den_Ngay"), dt = t.field("Den_Thang");
    // The order holds positions from 0 while records count from 1, hence the i + 1 in each read.
    const auto order =
        text::numeric_order(t.record_count(), [&](std::uint32_t i) { return t.raw(i + 1, ky); });
    for (auto i : order)
      periods_.push_back({trimmed_text(t, i + 1, ky), trimmed_text(t, i + 1, tn),
                          trimmed_text(t, i + 1, tt), trimmed_text(t, i + 1, dn),
                          trimmed_text(t, i + 1, dt)});
  }
  {
    auto t = tables::open_table_or_throw(ctx.fs, ctx.paths.dsmautk, dbf::Mode::ReadOnly);
    const int mau = t.field("MauTK");
    for (auto i :
         text::numeric_order(t.record_count(), [&](std::uint32_t i) { return t.raw(i + 1, mau); }))
      forms_.push_back(trimmed_text(t, i + 1, mau));
  }
  // The first match wins. Without one month_ stays empty and the list shows no entry.
  for (std::size_t i = 0; i < periods_.size(); ++i)
    if (text::texts_equal(periods_[i].ky_thang, text::trim(ctx.thang))) {
      month_ = i;
      break;
    }
  for (std::size_t i = 0; i < forms_.size(); ++i)
    if (text::texts_equal(forms_[i], text::trim(ctx.sobieu))) {
      form_ = i;
      break;
    }
  // Not opened read-only like the two tables above, since press_continue may append the first
  // record to it.
  dottknay_ = tables::open_table_or_throw(ctx.fs, ctx.paths.tepdottknay);
  if (dottknay_->record_count() > 0) {
    const auto thang = trimmed_text(*dottknay_, 1, dottknay_->field("Thang_Nay"));
    const auto nam = trimmed_text(*dottknay_, 1, dottknay_->field("Nam_Nay"));
    choosers_shown_ = thang.empty();
    ctx.dtk = thang + " th/" + nam;
  }
}

std::vector<std::string> BatdauModel::months() const {
  std::vector<std::string> out;
  for (const auto& p : periods_) out.push_back(p.ky_thang);
  return out;
}

void BatdauModel::choose_month(std::size_t index) {
  if (index >= periods_.size()) return;
  month_ = index;
  ctx_.thang = periods_[index].ky_thang;
}

void BatdauModel::set_year(int year) {
  // A year of 2020 is kept as 2015. nam gets all four digits here; press_continue later cuts it to
  // two.
  year_ = std::clamp(year, kFirstYear, kLastYear);
  ctx_.nam = std::to_string(year_);
}

void BatdauModel::choose_form(std::size_t index) {
  if (index >= forms_.size()) return;
  form_ = index;
  ctx_.sobieu = forms_[index];
}

bool BatdauModel::type_form_char(char c) {
  for (std::size_t i = 0; i < forms_.size(); ++i)
    if (!forms_[i].empty() && forms_[i].front() == c) {
      choose_form(i);
      return true;
    }
  return false;
}

void BatdauModel::press_continue() {
  std::string year = std::to_string(year_);
  std::string key = month_ ? periods_[*month_].ky_thang : std::string();
  const int thang_nay = dottknay_->field("Thang_Nay"), nam_nay = dottknay_->field("Nam_Nay");
  // An empty table takes the chosen month and year as its first record. Otherwise record 1
  // overrules whatever was chosen, and both key and year are replaced by the stored values.
  if (dottknay_->record_count() == 0) {
    const auto r = dottknay_->append_blank();
    dottknay_->set_text(r, thang_nay, text::tcvn3(key));
    dottknay_->set_text(r, nam_nay, year);
  } else {
    key = trimmed_text(*dottknay_, 1, thang_nay);
    year = session::last_two(trimmed_text(*dottknay_, 1, nam_nay));
  }
  ctx_.thang = key;
  // Record 1 exists on either path by now. This has to read it before the table is closed and
  // dropped below.
  ctx_.dtk = trimmed_text(*dottknay_, 1, thang_nay) + " th/" + trimmed_text(*dottknay_, 1, nam_nay);
  dottknay_->close();
  dottknay_.reset();

  Period found;
  const auto value = text::numeric_value(key);
  for (const auto& p : periods_)
    if (text::numeric_value(p.ky_thang) == value) {
      found = p;
      break;
    }
  const std::string tu_ngay = two_chars(found.tu_ngay), tu_thang = two_chars(found.tu_thang),
                    den_ngay = two_chars(found.den_ngay), den_thang = two_chars(found.den_thang);
  // The year has four digits if it was just stored but two if it was read back, so "09" is made
  // "2009" here.
  if (year.size() == 2) year = "20" + year;
  // Months padded to two characters compare correctly as text. A period from 01 to 06 starts in
  // the year it ends; one from 10 to 03 ending in 2010 starts in 2009.
  const std::string start_year =
      tu_thang < den_thang ? year : std::to_string(text::numeric_value(year) - 1);
  ctx_.tu_ngay = tu_ngay + "/" + tu_thang + "/" + start_year;
  ctx_.den_ngay = den_ngay + "/" + den_thang + "/" + year;
  ctx_.dunam = year;
  // "2009" gives "09". The size test keeps substr from throwing on a year shorter than two
  // characters.
  ctx_.nam = year.size() > 2 ? year.substr(2) : std::string();
  closed_ = true;
}

void BatdauModel::press_exit() {
  ctx_.thoat = true;
  if (dottknay_) {
    dottknay_->close();
    dottknay_.reset();
  }
  closed_ = true;
}

}  // namespace th::shell
