/*
 * Turns a comma-separated list such as c3,c1 into the sorted numbers 1 and 3, or refuses the whole
 * list at its first bad name.
 */
#include "app/cli_compare_columns.h"

#include <algorithm>
#include <string>

namespace th::cli {

std::optional<std::vector<int>> compare_columns(std::string_view text, int figures) {
  std::vector<int> columns;
  // The added comma closes the last name too, so an empty text or a trailing comma yields an empty
  // name, which is refused.
  std::string rest = std::string(text) + ",";
  for (std::size_t comma; (comma = rest.find(',')) != std::string::npos; rest.erase(0, comma + 1)) {
    const std::string name = rest.substr(0, comma);
    if (name.size() < 2 || name.size() > 3 || name[0] != 'c' ||
        name.find_first_not_of("0123456789", 1) != std::string::npos || name[1] == '0')
      return std::nullopt;
    const int c = std::stoi(name.substr(1));
    if (c > figures) return std::nullopt;
    columns.push_back(c);
  }
  std::sort(columns.begin(), columns.end());
  if (std::adjacent_find(columns.begin(), columns.end()) != columns.end()) return std::nullopt;
  return columns;
}

}  // namespace th::cli
