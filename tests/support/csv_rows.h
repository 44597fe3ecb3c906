#pragma once
// Reading CSV (RFC 4180) back as fields, so that a test compares what a
// reader sees and not how a writer chose to quote it.
#include <string>
#include <string_view>
#include <vector>

namespace th::test {

/// The rows of csv, each as its fields unquoted; a final line break ends the
/// last row rather than starting an empty one.
std::vector<std::vector<std::string>> csv_rows(std::string_view csv);

}  // namespace th::test
