#pragma once
// The system password is stored as a salted slow hash (Argon2id through
// libsodium), never in the clear. The typed text and the stored one match
// when both, trimmed and in capitals, are equal: the hash is taken of the
// trimmed, upper-cased text.
#include <string>
#include <string_view>

#include "platform/result.h"

namespace th::tables {

/// The hash string of a password (algorithm, parameters, salt and hash, ASCII).
Result<std::string> hash_password(std::string_view password);

/// True when the typed text, trimmed and upper-cased, matches the stored hash.
bool password_matches(std::string_view stored_hash, std::string_view typed);

/// True when a stored entry is a hash string; otherwise it is a password in
/// the clear, as older installations delivered them.
bool is_password_hash(std::string_view stored);

/// True when a password stored in the clear and the typed text, both trimmed
/// and upper-cased, are equal; the time taken does not tell where they differ.
bool clear_password_matches(std::string_view stored_clear, std::string_view typed);

/// Overwrites the bytes of a secret in a way the compiler keeps, then empties it.
void wipe(std::string& secret);

/// A new random password of length characters from capitals and digits
/// (without the look-alikes 0, O, 1, I).
std::string random_password(std::size_t length = 10);

}  // namespace th::tables
