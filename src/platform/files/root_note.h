#pragma once
// Messages name files as the offices know them (C:\huyen\B01A_09\Data\...).
// When the workspace root is another folder of this machine, a user needs to
// be told once where C:\huyen really is.
#include <filesystem>
#include <optional>
#include <string>

namespace th::files {

/// "C:\huyen = " and the host root, absolute and without a trailing separator,
/// in UTF-8; nothing when root is C:\huyen itself.
std::optional<std::string> root_note(const std::filesystem::path& root);

}  // namespace th::files
