/*
 * Works out the names of the data files and creates or rebuilds the files from their templates.
 * The name helpers do not call one another: the caller completes and checks the office code, takes
 * prefix and month part, and passes the pieces to data_file_name, which joins them unchecked.
 * Templates come from the table of forms, and failures that open_table reports come back as a
 * Status.
 */
#include "tables/data_file.h"

#include "platform/dbf/table.h"
#include "platform/text/xbase_text.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::tables {

std::string month_part(std::string_view month) {
  const auto value = text::numeric_value(text::trim(month));
  // Both "6" and "06" give "06", and an empty month gives "00"; from 10 up the text is returned as
  // it came.
  if (value < 10) return "0" + std::to_string(value % 10);
  return std::string(month);
}

std::string office_prefix(std::string_view office_code) {
  return text::numeric_value(office_code) >= 50 ? "T" : "H";
}

bool is_office_code(std::string_view code) {
  if (code.empty() || code.size() > 3) return false;
  // Spelled-out ranges keep the test independent of the locale and refuse every byte of an
  // accented letter.
  for (const char c : code)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

std::string office_code_of(std::string_view madv) {
  std::string code(text::trim(madv));
  // "5" becomes "05"; an empty code stays empty, which is_office_code then refuses.
  if (code.size() == 1) code.insert(0, "0");
  return code;
}

std::string data_file_name(std::string_view prefix, std::string_view form,
                           std::string_view month_part, std::string_view year,
                           std::string_view office_code) {
  std::string name(prefix);
  name.append(form).append(month_part).append(year).append(".F").append(office_code);
  return name;
}

files::LogicalPath entry_template(const files::LogicalPath& sysdata, std::string_view form) {
  // The rebuild on leaving gives the files of 07 and 09 their own template.
  const Form* f = find_form(form);
  // An unknown form falls back to the first form's entry template, A.dbf, whereas append_template
  // answers with an empty path.
  return sysdata / (f ? *f : forms().front()).entry_template;
}

files::LogicalPath append_template(const files::LogicalPath& sysdata, std::string_view form) {
  const Form* f = find_form(form);
  return f ? sysdata / f->template_file : files::LogicalPath{};
}

Status create_from_template(const files::Workspace& fs, const files::LogicalPath& template_file,
                            const files::LogicalPath& data_file) {
  auto model = open_table(fs, template_file, dbf::Mode::ReadOnly);
  if (!model) return Status::failure(model.error());
  auto host = fs.host(data_file);
  if (!host) return Status::failure(host.error());
  auto created = model->copy_structure(*host);
  if (!created) return Status::failure(data_file.str() + ": " + created.error(), created.kind());
  created->close();
  return Status::success();
}

Status rebuild_with_template(const files::Workspace& fs, const files::LogicalPath& template_file,
                             const files::LogicalPath& data_file,
                             const files::LogicalPath& scratch) {
  try {
    // The data file is read whole before anything is written, so a damaged
    // file stops the rebuild with the data file untouched.
    auto data = open_table(fs, data_file, dbf::Mode::ReadOnly);
    if (!data) return Status::failure(data.error());
    if (!fs.exists(template_file))
      return Status::failure("Không có tệp: " + template_file.str() + "!");
    if (auto copied = fs.copy_file(template_file, scratch); !copied) return copied;
    auto out = open_table(fs, scratch);
    if (!out) return Status::failure(out.error());
    // Matching by field name lets records keyed in the A.dbf structure go into a template with
    // fewer figure fields.
    out->append_from(*data);
    // Both tables are closed before the copy, which reads scratch and overwrites data_file.
    out->close();
    data->close();
    return fs.copy_file(scratch, data_file);
  } catch (const dbf::Error& e) {
    return Status::failure(e.what(), e.kind());
  }
}

}  // namespace th::tables
