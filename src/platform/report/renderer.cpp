/*
 * Turns a report job into pages on a paged device. The layout file is read as text, its page
 * settings give the paper, its placeholders are filled from the job, and a QTextDocument lays out
 * the resulting HTML in the device's units before it is painted page by page. PDF output takes the
 * same path and adds the title before painting and the author after the file is closed. No state
 * is kept between calls: the layout is read from disk anew each time it is needed.
 */
#include "platform/report/renderer.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "platform/report/column_totals.h"
#include "platform/report/layout_page.h"
#include "platform/report/layout_template.h"
#include "platform/report/pdf_author.h"
#include "platform/report/whole_rows.h"
#include "platform/text/xbase_text.h"

namespace th::report {

namespace {

// The font of texts a layout leaves unstyled, and of the page numbers: the
// family of the delivered layouts, so a print shows one family throughout.
// Times New Roman is customary for official documents and has every
// Vietnamese letter; its metric twin Liberation Serif stands for it where it
// is missing (fontconfig on Linux gives it for the name already), so that a
// page breaks the same everywhere.
QFont print_font(int points) {
  QFont font;
  font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
  font.setPointSize(points);
  return font;
}

std::string file_name(const std::filesystem::path& p) {
  return p.string();
}

Result<std::string> read_layout(const ReportJob& job) {
  std::ifstream in(job.layout_file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file is no error: inserting its empty buffer sets the fail bit on text, not on in, so
  // an empty string comes back.
  if (!in || in.bad()) {
    return Result<std::string>::failure("Không đọc được tệp mẫu in " + file_name(job.layout_file) +
                                        ".");
  }
  return text.str();
}

Result<LayoutPage> read_page(const ReportJob& job, const std::string& html) {
  auto page = layout_page(html);
  if (!page) {
    return Result<LayoutPage>::failure("Mẫu in " + file_name(job.layout_file) + ": " +
                                       page.error() + ".");
  }
  return page;
}

}  // namespace

std::optional<std::filesystem::path> find_layout(const std::filesystem::path& reports_dir,
                                                 std::string_view name) {
  // The name stands for one file name, not a path, so an empty name or one with a separator finds
  // nothing.
  if (name.empty() || name.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
  const std::string wanted = text::lower(name) + ".html";
  std::error_code ec;
  std::optional<std::filesystem::path> found;
  // With ec passed, a folder that cannot be opened gives an empty loop instead of an exception,
  // and so no layout.
  for (const auto& entry : std::filesystem::directory_iterator(reports_dir, ec)) {
    const std::string file = entry.path().filename().string();
    if (text::lower(file) != wanted || !entry.is_regular_file(ec)) continue;
    // Of names that differ in case only, the one spelt as asked wins.
    if (!found || file == std::string(name) + ".html") found = entry.path();
  }
  return found;
}

Result<QPageLayout> page_layout(const ReportJob& job) {
  auto html = read_layout(job);
  if (!html) return Result<QPageLayout>::failure(html.error());
  auto page = read_page(job, *html);
  if (!page) return Result<QPageLayout>::failure(page.error());
  return page->layout;
}

Status render(const ReportJob& job, QPagedPaintDevice& device) {
  if (!QGuiApplication::instance()) return Status::failure("Báo cáo cần một QGuiApplication.");
  auto html = read_layout(job);
  if (!html) return Status::failure(html.error());
  auto page = read_page(job, *html);
  if (!page) return Status::failure(page.error());
  auto filled = fill_layout(*html, job);
  if (!filled)
    return Status::failure("Mẫu in " + file_name(job.layout_file) + ": " + filled.error());
  // Everything that depends on the layout's text is settled by now, so a faulty layout leaves the
  // device untouched. The paper must be set before the paint rectangle is read below.
  if (!device.setPageLayout(page->layout)) {
    return Status::failure("Máy in không nhận cỡ giấy của mẫu in " + file_name(job.layout_file) +
                           ".");
  }

  QTextDocument doc;
  // The device is set before the text so that fonts are measured at its resolution and page breaks
  // share units with the paint rectangle.
  doc.documentLayout()->setPaintDevice(&device);
  doc.setDefaultFont(print_font(10));
  doc.setDocumentMargin(0);
  doc.setHtml(QString::fromStdString(*filled));

  const QRectF paint = device.pageLayout().paintRectPixels(device.logicalDpiY());
  QFont foot_font = print_font(8);
  const QFontMetricsF foot_metrics(foot_font, &device);
  // Two lines are kept free at the foot when the layout asks for page numbers. With a paint height
  // of 3000 and a line height of 40, foot is 80 and the body 2920, so the page at i = 2 starts at
  // 5840 in the document.
  const qreal foot = page->page_number.empty() ? 0 : foot_metrics.height() * 2;
  const QSizeF body(paint.width(), paint.height() - foot);
  doc.setPageSize(body);
  // Cuts exist only once the page size is set, and moving rows can add pages, so this stands
  // between setting the size and counting the pages.
  keep_rows_whole(doc, body.height());
  const int pages = doc.pageCount();

  QPainter painter;
  if (!painter.begin(&device))
    return Status::failure("Không in được mẫu in " + file_name(job.layout_file) + ".");
  for (int i = 0; i < pages; ++i) {
    // Beginning the painter has already opened the first page.
    if (i > 0) device.newPage();
    painter.save();
    // The document is one tall strip, shifted up by i bodies. The clip is set after the shift,
    // hence in document coordinates, and keeps the next page's lines out of the foot.
    painter.translate(0, -i * body.height());
    const QRectF clip(0, i * body.height(), body.width(), body.height());
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
    if (foot > 0) {
      // The restore has undone the shift and the clip, so the foot is placed in page coordinates,
      // directly below the body.
      painter.setFont(QFont(foot_font, &device));
      painter.drawText(QRectF(0, body.height(), body.width(), foot),
                       Qt::AlignHCenter | Qt::AlignBottom,
                       QString::fromStdString(page_number_text(page->page_number, i + 1, pages)));
    }
  }
  if (!painter.end())
    return Status::failure("Không in được mẫu in " + file_name(job.layout_file) + ".");
  return Status::success();
}

std::string print_file_name(const ReportJob& job) {
  std::string name = job.layout_name.empty() ? "tonghop" : job.layout_name;
  // A missing or blank value is left out along with its underscore: layout "B1A" with a blank
  // thang and dunam "2009" gives "B1A_2009".
  for (const char* key : {"thang", "dunam"}) {
    const auto it = job.values.find(key);
    if (it != job.values.end() && !text::trim(it->second).empty())
      name += "_" + std::string(text::trim(it->second));
  }
  // A name never leaves the folder it is proposed in.
  std::replace_if(
      name.begin(), name.end(),
      [](char c) { return c == '/' || c == '\\' || c == ':' || c == ' '; }, '_');
  return name;
}

namespace {

// The first of the job's values named that is not blank.
std::string first_value(const ReportJob& job, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (const auto it = job.values.find(name);
        it != job.values.end() && !text::trim(it->second).empty())
      return std::string(text::trim(it->second));
  return {};
}

}  // namespace

std::string report_title(const ReportJob& job) {
  // A layout that cannot be read is treated like one without a title: the job's values are tried
  // next.
  if (auto html = read_layout(job)) {
    const auto metas = layout_metas(*html);
    if (const auto it = metas.find("title"); it != metas.end() && !text::trim(it->second).empty())
      return std::string(text::trim(it->second));
  }
  return first_value(job, {"tenbieuin", "loaibieu"});
}

std::string report_author(const ReportJob& job) {
  return first_value(job, {"ctencq", "tendv"});
}

Status render_pdf(const ReportJob& job, const std::filesystem::path& pdf) {
  {
    QPdfWriter writer(QString::fromStdString(pdf.string()));
    // The resolution must be set before render, which measures the text in the writer's units.
    writer.setResolution(300);
    writer.setCreator("tonghop");
    writer.setTitle(QString::fromStdString(report_title(job)));
    if (const Status s = render(job, writer); !s) return s;
  }  // the writer has closed the file
  if (!std::filesystem::exists(pdf))
    return Status::failure("Không ghi được tệp " + pdf.string() + ".");
  // The author is appended to the finished file, so this has to follow the end of the writer's
  // scope; without an author the file stays as Qt wrote it.
  const std::string author = report_author(job);
  return author.empty() ? Status::success() : add_pdf_author(pdf, author);
}

}  // namespace th::report
