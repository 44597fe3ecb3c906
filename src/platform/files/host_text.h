#pragma once
// Texts the program exchanges with the host: every path, argument and
// environment value is UTF-8 inside the program; on Windows the host speaks
// UTF-16, and its narrow forms (the ANSI code page) would lose characters.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace th::files {

/// The host path a UTF-8 text names.
std::filesystem::path host_path(std::string_view utf8);

/// A host path as UTF-8, for messages and for names compared as text.
std::string path_text(const std::filesystem::path& path);

/// The value of an environment variable in UTF-8; nothing when unset or empty.
std::optional<std::string> environment(const char* name);

/// The folder of the running program, where an installed program finds the
/// files it delivers; empty when the host does not tell.
std::filesystem::path program_directory();

/// Replaces argc and argv by the command line in UTF-8 (on Windows, from the
/// wide command line; elsewhere they are left alone), lets the console show
/// the UTF-8 the program prints and writes standard output and error as the
/// bytes given, "\n" not turned into "\r\n". Call first thing in main.
void use_utf8_io(int& argc, char**& argv);

}  // namespace th::files
