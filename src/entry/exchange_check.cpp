/*
 * Examines a source table against the data file it would be appended to, and puts the findings
 * into words; neither table is changed. read_source opens the file or says why it cannot serve,
 * and exchange_check then gathers counts, the append review, keys already held, and differences of
 * name and fields into one ExchangeCheck. ExchangeCheck::text makes the confirmation of that
 * result, while refusal_reason words the one finding that rules out a whole file. Keys are
 * compared in their normalised form, since the append is followed by the same normalisation.
 */
#include "entry/exchange_check.h"

#include <cctype>
#include <unordered_set>

#include "entry/normalise.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"

namespace th::entry {

namespace {

// False for an empty string, so a field named just "c" is no figure column. The cast is needed
// because isdigit is undefined for negative values, which bytes above 127 are where char is
// signed.
bool digits(std::string_view s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The figure fields c1, c2, ... of a table, by name.
std::vector<std::string> figure_fields(const dbf::Table& t) {
  std::vector<std::string> names;
  for (const auto& f : t.fields()) {
    const std::string name = text::lower(f.name);
    // "c1" and "C34" pass; "c" and "c1a" do not. Names are lowered first, so the case of the field
    // name does not matter.
    if (!f.hidden() && name.size() > 1 && name[0] == 'c' && digits(name.substr(1)))
      names.push_back(name);
  }
  return names;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// How many of the first known records the check names.
constexpr std::size_t kKnownShown = 5;

// The unit and key of a record as the normalisation that follows the append
// leaves them, so that "5" in the source meets "05" in the data file.
std::string key_of(const dbf::Table& t, std::uint32_t r, int dv, int key, bool article) {
  const auto unit_raw = t.raw(r, dv);
  const auto key_raw = t.raw(r, key);
  // A code the normalisation gives nothing for is compared as it stands, trimmed. Keys of the form
  // keyed by line never go through the article rule.
  const auto unit = normalised_unit(unit_raw);
  const auto code = article ? normalised_article(key_raw) : std::nullopt;
  // The separator keeps unit "1" with key "23" apart from unit "12" with key "3". find_known looks
  // for this same character when it shows a key, so the two must change together.
  return std::string(text::trim(unit ? *unit : unit_raw)) + '\x01' +
         std::string(text::trim(code ? *code : key_raw));
}

// The source's records to append whose unit and key the data file holds.
void find_known(const dbf::Table& source, const dbf::Table& data, const tables::Form& form,
                ExchangeCheck& check) {
  const int dv = data.field_index("dv"), key = data.field_index(form.key_field());
  const int sdv = source.field_index("dv"), skey = source.field_index(form.key_field());
  // Without both codes on both sides there is nothing to compare, and known stays 0.
  if (dv < 0 || key < 0 || sdv < 0 || skey < 0) return;
  const bool article = !form.by_line();
  std::unordered_set<std::string> held;
  for (std::uint32_t r = 1; r <= data.record_count(); ++r)
    if (!data.deleted(r)) held.insert(key_of(data, r, dv, key, article));
  // Only keys of the data file are in the set: a key repeated within the source alone is not
  // counted, while two source records with the same held key count as two.
  for (std::uint32_t r = 1; r <= source.record_count(); ++r) {
    if (source.deleted(r)) continue;
    const std::string k = key_of(source, r, sdv, skey, article);
    if (!held.count(k)) continue;
    // The first five are kept as text, while known goes on counting. Matching is done on the
    // stored bytes; only the shown copy is turned from TCVN3 into UTF-8.
    if (check.first_known.size() < kKnownShown) {
      std::string shown = k;
      shown.replace(shown.find('\x01'), 1, " - ");
      check.first_known.push_back(text::tcvn3_to_utf8(shown));
    }
    ++check.known;
  }
}

}  // namespace

// Traced on "h01a0609.f05": in capitals the ".F" is at position 8, the office is "05" and the stem
// "01A0609"; its last four characters give month "06" and year "09", and what precedes them is
// form "01A".
std::optional<DataFileName> parse_data_file_name(std::string_view file_name) {
  const std::string name = upper(file_name);
  const auto dot = name.rfind(".F");
  // A first letter of H or T also means that the dot is not at position 0, so dot - 1 below cannot
  // wrap round.
  if (dot == std::string::npos || name.size() < 2 || (name[0] != 'H' && name[0] != 'T'))
    return std::nullopt;
  const std::string office = name.substr(dot + 2);
  const std::string stem = name.substr(1, dot - 1);  // form + month + year
  // Five characters are the least a stem can have: one of the form and four of the period. This
  // also keeps the substr calls below in range.
  if (office.empty() || office.size() > 3 || stem.size() < 5) return std::nullopt;
  for (char c : office)
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
  const std::string form = stem.substr(0, stem.size() - 4);
  const std::string month = stem.substr(stem.size() - 4, 2), year = stem.substr(stem.size() - 2);
  // The form as the names spell it: find_form would also take " 01A" from "H 01A0609.F05".
  const tables::Form* known = tables::find_form(form);
  if (!known || known->code != form || !digits(month) || !digits(year)) return std::nullopt;
  return DataFileName{name.substr(0, 1), form, month, year, office};
}

ExchangeCheck exchange_check(const dbf::Table& source, std::string_view source_file,
                             const dbf::Table& data, std::string_view data_file,
                             const tables::Form& form) {
  ExchangeCheck check;
  check.records = source.record_count();
  for (std::uint32_t r = 1; r <= check.records; ++r) check.deleted += source.deleted(r) ? 1 : 0;
  // The review gets the same selection as the count above: a record marked for deletion is not
  // appended, so it must not hold up the others.
  check.review = data.review_append(source, [&](std::uint32_t r) { return !source.deleted(r); });
  check.key_word = form.key_word();
  find_known(source, data, form, check);
  check.source_name = parse_data_file_name(source_file);
  const auto data_name = parse_data_file_name(data_file);
  auto& diff = check.differences;
  // Form, period and office can be compared only when both names follow the rule. Each difference
  // gets its own line, so one file may give three.
  if (check.source_name && data_name) {
    const auto& s = *check.source_name;
    const auto& d = *data_name;
    if (s.form != d.form)
      diff.push_back("Tệp nguồn là biểu " + s.form + ", tệp dữ liệu là biểu " + d.form + ".");
    if (s.month != d.month || s.year != d.year)
      diff.push_back("Tệp nguồn thuộc kỳ " + s.month + "/" + s.year + ", tệp dữ liệu thuộc kỳ " +
                     d.month + "/" + d.year + ".");
    if (s.office != d.office)
      diff.push_back("Tệp nguồn của đơn vị " + s.office + ", tệp dữ liệu của đơn vị " + d.office +
                     ".");
  } else if (!check.source_name) {
    diff.push_back(
        "Tên tệp nguồn không theo quy tắc đặt tên tệp số liệu: không biết biểu, kỳ và "
        "đơn vị của nó.");
  }

  std::vector<std::string> lost;
  // The direction matters: a figure column only the source has would lose its figures, while one
  // only the data file has is not reported here.
  for (const auto& name : figure_fields(source))
    if (data.field_index(name) < 0) lost.push_back(name);
  if (!lost.empty())
    diff.push_back("Tệp dữ liệu không có các cột " + joined(lost) +
                   " của tệp nguồn: số liệu của các cột này sẽ bị mất.");

  for (const auto& f : data.fields()) {
    if (f.hidden()) continue;
    const int j = source.field_index(f.name);
    if (j < 0) continue;
    const auto& g = source.fields()[static_cast<std::size_t>(j)];
    // Only a wider source field is worth a line: 12 against 10 is reported, 10 against 12 is not.
    // Text that is too long is cut, but a number that does not fit stops the append, hence the two
    // endings.
    if (g.length <= f.length) continue;
    diff.push_back(
        "Trường " + f.name + " của tệp nguồn rộng " + std::to_string(g.length) +
        ", của tệp dữ liệu chỉ " + std::to_string(f.length) +
        (f.numeric() ? ": một số không vừa sẽ dừng việc bổ sung." : ": phần dài hơn sẽ bị cắt."));
  }
  return check;
}

// Gives exactly one of three results: missing set, why filled, or the table. The error_code
// overloads keep a failing file system query from throwing.
SourceRead read_source(const std::filesystem::path& file, const dbf::Table& data,
                       const tables::Form& form) {
  SourceRead read;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    read.missing = true;
    return read;
  }
  // The data file itself, under another spelling of its path too.
  if (std::filesystem::equivalent(file, data.path(), ec)) {
    read.why = " là chính tệp dữ liệu " + data.path().filename().string();
    return read;
  }
  auto source = dbf::Table::open(file, dbf::Mode::ReadOnly);
  if (!source) {
    read.why = " không phải là bảng DBF đọc được";
  } else if (source->field_index("dv") < 0 && source->field_index(form.key_field()) < 0) {
    // Either of the two fields is enough to be accepted; the file is turned away only when it has
    // neither.
    read.why = " không có trường dv hay " + std::string(form.key_field()) + " của tệp dữ liệu";
  } else {
    read.table = std::move(source).value();
  }
  return read;
}

std::string refusal_reason(const dbf::AppendReview& review) {
  // The first match wins, so a file with several faults is refused for one: broken records come
  // before a field without numbers, and that before a single bad figure.
  if (review.not_records)
    return " bị hỏng: bản ghi số " + std::to_string(review.first_not_record) +
           " không phải là một bản ghi (dấu xóa không hợp lệ)";
  if (!review.no_number_field.empty())
    return ": trường " + review.no_number_field +
           " không chứa số, mà trường đó của tệp dữ liệu là trường số";
  if (review.bad_figures)
    return ": bản ghi số " + std::to_string(review.first_bad_figure) + ", trường " +
           review.bad_field + " không phải là số của trường " + review.bad_field +
           " trong tệp dữ liệu";
  return {};
}

std::string ExchangeCheck::text(std::string_view source_file, std::string_view data_file) const {
  std::string t =
      "Bổ sung vào tệp " + std::string(data_file) + " từ tệp " + std::string(source_file) + ":\n";
  t += "- " + std::to_string(records) + " bản ghi";
  if (deleted)
    t += ", trong đó " + std::to_string(deleted) + " bản ghi đã đánh dấu xóa sẽ không được bổ sung";
  t += ".\n";
  if (source_name)
    t += "- Theo tên tệp: biểu " + source_name->form + ", kỳ " + source_name->month + "/" +
         source_name->year + ", đơn vị " + source_name->office + ".\n";
  if (review.bad_figures)
    t += "- " + std::to_string(review.bad_figures) +
         " bản ghi có số liệu không phải là số (bản ghi đầu tiên: số " +
         std::to_string(review.first_bad_figure) + ", trường " + review.bad_field +
         "): tệp này không bổ sung được.\n";
  if (known) {
    t += "- " + std::to_string(known) + " bản ghi có đơn vị và " + key_word +
         " đã có trong tệp dữ liệu (bổ sung sẽ làm lặp các bản ghi này): ";
    for (std::size_t i = 0; i < first_known.size(); ++i) t += (i ? "; " : "") + first_known[i];
    // With 7 known records the list shows 5 and ends in "; ..."; with 5 or fewer it is complete
    // and ends in a full stop.
    t += known > first_known.size() ? "; ...\n" : ".\n";
  }
  if (differences.empty()) {
    t += "Biểu, kỳ, đơn vị và các cột khớp với tệp dữ liệu.\n";
  } else {
    t += "\nLưu ý:\n";
    for (const auto& d : differences) t += "- " + d + "\n";
  }
  return t + "\nĐồng ý bổ sung?";
}

}  // namespace th::entry
