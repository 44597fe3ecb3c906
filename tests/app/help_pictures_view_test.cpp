// The pictures of the help: one screenshot of each main dialog, taken of the
// real views over the demo workspace, so that the help shows the program as
// it is built. They are written to <build>/help-pictures, from where
// init-demo lays them into the workspace's Help\hinh folder.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/views.h"
#include "demo/demo_workspace.h"
#include "platform/ui/qt_main_window.h"
#include "platform/ui/qt_ui.h"
#include "session/reference_reads.h"
#include "shell/batdau_model.h"
#include "shell/commands.h"
#include "shell/selection.h"
#include "shell/startup.h"

namespace th::app {
namespace {

namespace fs = std::filesystem;

const fs::path kPictures = fs::path(TH_BINARY_DIR) / "help-pictures";

// Photographs the first dialog that a command opens, once it has been shown
// a moment, and then closes it and every box that follows until the command
// has returned. Message boxes and progress before the dialog are closed
// unphotographed.
class Photographer {
 public:
  explicit Photographer(fs::path file) : file_(std::move(file)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
    poll_.start(40);
  }
  bool taken() const { return taken_; }

 private:
  void look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    const bool dialog = qobject_cast<QMessageBox*>(modal) == nullptr &&
                        qobject_cast<QProgressDialog*>(modal) == nullptr;
    if (!taken_ && dialog) {
      if (++seen_polls_ < 4) return;  // laid out and painted
      taken_ = modal->grab().save(QString::fromStdString(file_.string()));
      // Ended as a window manager would close it: some dialogs ask again
      // (a code lookup, a save) before their own way out lets them go.
      if (auto* d = qobject_cast<QDialog*>(modal)) {
        QTimer::singleShot(0, d, [d] { d->done(QDialog::Rejected); });
        return;
      }
    }
    leave(*modal);
  }

  // The dialog's own way out, its button "0. ...", else Esc's; from the event
  // loop, so that what it opens in turn is closed by the next look.
  static void leave(QWidget& modal) {
    for (QAbstractButton* b : modal.findChildren<QAbstractButton*>()) {
      if (b->isVisible() && b->window() == &modal && b->text().remove('&').startsWith("0.")) {
        QTimer::singleShot(0, b, &QAbstractButton::click);
        return;
      }
    }
    if (auto* d = qobject_cast<QDialog*>(&modal))
      QTimer::singleShot(0, d, &QDialog::reject);
    else
      QTimer::singleShot(0, &modal, &QWidget::close);
  }

  fs::path file_;
  QTimer poll_;
  int seen_polls_ = 0;
  bool taken_ = false;
};

// The selection of the period and a form without its dialog.
void select(session::Context& ctx, ui::Ui& ui, const std::string& form) {
  ASSERT_TRUE(shell::run_startup_block(ctx, ui, shell::StartupBlock::Selection));
  shell::BatdauModel dialog(ctx);
  const auto months = dialog.months();
  for (std::size_t i = 0; i < months.size(); ++i)
    if (months[i] == "6") dialog.choose_month(i);
  dialog.set_year(2009);
  const auto& forms = dialog.forms();
  for (std::size_t i = 0; i < forms.size(); ++i)
    if (forms[i] == form) dialog.choose_form(i);
  dialog.press_continue();
  session::read_dtk1(ctx);
  ASSERT_TRUE(shell::enter_form_family(ctx, ui));
}

TEST(HelpPictures, EveryMainDialogIsPhotographedOverTheDemo) {
#ifdef _WIN32
  // Under wine it waits on a dialog for good; the help's pictures come from the Linux build.
  GTEST_SKIP() << "the help's pictures are made by the Linux build";
#endif
  const fs::path root =
      fs::temp_directory_path() / ("th_help_pictures_" + std::to_string(::getpid()));
  fs::remove_all(root);
  ASSERT_TRUE(demo::init_demo(root, fs::path(TH_SOURCE_DIR) / "workspace", true).ok());
  fs::create_directories(kPictures);
  session::Context ctx{files::Workspace(root)};
  ui::QtMainWindow window;
  window.resize(1024, 700);
  ui::QtUi ui(window, views());

  struct Shot {
    const char* form;     // the form chosen first; nullptr: none
    const char* file;     // in help-pictures
    const char* command;  // a menu command; nullptr: the selection dialog
  };
  const Shot shots[] = {
      {nullptr, "hay_chon.png", nullptr},
      {nullptr, "ky_han.png", "capnhat_kythongke"},
      {"01A", "cap_nhat.png", "capnhat_dulieu"},
      {"01A", "kiem_tra.png", "kiemtra_hieuchinh"},
      {"01A", "quan_he.png", "kiemtra_quanhe_01a_01b"},
      {"01A", "xem_in.png", "tonghop_dieuluat"},
      {"01A", "mat_khau.png", "congthuc_bieu"},
      {"01A", "bo_sung.png", "bosung_tep_khac"},
      {"01A", "sao_luu.png", "saoluu_dulieu"},
      {"01C", "cap_nhat_01c.png", "capnhat_01c"},
      {"01C", "kiem_tra_01c.png", "kiemtra_cot_01c"},
  };
  // The file choice opens where the program was started: in the data folder,
  // as an office's would show its own files.
  const QString started_in = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString((root / "B01A_09" / "Data").string()));
  std::string chosen;
  for (const Shot& shot : shots) {
    if (shot.form && chosen != shot.form) {
      select(ctx, ui, shot.form);
      chosen = shot.form;
    }
    const fs::path file = kPictures / shot.file;
    fs::remove(file);
    Photographer photographer(file);
    if (shot.command) {
      shell::dispatch(ctx, ui, shot.command);
    } else {
      // The dialog alone: the selection asks again until a form is chosen.
      ASSERT_TRUE(shell::run_startup_block(ctx, ui, shell::StartupBlock::Selection));
      shell::BatdauModel selection(ctx);
      ui.run_dialog(selection);
    }
    EXPECT_TRUE(photographer.taken()) << shot.file;
    EXPECT_TRUE(fs::exists(file)) << shot.file;
  }
  QDir::setCurrent(started_in);
  fs::remove_all(root);
}

}  // namespace
}  // namespace th::app
