// The court's form 4A file of the demo (first-instance trials, period 6 of
// 2009, office 05), which Phần IIIA of the inter-agency report reads: one
// record for every third article of the article list, so that every chapter
// has trials, with cases in c14 and accused persons in c15.
#include <vector>

#include "demo/demo_tables.h"
#include "platform/text/xbase_text.h"
#include "tables/data_file.h"
#include "tables/forms.h"
#include "tables/open_table.h"

namespace th::demo {

Status write_sample_4a_file(const session::Context& ctx) {
  const auto file = ctx.paths.pdata04a / tables::data_file_name("H4A1", "", "06", "09", "05");
  if (auto made = tables::create_from_template(ctx.fs, ctx.paths.tepdulieumau4a, file); !made)
    return made;
  try {
    const auto dl99 = tables::open_table_or_throw(ctx.fs, ctx.paths.tepdl99, dbf::Mode::ReadOnly);
    auto t = tables::open_table_or_throw(ctx.fs, file, dbf::Mode::Buffered);
    const int dl = dl99.field("DL");
    std::vector<int> figures;
    for (int i = 1; i <= tables::kFigures4A; ++i)
      figures.push_back(t.field("c" + std::to_string(i)));
    for (std::uint32_t r = 1, i = 0; r <= dl99.record_count(); r += 3, ++i) {
      const auto rec = t.append_blank();
      t.set_text(rec, t.field("dv"), "05");
      t.set_text(rec, t.field("dl"), text::lower(text::trim(dl99.raw(r, dl))));
      // A fixed pattern: the same figures in every demo workspace.
      for (std::size_t c = 0; c < figures.size(); ++c)
        t.set_number(rec, figures[c], static_cast<double>((i + c) % 3));
      const int cases = static_cast<int>(i * 7 + 3) % 4;
      t.set_number(rec, figures[13], cases);
      t.set_number(rec, figures[14], cases + static_cast<int>(i % 3));
      t.set_number(rec, t.field("loi"), 0);
    }
    t.save_all();
    t.close();
    return Status::success();
  } catch (const std::exception& e) {
    return Status::failure(file.str() + ": " + e.what());
  }
}

}  // namespace th::demo
