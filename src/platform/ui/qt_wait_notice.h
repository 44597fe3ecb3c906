#pragma once
// A short hint at the top right of the window that waits for it: the dialog in
// front, else the main window's central area. It does not hold the command up:
// it vanishes by itself after its time-out, or at the next key pressed anywhere
// in the application, whichever comes first.
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace th::ui {

class QtWaitNotice : public QLabel {
  Q_OBJECT
 public:
  /// home: the area whose top right corner the notice keeps to when no dialog
  /// waits, also when it is resized.
  explicit QtWaitNotice(QWidget* home);

  /// Shows text, replacing a notice still shown; seconds 0 waits for a key
  /// only. over: the dialog that waits, or nullptr for the home area.
  void show_notice(const QString& text, double seconds, QWidget* over = nullptr);
  /// Takes the notice away, back to its home area.
  void dismiss();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void move_to(QWidget* area);
  void place();

  QWidget* home_;
  QTimer timeout_;
};

}  // namespace th::ui
