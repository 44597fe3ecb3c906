#include "demo/demo_01c.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "demo/demo_tables.h"
#include "tables/data_file.h"
#include "tables/forms.h"

namespace th::demo {

namespace {

using Figures01C = std::array<int, 10>;  // c1 ... c10

struct Line01C {
  std::string dv, sttdong;
  Figures01C c;
};

// The demo's 01C rules: c2 and c5 not above c1, c1 = c3 + c4, c10 not above c9.
Figures01C figures_of_line(int n) {
  Figures01C c{};
  c[2] = (n * 7) % 9;
  c[3] = (n * 5) % 6;
  c[0] = c[2] + c[3];
  c[1] = c[0] ? (n * 3) % (c[0] + 1) : 0;
  c[4] = c[0] ? (n * 11) % (c[0] + 1) : 0;
  c[5] = (n * 13) % 7;
  c[6] = (n * 17) % 5;
  c[7] = n % 4;
  c[8] = 2 + n % 6;
  c[9] = (n * 19) % (c[8] + 1);
  return c;
}

std::string two_digits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

Status write_sample_01c(const session::Context& ctx) {
  std::vector<Line01C> lines;
  for (int n = 1; n <= 39; ++n) {
    // Lines nobody reported (zero rows in the report), left free for the
    // office's unit, so that a new user can key them.
    if (n % 3 == 0) continue;
    lines.push_back({"05", two_digits(n), figures_of_line(n)});
    if (n == 25) lines.push_back({"05", "25a", figures_of_line(40)});
  }
  // Errors: a part above its whole, a sum that disagrees, a unit outside the
  // office's list, a line outside the line table; and one line keyed twice.
  lines[3].c[1] = lines[3].c[0] + 2;
  lines[11].c[0] += 1;
  lines.push_back({"07", "03", figures_of_line(3)});
  lines.push_back({"05", "45", figures_of_line(45)});
  lines.push_back({"05", lines[16].sttdong, figures_of_line(17)});

  const auto file = ctx.paths.data_dir(tables::form("01C")) /
                    tables::data_file_name("H", "01C", "06", "09", "05");
  std::vector<SampleRecord> records;
  for (const auto& line : lines)
    records.push_back({line.dv, line.sttdong, std::vector<int>(line.c.begin(), line.c.end())});
  return write_sample_records(ctx, ctx.paths.template_of(tables::form("01C")), file, "sttdong",
                              records);
}

}  // namespace th::demo
