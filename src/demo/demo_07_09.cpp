#include "demo/demo_07_09.h"

#include <cstdint>
#include <random>

#include "demo/demo_tables.h"
#include "platform/text/xbase_text.h"
#include "tables/data_file.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::demo {

namespace {

// A fixed sequence of its own, so that every demo holds the same figures and
// those of 01A and 01B do not change with these: mt19937's numbers are the
// same on every platform.
class Figures {
 public:
  int next(int below) { return static_cast<int>(engine_() % static_cast<unsigned>(below)); }

 private:
  std::mt19937 engine_{709};
};

using Record = std::vector<int>;

// The demo's rules of 07: c1 = c3 + c4, c2 and c5 not above c1.
Record record_07(Figures& f) {
  Record c(static_cast<std::size_t>(tables::form("07").figures), 0);
  c[2] = f.next(5);
  c[3] = f.next(4);
  c[0] = c[2] + c[3];
  c[1] = c[0] ? f.next(c[0] + 1) : 0;
  c[4] = c[0] ? f.next(c[0] + 1) : 0;
  for (std::size_t i = 5; i < c.size(); ++i) c[i] = f.next(3);
  return c;
}

// The demo's rules of 09: c1 = c3 + c4 + c5, c2 not above c1, c6 not above c2.
Record record_09(Figures& f) {
  Record c(static_cast<std::size_t>(tables::form("09").figures), 0);
  c[2] = f.next(4);
  c[3] = f.next(3);
  c[4] = f.next(3);
  c[0] = c[2] + c[3] + c[4];
  c[1] = c[0] ? f.next(c[0] + 1) : 0;
  c[5] = c[1] ? f.next(c[1] + 1) : 0;
  for (std::size_t i = 6; i < c.size(); ++i) c[i] = f.next(3);
  return c;
}

}  // namespace

Status write_sample_07_09(const session::Context& ctx) {
  std::vector<std::string> codes;
  try {
    auto dl99 = tables::open_table_or_throw(ctx.fs, ctx.paths.tepdl99, dbf::Mode::ReadOnly);
    const int dl = dl99.field("DL");
    // Every third article, so that each form has articles left to key.
    for (std::uint32_t r = 1; r <= dl99.record_count() && codes.size() < 60; r += 3)
      codes.push_back(text::lower(text::trim(dl99.text(r, dl))));
  } catch (const std::exception& e) {
    return Status::failure(e.what());
  }
  if (codes.size() < 40) return Status::failure("DL.dbf: too few articles for the demo");

  Figures f;
  std::vector<SampleRecord> s07, s09;
  for (const auto& code : codes) {
    s07.push_back({"05", code, record_07(f)});
    s09.push_back({"05", code, record_09(f)});
  }
  // Errors: a part above its whole, a sum that disagrees, a unit outside the
  // office's list; duplicates: an exact repeat and one with other figures.
  s07[4].c[1] = s07[4].c[0] + 1;
  s07[20].c[0] += 2;
  s07.push_back({"09", codes[8], record_07(f)});
  s07.push_back(s07[11]);
  s07.push_back({"05", codes[30], record_07(f)});

  s09[6].c[5] = s09[6].c[1] + 1;
  s09[25].c[0] += 1;
  s09.push_back({"09", codes[9], record_09(f)});
  s09.push_back(s09[14]);
  s09.push_back({"05", codes[35], record_09(f)});

  const auto& p = ctx.paths;
  const auto name = [](std::string_view form) {
    return tables::data_file_name("H", form, "06", "09", "05");
  };
  const auto write = [&](const char* code, const std::vector<SampleRecord>& records) {
    const tables::Form& form = tables::form(code);
    return write_sample_records(ctx, p.template_of(form), p.data_dir(form) / name(code), "dl",
                                records);
  };
  if (auto written = write("07", s07); !written) return written;
  return write("09", s09);
}

}  // namespace th::demo
