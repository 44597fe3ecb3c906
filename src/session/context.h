#pragma once
// The working context: the named values of the system, shared by every
// command. It is discarded and rebuilt from the tables on disk at every
// start-up, selection and leaving command (reset()); nothing else is global.
// Texts here are UTF-8 (decoded from TCVN3 where they come from a table);
// paths are logical, as the offices know them. CONTRIBUTING.md explains
// each field.
#include <array>
#include <optional>
#include <string>

#include "platform/files/workspace.h"
#include "tables/forms.h"

namespace th::session {

using files::LogicalPath;

/// Constants of the working context.
namespace k {
inline constexpr const char* cphan_a2 = "01A";
inline constexpr const char* cphan_b = "01B";
inline constexpr const char* cphan_a1 = "01C";
inline constexpr const char* cln1a = "LN1A";
inline constexpr const char* cln3a = "LN3A";
inline constexpr const char* ctinh = "1. Cấp Tỉnh";
inline constexpr const char* chuyen = "2. Cấp Huyện";
inline constexpr const char* chaicap = "3. Tổng hai cấp";
inline constexpr const char* dieuluat_xls = "_DL.xls";
inline constexpr const char* chuong_xls = "_Ch.xls";
inline constexpr const char* nhom_xls = "_Nh.xls";
inline constexpr const char* donvi_xls = "_DV.xls";
inline constexpr const char* tongdv_xls = "_TongDV.xls";
inline constexpr const char* chitieu1 = "Đơn vị";
inline constexpr const char* chitieu2 = "Điều luật";
inline constexpr const char* chitieu3 = "Lỗi";
}  // namespace k

/// Fixed directories and file names of the tree under C:\huyen.
struct Paths {
  LogicalPath phuyen{"C:\\huyen"};
  LogicalPath pchuongtrinh{"C:\\huyen\\K362_09"};
  LogicalPath psysdata{"C:\\huyen\\K362_09\\SysData"};
  LogicalPath pdata_program{"C:\\huyen\\K362_09\\data"};
  LogicalPath pxls{"C:\\huyen\\K362_09\\XLS"};
  LogicalPath pclasses{"C:\\huyen\\K362_09\\Classes"};
  LogicalPath pforms{"C:\\huyen\\K362_09\\Forms"};
  LogicalPath pprgs{"C:\\huyen\\K362_09\\Prgs"};
  LogicalPath pmenus{"C:\\huyen\\K362_09\\Menus"};
  LogicalPath preports{"C:\\huyen\\K362_09\\Reports"};
  LogicalPath phelp{"C:\\huyen\\K362_09\\Help"};
  LogicalPath pbmp{"C:\\huyen\\K362_09\\Bmp"};
  LogicalPath psystem{"C:\\huyen\\K362_09\\System"};
  LogicalPath pchung{"C:\\huyen\\chung_09"};
  LogicalPath pdata04a{"C:\\huyen\\B4_2009\\Data"};

  LogicalPath tepkythongkemau{"C:\\huyen\\K362_09\\SysData\\KyThongKe.dbf"};
  LogicalPath tepkythongke{"C:\\huyen\\K362_09\\data\\KyThongKe.dbf"};
  LogicalPath tepdottknay{"C:\\huyen\\K362_09\\SysData\\DotTKnay.dbf"};
  LogicalPath dsmautk{"C:\\huyen\\K362_09\\SysData\\DSMauBieu.dbf"};
  LogicalPath tephethongduc{"C:\\huyen\\chung_09\\User.dbf"};
  LogicalPath tepnhieudonvi{"C:\\huyen\\chung_09\\huyen.dbf"};
  LogicalPath tepphong{"C:\\huyen\\chung_09\\Phong.dbf"};
  LogicalPath tepdong_1c{"C:\\huyen\\K362_09\\SysData\\Dong_1C.dbf"};
  LogicalPath teppassword{"C:\\huyen\\K362_09\\SysData\\PassWord.dbf"};
  LogicalPath tepbgxoa{"C:\\huyen\\K362_09\\data\\BGXoa.dbf"};
  /// The details of faults that messages leave out (files::FaultLog).
  LogicalPath fault_log{"C:\\huyen\\K362_09\\data\\tonghop.log"};
  LogicalPath tepdulieumau4a{"C:\\huyen\\K362_09\\SysData\\B4A1.dbf"};
  LogicalPath tepquitac04a{"C:\\huyen\\K362_09\\SysData\\QT4A.dbf"};
  LogicalPath tepquitac04b{"C:\\huyen\\K362_09\\SysData\\QT4B.dbf"};
  LogicalPath tepquitaca2_b{"C:\\huyen\\K362_09\\SysData\\QT1A_1B.dbf"};
  LogicalPath tepdl99{"C:\\huyen\\chung_09\\DL99.dbf"};
  LogicalPath tepchuong{"C:\\huyen\\chung_09\\Chuong99.dbf"};
  LogicalPath tepdv_chung{"C:\\huyen\\chung_09\\DV.dbf"};
  LogicalPath tepdieuluat{"C:\\huyen\\K362_09\\data\\DL.dbf"};
  LogicalPath tepnhom{"C:\\huyen\\K362_09\\data\\Nhom.dbf"};
  LogicalPath tepmotdv{"C:\\huyen\\K362_09\\data\\MotDV.dbf"};

  // The directories and tables of each form follow from the table of forms.
  /// The form's data directory: C:\huyen\B01A_09\Data.
  LogicalPath data_dir(const tables::Form& form) const { return phuyen / form.folder / "Data"; }
  /// The form's spreadsheet directory: C:\huyen\B01A_09\XLS.
  LogicalPath xls_dir(const tables::Form& form) const { return phuyen / form.folder / "XLS"; }
  /// The structure of the form's data files: SysData\A.dbf, B.dbf, C.dbf, b7.dbf, b9.dbf.
  LogicalPath template_of(const tables::Form& form) const { return psysdata / form.template_file; }
  /// The form's rules: SysData\QT1A.dbf, QT1B.dbf, QT_cot_1C.dbf, QT07.dbf, QT09.dbf.
  LogicalPath rules_of(const tables::Form& form) const { return psysdata / form.rule_table; }
  /// The list the second key of a record must be in: the articles (DL.dbf),
  /// or the lines of the form (Dong_1C.dbf).
  const LogicalPath& key_list(const tables::Form& form) const {
    return form.by_line() ? tepdong_1c : tepdieuluat;
  }
};

/// The rules loaded from a rule table: 25 entries, entries no record fills
/// holding 30 blanks; soqt counts the non-empty texts. Entries are TCVN3 bytes.
struct RuleList {
  std::array<std::string, 25> arqui_tac;
  int soqt = 0;
  RuleList() { arqui_tac.fill(std::string(30, ' ')); }
};

/// The named values of the system.
struct Context {
  /// The workspace root and its search path; survives reset().
  files::Workspace fs;
  Paths paths;

  explicit Context(files::Workspace ws) : fs(std::move(ws)) {}
  /// Discards every value and starts again from the initial ones.
  void reset() { *this = Context(std::move(fs)); }

  // Initial values: four blanks.
  std::string sobieu = "    ", cap = "    ", loaibieu = "    ", ctbao = "    ", csodv = "    ",
              dtk = "    ", bieu = "    ", tep = "    ", tbaoa = "    ", tbaob = "    ",
              tbaoc = "    ", ctencq = "    ", cchucdanh = "    ";
  // Ten blanks.
  std::string tu_ngay = "          ", den_ngay = "          ", madv = "          ",
              tenbieuin = "          ", ketquaxls = "          ", kquaxls = "          ",
              teploi = "          ", tepc = "          ", tenvientruong = "          ",
              cblapbieu = "          ", tept_xxst = "          ";
  LogicalPath tepdulieu{"          "}, teph{"          "}, teph_xxst{"          "};
  std::string cong_2bl = "  ";
  std::string thang = "6", nam = "2005";
  bool thoat = false;   ///< leave flag: a dialog was left for good; the check loop runs while unset
  bool hanche = false;  ///< check-and-correct restricted to records without skip mark
  bool ktlap = false;   ///< check-and-correct shows the duplicates only

  // Set by the command that computes each one; empty, or as given, until then.
  std::optional<std::string> dtk1;  ///< long period text, unset while no period is stored
  std::string dunam;                ///< four-digit year
  std::string tendv;                ///< office display name: "name (code)"
  std::string cdiadanh;             ///< place name as stored
  LogicalPath pdata{"C:\\huyen\\K362_09\\data"};  ///< current data directory
  LogicalPath tepdonvi{"C:\\huyen\\chung_09\\DV.dbf"};
  std::string chiso;  ///< "TT" once a form family is entered
  std::string phan, ctk_theo, ctenc0, cctbao;
  std::string chitieu2 = k::chitieu2;              ///< "STT.Dòng" while the 01C check runs
  std::optional<std::filesystem::path> help_file;  ///< registered at start-up
  std::string tdma;                                ///< TDma: the code the lookup hands back
  LogicalPath tepquitac;                           ///< rule table handed to the maintenance
  RuleList rules;                                  ///< arqui_tac and soqt
};

}  // namespace th::session
