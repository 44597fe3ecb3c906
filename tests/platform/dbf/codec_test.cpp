#include <gtest/gtest.h>

#include <random>

#include "platform/dbf/codec.h"

namespace th::dbf::codec {
namespace {

// The word-at-a-time parse of figures must agree with the careful one on
// every field it accepts, and accept the plain right-aligned figures.
TEST(FieldCodec, FastFigureParseAgreesWithTheCarefulOne) {
  const char alphabet[] = "      0123456789-.a*\0";
  std::mt19937 rng(7);
  char buf[16];
  int accepted = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::size_t n = 1 + rng() % 8;
    for (std::size_t k = 0; k < sizeof buf; ++k) buf[k] = alphabet[rng() % (sizeof alphabet - 1)];
    double fast = -1;
    if (small_unsigned(buf, n, fast)) {
      ++accepted;
      ASSERT_EQ(fast, ascii_number(buf, n)) << std::string(buf, n);
    }
  }
  EXPECT_GT(accepted, 1000);
  const char* plain[] = {"     0", "    12", "999999", "      ", "000007", "12345678"};
  for (const char* s : plain) {
    std::string field(s);
    field.resize(field.size() + 8, 'x');  // the slack after a field holds anything
    double v = -1;
    EXPECT_TRUE(small_unsigned(field.data(), std::strlen(s), v)) << s;
    EXPECT_EQ(v, ascii_number(s, std::strlen(s))) << s;
  }
}

// The check that sends a run of figure fields to the word-at-a-time parse:
// every odd byte within the run is seen, wherever it lies in a block, and the
// bytes after the run (the next field, the slack) are not looked at. The
// portable form that compilers without vector extensions get answers alike.
TEST(FieldCodec, BlanksOrDigitsLooksAtTheRunAndNothingElse) {
  const struct {
    const char* name;
    bool (*check)(const char*, std::size_t);
  } forms[] = {{"vector", blanks_or_digits}, {"bytewise", blanks_or_digits_bytewise}};
  for (const auto& form : forms)
    for (std::size_t n = 0; n <= 40; ++n) {
      std::string run(n, ' ');
      for (std::size_t i = 0; i < n; ++i) run[i] = i % 3 ? ' ' : static_cast<char>('0' + i % 10);
      std::string bytes = run + std::string(16, '*');
      EXPECT_TRUE(form.check(bytes.data(), n)) << form.name << " " << n;
      for (std::size_t i = 0; i < n; ++i)
        for (char odd : {'*', '-', '.', '/', ':', '\x1f', '!', '\0', '\xb0'}) {
          std::string damaged = bytes;
          damaged[i] = odd;
          EXPECT_FALSE(form.check(damaged.data(), n))
              << form.name << " " << n << " at " << i << " " << int(odd);
        }
    }
}

}  // namespace
}  // namespace th::dbf::codec
