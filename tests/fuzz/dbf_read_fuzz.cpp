// libFuzzer target: any bytes opened as a table must give a table whose every
// field reads, or an error value; never a crash, a hang or an overrun.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/dbf/table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/dev/shm/dbf_read_fuzz_" + std::to_string(::getpid()) + ".dbf";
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
  }
  t->append_blank();
  return 0;
}
