// Faulty rule texts: each comes back as the message a user reads, with the
// position of the fault, and never as a crash or an exception.
#include <gtest/gtest.h>

#include <string>

#include "platform/expr/rule_scope.h"

namespace th::expr {
namespace {

// A rule text and the exact message it must give. Positions count from 1.
struct Bad {
  const char* text;
  const char* message;
};

using FaultyRules = RuleScope;

// Covers the faults found while compiling, before any record is read, so no record is added here.
TEST_F(FaultyRules, TextsThatDoNotCompileSayWhatAndWhere) {
  // The position tells which part is blamed. An unclosed parenthesis is reported where it opens,
  // the outer one if two are open; a wrong operand type at the operator; a wrong argument type at
  // the argument, so UPPER(c1) gives 7; a wrong number of arguments at the function name. A text
  // that ends too early gives the place after its last character, trailing blanks included: "c1 +
  // " has 5 characters and gives 6. The last two cases fault the result as a whole and carry no
  // position.
  const Bad cases[] = {
      {"", "Công thức rỗng"},
      {"   ", "Công thức rỗng"},
      {"(c1 > 0", "Dấu '(' chưa có dấu ')' đóng lại (vị trí 1)"},
      {"((c1 > 0) .OR. (c2 > 0)", "Dấu '(' chưa có dấu ')' đóng lại (vị trí 1)"},
      {"c1 > 0)", "Thừa dấu ')' (vị trí 7)"},
      {"(c1 > 0))OR(c2 > 0)", "Thừa dấu ')' (vị trí 9)"},
      {"LEN(dv", "Dấu '(' chưa có dấu ')' đóng lại (vị trí 4)"},
      {"()", "Thiếu toán hạng trước ')' (vị trí 2)"},
      {"c99 > 0", "Không biết trường hoặc biến: C99 (vị trí 1)"},
      {"c1 > 0 .AND. dv_sele2 = '05'", "Không biết trường hoặc biến: DV_SELE2 (vị trí 14)"},
      {"x9.c1 > 0", "Không có bảng nào mang bí danh: X9 (vị trí 1)"},
      {"kt->c1 > 0", "Không có bảng nào mang bí danh: KT (vị trí 1)"},
      {"a2.c99 > 0", "Bảng A2 không có trường: C99 (vị trí 1)"},
      {"m.c1 > 0", "Không biết biến: C1 (vị trí 1)"},
      {"FOO(c1) > 0", "Không biết hàm: FOO (vị trí 1)"},
      {"SUB(dv, 1) = 'a'", "Không biết hàm: SUB (vị trí 1)"},
      // Nothing reaches a file or a command.
      {"FILE('C:\\huyen\\x.dbf')", "Không biết hàm: FILE (vị trí 1)"},
      {"RUN('del x') = 0", "Không biết hàm: RUN (vị trí 1)"},
      {"EVALUATE('c1 > 0')", "Không biết hàm: EVALUATE (vị trí 1)"},
      {"SUBSTR(dv) = 'a'", "Hàm SUBSTR cần từ 2 đến 3 tham số, ở đây có 1 (vị trí 1)"},
      {"LEN(dv, dl) > 0", "Hàm LEN cần 1 tham số, ở đây có 2 (vị trí 1)"},
      {"IIF(c1 > 0, 1) = 1", "Hàm IIF cần 3 tham số, ở đây có 2 (vị trí 1)"},
      {"MAX(c1) > 0", "Hàm MAX cần ít nhất 2 tham số, ở đây có 1 (vị trí 1)"},
      {"c1 >", "Công thức kết thúc sau '>', còn thiếu toán hạng (vị trí 5)"},
      {"c1 > 0 .AND.", "Công thức kết thúc sau '.AND.', còn thiếu toán hạng (vị trí 13)"},
      {"(c1 > 0)OR", "Công thức kết thúc sau 'OR', còn thiếu toán hạng (vị trí 11)"},
      {"c1 + ", "Công thức kết thúc sau '+', còn thiếu toán hạng (vị trí 6)"},
      {"c1 > * 2", "Thiếu toán hạng trước '*' (vị trí 6)"},
      {"c1 c2", "Thiếu toán tử trước 'c2' (vị trí 4)"},
      {"c1 > 'abc", "Chuỗi mở bằng ' chưa được đóng bằng ' (vị trí 6)"},
      {"dv = [abc", "Chuỗi mở bằng [ chưa được đóng bằng ] (vị trí 6)"},
      {"c1 @ 2", "Ký tự lạ '@' (vị trí 4)"},
      {"c1 \xb8 2", "Ký tự lạ mã 184 (vị trí 4)"},
      {"&cmd", "Không được dùng macro '&' trong công thức (vị trí 1)"},
      {"a2.", "Sau a2. phải là tên trường, ở đây là cuối công thức (vị trí 4)"},
      {"c1 + 'a' > 0", "Toán tử '+' không dùng được cho số và chuỗi (vị trí 4)"},
      {"dv > 5", "Toán tử '>' không dùng được cho chuỗi và số (vị trí 4)"},
      {"dv * dl = 'a'", "Toán tử '*' không dùng được cho chuỗi và chuỗi (vị trí 4)"},
      {"c1 $ 'abc'", "Toán tử '$' không dùng được cho số và chuỗi (vị trí 4)"},
      {"xong < .T.", "Toán tử '<' không dùng được cho logic và logic (vị trí 6)"},
      {"ngay + 1 > ngay", "Toán tử '+' không dùng được cho ngày và số (vị trí 6)"},
      {"-dv = 'a'", "Toán tử '-' không dùng được cho chuỗi (vị trí 1)"},
      {"c1 > 0 .AND. 5", "Toán tử '.AND.' cần giá trị logic, ở đây là số (vị trí 8)"},
      {"UPPER(c1) = 'A'", "Tham số thứ 1 của hàm UPPER phải là chuỗi, ở đây là số (vị trí 7)"},
      {"SUBSTR(dv, '1') = 'a'",
       "Tham số thứ 2 của hàm SUBSTR phải là số, ở đây là chuỗi (vị trí 12)"},
      {"IIF(c1, 1, 2) = 1", "Tham số thứ 1 của hàm IIF phải là logic, ở đây là số (vị trí 5)"},
      {"INLIST(dl_sele1, 93, 94)",
       "Các tham số của hàm INLIST phải cùng kiểu, ở đây có chuỗi và số (vị trí 1)"},
      {"c1 + c2", "Công thức phải cho giá trị logic (đúng/sai), ở đây cho số"},
      {"dv", "Công thức phải cho giá trị logic (đúng/sai), ở đây cho chuỗi"},
  };
  for (const Bad& c : cases) {
    auto e = compile_rule(c.text, scope_);
    ASSERT_FALSE(e.ok()) << c.text;
    EXPECT_EQ(e.error(), c.message) << c.text;
    // The kind and the position are data beside the text, for a caller that
    // shows where the fault lies without reading the words.
    EXPECT_EQ(e.kind(), ErrorKind::Rule) << c.text;
    // Takes the expected position from the message itself, so the table need not state it twice.
    // The search runs from the end, where the position stands, and std::stoul stops at the closing
    // parenthesis: "14)" gives 14. The prefix is measured as a std::string because its accented
    // letters take more than one byte each.
    const std::string text = c.message;
    const auto at = text.rfind("(vị trí ");
    const auto position = e.error_data().position;
    // A message without a position must leave the data field empty too, not at 0.
    if (at == std::string::npos)
      EXPECT_FALSE(position) << c.text;
    else
      EXPECT_EQ(position, std::stoul(text.substr(at + std::string("(vị trí ").size()))) << c.text;
  }
}

// Where the binder cannot know a type (an IIF with branches of two types), the
// fault shows when the record gives the other branch.
TEST_F(FaultyRules, FaultsOfARecordAreEvaluationErrors) {
  // With c1 = 0 and c2 = 5, a division by c1 fails, IIF(c1 > 0, ...) takes its second branch and
  // IIF(c2 > 0, ...) its first. The cases below depend on these figures.
  add(*b_, "05", "93", {0, 5, 0, 2});
  go(1);
  // When the type of one side is known beforehand, the fault lies with the other operand: in the
  // case with "+ 1" that is the IIF at position 1. When both sides are IIFs neither is to blame
  // alone, and the position is that of the operator, 21. The limits are passed through c2: CHR
  // gets 5 * 100 = 500, above 255, and SPACE gets 500000, above 65535.
  const Bad cases[] = {
      {"c2 / c1 > 1", "Chia cho 0 (vị trí 4)"},
      {"c2 % c1 > 1", "Chia cho 0 (vị trí 4)"},
      {"MOD(c2, c1) > 1", "Chia cho 0 (vị trí 1)"},
      {"IIF(c1 > 0, 1, 'a') + 1 > 0", "Toán tử '+' cần giá trị số, ở đây là chuỗi (vị trí 1)"},
      {"-IIF(c1 > 0, 1, 'a') > 0", "Toán tử '-' cần giá trị số, ở đây là chuỗi (vị trí 2)"},
      {"IIF(c1 > 0, 1, 'a') + IIF(c2 > 9, 'b', 2) = 'x'",
       "Toán tử '+' không dùng được cho chuỗi và số (vị trí 21)"},
      {"UPPER(IIF(c2 > 0, 1, 'a')) = 'A'",
       "Tham số thứ 1 của hàm UPPER phải là chuỗi, ở đây là số (vị trí 7)"},
      {"IIF(c2 > 0, IIF(c1 > 0, .T., 1), .F.)",
       "Công thức phải cho giá trị logic (đúng/sai), ở đây cho số"},
      {"MAX(IIF(c2 > 0, 1, 'a'), 'b') = 'b'", "Hàm MAX không so sánh được chuỗi với số (vị trí 1)"},
      {"IIF(c2 > 0, 2, 'a') = 'b'", "Toán tử '=' cần giá trị chuỗi, ở đây là số (vị trí 1)"},
      {"IIF(c2 > 0, 2, 'a') = IIF(c1 > 0, 2, 'a')",
       "Toán tử '=' không dùng được cho số và chuỗi (vị trí 21)"},
      {"CHR(c2 * 100) = 'a'", "Hàm CHR cần một số nguyên từ 0 đến 255 (vị trí 1)"},
      {"LEN(SPACE(c2 * 100000)) > 0", "Chuỗi kết quả dài quá 65535 ký tự (vị trí 5)"},
      {"IIF(c2 > 0, 1, .T.)", "Công thức phải cho giá trị logic (đúng/sai), ở đây cho số"},
  };
  for (const Bad& c : cases) {
    auto e = compile_rule(c.text, scope_);
    // Compiling must succeed, or the case would belong in the table of the test above; the fault
    // may show only in test().
    ASSERT_TRUE(e.ok()) << c.text << ": " << e.error();
    auto r = e->test();
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.error(), c.message) << c.text;
  }
}

TEST_F(FaultyRules, DeepNestingEndsInAnErrorNotAStackOverflow) {
  // The depth limit is 100, so the 101st parenthesis is the one reported, and the signs below end
  // at the same place. These texts go to compile and not compile_rule, since their value is a
  // number and compile does not ask for a logical one.
  std::string parens = std::string(100000, '(') + "1" + std::string(100000, ')');
  EXPECT_EQ(compile(parens, scope_).error(),
            "Công thức lồng nhau quá sâu (quá 100 mức) (vị trí 101)");
  std::string signs = std::string(100000, '-') + "1";
  EXPECT_EQ(compile(signs, scope_).error(),
            "Công thức lồng nhau quá sâu (quá 100 mức) (vị trí 101)");
  std::string nots = "";
  for (int i = 0; i < 50000; ++i) nots += "NOT ";
  // For NOT and for nested calls only the failure is checked, not its message or position.
  EXPECT_FALSE(compile(nots + ".T.", scope_).ok());
  std::string calls;
  for (int i = 0; i < 50000; ++i) calls += "ABS(";
  EXPECT_FALSE(compile(calls + "1" + std::string(50000, ')'), scope_).ok());

  // A long chain builds a tall tree without nesting: that is limited too.
  std::string chain = "c1";
  // The text is "c1+c1+c1...", so the plus signs stand at 3, 6, 9 and so on, and the 500th at
  // 1500, the position the message gives. There are no parentheses here, so the limit of 100
  // levels does not apply.
  for (int i = 0; i < 100000; ++i) chain += "+c1";
  EXPECT_EQ(compile(chain + " > 0", scope_).error(),
            "Công thức quá dài: hơn 500 phép toán lồng vào nhau (vị trí 1500)");
  // While the sums of a form stay well inside.
  std::string sum = "c1";
  // 300 additions and one comparison stay below the limit of 500. This also guards against
  // lowering the limit so far that long sums stop compiling.
  for (int i = 0; i < 300; ++i) sum += "+c2";
  EXPECT_TRUE(compile_rule(sum + " > c4", scope_).ok());
}

}  // namespace
}  // namespace th::expr
