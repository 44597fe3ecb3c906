#pragma once
// Which Qt view shows which dialog model. The program builds one table of
// every view (app/views.cpp) and hands it to QtUi; QtUi::run_dialog finds the
// view by the model's type, so a dialog's name lives on its model alone.
//
// Each view file gives its entry through a function of its header, e.g.
//
//   ui::ViewEntry batdau_view() { return ui::view_of<BatdauView, BatdauModel>(); }
//
// where BatdauView is a QDialog with a constructor (BatdauModel&, QWidget* parent).
#include <QDialog>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/ui/ui.h"

namespace th::ui {

/// Builds the view of a model of the entry's type.
using ViewFactory = std::function<std::unique_ptr<QDialog>(DialogModel&, QWidget* parent)>;

/// The view of one type of dialog model.
struct ViewEntry {
  std::type_index model;  ///< the model's dynamic type
  ViewFactory make;       ///< builds the view over such a model
};

/// Every view the program knows.
using ViewTable = std::vector<ViewEntry>;

/// The entry showing models of type Model with View.
template <class View, class Model>
ViewEntry view_of() {
  return ViewEntry{
      typeid(Model), [](DialogModel& model, QWidget* parent) {
        return std::unique_ptr<QDialog>(std::make_unique<View>(static_cast<Model&>(model), parent));
      }};
}

/// The entry of views for the model's dynamic type; nullptr when there is none.
const ViewEntry* find_view(const ViewTable& views, const DialogModel& model);

}  // namespace th::ui
