/*
 * Checks the builders that derive small tables from a source table: which fields they carry over,
 * which records they keep and in what order. Each test writes the source, runs one builder into
 * the target, and where it succeeds reads the target back as plain strings for comparison. A fresh
 * directory tree per test keeps one result from reaching the next.
 */
#include "tables/derived_tables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/text/xbase_text.h"
#include "tables/open_table.h"
#include "tables/reference_fields.h"

namespace th::tables {
namespace {

namespace fsys = std::filesystem;

class DerivedTables : public ::testing::Test {
 protected:
  // Only the process id is in the name, so tests of one process share the path; that works because
  // they run in turn and each clears it at both ends.
  DerivedTables()
      : root_(fsys::temp_directory_path() / ("th_derived_" + std::to_string(::getpid()))) {
    fsys::remove_all(root_);
    fsys::create_directories(root_ / "chung_09");
    fsys::create_directories(root_ / "K362_09/data");
  }
  ~DerivedTables() override { fsys::remove_all(root_); }

  // Values go in by field position, and fields beyond the end of a short row stay blank. The
  // assertion returns before a failed table is used.
  void write(const files::LogicalPath& p, const std::vector<dbf::FieldSpec>& fields,
             const std::vector<std::vector<std::string>>& rows) {
    auto t = dbf::Table::create(fs_.host_or_throw(p), fields);
    ASSERT_TRUE(t) << t.error();
    for (const auto& row : rows) {
      const auto r = t->append_blank();
      for (std::size_t f = 0; f < row.size(); ++f) t->set_text(r, static_cast<int>(f), row[f]);
    }
  }
  // Numbers lose any fraction in the cast to int. Text is trimmed on the right only, so leading
  // blanks stay visible to the tests. Records count from 1, fields from 0.
  std::vector<std::vector<std::string>> rows(const files::LogicalPath& p) {
    auto t = open_table_or_throw(fs_, p, dbf::Mode::ReadOnly);
    std::vector<std::vector<std::string>> out;
    for (std::uint32_t r = 1; r <= t.record_count(); ++r) {
      std::vector<std::string> row;
      for (std::size_t f = 0; f < t.fields().size(); ++f) {
        const auto v = t.value(r, static_cast<int>(f));
        row.push_back(v.kind == dbf::Value::Kind::Number
                          ? std::to_string(static_cast<int>(v.number))
                          : std::string(text::rtrim(v.text)));
      }
      out.push_back(row);
    }
    return out;
  }

  // Must stay declared before fs_, which is initialised from it; members are initialised in order
  // of declaration.
  fsys::path root_;
  files::Workspace fs_{root_};
  const files::LogicalPath source_{"C:\\huyen\\chung_09\\Source.dbf"};
  const files::LogicalPath target_{"C:\\huyen\\K362_09\\data\\Out.dbf"};
};

TEST_F(DerivedTables, ArticleListTakesFieldsByNameCutsNamesAndSetsDistrictCompetence) {
  // Five characters longer than the 30 that the target keeps.
  const std::string long_name(35, 'x');
  write(source_,
        {{"TT", 'C', 5, 0},
         {"DL", 'C', 5, 0},
         {"TenDL", 'C', 60, 0},
         {"Ch", 'C', 3, 0},
         {"Extra", 'C', 4, 0}},
        {{"93", "93", long_name, "12", "zz"}, {"164a", "164a", "Tội", "16", ""}});
  ASSERT_TRUE(build_dl(fs_, source_, target_));
  auto t = open_table_or_throw(fs_, target_, dbf::Mode::ReadOnly);
  // Five fields on both sides, but not the same five: Extra is left out, and the last target
  // column, "1" in both records, has no counterpart in the source.
  ASSERT_EQ(t.fields().size(), 5u);
  EXPECT_EQ(t.field_index("Extra"), -1);
  EXPECT_EQ(rows(target_),
            (std::vector<std::vector<std::string>>{{"93", std::string(30, 'x'), "12", "93", "1"},
                                                   {"164a", "Tội", "16", "164a", "1"}}));
}

TEST_F(DerivedTables, GroupListHoldsDistinctNonEmptyPairsInGroupOrder) {
  // Five records give three pairs. Record 12 repeats the pair of 13, and 15 has no group name.
  // Record 14 shares number 2 but has another name, so it stays as a pair of its own. Group 2
  // comes first here, so the expected order shows the sorting.
  write(source_, chuong99_fields(),
        {{"13", "13- B", "2", "2- Hai"},
         {"11", "11- A", "1", "1- Một"},
         {"12", "12- C", "2", "2- Hai"},
         {"14", "14- D", "2", "2- Hai khác"},
         {"15", "15- E", "3", ""}});
  ASSERT_TRUE(build_nhom(fs_, source_, target_));
  EXPECT_EQ(rows(target_), (std::vector<std::vector<std::string>>{
                               {"1", "1- Một"}, {"2", "2- Hai"}, {"2", "2- Hai khác"}}));
}

TEST_F(DerivedTables, UnitListHoldsTheRecordsWhoseCodeIsTheOfficeCodeExactly) {
  // Against "07", the code "7" fails for its missing zero and "070" for its extra digit, so
  // neither numeric equality nor a common beginning is enough. A leading blank does not prevent a
  // match, and the copied code keeps it.
  write(source_, unit_fields(),
        {{"7", "bảy"}, {"07", "không bảy"}, {"070", "khác"}, {" 07", "lệch"}, {"05", "năm"}});
  ASSERT_TRUE(build_motdv(fs_, source_, "07", target_));
  EXPECT_EQ(rows(target_),
            (std::vector<std::vector<std::string>>{{"07", "không bảy"}, {" 07", "lệch"}}));
}

TEST_F(DerivedTables, DamagedSourceIsNamed) {
  // Six bytes of plain text stand where a table is expected. The builder has to report this
  // through its status, since an exception would fail the test.
  std::ofstream(fs_.host_or_throw(source_)) << "broken";
  const auto status = build_dl(fs_, source_, target_);
  EXPECT_FALSE(status);
  EXPECT_NE(status.error.find("Source.dbf"), std::string::npos) << status.error;
}

}  // namespace
}  // namespace th::tables
