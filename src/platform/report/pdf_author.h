#pragma once
// The Author of a PDF file's document information, which Qt's PDF writer of
// this version does not write itself.
#include <filesystem>
#include <string_view>

#include "platform/result.h"

namespace th::report {

/// Gives the PDF file written by Qt the author (UTF-8) in its document
/// information, by an incremental update appended to the file: the file's
/// bytes before stay as they are. An error names what the file lacks.
Status add_pdf_author(const std::filesystem::path& pdf, std::string_view author);

}  // namespace th::report
