/*
 * Checks the paths and office values that khoi_tao_bien puts into a Context from the stored
 * period, the office record and a form number. Each test takes its own copy of the demo workspace,
 * alters the tables on the disk, and only then makes the context and calls khoi_tao_bien. The
 * expected paths are logical ones under C:\huyen, whatever the host directory. The later tests
 * empty, replace or cut short the office record to see which states give empty values and which
 * throw.
 */
#include "session/khoi_tao_bien.h"

#include <gtest/gtest.h>

#include "platform/dbf/table.h"
#include "session/demo_workspace_fixture.h"

namespace th::session {
namespace {

// Input and expected names of one case. Month 6 of 2009, office 05 and form 01A give H, 01A, 0609
// and .F05, so H01A0609.F05.
struct NamesCase {
  const char* name;
  const char* thang;  // nullptr: no stored period
  const char* nam;
  const char* madv;
  const char* form;
  const char* tepdulieu;
  const char* ketquaxls;
  // Its file name begins with H4A1 whatever the form, and keeps the H even for a province office,
  // where tepdulieu has T.
  const char* teph_xxst;
};

class KhoiTaoBienNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(KhoiTaoBienNames, NamesTheFilesOfPeriodOfficeAndForm) {
  const auto& c = GetParam();
  testing::DemoWorkspace ws;
  ws.set_period(c.thang, c.nam);
  ws.set_office_code(c.madv);
  auto ctx = ws.context();
  session::khoi_tao_bien(ctx, k::chuyen, c.form);
  EXPECT_EQ(ctx.tepdulieu.str(), c.tepdulieu);
  EXPECT_EQ(ctx.teph.str(), c.tepdulieu);
  EXPECT_EQ(ctx.ketquaxls, c.ketquaxls);
  EXPECT_EQ(ctx.teph_xxst.str(), c.teph_xxst);
  EXPECT_EQ(ctx.cap, k::chuyen);
  // A single space, not an empty string.
  EXPECT_EQ(ctx.tenbieuin, " ");
}

// Codes 49 and 50 are the two sides of the border: up to 49 the name begins with H, from 50 with
// T, and a code that is no number counts as H. A code or month of one character is filled with a
// zero, and a blank month gives 00. With no stored period the year keeps four digits, so the name
// grows to H01C062005.F05. Form * has no folder of its own and its file goes to K362_09\data.
INSTANTIATE_TEST_SUITE_P(
    Examples, KhoiTaoBienNames,
    ::testing::Values(
        NamesCase{"Form01A", "6", "2009", "05", "01A", "C:\\huyen\\B01A_09\\Data\\H01A0609.F05",
                  "C:\\huyen\\K362_09\\XLS\\B01AH", "C:\\huyen\\B4_2009\\Data\\H4A10609.F05"},
        NamesCase{"Form01C", "6", "2009", "05", "01C", "C:\\huyen\\B01C_09\\Data\\H01C0609.F05",
                  "C:\\huyen\\K362_09\\XLS\\B01CH", "C:\\huyen\\B4_2009\\Data\\H4A10609.F05"},
        NamesCase{"Form07", "6", "2009", "05", "07", "C:\\huyen\\B07_09\\Data\\H070609.F05",
                  "C:\\huyen\\K362_09\\XLS\\B07H", "C:\\huyen\\B4_2009\\Data\\H4A10609.F05"},
        NamesCase{"ProvinceOffice", "12", "2015", "62", "09",
                  "C:\\huyen\\B09_09\\Data\\T091215.F62", "C:\\huyen\\K362_09\\XLS\\B09H",
                  "C:\\huyen\\B4_2009\\Data\\H4A11215.F62"},
        NamesCase{"OneCharacterCode", "9", "2009", "7", "01B",
                  "C:\\huyen\\B01B_09\\Data\\H01B0909.F07", "C:\\huyen\\K362_09\\XLS\\B01BH",
                  "C:\\huyen\\B4_2009\\Data\\H4A10909.F07"},
        NamesCase{"Code49IsDistrict", "6", "2009", "49", "01A",
                  "C:\\huyen\\B01A_09\\Data\\H01A0609.F49", "C:\\huyen\\K362_09\\XLS\\B01AH",
                  "C:\\huyen\\B4_2009\\Data\\H4A10609.F49"},
        NamesCase{"Code50IsProvince", "6", "2009", "50", "01A",
                  "C:\\huyen\\B01A_09\\Data\\T01A0609.F50", "C:\\huyen\\K362_09\\XLS\\B01AH",
                  "C:\\huyen\\B4_2009\\Data\\H4A10609.F50"},
        NamesCase{"NonNumericCodeIsDistrict", "6", "2009", "AB", "01A",
                  "C:\\huyen\\B01A_09\\Data\\H01A0609.FAB", "C:\\huyen\\K362_09\\XLS\\B01AH",
                  "C:\\huyen\\B4_2009\\Data\\H4A10609.FAB"},
        NamesCase{"MonthTwoDigits", "06", "2009", "05", "01A",
                  "C:\\huyen\\B01A_09\\Data\\H01A0609.F05", "C:\\huyen\\K362_09\\XLS\\B01AH",
                  "C:\\huyen\\B4_2009\\Data\\H4A10609.F05"},
        NamesCase{"EmptyMonth", " ", "2009", "05", "01A", "C:\\huyen\\B01A_09\\Data\\H01A0009.F05",
                  "C:\\huyen\\K362_09\\XLS\\B01AH", "C:\\huyen\\B4_2009\\Data\\H4A10009.F05"},
        NamesCase{"NoStoredPeriodUsesStartValues", nullptr, nullptr, "05", "01C",
                  "C:\\huyen\\B01C_09\\Data\\H01C062005.F05", "C:\\huyen\\K362_09\\XLS\\B01CH",
                  "C:\\huyen\\B4_2009\\Data\\H4A1062005.F05"},
        NamesCase{"SystemMenuForm", "6", "2009", "05", "*", "C:\\huyen\\K362_09\\data\\H*0609.F05",
                  "C:\\huyen\\K362_09\\XLS\\B*H", "C:\\huyen\\B4_2009\\Data\\H4A10609.F05"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KhoiTaoBien, OfficeValuesAndFixedPositions) {
  testing::DemoWorkspace ws;
  ws.set_period("6", "2009");
  auto ctx = ws.context();
  // The spaces around the form number must not reach the names.
  session::khoi_tao_bien(ctx, k::ctinh, " 01A ");
  EXPECT_EQ(ctx.thang, "6");
  EXPECT_EQ(ctx.nam, "09");
  EXPECT_EQ(ctx.madv, "05");
  EXPECT_EQ(ctx.tendv, "huyện Sơn Lâm (05)");
  EXPECT_EQ(ctx.pdata.str(), "C:\\huyen\\B01A_09\\Data");
  const std::string& path = ctx.tepdulieu.str();
  // substr counts from 0, so offset 22 is position 23: "C:\huyen\B01A_09\Data\" takes the first 22
  // characters.
  EXPECT_EQ(path.substr(22, 1), "H");         // position 23
  EXPECT_EQ(path.substr(23, 3), "01A");       // positions 24 to 26
  EXPECT_EQ(path.substr(26, 8), "0609.F05");  // positions 27 to 34
  // One letter, three for the form, four for the period and four for .F05 make 12.
  EXPECT_EQ(ctx.tepdulieu.filename().size(), 12u);

  // The level takes no part in the names.
  const auto first = ctx.tepdulieu;
  // A second call on the same context, with another level and the form number without spaces, must
  // give the same path.
  session::khoi_tao_bien(ctx, k::chuyen, "01A");
  EXPECT_EQ(ctx.tepdulieu, first);
}

TEST(KhoiTaoBien, AnotherFormNumberLeavesTheDataDirectoryOfTheLastForm) {
  testing::DemoWorkspace ws;
  ws.set_period("6", "2009");
  auto ctx = ws.context();
  session::khoi_tao_bien(ctx, k::chuyen, "01C");
  // Form * leaves pdata alone, so its value depends on the calls made before on this context.
  session::khoi_tao_bien(ctx, k::ctinh, "*");
  EXPECT_EQ(ctx.pdata.str(), "C:\\huyen\\B01C_09\\Data");
}

TEST(KhoiTaoBien, OfficeRecordMissingGivesEmptyOfficeValues) {
  testing::DemoWorkspace ws;
  ws.set_period("6", "2009");
  {
    // The block ends the life of this table object before khoi_tao_bien opens the same file.
    auto user =
        tables::open_table_or_throw(files::Workspace(ws.root()), session::Paths{}.tephethongduc);
    user.zap();
  }
  auto ctx = ws.context();
  session::khoi_tao_bien(ctx, k::chuyen, "01A");
  EXPECT_EQ(ctx.madv, "");
  EXPECT_EQ(ctx.tendv, "");
  // With no code the extension is just .F; the call does not fail.
  EXPECT_EQ(ctx.tepdulieu.str(), "C:\\huyen\\B01A_09\\Data\\H01A0609.F");
}

// A command run without the start-up still never builds a path from a code
// that could lead out of the form's folder.
TEST(KhoiTaoBien, AnOfficeCodeThatIsNoShortCodeThrowsNamingUserDbf) {
  testing::DemoWorkspace ws;
  {
    // Replaces the office table by one whose madv is 30 wide, since the code written below has 16
    // characters and must be stored uncut.
    auto user = dbf::Table::create(ws.host(session::Paths{}.tephethongduc),
                                   {{"madv", 'C', 30, 0}, {"tendv", 'C', 20, 0}});
    user->set_text(user->append_blank(), 0, "05\\..\\..\\B01B_09");
    // Closed before the context reads the table.
    user->close();
  }
  auto ctx = ws.context();
  try {
    session::khoi_tao_bien(ctx, k::chuyen, "01A");
    FAIL() << "no error, " << ctx.tepdulieu.str();
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("User.dbf"), std::string::npos) << e.what();
  }
}

TEST(KhoiTaoBien, DamagedOfficeRecordThrowsNamingIt) {
  testing::DemoWorkspace ws;
  // A dbf file begins with a header of 32 bytes followed by 32 for each field, so 40 bytes end
  // inside the first field's description.
  std::filesystem::resize_file(ws.host(session::Paths{}.tephethongduc), 40);
  auto ctx = ws.context();
  try {
    session::khoi_tao_bien(ctx, k::chuyen, "01A");
    FAIL() << "no error";
  } catch (const dbf::Error& e) {
    EXPECT_NE(std::string(e.what()).find("User.dbf"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace th::session
