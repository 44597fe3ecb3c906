#include "entry/article_entry_view.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/qt_strings.h"

namespace th::entry {

namespace {

// Column boxes per row of the grid; the ten of form 01C stand in one row.
constexpr int kPerRow = 9, kOneRow = 10;

// The parent owns the widget, so nothing here is deleted by hand. The object name lets findChild
// or a style sheet pick it out.
QLabel* label(const std::string& text, const QString& name, QWidget* parent) {
  auto* l = new QLabel(ui::to_qstring(text), parent);
  l->setObjectName(name);
  return l;
}

// A box as wide as chars digits of its font, with room for its frame.
QLineEdit* box(const QString& name, int chars, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(chars, u'0')) +
                   2 * e->fontMetrics().averageCharWidth());
  return e;
}

QPushButton* button(const char* caption, const char* tip, const QString& name, QWidget* parent) {
  // The leading digit of the caption is the access key.
  auto* b = new QPushButton(QStringLiteral("&") + ui::to_qstring(caption), parent);
  b->setObjectName(name);
  b->setToolTip(ui::to_qstring(tip));
  b->setAutoDefault(false);
  b->setMinimumWidth(b->fontMetrics().averageCharWidth() * 18);
  // A click must not take the focus from the box being keyed: the model
  // tests that box first, as when it is left.
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

// The key that leaves a box, or nothing for a key the box keeps.
std::optional<Key> leaving_key(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::Enter;
    case Qt::Key_Tab:
    case Qt::Key_Down:
      return Key::Tab;
    // Qt reports Shift+Tab as Key_Backtab, so no modifier has to be tested.
    case Qt::Key_Backtab:
    case Qt::Key_Up:
      return Key::BackTab;
    default:
      return std::nullopt;
  }
}

}  // namespace

ArticleEntryView::ArticleEntryView(ArticleEntryModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
  setWindowTitle(ui::to_qstring(ArticleEntryModel::kTitle));
  setModal(true);

  auto* context = label(model_.context_line(), QStringLiteral("contextLabel"), this);
  QFont bold = context->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  context->setFont(bold);
  context->setAlignment(Qt::AlignCenter);

  unit_ = box(QStringLiteral("unitLineEdit"), 3, this);
  unit_->setReadOnly(true);
  article_ = box(QStringLiteral("articleLineEdit"), 5, this);
  // Nor can a bound key reach the box by pasting.
  article_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^+\\-/]*")), this));
  previous_ = label(model_.previous_label(), QStringLiteral("previousArticleLabel"), this);
  // Room for an article code from the start: the dialog keeps its size, and
  // its buttons their place, as the label fills.
  previous_->setMinimumWidth(
      previous_->fontMetrics().horizontalAdvance(previous_->text() + QStringLiteral(" 0000a")));

  auto* codes = new QHBoxLayout;
  // The labels name their boxes for a screen reader; the dialog's keys are
  // its digits and + - /, so no label takes an access key of its own.
  auto* unit_label = label(ArticleEntryModel::kUnitLabel, QStringLiteral("unitLabel"), this);
  unit_label->setBuddy(unit_);
  codes->addWidget(unit_label);
  codes->addWidget(unit_);
  codes->addSpacing(20);
  auto* article_label = label(model_.article_label(), QStringLiteral("articleLabel"), this);
  article_label->setBuddy(article_);
  codes->addWidget(article_label);
  codes->addWidget(article_);
  if (model_.note_shown()) {
    codes->addSpacing(12);
    codes->addWidget(label(ArticleEntryModel::kNote, QStringLiteral("noteLabel"), this));
  }
  codes->addSpacing(30);
  codes->addWidget(previous_);
  codes->addStretch();

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  // The keys bound to the dialog's actions are never typed nor pasted; what
  // else a figure box takes, the model decides.
  const auto unbound =
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^+\\-/]*")), this);
  int shown = 0;
  for (int n = 1; n <= ArticleEntryModel::kColumns; ++n) shown += model_.column_shown(n) ? 1 : 0;
  const int per_row = shown <= kOneRow ? kOneRow : kPerRow;
  for (int n = 1; n <= ArticleEntryModel::kColumns; ++n) {
    auto* caption = label("Cột " + std::to_string(n), QStringLiteral("column%1Label").arg(n), this);
    auto* edit = box(QStringLiteral("column%1LineEdit").arg(n), 6, this);
    caption->setBuddy(edit);
    edit->setValidator(unbound);
    edit->setAlignment(Qt::AlignRight);
    const int row = (n - 1) / per_row, col = (n - 1) % per_row;
    grid->addWidget(caption, 2 * row, col, Qt::AlignBottom | Qt::AlignHCenter);
    grid->addWidget(edit, 2 * row + 1, col);
    caption->setVisible(model_.column_shown(n));
    edit->setVisible(model_.column_shown(n));
    columns_[static_cast<std::size_t>(n - 1)] = edit;
    connect(edit, &QLineEdit::textEdited, this, [this, n, edit](const QString& text) {
      if (model_.set_column_text(n, ui::to_utf8(text))) return;
      const qsizetype at = edit->cursorPosition() - (text.size() - edit->text().size());
      edit->setText(ui::to_qstring(model_.column_text(n)));
      edit->setCursorPosition(static_cast<int>(std::max<qsizetype>(at, 0)));
    });
  }
  connect(article_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.set_article_text(ui::to_utf8(text)); });

  next_ = button(ArticleEntryModel::kNextCaption, ArticleEntryModel::kNextTip,
                 QStringLiteral("nextPushButton"), this);
  exit_ = button(ArticleEntryModel::kExitCaption, ArticleEntryModel::kExitTip,
                 QStringLiteral("exitPushButton"), this);
  connect(next_, &QPushButton::clicked, this, [this] {
    model_.press_next();
    refresh();
  });
  connect(exit_, &QPushButton::clicked, this, [this] {
    model_.press_exit();
    refresh();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(next_);
  buttons->addSpacing(24);
  buttons->addWidget(exit_);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(context);
  layout->addSpacing(8);
  layout->addLayout(codes);
  layout->addSpacing(8);
  layout->addLayout(grid);
  layout->addSpacing(12);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The bound keys act in every box and on the buttons, and are never typed.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  refresh();
}

// Columns count from 1 and the array from 0, so columns_[0] gives column 1; widget_of() is the
// reverse. Labels give nothing, which leaves their unbound keys to the default handling.
std::optional<Focus> ArticleEntryView::target_of(const QObject* widget) const {
  if (widget == unit_) return Focus::unit();
  if (widget == article_) return Focus::article();
  if (widget == next_) return Focus{Focus::Box::NextButton, 0};
  if (widget == exit_) return Focus{Focus::Box::ExitButton, 0};
  for (int n = 1; n <= ArticleEntryModel::kColumns; ++n)
    if (widget == columns_[static_cast<std::size_t>(n - 1)]) return Focus::column_box(n);
  return std::nullopt;
}

QWidget* ArticleEntryView::widget_of(const Focus& focus) const {
  switch (focus.box) {
    case Focus::Box::Unit:
      return unit_;
    case Focus::Box::Article:
      return article_;
    case Focus::Box::Column:
      // at() throws std::out_of_range for a column outside 1 to kColumns, where plain indexing
      // would read past the array.
      return columns_.at(static_cast<std::size_t>(focus.column - 1));
    case Focus::Box::NextButton:
      return next_;
    case Focus::Box::ExitButton:
      return exit_;
  }
  return article_;
}

bool ArticleEntryView::eventFilter(QObject* watched, QEvent* event) {
  const std::optional<Focus> target = target_of(watched);
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F9) {
      model_.show_history();
      return true;
    }
    const QString text = key->text();
    if (text.size() == 1 && model_.bound_key(static_cast<char>(text.at(0).toLatin1()))) {
      refresh();
      return true;
    }
    if (!target) return QDialog::eventFilter(watched, event);
    const auto leaving = leaving_key(*key);
    const bool on_button =
        target->box == Focus::Box::NextButton || target->box == Focus::Box::ExitButton;
    if (on_button && leaving == Key::Enter) {
      static_cast<QPushButton*>(watched)->click();
      return true;
    }
    if (leaving) {
      leave(*target, *leaving);
      return true;
    }
  } else if (event->type() == QEvent::FocusIn && target &&
             static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
             !(*target == model_.focus())) {
    // A click into another box: the model tests the box being left, which
    // may open the lookup, so not inside the focus change itself.
    QTimer::singleShot(0, this, [this, to = *target] {
      model_.focus_box(to);
      refresh();
    });
  }
  return QDialog::eventFilter(watched, event);
}

// Both buttons share one model call, which is not told which of them was left. The model may have
// moved the focus, changed texts or ended, hence the refresh after every case.
void ArticleEntryView::leave(const Focus& from, Key key) {
  switch (from.box) {
    case Focus::Box::Unit:
      model_.leave_unit_box(key);
      break;
    case Focus::Box::Article:
      model_.leave_article_box(key);
      break;
    case Focus::Box::Column:
      model_.leave_column(from.column, key);
      break;
    case Focus::Box::NextButton:
    case Focus::Box::ExitButton:
      model_.leave_button(key);
      break;
  }
  refresh();
}

void ArticleEntryView::refresh() {
  // Tested first: once the model has ended, the dialog closes and no box is rewritten or focused.
  if (model_.closed()) {
    accept();
    return;
  }
  // setText emits no textEdited, so writing the boxes does not feed the texts back into the model.
  unit_->setText(ui::to_qstring(model_.unit_text()));
  article_->setText(ui::to_qstring(model_.article_text()));
  for (int n = 1; n <= ArticleEntryModel::kColumns; ++n)
    columns_[static_cast<std::size_t>(n - 1)]->setText(ui::to_qstring(model_.column_text(n)));
  previous_->setText(ui::to_qstring(model_.previous_label()));
  QWidget* focus = widget_of(model_.focus());
  // The reason marks this as the program's own focus change, so the mouse branch of eventFilter()
  // passes it by.
  focus->setFocus(Qt::OtherFocusReason);
  // With the whole text selected, the next character typed replaces it. The cast gives null for a
  // button, which has nothing to select.
  if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->selectAll();
}

void ArticleEntryView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Repeats the refresh of the constructor, so that focus and selection match the model when the
  // dialog appears.
  refresh();
}

// A close request from the window system is refused until the model has ended.
void ArticleEntryView::closeEvent(QCloseEvent* event) {
  if (model_.closed())
    event->accept();
  else
    event->ignore();
}

// QDialog turns Escape into reject(), which does nothing while the model is open. refresh() closes
// through accept(), so this does not hold it back.
void ArticleEntryView::reject() {
  if (model_.closed()) QDialog::reject();
}

ui::ViewEntry article_entry_view() {
  return ui::view_of<ArticleEntryView, ArticleEntryModel>();
}

}  // namespace th::entry
