/*
 * Checks the conversion between TCVN3 bytes and UTF-8 in both directions, against itself and
 * against two outside references: glibc's charmap, unpacked with zcat, and Python's unicodedata.
 * Several tests walk the byte range one value at a time and let the decoder's invalid counter say
 * which bytes hold a character, so the letters are not listed here a second time. The helpers turn
 * a charmap line, a code point or a byte into the strings the converters take. The tests that
 * start a tool skip themselves where it is not installed.
 */
#include "platform/text/tcvn3.h"
#include "support/host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/text/utf8.h"

namespace th::text {
namespace {

constexpr const char* kCharmap = "/usr/share/i18n/charmaps/TCVN5712-1.gz";

// The exit status of the command is not looked at: one that fails midway yields what it had
// printed, so callers check the amount of output they got.
std::string run(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  return out;
}

struct CharmapEntry {
  char32_t cp;
  std::string name;
};

// The single-byte lines of glibc's charmap: "<U1EA4>     /xc4         LATIN ...";
// the two-byte lines ("/x43/xb3") are VN1's compositions and left out.
std::map<int, CharmapEntry> read_charmap() {
  // Keyed by byte value, so the entry of byte 0xC4 is found with at(0xC4) whatever the order of
  // the lines in the charmap.
  std::map<int, CharmapEntry> entries;
  std::istringstream lines(run(std::string("zcat ") + kCharmap));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string code, bytes, name;
    // Skipping the blanks here lets getline take the rest of the line as the name, which itself
    // contains blanks.
    words >> code >> bytes >> std::ws;
    std::getline(words, name);
    // The lengths do the selecting: "<U1EA4>" has 7 characters and "/xc4" has 4, while "/x43/xb3"
    // has 8 and is passed over, as are header and comment lines.
    if (code.size() != 7 || code.rfind("<U", 0) != 0 || bytes.size() != 4 ||
        bytes.rfind("/x", 0) != 0)
      continue;
    // For "<U1EA4> /xc4" the substrings are "c4" and "1EA4", so entry 0xC4 gets code point U+1EA4.
    entries[std::stoi(bytes.substr(2), nullptr, 16)] = {
        static_cast<char32_t>(std::stoul(code.substr(2, 4), nullptr, 16)), name};
  }
  return entries;
}

std::string utf8_of(char32_t cp) {
  std::string s;
  append_utf8(s, cp);
  return s;
}

std::string byte_string(int b) {
  // Built by count and character so that byte 0 also gives a string of length one; a C string
  // would end there.
  return std::string(1, static_cast<char>(b));
}

// A byte the decoder accepts must mean what glibc says. One it refuses must have a reason in
// glibc's name for it, and for a capital the small letter must still be encodable.
TEST(Tcvn3, AgreesWithGlibcCharmapForEveryHighByte) {
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  if (!std::filesystem::exists(kCharmap)) GTEST_SKIP() << kCharmap << " is not installed";
  const auto charmap = read_charmap();
  // Guards the at(b) lookups below and catches a charmap that was unpacked or parsed only in part.
  ASSERT_EQ(charmap.size(), 256u);
  std::map<std::string, char32_t> by_name;
  for (const auto& [b, entry] : charmap) by_name[entry.name] = entry.cp;

  for (int b = 0xA1; b <= 0xFF; ++b) {
    SCOPED_TRACE(b);
    const CharmapEntry& glibc = charmap.at(b);
    std::size_t invalid = 0;
    const std::string decoded = tcvn3_to_utf8(byte_string(b), &invalid);
    if (invalid == 0) {
      EXPECT_EQ(decoded, utf8_of(glibc.cp)) << glibc.name;
      continue;
    }
    // A byte VN3 leaves out is one of VN1's combining marks or a tone-marked
    // capital whose small letter VN3 does hold.
    EXPECT_EQ(decoded, "\xEF\xBF\xBD");
    if (glibc.name.find("COMBINING") == 0) continue;
    std::string small = glibc.name;
    const auto at = small.find("CAPITAL");
    ASSERT_NE(at, std::string::npos) << glibc.name;
    // 7 is the length of "CAPITAL". "LATIN CAPITAL LETTER A WITH CIRCUMFLEX AND ACUTE" becomes the
    // name of the small letter, whose code point by_name then supplies.
    small.replace(at, 7, "SMALL");
    // Checked before by_name[small], which would otherwise insert code point 0 for an unknown
    // name.
    ASSERT_TRUE(by_name.count(small)) << small;
    auto encoded = utf8_to_tcvn3(utf8_of(by_name[small]));
    EXPECT_TRUE(encoded.ok()) << small;
  }
}

TEST(Tcvn3, HoldsAsciiTheNoBreakSpaceAndTheVietnameseLettersOnly) {
  int letters = 0;
  for (int b = 0; b < 256; ++b) {
    std::size_t invalid = 0;
    tcvn3_to_utf8(byte_string(b), &invalid);
    if (b < 0x80) {
      EXPECT_EQ(invalid, 0u) << b;
    } else if (b < 0xA0) {
      EXPECT_EQ(invalid, 1u) << b;
    }
    // The no-break space at 0xA0 is left out of the count and checked by itself at the end.
    if (b > 0xA0 && invalid == 0) ++letters;
  }
  // Of the 95 bytes from 0xA1 to 0xFF, 74 hold a letter and 21 are refused.
  EXPECT_EQ(letters, 67 + 7);
  EXPECT_EQ(tcvn3_to_utf8("\xA0"), "\xC2\xA0");
}

TEST(Tcvn3, EveryLetterItHoldsGoesRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    std::size_t invalid = 0;
    const std::string text = tcvn3_to_utf8(byte_string(b), &invalid);
    if (invalid) continue;
    auto back = utf8_to_tcvn3(text);
    ASSERT_TRUE(back.ok()) << b << ": " << back.error();
    EXPECT_EQ(*back, byte_string(b)) << b;
  }
  const std::string sentence = "Tòa án nhân dân huyện Đồng Hỷ: điều 93, bị cáo ở tù";
  auto bytes = utf8_to_tcvn3(sentence);
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  // The sentence has 51 characters, blanks and punctuation included, and takes one byte for each.
  EXPECT_EQ(bytes->size(), 51u);
  EXPECT_EQ(tcvn3_to_utf8(*bytes), sentence);
}

// Python's unicodedata is an independent reference for the decomposed forms.
TEST(Tcvn3, DecomposedLettersAreComposedFirst) {
  TH_SKIP_WITHOUT_LINUX_TOOLS();
  if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  std::string letters;
  for (int b = 0x80; b < 256; ++b) {
    std::size_t invalid = 0;
    const std::string text = tcvn3_to_utf8(byte_string(b), &invalid);
    if (!invalid) letters += text;
  }
  // The letters travel as one argument, and Python prints the decomposed form of each on its own
  // line. Should they not be in NFC already, the assertion stops Python before it prints, and the
  // count at the end fails.
  const std::string nfd =
      run("/usr/bin/python3 -c 'import sys,unicodedata\n"
          "s=sys.argv[1]\n"
          "assert unicodedata.normalize(\"NFC\", s) == s\n"
          "print(\"\\n\".join(unicodedata.normalize(\"NFD\", c) for c in s))' '" +
          letters + "'");
  std::istringstream lines(nfd);
  std::string line;
  std::size_t pos = 0;
  int checked = 0;
  while (std::getline(lines, line)) {
    // Advances pos through letters in step with the lines, so cp is the composed original of the
    // line just read.
    const auto cp = next_code_point(letters, pos);
    ASSERT_TRUE(cp);
    auto composed = utf8_to_tcvn3(line);
    ASSERT_TRUE(composed.ok()) << composed.error();
    EXPECT_EQ(tcvn3_to_utf8(*composed), utf8_of(*cp));
    ++checked;
  }
  // The 74 letters and the no-break space, which has no decomposition and comes back as itself.
  // Without this count an empty output would pass.
  EXPECT_EQ(checked, 75);
}

// Marks may follow the base letter in either order, or follow a letter that already carries one;
// the result must be the same single letter. For example, ó with a horn added gives ớ.
TEST(Tcvn3, MarksInAnyCanonicalOrderComposeAsNfcDoes) {
  const struct {
    const char* input;
    const char* composed;
  } cases[] = {
      {"a\u0323\u0302", "ậ"},  // canonical order
      {"a\u0302\u0323", "ậ"},  // dot below sorts before the circumflex
      {"\u00E2\u0323", "ậ"},  {"\u1EA1\u0306", "ặ"}, {"o\u0323\u031B", "ợ"},  // horn sorts first
      {"\u00F3\u031B", "ớ"},  {"\u01B0\u0300", "ừ"}, {"\u0102", "Ă"},
  };
  for (const auto& c : cases) {
    auto bytes = utf8_to_tcvn3(c.input);
    ASSERT_TRUE(bytes.ok()) << c.input << ": " << bytes.error();
    EXPECT_EQ(tcvn3_to_utf8(*bytes), c.composed) << c.input;
  }
}

TEST(Tcvn3, ByteWithoutMeaningBecomesReplacementAndIsCounted) {
  // Starts at a wrong value to show that the call sets the counter instead of adding to it; the
  // second call brings it back to 0.
  std::size_t invalid = 99;
  // The literal is split because "\xFFb" would be read as one hex escape. The refused bytes are
  // 80, B0, FF and C1, hence 4.
  EXPECT_EQ(tcvn3_to_utf8("a\x80\xB0\xFF"
                          "b\xC1",
                          &invalid),
            "a\uFFFD\uFFFD\uFFFDb\uFFFD");
  EXPECT_EQ(invalid, 4u);
  EXPECT_EQ(tcvn3_to_utf8("plain", &invalid), "plain");
  EXPECT_EQ(invalid, 0u);
}

TEST(Tcvn3, CharacterItCannotHoldIsAnErrorNamingIt) {
  const struct {
    const char* input;
    const char* named;
  } cases[] = {
      {"CẤP", "\"Ấ\" (U+1EA4)"},                  // tone-marked capital
      {"A\u0301", "\"Á\" (U+00C1)"},              // the same, decomposed
      {"\u00FC", "U+00FC"},                       // not Vietnamese
      {"a\u0301\u0302", "U+0061 U+0301 U+0302"},  // á with a circumflex is no letter
      {"\u0301x", "U+0301"},                      // a mark on nothing
      {"n\u0303", "U+006E U+0303"},
      {"\uFFFD", "U+FFFD"},
      {"\u20AC", "U+20AC"},
  };
  for (const auto& c : cases) {
    // The valid "ok " in front shows that the fault is found, and named, behind text that
    // converts.
    auto bytes = utf8_to_tcvn3(std::string("ok ") + c.input);
    ASSERT_FALSE(bytes.ok()) << c.input;
    EXPECT_NE(bytes.error().find(c.named), std::string::npos) << bytes.error();
    EXPECT_NE(bytes.error().find("TCVN3"), std::string::npos) << bytes.error();
    // The same input through tcvn3() throws instead of returning an error.
    EXPECT_THROW(tcvn3(c.input), std::invalid_argument);
  }
  EXPECT_FALSE(utf8_to_tcvn3("\xC3").ok());          // cut sequence
  EXPECT_FALSE(utf8_to_tcvn3("\xC0\xAF").ok());      // overlong
  EXPECT_FALSE(utf8_to_tcvn3("\xED\xA0\x80").ok());  // surrogate
  EXPECT_EQ(tcvn3("Thông báo"), "Th\xABng b\xB8o");
}

}  // namespace
}  // namespace th::text
