/*
 * Rewrites unit and article codes in data files to one spelling. The normalised_ functions work on
 * a single field's bytes and return a value only when it differs from the stored one; the
 * normalise_ functions run them over every record of an open table. The file-level functions open
 * the table, apply the pass that suits the form and save if something changed.
 */
#include "entry/normalise.h"

#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::entry {

namespace {

bool is_d_stroke(char c) {
  return c == kCapitalDStroke || c == kSmallDStroke;
}

// A value as the field holds it: left-aligned, blank-padded to width.
std::string padded(std::string_view v, std::size_t width) {
  // Also cuts a value longer than the width.
  std::string out(v.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// The three steps for a four-character code, each reading the field as the
// step before left it.
std::string four_character_article(std::string_view stored, std::string_view code) {
  // Reached only with a trimmed code of four characters, so stored is not empty. In a field of
  // width 4, \"0210\" becomes \"210 \", and \"0099\" becomes \"099 \" and then \"99  \".
  const std::size_t width = stored.size();
  // The first three characters are lowered too, so that a second run, which
  // lowers the whole field, finds nothing left to change.
  std::string v = stored.back() == kCapitalDStroke
                      ? padded(text::lower(code.substr(0, 3)) + kSmallDStroke, width)
                      : text::lower(stored);
  if (v.front() == '0') v = padded(std::string_view(v).substr(1), width);
  if (text::trim(v).size() == 3 && v.front() == '0') v = padded(v.substr(1, 2), width);
  return v;
}

// Returning nothing for an equal value spares the write, so a file already in order is not marked
// as changed by these passes.
std::optional<std::string> changed(std::string value, std::string_view stored) {
  if (value == stored) return std::nullopt;
  return value;
}

Result<dbf::Table> open_data_file(session::Context& ctx, const files::LogicalPath& path) {
  return tables::open_table(ctx.fs, path, dbf::Mode::Buffered);
}

// Closes the table in either case, but writes it only when a record was changed.
void save(dbf::Table& data) {
  if (data.dirty()) data.save_all();
  data.close();
}

}  // namespace

std::optional<std::string> normalised_unit(std::string_view stored) {
  const auto code = text::trim(stored);
  // Blank fields and codes of two or more characters stay as they are; \"5 \" and \" 5\" both
  // become \"05\".
  if (code.size() != 1) return std::nullopt;
  return changed(padded("0" + std::string(code), stored.size()), stored);
}

std::optional<std::string> normalised_article(std::string_view stored) {
  // Guards the calls to stored.back() further down, which need at least one byte.
  if (stored.empty()) return std::nullopt;
  const auto code = text::trim(stored);
  const std::size_t width = stored.size();
  // The length is that of the trimmed code, while results are padded to the full field. At width
  // 4, \" 12 \" becomes \"12  \" and \"012 \" becomes \"12  \"; blank, one-character and longer
  // codes are left alone.
  switch (code.size()) {
    case 2:
      return changed(padded(code, width), stored);
    case 3:
      if (code.front() == '0') return changed(padded(code.substr(1), width), stored);
      // Lowered with the đ, so that a second run finds nothing left to change.
      if (is_d_stroke(stored.back()))
        return changed(padded(text::lower(code.substr(0, 2)) + kSmallDStroke, width), stored);
      return changed(padded(text::lower(code), width), stored);
    case 4:
      return changed(four_character_article(stored, code), stored);
    default:
      return std::nullopt;
  }
}

void normalise_unit_codes(dbf::Table& data) {
  const int dv = data.field("dv");
  for (std::uint32_t r = 1; r <= data.record_count(); ++r)
    if (auto v = normalised_unit(data.raw(r, dv))) data.set_text(r, dv, *v);
}

// Units and articles are handled in two separate passes; neither reads the other's field, so their
// order does not affect the result.
void normalise_codes(dbf::Table& data) {
  normalise_unit_codes(data);
  const int dl = data.field("dl");
  for (std::uint32_t r = 1; r <= data.record_count(); ++r)
    if (auto v = normalised_article(data.raw(r, dl))) data.set_text(r, dl, *v);
}

void normalise_form_codes(const tables::Form& form, dbf::Table& data) {
  if (form.by_line())
    normalise_unit_codes(data);
  else
    normalise_codes(data);
}

void hople_madvmadl(session::Context& ctx, ui::Ui& ui, const files::LogicalPath& path) {
  if (!ctx.fs.exists(path)) {
    ui.stop_box("Không có tệp " + path.str() + "!");
    return;
  }
  auto data = open_data_file(ctx, path);
  // A file that exists but cannot be opened raises an exception, unlike a missing one, which ends
  // in a message.
  if (!data) throw dbf::Error(data.error());
  normalise_codes(*data);
  save(*data);
}

void hople_madv_a1(session::Context& ctx, const files::LogicalPath& path) {
  if (!ctx.fs.exists(path)) return;
  auto data = open_data_file(ctx, path);
  if (!data) throw dbf::Error(data.error());
  normalise_unit_codes(*data);
  save(*data);
}

void normalise_data_file(session::Context& ctx, ui::Ui& ui, const files::LogicalPath& path) {
  const tables::Form* form = tables::find_form(text::trim(ctx.sobieu));
  // The form number is trimmed before the search; an unknown one leaves the file unopened.
  if (!form) return;
  if (form->by_line())
    hople_madv_a1(ctx, path);
  else
    hople_madvmadl(ctx, ui, path);
}

}  // namespace th::entry
