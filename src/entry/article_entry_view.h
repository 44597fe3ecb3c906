#pragma once
// The view of the article entry dialog: the boxes, labels and buttons of
// ArticleEntryModel. Every key that leaves a box, every click into another
// box and the bound keys + - / go to the model, which decides what is stored
// and where the focus goes; the view then shows the model's state.
#include <QDialog>
#include <array>

#include "entry/article_entry_model.h"
#include "platform/ui/qt_view_table.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace th::entry {

class ArticleEntryView : public QDialog {
 public:
  /// Builds the dialog over model, centred on the screen; it can be closed
  /// only by "0. Thoát " (or Alt+0 or the key -).
  ArticleEntryView(ArticleEntryModel& model, QWidget* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  /// Escape does not close the dialog.
  void reject() override;

 private:
  // The focus target a widget stands for; nothing for other widgets.
  std::optional<Focus> target_of(const QObject* widget) const;
  QWidget* widget_of(const Focus& focus) const;
  // Hands a leaving key to the model for the box or button in focus.
  void leave(const Focus& from, Key key);
  // Shows the model's texts and focus; closes once the model has ended.
  void refresh();

  ArticleEntryModel& model_;
  QLineEdit* unit_ = nullptr;
  QLineEdit* article_ = nullptr;
  QLabel* previous_ = nullptr;
  std::array<QLineEdit*, ArticleEntryModel::kColumns> columns_{};
  QPushButton* next_ = nullptr;
  QPushButton* exit_ = nullptr;
};

/// The view of ArticleEntryModel in the program's view table.
ui::ViewEntry article_entry_view();

}  // namespace th::entry
