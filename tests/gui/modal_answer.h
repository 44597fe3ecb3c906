#pragma once
// Answering the modal dialogs of a view test: the Ui methods block in exec(),
// so the answer is prepared before the call and given from the event loop.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace th::test {

// Waits until the active modal widget is a W, hands it to inspect and closes
// it unless inspect did, so that a test can call a Ui method that blocks in
// exec(). Gives up after a while, leaving seen() false, rather than hanging.
template <class W>
class ModalAnswer {
 public:
  /// Starts watching; inspect runs once, on the first W that is modal.
  explicit ModalAnswer(std::function<void(W*)> inspect) : inspect_(std::move(inspect)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
    poll_.start(10);
  }
  /// True once a W was answered.
  bool seen() const { return seen_; }

 private:
  void look() {
    if (++polls_ > 1000) poll_.stop();
    W* modal = qobject_cast<W*>(QApplication::activeModalWidget());
    if (!modal) return;
    poll_.stop();
    seen_ = true;
    inspect_(modal);
    if (!modal->isVisible()) return;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  }
  std::function<void(W*)> inspect_;
  QTimer poll_;
  int polls_ = 0;
  bool seen_ = false;
};

}  // namespace th::test
