/*
 * Pure transitions between the error codes 0 to 5; they touch no record, so callers store the
 * result themselves.
 */
#include "checking/error_code.h"

namespace th::checking::loi {

int after_record_check(int code, bool wrong) {
  if (wrong) return code == 0 ? 1 : code;
  return code == 1 ? 0 : code;
}

int after_record_check_01c(int code, bool wrong) {
  return wrong && code == 0 ? 1 : code;
}

int after_duplicate_clear(int code) {
  return code >= 3 ? code - 3 : code;
}

int after_duplicate_mark(int code) {
  return code < 3 ? code + 3 : code;
}

int after_twin_adjustment(int code) {
  // Takes 3 to 0, 4 to 1 and 5 to 2.
  return code > 2 ? code - 3 : code;
}

int after_skip(int code) {
  if (code == 1) return 2;
  // Both codes end as 5, so after_unskip cannot tell them apart and gives 4 for either.
  if (code == 3 || code == 4) return 5;
  return code;
}

int after_unskip(int code) {
  if (code == 2) return 1;
  if (code == 5) return 4;
  return code;
}

int after_row_check(int code, bool wrong) {
  return wrong ? code : 0;
}

}  // namespace th::checking::loi
