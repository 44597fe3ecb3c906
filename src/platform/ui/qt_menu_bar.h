#pragma once
// The Qt form of a menu bar of the system: pads, popups, submenus and
// separators whose leading number is the access key.
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/ui.h"

class QMenuBar;
class QWidget;

namespace th::ui {

/// The caption Qt shows for a menu text: "&" before its access digit, which is
/// the first character ("&1. Cập nhật dữ liệu") or, for "4.1." items, the digit
/// after "4." ("4.&1. Phần IA: …"); a literal "&" is doubled.
QString access_key_caption(std::string_view text);

/// A new menu bar with the pads of bar. A chosen command reaches dispatch only
/// once the signal of its action has returned, because a command usually
/// replaces this very menu bar and opens modal dialogs.
QMenuBar* build_menu_bar(const MenuBar& bar, std::function<void(const std::string&)> dispatch,
                         QWidget* parent);

}  // namespace th::ui
