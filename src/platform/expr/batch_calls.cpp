// The functions of the dialect over the rows of a batch, with the values the
// evaluator of one record gives them (see evaluator_calls.cpp).
#include <cmath>
#include <cstring>

#include "platform/expr/batch_evaluator.h"
#include "platform/expr/row_ops.h"
#include "platform/expr/text_ops.h"
#include "platform/text/xbase_text.h"

namespace th::expr {

namespace {

// -1, 0 or 1, as the evaluator orders two numbers (NaN equal to everything).
int order_of(double a, double b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

// Parts the rows of s by the condition in the first argument: of rows 0 to 3 with 1 and 3 true, t
// gets {1,3} and f gets {0,2}. Both need room for s.n rows.
void BatchEvaluator::split(const Node& n, Sel s, std::uint16_t* t, int& nt, std::uint16_t* f,
                           int& nf) {
  nt = logic(kid(n, 0), s, t);
  nf = difference(s.idx, s.n, t, nt, f);
}

// In the result a null v means that c holds for all rows; otherwise v is indexed by the row's
// number in the batch, not by its place in s. An argument's v may be room itself or an array
// elsewhere, which is why some cases compare it with room.
BatchEvaluator::Num BatchEvaluator::call_number(const Node& n, Sel s, double* room) {
  // Texts are read for the rows asked for only; numbers may go over them all.
  const int all = every_row(s), most = most_rows(s);
  // A number of each row from one text argument.
  auto of_text = [&](auto f) -> Num {
    TextRoom t(batch_->text_stack_);
    const Txt a = text(kid(n, 0), s, t.get());
    if (!a.v) return {nullptr, f(a.c)};
    for_rows(s, all, [&](int r) { room[r] = f(a.v[r]); });
    return {room, 0};
  };
  // A number of each row from one number argument.
  auto of_number = [&](auto f) -> Num {
    // The argument may be computed straight into room and then overwritten, because each row's
    // result depends on that row's figure alone. A figure lying elsewhere is only read.
    const Num a = num(kid(n, 0), s, room);
    if (!a.v) return {nullptr, f(a.c)};
    for_rows(s, most, [&](int r) { room[r] = f(a.v[r]); });
    return {room, 0};
  };
  switch (n.fn) {
    case Fn::Len:
      return of_text([](std::string_view t) { return static_cast<double>(t.size()); });
    case Fn::Val:
      return of_text([](std::string_view t) { return leading_number(t); });
    case Fn::Asc:
      return of_text([](std::string_view t) {
        // The cast to unsigned keeps bytes above 127 positive: byte 0xE9 gives 233. An empty text
        // gives 0.
        return t.empty() ? 0.0 : static_cast<double>(static_cast<unsigned char>(t[0]));
      });
    case Fn::Int:
      // Cuts toward zero, so -2.7 gives -2 and not -3.
      return of_number([](double v) { return std::trunc(v); });
    case Fn::Abs:
      return of_number([](double v) { return std::fabs(v); });
    case Fn::At:
    case Fn::Occurs: {
      TextRoom tn(batch_->text_stack_), th(batch_->text_stack_);
      NumRoom tk(batch_->number_stack_);
      const Txt needle = text(kid(n, 0), s, tn.get());
      const Txt hay = text(kid(n, 1), s, th.get());
      if (n.fn == Fn::Occurs) {
        for_rows(s, all, [&](int r) {
          room[r] = static_cast<double>(count_occurrences(needle.at(r), hay.at(r)));
        });
        return {room, 0};
      }
      // Without a third argument the first occurrence is sought. The count is limited before it
      // serves as an integer.
      const Num k = n.count > 2 ? num(kid(n, 2), s, tk.get()) : Num{nullptr, 1};
      for_rows(s, all, [&](int r) {
        room[r] = static_cast<double>(
            find_occurrence(needle.at(r), hay.at(r), clamp_count(k.at(r), 0, 1L << 30)));
      });
      return {room, 0};
    }
    case Fn::Round: {
      const Num v = num(kid(n, 0), s, room);
      // The digits get a buffer of their own, since room may already hold the figures to be
      // rounded. Their number is held to -20..20, so 25 works as 20.
      NumRoom td(batch_->number_stack_);
      const Num d = num(kid(n, 1), s, td.get());
      for_rows(s, most, [&](int r) {
        room[r] = round_half_away(v.at(r), static_cast<int>(clamp_count(d.at(r), -20, 20)));
      });
      return {room, 0};
    }
    case Fn::Mod: {
      const Num a = num(kid(n, 0), s, room);
      NumRoom tb(batch_->number_stack_);
      const Num b = num(kid(n, 1), s, tb.get());
      return arith(Op::Mod, a, b, s, room);
    }
    // Each branch is evaluated for its own rows only, so that a fault in the branch not taken does
    // not touch a row.
    case Fn::Iif: {
      RowRoom t(batch_->row_stack_), f(batch_->row_stack_);
      int nt = 0, nf = 0;
      split(n, s, t.get(), nt, f.get(), nf);
      const Num a = num(kid(n, 1), {t.get(), nt}, room);
      // The second branch may not write into room: a number evaluation can run over rows outside
      // its selection and would overwrite results of the first branch.
      NumRoom tb(batch_->number_stack_);
      const Num b = num(kid(n, 2), {f.get(), nf}, tb.get());
      // A constant or a figure lying elsewhere still has to be brought into room. With {1,3} true,
      // rows 1 and 3 come from a, then 0 and 2 from b, replacing whatever the first evaluation
      // left there.
      if (a.v != room)
        for (int j = 0; j < nt; ++j) room[t.get()[j]] = a.at(t.get()[j]);
      for (int j = 0; j < nf; ++j) room[f.get()[j]] = b.at(f.get()[j]);
      return {room, 0};
    }
    // The result is the first argument as it stands; the second is not evaluated. The logical and
    // text forms do the same.
    case Fn::Nvl:
      return num(kid(n, 0), s, room);
    case Fn::Max:
    case Fn::Min: {
      const Num first = num(kid(n, 0), s, room);
      // room carries the best figure so far and must start as a copy, because the first argument
      // may lie in an array that others read too. MAX(3, 7, 5) takes room from 3 to 7 and leaves
      // it there. A later NaN never replaces a figure, as both comparisons are false for it.
      if (first.v != room) for_rows(s, most, [&](int r) { room[r] = first.at(r); });
      NumRoom tv(batch_->number_stack_);
      const bool max = n.fn == Fn::Max;
      for (int k = 1; k < n.count; ++k) {
        const Num v = num(kid(n, k), s, tv.get());
        for_rows(s, most, [&](int r) {
          const double x = v.at(r);
          if (max ? x > room[r] : x < room[r]) room[r] = x;
        });
      }
      return {room, 0};
    }
    default:
      // A function without a number form here marks each row asked for as faulted; the 0 returned
      // only fills the place of a result.
      for (int j = 0; j < s.n; ++j) fault(s.idx[j]);
      return {nullptr, 0};
  }
}

// Writes the rows of s for which the function is true to out and returns how many there are.
// Callers rely on their ascending order.
int BatchEvaluator::call_logical(const Node& n, Sel s, std::uint16_t* out) {
  switch (n.fn) {
    case Fn::Empty: {
      const int k = kid(n, 0);
      switch (nodes_[k].type) {
        case Type::Number: {
          NumRoom t(batch_->number_stack_);
          const Num a = num(k, s, t.get());
          return select_rows(s, out, [&](int r) { return a.at(r) == 0; });
        }
        case Type::Logical: {
          RowRoom t(batch_->row_stack_);
          const int nt = logic(k, s, t.get());
          // A logical value is empty when false, so the answer is the rows of s that logic() did
          // not return.
          return difference(s.idx, s.n, t.get(), nt, out);
        }
        default: {
          TextRoom t(batch_->text_stack_);
          const Txt a = text(k, s, t.get());
          return select_rows(s, out, [&](int r) { return empty_text(a.at(r)); });
        }
      }
    }
    case Fn::Inlist:
      return inlist(n, s, out);
    case Fn::Between:
      return between(n, s, out);
    case Fn::Isdigit:
    case Fn::Isalpha:
    case Fn::Isupper:
    case Fn::Islower: {
      TextRoom t(batch_->text_stack_);
      const Txt a = text(kid(n, 0), s, t.get());
      const Fn fn = n.fn;
      return select_rows(s, out, [&](int r) {
        const std::string_view v = a.at(r);
        // Only the first byte decides, and an empty text has none, so it is false for all four
        // tests.
        if (v.empty()) return false;
        const auto c = static_cast<unsigned char>(v[0]);
        return fn == Fn::Isdigit   ? (c >= '0' && c <= '9')
               : fn == Fn::Isalpha ? is_alpha_byte(c)
               : fn == Fn::Isupper ? is_upper_byte(c)
                                   : is_lower_byte(c);
      });
    }
    case Fn::Iif: {
      RowRoom t(batch_->row_stack_), f(batch_->row_stack_), a(batch_->row_stack_),
          b(batch_->row_stack_);
      int nt = 0, nf = 0;
      split(n, s, t.get(), nt, f.get(), nf);
      const int na = logic(kid(n, 1), {t.get(), nt}, a.get());
      const int nb = logic(kid(n, 2), {f.get(), nf}, b.get());
      // The two branches worked on separate rows, so no row can come twice. With {1,3} and {0,2}
      // as the split, a = {3} and b = {0,2} merge into {0,2,3}.
      return merge(a.get(), na, b.get(), nb, out);
    }
    case Fn::Nvl:
      return logic(kid(n, 0), s, out);
    default:
      for (int j = 0; j < s.n; ++j) fault(s.idx[j]);
      return 0;
  }
}

// The results are views into the bytes of the arguments; trimming and cutting move only their ends
// and make no new text. As with numbers, a null v stands for one text c on all rows.
BatchEvaluator::Txt BatchEvaluator::call_text(const Node& n, Sel s, std::string_view* room) {
  const int all = every_row(s);
  // The text of each row cut from one text argument.
  auto cut = [&](auto f) -> Txt {
    const Txt a = text(kid(n, 0), s, room);
    if (!a.v) return {nullptr, f(a.c)};
    for_rows(s, all, [&](int r) { room[r] = f(a.v[r]); });
    return {room, {}};
  };
  switch (n.fn) {
    case Fn::Alltrim:
      return cut([](std::string_view t) { return text::trim(t); });
    case Fn::Trim:
    case Fn::Rtrim:
      return cut([](std::string_view t) { return text::rtrim(t); });
    case Fn::Ltrim:
      return cut([](std::string_view t) { return text::ltrim(t); });
    case Fn::Left:
    case Fn::Right: {
      const Txt a = text(kid(n, 0), s, room);
      NumRoom tl(batch_->number_stack_);
      const Num l = num(kid(n, 1), s, tl.get());
      const bool left = n.fn == Fn::Left;
      for_rows(s, all, [&](int r) {
        const std::string_view t = a.at(r);
        const auto len =
            static_cast<std::size_t>(clamp_count(l.at(r), 0, static_cast<long>(t.size())));
        // The limit on len keeps t.size() - len from wrapping below zero. RIGHT of "ABCDE" with 2
        // starts at 3 and gives "DE"; with 9 it starts at 0 and gives the whole text.
        room[r] = left ? t.substr(0, len) : t.substr(t.size() - len);
      });
      return {room, {}};
    }
    case Fn::Substr: {
      const Txt a = text(kid(n, 0), s, room);
      NumRoom ts(batch_->number_stack_), tl(batch_->number_stack_);
      const Num start = num(kid(n, 1), s, ts.get());
      const Num length = n.count > 2 ? num(kid(n, 2), s, tl.get()) : Num{nullptr, 0};
      const bool whole = n.count <= 2;
      for_rows(s, all, [&](int r) {
        const std::string_view t = a.at(r);
        const long size = static_cast<long>(t.size());
        // A start of size + 1 is the furthest allowed, since substr() throws beyond the end but
        // gives an empty text at it. For "ABCDE" from 4 with length 9, from is 4 and len is 5, and
        // substr(3, 5) stops at the end with "DE". A start below 1 counts as 1.
        const long from = clamp_count(start.at(r), 1, size + 1);
        const long len = whole ? size : clamp_count(length.at(r), 0, size);
        room[r] = t.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(len));
      });
      return {room, {}};
    }
    case Fn::Iif: {
      RowRoom t(batch_->row_stack_), f(batch_->row_stack_);
      int nt = 0, nf = 0;
      split(n, s, t.get(), nt, f.get(), nf);
      const Txt a = text(kid(n, 1), {t.get(), nt}, room);
      TextRoom tb(batch_->text_stack_);
      const Txt b = text(kid(n, 2), {f.get(), nf}, tb.get());
      if (a.v != room)
        for (int j = 0; j < nt; ++j) room[t.get()[j]] = a.at(t.get()[j]);
      // Copies the views, not the bytes, out of the second buffer before it goes back to the
      // stack.
      for (int j = 0; j < nf; ++j) room[f.get()[j]] = b.at(f.get()[j]);
      return {room, {}};
    }
    case Fn::Nvl:
      return text(kid(n, 0), s, room);
    case Fn::Max:
    case Fn::Min: {
      const Txt first = text(kid(n, 0), s, room);
      if (first.v != room) for_rows(s, all, [&](int r) { room[r] = first.at(r); });
      TextRoom tv(batch_->text_stack_);
      const bool max = n.fn == Fn::Max;
      for (int k = 1; k < n.count; ++k) {
        const Txt v = text(kid(n, k), s, tv.get());
        for_rows(s, all, [&](int r) {
          const int o = compare_text(v.at(r), room[r]);
          // The strict comparison keeps the earlier argument when two compare as equal, and the
          // winner is kept with its blanks.
          if (max ? o > 0 : o < 0) room[r] = v.at(r);
        });
      }
      return {room, {}};
    }
    default:
      for (int j = 0; j < s.n; ++j) fault(s.idx[j]);
      return {nullptr, {}};
  }
}

int BatchEvaluator::inlist(const Node& n, Sel s, std::uint16_t* out) {
  // The rows not found yet go on to the next candidate, as for one record.
  RowRoom open(batch_->row_stack_);
  int open_n = s.n;
  // The list is copied because it shrinks below, while s is still needed whole for the difference
  // at the end.
  std::memcpy(open.get(), s.idx, sizeof(std::uint16_t) * static_cast<std::size_t>(s.n));
  if (nodes_[kid(n, 0)].type == Type::Number) {
    NumRoom te(batch_->number_stack_), tv(batch_->number_stack_);
    const Num e = num(kid(n, 0), s, te.get());
    // A row leaves the list at its first match, so later candidates are not evaluated for it and
    // cannot fault it; the loop ends once no row is left.
    for (int k = 1; k < n.count && open_n > 0; ++k) {
      const Num v = num(kid(n, k), {open.get(), open_n}, tv.get());
      int m = 0;
      for (int j = 0; j < open_n; ++j) {
        const std::uint16_t r = open.get()[j];
        // Each row is written at m, but m moves on only if the row stays, which packs the list
        // without a branch. With {0,1,2} and a match on 1, row 2 overwrites it and leaves {0,2}. A
        // NaN orders as equal and so matches.
        open.get()[m] = r;
        m += order_of(e.at(r), v.at(r)) != 0 ? 1 : 0;
      }
      open_n = m;
    }
  } else if (text_candidates_constant(n)) {
    return inlist_constant_texts(n, s, out);
  } else {
    // Texts are equal when they are with trailing blanks removed.
    TextRoom te(batch_->text_stack_), tv(batch_->text_stack_);
    const Txt e = text(kid(n, 0), s, te.get());
    std::string_view* trimmed = te.get();
    // The trimmed views go into the buffer even when e lies elsewhere or is constant, so the loop
    // below can index them by row and trims the value only once.
    for_rows(s, every_row(s), [&](int r) { trimmed[r] = text::rtrim(e.at(r)); });
    for (int k = 1; k < n.count && open_n > 0; ++k) {
      const Txt v = text(kid(n, k), {open.get(), open_n}, tv.get());
      const std::string_view c = text::rtrim(v.c);
      int m = 0;
      for (int j = 0; j < open_n; ++j) {
        const std::uint16_t r = open.get()[j];
        open.get()[m] = r;
        m += trimmed[r] != (v.v ? text::rtrim(v.v[r]) : c) ? 1 : 0;
      }
      open_n = m;
    }
  }
  // What is still open matched nothing, so the rows found are the rest of s: {0,1,2} with {0,2}
  // open gives {1}.
  return difference(s.idx, s.n, open.get(), open_n, out);
}

// True when each candidate is a literal or a named value shared by all rows. A row value differs
// from row to row, and any other expression counts as varying.
bool BatchEvaluator::text_candidates_constant(const Node& n) const {
  for (int k = 1; k < n.count; ++k) {
    const Node& c = nodes_[kid(n, k)];
    const bool value = c.code == Code::ValueText || c.code == Code::ValueDate;
    if (c.code != Code::Text && !(value && batch_->row_value(c.index) < 0)) return false;
  }
  return true;
}

int BatchEvaluator::inlist_constant_texts(const Node& n, Sel s, std::uint16_t* out) {
  // Codes of a few bytes, as rules list them, compared as numbers; a longer
  // candidate leaves the comparison to the texts themselves.
  std::vector<std::string_view>& candidates = candidates_;
  std::vector<std::uint64_t>& packed = packed_;
  candidates.clear();
  packed.clear();
  bool all_short = true;
  for (int k = 1; k < n.count; ++k) {
    const Node& c = nodes_[kid(n, k)];
    const std::string_view t =
        text::rtrim(c.code == Code::Text ? p_.literal(c) : batch_->scope().value(c.index).text);
    candidates.push_back(t);
    std::uint64_t p = 0;
    // pack_short() stands before && so that it runs for each candidate; one that does not fit
    // turns all_short off for good.
    all_short = text::pack_short(t, p) && all_short;
    packed.push_back(p);
  }
  TextRoom te(batch_->text_stack_);
  const Txt e = text(kid(n, 0), s, te.get());
  return select_rows(s, out, [&](int r) {
    const std::string_view t = text::rtrim(e.at(r));
    std::uint64_t p;
    if (all_short) {
      // When all the candidates could be packed, a text that cannot be packed equals none of them.
      if (!text::pack_short(t, p)) return false;
      for (const std::uint64_t c : packed)
        if (c == p) return true;
      return false;
    }
    for (const std::string_view c : candidates)
      if (c == t) return true;
    return false;
  });
}

// Both bounds belong to the range: 5 lies between 5 and 9. All three arguments are evaluated for
// all rows of s, also where the lower bound already decides. A NaN orders as equal to either bound
// and so counts as inside.
int BatchEvaluator::between(const Node& n, Sel s, std::uint16_t* out) {
  if (nodes_[kid(n, 0)].type == Type::Number) {
    NumRoom tx(batch_->number_stack_), tl(batch_->number_stack_), th(batch_->number_stack_);
    const Num x = num(kid(n, 0), s, tx.get());
    const Num lo = num(kid(n, 1), s, tl.get());
    const Num hi = num(kid(n, 2), s, th.get());
    return select_rows(s, out, [&](int r) {
      return order_of(x.at(r), lo.at(r)) >= 0 && order_of(x.at(r), hi.at(r)) <= 0;
    });
  }
  // Other types go through compare_text(), the same ordering MAX and MIN use for texts.
  TextRoom tx(batch_->text_stack_), tl(batch_->text_stack_), th(batch_->text_stack_);
  const Txt x = text(kid(n, 0), s, tx.get());
  const Txt lo = text(kid(n, 1), s, tl.get());
  const Txt hi = text(kid(n, 2), s, th.get());
  return select_rows(s, out, [&](int r) {
    return compare_text(x.at(r), lo.at(r)) >= 0 && compare_text(x.at(r), hi.at(r)) <= 0;
  });
}

}  // namespace th::expr
