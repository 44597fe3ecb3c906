#include "entry/tracuu_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/qt_strings.h"

namespace th::entry {

TracuuView::TracuuView(TracuuModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), model_(model) {
  setWindowTitle(ui::to_qstring(TracuuModel::kTitle));
  setModal(true);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("codeTreeWidget"));
  list_->setAccessibleName(ui::to_qstring(TracuuModel::kTitle).trimmed());
  list_->setColumnCount(2);
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->header()->setStretchLastSection(false);
  // A code column of 16 average characters and a name column of 80, in the
  // list's font: about 100 and 500 pixels at the usual size.
  const int code_width = list_->fontMetrics().averageCharWidth() * 16;
  const int name_width = list_->fontMetrics().averageCharWidth() * 80;
  list_->setColumnWidth(0, code_width);
  list_->setColumnWidth(1, name_width);
  for (const LookupRow& row : model_.rows())
    new QTreeWidgetItem(list_, {ui::to_qstring(row.code), ui::to_qstring(row.name)});
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
  list_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  const int frame = 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
  resize(code_width + name_width + frame, list_->fontMetrics().lineSpacing() * 18);

  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { confirm(list_->indexOfTopLevelItem(item)); });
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
      if (QTreeWidgetItem* item = list_->currentItem()) confirm(list_->indexOfTopLevelItem(item));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TracuuView::confirm(int row) {
  if (row < 0) return;
  model_.choose(static_cast<std::size_t>(row));
  if (model_.chosen()) accept();
}

ui::ViewEntry tracuu_view() {
  return ui::view_of<TracuuView, TracuuModel>();
}

}  // namespace th::entry
