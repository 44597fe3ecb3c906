// The table engine on a 01A-shaped data file of 1 000 000 records: opening,
// sums per article, write-through changes and pack, beside what the same
// work costs without the engine (a plain read, hand-written loops over the
// bytes after read() and over mmap) and through shapelib's DBF reader.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <memory>
#include <unordered_map>

#include "platform/dbf/table.h"
#include "support/data01a.h"
#include "support/engine_sums.h"
#ifdef TH_HAVE_SHAPELIB
#include <shapefil.h>
#endif

namespace {

using th::bench::kFigureColumns;
using th::bench::rss_bytes;
using th::bench::Sums;
using th::bench::sums_through_engine;
using th::bench::WholeSums;
namespace fs = std::filesystem;
namespace dbf = th::dbf;

constexpr std::uint32_t kRecords = 1000000;
fs::path g_data;  // the generated data file
fs::path g_work;  // directory for copies that the writing benchmarks change

// The same through the figures as doubles.
void BM_b3_SumsPerArticleAsDoubles(benchmark::State& state) {
  auto t = dbf::Table::open(g_data, dbf::Mode::ReadOnly);
  const int dl = t->field("dl");
  const int c1 = t->field("c1");
  for (auto _ : state) {
    Sums sums;
    double figures[kFigureColumns];
    for (std::uint32_t r = 1; r <= t->record_count(); ++r) {
      auto& row = sums.row(t->raw(r, dl).data());
      t->numbers(r, c1, kFigureColumns, figures);
      for (int c = 0; c < kFigureColumns; ++c) row[c] += figures[c];
    }
    benchmark::DoNotOptimize(sums.rows.data());
  }
}

// One field at a time, as code that walks a table field by field does.
void BM_b2_SumsPerArticleFieldByField(benchmark::State& state) {
  auto t = dbf::Table::open(g_data, dbf::Mode::ReadOnly);
  const int dl = t->field("dl");
  const int c1 = t->field("c1");
  for (auto _ : state) {
    Sums sums;
    for (std::uint32_t r = 1; r <= t->record_count(); ++r) {
      auto& row = sums.row(t->raw(r, dl).data());
      for (int c = 0; c < kFigureColumns; ++c) row[c] += t->number(r, c1 + c);
    }
    benchmark::DoNotOptimize(sums.rows.data());
  }
}

void BM_a_OpenTable(benchmark::State& state) {
  for (auto _ : state) {
    auto t = dbf::Table::open(g_data, dbf::Mode::ReadOnly);
    benchmark::DoNotOptimize(t->record_count());
  }
}

void BM_b_SumsPerArticle(benchmark::State& state) {
  auto t = dbf::Table::open(g_data, dbf::Mode::ReadOnly);
  for (auto _ : state) {
    WholeSums sums;
    sums_through_engine(*t, sums);
    benchmark::DoNotOptimize(sums.rows.data());
  }
}

void BM_ab_OpenAndSums(benchmark::State& state) {
  std::size_t grown = 0;
  for (auto _ : state) {
    const std::size_t before = rss_bytes();
    auto t = dbf::Table::open(g_data, dbf::Mode::ReadOnly);
    WholeSums sums;
    sums_through_engine(*t, sums);
    grown = std::max(grown, rss_bytes() - before);
    benchmark::DoNotOptimize(sums.rows.data());
  }
  state.counters["rss_per_file_size"] = double(grown) / double(fs::file_size(g_data));
}

// Saves of the codes of a buffered table, changed in every step-th record
// (state.range(0)): a few go into the file in place through the journal, all
// of them (step 1) through a new file renamed into place, the safe rewrite
// that a check of a fresh file ends with.
void BM_c_SaveLoiOfEveryNth(benchmark::State& state) {
  const fs::path copy = g_work / "c.dbf";
  if (!dbf::copy_table_file(g_data, copy)) state.SkipWithError("cannot copy");
  auto t = dbf::Table::open(copy, dbf::Mode::Buffered);
  const int loi = t->field("loi");
  const auto step = static_cast<std::uint32_t>(state.range(0));
  int value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    value = 1 - value;
    for (std::uint32_t r = step; r <= t->record_count(); r += step) t->set_number(r, loi, value);
    state.ResumeTiming();
    t->save_all();
  }
}

// One change written through, as the entry and check dialogs write a field.
void BM_c2_WriteThroughOneChange(benchmark::State& state) {
  const fs::path copy = g_work / "c2.dbf";
  if (!dbf::copy_table_file(g_data, copy)) state.SkipWithError("cannot copy");
  auto t = dbf::Table::open(copy);
  const int loi = t->field("loi");
  std::uint32_t r = 0;
  for (auto _ : state) {
    r = r % t->record_count() + 7919;
    t->set_number(r % t->record_count() + 1, loi, r % 2);
  }
}

void BM_d_Pack(benchmark::State& state) {
  const fs::path marked = g_work / "marked.dbf", copy = g_work / "d.dbf";
  {
    dbf::copy_table_file(g_data, marked);
    auto t = dbf::Table::open(marked, dbf::Mode::Buffered);
    for (std::uint32_t r = 10; r <= t->record_count(); r += 10) t->set_deleted(r, true);
    t->save_all();
  }
  for (auto _ : state) {
    state.PauseTiming();
    dbf::copy_table_file(marked, copy);
    auto t = dbf::Table::open(copy);
    state.ResumeTiming();
    t->pack();
  }
}

void BM_e_PlainRead(benchmark::State& state) {
  for (auto _ : state) {
    int fd = ::open(g_data.c_str(), O_RDONLY);
    struct stat st {};
    ::fstat(fd, &st);
    std::unique_ptr<char[]> buf(new char[st.st_size]);
    for (off_t got = 0; got < st.st_size;) got += ::read(fd, buf.get() + got, st.st_size - got);
    ::close(fd);
    benchmark::DoNotOptimize(buf.get());
  }
}

void BM_f1_HandLoopAfterRead(benchmark::State& state) {
  for (auto _ : state) {
    int fd = ::open(g_data.c_str(), O_RDONLY);
    struct stat st {};
    ::fstat(fd, &st);
    std::unique_ptr<char[]> buf(new char[st.st_size]);
    for (off_t got = 0; got < st.st_size;) got += ::read(fd, buf.get() + got, st.st_size - got);
    ::close(fd);
    Sums sums;
    th::bench::hand_sums(buf.get(), sums);
    benchmark::DoNotOptimize(sums.rows.data());
  }
}

void BM_f2_HandLoopOverMmap(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(th::bench::mmap_hand_sums(g_data).rows.data());
}

#ifdef TH_HAVE_SHAPELIB
void BM_g_Shapelib(benchmark::State& state) {
  for (auto _ : state) {
    DBFHandle h = DBFOpen(g_data.c_str(), "rb");
    const int dl = DBFGetFieldIndex(h, "dl"), c1 = DBFGetFieldIndex(h, "c1");
    const int n = DBFGetRecordCount(h);
    Sums sums;
    for (int r = 0; r < n; ++r) {
      char key[8] = {};
      std::strncpy(key, DBFReadStringAttribute(h, r, dl), 5);
      std::size_t len = std::strlen(key);
      std::memset(key + len, ' ', 5 - len);
      auto& row = sums.row(key);
      for (int c = 0; c < kFigureColumns; ++c) row[c] += DBFReadDoubleAttribute(h, r, c1 + c);
    }
    DBFClose(h);
    benchmark::DoNotOptimize(sums.rows.data());
  }
}
BENCHMARK(BM_g_Shapelib)->Unit(benchmark::kMillisecond)->MinTime(2);
#endif

BENCHMARK(BM_a_OpenTable)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_b_SumsPerArticle)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_b2_SumsPerArticleFieldByField)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_b3_SumsPerArticleAsDoubles)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ab_OpenAndSums)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_c_SaveLoiOfEveryNth)
    ->Arg(1)
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(BM_c2_WriteThroughOneChange)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_d_Pack)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_e_PlainRead)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_f1_HandLoopAfterRead)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_f2_HandLoopOverMmap)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  const fs::path dir = fs::read_symlink("/proc/self/exe").parent_path() / "data";
  g_data = th::bench::data01a_file(dir, kRecords);
  g_work = dir / "work";
  fs::create_directories(g_work);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(g_work);
  return 0;
}
