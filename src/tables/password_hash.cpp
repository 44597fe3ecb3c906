#include "tables/password_hash.h"

#include <sodium.h>

#include "platform/text/xbase_text.h"

namespace th::tables {

namespace {

bool ready() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

std::string normalised(std::string_view password) {
  return text::upper(text::trim(password));
}

}  // namespace

Result<std::string> hash_password(std::string_view password) {
  if (!ready()) return Result<std::string>::failure("libsodium could not be initialised");
  const std::string text = normalised(password);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return Result<std::string>::failure("not enough memory to hash the password");
  return std::string(out);
}

bool password_matches(std::string_view stored_hash, std::string_view typed) {
  if (!ready()) return false;
  const std::string hash(text::trim(stored_hash));
  const std::string text = normalised(typed);
  return crypto_pwhash_str_verify(hash.c_str(), text.data(), text.size()) == 0;
}

std::string random_password(std::size_t length) {
  static constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string out;
  if (!ready()) return out;
  for (std::size_t i = 0; i < length; ++i)
    out += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
  return out;
}

}  // namespace th::tables
