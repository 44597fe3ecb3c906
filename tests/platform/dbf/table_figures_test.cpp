#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/dbf/dbf_test_util.h"
#include "platform/dbf/table.h"

namespace th::dbf {
namespace {

using test::RawField;
using test::table_bytes;

// Figure fields as the data files have them (a run of one width), then a run
// of mixed widths, then wide fields that only the careful parse takes.
const std::vector<RawField> kFields = {{"dv", 'C', 3}, {"c1", 'N', 6},   {"c2", 'N', 6},
                                       {"c3", 'N', 6}, {"c4", 'N', 6},   {"m1", 'N', 8},
                                       {"m2", 'N', 3}, {"big", 'N', 18}, {"fl", 'F', 20, 3}};
constexpr int kC1 = 1, kRun = 6, kBig = 7, kFl = 8;

std::string record(const std::vector<std::string>& fields) {
  std::string r = " ";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string f = fields[i];
    f.insert(0, kFields[i].length - f.size(), ' ');
    r += f;
  }
  return r;
}

// The figures read in one call must be the figures read one by one, whatever
// the record holds: integers() is number() rounded, numbers() is number().
void expect_agreement(const Table& t, std::uint32_t r, const std::string& what) {
  std::vector<double> one(kFields.size()), all(kRun);
  for (int f = kC1; f < static_cast<int>(kFields.size()); ++f) one[f] = t.number(r, f);
  std::vector<std::int64_t> whole(kRun);
  // The whole mixed run, the run of one width, and single fields.
  t.numbers(r, kC1, kRun, all.data());
  t.integers(r, kC1, kRun, whole.data());
  for (int i = 0; i < kRun; ++i) {
    EXPECT_EQ(all[i], one[kC1 + i]) << what << " field " << kC1 + i;
    EXPECT_EQ(whole[i], std::llround(one[kC1 + i])) << what << " field " << kC1 + i;
  }
  t.integers(r, kC1, 4, whole.data());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(whole[i], std::llround(one[kC1 + i])) << what;
  // Wide fields, where within a double's exact range.
  t.integers(r, kBig, 2, whole.data());
  for (int i = 0; i < 2; ++i)
    if (std::fabs(one[kBig + i]) < 9007199254740992.0) {
      EXPECT_EQ(whole[i], std::llround(one[kBig + i])) << what << " field " << kBig + i;
    }
  for (int f = kC1 + 1; f < kC1 + kRun; ++f) {
    std::int64_t v = -1;
    t.integers(r, f, 1, &v);
    EXPECT_EQ(v, std::llround(one[f])) << what << " field " << f;
  }
}

TEST(TableFigures, OneCallAgreesWithFieldByFieldOnEveryKindOfField) {
  struct Case {
    std::string bytes;  // six bytes of c2
    std::int64_t expected;
  };
  const Case cases[] = {
      {"     0", 0},
      {"    12", 12},
      {"000042", 42},
      {"999999", 999999},
      {"  -125", -125},
      {"-99999", -99999},
      {"      ", 0},
      {"******", 0},
      {"  12a ", 12},
      {" 1 2  ", 1},
      {"12    ", 12},
      {"  1.5 ", 2},
      {"  -2.5", -3},
      {"   -  ", 0},
      {"  +7  ", 7},
      {"  1e3 ", 1000},
      {std::string(6, '\0'), 0},
      {"\xff\xfe\x31\x32\x33\x34", 0},
      {"  0012", 12},
      {"!\"#$%&", 0},
  };
  std::vector<std::string> records;
  for (const auto& c : cases) {
    // The case beside plain figures, and filling every figure field.
    records.push_back(record(
        {"A1", "7", c.bytes, "000", "123456", "12345678", "999", "123456789012345678", "12.5"}));
    records.push_back(
        record({"A1", c.bytes, c.bytes, c.bytes, c.bytes, "  " + c.bytes, c.bytes.substr(3),
                "            " + c.bytes, "              " + c.bytes}));
  }
  test::ScratchDir dir;
  test::write_file(dir / "f.dbf", table_bytes(0x03, kFields, records));
  auto t = Table::open(dir / "f.dbf", Mode::ReadOnly);
  ASSERT_TRUE(t.ok()) << t.error();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string what = "\"" + cases[i].bytes + "\"";
    for (std::uint32_t r : {2 * i + 1, 2 * i + 2}) {
      expect_agreement(*t, r, what);
      std::int64_t v = -1;
      t->integers(r, kC1 + 1, 1, &v);
      EXPECT_EQ(v, cases[i].expected) << what;
    }
  }
}

TEST(TableFigures, RandomFieldsAgreeWithFieldByField) {
  // Mostly blanks and digits, so that the fast path is taken and must notice
  // the odd byte that sends a record back to the careful parse.
  const char alphabet[] = "          0000123456789-.*a";
  std::mt19937 rng(11);
  std::vector<std::string> records;
  for (int i = 0; i < 3000; ++i) {
    std::string r = " A1 ";
    for (std::size_t f = 1; f < kFields.size(); ++f) {
      std::string bytes(kFields[f].length, ' ');
      const int digits = static_cast<int>(rng() % (kFields[f].length + 1));
      for (int k = 0; k < digits; ++k) bytes[bytes.size() - 1 - k] = '0' + rng() % 10;
      if (rng() % 4 == 0) bytes[rng() % bytes.size()] = alphabet[rng() % (sizeof alphabet - 1)];
      // Wide fields kept within 2^53, where number() is exact.
      if (f >= kBig) bytes.replace(0, bytes.size() - 15, bytes.size() - 15, ' ');
      r += bytes;
    }
    records.push_back(r);
  }
  test::ScratchDir dir;
  test::write_file(dir / "r.dbf", table_bytes(0x03, kFields, records));
  auto t = Table::open(dir / "r.dbf", Mode::ReadOnly);
  ASSERT_TRUE(t.ok()) << t.error();
  for (std::uint32_t r = 1; r <= t->record_count(); ++r)
    expect_agreement(*t, r, std::string(t->record(r)));
}

TEST(TableFigures, WholeNumbersAreExactOrRefused) {
  test::ScratchDir dir;
  test::write_file(
      dir / "w.dbf",
      table_bytes(0x03, kFields,
                  {record({"A1", "1", "2", "3", "4", "5", "6", "999999999999999999", "1e300"}),
                   record({"A1", "1", "2", "3", "4", "5", "6", "-99999999999999999",
                           "9007199254740993"})}));
  auto t = Table::open(dir / "w.dbf", Mode::ReadOnly);
  ASSERT_TRUE(t.ok()) << t.error();
  std::int64_t v = 0;
  // Digits beyond a double's 53 bits come out exact.
  t->integers(1, kBig, 1, &v);
  EXPECT_EQ(v, 999999999999999999);
  t->integers(2, kBig, 1, &v);
  EXPECT_EQ(v, -99999999999999999);
  // Numbers that a double cannot give exactly are refused, naming file and field.
  for (std::uint32_t r : {1u, 2u}) {
    try {
      t->integers(r, kFl, 1, &v);
      ADD_FAILURE() << "record " << r << " read";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("w.dbf"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("fl"), std::string::npos) << e.what();
    }
  }
  // A text field holds no figures; neither do fields past the last one.
  EXPECT_THROW(t->integers(1, 0, 2, &v), Error);
  double d[2];
  EXPECT_THROW(t->numbers(1, 0, 2, d), Error);
  std::int64_t many[3];
  EXPECT_THROW(t->integers(1, kFl - 1, 3, many), Error);
  EXPECT_THROW(t->integers(3, kC1, 1, &v), Error);
}

}  // namespace
}  // namespace th::dbf
