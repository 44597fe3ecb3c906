#pragma once
// A short hint at the top right of the main window's central area. It does not hold the
// command up: it vanishes by itself after its time-out, or at the next key
// pressed anywhere in the application, whichever comes first.
#include <QLabel>
#include <QTimer>

namespace th::ui {

class QtWaitNotice : public QLabel {
  Q_OBJECT
 public:
  /// parent: the area whose top right corner the notice keeps to, also when it is resized.
  explicit QtWaitNotice(QWidget* parent);

  /// Shows text, replacing a notice still shown; seconds 0 waits for a key only.
  void show_notice(const QString& text, double seconds);
  /// Takes the notice away.
  void dismiss();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  QTimer timeout_;
};

}  // namespace th::ui
