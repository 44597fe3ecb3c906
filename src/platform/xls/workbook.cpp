// The BIFF8 workbook stream: the workbook globals (fonts, cell formats, the
// sheet's entry and the shared strings), then the one worksheet with its rows
// in blocks of 32, each block closed by a DBCELL that INDEX points to.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/xls/biff_stream.h"
#include "platform/xls/shared_strings.h"
#include "platform/xls/utf16.h"
#include "platform/xls/xls_writer.h"

namespace th::xls {

namespace {

enum Record : std::uint16_t {
  kBof = 0x0809,
  kEof = 0x000A,
  kCodePage = 0x0042,
  kWindow1 = 0x003D,
  kDateMode = 0x0022,
  kFont = 0x0031,
  kXf = 0x00E0,
  kStyle = 0x0293,
  kBoundSheet = 0x0085,
  kIndex = 0x020B,
  kDefColWidth = 0x0055,
  kColInfo = 0x007D,
  kDimensions = 0x0200,
  kRow = 0x0208,
  kDbCell = 0x00D7,
  kLabelSst = 0x00FD,
  kNumber = 0x0203,
  kRk = 0x027E,
  kWindow2 = 0x023E,
};

constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kGlobalsType = 0x0005;
constexpr std::uint16_t kSheetType = 0x0010;
// The default cell format: the first XF after the 15 style formats.
constexpr std::uint16_t kCellXf = 15;
constexpr std::size_t kRowsPerBlock = 32;

void bof(BiffStream& out, std::uint16_t type) {
  out.begin(kBof);
  out.u16(kBiff8);
  out.u16(type);
  out.u16(0x0DBB);  // build and year of the writing application, as Excel 97 writes them
  out.u16(0x07CC);
  out.u32(0x00000000);  // file history flags
  out.u32(0x00000006);  // lowest BIFF version that reads the file
  out.end();
}

void font(BiffStream& out) {
  out.begin(kFont);
  out.u16(200);     // 10 points, in twentieths
  out.u16(0);       // no italic, strike-out, outline
  out.u16(0x7FFF);  // automatic colour
  out.u16(400);     // normal weight
  out.u16(0);       // no super- or subscript
  out.u8(0);        // no underline
  out.u8(0);        // family
  out.u8(0);        // character set
  out.u8(0);
  const std::string name = "Arial";
  out.u8(static_cast<std::uint8_t>(name.size()));
  out.u8(0);  // one byte per character
  out.raw(name);
  out.end();
}

void xf(BiffStream& out, bool style) {
  out.begin(kXf);
  out.u16(0);  // font 0
  out.u16(0);  // number format "General"
  out.u16(style ? 0xFFF5
                : 0x0001);      // style XF without parent, or cell XF of the Normal style; locked
  out.u8(0x20);                 // aligned at the bottom
  out.u8(0);                    // no rotation
  out.u8(0);                    // no indent
  out.u8(style ? 0xF4 : 0x00);  // attributes a style leaves to its cells
  out.u32(0);                   // no borders
  out.u32(0);                   // no fill pattern
  out.u16(0x20C0);              // system foreground and background colours
  out.end();
}

void globals(BiffStream& out, std::string_view title, const SharedStrings& strings,
             std::size_t& sheet_pos_field) {
  bof(out, kGlobalsType);
  out.begin(kCodePage);
  out.u16(1200);  // texts are UTF-16
  out.end();
  out.begin(kWindow1);
  out.u16(0);
  out.u16(0);
  out.u16(0x4000);
  out.u16(0x2000);
  out.u16(0x0038);  // show the horizontal and vertical scroll bars and the sheet tabs
  out.u16(0);       // the first sheet is active
  out.u16(0);
  out.u16(1);    // one sheet selected
  out.u16(600);  // width of the tab bar, in thousandths
  out.end();
  out.begin(kDateMode);
  out.u16(0);  // dates count from 1900
  out.end();
  // Font index 4 is never referred to in BIFF, but the record must be there.
  for (int i = 0; i < 5; ++i) font(out);
  for (int i = 0; i < 15; ++i) xf(out, true);
  xf(out, false);
  out.begin(kStyle);
  out.u16(0x8000);  // built-in style on XF 0
  out.u8(0);        // "Normal"
  out.u8(0xFF);
  out.end();
  out.begin(kBoundSheet);
  sheet_pos_field = out.size();
  out.u32(0);  // the sheet's BOF position, set once the globals are complete
  out.u16(0);  // visible worksheet
  const std::u16string name = utf16_of(sheet_name(title));
  out.u8(static_cast<std::uint8_t>(name.size()));
  if (compressible(name)) {
    out.u8(0);
    for (const char16_t unit : name) out.u8(static_cast<std::uint8_t>(unit));
  } else {
    out.u8(1);
    for (const char16_t unit : name) out.u16(unit);
  }
  out.end();
  strings.write(out);
  out.empty_record(kEof);
}

// An integer that RK holds exactly (30-bit signed) as its RK value, or nothing.
std::optional<std::uint32_t> rk_integer(double v) {
  if (!(v >= -536870912.0 && v <= 536870911.0) || v != std::trunc(v)) return std::nullopt;
  return (static_cast<std::uint32_t>(static_cast<std::int32_t>(v)) << 2) | 0x02;
}

std::string at(std::size_t row, std::size_t col) {
  return "Ô ở dòng " + std::to_string(row + 1) + ", cột " + std::to_string(col + 1);
}

// The worksheet substream. Row 0 holds the column names, row r > 0 the
// sheet's row r - 1. Stream positions that INDEX holds are absolute, so they
// are noted here and set once the globals before the sheet are known.
class SheetWriter {
 public:
  SheetWriter(const Sheet& sheet, SharedStrings& strings) : sheet_(sheet), strings_(strings) {}

  Status write() {
    const std::size_t rows = sheet_.rows.size() + 1;
    spans_.resize(rows);
    for (std::size_t r = 0; r < rows; ++r) {
      if (r > 0 && sheet_.rows[r - 1].size() > sheet_.columns.size()) {
        return Status::failure("Bản ghi " + std::to_string(r) + " có nhiều ô hơn số cột.");
      }
      spans_[r] = span_of(r);
      if (spans_[r].empty()) continue;
      if (blocks_.empty() || r / kRowsPerBlock != blocks_.back() / kRowsPerBlock)
        blocks_.push_back(r);
      if (first_row_ == kNone) first_row_ = r;
      last_row_ = r + 1;
      first_col_ = std::min(first_col_, spans_[r].first);
      last_col_ = std::max(last_col_, spans_[r].last);
    }
    if (first_row_ == kNone) first_row_ = 0, first_col_ = 0;
    out_.reserve(64 + rows * (20 + 10 * sheet_.columns.size()));

    bof(out_, kSheetType);
    out_.begin(kIndex);
    out_.u32(0);
    out_.u32(static_cast<std::uint32_t>(first_row_));
    out_.u32(static_cast<std::uint32_t>(last_row_));
    const std::size_t defcolwidth_field = out_.size();
    out_.u32(0);
    const std::size_t dbcell_fields = out_.size();
    for (std::size_t b = 0; b < blocks_.size(); ++b) out_.u32(0);
    out_.end();
    positions_.push_back({defcolwidth_field, out_.size()});
    out_.begin(kDefColWidth);
    out_.u16(10);
    out_.end();
    column_widths();
    out_.begin(kDimensions);
    out_.u32(static_cast<std::uint32_t>(first_row_));
    out_.u32(static_cast<std::uint32_t>(last_row_));
    out_.u16(first_col_);
    out_.u16(last_col_);
    out_.u16(0);
    out_.end();
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      positions_.push_back({dbcell_fields + 4 * b, 0});
      if (Status s = block(blocks_[b], positions_.back().target); !s) return s;
    }
    out_.begin(kWindow2);
    out_.u16(0x06B6);  // grid lines, headers, zeros, outline symbols; selected and shown
    out_.u16(0);
    out_.u16(0);
    out_.u16(0x0040);  // automatic grid line colour
    out_.u16(0);
    out_.u16(0);
    out_.u16(0);
    out_.u32(0);
    out_.end();
    out_.empty_record(kEof);
    return Status::success();
  }

  /// The substream, its absolute positions set for a sheet starting at start.
  std::string placed_at(std::size_t start) {
    for (const Position& p : positions_)
      out_.patch_u32(p.field, static_cast<std::uint32_t>(start + p.target));
    return std::move(out_.bytes());
  }

 private:
  struct Span {
    std::uint16_t first = 0xFFFF, last = 0;  // columns holding cells, last one past
    bool empty() const { return last == 0; }
  };
  // A field of INDEX and the sheet-relative position it points to.
  struct Position {
    std::size_t field;
    std::size_t target;
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t width(std::size_t r) const {
    return r == 0 ? sheet_.columns.size() : sheet_.rows[r - 1].size();
  }
  bool present(std::size_t r, std::size_t c) const {
    return r == 0 || !std::holds_alternative<std::monostate>(sheet_.rows[r - 1][c]);
  }
  Span span_of(std::size_t r) const {
    Span s;
    for (std::size_t c = 0; c < width(r); ++c) {
      if (!present(r, c)) continue;
      s.first = std::min(s.first, static_cast<std::uint16_t>(c));
      s.last = static_cast<std::uint16_t>(c + 1);
    }
    return s;
  }

  // Every column as wide as its widest cell, the column name included, and
  // no narrower than a few characters; very long texts wrap at a bound.
  void column_widths() {
    constexpr std::size_t kNarrowest = 4, kWidest = 60;
    for (std::size_t c = 0; c < sheet_.columns.size(); ++c) {
      std::size_t chars = utf16_of(sheet_.columns[c]).size();
      for (const auto& row : sheet_.rows) {
        if (c >= row.size()) continue;
        if (const auto* text = std::get_if<std::string>(&row[c]))
          chars = std::max(chars, utf16_of(*text).size());
        else if (const auto* number = std::get_if<double>(&row[c]))
          chars = std::max(chars, number_width(*number));
      }
      out_.begin(kColInfo);
      out_.u16(static_cast<std::uint16_t>(c));
      out_.u16(static_cast<std::uint16_t>(c));
      // In 256ths of the width of a digit, with a digit's room to spare.
      out_.u16(static_cast<std::uint16_t>((std::clamp(chars, kNarrowest, kWidest) + 1) * 256));
      out_.u16(kCellXf);
      out_.u16(0);  // shown, no outline
      out_.u16(0);
      out_.end();
    }
  }

  // The characters a number takes as the spreadsheet shows it by default.
  static std::size_t number_width(double v) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.10g", v);
    return n > 0 ? static_cast<std::size_t>(n) : 1;
  }

  // The rows of the 32-row block that holds row begin: their ROW records,
  // their cells and the DBCELL after them, whose position goes to dbcell_pos.
  Status block(std::size_t begin, std::size_t& dbcell_pos) {
    const std::size_t end = std::min(spans_.size(), (begin / kRowsPerBlock + 1) * kRowsPerBlock);
    const std::size_t first_row_record = out_.size();
    for (std::size_t r = begin; r < end; ++r) {
      if (spans_[r].empty()) continue;
      out_.begin(kRow);
      out_.u16(static_cast<std::uint16_t>(r));
      out_.u16(spans_[r].first);
      out_.u16(spans_[r].last);
      out_.u16(0x00FF);  // default height
      out_.u16(0);
      out_.u16(0);
      out_.u16(0x0100);  // the bit BIFF8 requires set; no explicit format
      out_.u16(kCellXf);
      out_.end();
    }
    // DBCELL gives each row's first cell relative to the previous row's, the
    // first relative to the second ROW record (every ROW record is 20 bytes).
    std::vector<std::uint16_t> offsets;
    std::size_t previous = first_row_record + 20;
    for (std::size_t r = begin; r < end; ++r) {
      if (spans_[r].empty()) continue;
      offsets.push_back(static_cast<std::uint16_t>(out_.size() - previous));
      previous = out_.size();
      for (std::size_t c = spans_[r].first; c < spans_[r].last; ++c) {
        if (!present(r, c)) continue;
        if (Status s = cell(r, c); !s) return s;
      }
    }
    dbcell_pos = out_.size();
    out_.begin(kDbCell);
    out_.u32(static_cast<std::uint32_t>(out_.record_start() - first_row_record));
    for (std::uint16_t o : offsets) out_.u16(o);
    out_.end();
    return Status::success();
  }

  Status cell(std::size_t r, std::size_t c) {
    const std::string* text =
        r == 0 ? &sheet_.columns[c] : std::get_if<std::string>(&sheet_.rows[r - 1][c]);
    if (text) {
      std::u16string units = utf16_of(*text);
      if (units.size() > kMaxTextLength) return Status::failure(at(r, c) + " dài hơn 32767 ký tự.");
      begin_cell(kLabelSst, r, c);
      out_.u32(strings_.add(std::move(units)));
    } else {
      const double v = std::get<double>(sheet_.rows[r - 1][c]);
      if (!std::isfinite(v)) return Status::failure(at(r, c) + " không phải là số.");
      if (const auto rk = rk_integer(v)) {
        begin_cell(kRk, r, c);
        out_.u32(*rk);
      } else {
        begin_cell(kNumber, r, c);
        out_.f64(v);
      }
    }
    out_.end();
    return Status::success();
  }

  void begin_cell(std::uint16_t type, std::size_t r, std::size_t c) {
    out_.begin(type);
    out_.u16(static_cast<std::uint16_t>(r));
    out_.u16(static_cast<std::uint16_t>(c));
    out_.u16(kCellXf);
  }

  const Sheet& sheet_;
  SharedStrings& strings_;
  BiffStream out_;
  std::vector<Span> spans_;
  std::vector<std::size_t> blocks_;  // first used row of every block holding rows
  std::vector<Position> positions_;
  std::size_t first_row_ = kNone, last_row_ = 0;
  std::uint16_t first_col_ = 0xFFFF, last_col_ = 0;
};

}  // namespace

Result<std::string> workbook_stream(const Sheet& sheet, std::string_view title) {
  if (sheet.columns.size() > kMaxColumns) {
    return Result<std::string>::failure("Bảng có " + std::to_string(sheet.columns.size()) +
                                        " cột, một trang tính .xls chứa tối đa 256 cột.");
  }
  if (sheet.rows.size() + 1 > kMaxRows) {
    return Result<std::string>::failure("Bảng có " + std::to_string(sheet.rows.size()) +
                                        " bản ghi, một trang tính .xls chứa tối đa 65535 bản ghi.");
  }
  SharedStrings strings;
  SheetWriter worksheet(sheet, strings);
  if (Status s = worksheet.write(); !s) return Result<std::string>::failure(s.error);
  BiffStream wb;
  std::size_t sheet_pos_field = 0;
  globals(wb, title, strings, sheet_pos_field);
  const std::size_t sheet_start = wb.size();
  wb.patch_u32(sheet_pos_field, static_cast<std::uint32_t>(sheet_start));
  std::string stream = std::move(wb.bytes());
  stream.append(worksheet.placed_at(sheet_start));
  return stream;
}

}  // namespace th::xls
