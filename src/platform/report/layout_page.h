#pragma once
// What a layout's head says about its pages:
//   <meta name="page" content="A3 landscape">      size and orientation (A4 portrait by default)
//   <meta name="margins" content="10">             millimetres: all sides, or top right bottom left
//   <meta name="page-number" content="Trang {page}/{pages}">   the foot line of every page
#include <QPageLayout>
#include <map>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace th::report {

/// The page set-up a layout asks for.
struct LayoutPage {
  QPageLayout layout;                                ///< size, orientation, margins
  std::string page_number = "Trang {page}/{pages}";  ///< foot line; empty: none
};

/// The content of every <meta name=... content=...> of a layout, by lower-cased name.
std::map<std::string, std::string> layout_metas(std::string_view html);

/// Reads the page metas of a layout's HTML; an error names the faulty meta.
Result<LayoutPage> layout_page(std::string_view html);

/// The foot line of page (from 1) of pages.
std::string page_number_text(std::string_view format, int page, int pages);

}  // namespace th::report
