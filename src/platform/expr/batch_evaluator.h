#pragma once
// Runs a bound program over the rows of a batch node by node: a node gives
// a column of numbers or texts for the rows it is asked for, a logical node
// the rows among them where it is true. AND narrows the rows its next operand
// sees, OR and IIF hand on only the rows still open, so that every row meets
// the nodes the evaluator of one record would visit for it, and a fault
// (division by zero) marks the rows it happens on. Programs with nodes whose
// type only the evaluation tells, with texts they make, or with fields of
// another table than the batch's, go record by record instead.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/expr/batch.h"
#include "platform/expr/program.h"

namespace th::expr {

/// The evaluations of one program over batches.
class BatchEvaluator {
 public:
  explicit BatchEvaluator(const Program& program);

  /// Whether the program runs node by node over the batch (else record by record).
  bool runs_over(const Batch& batch) const {
    return supported_ && (table_ < 0 || table_ == batch.table());
  }
  /// The logical root over rows of batch: the rows where it is true into
  /// hits, those where it cannot be evaluated into faults, both ascending.
  void test(Batch& batch, const Rows& rows, Rows& hits, Rows& faults);

 private:
  /// Rows, ascending.
  struct Sel {
    const std::uint16_t* idx;
    int n;
  };
  /// Numbers by row, or one number for every row.
  struct Num {
    const double* v;
    double c;
    double at(int i) const { return v ? v[i] : c; }
  };
  /// Texts by row, or one text for every row.
  struct Txt {
    const std::string_view* v;
    std::string_view c;
    std::string_view at(int i) const { return v ? v[i] : c; }
  };
  /// A buffer of a batch's stack, given back when it goes out of scope.
  template <class T>
  class Taken {
   public:
    explicit Taken(Batch::Stack<T>& stack) : stack_(stack), p_(stack.take()) {}
    ~Taken() { stack_.give_back(); }
    Taken(const Taken&) = delete;
    Taken& operator=(const Taken&) = delete;
    T* get() const { return p_; }

   private:
    Batch::Stack<T>& stack_;
    T* p_;
  };
  using NumRoom = Taken<double>;
  using TextRoom = Taken<std::string_view>;
  using RowRoom = Taken<std::uint16_t>;

  static bool supports(const Node& n, const Program& p);

  // Each writes what it computes into the room it is given (a kid may get
  // the same room as its parent, which then works in place) or gives a
  // column of the batch or a constant.
  Num num(int i, Sel s, double* room);
  Txt text(int i, Sel s, std::string_view* room);
  /// The rows of s where node i is true, into out (not s's buffer); gives their count.
  int logic(int i, Sel s, std::uint16_t* out);

  Num call_number(const Node& n, Sel s, double* room);
  int call_logical(const Node& n, Sel s, std::uint16_t* out);
  Txt call_text(const Node& n, Sel s, std::string_view* room);
  Num arith(Op op, Num a, Num b, Sel s, double* room);
  int compare_numbers(Op op, Num a, Num b, Sel s, std::uint16_t* out) const;
  int compare_texts(Op op, Txt a, Txt b, Sel s, std::uint16_t* out) const;
  int inlist(const Node& n, Sel s, std::uint16_t* out);
  /// Whether every candidate of INLIST over texts is the same on every row.
  bool text_candidates_constant(const Node& n) const;
  int inlist_constant_texts(const Node& n, Sel s, std::uint16_t* out);
  int between(const Node& n, Sel s, std::uint16_t* out);
  /// The rows of s where IIF's condition holds into t, the others into f.
  void split(const Node& n, Sel s, std::uint16_t* t, int& nt, std::uint16_t* f, int& nf);

  void fault(int row) {
    if (faulted_[row]) return;
    faulted_[row] = 1;
    fault_rows_[fault_count_++] = static_cast<std::uint16_t>(row);
  }
  int kid(const Node& n, int k) const { return kids_[n.first + k]; }
  /// The batch's row count when s holds every row (a loop over all of them
  /// is a loop over s), else 0.
  int every_row(Sel s) const { return s.n == batch_->size() ? s.n : 0; }
  /// The batch's row count when s holds most rows, for numbers, which cost
  /// less computed for every row than picked row by row; else 0.
  int most_rows(Sel s) const {
    const int n = batch_->size();
    return s.n * 4 >= n * 3 ? n : 0;
  }

  const Program& p_;
  const Node* nodes_;
  const int* kids_;
  bool supported_ = true;
  int table_ = -1;  // the one table whose fields the program reads, -1 for none
  Batch* batch_ = nullptr;
  std::unique_ptr<std::uint8_t[]> faulted_;      // by row, zero between two tests
  std::unique_ptr<std::uint16_t[]> fault_rows_;  // the rows marked, in the order met
  int fault_count_ = 0;
  std::vector<std::string_view> candidates_;  // of INLIST, kept for the next batch
  std::vector<std::uint64_t> packed_;
};

}  // namespace th::expr
