#pragma once
// PDF output of tonghop-cli: a capability of the build, since rendering a
// layout needs Qt Gui, which a build without Qt (the cross build for
// Windows) does not have.
#include <filesystem>
#include <optional>

#include "app/cli_verbs.h"
#include "platform/report/report_job.h"
#include "platform/result.h"

namespace th::cli {

/// What a build without PDF output says when asked for one.
inline constexpr const char* kNoPdf =
    "PDF output (--pdf) is not available in this build of tonghop-cli: it was built without Qt.";

/// True when this build renders report layouts to PDF.
bool pdf_available();

/// Reads the --pdf FILE of a verb into pdf (an absolute host path). False,
/// with kNoPdf on standard error, when a build without PDF output is asked
/// for one: said before any work rather than after it as a failed export.
bool pdf_option(const Args& args, std::optional<std::filesystem::path>& pdf);

/// Renders the job's layout to the PDF file, offscreen when there is no
/// display; kNoPdf in a build without PDF output.
Status render_pdf_file(const report::ReportJob& job, const std::filesystem::path& pdf);

}  // namespace th::cli
