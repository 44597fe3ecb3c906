#include "platform/report/whole_rows.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace th::report {

namespace {

// Where the signature block of a layout begins (<a name="chu_ky"></a>).
const QString kSignatureAnchor = QStringLiteral("chu_ky");

// Qt lays a table row out cell by cell and breaks each cell's lines at the
// foot of the page on their own; it moves the row whole only when no cell has
// a line left on the page. A row is moved here by growing the row above it
// to the foot of the page, as Qt's own move does.

struct Extent {
  qreal top = std::numeric_limits<qreal>::max();
  qreal bottom = std::numeric_limits<qreal>::lowest();
};

int page_of(qreal y, qreal page_height) {
  return static_cast<int>(y / page_height);
}

// From the first line to the last of the cells of row r that begin there and
// end there; nothing when a cell from a row above reaches into r, so that r
// cannot be moved alone.
std::optional<Extent> row_extent(const QTextDocument& doc, QTextTable& table, int r) {
  auto* layout = doc.documentLayout();
  Extent e;
  for (int c = 0; c < table.columns(); ++c) {
    const QTextTableCell cell = table.cellAt(r, c);
    if (cell.row() < r) return std::nullopt;
    if (cell.column() != c) continue;
    e.top = std::min(e.top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
    if (cell.rowSpan() == 1) {
      e.bottom =
          std::max(e.bottom, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
    }
  }
  if (e.bottom < e.top) return std::nullopt;
  return e;
}

// How far the device's layout moves a cell's content for one unit of its
// padding: formats speak in points of the screen, the layout in the device's.
qreal padding_scale(const QTextDocument& doc) {
  QTextDocument probe;
  probe.documentLayout()->setPaintDevice(doc.documentLayout()->paintDevice());
  probe.setPageSize(QSizeF(1000, 1e6));
  QTextTableFormat format;
  format.setCellPadding(0);
  format.setBorder(0);
  QTextTable* table = QTextCursor(&probe).insertTable(1, 1, format);
  const auto height = [&] { return probe.documentLayout()->frameBoundingRect(table).height(); };
  const qreal before = height();
  QTextTableCellFormat cell = table->cellAt(0, 0).format().toTableCellFormat();
  cell.setBottomPadding(100);
  table->cellAt(0, 0).setFormat(cell);
  return std::max<qreal>((height() - before) / 100, 0.01);
}

class RowMover {
 public:
  RowMover(QTextDocument& doc, qreal page_height)
      : doc_(doc), page_height_(page_height), scale_(padding_scale(doc)) {}

  // Moves row r of table, whose content begins at top, to the next page;
  // false when it cannot be moved.
  bool move(QTextTable& table, int r, qreal top) {
    // A row that a few moves did not carry over is left as it is.
    if (++moves_[{&table, r}] > 3) return false;
    const int header = table.format().headerRowCount();
    if (r <= header) {
      // The header goes with the first row: the table begins on the next page.
      QTextTableFormat format = table.format();
      if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) return false;
      format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      table.setFormat(format);
      return true;
    }
    const qreal page_end = (page_of(top, page_height_) + 1) * page_height_;
    const qreal grow = std::max<qreal>(page_end - top, 1) / scale_;
    for (int c = 0; c < table.columns(); ++c) {
      QTextTableCell cell = table.cellAt(r - 1, c);
      if (cell.column() != c || cell.row() + cell.rowSpan() - 1 != r - 1) continue;
      QTextTableCellFormat format = cell.format().toTableCellFormat();
      const qreal padding = format.hasProperty(QTextFormat::TableCellBottomPadding)
                                ? format.bottomPadding()
                                : table.format().cellPadding();
      format.setBottomPadding(padding + grow);
      cell.setFormat(format);
    }
    return true;
  }

  // The first row below the header that the page break cuts and that fits on
  // a page, moved to the next page; false when there is none.
  bool move_first_cut_row() {
    const QTextTable* signature = table_with_anchor();
    for (QTextFrame* frame : doc_.rootFrame()->childFrames()) {
      auto* table = qobject_cast<QTextTable*>(frame);
      if (!table || table == signature) continue;
      for (int r = table->format().headerRowCount(); r < table->rows(); ++r) {
        const auto e = row_extent(doc_, *table, r);
        if (!e || e->bottom - e->top > page_height_) continue;
        if (page_of(e->top, page_height_) == page_of(e->bottom - 1, page_height_)) continue;
        if (move(*table, r, e->top)) return true;
      }
    }
    return false;
  }

  // A signature alone on its page, without a line of what it signs, is no
  // print an office signs: the last row of the table above it (the totals
  // row, as a rule) goes over to the signature's page when the two fall apart
  // and fit on one page together.
  bool keep_signature_with_last_row() {
    QTextTable* signature = table_with_anchor();
    if (!signature) return false;
    QTextTable* above = nullptr;
    for (QTextFrame* frame : doc_.rootFrame()->childFrames()) {
      if (frame == signature) break;
      if (auto* table = qobject_cast<QTextTable*>(frame)) above = table;
    }
    const QRectF block = doc_.documentLayout()->frameBoundingRect(signature);
    if (above && above->rows() > above->format().headerRowCount()) {
      const auto last = row_extent(doc_, *above, above->rows() - 1);
      if (last && page_of(last->top, page_height_) != page_of(block.bottom() - 1, page_height_) &&
          block.bottom() - last->top <= page_height_)
        return move(*above, above->rows() - 1, last->top);
    }
    // Without a row to take along, the block itself is kept whole.
    if (page_of(block.top(), page_height_) == page_of(block.bottom() - 1, page_height_) ||
        block.height() > page_height_)
      return false;
    return move(*signature, 0, block.top());
  }

 private:
  // The top-level table that holds the signature anchor; nullptr when there is none.
  QTextTable* table_with_anchor() const {
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().anchorNames().contains(kSignatureAnchor)) {
          QTextTable* table = QTextCursor(b).currentTable();
          while (table && table->parentFrame() != doc_.rootFrame())
            table = qobject_cast<QTextTable*>(table->parentFrame());
          return table;
        }
    return nullptr;
  }

  QTextDocument& doc_;
  qreal page_height_;
  qreal scale_;
  std::map<std::pair<const QTextTable*, int>, int> moves_;
};

}  // namespace

void keep_rows_whole(QTextDocument& doc, qreal page_height) {
  if (page_height <= 0) return;
  RowMover mover(doc, page_height);
  // Each move lays the rest of the document out anew; every row is moved at
  // most a few times, so the rounds end.
  while (mover.move_first_cut_row() || mover.keep_signature_with_last_row()) {
  }
}

}  // namespace th::report
