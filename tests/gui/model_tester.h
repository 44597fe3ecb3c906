#pragma once
// Qt's own checks of an item model (indexes, counts, parents, data of every
// role, and the signals around every change) for the Qt adapters the grids of
// the views show.
#include <QAbstractItemModel>
#include <QAbstractItemModelTester>

namespace th::test {

/// Checks model for as long as it lives; a broken contract ends the test
/// program with Qt's message.
inline void test_item_model(QAbstractItemModel* model) {
  new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
}

}  // namespace th::test
