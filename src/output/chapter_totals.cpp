/*
 * Totals data by chapter or by group of chapters and writes the result under their names.
 * theochuong and theonhom translate each article code through lookup maps and let grouped_totals
 * add up the records that share a translated code. The build_ functions then match those codes to
 * the chapter or group list and pass the named rows to write_named_totals, which sorts them, drops
 * duplicates and writes the table. The menu commands at the end only choose kind, figure count and
 * layout for run_total.
 */
#include "output/chapter_totals.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "output/total_command.h"
#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::output {

namespace {

// Trimmed code of column key -> trimmed value of column value, the first
// entry of a code deciding.
std::unordered_map<std::string_view, std::string_view> code_map(const dbf::Table& t,
                                                                std::string_view key,
                                                                std::string_view value) {
  // Both sides of the map are views of the table's bytes, so t must outlive the map and stay
  // unchanged. try_emplace keeps the first entry when a code is repeated.
  const int k = t.field(key), v = t.field(value);
  std::unordered_map<std::string_view, std::string_view> map;
  for (std::uint32_t r = 1; r <= t.record_count(); ++r)
    map.try_emplace(text::trim(t.raw(r, k)), text::trim(t.raw(r, v)));
  return map;
}

// The defaulted comparison takes name first and then the sums in order, which gives the sort its
// name order and lets unique recognise fully equal rows.
struct NamedTotal {
  std::string name;
  std::vector<std::int64_t> sums;
  auto operator<=>(const NamedTotal&) const = default;
};

dbf::Table write_named_totals(std::vector<NamedTotal> rows, std::uint16_t name_width, bool with_ma,
                              const std::vector<dbf::FieldSpec>& sum_fields,
                              const std::filesystem::path& cot) {
  // Identical records are one; the rest lie in name order, so that an order
  // by the number a name begins with keeps 21a before 21b.
  std::sort(rows.begin(), rows.end());
  // unique removes only neighbouring duplicates, so it depends on the sort just before it.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

  std::vector<dbf::FieldSpec> fields;
  if (with_ma) fields.push_back({"Ma", 'C', 5, 0});
  fields.push_back({"ten", 'C', name_width, 0});
  fields.insert(fields.end(), sum_fields.begin(), sum_fields.end());
  dbf::Table result = tables::create_whole_table(cot, fields);
  // Ma, when present, takes position 0 and moves the name to 1 and the figures to 2 onwards;
  // without it they start at 0 and 1.
  const int ten = with_ma ? 1 : 0;
  for (const auto& row : rows) {
    const std::uint32_t r = result.append_blank();
    // Ma is written as five blanks, the full width of the field.
    if (with_ma) result.set_text(r, 0, "     ");
    result.set_text(r, ten, row.name);
    set_figures(result, r, ten + 1, row.sums);
  }
  result.save_all();
  return result;
}

TotalModule named_module(TotalKind kind, int figures, bool with_ma, std::string layout) {
  TotalModule m;
  m.kind = kind;
  m.figures = figures;
  m.with_ma = with_ma;
  m.proposed_layout = std::move(layout);
  m.after = CotAfter::Empty;
  return m;
}

}  // namespace

// An article missing from dl is totalled under its own trimmed code instead of being dropped here.
// If dl puts article 133 in chapter 14, its records are added under \"14\"; if 133 is not listed,
// under \"133\".
std::vector<CodeTotal> theochuong(const dbf::Table& data, const dbf::Table& dl,
                                  const FigureColumns& figures, const AfterBlock& after_block) {
  const auto chapter_of = code_map(dl, "DL", "Ch");
  return grouped_totals(
      data, data.field("dl"), figures,
      [&](std::string_view stored) {
        const auto article = text::trim(stored);
        const auto it = chapter_of.find(article);
        return std::optional<std::string>(it != chapter_of.end() ? it->second : article);
      },
      after_block);
}

// Takes two steps, article to chapter and chapter to group. With 133 in chapter 14 and chapter 14
// in group 3, the records go under \"3\"; if either step finds nothing, they go under \"133\".
std::vector<CodeTotal> theonhom(const dbf::Table& data, const dbf::Table& dl,
                                const dbf::Table& chapters, const FigureColumns& figures,
                                const AfterBlock& after_block) {
  const auto chapter_of = code_map(dl, "DL", "Ch");
  const auto group_of = code_map(chapters, "ch", "nhom");
  return grouped_totals(
      data, data.field("dl"), figures,
      [&](std::string_view stored) {
        const auto article = text::trim(stored);
        if (const auto c = chapter_of.find(article); c != chapter_of.end())
          if (const auto g = group_of.find(c->second); g != group_of.end())
            return std::optional<std::string>(g->second);
        return std::optional<std::string>(article);
      },
      after_block);
}

dbf::Table build_chapter_totals(const std::vector<CodeTotal>& totals, const dbf::Table& chapters,
                                bool with_ma, const std::vector<dbf::FieldSpec>& sum_fields,
                                const std::filesystem::path& cot) {
  const int ch = chapters.field("ch"), tench = chapters.field("tench");
  // A multimap, because a code listed several times gives one row for each entry. Those with the
  // same name carry the same sums and become one record in write_named_totals.
  std::unordered_multimap<std::string_view, std::uint32_t> entries;
  for (std::uint32_t r = 1; r <= chapters.record_count(); ++r)
    entries.emplace(text::trim(chapters.raw(r, ch)), r);
  std::vector<NamedTotal> rows;
  for (const auto& t : totals) {
    // A total whose code has no entry in the list gives an empty range and so no row, which is
    // where unlisted codes carried through by theochuong drop out.
    auto [from, to] = entries.equal_range(t.code);
    for (auto it = from; it != to; ++it) rows.push_back({chapters.text(it->second, tench), t.sums});
  }
  return write_named_totals(std::move(rows), chapters.fields()[tench].length, with_ma, sum_fields,
                            cot);
}

dbf::Table build_group_totals(const std::vector<CodeTotal>& totals, const dbf::Table& groups,
                              bool with_ma, const std::vector<dbf::FieldSpec>& sum_fields,
                              const std::filesystem::path& cot) {
  const int nh = groups.field("nh"), tennh = groups.field("tennh");
  // Groups are matched by numeric value, not by text, so \"3\" and \"03\" meet although the two
  // tables may write the number differently.
  std::unordered_multimap<std::int64_t, std::uint32_t> entries;
  for (std::uint32_t r = 1; r <= groups.record_count(); ++r)
    entries.emplace(text::numeric_value(groups.raw(r, nh)), r);
  std::vector<NamedTotal> rows;
  for (const auto& t : totals) {
    auto [from, to] = entries.equal_range(text::numeric_value(t.code));
    for (auto it = from; it != to; ++it) rows.push_back({groups.text(it->second, tennh), t.sums});
  }
  return write_named_totals(std::move(rows), groups.fields()[tennh].length, with_ma, sum_fields,
                            cot);
}

void chuong_bieu1ab(session::Context& ctx, ui::Ui& ui) {
  run_total(ctx, ui, named_module(TotalKind::Chapter, 34, true, "B1A_ch_nh_tongdv"));
}
// This form has 19 figures and no Ma field, here and in its group command, so its figures start
// one position earlier than in the other forms.
void chuong_bieu7(session::Context& ctx, ui::Ui& ui) {
  run_total(ctx, ui, named_module(TotalKind::Chapter, 19, false, "B7_ch_nh_TongDV"));
}
void chuong_bieu9_10(session::Context& ctx, ui::Ui& ui) {
  run_total(ctx, ui, named_module(TotalKind::Chapter, 22, true, "B9_ch_nh_TongDV"));
}
// Uses the same layout and settings as the chapter command of this form; only the kind differs.
void nhom_bieu1ab(session::Context& ctx, ui::Ui& ui) {
  run_total(ctx, ui, named_module(TotalKind::Group, 34, true, "B1A_ch_nh_tongdv"));
}
void nhom_bieu7(session::Context& ctx, ui::Ui& ui) {
  run_total(ctx, ui, named_module(TotalKind::Group, 19, false, "B7_ch_nh_TongDV"));
}
void nhom_bieu9_10(session::Context& ctx, ui::Ui& ui) {
  run_total(ctx, ui, named_module(TotalKind::Group, 22, true, "B9_ch_nh_TongDV"));
}

}  // namespace th::output
