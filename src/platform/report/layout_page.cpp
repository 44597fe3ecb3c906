/*
 * Collects the meta tags of a layout's HTML into a map with regular expressions and builds a page
 * set-up from it. A setting the head leaves out keeps its default, while a page or margins text
 * that cannot be read fails the whole result and is quoted in the error. The foot line's format is
 * kept as written and filled by a later call that knows the page numbers.
 */
#include "platform/report/layout_page.h"

#include <QPageSize>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "platform/report/column_totals.h"
#include "platform/text/xbase_text.h"

namespace th::report {

namespace {

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(text::lower(w));
  return out;
}

}  // namespace

std::map<std::string, std::string> layout_metas(std::string_view html) {
  static const std::regex meta(R"(<meta\s[^>]*>)", std::regex::icase);
  static const std::regex name(R"(\bname\s*=\s*["']([^"']*)["'])", std::regex::icase);
  static const std::regex content(R"(\bcontent\s*=\s*["']([^"']*)["'])", std::regex::icase);
  std::map<std::string, std::string> found;
  // The iterator and its matches point into this copy, so it must outlive the loop.
  const std::string text(html);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), meta); it != std::sregex_iterator();
       ++it) {
    const std::string tag = it->str();
    std::smatch n, c;
    if (std::regex_search(tag, n, name) && std::regex_search(tag, c, content)) {
      // The first tag of a name wins, since emplace leaves an existing entry alone.
      found.emplace(text::lower(n[1].str()), c[1].str());
    }
  }
  return found;
}

Result<LayoutPage> layout_page(std::string_view html) {
  static const std::map<std::string, QPageSize::PageSizeId> sizes = {
      {"a3", QPageSize::A3},         {"a4", QPageSize::A4},       {"a5", QPageSize::A5},
      {"letter", QPageSize::Letter}, {"legal", QPageSize::Legal},
  };
  const auto found = layout_metas(html);
  QPageSize::PageSizeId size = QPageSize::A4;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  if (const auto it = found.find("page"); it != found.end()) {
    for (const std::string& w : words(it->second)) {
      if (const auto s = sizes.find(w); s != sizes.end()) {
        size = s->second;
      } else if (w == "landscape") {
        orientation = QPageLayout::Landscape;
      } else if (w == "portrait") {
        orientation = QPageLayout::Portrait;
      } else {
        return Result<LayoutPage>::failure("cỡ giấy không rõ \"" + it->second + "\"");
      }
    }
  }
  QMarginsF margins(10, 10, 10, 10);
  if (const auto it = found.find("margins"); it != found.end()) {
    std::vector<double> mm;
    std::istringstream in(it->second);
    for (double v; in >> v;) mm.push_back(v);
    // Reading stops at the end or at the first text that is no number, and only the end sets eof:
    // "10mm" is refused for that, "10 20" for its count of two.
    if (!in.eof() || (mm.size() != 1 && mm.size() != 4)) {
      return Result<LayoutPage>::failure("lề giấy không rõ \"" + it->second + "\"");
    }
    // The meta runs top, right, bottom, left but QMarginsF takes left first: "10 20 30 40" becomes
    // left 40, top 10, right 20, bottom 30.
    margins = mm.size() == 1 ? QMarginsF(mm[0], mm[0], mm[0], mm[0])
                             : QMarginsF(mm[3], mm[0], mm[1], mm[2]);
  }
  LayoutPage page;
  page.layout = QPageLayout(QPageSize(size), orientation, margins, QPageLayout::Millimeter);
  if (const auto it = found.find("page-number"); it != found.end()) page.page_number = it->second;
  return page;
}

std::string page_number_text(std::string_view format, int page, int pages) {
  std::string out(format);
  for (const auto& [key, value] :
       {std::pair<std::string, int>{"{page}", page}, {"{pages}", pages}}) {
    // The digits put in never form a key again, so the loop ends.
    for (std::size_t at; (at = out.find(key)) != std::string::npos;)
      out.replace(at, key.size(), std::to_string(value));
  }
  return out;
}

}  // namespace th::report
