#include "platform/ui/qt_file_dialog.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

namespace th::ui {

namespace {

// QFileSystemModel writes dates in the system's locale ("3 Jan 2027
// 09:13:12" on an English system); the program writes them day/month/year,
// as the offices do.
class VietnameseDates : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  static constexpr int kDateColumn = 3;

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole && index.column() == kDateColumn) {
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
        return files->lastModified(mapToSource(index)).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    }
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

void prepare_file_dialog(QFileDialog& dialog) {
  // Qt's own dialog everywhere, so that its columns and dates are the program's.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setProxyModel(new VietnameseDates(&dialog));
  dialog.resize(900, 520);
  // The places at the left show their names whole.
  if (auto* places = dialog.findChild<QWidget*>(QStringLiteral("sidebar")))
    places->setMinimumWidth(150);
  if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < header->count(); ++c)
      header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  }
}

}  // namespace th::ui
