// tonghop-cli dbf [--info] FILE: a table as CSV (memo fields as their texts),
// or its structure.
#include <charconv>
#include <cstdio>
#include <optional>

#include "app/cli_verbs.h"
#include "platform/dbf/memo.h"
#include "platform/dbf/table.h"
#include "platform/files/fault_log.h"
#include "platform/text/tcvn3.h"
#include "platform/text/xbase_text.h"

namespace th::cli {
namespace {

std::string shortest(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// A field as a person reads it: texts decoded from TCVN3 and trimmed at the
// right, figures as written.
std::string cell(const dbf::Table& t, std::uint32_t recno, int index) {
  const dbf::Field& f = t.fields()[static_cast<std::size_t>(index)];
  const dbf::Value v = t.value(recno, index);
  switch (v.kind) {
    case dbf::Value::Kind::Null:
      return {};
    case dbf::Value::Kind::Logical:
      return v.logical ? "T" : "F";
    case dbf::Value::Kind::Number:
      // Going through the double would turn a stored 1.50 into 1.5, so N and F fields show their
      // own characters; other number types have their text made from the value.
      return f.type == 'N' || f.type == 'F' ? std::string(text::trim(t.raw(recno, index)))
                                            : shortest(v.number);
    case dbf::Value::Kind::Text: {
      std::string_view s = v.text;
      // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
      // cell comes out empty.
      s = s.substr(0, s.find_last_not_of(' ') + 1);
      return text::tcvn3_to_utf8(s);
    }
    case dbf::Value::Kind::Date:
    case dbf::Value::Kind::Bytes:
      return std::string(text::trim(v.text));
  }
  return {};
}

const char* variant_name(dbf::Variant v) {
  switch (v) {
    case dbf::Variant::DBase3:
      return "dBASE III";
    case dbf::Variant::DBase3Memo:
      return "dBASE III with memo";
    case dbf::Variant::FoxPro2:
      return "FoxPro 2 with memo";
    case dbf::Variant::VisualFoxPro:
      return "Visual FoxPro";
    case dbf::Variant::VisualFoxProAutoinc:
      return "Visual FoxPro with autoincrement";
    case dbf::Variant::VisualFoxProVar:
      return "Visual FoxPro with varying fields";
  }
  return "?";
}

void print_info(const dbf::Table& t) {
  std::printf("variant: %s (0x%02X)\ncode page: 0x%02X\nrecords: %u\n\n", variant_name(t.variant()),
              static_cast<unsigned>(t.variant()), t.code_page(), t.record_count());
  print_csv_row({"field", "type", "length", "decimals"});
  for (const auto& f : t.fields())
    print_csv_row(
        {f.name, std::string(1, f.type), std::to_string(f.length), std::to_string(f.decimals)});
}

// The texts of memo fields, read from the memo file once a memo is asked
// for; what cannot be read is said on standard error, its cell left empty.
class MemoCells {
 public:
  // Only a reference to the table is kept, so the table must outlive this object.
  explicit MemoCells(const dbf::Table& t) : table_(t) {}
  std::string cell(std::uint32_t recno, int field) {
    // Block 0 stands for no memo and returns before the memo file is opened, so a table whose
    // memos are all empty prints without one.
    if (dbf::MemoFile::block_of(table_, recno, field) == 0) return {};
    // Opening is tried once: missing_ remembers a failure, so its message appears a single time
    // and later memo cells are left empty without another attempt.
    if (!memo_ && !missing_) {
      auto opened = dbf::MemoFile::open_for(table_);
      missing_ = !opened;
      if (opened)
        memo_.emplace(std::move(opened).value());
      else
        say(opened.error());
    }
    if (!memo_) return {};
    auto memo = memo_->text(table_, recno, field);
    if (!memo) {
      say(memo.error());
      return {};
    }
    const std::string s = memo->value_or(std::string());
    return text::tcvn3_to_utf8(std::string_view(s).substr(0, s.find_last_not_of(' ') + 1));
  }
  // True when some memo could not be read.
  bool faulty() const { return faulty_; }

 private:
  // Besides printing, this sets the mark that faulty() reports, which in the end decides the exit
  // status of the verb.
  void say(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    faulty_ = true;
  }
  const dbf::Table& table_;
  std::optional<dbf::MemoFile> memo_;
  bool missing_ = false, faulty_ = false;
};

// The records as CSV; false when a memo could not be read.
bool print_records(const dbf::Table& t) {
  // Holds the indexes of the printed fields in the order of the heading, so that a hidden field is
  // left out of both the heading and the rows.
  std::vector<int> shown;
  std::vector<std::string> row{"deleted"};
  for (std::size_t i = 0; i < t.fields().size(); ++i) {
    if (t.fields()[i].hidden()) continue;
    shown.push_back(static_cast<int>(i));
    row.push_back(text::tcvn3_to_utf8(t.fields()[i].name));
  }
  print_csv_row(row);
  MemoCells memos(t);
  for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
    // The row is reused: assign cuts it back to the deleted mark alone before the cells of this
    // record are added. Deleted records are printed too, marked 1.
    row.assign(1, t.deleted(r) ? "1" : "0");
    for (int i : shown)
      row.push_back(t.fields()[static_cast<std::size_t>(i)].type == 'M' ? memos.cell(r, i)
                                                                        : cell(t, r, i));
    print_csv_row(row);
  }
  return !memos.faulty();
}

}  // namespace

int verb_dbf(const Args& args) {
  const auto& files = args.operands;
  // The first operand is taken without a count, so the caller must have made sure that there is
  // one.
  auto t = dbf::Table::open(files[0], dbf::Mode::ReadOnly);
  if (!t) {
    files::FaultLog::write(t.error());
    std::error_code ec;
    // With the error code given, exists does not throw; a path that cannot be examined counts as
    // absent and gets the second message.
    const bool there = std::filesystem::exists(files[0], ec);
    std::fprintf(stderr, "%s\n",
                 (there ? "Tệp " + files[0] + " bị hỏng hoặc không đọc được!"
                        : "Không có tệp " + files[0] + "!")
                     .c_str());
    return kError;
  }
  if (args.flag("info")) {
    print_info(*t);
    return kOk;
  }
  // An unreadable memo does not stop the listing: the remaining rows still print, and only the
  // status tells of it.
  return print_records(*t) ? kOk : kError;
}

}  // namespace th::cli
