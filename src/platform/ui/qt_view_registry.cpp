#include "platform/ui/qt_view_registry.h"

#include <map>

namespace th::ui {

namespace {

// Function-local, so that registrars in other files may run first at start-up.
std::map<std::string, ViewFactory>& registry() {
  static std::map<std::string, ViewFactory> views;
  return views;
}

}  // namespace

void register_view(std::string name, ViewFactory factory) {
  registry()[std::move(name)] = std::move(factory);
}

const ViewFactory* find_view(const std::string& name) {
  const auto found = registry().find(name);
  return found == registry().end() ? nullptr : &found->second;
}

}  // namespace th::ui
