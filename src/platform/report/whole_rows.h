#pragma once
// Page breaks that fall between the rows of a report's tables, never inside
// one, and a signature block that is never left alone on its page.
#include <QTextDocument>

namespace th::report {

/// Moves every table row that the page break of the laid-out doc cuts in two
/// over to the next page whole (a row taller than a page stays cut), keeps the
/// block that begins with the anchor "chu_ky" on one page together with the
/// last row of the table above it, when the two fit on a page. page_height
/// is that of doc's pages, in the units of its paint device.
void keep_rows_whole(QTextDocument& doc, qreal page_height);

}  // namespace th::report
