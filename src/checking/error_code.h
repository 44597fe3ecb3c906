#pragma once
// The error code `loi` of a data-file record: the error part (0 none, 1 error,
// 2 error temporarily ignored) plus 3 while the record carries the duplicate
// mark. Every operation that writes the code goes through one of these, so
// that the transitions live in one place.
namespace th::checking::loi {

/// No error and no mark (code 0).
inline bool is_clean(int code) {
  return code == 0;
}
/// An error neither ignored nor duplicated (code 1): the view "Hạn chế" shows these.
inline bool is_plain_error(int code) {
  return code == 1;
}
/// Any error or mark (codes 1 to 5): the view "Mọi lỗi" shows these.
inline bool has_any_mark(int code) {
  return code >= 1;
}
/// An error part, kept or ignored (every code but 0 and 3); once the listing
/// has forgotten the errors (before_listing), only a skip leaves one.
inline bool has_error_part(int code) {
  return code != 0 && code != 3;
}
/// Skip mark: the error is temporarily ignored (codes 2 and 5).
inline bool has_skip_mark(int code) {
  return code == 2 || code == 5;
}
/// Duplicate mark: another record has the same unit and article (codes 3 to 5).
inline bool has_duplicate_mark(int code) {
  return code >= 3;
}

/// Record check pass of forms 01A, 01B, 07, 09: raises 0 to 1 for a wrong
/// record, lowers 1 to 0 for a correct one; other codes pass unchanged.
int after_record_check(int code, bool wrong);
/// Record check pass of form 01C: raises 0 to 1, never lowers.
int after_record_check_01c(int code, bool wrong);
/// Duplicate pass, first step: the duplicate mark comes off.
int after_duplicate_clear(int code);
/// Duplicate pass, second step: the duplicate mark goes on.
int after_duplicate_mark(int code);
/// Twin adjustment: a live twin of a record about to be removed loses the mark.
int after_twin_adjustment(int code);
/// "Tạm bỏ qua lỗi": the error is marked as temporarily ignored.
int after_skip(int code);
/// "Không bỏ qua lỗi": the skip mark comes off.
int after_unskip(int code);
/// Row check of the check-and-correct dialog: a clean row gets 0 whatever it was.
int after_row_check(int code, bool wrong);
/// Error listing, before it looks at a record: the error part is forgotten,
/// the skip mark kept (1 becomes 0, 4 becomes 3, 5 becomes 4).
int before_listing(int code);
/// Error listing, a record found wrong: 0 becomes 1, 3 becomes 4, 4 becomes 5.
int after_listing_error(int code);

}  // namespace th::checking::loi
