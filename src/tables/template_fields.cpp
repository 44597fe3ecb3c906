/*
 * Composes the template structures from two key fields, the figure fields and loi, with the number
 * of figures taken from the table of forms. The keys sit at positions 0 and 1, so c1 is at
 * position 2.
 */
#include "tables/template_fields.h"

#include <string>

#include "tables/forms.h"

namespace th::tables {

namespace {

// For 10 figures this adds c1 to c10 and then loi, eleven fields; for 0 it adds loi alone.
void add_figures(std::vector<dbf::FieldSpec>& fields, int figures) {
  for (int i = 1; i <= figures; ++i)
    fields.push_back({"c" + std::to_string(i), 'N', kFigureWidth, 0});
  fields.push_back({"loi", 'N', 1, 0});
}

}  // namespace

int figure_count(std::string_view form) {
  // 4A has no row in the table of forms, so it is answered before the lookup.
  if (form == "4A") return kFigures4A;
  const Form* f = find_form(form);
  return f ? f->figures : 0;
}

std::vector<dbf::FieldSpec> article_form_fields(int figures) {
  std::vector<dbf::FieldSpec> fields{{"dv", 'C', kUnitWidth, 0}, {"dl", 'C', kArticleWidth, 0}};
  add_figures(fields, figures);
  return fields;
}

std::vector<dbf::FieldSpec> template_01ab_fields() {
  return article_form_fields(figure_count("01A"));
}

std::vector<dbf::FieldSpec> template_01c_fields() {
  std::vector<dbf::FieldSpec> fields{{"dv", 'C', kUnitWidth, 0}, {"sttdong", 'C', kLineWidth, 0}};
  add_figures(fields, figure_count("01C"));
  return fields;
}

std::vector<dbf::FieldSpec> template_07_fields() {
  return article_form_fields(figure_count("07"));
}
std::vector<dbf::FieldSpec> template_09_fields() {
  return article_form_fields(figure_count("09"));
}
std::vector<dbf::FieldSpec> template_4a1_fields() {
  return article_form_fields(kFigures4A);
}

}  // namespace th::tables
