#include <gtest/gtest.h>

#include <cmath>
#include <optional>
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
// the record holds: numbers() is number(); integers() is number() where a
// field holds a whole number, and stops at the first field that does not.
void expect_agreement(const Table& t, std::uint32_t r, const std::string& what) {
  std::vector<double> one(kFields.size()), all(kRun);
  for (int f = kC1; f < static_cast<int>(kFields.size()); ++f) one[f] = t.number(r, f);
  std::vector<bool> whole_field(kFields.size());
  for (int f = kC1; f < static_cast<int>(kFields.size()); ++f) {
    std::int64_t v = -1;
    whole_field[f] = t.integers(r, f, 1, &v) < 0;
    if (whole_field[f]) {
      EXPECT_EQ(static_cast<double>(v), one[f]) << what << " field " << f;
    }
  }
  t.numbers(r, kC1, kRun, all.data());
  for (int i = 0; i < kRun; ++i) EXPECT_EQ(all[i], one[kC1 + i]) << what << " field " << kC1 + i;
  // The whole mixed run, the run of one width, and the wide fields.
  for (const auto& [first, count] : {std::pair{kC1, kRun}, {kC1, 4}, {kBig, 2}}) {
    std::vector<std::int64_t> whole(static_cast<std::size_t>(count));
    const int stopped = t.integers(r, first, count, whole.data());
    int expected = -1;
    for (int f = first; f < first + count && expected < 0; ++f)
      if (!whole_field[f]) expected = f;
    EXPECT_EQ(stopped, expected) << what << " from field " << first;
    for (int i = 0; i < count && expected < 0; ++i) {
      EXPECT_EQ(static_cast<double>(whole[i]), one[first + i]) << what << " field " << first + i;
    }
  }
}

// A sum must not take a guess: what is not a whole number is refused.
TEST(TableFigures, OneCallAgreesWithFieldByFieldOnEveryKindOfField) {
  struct Case {
    std::string bytes;                     // six bytes of c2
    std::optional<std::int64_t> expected;  // nothing: no whole number
  };
  const Case cases[] = {
      {"     0", 0},
      {"    12", 12},
      {"000042", 42},
      {"999999", 999999},
      {"  -125", -125},
      {"-99999", -99999},
      {"      ", 0},
      {"12    ", 12},
      {"  +7  ", 7},
      {"  0012", 12},
      {"******", {}},
      {"  12a ", {}},
      {" 1 2  ", {}},
      {"  1.5 ", {}},
      {"  1.0 ", {}},
      {"   1,5", {}},
      {"  -2.5", {}},
      {"   -  ", {}},
      {"  1e3 ", {}},
      {"   nan", {}},
      {"   inf", {}},
      {std::string(6, '\0'), {}},
      {std::string("  12\0 ", 6), {}},
      {"\xff\xfe\x31\x32\x33\x34", {}},
      {"!\"#$%&", {}},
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
      const int stopped = t->integers(r, kC1 + 1, 1, &v);
      if (cases[i].expected) {
        EXPECT_EQ(stopped, -1) << what;
        EXPECT_EQ(v, *cases[i].expected) << what;
      } else {
        EXPECT_EQ(stopped, kC1 + 1) << what;
      }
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
      for (int k = 0; k < digits; ++k)
        bytes[bytes.size() - 1 - k] = static_cast<char>('0' + rng() % 10);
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
      table_bytes(
          0x03, kFields,
          {record({"A1", "1", "2", "3", "4", "5", "6", "999999999999999999", "1e300"}),
           record({"A1", "1", "2", "3", "4", "5", "6", "-99999999999999999", "9007199254740993"}),
           record({"A1", "1", "2", "3", "4", "5", "6", "000000000000000012", "12.000"}),
           record({"A1", "1", "2", "3", "4", "5", "6", "0", "12.500"})}));
  auto t = Table::open(dir / "w.dbf", Mode::ReadOnly);
  ASSERT_TRUE(t.ok()) << t.error();
  std::int64_t v = 0;
  // Digits beyond a double's 53 bits come out exact.
  EXPECT_EQ(t->integers(1, kBig, 1, &v), -1);
  EXPECT_EQ(v, 999999999999999999);
  EXPECT_EQ(t->integers(2, kBig, 1, &v), -1);
  EXPECT_EQ(v, -99999999999999999);
  EXPECT_EQ(t->integers(3, kBig, 1, &v), -1);
  EXPECT_EQ(v, 12);
  // In a field with decimals, a point and zeros are a whole number.
  EXPECT_EQ(t->integers(3, kFl, 1, &v), -1);
  EXPECT_EQ(v, 12);
  EXPECT_EQ(t->integers(2, kFl, 1, &v), -1);
  EXPECT_EQ(v, 9007199254740993);
  // An exponent and a fraction are refused.
  EXPECT_EQ(t->integers(1, kFl, 1, &v), kFl);
  EXPECT_EQ(t->integers(4, kFl, 1, &v), kFl);
  // A text field holds no figures; neither do fields past the last one.
  EXPECT_THROW((void)t->integers(1, 0, 2, &v), Error);
  double d[2];
  EXPECT_THROW(t->numbers(1, 0, 2, d), Error);
  std::int64_t many[3];
  EXPECT_THROW((void)t->integers(1, kFl - 1, 3, many), Error);
  EXPECT_THROW((void)t->integers(5, kC1, 1, &v), Error);
}

}  // namespace
}  // namespace th::dbf
