#include "platform/ui/qt_ui.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <algorithm>

#include "platform/ui/guarded.h"
#include "platform/ui/qt_accessible_names.h"
#include "platform/ui/qt_background.h"
#include "platform/ui/qt_dialog_frame.h"
#include "platform/ui/qt_file_dialog.h"
#include "platform/ui/qt_help_window.h"
#include "platform/ui/qt_main_window.h"
#include "platform/ui/qt_menu_bar.h"
#include "platform/ui/qt_progress.h"
#include "platform/ui/qt_strings.h"
#include "platform/ui/qt_view_table.h"
#include "platform/ui/qt_wait_notice.h"

namespace th::ui {

QtUi::QtUi(QtMainWindow& window, ViewTable views) : window_(window), views_(std::move(views)) {}

QWidget* QtUi::owner() const {
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal : &window_;
}

namespace {

// Qt centres a message box on its parent: the dialog that raised it, so that
// the box stands over what it speaks of.
void show_box(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  close_box_only(box);
  // A short text gives a box too narrow for its title ("Tổn… kê"): the box
  // is kept as wide as its title needs. QMessageBox sizes itself, so the
  // width goes in as a spacer under its content.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int title_width = box.fontMetrics().horizontalAdvance(title) + 160;
    grid->addItem(new QSpacerItem(title_width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  box.exec();
}

}  // namespace

void QtUi::stop_box(std::string_view text, std::string_view title) {
  show_box(QMessageBox::Critical, title.empty() ? QtMainWindow::default_title() : to_qstring(title),
           to_qstring(text), owner());
}

void QtUi::notice_box(std::string_view text, std::string_view title) {
  show_box(QMessageBox::Information,
           title.empty() ? QtMainWindow::default_title() : to_qstring(title), to_qstring(text),
           owner());
}

void QtUi::message_box(std::string_view text) {
  show_box(QMessageBox::NoIcon, QtMainWindow::default_title(), to_qstring(text), owner());
}

void QtUi::wait_message(std::string_view text, double seconds) {
  // A modal dialog, maximised maybe, would hide the main window's notice:
  // the dialog gets one of its own.
  QtWaitNotice* notice = &window_.wait_notice();
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &window_) {
    notice = modal->findChild<QtWaitNotice*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice) notice = new QtWaitNotice(modal);
  }
  notice->show_notice(to_qstring(text), seconds);
}

std::unique_ptr<Progress> QtUi::begin_progress(std::string_view title) {
  return std::make_unique<QtProgress>(&window_, to_qstring(title));
}

void QtUi::beep() {
  QApplication::beep();
}

namespace {

// The one file or folder chosen in dialog; nothing when it was cancelled.
std::optional<std::filesystem::path> chosen(QFileDialog& dialog) {
  close_box_only(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return to_path(dialog.selectedFiles().front());
}

}  // namespace

std::optional<std::filesystem::path> QtUi::open_file(std::string_view title) {
  QFileDialog dialog(owner(), to_qstring(title));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("* (*)"));
  prepare_file_dialog(dialog);
  return chosen(dialog);
}

std::optional<std::filesystem::path> QtUi::choose_folder(std::string_view title,
                                                         const std::filesystem::path& start) {
  QFileDialog dialog(owner(), to_qstring(title), to_qstring(start));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  prepare_file_dialog(dialog);
  return chosen(dialog);
}

namespace {

// Every dialog of the system opens centred on the screen, kept inside it when
// it is larger.
void centre_on_screen(QDialog& view) {
  if (!view.testAttribute(Qt::WA_Resized)) view.adjustSize();
  const QScreen* screen = view.screen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  QPoint at = free.center() - view.rect().center();
  at.setX(std::max(at.x(), free.left()));
  at.setY(std::max(at.y(), free.top()));
  view.move(at);
}

// A dialog of boxes and buttons alone has the size of its content: the
// window manager then gives it no resize handle (a thin bar along its
// bottom edge) and no maximise button. Dialogs with a size grip or a grid,
// a list or a text area keep theirs.
void keep_fixed_unless_resizable(QDialog& view) {
  if (view.isSizeGripEnabled() || !view.layout()) return;
  for (const QAbstractScrollArea* area : view.findChildren<QAbstractScrollArea*>())
    if (area->window() == &view) return;
  view.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace

void QtUi::run_dialog(DialogModel& model) {
  const std::string name = model.dialog_name();
  const ViewEntry* entry = find_view(views_, model);
  std::unique_ptr<QDialog> view = entry ? entry->make(model, owner()) : nullptr;
  if (!view) {
    // A model without a view is a fault of the build; it is shown, and the
    // command goes on as if the dialog had been closed.
    stop_box("Chưa có giao diện cho hộp thoại: " + name);
    return;
  }
  close_box_only(*view);
  keep_fixed_unless_resizable(*view);
  describe_controls(*view);
  centre_on_screen(*view);
  view->exec();
}

void QtUi::show_help(const std::filesystem::path& file) {
  if (!help_) help_ = new QtHelpWindow(&window_);
  help_->set_about(window_.root_note());
  if (!help_->open(to_qstring(file))) stop_box("Không đọc được tệp: " + to_utf8(to_qstring(file)));
}

bool QtUi::start_program(const std::filesystem::path& program,
                         const std::vector<std::string>& args) {
  QStringList arguments;
  for (const std::string& arg : args) arguments << to_qstring(arg);
  return QProcess::startDetached(to_qstring(program), arguments);
}

void QtUi::set_title(std::string_view title) {
  window_.setWindowTitle(title.empty() ? QtMainWindow::default_title() : to_qstring(title));
}

void QtUi::set_background(const std::filesystem::path& picture) {
  window_.background().set_picture(picture.empty() ? QString() : to_qstring(picture));
}

void QtUi::set_background_text(std::string_view text) {
  window_.background().set_title_line(to_qstring(text));
}

void QtUi::set_menu_bar(const MenuBar& bar, std::function<void(const std::string&)> dispatch) {
  window_.setMenuBar(build_menu_bar(
      bar,
      [this, dispatch = std::move(dispatch)](const std::string& command) {
        run_command(dispatch, command);
      },
      &window_));
}

void QtUi::clear_menu_bar() {
  window_.setMenuBar(new QMenuBar(&window_));
}

void QtUi::maximise() {
  window_.showMaximized();
}

void QtUi::quit() {
  if (commands_running_ > 0) {
    quit_requested_ = true;
    return;
  }
  // Outside a command (a stop during start-up, before the event loop runs) the
  // quit waits in the queue for the loop.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void QtUi::run_command(const std::function<void(const std::string&)>& dispatch,
                       const std::string& command) {
  ++commands_running_;
  // Nothing may escape into Qt's event loop, whatever the dispatch itself guards.
  run_guarded(*this, command, [&] { dispatch(command); });
  --commands_running_;
  if (commands_running_ == 0 && quit_requested_) {
    quit_requested_ = false;
    QCoreApplication::quit();
  }
}

}  // namespace th::ui
