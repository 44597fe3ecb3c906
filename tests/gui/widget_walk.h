#pragma once
// What a keyboard user and a screen reader meet in a window: the controls
// that a screen reader would read without a name, and the access keys that no
// keyboard can type. Header-only, for the view tests.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace th::test {

/// A control: a widget the focus can reach, not one of the parts that Qt
/// builds inside a combo box, a spin box or an item view.
inline bool is_control(const QWidget& w) {
  if (w.focusPolicy() == Qt::NoFocus) return false;
  for (const QWidget* p = w.parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p))
      return false;
  return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
         qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
         qobject_cast<const QAbstractItemView*>(&w) || qobject_cast<const QTabBar*>(&w);
}

/// The object names (or class names) of the controls of window whose
/// accessible name is empty, as NVDA or Orca would find it.
inline QStringList unnamed_controls(QWidget& window) {
  QStringList out;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!is_control(*w)) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
      out << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                        : w->objectName());
  }
  return out;
}

/// The controls of window with a tooltip that a screen reader would not read.
inline QStringList undescribed_tooltips(QWidget& window) {
  QStringList out;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!is_control(*w) || w->toolTip().isEmpty()) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    if (!face || face->text(QAccessible::Description).isEmpty()) out << w->objectName();
  }
  return out;
}

/// The captions whose access key no keyboard has: the character after a
/// single "&" is neither an ASCII letter nor a digit ("&Điều" is one).
inline QStringList untypable_access_keys(QWidget& window) {
  QStringList captions;
  for (const auto* b : window.findChildren<QAbstractButton*>()) captions << b->text();
  for (const auto* l : window.findChildren<QLabel*>())
    if (l->buddy()) captions << l->text();
  for (const auto* t : window.findChildren<QTabBar*>())
    for (int i = 0; i < t->count(); ++i) captions << t->tabText(i);
  QStringList out;
  for (const QString& c : captions)
    for (qsizetype i = 0; i + 1 < c.size(); ++i) {
      if (c[i] != u'&') continue;
      if (c[i + 1] == u'&') {
        ++i;
        continue;
      }
      const char16_t k = c[i + 1].unicode();
      if (!((k >= u'0' && k <= u'9') || (k >= u'a' && k <= u'z') || (k >= u'A' && k <= u'Z')))
        out << c;
    }
  return out;
}

}  // namespace th::test
