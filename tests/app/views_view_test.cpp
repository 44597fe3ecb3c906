// The program's view table against the dialog models of the sources: every
// class that derives from ui::DialogModel must have its view, or the window
// would show "Chưa có giao diện" when its command runs.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/views.h"
#include "support/host.h"

namespace th::app {
namespace {

std::string demangled(const std::type_index& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 ? name : type.name();
  std::free(name);
  return out;
}

// "CheckCorrectModel" for every "class CheckCorrectModel : public ui::DialogModel" in src/.
std::set<std::string> dialog_models_in_sources() {
  const std::regex declaration(R"(class\s+(\w+)\s*(final\s*)?:\s*public\s+ui::DialogModel\b)");
  std::set<std::string> models;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(TH_SOURCE_DIR) / "src")) {
    if (entry.path().extension() != ".h") continue;
    const std::string s = th::test::file_bytes(entry.path());
    for (std::sregex_iterator m(s.begin(), s.end(), declaration), end; m != end; ++m)
      models.insert((*m)[1]);
  }
  return models;
}

TEST(ViewTable, EveryDialogModelOfTheSourcesHasExactlyOneView) {
  std::multiset<std::string> viewed;
  for (const auto& entry : views()) {
    const std::string full = demangled(entry.model);
    viewed.insert(full.substr(full.rfind("::") + 2));
  }
  const auto models = dialog_models_in_sources();
  ASSERT_FALSE(models.empty());
  for (const auto& model : models) EXPECT_EQ(viewed.count(model), 1u) << model;
  EXPECT_EQ(viewed.size(), models.size()) << "a view of a model that is no longer in the sources";
}

}  // namespace
}  // namespace th::app
