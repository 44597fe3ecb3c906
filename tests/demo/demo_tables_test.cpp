// The CSV reader of the demo's delivered lists, against the CSV tonghop-cli writes.
#include "demo/demo_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace th::demo {
namespace {

// A line break ends a row and does not begin another: "a\r\nb\rc\n" gives three rows, with CRLF
// taken as one break. Text after the last break still makes a row, even when it is just a pair of
// quotes.
TEST(CsvRows, QuotedFieldsLineBreaksAndTheLastLine) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Row> rows;
  };
  const std::vector<Case> cases{
      {"quoted comma, quote and line break", "\"a,\"\"b\"\"\r\nc\",d\n", {{"a,\"b\"\r\nc", "d"}}},
      {"CRLF, CR and LF end rows alike", "a\r\nb\rc\n", {{"a"}, {"b"}, {"c"}}},
      {"an empty line is a row of one empty field", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"a last line without its break", "a,b\nc", {{"a", "b"}, {"c"}}},
      {"a last quoted empty field without its break", "a\n\"\"", {{"a"}, {""}}},
      {"a last field left empty", "a,", {{"a", ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_rows(c.text), c.rows) << c.name;
}

}  // namespace
}  // namespace th::demo
