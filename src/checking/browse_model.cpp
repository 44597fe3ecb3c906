/*
 * Constructs the browse window's model, which keeps pointers to the table and the ui; both must
 * outlive it.
 */
#include "checking/browse_model.h"

namespace th::checking {

BrowseModel::BrowseModel(dbf::Table& data, std::vector<std::uint32_t> rows,
                         const GridColumns& columns, std::string title, ui::Ui& ui)
    : data_(&data),
      rows_(std::move(rows)),
      grid_(data, columns),
      title_(std::move(title)),
      ui_(&ui) {}

}  // namespace th::checking
