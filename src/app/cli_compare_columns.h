#pragma once
// The columns of a comparison as tonghop-cli totals --compare takes them.
#include <optional>
#include <string_view>
#include <vector>

namespace th::cli {

/// The columns of --columns c1,c3,... in ascending order; nothing for an empty
/// name, a column beyond figures or one named twice.
std::optional<std::vector<int>> compare_columns(std::string_view text, int figures);

}  // namespace th::cli
