#include "platform/report/layout_template.h"

#include <fstream>
#include <map>
#include <mustache.hpp>
#include <sstream>

#include "platform/report/column_totals.h"
#include "platform/report/layout_page.h"
#include "platform/report/renderer.h"
#include "platform/text/xbase_text.h"

namespace th::report {

namespace mu = kainjow::mustache;

namespace {

// Looks a partial up among the data first, then as a file of the layout's
// directory. Only plain names are taken: a partial never reaches outside it.
class LayoutContext : public mu::context<std::string> {
 public:
  LayoutContext(const mu::data* data, std::filesystem::path dir)
      : mu::context<std::string>(data), dir_(std::move(dir)) {}

  const mu::data* get_partial(const std::string& name) const override {
    if (const mu::data* d = mu::context<std::string>::get_partial(name)) return d;
    // Partials can nest while rendering, so pointers handed out earlier must stay valid; a
    // std::map keeps its elements in place as others are added.
    if (const auto it = loaded_.find(name); it != loaded_.end()) return &it->second;
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos ||
        name.find("..") != std::string::npos) {
      return nullptr;
    }
    const auto file = find_layout(dir_, name);
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return &loaded_.emplace(name, mu::data(text.str())).first->second;
  }

 private:
  std::filesystem::path dir_;
  mutable std::map<std::string, mu::data> loaded_;
};

mu::data cell(const Cell& c) {
  mu::data d;
  d.set("text", c.text);
  d.set("number", c.number);
  // {{#blank}}—{{/blank}}: what a layout prints in a cell with nothing in it.
  d.set("blank", mu::data(c.text.empty()));
  return d;
}

// A figure column: c1, c2, ... (any case), or one of several columns of a
// figure, c1_now, c1_before, ...; its place among the columns and the number
// of its caption.
struct Figure {
  std::size_t column;
  std::string number;
};

std::vector<Figure> figures_of(const std::vector<std::string>& names) {
  std::vector<Figure> out;
  for (std::size_t c = 0; c < names.size(); ++c) {
    const std::string& n = names[c];
    const std::size_t end = std::min(n.find('_'), n.size());
    if (end < 2 || n[0] != 'c' || n.find_first_not_of("0123456789", 1) < end) continue;
    const std::string digits = n.substr(1, end - 1);
    out.push_back({c, digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1))});
  }
  return out;
}

// The figures as groups of the columns that share a number: one header cell
// spanning them, "Cột 1" over c1_now, c1_before, ...
mu::data figure_groups(const std::vector<Figure>& figures) {
  mu::data groups = mu::data::type::list;
  for (std::size_t i = 0; i < figures.size();) {
    std::size_t j = i;
    while (j < figures.size() && figures[j].number == figures[i].number) ++j;
    mu::data group;
    group.set("caption", "Cột " + figures[i].number);
    group.set("span", std::to_string(j - i));
    groups.push_back(group);
    i = j;
  }
  return groups;
}

mu::data figure_cells(const std::vector<Figure>& figures, const std::vector<Cell>& row) {
  mu::data cells = mu::data::type::list;
  // A row shorter than the columns gives fewer figures, with no blank put in for a missing one.
  for (const Figure& f : figures)
    if (f.column < row.size()) cells.push_back(cell(row[f.column]));
  return cells;
}

mu::data layout_data(const ReportJob& job, std::string_view html) {
  mu::data data;
  // An empty value is false, so that {{#tu_ngay}}...{{/tu_ngay}} prints only when it is given.
  for (const auto& [name, value] : job.values)
    data.set(name, value.empty() ? mu::data(false) : mu::data(value));
  std::vector<std::string> names;
  mu::data columns = mu::data::type::list;
  for (const std::string& c : job.columns) {
    names.push_back(text::lower(c));
    mu::data column;
    column.set("name", c);
    columns.push_back(column);
  }
  data.set("columns", columns);

  // The layout's own metas let the partials it shares take its widths.
  mu::data metas;
  for (const auto& [name, content] : layout_metas(html)) metas.set(name, content);
  data.set("meta", metas);

  const std::vector<Figure> figures = figures_of(names);
  mu::data figure_columns = mu::data::type::list;
  for (const Figure& f : figures) {
    mu::data column;
    column.set("name", job.columns[f.column]);
    column.set("caption", "Cột " + f.number);
    figure_columns.push_back(column);
  }
  data.set("figure_columns", figure_columns);
  data.set("figure_groups", figure_groups(figures));

  mu::data rows = mu::data::type::list;
  for (const auto& row : job.rows) {
    mu::data r;
    mu::data cells = mu::data::type::list;
    for (std::size_t c = 0; c < row.size() && c < names.size(); ++c) {
      r.set(names[c], row[c].text);
      cells.push_back(cell(row[c]));
    }
    r.set("cells", cells);
    r.set("figures", figure_cells(figures, row));
    rows.push_back(r);
  }
  data.set("rows", rows);
  data.set("row_count", std::to_string(job.rows.size()));

  mu::data totals;
  std::vector<Cell> sums;
  mu::data total_cells = mu::data::type::list;
  for (const auto& sum : column_totals(job)) sums.push_back({sum.value_or(""), sum.has_value()});
  for (std::size_t c = 0; c < names.size(); ++c) {
    if (sums[c].number) totals.set(names[c], sums[c].text);
    total_cells.push_back(cell(sums[c]));
  }
  totals.set("cells", total_cells);
  totals.set("figures", figure_cells(figures, sums));
  data.set("totals", totals);
  return data;
}

}  // namespace

Result<std::string> fill_layout(std::string_view html, const ReportJob& job) {
  mu::mustache tmpl{std::string(html)};
  if (!tmpl.is_valid()) return Result<std::string>::failure(tmpl.error_message());
  const mu::data data = layout_data(job, html);
  LayoutContext context(&data, job.layout_file.parent_path());
  std::string out = tmpl.render(context);
  // Partials are parsed only while rendering, so an error in one shows up here and not in the
  // check above.
  if (!tmpl.is_valid()) return Result<std::string>::failure(tmpl.error_message());
  return out;
}

}  // namespace th::report
