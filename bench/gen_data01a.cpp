// gen_data01a PATH COUNT [SEED]: writes a data file shaped like form 01A's.
#include <cstdio>
#include <exception>
#include <string>

#include "support/data01a.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "Usage: gen_data01a PATH COUNT [SEED]\n");
    return 2;
  }
  try {
    const auto count = static_cast<std::uint32_t>(std::stoul(argv[2]));
    const std::uint64_t seed = argc == 4 ? std::stoull(argv[3]) : 1;
    th::bench::write_data01a(argv[1], count, seed);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_data01a: %s\n", e.what());
    return 1;
  }
  return 0;
}
