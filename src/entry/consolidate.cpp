/*
 * Surveys a folder of data files, decides for each whether it can be appended to the open data
 * file, and appends the accepted ones. survey_folder comes first and gives each file an outcome
 * and a reason; ConsolidateModel::include may then leave out a file marked Append. append_folder
 * goes by those two marks, and the summary functions put the same results into words or a table.
 * The history links one run to the next: its details lines show which files were taken before.
 */
#include "entry/consolidate.h"

#include <algorithm>
#include <map>

#include "entry/normalise.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"
#include "session/change_history.h"
#include "session/history_table.h"
#include "tables/open_table.h"

namespace th::entry {

namespace {

// A reason that follows a file's name in a message, as a text of its own.
std::string reason_of(std::string_view follows) {
  // Drops the colon and spaces that join a reason to a file name: ": abc" gives "abc".
  const auto start = follows.find_first_not_of(": ");
  return std::string(start == std::string_view::npos ? follows : follows.substr(start));
}

// The name of an office code in the unit tables, district ones first.
std::string office_name(const session::Context& ctx, const std::string& office) {
  for (const auto& path : {ctx.paths.tepnhieudonvi, ctx.paths.tepphong}) {
    // A unit table that is missing, cannot be opened or lacks a needed field is passed over, so an
    // unknown office yields an empty name and not an error.
    if (!ctx.fs.exists(path)) continue;
    const auto units = dbf::Table::open(ctx.fs.host_or_throw(path), dbf::Mode::ReadOnly);
    if (!units) continue;
    const int dv = units->field_index("dv"), ten = units->field_index("ten");
    if (dv < 0 || ten < 0) continue;
    for (std::uint32_t r = 1; r <= units->record_count(); ++r)
      if (text::trim(units->raw(r, dv)) == office)
        return text::tcvn3_to_utf8(text::trim(units->raw(r, ten)));
  }
  return {};
}

// A text for a table of the program: TCVN3, a character it cannot hold
// (in a file name of another system, say) as "?".
std::string table_text(const std::string& utf8) {
  if (auto bytes = text::utf8_to_tcvn3(utf8)) return std::move(bytes).value();
  std::string out;
  for (const char c : utf8) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  return out;
}

// The day an entry was written, as the program shows dates: dd/mm/yyyy.
std::string day_of(const history::Entry& e) {
  // The date is cut by position from text that starts yyyy-mm-dd: "2009-06-15" gives "15/06/2009".
  // Shorter text is returned as it stands.
  if (e.time.size() < 10) return e.time;
  return e.time.substr(8, 2) + "/" + e.time.substr(5, 2) + "/" + e.time.substr(0, 4);
}

// What the history holds of earlier appends into the data file: each
// brought file's details line, with the day.
std::vector<std::pair<std::string, std::string>> taken_files(const session::Context& ctx) {
  history::Filter filter;
  filter.table = ctx.tepdulieu.str();
  auto entries = session::read_history(ctx, filter);
  std::vector<std::pair<std::string, std::string>> out;
  if (!entries) return out;  // no history yet: nothing was taken
  for (const auto& e : *entries) {
    std::string_view details = e.new_value;
    while (!details.empty()) {
      // The last line has no newline after it: find then gives npos, and both min calls keep the
      // cut within the text, so the loop ends with details empty.
      const auto end = std::min(details.find('\n'), details.size());
      out.emplace_back(std::string(details.substr(0, end)), day_of(e));
      details.remove_prefix(std::min(end + 1, details.size()));
    }
  }
  return out;
}

// The lines of the exchange check that are about fields: lacking or cut.
std::vector<std::string> field_differences(const ExchangeCheck& check) {
  std::vector<std::string> out;
  // These lines are known by their opening words alone. If the wording of the check's messages
  // changes, the prefixes must change too, or the lines silently drop out of the summary.
  for (const auto& d : check.differences)
    if (d.starts_with("Tệp dữ liệu không có các cột") || d.starts_with("Trường ")) out.push_back(d);
  return out;
}

}  // namespace

std::string FolderFile::period() const {
  return parts ? parts->month + "/" + parts->year : std::string();
}

std::vector<FolderFile> survey_folder(const session::Context& ctx, const tables::Form& form,
                                      const dbf::Table& data, const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> paths;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list here, not an exception. Subfolders are not
  // entered.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec)) paths.push_back(entry.path());
  // Directory order is unspecified. Sorting makes the choice between equal files repeatable: of
  // a.dbf and b.dbf with the same content, a.dbf is met first and b.dbf is refused as its twin.
  std::sort(paths.begin(), paths.end());

  const std::string data_name = data.path().filename().string();
  const auto data_parts = parse_data_file_name(data_name);
  const auto taken = taken_files(ctx);
  std::map<std::string, std::string> digests;  // of the files to append so far, to their names
  std::vector<FolderFile> files;
  for (const auto& path : paths) {
    FolderFile& f = files.emplace_back();
    f.path = path;
    f.name = path.filename().string();
    f.parts = parse_data_file_name(f.name);
    const auto refuse = [&](std::string why) {
      f.outcome = Outcome::Refused;
      f.reason = std::move(why);
    };
    // This test and the next set only a reason and leave the outcome as FolderFile starts it,
    // since such a file is not a candidate at all; refuse is for candidates that fail.
    if (!f.parts) {
      f.reason = "tên tệp không theo quy tắc đặt tên tệp dữ liệu";
      continue;
    }
    if (f.parts->form != form.code) {
      f.reason = "tệp của biểu " + f.parts->form;
      continue;
    }
    f.office_name = office_name(ctx, f.parts->office);
    // When the data file's own name does not parse, no file counts as current, and the period test
    // below then refuses those that pass the review.
    f.current_period =
        data_parts && f.parts->month == data_parts->month && f.parts->year == data_parts->year;
    const auto read = read_source(path, data, form);
    if (!read.table) {
      refuse(reason_of(read.why));
      continue;
    }
    const auto check = exchange_check(*read.table, f.name, data, data_name, form);
    f.records = check.records;
    f.deleted = check.deleted;
    f.bad_figures = check.review.bad_figures;
    f.known = check.known;
    f.differences = field_differences(check);
    f.digest = session::sha256_of(path);
    const std::string same = " SHA-256 " + f.digest + ";";
    // Equal content settles the matter and ends the search, even under another file name. An equal
    // name alone is weaker: the search goes on, so a later digest match replaces it, as does a
    // later line with the same name.
    for (const auto& [line, day] : taken) {
      if (line.find(same) != std::string::npos) {
        f.taken_before = "tệp này đã bổ sung ngày " + day;
        break;
      }
      if (line.starts_with(f.name + ";"))
        f.taken_before = "một tệp của đơn vị " + f.parts->office + ", kỳ " + f.period() +
                         " đã bổ sung ngày " + day;
    }
    // The first test that fails gives the reason, so a file of another period that was also taken
    // before is refused for its period. Only files to append enter digests, so a refused file
    // never makes a later one its twin.
    if (const std::string why = refusal_reason(check.review); !why.empty()) {
      refuse(reason_of(why));
    } else if (!f.current_period) {
      refuse("thuộc kỳ " + f.period() + ", không phải kỳ của tệp dữ liệu");
    } else if (!f.taken_before.empty()) {
      refuse(f.taken_before);
    } else if (const auto twin = digests.find(f.digest); twin != digests.end()) {
      refuse("trùng nội dung với tệp " + twin->second);
    } else {
      f.outcome = Outcome::Append;
      digests.emplace(f.digest, f.name);
    }
  }
  return files;
}

// The pointers lead into files, which must outlive the result and not be resized meanwhile.
std::vector<const FolderFile*> accepted(const std::vector<FolderFile>& files) {
  std::vector<const FolderFile*> out;
  for (const auto& f : files)
    if (f.outcome == Outcome::Append && f.included) out.push_back(&f);
  return out;
}

std::uint32_t append_folder(const tables::Form& form, dbf::Table& data,
                            const std::vector<FolderFile>& files) {
  const std::uint32_t before = data.record_count();
  std::string details;
  std::vector<history::Entry> brought;
  for (const FolderFile* f : accepted(files)) {
    auto opened = dbf::Table::open(f->path, dbf::Mode::ReadOnly);
    if (!opened) throw dbf::Error(opened.error());
    const dbf::Table& source = *opened;
    // Counted anew for each file, so its details line holds its own number: with 100 records at
    // first, a file bringing 20 gives 120 - 100, and the next starts from 120. Records marked
    // deleted are not brought.
    const std::uint32_t start = data.record_count();
    data.append_from(source, [&](std::uint32_t r) { return !source.deleted(r); });
    details += (details.empty() ? "" : "\n") +
               session::source_details(f->path, data.record_count() - start);
    // The history of a backed-up copy comes with it; a damaged one is left.
    if (auto entries = session::history_beside(f->path); entries)
      brought.insert(brought.end(), entries->begin(), entries->end());
  }
  normalise_form_codes(form, data);
  // Built once the details of every file are complete, and still alive during save_all, so the
  // save falls within the event. A source that fails to open throws before this point, with
  // save_all not reached.
  session::ChangeHistory::Event event(session::ChangeHistory::kConsolidateEvent, details,
                                      std::move(brought));
  data.save_all();
  return data.record_count() - before;
}

void ConsolidateModel::include(std::size_t i, bool on) {
  // An index out of range or a file not marked Append is ignored, so a refused file cannot be
  // switched on.
  if (i < files_.size() && files_[i].outcome == Outcome::Append) files_[i].included = on;
}

std::string ConsolidateModel::summary(std::size_t i) const {
  const FolderFile& f = files_.at(i);
  std::string s;
  if (f.parts)
    s = "đơn vị " + f.parts->office + (f.office_name.empty() ? "" : " (" + f.office_name + ")") +
        ", biểu " + f.parts->form + ", kỳ " + f.period() +
        (f.current_period ? " (kỳ hiện tại)" : "");
  if (f.outcome != Outcome::Skipped || f.records) {
    s += (s.empty() ? "" : "; ") + std::to_string(f.records) + " bản ghi";
    if (f.deleted) s += ", " + std::to_string(f.deleted) + " đánh dấu xóa";
    if (f.bad_figures) s += ", " + std::to_string(f.bad_figures) + " có số liệu không phải là số";
    if (f.known) s += ", " + std::to_string(f.known) + " đã có trong tệp dữ liệu";
  }
  for (const auto& d : f.differences) s += "; " + d;
  // Shown apart only when another reason won, so the earlier append is not told twice.
  if (!f.taken_before.empty() && f.reason != f.taken_before) s += "; " + f.taken_before;
  // For a file whose name does not parse, nothing precedes this, and the line is just "Bỏ qua: "
  // and the reason.
  if (!f.reason.empty())
    s += (s.empty() ? "" : ". ") +
         std::string(f.outcome == Outcome::Skipped ? "Bỏ qua" : "Không bổ sung") + ": " + f.reason;
  return s;
}

std::string outcome_text(const FolderFile& file, bool appended, bool english) {
  switch (file.outcome) {
    case Outcome::Append:
      // Tested before appended: a file the user left out reads as skipped both before and after
      // the run.
      if (!file.included) return english ? "skipped" : "Bỏ qua";
      if (appended) return english ? "appended" : "Đã bổ sung";
      return english ? "would append" : "Sẽ bổ sung";
    case Outcome::Refused:
      return english ? "refused" : "Không bổ sung";
    case Outcome::Skipped:
      break;
  }
  return english ? "skipped" : "Bỏ qua";
}

dbf::Table write_summary(const std::vector<FolderFile>& files, bool appended,
                         const std::filesystem::path& cot) {
  // Fields are filled below by their place in this list, counted from 0, so a change of order here
  // must be made there too. A name that does not parse leaves donvi, bieu and ky blank.
  dbf::Table t = tables::create_whole_table(cot, {{"tep", 'C', 40, 0},
                                                  {"donvi", 'C', 3, 0},
                                                  {"tendv", 'C', 50, 0},
                                                  {"bieu", 'C', 3, 0},
                                                  {"ky", 'C', 5, 0},
                                                  {"sobg", 'N', 10, 0},
                                                  {"ketqua", 'C', 20, 0},
                                                  {"lydo", 'C', 200, 0}});
  for (const auto& f : files) {
    const std::uint32_t r = t.append_blank();
    t.set_text(r, 0, table_text(f.name));
    if (f.parts) {
      t.set_text(r, 1, f.parts->office);
      t.set_text(r, 3, f.parts->form);
      t.set_text(r, 4, f.period());
    }
    t.set_text(r, 2, table_text(f.office_name));
    // Counts what an append would bring: 25 records with 3 marked deleted give 22.
    t.set_number(r, 5, f.records - f.deleted);
    t.set_text(r, 6, table_text(outcome_text(f, appended, false)));
    t.set_text(r, 7, table_text(f.reason));
  }
  t.save_all();
  return t;
}

}  // namespace th::entry
