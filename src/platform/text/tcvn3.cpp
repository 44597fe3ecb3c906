#include "platform/text/tcvn3.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "platform/text/utf8.h"

namespace th::text {
namespace {

constexpr char32_t kInvalid = 0xFFFD;

// The bytes 0xA0-0xFF of VN3. VN3 is the part of TCVN 5712:1993 that the
// offices' fonts hold: ASCII, a no-break space, the seven capitals Ă Â Ê Ô Ơ Ư
// Đ and every small letter. The positions where the larger VN1 set puts
// tone-marked capitals (0xAF, 0xBA, 0xBF-0xC5, 0xCD, 0xD9-0xDB, 0xE0, 0xF0,
// 0xFF) and combining marks (0xB0-0xB4) carry nothing in VN3, and VN1's
// capitals at 0x80-0x9F and at C0 control positions are not VN3 either:
// a table holding such a byte was not written in the offices' code, so the
// byte is shown as U+FFFD and counted rather than guessed.
constexpr std::array<char16_t, 96> kHigh = {
    0x00A0, 0x0102, 0x00C2, 0x00CA, 0x00D4, 0x01A0, 0x01AF, 0x0110,  // 0xA0
    0x0103, 0x00E2, 0x00EA, 0x00F4, 0x01A1, 0x01B0, 0x0111, 0xFFFD,  // 0xA8
    0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x00E0, 0x1EA3, 0x00E3,  // 0xB0
    0x00E1, 0x1EA1, 0xFFFD, 0x1EB1, 0x1EB3, 0x1EB5, 0x1EAF, 0xFFFD,  // 0xB8
    0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x1EB7, 0x1EA7,  // 0xC0
    0x1EA9, 0x1EAB, 0x1EA5, 0x1EAD, 0x00E8, 0xFFFD, 0x1EBB, 0x1EBD,  // 0xC8
    0x00E9, 0x1EB9, 0x1EC1, 0x1EC3, 0x1EC5, 0x1EBF, 0x1EC7, 0x00EC,  // 0xD0
    0x1EC9, 0xFFFD, 0xFFFD, 0xFFFD, 0x0129, 0x00ED, 0x1ECB, 0x00F2,  // 0xD8
    0xFFFD, 0x1ECF, 0x00F5, 0x00F3, 0x1ECD, 0x1ED3, 0x1ED5, 0x1ED7,  // 0xE0
    0x1ED1, 0x1ED9, 0x1EDD, 0x1EDF, 0x1EE1, 0x1EDB, 0x1EE3, 0x00F9,  // 0xE8
    0xFFFD, 0x1EE7, 0x0169, 0x00FA, 0x1EE5, 0x1EEB, 0x1EED, 0x1EEF,  // 0xF0
    0x1EE9, 0x1EF1, 0x1EF3, 0x1EF7, 0x1EF9, 0x00FD, 0x1EF5, 0xFFFD,  // 0xF8
};

char32_t decode_byte(unsigned char b) {
  return b < 0xA0 ? (b < 0x80 ? b : kInvalid) : kHigh[b - 0xA0];
}

// Vietnamese vowels: a row per letter without tone, a column per tone in the
// order none, grave, hook above, tilde, acute, dot below.
constexpr std::array<char32_t, 6> kToneMarks = {0, 0x0300, 0x0309, 0x0303, 0x0301, 0x0323};
constexpr int kDot = 5;

struct VowelRow {
  char base;      // the ASCII letter
  char32_t mark;  // breve, circumflex or horn; 0 for none
  std::array<char32_t, 6> small;
};

constexpr std::array<VowelRow, 12> kVowels = {{
    {'a', 0, {0x0061, 0x00E0, 0x1EA3, 0x00E3, 0x00E1, 0x1EA1}},
    {'a', 0x0306, {0x0103, 0x1EB1, 0x1EB3, 0x1EB5, 0x1EAF, 0x1EB7}},
    {'a', 0x0302, {0x00E2, 0x1EA7, 0x1EA9, 0x1EAB, 0x1EA5, 0x1EAD}},
    {'e', 0, {0x0065, 0x00E8, 0x1EBB, 0x1EBD, 0x00E9, 0x1EB9}},
    {'e', 0x0302, {0x00EA, 0x1EC1, 0x1EC3, 0x1EC5, 0x1EBF, 0x1EC7}},
    {'i', 0, {0x0069, 0x00EC, 0x1EC9, 0x0129, 0x00ED, 0x1ECB}},
    {'o', 0, {0x006F, 0x00F2, 0x1ECF, 0x00F5, 0x00F3, 0x1ECD}},
    {'o', 0x0302, {0x00F4, 0x1ED3, 0x1ED5, 0x1ED7, 0x1ED1, 0x1ED9}},
    {'o', 0x031B, {0x01A1, 0x1EDD, 0x1EDF, 0x1EE1, 0x1EDB, 0x1EE3}},
    {'u', 0, {0x0075, 0x00F9, 0x1EE7, 0x0169, 0x00FA, 0x1EE5}},
    {'u', 0x031B, {0x01B0, 0x1EEB, 0x1EED, 0x1EEF, 0x1EE9, 0x1EF1}},
    {'y', 0, {0x0079, 0x1EF3, 0x1EF7, 0x1EF9, 0x00FD, 0x1EF5}},
}};

// The capital of a small Vietnamese letter: Latin-1 letters lie 0x20 apart,
// the others are pairs (capital first).
constexpr char32_t capital_of(char32_t small) {
  if (small < 0x80) return small - 0x20;
  if (small < 0x100) return small - 0x20;
  return small - 1;
}

struct Vowel {
  int row = -1;
  int tone = 0;
  bool capital = false;
};

constexpr char32_t kLastMapped = 0x1EFF;

struct Tables {
  std::array<unsigned char, kLastMapped + 1> encode{};  // 0: not in TCVN3 (U+0000 aside)
  std::array<Vowel, kLastMapped + 1> vowel{};

  Tables() {
    for (int b = 1; b < 256; ++b) {
      const char32_t cp = decode_byte(static_cast<unsigned char>(b));
      if (cp != kInvalid) encode[cp] = static_cast<unsigned char>(b);
    }
    for (int row = 0; row < static_cast<int>(kVowels.size()); ++row) {
      for (int tone = 0; tone < 6; ++tone) {
        const char32_t small = kVowels[row].small[tone];
        vowel[small] = {row, tone, false};
        vowel[capital_of(small)] = {row, tone, true};
      }
    }
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

bool is_combining(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
         (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0xFE20 && cp <= 0xFE2F);
}

// Canonical combining class of the marks Vietnamese letters are made of;
// every other mark leaves the letter uncomposable anyway.
int combining_class(char32_t mark) {
  if (mark == 0x031B) return 216;
  if (mark == 0x0323) return 220;
  return 230;
}

int tone_of(char32_t mark) {
  for (int t = 1; t < 6; ++t)
    if (kToneMarks[t] == mark) return t;
  return 0;
}

int row_of(char base, char32_t mark) {
  for (int row = 0; row < static_cast<int>(kVowels.size()); ++row)
    if (kVowels[row].base == base && kVowels[row].mark == mark) return row;
  return -1;
}

// The precomposed letter of a vowel followed by marks, as NFC gives it:
// the letter is taken apart into its base and marks, the marks are put in
// canonical order and composed again one by one. Nothing when a mark is left
// over, since TCVN3 has no combining marks.
std::optional<char32_t> compose(char32_t starter, const std::vector<char32_t>& following) {
  if (starter > kLastMapped) return std::nullopt;
  const Vowel v = tables().vowel[starter];
  if (v.row < 0) return std::nullopt;
  std::vector<char32_t> marks;
  if (kVowels[v.row].mark) marks.push_back(kVowels[v.row].mark);
  if (v.tone) marks.push_back(kToneMarks[v.tone]);
  marks.insert(marks.end(), following.begin(), following.end());
  std::stable_sort(marks.begin(), marks.end(),
                   [](char32_t a, char32_t b) { return combining_class(a) < combining_class(b); });
  const char base = kVowels[v.row].base;
  int row = row_of(base, 0);
  int tone = 0;
  for (char32_t mark : marks) {
    if (const int t = tone_of(mark)) {
      if (tone) return std::nullopt;
      tone = t;
      continue;
    }
    // Breve and circumflex join a letter that bears no tone or only the dot
    // below (ậ is ạ with a circumflex, but á with a circumflex is no letter).
    const bool joins = mark == 0x031B ? tone == 0 : (tone == 0 || tone == kDot);
    const int with_mark = row_of(base, mark);
    if (kVowels[row].mark || !joins || with_mark < 0) return std::nullopt;
    row = with_mark;
  }
  const char32_t small = kVowels[row].small[tone];
  return v.capital ? capital_of(small) : small;
}

std::string unencodable(std::string_view cluster, const std::vector<char32_t>& cps) {
  std::string names;
  for (char32_t cp : cps) names += (names.empty() ? "" : " ") + code_point_name(cp);
  return "Ký tự \"" + std::string(cluster) + "\" (" + names + ") không có trong bảng mã TCVN3";
}

}  // namespace

std::string tcvn3_to_utf8(std::string_view bytes, std::size_t* invalid) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  std::size_t bad = 0;
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
      continue;
    }
    const char32_t cp = decode_byte(b);
    if (cp == kInvalid) ++bad;
    append_utf8(out, cp);
  }
  if (invalid) *invalid = bad;
  return out;
}

Result<std::string> utf8_to_tcvn3(std::string_view utf8) {
  const Tables& t = tables();
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  std::vector<char32_t> marks;
  while (pos < utf8.size()) {
    if (static_cast<unsigned char>(utf8[pos]) < 0x80 &&
        (pos + 1 == utf8.size() || static_cast<unsigned char>(utf8[pos + 1]) < 0x80)) {
      out += utf8[pos++];
      continue;
    }
    const std::size_t start = pos;
    const auto starter = next_code_point(utf8, pos);
    if (!starter)
      return Result<std::string>::failure("Văn bản không phải UTF-8 hợp lệ ở byte thứ " +
                                          std::to_string(start + 1));
    marks.clear();
    std::size_t end = pos;
    // Marks are never ASCII: most characters need no look past themselves.
    while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80) {
      std::size_t next = end;
      const auto cp = next_code_point(utf8, next);
      if (!cp || !is_combining(*cp)) break;
      marks.push_back(*cp);
      end = next;
    }
    std::optional<char32_t> letter = *starter;
    if (!marks.empty()) {
      letter = compose(*starter, marks);
      pos = end;
    }
    const bool held = letter && *letter <= kLastMapped && (*letter == 0 || t.encode[*letter] != 0);
    if (!held) {
      // A letter that composes (a tone-marked capital) is named in its
      // composed form, anything else as it was given.
      std::vector<char32_t> cps{*starter};
      std::string shown(utf8.substr(start, pos - start));
      if (letter) {
        cps = {*letter};
        shown.clear();
        append_utf8(shown, *letter);
      } else {
        cps.insert(cps.end(), marks.begin(), marks.end());
      }
      return Result<std::string>::failure(unencodable(shown, cps));
    }
    out += static_cast<char>(t.encode[*letter]);
  }
  return out;
}

std::string tcvn3(std::string_view utf8) {
  auto bytes = utf8_to_tcvn3(utf8);
  if (!bytes) throw std::invalid_argument(bytes.error());
  return std::move(bytes).value();
}

}  // namespace th::text
