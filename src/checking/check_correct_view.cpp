/*
 * Builds the two-page check-and-correct dialog and keeps its widgets in step with a
 * CheckCorrectModel, which holds the state. A click, shortcut or committed edit runs a model
 * method inside act(), which turns an exception into model_.fail(), closes the dialog once the
 * model is closed, and otherwise calls show_state() to set the widgets from the model again. While
 * show_state() runs, syncing_ is set, so that the signals it causes itself are not taken for the
 * user's. Both pages must be built before the first show_state(), since it writes to widgets of
 * both.
 */
#include "checking/check_correct_view.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "checking/data_grid_view.h"
#include "platform/ui/qt_dialog_frame.h"
#include "platform/ui/qt_frozen_table_view.h"
#include "platform/ui/qt_strings.h"

namespace th::checking {

namespace {

using ui::to_qstring;
using Listing = CheckCorrectModel::Listing;

// The room the figure columns share when few, in average characters of the font.
constexpr int kFiguresChars = 180;

QLabel* label(const char* text, QWidget* parent, const char* name = nullptr) {
  auto* l = new QLabel(to_qstring(text), parent);
  if (name) l->setObjectName(name);
  return l;
}

// The label of a box, its access key the ASCII letter key of text (the
// system's words stay as they are); Alt and the key put the cursor in the box.
QLabel* box_label(const char* text, char key, QLineEdit* box, QWidget* parent,
                  const char* name = nullptr) {
  auto* l = new QLabel(ui::with_access_key(text, key), parent);
  if (name) l->setObjectName(name);
  l->setBuddy(box);
  return l;
}

// A box wide enough for a code of chars characters in its font.
void code_width(QLineEdit* box, int chars) {
  // The width is measured on a string of chars zeros, with three average characters added for the
  // frame and cursor. It is an upper limit on the box only; longer text can still be typed.
  box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QString(chars, u'0')) +
                       box->fontMetrics().averageCharWidth() * 3);
}

// An error label: red, shown only while its check fails. Its room is kept
// while it is hidden, so that the boxes beside it never move.
QLabel* error_label(const char* text, QWidget* parent, const char* name) {
  auto* l = label(text, parent, name);
  l->setStyleSheet("QLabel { color: #c00000; font-weight: bold; }");
  QSizePolicy policy = l->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  l->setSizePolicy(policy);
  return l;
}

// Two labels read as one caption on one line, "Phạm" "Vi" or "những " "Lỗi":
// stacked, they came apart on either side of what they name.
QWidget* two_word_caption(const char* first, const char* second, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 6, 0);
  // A first word that ends in a blank brings its own gap: "những " gets spacing 0, "Phạm" gets 4
  // pixels.
  h->setSpacing(QString::fromUtf8(first).endsWith(' ') ? 0 : 4);
  h->addWidget(label(first, box));
  h->addWidget(label(second, box));
  // With a fixed size the row cannot stretch the box and pull the two labels apart.
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return box;
}

}  // namespace

CheckCorrectView::CheckCorrectView(CheckCorrectModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(to_qstring(model_.title()));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("pageTabWidget");
  pages_->setAccessibleName(to_qstring("Trang"));
  pages_->addTab(make_page_one(), ui::with_access_key("Hiệu chỉnh dữ liệu", 'd'));
  pages_->addTab(make_page_two(), ui::with_access_key("Kiểm tra - In  Lỗi", 'I'));
  layout->addWidget(pages_);
  // As large as the grid of 01A wants, within the screen.
  ui::fit_to_screen(*this, 190, 46);
  // Connected only after both tabs are in, because adding the first tab already changes the
  // current page.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    // show_state() sets the tab itself; without this test that would go back to the model as a
    // page turn by the user.
    if (syncing_) return;
    // Tab indices count from 0 and model pages from 1, so index 1 is page 2. If the model does not
    // follow the turn, show_state() at the end of act() puts the tab back to the model's page.
    if (page == 1) act([this] { model_.enter_page_two(); });
    if (page == 0 && model_.page() == 2) act([this] { model_.back_to_page_one(); });
  });
  bind_keys();
  show_state(true);
}

QWidget* CheckCorrectView::make_page_one() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);

  auto* codes = new QHBoxLayout;
  unit_box_ = new QLineEdit(page);
  unit_box_->setObjectName("unitLineEdit");
  code_width(unit_box_, 4);
  codes->addWidget(box_label("Đơn vị:", 'v', unit_box_, page));
  codes->addWidget(unit_box_);
  unit_error_ = error_label("Sai mã", page, "unitErrorLabel");
  codes->addWidget(unit_error_);
  codes->addSpacing(24);
  article_box_ = new QLineEdit(page);
  article_box_->setObjectName("articleLineEdit");
  code_width(article_box_, 6);
  codes->addWidget(box_label(model_.article_label(), model_.article_access_key(), article_box_,
                             page, "articleLabel"));
  codes->addWidget(article_box_);
  article_error_ = error_label("Sai mã", page, "articleErrorLabel");
  codes->addWidget(article_error_);
  codes->addSpacing(24);
  skip_label_ = error_label("Tạm bỏ lỗi", page, "skipLabel");
  // error_label() is used here for the room it keeps while hidden; its red is replaced, as a
  // skipped error is a notice and not a failing check.
  skip_label_->setStyleSheet("QLabel { color: #805000; font-weight: bold; }");
  codes->addWidget(skip_label_);
  skip_reason_ = label("", page, "skipReasonLabel");
  skip_reason_->setStyleSheet("QLabel { color: #805000; }");
  codes->addWidget(skip_reason_);
  codes->addSpacing(16);
  deletion_label_ = error_label("Đánh dấu xóa", page, "deletionLabel");
  codes->addWidget(deletion_label_);
  codes->addStretch();
  v->addLayout(codes);
  // editingFinished comes on Enter and again when the focus leaves, so isModified() lets through
  // only text the user has changed. The focus is left alone (false), or the user's move to the
  // next box would be undone.
  connect(unit_box_, &QLineEdit::editingFinished, this, [this] {
    if (unit_box_->isModified())
      act([this] { model_.set_unit_box(ui::to_utf8(unit_box_->text())); }, false);
  });
  connect(article_box_, &QLineEdit::editingFinished, this, [this] {
    if (article_box_->isModified())
      act([this] { model_.set_article_box(ui::to_utf8(article_box_->text())); }, false);
  });

  // The failing checks of the current row: one label per rule (01C: per rule 1 to 7).
  auto* errors = new QHBoxLayout;
  errors->addWidget(two_word_caption("những ", "Lỗi", page), 0, Qt::AlignTop);
  auto* rules = new QWidget(page);
  auto* rv = new QVBoxLayout(rules);
  rv->setContentsMargins(2, 2, 2, 2);
  rv->setSpacing(1);
  // A duplicate breaks no rule of its own: the box says what is wrong with it.
  duplicate_label_ = new QLabel(to_qstring(model_.duplicate_caption()), rules);
  duplicate_label_->setObjectName("duplicateLabel");
  duplicate_label_->setStyleSheet("QLabel { color: #c00000; font-weight: bold; }");
  rv->addWidget(duplicate_label_);
  // Rules count from 1 and the array from 0. The model's count must not exceed kRuleLabels;
  // entries beyond it stay null, which is why show_state() loops to the same count.
  for (int k = 1; k <= model_.rule_label_count(); ++k) {
    auto* l = new QLabel(to_qstring(model_.rule_caption(k)), rules);
    l->setObjectName(QString("rule%1Label").arg(k));
    l->setStyleSheet("QLabel { color: #c00000; }");
    // Plain text keeps a rule containing signs such as < from being read as markup.
    l->setTextFormat(Qt::PlainText);
    rv->addWidget(l);
    rule_labels_[static_cast<std::size_t>(k - 1)] = l;
  }
  rv->addStretch();
  auto* scroll = new QScrollArea(page);
  scroll->setObjectName("ruleScrollArea");
  scroll->setWidget(rules);
  scroll->setWidgetResizable(true);
  // Four rule lines in sight, in the dialog's font.
  scroll->setFixedHeight(4 * (fontMetrics().lineSpacing() + 1) + 2 * scroll->frameWidth() + 6);
  scroll->setAccessibleName(to_qstring("những Lỗi"));
  errors->addWidget(scroll, 1);
  v->addLayout(errors);

  // The local keeps the type that make_grid_table() returns, for attach() below; the member holds
  // it as a plain QTableView.
  auto* grid = make_grid_table(page, "gridTableView");
  grid_ = grid;
  grid_->setAccessibleName(to_qstring("Bản ghi có lỗi"));
  // The figure columns share the window's width when few (01C's ten), and
  // scroll at their narrowest when many.
  const int figures = model_.grid().column_count() - 2;
  const int narrowest = grid_figure_width(*grid_);
  // The first two columns are unit and code, hence the count less 2; max() avoids a division by
  // zero. With characters 7 wide and a narrowest width of 60, ten figure columns get 1260 / 10 =
  // 126, cut to 120, and thirty get 42, raised to 60.
  grid_->horizontalHeader()->setDefaultSectionSize(
      std::clamp(kFiguresChars * fontMetrics().averageCharWidth() / std::max(figures, 1), narrowest,
                 2 * narrowest));
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The current cell stays marked while a button or box has the focus.
  QPalette colours = grid_->palette();
  colours.setColor(QPalette::Inactive, QPalette::Highlight,
                   colours.color(QPalette::Active, QPalette::Highlight));
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   colours.color(QPalette::Active, QPalette::HighlightedText));
  grid_->setPalette(colours);
  // The adapter is given callbacks instead of rows, so each call asks the model for its present
  // state. Typed text is tested through cell_problem() and written through set_cell().
  cells_ =
      new DataGridQtModel(model_.grid(),
                          {[this] { return model_.row_count(); },
                           [this](std::size_t r, int c) { return model_.cell_text(r, c); },
                           [this](std::size_t r, int c, std::string_view t) {
                             // Carries the result out of act(), which returns nothing. It stays
                             // false when set_cell() throws, so a failed write is reported as not
                             // written.
                             bool written = false;
                             act([&] { written = model_.set_cell(r, c, t); }, false);
                             return written;
                           },
                           [this](std::size_t r) { return model_.row_deleted(r); },
                           [this](int c, std::string_view t) { return model_.cell_problem(c, t); }},
                          this);
  // Must come before the connection to selectionModel() below, because setting a model gives the
  // view a new selection model.
  grid_->setModel(cells_);
  auto* message = make_grid_message(page, CheckCorrectModel::kGridKeys);
  (new DataGridDelegate(*cells_, *message, this))->attach(*grid);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex&) {
            // Moves made by show_state() are skipped, and so is the invalid index that comes when
            // the selection is cleared.
            if (syncing_ || !now.isValid()) return;
            // The view may change under the grid: shown once the grid has
            // finished its own change of cell.
            const auto row = static_cast<std::size_t>(now.row());
            // Row and column are taken out as plain numbers, since the index may no longer be
            // valid when the queued call runs.
            const int column = now.column();
            QMetaObject::invokeMethod(
                this, [this, row, column] { act([&] { model_.change_cell(row, column); }, false); },
                Qt::QueuedConnection);
          });
  v->addWidget(grid_, 1);
  v->addWidget(message);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(two_word_caption("Phạm", "Vi", page));
  auto* views = new QButtonGroup(page);
  const std::array<const char*, 3> names = {"allErrorsRadioButton", "restrictedRadioButton",
                                            "duplicatesRadioButton"};
  auto* option_box = new QVBoxLayout;
  for (const auto& option : model_.view_options()) {
    // Names and radio buttons are placed by the numeric value of the view, not by the order of the
    // options, because show_state() compares that same index with model_.view(). The values must
    // therefore be 0 to 2.
    const auto i = static_cast<std::size_t>(option.view);
    // The first letter of each option is ASCII: it is the access key.
    auto* radio = new QRadioButton(ui::with_access_key(option.text, option.text[0]), page);
    radio->setObjectName(names[i]);
    radio->setToolTip(to_qstring(option.tooltip));
    views->addButton(radio);
    option_box->addWidget(radio);
    view_options_[i] = radio;
    // clicked is sent for the user's click but not for setChecked(), so show_state() can set the
    // buttons without a test of syncing_ here.
    connect(radio, &QRadioButton::clicked, this,
            [this, view = option.view] { act([&] { model_.choose_view(view); }); });
  }
  bottom->addLayout(option_box);
  bottom->addSpacing(12);
  button_stack_ = new QStackedWidget(page);
  button_stack_->setObjectName("buttonStackedWidget");
  // The order counts: show_state() picks index 0 for the buttons and 1 for the search box.
  button_stack_->addWidget(make_buttons());
  button_stack_->addWidget(make_search_box());
  bottom->addWidget(button_stack_, 1);
  v->addLayout(bottom);
  return page;
}

// Makes one push button for each entry of model_.buttons(), in that order. show_state() pairs the
// two lists by index to show or hide each button, so the model's list must keep its order and
// length while the window lives.
QWidget* CheckCorrectView::make_buttons() {
  auto* box = new QWidget(this);
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  for (const auto& text : model_.buttons()) {
    auto* b = new QPushButton(to_qstring(text.caption), box);
    b->setObjectName(text.name);
    b->setToolTip(to_qstring(text.tooltip));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a box could
    // then press one of them.
    b->setAutoDefault(false);
    buttons_.push_back(b);
    h->addWidget(b);
    connect(b, &QPushButton::clicked, this,
            [this, button = text.button] { act([&] { model_.press(button); }); });
  }
  return box;
}

// Builds the search row that takes the place of the buttons. Its boxes write to the model directly
// and not through act(), so typing does not redraw the window; only the two buttons run a full
// event.
QWidget* CheckCorrectView::make_search_box() {
  auto* box = new QFrame(this);
  box->setObjectName("searchFrame");
  box->setFrameShape(QFrame::StyledPanel);
  auto* h = new QHBoxLayout(box);
  search_unit_ = new QLineEdit(box);
  search_unit_->setObjectName("searchUnitLineEdit");
  h->addWidget(box_label("Mã đơn vị", 'n', search_unit_, box));
  h->addWidget(search_unit_);
  search_article_ = new QLineEdit(box);
  search_article_->setObjectName("searchArticleLineEdit");
  h->addWidget(box_label(model_.search_article_label(), model_.search_article_access_key(),
                         search_article_, box, "searchArticleLabel"));
  h->addWidget(search_article_);
  // A box left shows the code as the model keeps it (01C: "7" becomes "07").
  connect(search_unit_, &QLineEdit::editingFinished, this, [this] {
    model_.set_search_unit(ui::to_utf8(search_unit_->text()));
    search_unit_->setText(to_qstring(model_.search_unit()));
  });
  connect(search_article_, &QLineEdit::editingFinished, this, [this] {
    model_.set_search_article(ui::to_utf8(search_article_->text()));
    search_article_->setText(to_qstring(model_.search_article()));
  });
  auto* find = new QPushButton(to_qstring("&1.Tìm kiếm"), box);
  find->setObjectName("findPushButton");
  find->setAutoDefault(false);
  auto* cancel = new QPushButton(to_qstring("&0.Thôi tìm"), box);
  cancel->setObjectName("cancelSearchPushButton");
  cancel->setAutoDefault(false);
  h->addWidget(find);
  h->addWidget(cancel);
  h->addStretch();
  // Each keystroke reaches the model, so a search started by an access key finds the current text
  // even if the box was not left first. textEdited is not sent for setText(), so filling the box
  // from the model causes no echo.
  connect(search_unit_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.set_search_unit(ui::to_utf8(text)); });
  connect(search_article_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.set_search_article(ui::to_utf8(text)); });
  connect(find, &QPushButton::clicked, this, [this] { act([this] { model_.search(); }); });
  connect(cancel, &QPushButton::clicked, this, [this] { act([this] { model_.cancel_search(); }); });
  return box;
}

// The listings of page 2 in one box in the middle of the page: each option
// with a line of what it prints, the exit button under them.
QWidget* CheckCorrectView::make_page_two() {
  auto* page = new QWidget(this);
  auto* outer = new QVBoxLayout(page);
  auto* box = new QFrame(page);
  box->setObjectName("listingFrame");
  box->setFrameShape(QFrame::StyledPanel);
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(24, 18, 24, 18);
  auto* row = new QHBoxLayout;
  row->addWidget(two_word_caption("Phạm", "Vi", box), 0, Qt::AlignVCenter);
  // Kept as a member because show_state() must lift the group's exclusivity to clear the choice.
  listing_group_ = new QButtonGroup(page);
  auto* options = new QGridLayout;
  options->setHorizontalSpacing(16);
  options->setVerticalSpacing(10);
  // Each caption starts with two blanks, so the character at position 2 is its access key: M, G
  // and B. The row number is cast to Listing on a click, so the rows must stand in the order of
  // that enum's values.
  const std::array<std::pair<const char*, const char*>, 3> texts = {{
      {"  Mọi lỗi", "In mọi bản ghi có lỗi (không thông báo sự lặp)"},
      {"  Giới hạn lỗi ", "In những bản ghi lỗi không đánh dấu 'Tạm bỏ qua lỗi' (không báo lặp)"},
      {"  Bản ghi lặp", "In những bản ghi lặp"},
  }};
  const std::array<const char*, 3> names = {"listAllRadioButton", "listRestrictedRadioButton",
                                            "listDuplicatesRadioButton"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The first letter after the blanks is ASCII: it is the access key.
    auto* radio = new QRadioButton(
        ui::with_access_key(texts[i].first, std::string_view(texts[i].first).at(2)), box);
    radio->setObjectName(names[i]);
    radio->setToolTip(to_qstring(texts[i].second));
    listing_group_->addButton(radio);
    auto* what = new QLabel(to_qstring(texts[i].second), box);
    what->setStyleSheet("QLabel { color: #505050; }");
    const int at = static_cast<int>(i);
    options->addWidget(radio, at, 0);
    options->addWidget(what, at, 1);
    listing_options_[i] = radio;
    connect(radio, &QRadioButton::clicked, this,
            [this, i] { act([&] { model_.print_listing(static_cast<Listing>(i)); }); });
  }
  row->addLayout(options);
  inner->addLayout(row);
  inner->addSpacing(12);
  page_two_exit_ = new QPushButton(to_qstring("&0. Thoát"), box);
  page_two_exit_->setObjectName("pageTwoLeavePushButton");
  page_two_exit_->setToolTip(to_qstring("Kết thúc kiểm tra và thoát"));
  page_two_exit_->setAutoDefault(false);
  connect(page_two_exit_, &QPushButton::clicked, this,
          [this] { act([this] { model_.leave_page_two(); }); });
  inner->addWidget(page_two_exit_, 0, Qt::AlignHCenter);
  // One part of the spare height goes above the box and two below, which sets it a little over the
  // middle.
  outer->addStretch(1);
  outer->addWidget(box, 0, Qt::AlignHCenter);
  outer->addStretch(2);
  return page;
}

void CheckCorrectView::bind_keys() {
  const std::array<std::pair<QKeySequence, std::function<void()>>, 5> keys = {{
      {QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { model_.go_first(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_End), [this] { model_.go_last(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_T), [this] { model_.mark_deleted(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_U), [this] { model_.unmark_deleted(); }},
      // The caption of "4. Lưu lại sửa đổi (Ctrl+W)" promises the key.
      {QKeySequence(Qt::CTRL | Qt::Key_W), [this] { model_.save(); }},
  }};
  for (const auto& [key, event] : keys) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    // The event is copied into the lambda, because the array of keys is gone by the time a
    // shortcut fires.
    connect(shortcut, &QShortcut::activated, this, [this, event = event] { act(event); });
  }
  // Ctrl+PgDn and Ctrl+PgUp turn the page from anywhere, the grid included,
  // as Ctrl+Tab does outside the grid (QTabWidget's own key).
  for (const auto key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), this);
    shortcut->setContext(Qt::WindowShortcut);
    // With two pages, 1 - index is the other one, so both keys do the same. The change of tab
    // reaches the model through the currentChanged connection made in the constructor.
    connect(shortcut, &QShortcut::activated, this,
            [this] { pages_->setCurrentIndex(1 - pages_->currentIndex()); });
  }
}

// The exception is caught here because it must not pass through Qt's event loop. The model takes
// it in fail(), and run_check_driver() rethrows what fault() holds after the dialog has ended.
void CheckCorrectView::act(const std::function<void()>& event, bool focus) {
  try {
    event();
  } catch (...) {
    model_.fail(std::current_exception());
  }
  // Tested before anything is drawn: once the model is closed, the dialog ends without showing its
  // state again.
  if (model_.closed()) {
    QDialog::accept();
    return;
  }
  show_state(focus);
}

// Sets the widgets from the model. The grid comes first, since the current cell can be placed only
// when the rows are loaded, and the focus last, when the right tab and button row are in front.
void CheckCorrectView::show_state(bool focus) {
  syncing_ = true;
  // A changed revision has the grid reloaded; with the same one its cells are only refreshed.
  // shown_revision_ remembers the revision last loaded.
  if (model_.view_revision() != shown_revision_) {
    shown_revision_ = model_.view_revision();
    cells_->reload();
  } else {
    cells_->refresh();
  }
  if (const auto row = model_.current_row()) {
    const auto at = cells_->index(static_cast<int>(*row), model_.current_column());
    grid_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    // Before the window has its size every cell looks out of sight.
    if (grid_->isVisible()) grid_->scrollTo(at);
  } else {
    grid_->selectionModel()->clear();
  }
  // setText() also resets isModified(), so leaving a box the user has not touched since sends
  // nothing to the model.
  unit_box_->setText(to_qstring(model_.unit_box()));
  article_box_->setText(to_qstring(model_.article_box()));
  unit_error_->setVisible(model_.unit_error_shown());
  article_error_->setVisible(model_.article_error_shown());
  skip_label_->setVisible(model_.skip_label_shown());
  const auto reason = model_.skip_reason_shown();
  skip_reason_->setText(to_qstring(reason));
  skip_reason_->setVisible(!reason.empty());
  deletion_label_->setVisible(model_.deletion_label_shown());
  duplicate_label_->setVisible(model_.duplicate_label_shown());
  for (int k = 1; k <= model_.rule_label_count(); ++k)
    rule_labels_[static_cast<std::size_t>(k - 1)]->setVisible(model_.rule_label_shown(k));
  // Qt ignores unchecking the checked button of an exclusive group, yet the loop ends right: going
  // from view 0 to 2, the uncheck of 0 has no effect, and checking 2 then releases 0.
  for (std::size_t i = 0; i < view_options_.size(); ++i)
    view_options_[i]->setChecked(static_cast<std::size_t>(model_.view()) == i);
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setVisible(model_.button_shown(model_.buttons()[i].button));
  button_stack_->setCurrentIndex(model_.search_shown() ? 1 : 0);
  // Written only when different, because setText() would move the cursor to the end of a box in
  // use.
  for (const auto& [box, text] : {std::pair{search_unit_, &model_.search_unit()},
                                  std::pair{search_article_, &model_.search_article()}})
    if (box->text() != to_qstring(*text)) box->setText(to_qstring(*text));
  pages_->setCurrentIndex(model_.page() - 1);
  // No listing chosen means no button checked, which an exclusive group does not allow;
  // exclusivity is lifted for the moment of clearing.
  if (!model_.listing()) {
    listing_group_->setExclusive(false);
    for (auto* radio : listing_options_) radio->setChecked(false);
    listing_group_->setExclusive(true);
  }
  // Edits in cells and code boxes and moves in the grid pass false, so the cursor stays where the
  // user put it.
  if (focus) {
    switch (model_.focus()) {
      case CheckCorrectModel::Focus::Grid:
        grid_->setFocus();
        break;
      case CheckCorrectModel::Focus::SearchUnit:
        search_unit_->setFocus();
        break;
      case CheckCorrectModel::Focus::PageTwoExit:
        page_two_exit_->setFocus();
        break;
    }
  }
  syncing_ = false;
}

// Replaces QDialog's handling of Escape and the close box. close_box() runs only if the model is
// not closed yet, and a failure in it is handed to fail() while the dialog still ends, so the
// driver gets control back and can rethrow it.
void CheckCorrectView::reject() {
  if (!model_.closed()) {
    try {
      model_.close_box();
    } catch (...) {
      model_.fail(std::current_exception());
    }
  }
  QDialog::reject();
}

ui::ViewEntry check_correct_view() {
  return ui::view_of<CheckCorrectView, CheckCorrectModel>();
}

}  // namespace th::checking
