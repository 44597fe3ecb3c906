#pragma once
// The tables of the demo workspace, written from rows of UTF-8 texts.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/result.h"
#include "session/context.h"

namespace th::demo {

/// One record as texts in field order (UTF-8; numbers as digits).
using Row = std::vector<std::string>;

/// Creates the table at path with fields and rows, texts stored in TCVN3.
Status write_table(const session::Context& ctx, const files::LogicalPath& path,
                   const std::vector<dbf::FieldSpec>& fields, const std::vector<Row>& rows);

/// One record of a sample data file: the unit, the second code (dl, or
/// sttdong for 01C) and the figures c1, c2, ...
struct SampleRecord {
  std::string dv, code;
  std::vector<int> c;
};

/// Creates the data file from template_file and writes records with loi 0,
/// the second code into code_field.
Status write_sample_records(const session::Context& ctx, const files::LogicalPath& template_file,
                            const files::LogicalPath& file, const std::string& code_field,
                            const std::vector<SampleRecord>& records);

/// The rows of a CSV text (RFC 4180), its header line included; a final line
/// break ends the last row rather than starting an empty one.
std::vector<Row> csv_rows(std::string_view text);

/// The rows of a CSV file (RFC 4180) after its header line.
Result<std::vector<Row>> read_csv(const std::filesystem::path& file);

/// What becomes of a delivered table that is there already.
enum class Existing { Replace, Keep };

/// Every delivered table: templates, period tables, form list, 01C lines,
/// rule tables, the password table, the office record and the code lists
/// (articles and chapters from demo/*.csv under sources). With Keep, a table
/// that is there (an office's rules, users or password) is left as it is.
Status write_delivered_tables(const session::Context& ctx, const std::filesystem::path& sources,
                              const std::string& password_hash, Existing existing);

/// The sample data files of forms 01A and 01B for period 6 of 2009, office 05.
Status write_sample_data_files(const session::Context& ctx);

/// The court's 4A file of period 6 of 2009, office 05, for Phần IIIA.
Status write_sample_4a_file(const session::Context& ctx);

}  // namespace th::demo
