/*
 * Runs one command behind a chain of handlers that turn what escapes it into a single stop box.
 */
#include "platform/ui/guarded.h"

#include <exception>
#include <string>

#include "platform/ui/scripted_ui.h"

namespace th::ui {

void run_guarded(Ui& ui, std::string_view what, const std::function<void()>& command,
                 const Explain& explain) {
  const auto report = [&](std::string_view reason) {
    ui.stop_box("Lỗi khi thực hiện " + std::string(what) + ": " + std::string(reason), "Thông báo");
  };
  try {
    command();
  } catch (const ScriptError&) {
    throw;
  } catch (const std::exception& e) {
    report(explain ? explain(e) : std::string(e.what()));
  } catch (...) {
    report("lỗi không xác định");
  }
}

}  // namespace th::ui
