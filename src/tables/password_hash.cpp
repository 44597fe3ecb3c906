/*
 * Hashes, checks and generates passwords with libsodium. Hashing and both comparisons pass their
 * text through Normalised, so blanks at the ends and letter case cannot make the two sides differ;
 * is_password_hash tells which comparison a stored entry needs. What relies on an initialised
 * library asks ready() first and reports failure, false or an empty string without it.
 */
#include "tables/password_hash.h"

#include <sodium.h>

#include "platform/text/xbase_text.h"

namespace th::tables {

namespace {

bool ready() {
  // The static runs sodium_init once. It returns 1 when the library was already initialised, hence
  // >= 0 and not == 0.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

std::string normalised(std::string_view password) {
  return text::upper(text::trim(password));
}

// The normalised copy of a secret, wiped when it goes.
struct Normalised {
  std::string text;
  explicit Normalised(std::string_view password) : text(normalised(password)) {}
  ~Normalised() { wipe(text); }
  Normalised(const Normalised&) = delete;
  Normalised& operator=(const Normalised&) = delete;
};

}  // namespace

Result<std::string> hash_password(std::string_view password) {
  if (!ready()) return Result<std::string>::failure("libsodium could not be initialised");
  const Normalised text(password);
  char out[crypto_pwhash_STRBYTES];
  // Each call draws a new salt, so hashing one password twice gives two different strings; check
  // with password_matches, never by comparing hashes.
  if (crypto_pwhash_str(out, text.text.data(), text.text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return Result<std::string>::failure("not enough memory to hash the password");
  return std::string(out);
}

bool password_matches(std::string_view stored_hash, std::string_view typed) {
  if (!ready()) return false;
  // A table field pads the hash with blanks, which would spoil verification; the std::string also
  // supplies the closing NUL that libsodium expects.
  const std::string hash(text::trim(stored_hash));
  const Normalised text(typed);
  return crypto_pwhash_str_verify(hash.c_str(), text.text.data(), text.text.size()) == 0;
}

bool is_password_hash(std::string_view stored) {
  return text::trim(stored).starts_with("$argon2");
}

bool clear_password_matches(std::string_view stored_clear, std::string_view typed) {
  if (!ready()) return false;
  // Texts of different lengths compare through digests of equal length.
  const Normalised a(stored_clear), b(typed);
  unsigned char da[crypto_generichash_BYTES], db[crypto_generichash_BYTES];
  crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(a.text.data()),
                     a.text.size(), nullptr, 0);
  crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(b.text.data()),
                     b.text.size(), nullptr, 0);
  const bool equal = sodium_memcmp(da, db, sizeof da) == 0;
  sodium_memzero(da, sizeof da);
  sodium_memzero(db, sizeof db);
  return equal;
}

void wipe(std::string& secret) {
  // Must come before clear(), which resets the length but leaves the bytes in memory.
  if (!secret.empty()) sodium_memzero(secret.data(), secret.size());
  secret.clear();
}

std::string random_password(std::size_t length) {
  static constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string out;
  if (!ready()) return out;
  // The alphabet has 32 characters, 5 bits each, so the default ten give 50 bits.
  for (std::size_t i = 0; i < length; ++i)
    out += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
  return out;
}

}  // namespace th::tables
