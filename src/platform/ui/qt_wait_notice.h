#pragma once
// A short hint at the top right of the main window. It does not hold the
// command up: it vanishes by itself after its time-out, or at the next key
// pressed anywhere in the application, whichever comes first.
#include <QLabel>
#include <QTimer>

namespace th::ui {

class QtWaitNotice : public QLabel {
  Q_OBJECT
 public:
  /// parent: the window whose top right corner the notice keeps to.
  explicit QtWaitNotice(QWidget* parent);

  /// Shows text, replacing a notice still shown; seconds 0 waits for a key only.
  void show_notice(const QString& text, double seconds);
  /// Puts the notice back at the top right corner below top (the menu bar).
  void place(int top);
  /// Takes the notice away.
  void dismiss();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTimer timeout_;
  int top_ = 0;
};

}  // namespace th::ui
