#pragma once
// Which Qt view shows which dialog model. QtUi::run_dialog looks the view up
// by the model's dialog_name().
//
// A view registers itself from its own *_view.cpp with a static registrar:
//
//   namespace {
//   const th::ui::RegisterView<BatdauView, shell::BatdauModel> registered{"batdau"};
//   }
//
// where BatdauView is a QDialog with a constructor (BatdauModel&, QWidget* parent).
// tonghop_gui is an object library, so every view's object file, and with it
// its registrar, is linked into each program that links tonghop_gui; nothing
// else needs to name the view.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ui.h"

namespace th::ui {

/// Builds the view of a model; nothing when the model is not of the view's type.
using ViewFactory = std::function<std::unique_ptr<QDialog>(DialogModel&, QWidget* parent)>;

/// Makes factory the view of the dialog called name, replacing an earlier one.
void register_view(std::string name, ViewFactory factory);
/// The factory registered for name; nullptr when there is none.
const ViewFactory* find_view(const std::string& name);

/// A static object of this type registers View for the models of type Model.
template <class View, class Model>
struct RegisterView {
  explicit RegisterView(std::string name) {
    register_view(std::move(name),
                  [](DialogModel& model, QWidget* parent) -> std::unique_ptr<QDialog> {
                    auto* own = dynamic_cast<Model*>(&model);
                    if (!own) return nullptr;
                    return std::make_unique<View>(*own, parent);
                  });
  }
};

}  // namespace th::ui
