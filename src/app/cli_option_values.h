#pragma once
// The values of options that tonghop-cli reads as more than a word: the year
// of the selection and the columns of a comparison. Each gives nothing for a
// value it does not take, and the verb turns that into its message.
#include <optional>
#include <string_view>
#include <vector>

namespace th::cli {

/// The year of --year YYYY (its leading digits after blanks, as the period
/// table's texts are read) when the selection offers it; nothing otherwise.
std::optional<int> selection_year(std::string_view text);

/// The columns of --columns c1,c3,... in ascending order; nothing for an empty
/// name, a column beyond figures or one named twice.
std::optional<std::vector<int>> compare_columns(std::string_view text, int figures);

}  // namespace th::cli
