/*
 * Gives the field lists of the reference tables, each entry being name, type, width and decimals.
 * The unit, article and line codes take their widths from template_fields.h, so these keys stay as
 * wide as those in the data files.
 */
#include "tables/reference_fields.h"

#include "tables/template_fields.h"

namespace th::tables {

std::vector<dbf::FieldSpec> user_fields() {
  return {{"madv", 'C', 2, 0},        {"tendv", 'C', 50, 0}, {"diadanh", 'C', 30, 0},
          {"vien_truon", 'C', 40, 0}, {"canbo", 'C', 40, 0}, {"tencq", 'C', 60, 0},
          {"cdanh1", 'C', 40, 0}};
}

std::vector<dbf::FieldSpec> dottknay_fields() {
  return {{"Thang_Nay", 'C', 2, 0}, {"Nam_Nay", 'C', 4, 0}};
}

std::vector<dbf::FieldSpec> kythongke_fields() {
  return {{"Ky_Thang", 'C', 2, 0},
          {"Tu_Ngay", 'C', 2, 0},
          {"Tu_Thang", 'C', 2, 0},
          {"Den_Ngay", 'C', 2, 0},
          {"Den_Thang", 'C', 2, 0}};
}

std::vector<dbf::FieldSpec> dsmaubieu_fields() {
  return {{"MauTK", 'C', 3, 0}};
}

std::vector<dbf::FieldSpec> unit_fields() {
  return {{"dv", 'C', kUnitWidth, 0}, {"ten", 'C', 50, 0}};
}

std::vector<dbf::FieldSpec> dl99_fields() {
  return {
      {"DL", 'C', kArticleWidth, 0}, {"TenDL", 'C', 160, 0}, {"Ch", 'C', 3, 0}, {"TT", 'C', 5, 0}};
}

// build_nhom takes the widths of nhom and tennh from the file it reads, so a change here carries
// over to Nhom.dbf.
std::vector<dbf::FieldSpec> chuong99_fields() {
  return {{"ch", 'C', 3, 0}, {"tench", 'C', 80, 0}, {"nhom", 'C', 2, 0}, {"tennh", 'C', 80, 0}};
}

std::vector<dbf::FieldSpec> dong_1c_fields() {
  return {{"sttdong", 'C', kLineWidth, 0}, {"ten", 'C', 80, 0}, {"tt", 'C', 3, 0}};
}

// libsodium's hash string needs at most 128 bytes including its NUL. A narrower field would cut
// it, and no password would match any more.
std::vector<dbf::FieldSpec> password_fields() {
  return {{"MatKhau", 'C', 128, 0}};
}

std::vector<dbf::FieldSpec> rule_table_fields() {
  return {{"sothutu", 'N', 3, 0}, {"qui_tac", 'C', 254, 0}};
}

}  // namespace th::tables
