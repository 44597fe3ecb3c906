/*
 * Generates repeatable 01A-shaped tables from a seeded random stream and caches them by record
 * count. Article codes are drawn first, then each record takes a unit and article pair, either the
 * next unused one or a repeat, and random figures. All draws share one generator, so adding,
 * removing or reordering a draw changes everything after it.
 */
#include "support/data01a.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dbf/table.h"

namespace th::bench {
namespace {

constexpr int kArticles = 270;

// Article codes as offices key them: numbers up to about 400, a few with a
// letter ("93a").
std::vector<std::string> article_codes(std::mt19937_64& rng) {
  std::vector<std::string> codes;
  for (int n = 1; static_cast<int>(codes.size()) < kArticles; ++n) {
    if (rng() % 3 == 0) continue;
    codes.push_back(std::to_string(n));
    // The second size test keeps a lettered code from pushing the list past kArticles, which the
    // index arithmetic in write_data01a relies on.
    if (rng() % 20 == 0 && static_cast<int>(codes.size()) < kArticles)
      codes.push_back(std::to_string(n) + static_cast<char>('a' + rng() % 3));
  }
  return codes;
}

// Unit i: two digits for the first hundred, then three letters and digits.
std::string unit_code(std::uint32_t i) {
  static const char symbols[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  if (i < 100) return {char('0' + i / 10), char('0' + i % 10)};
  i -= 100;
  // Three symbols give 46656 codes after the first hundred. Unit 137 becomes 37 here, which gives
  // "011"; the two lengths keep the ranges from colliding.
  if (i >= 36u * 36 * 36) throw std::invalid_argument("too many records for distinct unit codes");
  return {symbols[i / 1296], symbols[i / 36 % 36], symbols[i % 36]};
}

// Mostly zeros, else small counts, rarely hundreds.
int figure(std::mt19937_64& rng) {
  const auto r = rng() % 100;
  if (r < 70) return 0;
  if (r < 97) return 1 + static_cast<int>(rng() % 20);
  return static_cast<int>(rng() % 1000);
}

}  // namespace

void write_data01a(const std::filesystem::path& path, std::uint32_t record_count,
                   std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  const auto articles = article_codes(rng);
  std::vector<dbf::FieldSpec> fields = {{"dv", 'C', 3}, {"dl", 'C', 5}};
  for (int c = 1; c <= kFigureColumns; ++c) fields.push_back({"c" + std::to_string(c), 'N', 6, 0});
  fields.push_back({"loi", 'N', 1, 0});
  auto created = dbf::Table::create(path, fields);
  if (!created) throw std::runtime_error(created.error());
  created->set_mode(dbf::Mode::Buffered);
  dbf::Table& t = created.value();

  std::vector<int> order(kArticles);
  std::uint32_t pair = 0;  // distinct pairs written so far
  std::vector<std::pair<std::uint32_t, int>> written;
  written.reserve(record_count);
  for (std::uint32_t r = 1; r <= record_count; ++r) {
    std::pair<std::uint32_t, int> key;
    if (!written.empty() && rng() % 100 == 0) {
      // Picking from written, repeats included, lets a pair occur more than twice. pair stays put,
      // so the unit's sequence resumes where it stopped.
      key = written[rng() % written.size()];  // a record keyed twice
    } else {
      // Each unit keys the articles in an order of its own.
      if (pair % kArticles == 0) {
        for (int i = 0; i < kArticles; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
      }
      // With 270 articles, pair 271 is unit 1 and the second entry of its shuffled order.
      key = {pair / kArticles, order[pair % kArticles]};
      ++pair;
    }
    written.push_back(key);
    // The table starts empty, so the appended record's number is r.
    t.append_blank();
    t.set_text(r, 0, unit_code(key.first));
    t.set_text(r, 1, articles[static_cast<std::size_t>(key.second)]);
    for (int c = 0; c < kFigureColumns; ++c) t.set_number(r, 2 + c, figure(rng));
    t.set_number(r, 2 + kFigureColumns, 0);
  }
  t.save_all();
}

std::filesystem::path data01a_file(const std::filesystem::path& dir, std::uint32_t record_count) {
  std::filesystem::create_directories(dir);
  const auto path = dir / ("data01a_" + std::to_string(record_count) + ".dbf");
  auto existing = dbf::Table::open(path, dbf::Mode::ReadOnly);
  // Only the record count is compared: after a change to the generator, delete the cached file to
  // get new data.
  if (!existing || existing->record_count() != record_count) write_data01a(path, record_count, 1);
  return path;
}

}  // namespace th::bench
