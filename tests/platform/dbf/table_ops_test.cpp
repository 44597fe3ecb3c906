/*
 * Checks the operations that work on a whole DBF table: appending from another table, replacing,
 * packing, zapping, buffered saving, ordering and copying. Tests that need sample records get them
 * from the fixture's data(), which saves a file and opens it afresh; others create their own
 * tables or write raw bytes. After a change the file is often opened a second time while the first
 * table is still open, which compares what reached the disk and not just what the table holds in
 * memory. Record numbers run from 1 and field numbers from 0.
 */
#include <gtest/gtest.h>

#include "platform/dbf/dbf_test_util.h"
#include "platform/dbf/table.h"
#include "support/host.h"

namespace th::dbf {
namespace {

class TableOps : public ::testing::Test {
 protected:
  // A data file of n records: dv "u<i>", dl "<i>", c1 = i, every third deleted.
  Table data(const std::string& name, std::uint32_t n, Mode mode = Mode::WriteThrough) {
    auto t = Table::create(dir / name,
                           {{"dv", 'C', 3}, {"dl", 'C', 5}, {"c1", 'N', 6}, {"loi", 'N', 1}});
    EXPECT_TRUE(t.ok()) << t.error();
    // Buffered while filling, so that the records go to the file in the one save_all() below and
    // not change by change.
    t->set_mode(Mode::Buffered);
    for (std::uint32_t i = 1; i <= n; ++i) {
      t->append_blank();
      // dv repeats every seven records, which gives the ordering test its equal keys: records 1, 8
      // and 15 all hold "u1 ". Field 3, loi, is left blank and so reads as 0.
      t->set_text(i, 0, "u" + std::to_string(i % 7));
      t->set_text(i, 1, std::to_string(i));
      t->set_number(i, 2, i);
      t->set_deleted(i, i % 3 == 0);
    }
    t->save_all();
    // The table handed out comes from the saved file, so a test starts from what open() reads and
    // not from the state left by the filling.
    auto reopened = Table::open(dir / name, mode);
    EXPECT_TRUE(reopened.ok()) << reopened.error();
    return std::move(reopened).value();
  }
  test::ScratchDir dir;
};

TEST_F(TableOps, AppendsFromAnotherTableByFieldName) {
  Table source = data("src.dbf", 5);
  // The target has the fields in another order, in other letter case and partly of other types, so
  // a copy by position or of whole records would fail here.
  auto t = Table::create(dir / "dst.dbf",
                         {{"DL", 'C', 5}, {"C1", 'C', 4}, {"Dv", 'N', 3}, {"ghichu", 'C', 2}});
  ASSERT_TRUE(t.ok()) << t.error();
  t->append_from(source);
  auto back = Table::open(dir / "dst.dbf");
  ASSERT_TRUE(back.ok()) << back.error();
  ASSERT_EQ(back->record_count(), 5u);
  for (std::uint32_t r = 1; r <= 5; ++r) {
    EXPECT_EQ(back->deleted(r), r % 3 == 0);
    EXPECT_EQ(back->text(r, 0), source.text(r, 1));
    EXPECT_EQ(back->text(r, 1), std::to_string(r) + std::string(3, ' '));  // digits, left-aligned
    EXPECT_EQ(back->raw(r, 2), "  0");  // "u3" is no number: VAL gives 0
    EXPECT_EQ(back->text(r, 3), "  ");  // the source lacks it
  }
}

TEST_F(TableOps, AReviewFindsWhatNoNumberOfTheTargetFieldAndNoRecordIs) {
  // Into N(6,0) and N(7,2) from C fields, which carry any bytes a writer left.
  auto target = Table::create(dir / "dst.dbf", {{"dv", 'C', 3}, {"c1", 'N', 6}, {"c2", 'N', 7, 2}});
  ASSERT_TRUE(target.ok()) << target.error();
  struct Case {
    std::string c1, c2;
    bool number;
  };
  // A blank counts as a number, and "12.00" fits N(6,0) because its fraction is zero. "1.5" and
  // "1.255" have more decimals than their target fields keep. "1000000" needs seven places of six,
  // and "10000" in N(7,2) would be "10000.00", eight places of seven.
  const Case cases[] = {
      {"", "", true},         {"  12", "1.25", true},      {"-3", "+4", true},
      {"12.00", "0.5", true}, {"999999", "9999.99", true}, {"abc", "", false},
      {"1e999", "", false},   {"--1", "", false},          {"1,5", "", false},
      {"NaN", "", false},     {"0x10", "", false},         {"\xFF\xFF", "", false},
      {"1.5", "", false},     {"1000000", "", false},      {"", "1.255", false},
      {"", "10000", false},   {"1 2", "", false},          {"+", "", false},
      {".", "", false},       {"inf", "", false},
  };
  auto source = Table::create(dir / "src.dbf", {{"dv", 'C', 3}, {"c1", 'C', 8}, {"c2", 'C', 8}});
  ASSERT_TRUE(source.ok());
  for (const auto& c : cases) {
    const auto r = source->append_blank();
    source->set_text(r, 1, c.c1);
    source->set_text(r, 2, c.c2);
  }
  std::uint32_t bad = 0, first = 0;
  for (std::uint32_t r = 1; r <= source->record_count(); ++r) {
    const auto& c = cases[r - 1];
    SCOPED_TRACE(c.c1 + "|" + c.c2);
    auto one = Table::create(dir / "one.dbf", {{"dv", 'C', 3}, {"c1", 'C', 8}, {"c2", 'C', 8}});
    // Each case is first reviewed alone, through a table that holds just record r, so that a wrong
    // verdict points to its own case.
    one->append_from(*source, [r](std::uint32_t s) { return s == r; });
    EXPECT_EQ(target->review_append(*one).clean(), c.number);
    // bad++ runs for bad cases alone, and first is set while bad is still 0. The first five cases
    // are numbers, so first becomes 6 and bad ends at 15. Each bad case has one bad field, so
    // counting records or figures gives the same total.
    if (!c.number && !bad++) first = r;
  }
  const auto review = target->review_append(*source);
  EXPECT_EQ(review.bad_figures, bad);
  EXPECT_EQ(review.first_bad_figure, first);
  EXPECT_EQ(review.bad_field, "c1");
  EXPECT_TRUE(
      target->review_append(*source, [first](std::uint32_t r) { return r < first; }).clean())
      << "records that are not appended are not looked at";

  // A flag that is neither blank nor '*' is no record, kept or not; a memo
  // field gives no number to c1.
  auto flagged = Table::create(dir / "flags.dbf", {{"dv", 'C', 3}, {"c1", 'M', 10}});
  for (int i = 0; i < 3; ++i) flagged->append_blank();
  flagged->close();
  std::string bytes = th::test::file_bytes(dir / "flags.dbf");
  // Bytes 8 and 9 hold the header length, low byte first; the first record starts at that offset.
  const std::size_t header =
      static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
  // A record is 14 bytes: the flag, 3 of dv and 10 of c1. So header + 14 is the flag of record 2
  // and header + 28 that of record 3, and record 1 stays good.
  bytes[header + 14] = '\0';
  bytes[header + 28] = 'x';
  test::write_file(dir / "flags.dbf", bytes);
  auto reopened = Table::open(dir / "flags.dbf", Mode::ReadOnly);
  ASSERT_TRUE(reopened.ok()) << reopened.error();
  const auto flags = target->review_append(*reopened, [](std::uint32_t) { return false; });
  EXPECT_EQ(flags.not_records, 2u);
  EXPECT_EQ(flags.first_not_record, 2u);
  EXPECT_EQ(flags.no_number_field, "c1");
}

TEST_F(TableOps, AppendConvertsBetweenTextAndNumber) {
  auto src = Table::create(dir / "s.dbf", {{"a", 'C', 8}, {"b", 'N', 8, 2}, {"c", 'N', 6}});
  struct Row {
    const char* a;
    double b;
    bool blank_c;
  };
  const Row rows[] = {
      {"  12", 12.5, true}, {"-3.25", -1, false}, {"", 0, true}, {"21a", 100, false}};
  for (std::uint32_t r = 1; r <= 4; ++r) {
    src->append_blank();
    src->set_text(r, 0, rows[r - 1].a);
    src->set_number(r, 1, rows[r - 1].b);
    // An unset c stays blank and must arrive as blanks in the text field, not as "0".
    if (!rows[r - 1].blank_c) src->set_number(r, 2, 7);
  }
  auto dst = Table::create(dir / "d.dbf", {{"A", 'N', 6, 2}, {"B", 'C', 6}, {"C", 'C', 3}});
  dst->append_from(*src);
  // Text becomes a number by its leading digits, so "21a" gives 21.00, while blank text stays
  // blank. Numbers become text left-aligned with the source's decimals: 12.5 from N(8,2) gives
  // "12.50 ".
  const char* expected[][3] = {{" 12.00", "12.50 ", "   "},
                               {" -3.25", "-1.00 ", "7  "},
                               {"      ", "0.00  ", "   "},
                               {" 21.00", "100.00", "7  "}};
  for (std::uint32_t r = 1; r <= 4; ++r)
    for (int f = 0; f < 3; ++f) EXPECT_EQ(dst->raw(r, f), expected[r - 1][f]) << r << "," << f;

  // A figure too wide for the text field is refused and nothing is appended.
  auto narrow = Table::create(dir / "n.dbf", {{"b", 'C', 5}});
  // The first three rows give "12.50", "-1.00" and "0.00", which fit five places; the fourth gives
  // "100.00", which does not. The failure comes at the last record, so the counts of 0 show that
  // the earlier ones were not kept either.
  EXPECT_THROW(narrow->append_from(*src), Error);
  EXPECT_EQ(narrow->record_count(), 0u);
  EXPECT_EQ(Table::open(dir / "n.dbf")->record_count(), 0u);
}

TEST_F(TableOps, AppendsATableToItself) {
  Table t = data("t.dbf", 4);
  // The append must stop at the four records there when it began, or it would go on reading the
  // ones it adds. Whole records are compared, so the deletion mark of record 3 must come along to
  // record 7.
  t.append_from(t);
  ASSERT_EQ(t.record_count(), 8u);
  auto back = Table::open(dir / "t.dbf");
  for (std::uint32_t r = 1; r <= 4; ++r) EXPECT_EQ(back->record(r + 4), back->record(r));
}

TEST_F(TableOps, ReplacesInMatchingRecords) {
  Table t = data("t.dbf", 2000);
  t.replace_all(3, Value::of_number(1), [&](std::uint32_t r) { return r % 10 == 0; });
  t.replace_all(0, Value::of_text("x"));
  auto back = Table::open(dir / "t.dbf");
  for (std::uint32_t r = 1; r <= 2000; ++r) {
    ASSERT_EQ(back->number(r, 3), r % 10 == 0 ? 1 : 0) << r;
    ASSERT_EQ(back->text(r, 0), "x  ");
  }
  // loi is one place wide, so 12 cannot be stored. Record 1 would be the first one changed, and in
  // the file it still reads 0.
  EXPECT_THROW(t.replace_all(3, Value::of_number(12)), Error);
  EXPECT_EQ(Table::open(dir / "t.dbf")->number(1, 3), 0);
}

TEST_F(TableOps, PackAndZapRewriteTheFile) {
  Table t = data("t.dbf", 10);
  t.pack();
  EXPECT_EQ(t.record_count(), 7u);
  auto back = Table::open(dir / "t.dbf");
  ASSERT_EQ(back->record_count(), 7u);
  // The c1 figures of the records data() did not mark deleted; 3, 6 and 9 are gone and the order
  // is kept.
  const double kept[] = {1, 2, 4, 5, 7, 8, 10};
  for (std::uint32_t r = 1; r <= 7; ++r) {
    EXPECT_EQ(back->number(r, 2), kept[r - 1]);
    EXPECT_FALSE(back->deleted(r));
  }
  // Write-through keeps working on the new file.
  t.set_number(7, 2, 99);
  EXPECT_EQ(Table::open(dir / "t.dbf")->number(7, 2), 99);
  t.zap();
  EXPECT_EQ(t.record_count(), 0u);
  const std::string file = th::test::file_bytes(dir / "t.dbf");
  // The 32-byte header, four descriptors of 32 bytes, the terminator and the end mark: 162 bytes
  // and no records.
  EXPECT_EQ(file.size(), 32u + 4 * 32 + 1 + 1);
  EXPECT_EQ(Table::open(dir / "t.dbf")->record_count(), 0u);
  EXPECT_EQ(t.append_blank(), 1u);
  // The table is the one entry left in the directory, so neither rewrite left a temporary file or
  // a journal behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(TableOps, BufferedTablesSaveOrDiscardEveryChange) {
  data("t.dbf", 5);
  const std::string before = th::test::file_bytes(dir / "t.dbf");
  auto t = Table::open(dir / "t.dbf", Mode::Buffered);
  EXPECT_FALSE(t->dirty());
  t->set_number(2, 2, 42);
  t->set_deleted(4, true);
  EXPECT_TRUE(t->dirty());
  EXPECT_EQ(th::test::file_bytes(dir / "t.dbf"), before);
  // Changing to write-through with unsaved changes is refused; they must first be saved or
  // discarded. Further down the same call succeeds after save_all().
  EXPECT_THROW(t->set_mode(Mode::WriteThrough), Error);
  t->discard_all();
  EXPECT_FALSE(t->dirty());
  EXPECT_EQ(t->number(2, 2), 2);
  EXPECT_FALSE(t->deleted(4));

  t->set_number(2, 2, 42);
  t->save_all();
  EXPECT_FALSE(t->dirty());
  EXPECT_EQ(Table::open(dir / "t.dbf")->number(2, 2), 42);

  // Appended records change the size: saved through a whole new file.
  t->append_blank();
  t->set_text(6, 1, "new");
  EXPECT_EQ(Table::open(dir / "t.dbf")->record_count(), 5u);
  t->save_all();
  auto back = Table::open(dir / "t.dbf");
  ASSERT_EQ(back->record_count(), 6u);
  EXPECT_EQ(back->text(6, 1), "new  ");
  t->set_mode(Mode::WriteThrough);
  t->set_number(6, 2, 5);
  EXPECT_EQ(Table::open(dir / "t.dbf")->number(6, 2), 5);
}

TEST_F(TableOps, OrdersAreStableSortsAndFiltersViews) {
  Table t = data("t.dbf", 20);
  auto order = order_by(t, [&](std::uint32_t r) { return t.text(r, 0); });
  ASSERT_EQ(order.size(), 20u);
  for (std::size_t i = 1; i < order.size(); ++i) {
    const auto a = t.text(order[i - 1], 0), b = t.text(order[i], 0);
    ASSERT_LE(a, b);
    if (a == b) {
      ASSERT_LT(order[i - 1], order[i]);  // equal keys keep file order
    }
  }
  // Six of the twenty records are deleted (3, 6, 9, 12, 15 and 18), which leaves 14.
  auto live = filter(order, [&](std::uint32_t r) { return !t.deleted(r); });
  EXPECT_EQ(live.size(), 14u);
  EXPECT_EQ(natural_order(t).front(), 1u);
  EXPECT_EQ(natural_order(t).back(), 20u);
  EXPECT_EQ(t.record_count(), 20u);  // orders are never written
}

TEST_F(TableOps, CopiesTheStructureInItsVariant) {
  // The explicit length 5 keeps the NUL bytes, at which a plain C string would end. They are the
  // integer 5 in four bytes and a null-flags byte with no bit set.
  std::string rec = " ab" + std::string("\x05\0\0\0\0", 5);
  test::write_file(
      dir / "v.dbf",
      test::table_bytes(0x30, {{"Ten", 'C', 2}, {"So", 'I', 4}, {"_NullFlags", '0', 1, 0, 5}},
                        {rec}, 0x03));
  auto v = Table::open(dir / "v.dbf");
  ASSERT_TRUE(v.ok()) << v.error();
  auto copy = v->copy_structure(dir / "copy.dbf");
  ASSERT_TRUE(copy.ok()) << copy.error();
  EXPECT_EQ(copy->record_count(), 0u);
  const std::string bytes = th::test::file_bytes(dir / "copy.dbf");
  // Header, three descriptors, terminator, the 263-byte backlink area that a Visual FoxPro header
  // carries, and the end mark.
  ASSERT_EQ(bytes.size(), 32u + 3 * 32 + 1 + 263 + 1);
  // The descriptors are compared as raw bytes, so names, types, lengths and field flags must all
  // be carried over unchanged.
  EXPECT_EQ(bytes.substr(32, 3 * 32), th::test::file_bytes(dir / "v.dbf").substr(32, 3 * 32));
  auto back = Table::open(dir / "copy.dbf");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->variant(), Variant::VisualFoxPro);
  EXPECT_EQ(back->code_page(), 0x03);
  ASSERT_EQ(back->fields().size(), 3u);
  EXPECT_EQ(back->fields()[1].name, "So");
  copy->append_from(*v);
  EXPECT_EQ(Table::open(dir / "copy.dbf")->record(1), v->record(1));
}

TEST_F(TableOps, CopiesWholeFiles) {
  data("a.dbf", 3);
  // The target already exists with other content, which the copy must replace in full.
  test::write_file(dir / "b.dbf", "older");
  ASSERT_TRUE(copy_table_file(dir / "a.dbf", dir / "b.dbf").ok());
  EXPECT_EQ(th::test::file_bytes(dir / "b.dbf"), th::test::file_bytes(dir / "a.dbf"));
  const Status missing = copy_table_file(dir / "none.dbf", dir / "c.dbf");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find("none.dbf"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "c.dbf"));
}

}  // namespace
}  // namespace th::dbf
