#include "tables/template_fields.h"

#include <string>

namespace th::tables {

namespace {

void add_figures(std::vector<dbf::FieldSpec>& fields, int figures) {
  for (int i = 1; i <= figures; ++i)
    fields.push_back({"c" + std::to_string(i), 'N', kFigureWidth, 0});
  fields.push_back({"loi", 'N', 1, 0});
}

}  // namespace

int figure_count(std::string_view form) {
  if (form == "01A" || form == "01B") return 34;
  if (form == "01C") return 10;
  if (form == "07") return 19;
  if (form == "09") return 22;
  if (form == "4A") return 31;
  return 0;
}

std::vector<dbf::FieldSpec> article_form_fields(int figures) {
  std::vector<dbf::FieldSpec> fields{{"dv", 'C', kUnitWidth, 0}, {"dl", 'C', kArticleWidth, 0}};
  add_figures(fields, figures);
  return fields;
}

std::vector<dbf::FieldSpec> template_01ab_fields() {
  return article_form_fields(34);
}

std::vector<dbf::FieldSpec> template_01c_fields() {
  std::vector<dbf::FieldSpec> fields{{"dv", 'C', kUnitWidth, 0}, {"sttdong", 'C', kLineWidth, 0}};
  add_figures(fields, 10);
  return fields;
}

std::vector<dbf::FieldSpec> template_07_fields() {
  return article_form_fields(19);
}
std::vector<dbf::FieldSpec> template_09_fields() {
  return article_form_fields(22);
}
std::vector<dbf::FieldSpec> template_4a1_fields() {
  return article_form_fields(31);
}

}  // namespace th::tables
