#pragma once
// The structures of the reference tables delivered with the system (the
// office record, the period tables, the form list, the unit, article, chapter
// and line lists, the password and rule tables). The system only reads most
// of them; the demo workspace creates them with these widths.
#include <vector>

#include "platform/dbf/table.h"

namespace th::tables {

/// User.dbf: madv, tendv, diadanh, vien_truon, canbo, tencq, cdanh1.
std::vector<dbf::FieldSpec> user_fields();
/// DotTKnay.dbf: Thang_Nay C(2), Nam_Nay C(4).
std::vector<dbf::FieldSpec> dottknay_fields();
/// KyThongKe.dbf: Ky_Thang, Tu_Ngay, Tu_Thang, Den_Ngay, Den_Thang, each C(2).
std::vector<dbf::FieldSpec> kythongke_fields();
/// DSMauBieu.dbf: MauTK C(3).
std::vector<dbf::FieldSpec> dsmaubieu_fields();
/// huyen.dbf, Phong.dbf and DV.dbf: dv, then the unit's name ten.
std::vector<dbf::FieldSpec> unit_fields();
/// DL99.dbf: DL, TenDL (long names, cut when DL.dbf is built), Ch, TT.
std::vector<dbf::FieldSpec> dl99_fields();
/// Chuong99.dbf: ch, tench, nhom, tennh.
std::vector<dbf::FieldSpec> chuong99_fields();
/// Dong_1C.dbf: sttdong, ten, tt.
std::vector<dbf::FieldSpec> dong_1c_fields();
/// PassWord.dbf: MatKhau C(128), wide enough for a salted hash string.
std::vector<dbf::FieldSpec> password_fields();
/// QT*.dbf rule tables: sothutu N(3), qui_tac C(254).
std::vector<dbf::FieldSpec> rule_table_fields();

}  // namespace th::tables
