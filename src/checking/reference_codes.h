#pragma once
// The reference lists a record's codes must be found in (the unit list
// MotDV.dbf, the article list DL.dbf, the line list Dong_1C.dbf), read once
// into hash tables of trimmed, lower-cased codes so that a pass over a large
// data file looks each code up without touching the tables again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "output/packed_key.h"
#include "platform/dbf/table.h"

namespace th::checking {

/// out = s trimmed and lower-cased (A-Z only); gives out. Reuses out's storage,
/// so a pass that keeps one buffer allocates nothing per record.
std::string_view trimmed_lower(std::string_view s, std::string& out);
/// The same into out, which has room for s.size() bytes; gives the bytes written.
std::string_view trimmed_lower(std::string_view s, char* out);

/// The codes of one field of a reference table, each with an optional flag.
class CodeSet {
 public:
  CodeSet() = default;
  /// Every record's field, trimmed and lower-cased, records marked for deletion
  /// included. With flag_field (e.g. Tq_Huyen), a code's flag is true when the
  /// field of its first record is not 0; otherwise every flag is true.
  static CodeSet of(const dbf::Table& table, std::string_view field,
                    std::string_view flag_field = {});

  /// The code, already trimmed and lower-cased, is in the list.
  bool contains(std::string_view code) const { return find(code).has_value(); }
  /// The flag of a code in the list; false for a code that is not.
  bool flag(std::string_view code) const { return find(code).value_or(false); }
  std::size_t size() const { return short_codes_.size() + long_codes_.size(); }

 private:
  /// The flag of a code, nothing when the code is not in the list.
  std::optional<bool> find(std::string_view code) const;
  /// Adds a code unless it is there.
  void add(std::string_view code, bool flag);

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Codes of up to 7 bytes packed into one number each (a pass over a large
  // file asks for every record's codes), longer codes in a map.
  output::PackedIndex short_codes_;
  std::unordered_map<std::string, bool, Hash, std::equal_to<>> long_codes_;
};

/// How a record's second code stands against its list.
enum class CodeState { Known, Missing, OutsideCompetence };

/// The look-ups of a record check: units, articles (or lines) and the level.
struct References {
  CodeSet units;          ///< MotDV.dbf, field dv
  CodeSet codes;          ///< DL.dbf (flag: Tq_Huyen), or Dong_1C.dbf
  bool district = false;  ///< level is district: an article flagged 0 is an error

  /// The trimmed, lower-cased unit code is in the unit list.
  bool unit_known(std::string_view unit) const { return units.contains(unit); }
  /// The trimmed, lower-cased article (or line) against its list and the level.
  CodeState code_state(std::string_view code) const {
    if (!codes.contains(code)) return CodeState::Missing;
    if (district && !codes.flag(code)) return CodeState::OutsideCompetence;
    return CodeState::Known;
  }
};

}  // namespace th::checking
