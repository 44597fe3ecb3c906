/*
 * Creates tables in a scratch directory, changes them through Table and checks the outcome, either
 * in the raw bytes of the file or by opening it a second time. The raw checks rest on fixed sizes
 * of header and record, so a change to the shared field list moves their offsets. Values that do
 * not fit, wrong types and read-only tables must throw Error, while a failed create or open comes
 * back as a result holding a message. Most tests write through at once; the revision test opens
 * its table buffered, so that there are unsaved changes to discard.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <functional>

#include "platform/dbf/dbf_test_util.h"
#include "platform/dbf/table.h"
#include "support/host.h"

namespace th::dbf {
namespace {

// The header takes 32 + 5 * 32 + 1 = 193 bytes and a record 1 + 3 + 5 + 6 + 8 + 1 = 24, the
// figures used as offsets below.
const std::vector<FieldSpec> kDataSpec = {
    {"dv", 'C', 3}, {"dl", 'C', 5}, {"c1", 'N', 6}, {"tien", 'N', 8, 2}, {"loi", 'N', 1}};

// Reads the record count, low byte first, from bytes 4 to 7; the string must hold at least 8
// bytes. The unsigned view keeps bytes above 127 from turning negative, and the cast keeps the
// shift by 24 out of the sign bit of an int.
std::uint32_t count_in_file(const std::string& bytes) {
  auto b = reinterpret_cast<const unsigned char*>(bytes.data());
  return b[4] | (b[5] << 8) | (b[6] << 16) | (std::uint32_t(b[7]) << 24);
}

class TableWrite : public ::testing::Test {
 protected:
  Table make(const std::string& name = "H01A0609.F05") {
    auto t = Table::create(dir / name, kDataSpec);
    EXPECT_TRUE(t.ok()) << t.error();
    return std::move(t).value();
  }
  test::ScratchDir dir;
};

TEST_F(TableWrite, CreatesAnEmptyDBase3Table) {
  // Create must replace a file already there; any remainder of this text would break the size
  // check below.
  test::write_file(dir / "t.dbf", "an older file of that name");
  auto t = Table::create(dir / "t.dbf", kDataSpec);
  ASSERT_TRUE(t.ok()) << t.error();
  const std::string bytes = th::test::file_bytes(dir / "t.dbf");
  // The fixed header, five field entries, the '\r' that ends them and the end mark: 194 bytes.
  ASSERT_EQ(bytes.size(), 32u + 32 * 5 + 1 + 1);
  EXPECT_EQ(bytes[0], 0x03);
  EXPECT_EQ(bytes[32 + 32 * 5], '\r');
  EXPECT_EQ(bytes.back(), '\x1A');
  EXPECT_EQ(count_in_file(bytes), 0u);
  auto back = Table::open(dir / "t.dbf");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->record_length(), 1 + 3 + 5 + 6 + 8 + 1);
  ASSERT_EQ(back->fields().size(), 5u);
  EXPECT_EQ(back->fields()[3].name, "tien");
  EXPECT_EQ(back->fields()[3].decimals, 2);
  EXPECT_EQ(back->fields()[3].offset, 15u);
  // No leftovers of the new-file-then-rename.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(TableWrite, RefusesFieldListsItCannotWrite) {
  // In turn: no fields, a name of 11 characters, a blank in a name, names equal but for case, no
  // room for a digit before the point, a type that the default variant does not take, a width of 0
  // and an unknown type.
  const std::vector<std::vector<FieldSpec>> bad = {
      {},
      {{"toolongname", 'C', 3}},
      {{"a b", 'C', 3}},
      {{"dv", 'C', 3}, {"DV", 'N', 2}},
      {{"n", 'N', 4, 3}},
      {{"i", 'I', 4}},
      {{"c", 'C', 0}},
      {{"x", 'Z', 2}},
  };
  for (const auto& fields : bad) {
    auto t = Table::create(dir / "bad.dbf", fields);
    EXPECT_FALSE(t.ok());
    EXPECT_NE(t.error().find("bad.dbf"), std::string::npos) << t.error();
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "bad.dbf"));
}

TEST_F(TableWrite, WritesNumbersRightAlignedOrRefusesThem) {
  Table t = make();
  t.append_blank();
  struct Case {
    int field;
    double value;
    const char* bytes;  // nullptr: does not fit
  };
  // The sign and the point count towards the width: -123456 needs 7 places of 6, and 123456.7
  // would be "123456.70", 9 of 8. A fraction the field cannot hold is refused, not rounded, as
  // with 1.234; but 0.1 + 0.2 is off from 0.30 only by binary error and is accepted.
  const Case cases[] = {
      {2, 12, "    12"},
      {2, -12345, "-12345"},
      {2, 123456, "123456"},
      {2, -0.0, "     0"},
      {2, 1234567, nullptr},
      {2, -123456, nullptr},
      {2, 2.5, nullptr},
      {3, 1.5, "    1.50"},
      {3, 0.1 + 0.2, "    0.30"},
      {3, 12345.67, "12345.67"},
      {3, 123456.7, nullptr},
      {3, 1.234, nullptr},
      {4, 9, "9"},
      {4, 10, nullptr},
      {4, NAN, nullptr},
      {2, INFINITY, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string before(t.raw(1, c.field));
    if (c.bytes) {
      t.set_number(1, c.field, c.value);
      EXPECT_EQ(t.raw(1, c.field), c.bytes);
      // The sum 0.1 + 0.2 is not the same double as 0.3, and "0.30" in the file reads back as 0.3.
      EXPECT_EQ(t.number(1, c.field), c.value == 0.1 + 0.2 ? 0.3 : c.value);
    } else {
      try {
        t.set_number(1, c.field, c.value);
        ADD_FAILURE() << "accepted";
      } catch (const Error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("H01A0609.F05"), std::string::npos) << what;
        EXPECT_NE(what.find(t.fields()[c.field].name), std::string::npos) << what;
      }
      EXPECT_EQ(t.raw(1, c.field), before);
    }
  }
}

TEST_F(TableWrite, WritesChangesThroughAtOnce) {
  Table t = make();
  EXPECT_EQ(t.append_blank(), 1u);
  EXPECT_EQ(t.append_blank(), 2u);
  std::string file = th::test::file_bytes(t.path());
  EXPECT_EQ(count_in_file(file), 2u);
  EXPECT_EQ(file.size(), 193u + 2 * 24 + 1);
  EXPECT_EQ(file.back(), '\x1A');
  const std::tm tm = th::test::local_now();
  // tm_year counts from 1900 and tm_mon from 0, hence the + 1 for the month only.
  EXPECT_EQ(file[1], tm.tm_year % 256);
  EXPECT_EQ(file[2], tm.tm_mon + 1);
  EXPECT_EQ(file[3], tm.tm_mday);

  t.set_text(2, t.field("DL"), "93");
  t.set_number(2, t.field("c1"), 7);
  t.set_deleted(1, true);
  file = th::test::file_bytes(t.path());
  EXPECT_EQ(file.substr(193, 24), "*                       ");
  // Blank flag, blank dv, "93   ", then 7 at the right of its 6 places; the two fields never set
  // stay blank.
  EXPECT_EQ(file.substr(193 + 24, 24), "    93        7         ");
  auto back = Table::open(t.path());
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_TRUE(back->deleted(1));
  EXPECT_EQ(back->text(2, 1), "93   ");
  t.set_deleted(1, false);
  EXPECT_EQ(th::test::file_bytes(t.path())[193], ' ');
}

// What was taken from the records tells by the revision whether it still holds.
TEST_F(TableWrite, EveryChangeOfTheRecordsMovesTheRevisionOn) {
  // Only the file is wanted from this call; the table is opened again in buffered mode.
  make();
  auto t = Table::open(dir / "H01A0609.F05", Mode::Buffered);
  ASSERT_TRUE(t.ok()) << t.error();
  // The order matters, as all run on one table: the append makes record 1, which the next steps
  // change, and the discard comes while those changes are unsaved.
  const std::vector<std::pair<const char*, std::function<void(Table&)>>> changes = {
      {"append", [](Table& x) { x.append_blank(); }},
      {"field", [](Table& x) { x.set_number(1, x.field("loi"), 1); }},
      {"mark", [](Table& x) { x.set_deleted(1, true); }},
      {"every record", [](Table& x) { x.replace_all(x.field("c1"), Value::of_number(2)); }},
      {"discard", [](Table& x) { x.discard_all(); }},
      {"pack", [](Table& x) { x.pack(); }},
      {"zap", [](Table& x) { x.zap(); }},
  };
  for (const auto& [what, change] : changes) {
    const auto before = t->revision();
    change(*t);
    EXPECT_GT(t->revision(), before) << what;
  }
  const auto saved = t->revision();
  t->save_all();
  EXPECT_EQ(t->revision(), saved) << "a save changes no record";
}

TEST_F(TableWrite, SetsTextsLogicalsAndDates) {
  auto t = Table::create(dir / "t.dbf", {{"ten", 'C', 4}, {"co", 'L', 1}, {"ngay", 'D', 8}});
  ASSERT_TRUE(t.ok()) << t.error();
  t->append_blank();
  // A logical never set reads as Null, not as false.
  EXPECT_EQ(t->value(1, 1).kind, Value::Kind::Null);
  t->set_text(1, 0, "abcdef");
  EXPECT_EQ(t->text(1, 0), "abcd");  // texts are cut at the width
  t->set_text(1, 0, "\xB8");
  EXPECT_EQ(t->text(1, 0), "\xB8   ");
  t->set_value(1, 1, Value::of_logical(true));
  t->set_value(1, 2, Value{Value::Kind::Date, "20090630", 0, false});
  EXPECT_THROW(t->set_value(1, 2, Value::of_text("30/06/09")), Error);
  EXPECT_THROW(t->set_number(1, 0, 1), Error);
  EXPECT_THROW(t->set_text(1, 1, "T"), Error);
  auto back = Table::open(dir / "t.dbf");
  EXPECT_TRUE(back->value(1, 1).logical);
  EXPECT_EQ(back->value(1, 2).text, "20090630");
}

TEST_F(TableWrite, WritesVisualFoxProTypes) {
  auto t = Table::create(
      dir / "v.dbf", {{"i", 'I', 4}, {"b", 'B', 8}, {"y", 'Y', 8}, {"t", 'T', 8}, {"n", 'N', 5, 1}},
      Variant::VisualFoxPro, 0x03);
  ASSERT_TRUE(t.ok()) << t.error();
  t->append_blank();
  EXPECT_EQ(t->number(1, 0), 0);
  t->set_number(1, 0, -7);
  t->set_number(1, 1, 0.1);
  t->set_number(1, 2, 12.3456);
  t->set_value(1, 3, Value{Value::Kind::Date, "20240229235959", 0, false});
  // Refused in turn: a fraction in an integer, a value above 2147483647, and a fifth decimal where
  // currency keeps four.
  EXPECT_THROW(t->set_number(1, 0, 1.5), Error);
  EXPECT_THROW(t->set_number(1, 0, 3e9), Error);
  EXPECT_THROW(t->set_number(1, 2, 1.00001), Error);
  auto back = Table::open(dir / "v.dbf");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->variant(), Variant::VisualFoxPro);
  EXPECT_EQ(back->code_page(), 0x03);
  EXPECT_EQ(back->number(1, 0), -7);
  EXPECT_EQ(back->number(1, 1), 0.1);
  EXPECT_EQ(back->number(1, 2), 12.3456);
  EXPECT_EQ(back->value(1, 3).text, "20240229235959");
}

TEST_F(TableWrite, ReadOnlyTablesRefuseChanges) {
  // The temporary table is gone at the end of this statement, before the bytes are taken and the
  // file is opened read-only.
  make("r.dbf").append_blank();
  const std::string before = th::test::file_bytes(dir / "r.dbf");
  auto t = Table::open(dir / "r.dbf", Mode::ReadOnly);
  ASSERT_TRUE(t.ok());
  EXPECT_THROW(t->set_number(1, 2, 1), Error);
  EXPECT_THROW(t->append_blank(), Error);
  EXPECT_THROW(t->pack(), Error);
  EXPECT_EQ(th::test::file_bytes(dir / "r.dbf"), before);
}

}  // namespace
}  // namespace th::dbf
