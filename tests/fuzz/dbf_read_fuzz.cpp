// libFuzzer target: any bytes opened as a table must give a table whose every
// field reads, or an error value; never a crash, a hang or an overrun.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dbf/table.h"

namespace {

const std::string& scratch_table() {
  static const std::string path = "/dev/shm/dbf_read_fuzz_" + std::to_string(::getpid()) + ".dbf";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch_table();  // made before the handler, so that it outlives it
  std::atexit([] { ::unlink(scratch_table().c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = scratch_table();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto t = th::dbf::Table::open(path, th::dbf::Mode::Buffered);
  if (!t) return 0;
  const auto& fields = t->fields();
  std::size_t reads = 0;
  for (std::uint32_t r = 1; r <= t->record_count() && reads < 20000; ++r) {
    (void)t->deleted(r);
    (void)t->record(r);
    for (int f = 0; f < static_cast<int>(fields.size()); ++f, ++reads) {
      const auto v = t->value(r, f);
      if (fields[f].numeric()) (void)t->number(r, f);
      (void)t->raw(r, f);
      // Writing back what was read must succeed or throw Error, never overrun.
      try {
        t->set_value(r, f, v);
      } catch (const th::dbf::Error&) {
      }
    }
    (void)t->field_index(fields[0].name);
    // The figures from each numeric field to the last in one call, as the
    // sums read them, must be what the fields give one by one (or Error when
    // a field in the range holds no number).
    const int n = static_cast<int>(fields.size());
    std::vector<double> numbers(fields.size());
    std::vector<std::int64_t> integers(fields.size());
    for (int f = 0; f < n && reads < 20000; ++f, reads += n - f) {
      if (!fields[f].numeric()) continue;
      try {
        t->numbers(r, f, n - f, numbers.data());
        for (int i = 0; i < n - f; ++i) {
          const double one = t->number(r, f + i);
          if (!(numbers[i] == one || (std::isnan(one) && std::isnan(numbers[i])))) __builtin_trap();
        }
      } catch (const th::dbf::Error&) {
      }
      try {
        // The reading stops at the first field without a whole number: only
        // the slots before it hold figures.
        const int stop = t->integers(r, f, n - f, integers.data());
        if (stop != -1 && (stop < f || stop >= n)) __builtin_trap();
        const int whole = stop == -1 ? n - f : stop - f;
        for (int i = 0; i < whole; ++i) {
          const double one = t->number(r, f + i);
          if (std::fabs(one) < 9007199254740992.0 && integers[i] != std::llround(one))
            __builtin_trap();
        }
      } catch (const th::dbf::Error&) {
      }
    }
  }
  t->append_blank();
  return 0;
}
