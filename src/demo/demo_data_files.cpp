// The sample data files of the demo: forms 01A and 01B of period 6 of 2009
// for office 05, about 190 records each. The figures agree with the demo's
// rules except in a few records, and a few records repeat a unit-article
// pair, so that the checks have errors and duplicates to find.
#include <algorithm>
#include <cstdint>

#include "demo/demo_tables.h"
#include "platform/text/xbase_text.h"
#include "tables/data_file.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::demo {

namespace {

// A fixed sequence, so that every demo workspace holds the same figures.
class Figures {
 public:
  int next(int below) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(below));
  }

 private:
  std::uint64_t state_ = 2009;
};

using Record = std::vector<int>;  // c1 ... c34

// 01A: c1 = c6 + c7; c2, c3, c4 + c5, c8 not above c1; c10 not above c9.
Record record_01a(Figures& f) {
  Record c(34, 0);
  c[5] = f.next(6);
  c[6] = f.next(5);
  c[0] = c[5] + c[6];
  c[1] = c[0] ? f.next(c[0] + 1) : 0;
  c[2] = c[0] ? f.next(c[0] + 1) : 0;
  c[3] = c[0] ? f.next(c[0] + 1) : 0;
  c[4] = c[0] - c[3] ? f.next(c[0] - c[3] + 1) : 0;
  c[7] = c[0] ? f.next(c[0] + 1) : 0;
  c[8] = f.next(4);
  c[9] = c[8] ? f.next(c[8] + 1) : 0;
  for (std::size_t i = 10; i < c.size(); ++i) c[i] = f.next(3);
  return c;
}

// 01B from the 01A record of the same pair: c1 = c3 + c4 + c5 not above the
// 01A c1, c2 not above c1 nor the 01A c2, c6 not above c1, c8 not above c7.
Record record_01b(Figures& f, const Record& a) {
  Record c(34, 0);
  c[0] = a[0] ? f.next(a[0] + 1) : 0;
  c[2] = c[0] ? f.next(c[0] + 1) : 0;
  c[3] = c[0] - c[2] ? f.next(c[0] - c[2] + 1) : 0;
  c[4] = c[0] - c[2] - c[3];
  const int c2_max = std::min(c[0], a[1]);
  c[1] = c2_max ? f.next(c2_max + 1) : 0;
  c[5] = c[0] ? f.next(c[0] + 1) : 0;
  c[6] = f.next(4);
  c[7] = c[6] ? f.next(c[6] + 1) : 0;
  for (std::size_t i = 8; i < c.size(); ++i) c[i] = f.next(3);
  return c;
}

}  // namespace

Status write_sample_data_files(const session::Context& ctx) {
  std::vector<std::string> codes;
  try {
    auto dl99 = tables::open_table_or_throw(ctx.fs, ctx.paths.tepdl99, dbf::Mode::ReadOnly);
    const int dl = dl99.field("DL");
    // Every third article of the list is left free for the office's unit,
    // so that a new user can key records of it without meeting a repeat.
    for (std::uint32_t r = 1; r <= dl99.record_count(); ++r)
      if (r % 3 != 0) codes.push_back(text::lower(text::trim(dl99.text(r, dl))));
  } catch (const std::exception& e) {
    return Status::failure(e.what());
  }

  Figures f;
  std::vector<SampleRecord> a, b;
  for (const auto& code : codes) a.push_back({"05", code, record_01a(f)});
  for (std::size_t i = 0; i + 2 < a.size(); ++i)
    b.push_back({"05", a[i].code, record_01b(f, a[i].c)});

  // Errors of 01A: a part above its whole, a sum that disagrees, a unit
  // outside the office's list, an article outside the article list.
  a[10].c[1] = a[10].c[0] + 2;
  a[40].c[0] += 1;
  a[70].c[7] = a[70].c[0] + 1;
  a.push_back({"07", a[3].code, record_01a(f)});
  a.push_back({"05", "999", record_01a(f)});
  // Duplicates: an exact repeat and a repeat with other figures.
  a.push_back(a[5]);
  a.push_back({"05", a[120].code, record_01a(f)});

  // Errors of 01B, the 01A-01B relation among them.
  b[12].c[1] = b[12].c[0] + 1;
  b[50].c[0] += 2;
  b[80].c[0] = a[80].c[0] + 1;
  b[80].c[2] = b[80].c[0] - b[80].c[3] - b[80].c[4];
  b.push_back({"09", b[7].code, record_01b(f, a[7].c)});
  b.push_back(b[30]);
  b.push_back({"05", b[150].code, record_01b(f, a[150].c)});

  const auto name = [](std::string_view form) {
    return tables::data_file_name("H", form, "06", "09", "05");
  };
  const auto& p = ctx.paths;
  const auto model = p.template_of(tables::form("01A"));
  if (auto written =
          write_sample_records(ctx, model, p.data_dir(tables::form("01A")) / name("01A"), "dl", a);
      !written)
    return written;
  return write_sample_records(ctx, model, p.data_dir(tables::form("01B")) / name("01B"), "dl", b);
}

}  // namespace th::demo
