#pragma once
// Report layouts: HTML pages with Mustache placeholders, one file per layout
// name in the Reports directory, rendered by Qt's text document engine to a
// printer, a preview or a PDF file. The page size and orientation are the
// layout's own (<meta name="page" content="A3 landscape">; A4 portrait when
// it says nothing); page numbers are drawn at the foot of every page.
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/report/report_job.h"
#include "platform/result.h"

namespace th::report {

/// The layout file <name>.html in reports_dir, its name matched without
/// regard to case; nothing when there is none.
std::optional<std::filesystem::path> find_layout(const std::filesystem::path& reports_dir,
                                                 std::string_view name);

/// The page size, orientation and margins the job's layout asks for; an
/// error naming the file when it cannot be read or its page meta is unknown.
Result<QPageLayout> page_layout(const ReportJob& job);

/// Sets the device's page layout and paints every page of the job on it.
/// Needs a QGuiApplication.
Status render(const ReportJob& job, QPagedPaintDevice& device);

/// The name a print of the job goes to as a file, without extension: the
/// layout's name and the period, e.g. "B1A_DL_6_2009".
std::string print_file_name(const ReportJob& job);

/// The title of the job's report: the layout's <meta name="title">, else the
/// heading tenbieuin, else loaibieu; empty when the layout cannot be read.
std::string report_title(const ReportJob& job);

/// Who a print of the job is from: the agency (ctencq), else the office's
/// display name (tendv).
std::string report_author(const ReportJob& job);

/// Renders the job into a PDF file, replacing any file of that name; the
/// file's Title and Author are report_title and report_author.
Status render_pdf(const ReportJob& job, const std::filesystem::path& pdf);

}  // namespace th::report
