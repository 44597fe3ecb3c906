// The append from another table: the data file made from the form's own
// template, the refusals, the exchange check, records marked for deletion,
// and the normalisation that follows.
#include "entry/append_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "checking/check_command.h"
#include "checking/error_code.h"
#include "entry/exchange_check.h"
#include "platform/ui/scripted_ui.h"
#include "session/demo_workspace_fixture.h"
#include "session/khoi_tao_bien.h"
#include "support/host.h"
#include "tables/data_file.h"
#include "tables/derived_tables.h"
#include "tables/forms.h"
#include "tables/template_fields.h"

namespace th::entry {
namespace {

namespace fsys = std::filesystem;

// The defaults let a test write only what it is about: {"05", "20"} is a live record whose c1 is
// 0.
struct SourceRecord {
  std::string dv, dl;
  int c1 = 0;
  bool deleted = false;
};

// Appends run from source tables kept outside the workspace, with the file choice and the exchange
// check answered by script. A test calls use_form() first, as data_file() depends on the context
// it prepares.
class AppendFile : public ::testing::Test {
 protected:
  // The period agrees with the 0609 in most of the source names below, so a name of another period
  // stands out in the exchange check.
  AppendFile() { ws.set_period("6", "2009"); }

  void use_form(const char* form) {
    ctx.sobieu = form;
    session::khoi_tao_bien(ctx, session::k::chuyen, form);
  }
  fsys::path data_file() const { return ctx.fs.host_or_throw(ctx.tepdulieu); }

  // A source table at name beside the workspace, with fields and records.
  fsys::path source(const std::string& name, const std::vector<dbf::FieldSpec>& fields,
                    const std::vector<SourceRecord>& records) {
    // For a root named "x" this is the sibling folder "x_from". It lies outside the workspace, so
    // the destructor has to remove it separately.
    const auto dir = ws.root().parent_path() / (ws.root().filename().string() + "_from");
    fsys::create_directories(dir);
    const auto path = dir / name;
    // Some tests ask for the same name repeatedly, and each call must start again from an empty
    // table.
    auto t = dbf::Table::create(path, fields);
    for (const auto& r : records) {
      const auto n = t->append_blank();
      t->set_text(n, t->field("dv"), r.dv);
      // A table without dl or c1 can be made as well; those values are then left out. The dv field
      // is not optional once there are records, whereas a table with no records may lack it.
      if (t->field_index("dl") >= 0) t->set_text(n, t->field("dl"), r.dl);
      if (t->field_index("c1") >= 0) t->set_number(n, t->field("c1"), r.c1);
      t->set_deleted(n, r.deleted);
    }
    sources.push_back(path);
    return path;
  }

  // Runs the command through the source pick; the exchange check answered by agree.
  void run(const fsys::path& picked, bool agree = true) {
    // The answers follow the command's own order: first the file is picked, then the exchange
    // check is shown.
    ui.answer_open_file(picked);
    // The lambda copies agree because the dialog may not open, and the handler could then outlive
    // this call. The other names are reached through the fixture, which lives longer.
    ui.expect_dialog("xacnhan_bosung", [&, agree](ui::DialogModel& d) {
      auto& confirm = dynamic_cast<ExchangeConfirmModel&>(d);
      shown_check = confirm.text();
      agree ? confirm.agree() : confirm.leave();
    });
    bosung_tep_khac(ctx, ui);
  }

  // Copies placed directly beside the workspace are removed one by one, then the folder of
  // sources. A path listed twice does no harm, since removing a missing file is not an error.
  ~AppendFile() override {
    for (const auto& s : sources) fsys::remove(s);
    fsys::remove_all(ws.root().parent_path() / (ws.root().filename().string() + "_from"));
  }

  testing::DemoWorkspace ws;
  session::Context ctx = ws.context();
  ui::ScriptedUi ui;
  std::vector<fsys::path> sources;
  // The text of the last exchange check that opened. It is not cleared between runs, so it is only
  // meaningful after a run that showed the dialog.
  std::string shown_check;
};

TEST_F(AppendFile, A07FileIsMadeFromItsOwnTemplateAndOneCharacterUnitsGainTheirZero) {
  use_form("07");
  // With no data file present, the command has to create one, which shows the template it chooses.
  fsys::remove(data_file());
  // Three records, the second marked for deletion: the check must speak of 3 with 1 marked, and
  // the data file must end up with 2. The unit "5" must arrive as "05".
  const auto from = source("H070609.F05", tables::template_07_fields(),
                           {{"5", "100", 7}, {"12", "101", 9, true}, {"06", "102", 11}});
  run(from);
  EXPECT_EQ(ui.stops(), (std::vector<std::string>{"Lưu ý tên tệp đợt này là: H070609.F05 !",
                                                  "Kết thúc cập nhật!"}));
  const auto data = ws.open(ctx.tepdulieu);
  EXPECT_EQ(data.field_index("c19") >= 0 && data.field_index("c20") < 0, true)
      << "the structure of b7.dbf, not of A.dbf";
  ASSERT_EQ(data.record_count(), 2u) << "the record marked for deletion stays behind";
  // Record 1 is the source's first, with its unit padded. Record 2 below is the source's third,
  // because the marked one between them is skipped.
  EXPECT_EQ(text::trim(data.raw(1, data.field("dv"))), "05");
  EXPECT_EQ(data.number(1, data.field("c1")), 7);
  EXPECT_EQ(text::trim(data.raw(2, data.field("dl"))), "102");
  EXPECT_NE(shown_check.find("3 bản ghi, trong đó 1 bản ghi đã đánh dấu xóa"), std::string::npos)
      << shown_check;
}

TEST_F(AppendFile, TheSameRecordsTwiceDoubleTheFileAndTheDuplicatePassFlagsThem) {
  use_form("01A");
  // The data file itself would be refused as a source, so the same records come from a copy under
  // another name.
  const auto copy = ws.root().parent_path() / (ws.root().filename().string() + "_copy.F05");
  fsys::copy_file(data_file(), copy);
  sources.push_back(copy);
  const auto before = ws.open(ctx.tepdulieu).record_count();
  run(copy);
  const auto after = ws.open(ctx.tepdulieu).record_count();
  // The file holds its own records plus the same number again, so every record now has a twin.
  // That is what lets the loop at the end expect a duplicate mark on each one.
  ASSERT_EQ(after, 2 * before);

  // The selection leaves the unit and article lists that the check reads.
  const session::Paths& p = ctx.paths;
  ASSERT_TRUE(tables::build_dl(ctx.fs, p.tepdl99, p.tepdieuluat));
  ASSERT_TRUE(tables::build_motdv(ctx.fs, p.tepnhieudonvi, ctx.madv, p.tepmotdv));
  // A separate script keeps the messages of the check apart from those of the append.
  ui::ScriptedUi check_ui;
  const auto session = checking::check(ctx, check_ui);
  ASSERT_TRUE(session);
  // Record numbers start at 1, so the loop includes the last count.
  for (std::uint32_t r = 1; r <= after; ++r)
    EXPECT_TRUE(
        checking::loi::has_duplicate_mark(checking::error_code(session->data, session->fields, r)))
        << r;
}

TEST_F(AppendFile, WhatCannotBeAppendedIsNamedAndAppendsNothing) {
  use_form("01A");
  const auto text_file = ws.root().parent_path() / (ws.root().filename().string() + "_notes.txt");
  std::ofstream(text_file) << "not a table";
  sources.push_back(text_file);
  // It has neither dv nor dl, and no records, so the refusal can only come from its structure.
  const auto keyless = source("keyless.dbf", {{"ma", 'C', 3, 0}, {"c1", 'N', 6, 0}}, {});
  struct Case {
    const char* name;
    // An empty optional stands for a file choice that the user cancelled.
    std::optional<fsys::path> picked;
    std::string named;  // in the refusal; empty: no message at all
  };
  const Case cases[] = {
      {"cancelled", std::nullopt, ""},
      {"the data file itself", data_file(), data_file().string()},
      {"not a table", text_file, text_file.string()},
      {"no key field", keyless, keyless.string()},
  };
  // Whole files are compared, header included, so even a change that adds no record would be
  // noticed.
  const std::string before = th::test::file_bytes(data_file());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh script for each case, so the message counts below start at zero.
    ui::ScriptedUi one;
    one.answer_open_file(c.picked);
    // The inner function is called directly because the test needs its result; run() goes through
    // the command and returns nothing.
    EXPECT_FALSE(prg_appenfile2(ctx, one));
    const auto stops = one.stops();
    // The first message is the reminder of the file name, shown even when the choice is cancelled.
    // A refusal adds a second, so a cancelled choice has 1 and the others 2.
    ASSERT_EQ(stops.size(), c.named.empty() ? 1u : 2u);
    if (!c.named.empty()) {
      EXPECT_NE(stops[1].find(c.named), std::string::npos) << stops[1];
    }
    EXPECT_EQ(one.count("dialog"), 0u) << "no exchange check for what is refused";
    EXPECT_EQ(th::test::file_bytes(data_file()), before);
  }
}

TEST_F(AppendFile, TheExchangeCheckSaysWhatDiffersAndThoatAppendsNothing) {
  use_form("07");
  struct Case {
    const char* name;
    std::string file;
    std::vector<dbf::FieldSpec> fields;
    std::string said;
  };
  auto wide = tables::template_07_fields();
  // Field 0 of the template is dv. Only its width changes, so the width is the only difference the
  // check can report.
  wide[0].length = 6;  // dv
  // Each source differs from the data file in one respect. H070509.F05, for instance, reads as
  // form 07, month 05, year 09, office 05, so only the period is wrong.
  const Case cases[] = {
      {"another office", "H070609.F12", tables::template_07_fields(),
       "Tệp nguồn của đơn vị 12, tệp dữ liệu của đơn vị 05."},
      {"another period", "H070509.F05", tables::template_07_fields(),
       "Tệp nguồn thuộc kỳ 05/09, tệp dữ liệu thuộc kỳ 06/09."},
      {"another form", "H090609.F05", tables::template_09_fields(),
       "Tệp nguồn là biểu 09, tệp dữ liệu là biểu 07."},
      {"a wider field", "H070609.F05", wide, "Trường dv của tệp nguồn rộng 6"},
      {"figures the file lacks", "H070609.F05", tables::template_01ab_fields(),
       "Tệp dữ liệu không có các cột c20, c21"},
      {"a name of another kind", "tu_tinh.dbf", tables::template_07_fields(),
       "Tên tệp nguồn không theo quy tắc"},
  };
  // The data file is made now so that its bytes can be read before the first run and compared
  // after each one.
  ASSERT_TRUE(tables::create_from_template(ctx.fs, ctx.paths.template_of(tables::form("07")),
                                           ctx.tepdulieu));
  const std::string before = th::test::file_bytes(data_file());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(source(c.file, c.fields, {{"05", "100", 1}}), false);
    EXPECT_NE(shown_check.find(c.said), std::string::npos) << shown_check;
    EXPECT_EQ(th::test::file_bytes(data_file()), before) << "Thoát appends nothing";
    // The reminder is still the last message: after Thoát there is no closing message as there is
    // after an append.
    EXPECT_EQ(ui.stops().back(), "Lưu ý tên tệp đợt này là: H070609.F05 !");
    // The script is shared by all the cases, so its events are dropped before the next one looks
    // at the last message.
    ui.clear_events();
  }
}

// Another office's bytes in a figure field: written raw, as a faulty or
// hostile writer leaves them, since the engine would never write them.
void put_raw(const fsys::path& table, std::uint32_t recno, const std::string& field,
             const std::string& bytes) {
  // Opened only to learn where the field lies. It is closed again before the file is rewritten
  // underneath it.
  auto t = dbf::Table::open(table, dbf::Mode::ReadOnly);
  ASSERT_TRUE(t);
  const auto& f = t->fields()[static_cast<std::size_t>(t->field(field))];
  std::string bytes_now = th::test::file_bytes(table);
  // Bytes 8 and 9 of a DBF header give the header's length, low byte first: 0x41 0x03 means
  // 0x0341, or 833. The casts keep bytes of 0x80 and above from turning negative.
  const std::size_t header_length =
      static_cast<unsigned char>(bytes_now[8]) | static_cast<unsigned char>(bytes_now[9]) << 8;
  // Records are numbered from 1. With a header of 833 bytes, records of 100 and a field offset of
  // 5, record 2 has its field at 833 + 100 + 5 = 938.
  const std::size_t at = header_length + (recno - 1) * t->record_length() + f.offset;
  std::string padded = bytes;
  // Fills with blanks on the right, or cuts, to the exact field width. Any other length would
  // shift all the bytes that follow.
  padded.resize(f.length, ' ');
  bytes_now.replace(at, f.length, padded);
  t->close();
  // Binary mode stops Windows from turning a byte 0x0A into two and so moving the records.
  std::ofstream(table, std::ios::binary | std::ios::trunc) << bytes_now;
}

TEST_F(AppendFile, AFigureThatIsNoNumberRefusesTheWholeFileNamingRecordAndField) {
  use_form("01A");
  const std::string before = th::test::file_bytes(data_file());
  struct Bad {
    const char* value;
    std::uint16_t width;  // of the source's c3; the data file's is 6
  };
  // Besides text that is no number, the list has "1.5", a fraction, and "1234567", seven digits
  // for a field of six. The last needs a wider source column, hence the width.
  const Bad bad[] = {{"abc", 6},  {"1e999", 6},        {"--1", 6}, {"1,5", 6},    {"NaN", 6},
                     {"0x10", 6}, {"\xFF\xFF\xFF", 6}, {"1.5", 6}, {"1234567", 8}};
  for (const auto& [value, width] : bad) {
    SCOPED_TRACE(value);
    auto fields = tables::template_01ab_fields();
    for (auto& f : fields)
      if (f.name == "c3") f.length = width;
    const auto from =
        source("H01A0609.F07", fields, {{"07", "100", 1}, {"07", "101", 2}, {"07", "102", 3}});
    // Records 2 and 3 are both spoilt while 1 stays good, so the count must be 2 and the record
    // named must be the first bad one, number 2.
    put_raw(from, 2, "c3", value);
    put_raw(from, 3, "c3", value);
    // The user agrees here and the append is still refused, so the refusal does not depend on the
    // answer to the exchange check.
    run(from);
    EXPECT_NE(shown_check.find("2 bản ghi có số liệu không phải là số (bản ghi đầu tiên: số 2, "
                               "trường c3)"),
              std::string::npos)
        << shown_check;
    const auto stops = ui.stops();
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[1], "Tệp " + from.string() +
                            ": bản ghi số 2, trường c3 không phải là số của trường c3 trong tệp "
                            "dữ liệu: không bổ sung!");
    // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(th::test::file_bytes(data_file()) == before) << "nothing appended";
    ui.clear_events();
  }
  // Blanks, signs, zeros after the point and numbers written left-aligned are figures.
  const auto from = source("H01A0609.F07", tables::template_01ab_fields(),
                           {{"07", "100", 1}, {"07", "101", 2}, {"07", "102", 3}});
  put_raw(from, 1, "c3", "");
  put_raw(from, 2, "c3", "12");
  put_raw(from, 3, "c3", "  -4");
  run(from);
  EXPECT_EQ(ui.stops().back(), "Kết thúc cập nhật!");
  const auto data = ws.open(ctx.tepdulieu);
  // The last record of the data file is the source's third, whose c3 was written as "  -4".
  EXPECT_EQ(data.number(data.record_count(), data.field("c3")), -4);
}

TEST_F(AppendFile, WhatIsNoRecordOrNoFigureColumnIsRefusedNamingTheSource) {
  use_form("01A");
  const std::string before = th::test::file_bytes(data_file());
  // A valid header over records of NUL bytes: their flag is neither blank nor '*'.
  const auto nul = source("H01A0609.F08", tables::template_01ab_fields(),
                          {{"07", "100", 1}, {"07", "101", 2}, {"07", "102", 3}});
  {
    std::string bytes = th::test::file_bytes(nul);
    auto t = dbf::Table::open(nul, dbf::Mode::ReadOnly);
    // The table is opened just for its record length, and closed before the file is overwritten.
    const std::size_t length = t->record_length();
    t->close();
    const std::size_t header =
        static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
    // The replacement starts one record after the header, so record 1 stays valid and the message
    // must name record 2.
    bytes.replace(header + length, 2 * length, std::string(2 * length, '\0'));
    std::ofstream(nul, std::ios::binary | std::ios::trunc) << bytes;
  }
  auto memo_fields = tables::template_01ab_fields();
  // Only c2 becomes a memo field. The table gets no records, so the column's type alone must cause
  // the refusal.
  for (auto& f : memo_fields)
    if (f.name == "c2") f = {"c2", 'M', 10, 0};
  const auto memo = source("H01A0609.F09", memo_fields, {});
  // This file is not created, so it need not be listed for removal.
  const auto missing = ws.root().parent_path() / "khong_co.F05";
  struct Case {
    const char* name;
    fsys::path picked;
    std::string said;
  };
  const Case cases[] = {
      {"records of NUL bytes", nul,
       "Tệp " + nul.string() +
           " bị hỏng: bản ghi số 2 không phải là một bản ghi (dấu xóa không hợp lệ): không bổ "
           "sung!"},
      {"a memo figure column", memo,
       "Tệp " + memo.string() +
           ": trường c2 không chứa số, mà trường đó của tệp dữ liệu là trường số: không bổ sung!"},
      {"a missing file", missing, "Không có tệp " + missing.string() + ": không bổ sung!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::ScriptedUi one;
    one.answer_open_file(c.picked);
    EXPECT_FALSE(prg_appenfile2(ctx, one));
    // Stops the test here if the refusal is missing, since the next line reads the second message.
    ASSERT_EQ(one.stops().size(), 2u);
    EXPECT_EQ(one.stops()[1], c.said);
    EXPECT_EQ(one.count("dialog"), 0u) << "refused before the exchange check";
    EXPECT_TRUE(th::test::file_bytes(data_file()) == before);
  }
}

// The file holds unit 05 with keys 10 to 15. The source repeats those six and adds a marked 05 -
// 10 and a new 05 - 20, neither of which may be counted. The result is 6, with five named and the
// rest shown as "...".
TEST_F(AppendFile, TheCheckCountsRecordsWhoseUnitAndKeyTheFileHoldsAndNamesTheFirstFew) {
  struct Case {
    const char* form;
    const char* file;
    std::vector<dbf::FieldSpec> fields;
    std::string said;
  };
  const Case cases[] = {
      {"07", "H070609.F12", tables::template_07_fields(),
       "- 6 bản ghi có đơn vị và điều luật đã có trong tệp dữ liệu (bổ sung sẽ làm lặp các bản "
       "ghi này): 05 - 10; 05 - 11; 05 - 12; 05 - 13; 05 - 14; ...\n"},
      {"01C", "H01C0609.F12", tables::template_01c_fields(),
       "- 6 bản ghi có đơn vị và dòng đã có trong tệp dữ liệu (bổ sung sẽ làm lặp các bản ghi "
       "này): 05 - 10; 05 - 11; 05 - 12; 05 - 13; 05 - 14; ...\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    use_form(c.form);
    // Starts from an empty table, so that the demo's own records cannot add to the count.
    fsys::remove(data_file());
    // The key is the second field of the template, and its name depends on the form, so it is read
    // from there.
    const auto key = c.fields[1].name;
    {
      ASSERT_TRUE(tables::create_from_template(
          ctx.fs, ctx.paths.psysdata / tables::find_form(c.form)->template_file, ctx.tepdulieu));
      auto t = dbf::Table::open(data_file());
      for (int k = 10; k <= 15; ++k) {
        const auto n = t->append_blank();
        t->set_text(n, t->field("dv"), "05");
        t->set_text(n, t->field(key), std::to_string(k));
      }
    }
    // "5" meets "05" once normalised; a deleted record of the source is not appended.
    std::vector<SourceRecord> records;
    // Even keys get "05" and odd ones "5", so three of the six match only if units are compared in
    // their normalised form.
    for (int k = 10; k <= 15; ++k) records.push_back({k % 2 ? "5" : "05", std::to_string(k)});
    records.push_back({"05", "10", 0, true});
    records.push_back({"05", "20"});
    auto fields = c.fields;
    // Made without records, because source() writes the key only to a field named dl. The records
    // are added below through the form's own key field.
    const auto from = source(c.file, fields, {});
    {
      auto t = dbf::Table::open(from);
      for (const auto& r : records) {
        const auto n = t->append_blank();
        t->set_text(n, t->field("dv"), r.dv);
        t->set_text(n, t->field(key), r.dl);
        t->set_deleted(n, r.deleted);
      }
    }
    // Thoát is enough here, as only the text of the check matters.
    run(from, false);
    EXPECT_NE(shown_check.find(c.said), std::string::npos) << shown_check;
    ui.clear_events();
  }
}

TEST(DataFileName, PartsOfTheNamingRulesAndNothingForOtherNames) {
  // Lower case is accepted and comes back in capitals: T, 01C, month 12, year 09, office 105.
  // Joined, the parts give the string expected below.
  const auto parts = parse_data_file_name("t01c1209.f105");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->prefix + parts->form + parts->month + parts->year + parts->office,
            "T01C1209105");
  // Each name breaks the pattern in its own way: no extension, an unknown first letter, an unknown
  // form, a letter in the year, an office of four digits, no form, and a blank in two places.
  for (const char* other : {"H01A0609", "X01A0609.F05", "H01D0609.F05", "H01A06a9.F05",
                            "H01A0609.F1234", "H0609.F05", "H 01A0609.F05", "H01A 0609.F05"})
    EXPECT_FALSE(parse_data_file_name(other)) << other;
}

}  // namespace
}  // namespace th::entry
