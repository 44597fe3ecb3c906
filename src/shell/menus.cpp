/*
 * Builds the menu bars as nested entries and puts the requested one on the window. A bar comes
 * from menu_bar with every entry enabled; show_menu then has enable_landed grey out what cannot
 * run and collect the item texts, and hands the bar over with a callback that passes the chosen
 * command id to dispatch. The command ids are thus the only link between a menu item and the code
 * it starts. menu_of_form picks the bar that belongs to a form number.
 */
#include "shell/menus.h"

#include <algorithm>
#include <map>

#include "shell/commands.h"
#include "tables/forms.h"

namespace th::shell {

namespace {

using ui::MenuEntry;

// The last two values are the separator and enabled flags. A plain item carries a command and no
// children, which is how enable_landed tells it from a submenu.
MenuEntry item(std::string text, std::string command) {
  return {std::move(text), std::move(command), {}, false, true};
}
// The command stays empty: a submenu runs nothing itself, and enable_landed derives its state from
// its children.
MenuEntry popup(std::string text, std::vector<MenuEntry> items) {
  return {std::move(text), {}, std::move(items), false, true};
}

ui::MenuBar main_bar() {
  return {"main",
          {item("1. Chọn: Đơt TK - Mẫu biểu", "thoat_mainsobieu"),
           popup("2. Hệ thống",
                 {item("1. Cập nhật kỳ hạn thống kê", "capnhat_kythongke"), MenuEntry::line(),
                  popup("2. In mẫu biểu",
                        {item("1. Biểu 01A", "inmau_01a"), item("2. Biểu 01B", "inmau_01b"),
                         item("3. Biểu 01C", "inmau_01c"), item("4. Biểu 07", "inmau_07"),
                         item("5. Biểu 09", "inmau_09")}),
                  MenuEntry::line(), item("3. Lịch sử sửa đổi", "lichsu_suadoi")}),
           item("3. Hướng dẫn (Help)", "huongdan"), item("4. Máy tính số", "maytinh"),
           item("0. Kết thúc", "thoat")}};
}

// main01ab and main07_09 differ in the tails of three pads: with_family adds
// the relation check, the inter-agency reports and the rule submenu.
ui::MenuBar article_family_bar(std::string name, bool with_family) {
  // These lists stay changeable until the bar is put together, since the family entries have to go
  // in before the numbered tail that both bars share.
  std::vector<MenuEntry> check{item("1. Kiểm tra, Hiệu chỉnh bản ghi có lỗi", "kiemtra_hieuchinh"),
                               item("2. Hiệu chỉnh bản ghi lặp", "hieuchinh_banghi_lap"),
                               item("3. Hiệu chỉnh mọi bản ghi", "hieuchinh_moi_banghi")};
  std::vector<MenuEntry> totals{item("1. In tổng hợp theo điều luật", "tonghop_dieuluat"),
                                item("2. In tổng hợp theo chương điều luật", "tonghop_chuong"),
                                item("3. In tổng hợp theo nhóm điều luật", "tonghop_nhom")};
  // With one form family member there is one set of rules, so the pad runs the command directly.
  // With the 01A - 01B pair it becomes a submenu whose first item carries this same command.
  MenuEntry rules = item("3. Công thức kiểm tra biểu", "congthuc_bieu");
  if (with_family) {
    check.push_back(MenuEntry::line());
    check.push_back(
        item("4. Kiểm tra quan hệ 01A - 01B, hiệu chỉnh từng bản ghi", "kiemtra_quanhe_01a_01b"));
    totals.push_back(MenuEntry::line());
    totals.push_back(
        popup("4. In báo cáo liên ngành",
              {item("4.1. Phần IA: Liên ngành Korvanta-CQĐT", "baocao_lienganh_ia"),
               item("4.2. Phần IIIA: Liên ngành CQĐT-Korvanta-TA", "baocao_lienganh_iiia")}));
    rules = popup("3. Công thức kiểm tra biểu",
                  {item("1. Công thức kiểm tra của biểu", "congthuc_bieu"),
                   item("2. Công thức kiểm tra mối quan hệ giữa hai biểu 01A - 01B",
                        "congthuc_quanhe_01a_01b")});
  }
  // Totals across the units of the office and against the period a year
  // earlier follow the system's own totals, numbered on from them.
  const int next = with_family ? 5 : 4;
  totals.push_back(MenuEntry::line());
  // For main01ab the inter-agency submenu already holds number 4, so these two become 5 and 6; for
  // main07_09 the own totals end at 3 and they become 4 and 5.
  totals.push_back(item(std::to_string(next) + ". In tổng hợp theo đơn vị", "tonghop_donvi"));
  totals.push_back(item(std::to_string(next + 1) + ". So sánh cùng kỳ năm trước", "sosanh_cungky"));
  return {std::move(name),
          {popup("1. Cập nhật dữ liệu", {item("1. Cập nhật dữ liệu", "capnhat_dulieu"),
                                         popup("2. Kiểm tra, Hiệu chỉnh", std::move(check)),
                                         item("3. Bổ sung từ tệp khác", "bosung_tep_khac"),
                                         item("4. Sao lưu dữ liệu", "saoluu_dulieu"),
                                         item("5. Bổ sung nhiều tệp", "bosung_nhieu_tep")}),
           popup("2. In kết quả tổng hợp", std::move(totals)), std::move(rules),
           item("0. Thoát", "thoat_mainsobieu")}};
}

// Form 01C has its own commands, marked by the suffix _01c. Adding several files, the totals by
// unit and the way out are shared with the article family bars, so a change to those three
// commands reaches both kinds of menu.
ui::MenuBar main01c_bar() {
  return {
      "main01c",
      {popup("1. Cập nhật dữ liệu",
             {item("1. Cập nhật biểu mẫu, xem, sửa", "capnhat_01c"),
              item("2. Kiểm tra theo cột, Hiệu chỉnh bản ghi có lỗi", "kiemtra_cot_01c"),
              item("3. Hiệu chỉnh mọi bản ghi", "hieuchinh_moi_banghi_01c"), MenuEntry::line(),
              item("4. Bổ sung từ tệp khác", "bosung_tep_khac_01c"), MenuEntry::line(),
              item("5. Sao lưu dữ liệu", "saoluu_dulieu_01c"),
              item("6. Bổ sung nhiều tệp", "bosung_nhieu_tep")}),
       item("2. In biểu tổng hợp chung, tạo tệp Excel", "tonghop_chung_01c"),
       item("3. Cập nhật công thức kiểm tra", "congthuc_01c"),
       item("4. In tổng hợp theo đơn vị", "tonghop_donvi"), item("0. Thoát", "thoat_mainsobieu")}};
}

// Disables the items whose command has not landed, and the pads and
// submenus with nothing enabled in them; notes each item's text, by which a
// fault in its command is named.
void enable_landed(std::vector<MenuEntry>& entries, std::map<std::string, std::string>& texts) {
  for (auto& e : entries) {
    if (e.separator) continue;
    if (!e.command.empty()) {
      // An id that the dispatch does not know, a misspelt one included, shows up as a greyed item
      // and raises no error.
      e.enabled = has_command(e.command);
      // The first text noted for a command is kept, so a command listed twice in one bar would be
      // named by its earlier item.
      texts.emplace(e.command, e.text);
    }
    // Children are settled before their parent is judged: "2. Hệ thống" can count its submenu "2.
    // In mẫu biểu" as enabled only once the five print items in it have been decided.
    enable_landed(e.items, texts);
    if (e.command.empty() && !e.items.empty())
      e.enabled = std::any_of(e.items.begin(), e.items.end(),
                              [](const MenuEntry& i) { return !i.separator && i.enabled; });
  }
}

}  // namespace

// Names are matched exactly. An unknown one gives a bar with that name and no pads, so a slip in a
// name leads to an empty menu instead of a fault.
ui::MenuBar menu_bar(std::string_view name) {
  if (name == "main") return main_bar();
  if (name == "main01ab") return article_family_bar("main01ab", true);
  if (name == "main07_09") return article_family_bar("main07_09", false);
  if (name == "main01c") return main01c_bar();
  return {std::string(name), {}};
}

// The number must come without padding, as the tests here do not trim; enter_form_family trims
// sobieu before it asks.
std::string_view menu_of_form(std::string_view form) {
  if (form == "*") return "main";
  const tables::Form* f = tables::find_form(form);
  return f ? f->menu : "main07_09";
}

void show_menu(session::Context& ctx, ui::Ui& ui, std::string_view name) {
  auto bar = menu_bar(name);
  std::map<std::string, std::string> texts;
  enable_landed(bar.pads, texts);
  // The texts are copied into the callback because it outlives this call. The context and the
  // window are held by reference, so both must last as long as the menu can be used.
  ui.set_menu_bar(bar, [&ctx, &ui, texts](const std::string& command) {
    const auto it = texts.find(command);
    dispatch(ctx, ui, command, it == texts.end() ? std::string() : it->second);
  });
}

}  // namespace th::shell
