/*
 * Turns a menu description into Qt widgets: a pad with items becomes a menu, filled recursively,
 * and a pad without items becomes a plain action. Triggering an action queues its command on the
 * event loop, and all actions share one copy of the dispatch function.
 */
#include "platform/ui/qt_menu_bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <memory>

#include "platform/ui/qt_strings.h"

namespace th::ui {

namespace {

using Dispatch = std::shared_ptr<const std::function<void(const std::string&)>>;

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool is_digit(QChar c) {
  return c >= u'0' && c <= u'9';
}

void connect_command(QAction* action, const MenuEntry& entry, const Dispatch& dispatch,
                     QMenuBar* bar) {
  // An entry without a command stays greyed out even when it is marked enabled.
  action->setEnabled(entry.enabled && !entry.command.empty());
  // The command and the shared pointer are captured by value, so neither depends on the caller's
  // MenuBar after building.
  QObject::connect(action, &QAction::triggered, bar, [bar, dispatch, command = entry.command] {
    // The bar as context: a command still queued when its bar is gone is dropped.
    QTimer::singleShot(0, bar, [dispatch, command] { (*dispatch)(command); });
  });
}

void fill_menu(QMenu* menu, const std::vector<MenuEntry>& items, const Dispatch& dispatch,
               QMenuBar* bar) {
  for (const MenuEntry& item : items) {
    // Tested first, so the text and items of a separator are ignored.
    if (item.separator) {
      menu->addSeparator();
    } else if (!item.items.empty()) {
      QMenu* submenu = menu->addMenu(access_key_caption(item.text));
      submenu->setEnabled(item.enabled);
      fill_menu(submenu, item.items, dispatch, bar);
    } else {
      connect_command(menu->addAction(access_key_caption(item.text)), item, dispatch, bar);
    }
  }
}

}  // namespace

QString access_key_caption(std::string_view text) {
  QString caption = to_qstring(text);
  // Doubled before the access mark goes in, or that mark would be doubled too and show as a
  // literal "&".
  caption.replace(u'&', QStringLiteral("&&"));
  if (caption.isEmpty() || !is_digit(caption[0])) return caption;
  // "4.1. X" passes and becomes "4.&1. X"; "4. X" has a space at index 2 and becomes "&4. X"; "12.
  // X" becomes "&12. X", with 1 as its key.
  const bool sub_number = caption.size() > 2 && caption[1] == u'.' && is_digit(caption[2]);
  caption.insert(sub_number ? 2 : 0, u'&');
  return caption;
}

QMenuBar* build_menu_bar(const MenuBar& bar, std::function<void(const std::string&)> dispatch,
                         QWidget* parent) {
  auto* menu_bar = new QMenuBar(parent);
  menu_bar->setObjectName(to_qstring(bar.name) + QStringLiteral("MenuBar"));
  const auto shared =
      std::make_shared<const std::function<void(const std::string&)>>(std::move(dispatch));
  for (const MenuEntry& pad : bar.pads) {
    if (pad.items.empty()) {
      // A pad that is itself a command: a click and Alt+digit both run it.
      auto* action = new QAction(access_key_caption(pad.text), menu_bar);
      connect_command(action, pad, shared, menu_bar);
      menu_bar->addAction(action);
    } else {
      QMenu* menu = menu_bar->addMenu(access_key_caption(pad.text));
      menu->menuAction()->setEnabled(pad.enabled);
      fill_menu(menu, pad.items, shared, menu_bar);
    }
  }
  return menu_bar;
}

}  // namespace th::ui
