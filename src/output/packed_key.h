#pragma once
// Short codes (a unit code, an article code) packed into one integer: the
// passes over a whole data file look a code up once per record, and an
// integer hashes many times faster than a text.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace th::output {

/// The longest text packed_key takes.
inline constexpr std::size_t kPackedKeyBytes = 7;

/// The bytes of s (at most kPackedKeyBytes) and its length in one integer,
/// so that different texts never share a key.
inline std::uint64_t packed_key(std::string_view s) {
  std::uint64_t key = 0;
  std::memcpy(&key, s.data(), s.size());
  return key | (static_cast<std::uint64_t>(s.size()) << 56);
}

}  // namespace th::output
