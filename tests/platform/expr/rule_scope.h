#pragma once
// A scope as the relation check sees it: the 01B copy selected as B, the 01A
// copy under A2, both on the same unit-article pair, and the values of the
// context. Small tables in a fresh temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/expr/expr.h"
#include "platform/text/xbase_text.h"
#include "support/host.h"

namespace th::expr {

class RuleScope : public ::testing::Test {
 protected:
  RuleScope() {
    dir_ = std::filesystem::temp_directory_path() /
           ("expr_test_" + std::to_string(test::process_id()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::vector<dbf::FieldSpec> fields = {
        {"dv", 'C', 3, 0}, {"dl", 'C', 5, 0}, {"c1", 'N', 6, 0},   {"c2", 'N', 6, 0},
        {"c3", 'N', 8, 2}, {"c4", 'N', 6, 0}, {"xong", 'L', 1, 0}, {"ngay", 'D', 8, 0}};
    b_.emplace(make(dir_ / "b.dbf", fields));
    a2_.emplace(make(dir_ / "a2.dbf", fields));
    b_slot_ = scope_.add_table("b", *b_);
    a2_slot_ = scope_.add_table("a2", *a2_);
    dv_ = scope_.define("dv_sele1", Value::of_text(""));
    dl_ = scope_.define("dl_sele1", Value::of_text(""));
    scope_.define("cap", Value::of_text("2"));
  }
  ~RuleScope() override {
    b_.reset();
    a2_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static dbf::Table make(const std::filesystem::path& path, const std::vector<dbf::FieldSpec>& f) {
    auto t = dbf::Table::create(path, f);
    EXPECT_TRUE(t.ok()) << t.error();
    return std::move(t.value());
  }

  // Appends a record of figures c1..c4 to t and gives its number.
  static std::uint32_t add(dbf::Table& t, std::string_view dv, std::string_view dl,
                           std::vector<double> c, bool xong = false,
                           std::string_view ngay = "20090630") {
    std::uint32_t r = t.append_blank();
    t.set_text(r, t.field("dv"), dv);
    t.set_text(r, t.field("dl"), dl);
    for (std::size_t i = 0; i < c.size(); ++i)
      t.set_number(r, t.field("c" + std::to_string(i + 1)), c[i]);
    t.set_value(r, t.field("xong"), dbf::Value::of_logical(xong));
    t.set_value(r, t.field("ngay"), {dbf::Value::Kind::Date, std::string(ngay), 0, false});
    return r;
  }

  // Stands both tables on their record recno and sets the values of the
  // record's unit and article as the checks do: trimmed, lower-cased.
  void go(std::uint32_t recno) {
    scope_.go(b_slot_, recno);
    scope_.go(a2_slot_, recno);
    auto value = [&](const char* field) {
      return text::lower(text::trim(b_->raw(recno, b_->field(field))));
    };
    scope_.set_text(dv_, value("dv"));
    scope_.set_text(dl_, value("dl"));
  }

  std::filesystem::path dir_;
  std::optional<dbf::Table> b_;
  std::optional<dbf::Table> a2_;
  Scope scope_;
  int b_slot_ = -1;
  int a2_slot_ = -1;
  int dv_ = -1;
  int dl_ = -1;
};

}  // namespace th::expr
