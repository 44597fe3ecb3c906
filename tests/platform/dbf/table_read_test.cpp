/*
 * Checks what Table::open() accepts and how the accessors read it. The files are built byte by
 * byte with table_bytes() and write_file(), so that they can hold old variants, binary field types
 * and damage that Table itself would not write. Each test then opens its file and compares fields,
 * raw bytes and parsed values, or the error text. The last two tests cover a table whose file is
 * replaced, or which is made writable, while it is open.
 */
#include <gtest/gtest.h>

#include "platform/dbf/dbf_test_util.h"
#include "platform/dbf/table.h"

namespace th::dbf {
namespace {

using test::RawField;
using test::table_bytes;

// With the deletion flag these fields make a record of 22 bytes: 1 + 3 + 5 + 6 + 6 + 1.
const std::vector<RawField> kDataFields = {
    {"dv", 'C', 3}, {"dl", 'C', 5}, {"c1", 'N', 6}, {"c2", 'N', 6}, {"loi", 'N', 1}};

TEST(TableRead, OpensADataFileWhateverItsExtension) {
  test::ScratchDir dir;
  const auto path = dir / "H01A0609.F05";
  test::write_file(path,
                   table_bytes(0x03, kDataFields,
                               {std::string(" ") + "05 " + "  93 " + "    12" + "     0" + " ",
                                std::string("*") + "05 " + " 104 " + "      " + "\x1A    3" + " "},
                               0x03));
  auto t = Table::open(path);
  ASSERT_TRUE(t.ok()) << t.error();
  EXPECT_EQ(t->variant(), Variant::DBase3);
  EXPECT_EQ(t->code_page(), 0x03);
  EXPECT_EQ(t->record_count(), 2u);
  EXPECT_EQ(t->record_length(), 22);
  // Names match in any letter case. For an unknown name field_index() gives -1, while field()
  // throws.
  EXPECT_EQ(t->field_index("DL"), 1);
  EXPECT_EQ(t->field_index("Loi"), 4);
  EXPECT_EQ(t->field_index("c3"), -1);
  EXPECT_THROW(t->field("c3"), Error);
  EXPECT_FALSE(t->deleted(1));
  EXPECT_TRUE(t->deleted(2));
  EXPECT_EQ(t->text(1, 0), "05 ");
  EXPECT_EQ(t->raw(1, 1), "  93 ");
  // record() gives the whole record with its deletion flag in front, whereas raw() and text()
  // start at the field's own first byte.
  EXPECT_EQ(t->record(2).substr(0, 4), "*05 ");
  EXPECT_EQ(t->number(1, 2), 12);
  EXPECT_EQ(t->number(2, 2), 0);  // blank
  EXPECT_EQ(t->number(1, 4), 0);
  // A 0x1A inside the data is a byte like any other.
  EXPECT_EQ(t->raw(2, 3), "\x1A    3");
  EXPECT_EQ(t->number(2, 4), 0);
  // Records count from 1 and fields from 0, so with two records and five fields both calls ask for
  // one past the last.
  EXPECT_THROW(t->record(3), Error);
  EXPECT_THROW(t->raw(1, 5), Error);
}

TEST(TableRead, KeepsVariantAndCodePageOfEveryKind) {
  test::ScratchDir dir;
  for (std::uint8_t version : {0x03, 0x83, 0xF5, 0x30, 0x31, 0x32}) {
    SCOPED_TRACE(int(version));
    const auto path = dir / "t.dbf";
    // The last argument leaves off the end mark for 0x83, so this variant is read without one.
    test::write_file(path,
                     table_bytes(version, {{"NAME", 'C', 3}}, {" abc"}, 0xC8, version != 0x83));
    auto t = Table::open(path);
    ASSERT_TRUE(t.ok()) << t.error();
    // The enumerators have the file's version byte as their value, so the cast gives back what was
    // written at offset 0.
    EXPECT_EQ(static_cast<std::uint8_t>(t->variant()), version);
    EXPECT_EQ(t->code_page(), 0xC8);
    EXPECT_EQ(t->text(1, 0), "abc");
  }
}

TEST(TableRead, ReadsVisualFoxProTypesAndNullFlags) {
  test::ScratchDir dir;
  const auto path = dir / "vfp.dbf";
  std::string rec = " ";
  rec += std::string("\x2A\0\0\0", 4);                    // I = 42
  // A little-endian double: the sign bit is set, the exponent gives 2 and the mantissa 1.25, hence
  // -2.5.
  rec += std::string("\0\0\0\0\0\0\x04\xC0", 8);          // B = -2.5
  // A currency value is a 64-bit count of ten-thousandths: 0x2710 is 10000, which reads as 1.
  rec += std::string("\x10\x27\0\0\0\0\0\0", 8);          // Y = 1.0000
  // Two little-endian 32-bit integers: the Julian day 0x2575E5 = 2455013, which is 2009-06-30, and
  // the milliseconds since midnight 0x36EE80 = 3600000, one hour.
  rec += std::string("\xE5\x75\x25\0\x80\xEE\x36\0", 8);  // T = 2009-06-30 01:00:00
  rec += "T";                                             // L
  rec += "20090630";                                      // D
  rec += std::string("\x07\0\0\0", 4);                    // M block pointer
  rec += "   ";                                           // C, nullable, null
  // N is the one nullable field (flag 0x02), so bit 0 stands for it. Without that bit its three
  // blanks would be ordinary text.
  rec += "\x01";                                          // _NullFlags: bit 0
  test::write_file(path, table_bytes(0x30,
                                     {{"I", 'I', 4},
                                      {"B", 'B', 8, 2},
                                      {"Y", 'Y', 8, 4},
                                      {"T", 'T', 8},
                                      {"L", 'L', 1},
                                      {"D", 'D', 8},
                                      {"M", 'M', 4},
                                      {"N", 'C', 3, 0, 0x02},
                                      {"_NullFlags", '0', 1, 0, 0x05}},
                                     {rec}, 0x03));
  auto t = Table::open(path);
  ASSERT_TRUE(t.ok()) << t.error();
  EXPECT_EQ(t->fields().size(), 9u);
  // The system field is counted in fields() but cannot be found by name, so code that looks fields
  // up does not come upon it.
  EXPECT_TRUE(t->fields()[8].hidden());
  EXPECT_EQ(t->field_index("_nullflags"), -1);
  EXPECT_EQ(t->number(1, 0), 42);
  EXPECT_EQ(t->number(1, 1), -2.5);
  EXPECT_EQ(t->number(1, 2), 1.0);
  EXPECT_EQ(t->value(1, 3).text, "20090630010000");
  EXPECT_TRUE(t->value(1, 4).logical);
  EXPECT_EQ(t->value(1, 5).kind, Value::Kind::Date);
  EXPECT_EQ(t->value(1, 5).text, "20090630");
  // A memo field gives its block pointer as the bytes stand in the record; it is not turned into a
  // number or followed to a text.
  EXPECT_EQ(t->value(1, 6).kind, Value::Kind::Bytes);
  EXPECT_EQ(t->value(1, 6).text, std::string("\x07\0\0\0", 4));
  EXPECT_EQ(t->value(1, 7).kind, Value::Kind::Null);
  EXPECT_THROW(t->number(1, 4), Error);
}

TEST(TableRead, ParsesNumbersAsWritten) {
  struct Case {
    std::string bytes;
    double expected;
  };
  // Blanks and asterisks read as 0, and parsing stops at the first byte that cannot belong to the
  // number, so "  21a   " is 21. The field's three decimals do not move the point: "00000123" is
  // 123 and not 0.123.
  const Case cases[] = {
      {"      12", 12},    {"   -3.50", -3.5},     {"        ", 0},  {"********", 0},
      {"  1.5E+3", 1500},  {"00000123", 123},      {"  21a   ", 21}, {"  0.1   ", 0.1},
      {"-0.00001", -1e-5}, {"12345678", 12345678}, {" +7     ", 7},  {"   .25  ", 0.25},
  };
  std::vector<std::string> records;
  for (const auto& c : cases) records.push_back(std::string(" ") + c.bytes);
  test::ScratchDir dir;
  test::write_file(dir / "n.dbf", table_bytes(0x03, {{"X", 'F', 8, 3}}, records));
  auto t = Table::open(dir / "n.dbf");
  ASSERT_TRUE(t.ok()) << t.error();
  for (std::uint32_t r = 1; r <= t->record_count(); ++r)
    EXPECT_EQ(t->number(r, 0), cases[r - 1].expected) << cases[r - 1].bytes;
}

TEST(TableRead, ToleratesEndMarkAbsentAndStrayHeaderByte) {
  test::ScratchDir dir;
  // The final false leaves off the end mark, so the file stops right after "cd".
  std::string bytes = table_bytes(0x03, {{"A", 'C', 2}}, {" ab", "*cd"}, 0, false);
  test::write_file(dir / "a.dbf", bytes);
  auto t = Table::open(dir / "a.dbf");
  ASSERT_TRUE(t.ok()) << t.error();
  EXPECT_EQ(t->text(2, 0), "cd");
  // A NUL after the terminator, counted in the header length.
  bytes.insert(32 + 32 + 1, 1, '\0');
  // Byte 8 is the low byte of the header length, which goes from 65 to 66 with no carry. The
  // records must be found by this length, because counting descriptors would start them one byte
  // early, on the NUL.
  bytes[8] = static_cast<char>(bytes[8] + 1);
  test::write_file(dir / "b.dbf", bytes);
  auto u = Table::open(dir / "b.dbf");
  ASSERT_TRUE(u.ok()) << u.error();
  EXPECT_EQ(u->text(1, 0), "ab");
}

TEST(TableRead, DamagedFilesGiveAnErrorNamingFileAndFault) {
  const std::string good = table_bytes(0x03, {{"A", 'C', 2}, {"N", 'N', 3}}, {" ab  1", " cd  2"});
  // Overwrites bytes in place and keeps the size, so a case differs from the good file just in the
  // bytes it names.
  auto with = [&](std::size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* fault;
  };
  // The good header is 97 bytes (32 + 2 * 32 + 1) and a record is 6. So a header length of 0x30 =
  // 48 ends inside the descriptors, and a record length of 4 cuts into N. The huge count times 6
  // does not fit in 32 bits, so a size reckoned there would wrap round.
  const std::vector<Case> cases = {
      {"empty", "", "truncated"},
      {"short header", good.substr(0, 20), "truncated"},
      {"truncated records", good.substr(0, good.size() - 4), "truncated"},
      {"count beyond file", with(4, std::string("\x09\0\0\0", 4)), "holds 2"},
      {"huge count", with(4, "\xFF\xFF\xFF\xFF"), "truncated"},
      {"header length short of descriptors", with(8, std::string("\x30\0", 2)), "disagrees"},
      {"header length beyond file", with(8, "\xFF\x7F"), "beyond the file"},
      {"field past record", with(10, std::string("\x04\0", 2)), "runs past the record"},
      {"record length 0", with(10, std::string("\0\0", 2)), "runs past the record"},
      {"unknown type", with(32 + 11, "X"), "unknown type X"},
      {"zero-length field", with(32 + 16, std::string("\0", 1)), "length 0"},
      {"unknown version", with(0, "\x04"), "version byte 0x04"},
      {"no fields", table_bytes(0x03, {}, {}), "no fields"},
      {"VFP without backlink", with(0, "\x30"), "backlink"},
      {"wrong integer length", table_bytes(0x30, {{"I", 'I', 3}}, {}), "length 3"},
  };
  test::ScratchDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir / "bad.dbf";
    test::write_file(path, c.bytes);
    auto t = Table::open(path);
    ASSERT_FALSE(t.ok());
    EXPECT_NE(t.error().find(path.string()), std::string::npos) << t.error();
    EXPECT_NE(t.error().find(c.fault), std::string::npos) << t.error();
    // Refusing a file must leave it as it was, damage included.
    EXPECT_EQ(th::test::file_bytes(path), c.bytes);
  }
  auto missing = Table::open(dir / "none.dbf");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("none.dbf"), std::string::npos);
}

// A table opened to read may be a mapping of its file rather than a copy:
// it must behave as the copy does.
TEST(TableRead, EveryModeKeepsTheRecordsAsOpenedWhenTheFileIsReplaced) {
  test::ScratchDir dir;
  const auto path = dir / "t.dbf";
  // The two versions have the same layout and differ in dv alone, so text(1, 0) tells which file
  // the open table is reading.
  const auto file = [](const std::string& unit) {
    return table_bytes(0x03, kDataFields, {" " + unit + "  93 " + "    12" + "     0" + " "});
  };
  for (Mode mode : {Mode::ReadOnly, Mode::WriteThrough, Mode::Buffered}) {
    SCOPED_TRACE(static_cast<int>(mode));
    test::write_file(path, file("05 "));
    auto t = Table::open(path, mode);
    ASSERT_TRUE(t.ok()) << t.error();
    // As writers replace a table: a new file renamed over it.
    test::write_file(dir / "new.dbf", file("77 "));
    // A rename gives the name to another file and leaves the old one's bytes alone. Writing over
    // the same file instead could change the bytes under a mapping.
    std::filesystem::rename(dir / "new.dbf", path);
    EXPECT_EQ(t->text(1, 0), "05 ");
    EXPECT_EQ(t->number(1, 2), 12);
  }
}

TEST(TableRead, AReadOnlyTableTurnedWritableWritesItsFileNotItsMapping) {
  test::ScratchDir dir;
  const auto path = dir / "t.dbf";
  test::write_file(path,
                   table_bytes(0x03, kDataFields,
                               {std::string(" ") + "05 " + "  93 " + "    12" + "     0" + " "}));
  auto t = Table::open(path, Mode::ReadOnly);
  ASSERT_TRUE(t.ok()) << t.error();
  // The mode changes before the first write, so a table that was opened just for reading has to
  // become able to change both its own records and its file.
  t->set_mode(Mode::WriteThrough);
  t->set_number(1, 2, 40);
  EXPECT_EQ(t->number(1, 2), 40);
  // The first table is still open here, so this second open shows that the figure reached the file
  // and not just the memory of t.
  auto again = Table::open(path, Mode::ReadOnly);
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_EQ(again->number(1, 2), 40);
}

}  // namespace
}  // namespace th::dbf
