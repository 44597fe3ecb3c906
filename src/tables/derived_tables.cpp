#include "tables/derived_tables.h"

#include <set>
#include <utility>

#include "platform/text/xbase_text.h"
#include "tables/open_table.h"

namespace th::tables {

namespace {

// Runs body over the tables it opens; a damaged table or a failed write ends
// the build with a message naming the table instead of escaping as a fault.
template <class F>
Status guarded(F&& body) {
  try {
    return body();
  } catch (const dbf::Error& e) {
    return Status::failure(e.what(), e.kind());
  }
}

Result<dbf::Table> create_at(const files::Workspace& fs, const files::LogicalPath& target,
                             const std::vector<dbf::FieldSpec>& fields) {
  auto host = fs.host(target);
  if (!host) return Result<dbf::Table>::failure(host.error());
  auto table = dbf::Table::create(*host, fields);
  if (!table) return Result<dbf::Table>::failure(target.str() + ": " + table.error(), table.kind());
  return table;
}

}  // namespace

std::vector<dbf::FieldSpec> dl_fields() {
  return {{"DL", 'C', 5, 0},
          {"TenDL", 'C', 30, 0},
          {"Ch", 'C', 3, 0},
          {"TT", 'C', 5, 0},
          {"Tq_Huyen", 'N', 1, 0}};
}

Status build_dl(const files::Workspace& fs, const files::LogicalPath& dl99,
                const files::LogicalPath& target) {
  return guarded([&] {
    auto source = open_table(fs, dl99, dbf::Mode::ReadOnly);
    if (!source) return Status::failure(source.error());
    auto dl = create_at(fs, target, dl_fields());
    if (!dl) return Status::failure(dl.error(), dl.kind());
    dl->set_mode(dbf::Mode::Buffered);  // written once, whole
    dl->append_from(*source);
    dl->replace_all(dl->field("Tq_Huyen"), dbf::Value::of_number(1));
    dl->save_all();
    dl->close();
    return Status::success();
  });
}

Status build_nhom(const files::Workspace& fs, const files::LogicalPath& chuong,
                  const files::LogicalPath& target) {
  return guarded([&] {
    auto source = open_table(fs, chuong, dbf::Mode::ReadOnly);
    if (!source) return Status::failure(source.error());
    const int nhom = source->field("nhom");
    const int tennh = source->field("tennh");
    // Distinct as a query sees it: values compared without their trailing blanks.
    std::set<std::pair<std::string, std::string>> pairs;
    for (std::uint32_t r = 1; r <= source->record_count(); ++r) {
      const std::string name = source->text(r, tennh);
      if (text::trim(name).empty()) continue;
      pairs.emplace(std::string(text::rtrim(source->text(r, nhom))),
                    std::string(text::rtrim(name)));
    }
    const auto& fields = source->fields();
    const auto width = [&](int i) { return fields[static_cast<std::size_t>(i)].length; };
    auto out =
        create_at(fs, target, {{"nh", 'C', width(nhom), 0}, {"tennh", 'C', width(tennh), 0}});
    if (!out) return Status::failure(out.error(), out.kind());
    out->set_mode(dbf::Mode::Buffered);  // written once, whole
    for (const auto& [code, name] : pairs) {
      const auto r = out->append_blank();
      out->set_text(r, 0, code);
      out->set_text(r, 1, name);
    }
    out->save_all();
    out->close();
    return Status::success();
  });
}

Status build_motdv(const files::Workspace& fs, const files::LogicalPath& units,
                   std::string_view office_code, const files::LogicalPath& target) {
  return guarded([&] {
    // A copy of the whole file, packed down to the office's records, keeps every
    // field of the unit table byte for byte whatever its type.
    if (auto copied = fs.copy_file(units, target); !copied) return copied;
    auto out = open_table(fs, target, dbf::Mode::Buffered);
    if (!out) return Status::failure(out.error(), out.kind());
    const int dv = out->field("dv");
    for (std::uint32_t r = 1; r <= out->record_count(); ++r)
      if (text::trim(out->text(r, dv)) != text::trim(office_code)) out->set_deleted(r, true);
    out->pack();
    out->close();
    return Status::success();
  });
}

}  // namespace th::tables
