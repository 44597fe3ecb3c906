/*
 * Shows the rules of a RuleMaintenanceModel on two tab pages, one with boxes and buttons for a
 * single rule, the other a grid edited in place. User events go through act, which first hands the
 * model text typed in the boxes, runs the event, then has show_state rewrite the widgets from the
 * model. Both tables share one RuleGridQtModel, which keeps no copy of the rules and sends cell
 * edits back through act. The flag syncing_ stops signals raised by the view's own updates from
 * reaching the model as user events.
 */
#include "checking/rule_maintenance_view.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ui/qt_dialog_frame.h"
#include "platform/ui/qt_strings.h"

namespace th::checking {

using ui::to_qstring;

// The rules in the order of sothutu for the grid of page 2 and the results
// table of page 1: the deletion mark, the number, the rule, the dry run.
class RuleGridQtModel : public QAbstractTableModel {
 public:
  // The values are the column positions in both tables. kColumns is their number, so a new column
  // goes before it and needs its own case in data and headerData.
  enum Column { kMark = 0, kNumber = 1, kRule = 2, kTrial = 3, kColumns = 4 };
  using Edit = std::function<bool(std::size_t, int, std::string_view)>;

  RuleGridQtModel(const RuleMaintenanceModel& model, Edit edit, QObject* parent)
      : QAbstractTableModel(parent), model_(model), edit_(std::move(edit)) {}
  // The table is flat: a valid parent is a cell, and cells have no children.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(model_.row_count());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : kColumns;
  }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    const auto base = QAbstractTableModel::flags(index);
    return index.column() == kNumber || index.column() == kRule ? base | Qt::ItemIsEditable : base;
  }
  // Emits no dataChanged itself: the edit callback ends in show_state, which refreshes or resets
  // the whole model. A false result tells the delegate that nothing was written. Columns other
  // than the number count as the rule, which holds because flags makes only those two editable.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole) return false;
    const int column = index.column() == kNumber ? RuleMaintenanceModel::kSequenceColumn
                                                 : RuleMaintenanceModel::kRuleColumn;
    return edit_(static_cast<std::size_t>(index.row()), column, ui::to_utf8(value.toString()));
  }
  // A reset also drops the current index and selection of both tables, so show_state sets them
  // again afterwards.
  void reload() {
    beginResetModel();
    endResetModel();
  }
  // Repaints all cells but keeps selection and scroll position, so it fits only while the set of
  // rows is the same. With 3 rows it reports (0, 0) to (2, 3); with none there is no valid index
  // to report.
  void refresh() {
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumns - 1));
  }

 private:
  // Read afresh at each call of data, so the referenced model has to outlive this object.
  const RuleMaintenanceModel& model_;
  Edit edit_;
};

QVariant RuleGridQtModel::data(const QModelIndex& index, int role) const {
  const auto row = static_cast<std::size_t>(index.row());
  switch (index.column()) {
    case kMark:
      if (role == Qt::BackgroundRole)
        return QColor(model_.row_deleted(row) ? Qt::black : Qt::white);
      if (role == Qt::ToolTipRole) return to_qstring("Kích chuột để đánh dấu xoá hoặc bỏ dấu");
      return {};
    case kNumber:
      if (role == Qt::DisplayRole || role == Qt::EditRole)
        return to_qstring(model_.cell_text(row, RuleMaintenanceModel::kSequenceColumn));
      if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case kRule: {
      if (role == Qt::DisplayRole || role == Qt::EditRole)
        return to_qstring(model_.cell_text(row, RuleMaintenanceModel::kRuleColumn));
      if (role == Qt::FontRole) return QFontDatabase::systemFont(QFontDatabase::FixedFont);
      // Leaves before row_fault is asked, as views call data for many roles at each painting and
      // only the tooltip and the background need the fault.
      if (role != Qt::ToolTipRole && role != Qt::BackgroundRole) return {};
      const std::string fault = model_.row_fault(row);
      if (fault.empty()) return {};
      if (role == Qt::ToolTipRole) return to_qstring(fault);
      return QColor(255, 224, 224);
    }
    case kTrial: {
      const auto trial = model_.trial_text(row);
      if (!trial) return {};
      // A text of digits alone, such as "12", is a count and goes to the right like a number; one
      // with any other character is a message, shown in red and left-aligned. The tooltip gives
      // the full text where the column cuts it.
      const bool count = trial->find_first_not_of("0123456789") == std::string::npos;
      if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return to_qstring(*trial);
      if (role == Qt::ForegroundRole && !count) return QColor(0xc0, 0, 0);
      if (role == Qt::TextAlignmentRole && count) return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    }
    default:
      return {};
  }
}

QVariant RuleGridQtModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Rows count from 0 in Qt and from 1 on screen: section 0 is headed 1.
  if (orientation == Qt::Vertical) return section + 1;
  switch (section) {
    case kNumber:
      return to_qstring("Số thứ tự");
    case kRule:
      return to_qstring("Quy tắc");
    case kTrial:
      return to_qstring("Thử trên số liệu");
    default:
      return QString();
  }
}

namespace {

// One button of page 1. Its place in kButtons is also its place in the events of make_page_one and
// in buttons_, so the three must be reordered together; key stays empty for the buttons whose
// caption carries an access key.
struct ButtonText {
  const char* name;
  const char* caption;  // with Qt's mnemonic mark before the access key
  const char* tooltip;
  QKeyCombination key = {};  // of the arrows, whose captions have no letter to underline
};

// The eight buttons of page 1 in their order.
const std::array<ButtonText, 8> kButtons = {{
    {"nextPushButton", ">", "Bản ghi tiếp theo", Qt::ALT | Qt::Key_Right},
    {"previousPushButton", "<", "Bản ghi trước", Qt::ALT | Qt::Key_Left},
    {"lastPushButton", ">l", "Đến bản ghi cuối", Qt::ALT | Qt::Key_End},
    {"firstPushButton", "l<", "Đến bản ghi đầu", Qt::ALT | Qt::Key_Home},
    {"deletePushButton", "&Xoá", "Đánh dấu xoá bản ghi"},
    {"recallPushButton", "&Khôi phục", "Khôi phục bản ghi có đánh dấu xoá"},
    {"savePushButton", "&Lưu lại, thoát", "Lưu sự cập nhật (loại bỏ bản ghi có dấu xóa) rồi thoát"},
    {"addPushButton", "&Thêm qui tắc", "Thêm qui tắc kiểm tra mới"},
}};

constexpr const char* kGridNote =
    "Cột trước cột 'Số thứ tự' thể hiện trạng thái \"đánh dấu xoá\": nếu có mầu đen là bản ghi "
    "có đánh dấu xoá (và ngược lại), khi kích mouse vào thì sẽ thay đổi trạng thái này. ";

// A fault line keeps its room, two lines, while it is hidden: the buttons
// under it do not jump when it comes and goes.
QLabel* fault_label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setWordWrap(true);
  // Plain text, so that characters like < and & in a message are shown as they are and not taken
  // for markup.
  l->setTextFormat(Qt::PlainText);
  l->setStyleSheet("QLabel { color: #c00000; }");
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setMinimumHeight(2 * l->fontMetrics().lineSpacing());
  QSizePolicy policy = l->sizePolicy();
  // Qt gives a hidden widget no room in a layout unless its size policy says so.
  policy.setRetainSizeWhenHidden(true);
  l->setSizePolicy(policy);
  l->hide();
  return l;
}

}  // namespace

RuleMaintenanceView::RuleMaintenanceView(RuleMaintenanceModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(to_qstring(model_.title()));
  setSizeGripEnabled(true);
  ui::fit_to_screen(*this, 170, 44);
  setWindowState(windowState() | Qt::WindowMaximized);
  // Made before the pages, because make_rule_table hands it to both tables.
  rules_ = new RuleGridQtModel(
      model_,
      [this](std::size_t row, int column, std::string_view text) {
        bool written = false;
        // act runs the lambda before it returns, so capturing the locals by reference is sound. If
        // set_cell throws, act passes the failure to the model and written stays false. The focus
        // is left alone, so that editing goes on in the grid.
        act([&] { written = model_.set_cell(row, column, text); }, false);
        return written;
      },
      this);
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("pageTabWidget");
  pages_->addTab(make_page_one(), to_qstring("Cập nhật qui tắc"));
  pages_->addTab(make_page_two(), to_qstring("Xem / sửa trực tiếp danh sách"));
  layout->addWidget(pages_);
  // Connected after the tabs are added, since adding the first one already emits currentChanged.
  // The syncing_ test ignores the page changes show_state makes itself, which would otherwise
  // enter the page a second time.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    if (syncing_) return;
    act([this, page] { page == 0 ? model_.enter_page_one() : model_.enter_page_two(); });
  });
  // findChildren sees only the widgets that exist now, so this comes after both pages are built.
  // The filter on each of them is what makes the Ctrl keys work wherever the focus is.
  for (auto* w : findChildren<QWidget*>()) w->installEventFilter(this);
  show_state(true);
}

QWidget* RuleMaintenanceView::make_page_one() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);

  auto* numbers = new QHBoxLayout;
  auto* sequence_label = new QLabel(to_qstring("Số thứ tự (1, 2,...):"), page);
  numbers->addWidget(sequence_label);
  sequence_box_ = new QLineEdit(page);
  sequence_box_->setObjectName("sequenceLineEdit");
  sequence_box_->setMaximumWidth(sequence_box_->fontMetrics().averageCharWidth() * 10);
  sequence_label->setBuddy(sequence_box_);
  numbers->addWidget(sequence_box_);
  numbers->addSpacing(24);
  position_ = new QLabel(page);
  position_->setObjectName("positionLabel");
  numbers->addWidget(position_);
  numbers->addSpacing(24);
  deleted_ = new QLabel(to_qstring("Đánh dấu xoá"), page);
  deleted_->setObjectName("deletedLabel");
  deleted_->setStyleSheet("QLabel { color: #c00000; font-weight: bold; }");
  numbers->addWidget(deleted_);
  numbers->addStretch();
  v->addLayout(numbers);

  auto* rule_row = new QHBoxLayout;
  auto* rule_label = new QLabel(to_qstring("Quy tắc"), page);
  rule_row->addWidget(rule_label);
  rule_box_ = new QLineEdit(page);
  rule_box_->setObjectName("ruleLineEdit");
  rule_box_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  rule_box_->setMaxLength(static_cast<int>(model_.rule_width()));
  rule_label->setBuddy(rule_box_);
  rule_row->addWidget(rule_box_, 1);
  v->addLayout(rule_row);
  rule_fault_ = fault_label(page, "ruleFaultLabel");
  v->addWidget(rule_fault_);
  // Enter walks through the entry: number, rule, then the add button. Moving the focus raises
  // FocusOut, so eventFilter hands the text to the model, and show_state may then put the focus
  // where the model wants it.
  connect(sequence_box_, &QLineEdit::returnPressed, this,
          [this] { rule_box_->setFocus(Qt::TabFocusReason); });
  // Index 7 is the add button. buttons_ is filled further down, but the lambda reads it only when
  // Enter is pressed.
  connect(rule_box_, &QLineEdit::returnPressed, this,
          [this] { buttons_[7]->setFocus(Qt::TabFocusReason); });

  auto* buttons = new QHBoxLayout;
  // In the order of kButtons: entry i is run by button i.
  const std::array<std::function<void()>, 8> events = {
      [this] { model_.next(); },           [this] { model_.previous(); },
      [this] { model_.last(); },           [this] { model_.first(); },
      [this] { model_.mark_deleted(); },   [this] { model_.unmark_deleted(); },
      [this] { model_.save_and_leave(); }, [this] { model_.add_rule(); }};
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    auto* b = new QPushButton(to_qstring(kButtons[i].caption), page);
    b->setObjectName(kButtons[i].name);
    b->setToolTip(to_qstring(kButtons[i].tooltip));
    // In a dialog, push buttons are auto-default, and Enter in a line edit would click one of them
    // instead of just moving on to the next field.
    b->setAutoDefault(false);
    // The first four are the arrows: they get a shortcut here because their captions have no
    // access key.
    if (i < 4) {
      b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("l<")) * 3);
      b->setShortcut(QKeySequence(kButtons[i].key));
      // A screen reader reads what the arrow does and its key, not the arrow.
      b->setAccessibleName(to_qstring(kButtons[i].tooltip) + QStringLiteral(" (") +
                           QKeySequence(kButtons[i].key).toString(QKeySequence::NativeText) +
                           QStringLiteral(")"));
    }
    buttons_[i] = b;
    buttons->addWidget(b);
    // The event is copied into the slot, as the array of events ends with this function.
    connect(b, &QPushButton::clicked, this, [this, event = events[i]] { act(event); });
  }
  buttons->addSpacing(24);
  buttons->addWidget(make_try_button(page, "tryPushButton"));
  buttons->addStretch();
  v->addLayout(buttons);

  results_ = make_rule_table(page, "resultsTableView", false);
  results_->setAccessibleName(to_qstring("Quy tắc và kết quả thử"));
  v->addWidget(results_, 2);
  // The panel stores its label and list in slot 0; page 2 uses slot 1, and show_state fills both
  // in one loop.
  v->addWidget(make_trial_panel(page, summaries_[0], flagged_[0]), 1);
  return page;
}

QWidget* RuleMaintenanceView::make_page_two() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  grid_ = make_rule_table(page, "rulesTableView", true);
  grid_->setAccessibleName(to_qstring("Các quy tắc kiểm tra"));
  top->addWidget(grid_, 1);
  auto* note = new QLabel(to_qstring(kGridNote), page);
  note->setObjectName("noteLabel");
  note->setWordWrap(true);
  note->setFixedWidth(note->fontMetrics().averageCharWidth() * 34);
  note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  top->addWidget(note);
  v->addLayout(top, 2);
  row_fault_ = fault_label(page, "rowFaultLabel");
  v->addWidget(row_fault_);
  auto* row = new QHBoxLayout;
  row->addWidget(make_try_button(page, "tryPageTwoPushButton"));
  row->addStretch();
  v->addLayout(row);
  v->addWidget(make_trial_panel(page, summaries_[1], flagged_[1]), 1);
  // Pressing on a row that is not current first runs choose_row through currentChanged; the click
  // that follows then toggles the mark. Clicks in other columns only choose.
  connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& at) {
    if (at.column() == RuleGridQtModel::kMark)
      act([this, row = static_cast<std::size_t>(at.row())] { model_.toggle_mark(row); }, false);
  });
  return page;
}

QPushButton* RuleMaintenanceView::make_try_button(QWidget* parent, const char* name) {
  auto* b = new QPushButton(to_qstring("T&hử trên số liệu"), parent);
  b->setObjectName(name);
  b->setToolTip(to_qstring(
      "Chạy các quy tắc như đang có trên tệp số liệu hiện hành, không thay đổi tệp số liệu"));
  b->setAutoDefault(false);
  // The dry run keeps the focus where it is, and act flushes the boxes first, so a rule still
  // being typed is tried as it stands.
  connect(b, &QPushButton::clicked, this, [this] { act([this] { model_.try_on_data(); }, false); });
  return b;
}

// Builds a table over the shared rules_. The editable one works by cells and opens an editor on
// typing, double click or the edit key; the other selects rows and never edits.
QTableView* RuleMaintenanceView::make_rule_table(QWidget* parent, const char* name, bool editable) {
  auto* table = new QTableView(parent);
  table->setObjectName(name);
  table->setModel(rules_);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setSelectionBehavior(editable ? QAbstractItemView::SelectItems
                                       : QAbstractItemView::SelectRows);
  table->setEditTriggers(editable
                             ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setDefaultSectionSize(22);
  const int chars = table->fontMetrics().averageCharWidth();
  table->setColumnWidth(RuleGridQtModel::kMark, table->fontMetrics().height() + 4);
  table->setColumnWidth(RuleGridQtModel::kNumber, 10 * chars);
  table->setColumnWidth(RuleGridQtModel::kTrial, 48 * chars);
  table->horizontalHeader()->setSectionResizeMode(RuleGridQtModel::kRule, QHeaderView::Stretch);
  // Must follow setModel, which gives the table a new selection model. Moves made by show_state
  // are skipped through syncing_; without that, showing the current row would choose it again and
  // start another update.
  connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex&) {
            if (syncing_ || !now.isValid()) return;
            act([this, row = static_cast<std::size_t>(now.row())] { model_.choose_row(row); },
                false);
          });
  return table;
}

// Fills the caller's two pointers and returns the box to put in a layout.
QWidget* RuleMaintenanceView::make_trial_panel(QWidget* parent, QLabel*& summary,
                                               QTreeWidget*& flagged) {
  auto* box = new QWidget(parent);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  summary = new QLabel(box);
  summary->setObjectName("trialSummaryLabel");
  summary->setWordWrap(true);
  summary->setTextFormat(Qt::PlainText);
  summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  v->addWidget(summary);
  // The caption and the list share a widget of their own, so that show_trial can hide both
  // together through the list's parent.
  auto* list = new QWidget(box);
  auto* lv = new QVBoxLayout(list);
  lv->setContentsMargins(0, 0, 0, 0);
  auto* caption =
      new QLabel(to_qstring("Những bản ghi đầu tiên mà quy tắc đang chọn báo sai:"), list);
  lv->addWidget(caption);
  flagged = new QTreeWidget(list);
  flagged->setObjectName("flaggedTreeWidget");
  flagged->setAccessibleName(caption->text());
  flagged->setRootIsDecorated(false);
  flagged->setColumnCount(4);
  // The relation's rules examine articles, as those of a form without a number do.
  const tables::Form* form = tables::find_form(model_.target().form);
  // When find_form knows no form for the target, the first form supplies the label of the code
  // column.
  flagged->setHeaderLabels({to_qstring("Bản ghi"), to_qstring("Đơn vị"),
                            to_qstring((form ? *form : tables::forms().front()).key_label()),
                            to_qstring("Giá trị các trường của quy tắc")});
  const int chars = flagged->fontMetrics().averageCharWidth();
  flagged->setColumnWidth(0, 10 * chars);
  flagged->setColumnWidth(1, 10 * chars);
  flagged->setColumnWidth(2, 11 * chars);
  lv->addWidget(flagged, 1);
  v->addWidget(list, 1);
  return box;
}

bool RuleMaintenanceView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // An exact match: Ctrl+Shift+End, for one, is left to the widget, so text can still be
    // selected with it in a box.
    if (key->modifiers() == Qt::ControlModifier) {
      std::function<void()> action;
      switch (key->key()) {
        case Qt::Key_Home:
          action = [this] { model_.first(); };
          break;
        case Qt::Key_End:
          action = [this] { model_.last(); };
          break;
        case Qt::Key_T:
          action = [this] { model_.mark_deleted(); };
          break;
        case Qt::Key_U:
          action = [this] { model_.unmark_deleted(); };
          break;
        default:
          break;
      }
      if (action) {
        // Returning true keeps the key from the widget, which might otherwise also move its own
        // cursor or selection.
        act(action);
        return true;
      }
    }
  }
  // Leaving a box is leaving it for another widget of the dialog, not the
  // window losing the focus to a message box.
  if (event->type() == QEvent::FocusOut && !syncing_ &&
      (watched == sequence_box_ || watched == rule_box_)) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A box is read-only while there is no current rule, and then it has no text to hand over.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        !sequence_box_->isReadOnly()) {
      // Taken before act, whose show_state rewrites the box.
      const std::string text = ui::to_utf8(static_cast<QLineEdit*>(watched)->text());
      const bool sequence = watched == sequence_box_;
      syncing_ = true;  // the boxes are flushed by this very event
      act([&] { sequence ? model_.leave_sequence_box(text) : model_.leave_rule_box(text); });
    }
  }
  // The filter runs before the widget's own handling, so a box that lost the focus still gets its
  // FocusOut after act has updated it. This is why mark_fault has to wait for the event loop.
  return QDialog::eventFilter(watched, event);
}

// Hands over only text that differs from the model's. A box already left through FocusOut has been
// rewritten from the model, so the button click that took its focus does not deliver the same text
// twice; a Ctrl key, which leaves the focus in the box, does need this.
void RuleMaintenanceView::flush_boxes() {
  if (sequence_box_->isReadOnly()) return;
  const std::string sequence = ui::to_utf8(sequence_box_->text());
  const std::string rule = ui::to_utf8(rule_box_->text());
  if (sequence != model_.sequence_box()) model_.leave_sequence_box(sequence);
  if (rule != model_.rule_box()) model_.leave_rule_box(rule);
}

// The flush and the event share one try block: if the flush fails, the event is not run.
// Exceptions stop here because Qt does not support throwing them through its event loop.
void RuleMaintenanceView::act(const std::function<void()>& event, bool focus) {
  try {
    if (!syncing_) flush_boxes();
    event();
  } catch (...) {
    model_.fail(std::current_exception());
  }
  // Cleared after a failure too, or later events of the user would be ignored. eventFilter sets
  // the flag before calling act and relies on this line.
  syncing_ = false;
  // An event such as saving may close the model; the dialog then ends without showing its state
  // again.
  if (model_.closed()) {
    QDialog::accept();
    return;
  }
  show_state(focus);
}

void RuleMaintenanceView::show_state(bool focus) {
  // The setters below emit their signals at once and move the focus, so the flag must stay set
  // until the last of them has returned.
  syncing_ = true;
  // A new revision means the rows themselves may differ, which dataChanged cannot announce, so the
  // model is reset; otherwise the milder refresh keeps the selection.
  if (model_.rows_revision() != shown_revision_) {
    shown_revision_ = model_.rows_revision();
    rules_->reload();
  } else {
    rules_->refresh();
  }
  const bool on_rule = model_.current_record().has_value();
  sequence_box_->setReadOnly(!on_rule);
  rule_box_->setReadOnly(!on_rule);
  sequence_box_->setText(to_qstring(model_.sequence_box()));
  rule_box_->setText(to_qstring(model_.rule_box()));
  // setText leaves the cursor at the end; position 0 shows the beginning of a rule longer than the
  // box.
  rule_box_->setCursorPosition(0);
  position_->setText(to_qstring(model_.position_text()));
  deleted_->setVisible(model_.current_deleted());
  const std::string fault = model_.rule_fault();
  rule_fault_->setText(to_qstring("Công thức có lỗi: " + fault));
  rule_fault_->setVisible(!fault.empty());
  const auto row = model_.current_row();
  row_fault_->setText(rule_fault_->text());
  row_fault_->setVisible(!fault.empty());
  for (auto* table : {results_, grid_}) {
    if (row) {
      // The grid keeps the column the user is in, so moving down the numbers does not jump to the
      // rules. After a reset it has no current index and falls back to the rule, which page 1 uses
      // throughout.
      const int column = table == grid_ && table->currentIndex().isValid()
                             ? table->currentIndex().column()
                             : RuleGridQtModel::kRule;
      const auto at = rules_->index(static_cast<int>(*row), column);
      table->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
      // Scrolled to the row only: the marks stay in sight.
      if (table->isVisible()) table->scrollTo(rules_->index(at.row(), RuleGridQtModel::kMark));
    } else {
      table->selectionModel()->clear();
    }
  }
  for (std::size_t i = 0; i < summaries_.size(); ++i) show_trial(summaries_[i], flagged_[i]);
  // The model counts pages from 1 and the tab widget from 0: page 2 is index 1.
  pages_->setCurrentIndex(model_.page() - 1);
  // Without focus, as after a cell edit, a mark click or a dry run, the user stays where he was.
  if (focus) {
    switch (model_.focus()) {
      case RuleMaintenanceModel::Focus::SequenceBox:
        sequence_box_->setFocus();
        sequence_box_->selectAll();
        break;
      case RuleMaintenanceModel::Focus::RuleBox:
        rule_box_->setFocus();
        break;
      case RuleMaintenanceModel::Focus::AddButton:
        buttons_[7]->setFocus();
        break;
      case RuleMaintenanceModel::Focus::Grid:
        grid_->setFocus();
        break;
    }
  }
  // After the focus events now under way: a line edit losing the focus drops
  // its selection.
  QTimer::singleShot(0, this, [this] { mark_fault(); });
  syncing_ = false;
}

void RuleMaintenanceView::mark_fault() {
  const auto place = model_.rule_fault_place();
  // This runs from a timer, so the user may have typed meanwhile; the place is good only for the
  // text the model checked.
  if (!place || rule_box_->text() != to_qstring(model_.rule_box())) return;
  // The place counts from 0: for 5 the cursor stands before the sixth character, or that character
  // is selected.
  const int at = static_cast<int>(*place);
  if (rule_box_->hasFocus())
    rule_box_->setCursorPosition(at);
  else
    rule_box_->setSelection(at, 1);
}

void RuleMaintenanceView::show_trial(QLabel* summary, QTreeWidget* flagged) {
  summary->setText(to_qstring(model_.dry_run_summary()));
  summary->setVisible(model_.dry_run().has_value());
  // Deletes the items of the previous rule; the tree owns the ones created below.
  flagged->clear();
  const RuleTrial* trial = model_.current_trial();
  // The caption and list appear only when the current rule has a trial with flagged records. The
  // summary above depends on the dry run alone, so it can stand without them.
  flagged->parentWidget()->setVisible(trial && !trial->first.empty());
  if (!trial) return;
  for (const auto& f : trial->first)
    new QTreeWidgetItem(flagged, {QString::number(f.recno), to_qstring(f.unit), to_qstring(f.code),
                                  to_qstring(f.values)});
}

// Unlike act, it does not show the state again, as the window is going away. Text still in the
// boxes reaches the model before close_box; a failure is reported through fail and the dialog
// closes all the same. A model already closed is not closed twice.
void RuleMaintenanceView::reject() {
  if (!model_.closed()) {
    try {
      flush_boxes();
      model_.close_box();
    } catch (...) {
      model_.fail(std::current_exception());
    }
  }
  QDialog::reject();
}

ui::ViewEntry rule_maintenance_view() {
  return ui::view_of<RuleMaintenanceView, RuleMaintenanceModel>();
}

}  // namespace th::checking
