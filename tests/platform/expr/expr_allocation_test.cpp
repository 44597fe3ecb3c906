// Evaluating a rule record after record asks the heap for nothing: numbers and
// field texts are read in place, made texts go to the expression's arena.
// Counts every allocation of this test program while a window is open.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/expr/rule_scope.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// GCC sees the free() below paired with the new-expressions it inlines.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
  if (counting) ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace th::expr {
namespace {

using EvaluationWithoutHeap = RuleScope;

TEST_F(EvaluationWithoutHeap, RecordAfterRecordAllocatesNothing) {
  for (int r = 0; r < 200; ++r)
    add(*b_, r % 2 ? "05" : "A1", r % 3 ? "93" : "12", {double(r % 7), double(r % 5), r * 0.5, 3});
  const char* rules[] = {
      " (c2 > c1      )OR(c1 + c2 + c3 <> c4 * 2)OR(INLIST(dl_sele1, '93', '94') .AND. c3 = 0)",
      ("IIF(c1 > 3, c2 > c1, MOD(c3, 2) = 1) .AND. BETWEEN(c4, 1, 9) .OR. ABS(c1 - c2) > "
       "ROUND(c3, 0)"),
      "dv = '05' .AND. dv_sele1 $ 'a1,05' .AND. ALLTRIM(dl) == dl_sele1 .AND. !EMPTY(dv)",
      "UPPER(dv) + STR(c1, 3) - PADL(dl, 6) = 'x' .OR. VAL(SUBSTR(dl, 1, 2)) > c4",
  };
  for (const char* text : rules) {
    auto rule = compile_rule(text, scope_);
    ASSERT_TRUE(rule.ok()) << text << ": " << rule.error();
    go(1);
    ASSERT_TRUE(rule->test().ok()) << text;  // the first run sizes the scratch
    long hits = 0;
    counting = true;
    for (std::uint32_t r = 1; r <= 200; ++r) {
      go(r);
      hits += rule->test().value();
    }
    counting = false;
    EXPECT_EQ(allocations.exchange(0), 0) << text;
    EXPECT_GT(hits, 0) << text;
  }
}

}  // namespace
}  // namespace th::expr
