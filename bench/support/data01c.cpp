/*
 * Generates a repeatable benchmark table and adds up its figures by line through the table engine.
 * The writer draws keys and figures from one seeded generator, so an added, dropped or moved draw
 * changes what follows it in the file. A cached file is rebuilt only when it cannot be opened or
 * its record count differs; after a change to the generator, old files must be deleted by hand.
 * The summing pass reads the finished file back read-only.
 */
#include "support/data01c.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>

#include "platform/dbf/table.h"

namespace th::bench {
namespace {

// Unit i: three letters and digits.
std::string unit_code(std::uint32_t i) {
  static const char symbols[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Three base-36 digits give 46656 codes; a larger number would index past the symbols.
  if (i >= 36u * 36 * 36) throw std::invalid_argument("too many records for distinct unit codes");
  // 1296 is 36 * 36, so unit 1297 becomes "101".
  return {symbols[i / 1296], symbols[i / 36 % 36], symbols[i % 36]};
}

// Mostly zeros, else small counts, rarely hundreds.
int figure(std::mt19937_64& rng) {
  const auto r = rng() % 100;
  if (r < 60) return 0;
  if (r < 97) return 1 + static_cast<int>(rng() % 20);
  return static_cast<int>(rng() % 1000);
}

}  // namespace

std::vector<std::string> lines_01c() {
  std::vector<std::string> lines;
  for (int n = 1; n <= 39; ++n) {
    lines.push_back((n < 10 ? "0" : "") + std::to_string(n));
    // 25a follows 25 directly, which makes 40 lines in all.
    if (n == 25) lines.push_back("25a");
  }
  return lines;
}

void write_data01c(const std::filesystem::path& path, std::uint32_t record_count,
                   std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  const auto lines = lines_01c();
  const auto per_unit = static_cast<std::uint32_t>(lines.size());
  std::vector<dbf::FieldSpec> fields = {{"dv", 'C', 3}, {"sttdong", 'C', 3}};
  for (int c = 1; c <= kFigureColumns01C; ++c)
    fields.push_back({"c" + std::to_string(c), 'N', 6, 0});
  fields.push_back({"loi", 'N', 1, 0});
  auto created = dbf::Table::create(path, fields);
  if (!created) throw std::runtime_error(created.error());
  created->set_mode(dbf::Mode::Buffered);
  dbf::Table& t = created.value();

  std::vector<std::uint32_t> order(per_unit);
  std::uint32_t pair = 0;  // distinct unit-line pairs written so far
  std::vector<std::pair<std::uint32_t, std::uint32_t>> written;
  written.reserve(record_count);
  for (std::uint32_t r = 1; r <= record_count; ++r) {
    std::pair<std::uint32_t, std::uint32_t> key;
    // The emptiness test comes first, since the draw below takes a remainder by the size.
    if (!written.empty() && rng() % 100 == 0) {
      key = written[rng() % written.size()];  // a line keyed twice
    } else {
      // A new unit starts after per_unit distinct pairs and gets a fresh shuffle. With 40 lines,
      // pair 83 is unit 2, fourth place in the order shuffled at pair 80.
      if (pair % per_unit == 0) {
        for (std::uint32_t i = 0; i < per_unit; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
      }
      key = {pair / per_unit, order[pair % per_unit]};
      ++pair;
    }
    written.push_back(key);
    t.append_blank();
    t.set_text(r, 0, unit_code(key.first));
    t.set_text(r, 1, rng() % 500 == 0 ? std::string("45") : lines[key.second]);
    for (int c = 0; c < kFigureColumns01C; ++c) t.set_number(r, 2 + c, figure(rng));
    t.set_number(r, 2 + kFigureColumns01C, 0);
  }
  t.save_all();
}

std::filesystem::path data01c_file(const std::filesystem::path& dir, std::uint32_t record_count) {
  std::filesystem::create_directories(dir);
  const auto path = dir / ("data01c_" + std::to_string(record_count) + ".dbf");
  auto existing = dbf::Table::open(path, dbf::Mode::ReadOnly);
  if (!existing || existing->record_count() != record_count) write_data01c(path, record_count, 1);
  return path;
}

LineSums open_and_sum_01c(const std::filesystem::path& data) {
  auto t = dbf::Table::open(data, dbf::Mode::ReadOnly);
  if (!t) throw dbf::Error(t.error());
  const int line = t->field("sttdong"), c1 = t->field("c1");
  LineSums sums;
  std::int64_t figures[kFigureColumns01C];
  for (std::uint32_t r = 1; r <= t->record_count(); ++r) {
    // The fourth byte must stay zero, or equal lines would land under different keys.
    std::uint32_t key = 0;
    std::memcpy(&key, t->raw(r, line).data(), 3);
    auto& row = sums[key];
    // Only a negative result means that all ten figures were read.
    if (t->integers(r, c1, kFigureColumns01C, figures) >= 0)
      throw dbf::Error("record " + std::to_string(r) + " holds a figure that is no whole number");
    for (int c = 0; c < kFigureColumns01C; ++c) row[c] += figures[c];
  }
  return sums;
}

}  // namespace th::bench
