// libFuzzer target: the texts tonghop-cli takes from outside, each through the
// parser that reads it. The first byte chooses the parser, the rest is its
// input:
//   0  words (split at NUL bytes) read against the declaration of a verb,
//      which the next byte chooses: what is taken reads back the same when
//      written out as words again, every word accounted for;
//   1  a CSV text: it reads the same with a line break added at its end, and
//      its rows written with csv_line read back as the same rows, with or
//      without the last line break;
//   2  a file name: what parses as a data file's name has the parts the
//      naming rules make, and those parts make that name;
//   3  the parts of a data file's name, made from the bytes and written in
//      any letter case: the name parses back to them;
//   4  a --year text: what is taken is a year the selection offers, the one
//      the text's leading digits give, and every such year is taken;
//   5  a --columns text against a count of figures (the next byte): what is
//      taken is the columns named, each once, within the figures.
// A broken invariant aborts, which libFuzzer reports as a finding.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli_compare_columns.h"
#include "app/cli_verbs.h"
#include "demo/demo_tables.h"
#include "entry/exchange_check.h"
#include "platform/text/xbase_text.h"
#include "shell/headless_selection.h"
#include "tables/data_file.h"
#include "tables/forms.h"

namespace {

using namespace th;

void require(bool holds) {
  if (!holds) std::abort();
}

std::vector<std::string> split(std::string_view s, char at) {
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    const auto to = s.find(at, from);
    parts.emplace_back(s.substr(from, to - from));
    if (to == std::string_view::npos) return parts;
    from = to + 1;
  }
}

bool digits(std::string_view s, std::size_t count) {
  return s.size() == count && std::all_of(s.begin(), s.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c));
         });
}

void words(std::string_view in) {
  if (in.empty()) return;
  const auto& all = cli::verbs();
  auto verb = all.begin();
  std::advance(verb, static_cast<unsigned char>(in[0]) % all.size());
  const auto given = split(in.substr(1), '\0');
  const auto args = cli::parse_args(verb->first, "/r", given);
  if (!args) {
    require(!args.error().empty());
    return;
  }
  const auto& info = verb->second;
  require(args->operands.size() == info.operands);
  std::vector<std::string> again;
  std::size_t valued = 0;
  for (const auto& [name, value] : args->options) {
    const bool takes_value =
        std::find(info.options.begin(), info.options.end(), name + "=") != info.options.end();
    require(takes_value ||
            std::find(info.options.begin(), info.options.end(), name) != info.options.end());
    require(takes_value || value.empty());
    again.push_back("--" + name);
    if (takes_value) {
      again.push_back(value);
      ++valued;
    }
  }
  for (const auto& o : args->operands) require(!o.starts_with("--"));
  require(given.size() == args->options.size() + valued + args->operands.size());
  again.insert(again.end(), args->operands.begin(), args->operands.end());
  const auto reread = cli::parse_args(verb->first, "/r", again);
  require(reread && reread->options == args->options && reread->operands == args->operands);
}

void csv(std::string_view in) {
  const auto rows = demo::csv_rows(in);
  // A text that ends outside quotes (an even count of them) in no line break
  // reads as it would with one.
  if (!in.empty() && in.back() != '\n' && in.back() != '\r' &&
      std::count(in.begin(), in.end(), '"') % 2 == 0)
    require(demo::csv_rows(std::string(in) + '\n') == rows);
  std::string written;
  for (const auto& row : rows) {
    require(!row.empty());
    written += cli::csv_line(row);
  }
  require(demo::csv_rows(written) == rows);
  // A last row of one empty field is a bare line break: without it, no row.
  if (rows.empty() || (rows.back().size() == 1 && rows.back()[0].empty())) return;
  written.pop_back();
  require(demo::csv_rows(written) == rows);
}

void file_name(std::string_view in) {
  const auto parts = entry::parse_data_file_name(in);
  if (!parts) return;
  require(parts->prefix == "H" || parts->prefix == "T");
  const tables::Form* form = tables::find_form(parts->form);
  require(form && form->code == parts->form);
  require(digits(parts->month, 2) && digits(parts->year, 2));
  require(tables::is_office_code(parts->office) && text::upper(parts->office) == parts->office);
  require(tables::data_file_name(parts->prefix, parts->form, parts->month, parts->year,
                                 parts->office) == text::upper(in));
}

void name_parts(std::string_view in) {
  constexpr std::size_t kUsed = 8;
  constexpr std::string_view kOfficeChars =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (in.size() < kUsed + 3) return;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
  const auto digit = [&](std::size_t i) { return static_cast<char>('0' + byte(i) % 10); };
  const std::string prefix = byte(0) % 2 ? "T" : "H";
  const auto all = tables::forms();
  const std::string form(all[byte(1) % all.size()].code);
  const std::string month{digit(2), digit(3)}, year{digit(4), digit(5)};
  std::string office;
  for (std::size_t i = 0; i < 1 + std::size_t{byte(6)} % 3; ++i)
    office += kOfficeChars[byte(kUsed + i) % kOfficeChars.size()];
  std::string name = tables::data_file_name(prefix, form, month, year, office);
  // Offices deliver names in either case, a letter at a time.
  for (std::size_t i = 0; i < name.size(); ++i)
    if ((byte(7) >> (i % 8)) & 1) name[i] = static_cast<char>(std::tolower(name[i]));
  const auto parts = entry::parse_data_file_name(name);
  require(parts && parts->prefix == prefix && parts->form == form && parts->month == month &&
          parts->year == year && parts->office == text::upper(office));
}

void year(std::string_view in) {
  // The leading digits after blanks, without their leading zeros.
  std::string_view lead = text::ltrim(in);
  lead = lead.substr(0, std::min(lead.find_first_not_of("0123456789"), lead.size()));
  lead.remove_prefix(std::min(lead.find_first_not_of('0'), lead.size()));
  const bool offered = lead.size() == 4 && lead >= "2009" && lead <= "2015";
  const auto taken = shell::selection_year(in);
  require(taken.has_value() == offered);
  if (taken) require(std::to_string(*taken) == lead);
}

void columns(std::string_view in) {
  if (in.empty()) return;
  const int figures = static_cast<unsigned char>(in[0]) % 40;
  const std::string_view text = in.substr(1);
  const auto taken = cli::compare_columns(text, figures);
  if (!taken) return;
  require(!taken->empty() && std::adjacent_find(taken->begin(), taken->end(), [](int a, int b) {
                               return a >= b;
                             }) == taken->end());
  require(taken->front() >= 1 && taken->back() <= figures);
  auto named = split(text, ',');
  std::vector<std::string> shown;
  for (int c : *taken) shown.push_back("c" + std::to_string(c));
  std::sort(named.begin(), named.end());
  std::sort(shown.begin(), shown.end());
  require(named == shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 6) {
    case 0:
      words(in);
      break;
    case 1:
      csv(in);
      break;
    case 2:
      file_name(in);
      break;
    case 3:
      name_parts(in);
      break;
    case 4:
      year(in);
      break;
    default:
      columns(in);
      break;
  }
  return 0;
}
