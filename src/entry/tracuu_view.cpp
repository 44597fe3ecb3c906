#include "entry/tracuu_view.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/qt_strings.h"

namespace th::entry {

namespace {

// The lookup's rows as a list of two columns, code and name, decoded as the
// list asks for them.
class LookupListModel : public QAbstractTableModel {
 public:
  LookupListModel(const LookupRows& rows, QObject* parent)
      : QAbstractTableModel(parent), rows_(rows) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : 2;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) return {};
    const auto row = static_cast<std::size_t>(index.row());
    return ui::to_qstring(index.column() == 0 ? rows_.code(row) : rows_.name(row));
  }

 private:
  const LookupRows& rows_;
};

}  // namespace

TracuuView::TracuuView(TracuuModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), model_(model) {
  setWindowTitle(ui::to_qstring(TracuuModel::kTitle));
  setModal(true);

  list_ = new QTreeView(this);
  list_->setObjectName(QStringLiteral("codeTreeView"));
  list_->setAccessibleName(ui::to_qstring(TracuuModel::kTitle).trimmed());
  list_->setModel(new LookupListModel(model_.rows(), list_));
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setItemsExpandable(false);
  list_->setUniformRowHeights(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->header()->setStretchLastSection(false);
  // A code column of 16 average characters and a name column of 80, in the
  // list's font: about 100 and 500 pixels at the usual size.
  const int code_width = list_->fontMetrics().averageCharWidth() * 16;
  const int name_width = list_->fontMetrics().averageCharWidth() * 80;
  list_->setColumnWidth(0, code_width);
  list_->setColumnWidth(1, name_width);
  if (!model_.rows().empty()) list_->setCurrentIndex(list_->model()->index(0, 0));
  list_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  const int frame = 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
  resize(code_width + name_width + frame, list_->fontMetrics().lineSpacing() * 18);

  connect(list_, &QTreeView::doubleClicked, this,
          [this](const QModelIndex& index) { confirm(index.row()); });
}

// The lookup opens under the box whose code it looks up, so that neither the
// box nor the notice beside it, which says why the lookup opened, is covered.
void TracuuView::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  const QWidget* box = owner ? owner->focusWidget() : nullptr;
  const QScreen* shown = screen();
  if (!box || !shown) return;
  const QRect free = shown->availableGeometry();
  // A line of room under the box for its title bar, which a window manager
  // may draw above the position asked for.
  const int gap = 2 * box->fontMetrics().lineSpacing();
  QPoint at = box->mapToGlobal(QPoint(0, box->height() + gap));
  if (at.y() + height() > free.bottom())
    at.setY(box->mapToGlobal(QPoint(0, 0)).y() - frameGeometry().height() - gap);
  at.setX(std::clamp(at.x(), free.left(),
                     std::max(free.left(), free.right() - frameGeometry().width())));
  at.setY(std::clamp(at.y(), free.top(),
                     std::max(free.top(), free.bottom() - frameGeometry().height())));
  move(at);
}

bool TracuuView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (list_->currentIndex().isValid()) confirm(list_->currentIndex().row());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TracuuView::confirm(int row) {
  // An item not found has index -1, which the cast below would turn into a huge row number.
  if (row < 0) return;
  model_.choose(static_cast<std::size_t>(row));
  if (model_.chosen()) accept();
}

ui::ViewEntry tracuu_view() {
  return ui::view_of<TracuuView, TracuuModel>();
}

}  // namespace th::entry
