#include "platform/expr/column_runs.h"

#include <algorithm>

namespace th::expr {

void add_column(ColumnRuns& runs, int c) {
  auto it = std::find_if(runs.begin(), runs.end(),
                         [c](const std::pair<int, int>& r) { return r.first + r.second >= c; });
  if (it == runs.end() || it->first > c + 1) {
    runs.insert(it, {c, 1});
  } else if (it->first == c + 1) {  // just before a run
    it->first = c;
    ++it->second;
  } else if (it->first + it->second == c) {  // just after one, perhaps touching the next
    ++it->second;
    auto next = it + 1;
    if (next != runs.end() && next->first == c + 1) {
      it->second += next->second;
      runs.erase(next);
    }
  }
}

}  // namespace th::expr
