/*
 * Searches linearly by exact dynamic type, so view_of()'s downcast gets the type it names.
 */
#include "platform/ui/qt_view_table.h"

namespace th::ui {

const ViewEntry* find_view(const ViewTable& views, const DialogModel& model) {
  const std::type_index type(typeid(model));
  for (const auto& entry : views)
    if (entry.model == type) return &entry;
  return nullptr;
}

}  // namespace th::ui
