/*
 * Maps command ids to the functions that run them and starts a command by its id. dispatch finds
 * the id in the table, then works inside ui::run_guarded: it takes the workspace lock if
 * writes_tables asks for it, opens a change history under that lock and calls the function. Lock
 * and history are locals of the guarded lambda, so they end with the command, whether it returns
 * or throws. has_command reads the same table, so both agree on which ids exist.
 */
#include "shell/commands.h"

#include "checking/browse_commands.h"
#include "checking/check_driver.h"
#include "checking/relation_check.h"
#include "checking/rule_commands.h"
#include "entry/append_file.h"
#include "entry/backup_model.h"
#include "entry/capnhat_01c.h"
#include "entry/capnhat_dulieu.h"
#include "output/lienganh_ia.h"
#include "output/lienganh_iiia.h"
#include "output/line_totals.h"
#include "output/total_menu.h"
#include "output/unit_totals.h"
#include "output/year_compare.h"
#include "platform/files/workspace_lock.h"
#include "platform/ui/guarded.h"
#include "session/change_history.h"
#include "session/fault_message.h"
#include "shell/blank_forms.h"
#include "shell/consolidate_command.h"
#include "shell/history_command.h"
#include "shell/leaving.h"
#include "shell/period_table_model.h"
#include "shell/system_commands.h"

namespace th::shell {

// Built at the first call and kept until the program ends, so the reference stays valid.
// std::less<> lets a string_view be looked up without making a std::string. Two ids may share a
// function, as saoluu_dulieu and saoluu_dulieu_01c do, but an id must be listed once: of two equal
// keys one is dropped without a message.
const std::map<std::string, Command, std::less<>>& commands() {
  // One line per command: the id the menus name and the function that runs it.
  static const std::map<std::string, Command, std::less<>> table{
      {"thoat_mainsobieu", thoat_mainsobieu},
      {"thoat", thoat},
      {"huongdan", huongdan},
      {"maytinh", maytinh},
      {"capnhat_kythongke", capnhat_kythongke},
      {"lichsu_suadoi", lichsu_suadoi},
      {"inmau_01a", inmau_01a},
      {"inmau_01b", inmau_01b},
      {"inmau_01c", inmau_01c},
      {"inmau_07", inmau_07},
      {"inmau_09", inmau_09},
      {"kiemtra_hieuchinh", checking::kiemtra_hieuchinh},
      {"hieuchinh_banghi_lap", checking::hieuchinh_banghi_lap},
      {"hieuchinh_moi_banghi", checking::hieuchinh_moi_banghi},
      {"kiemtra_cot_01c", checking::kiemtra_cot_01c},
      {"hieuchinh_moi_banghi_01c", checking::hieuchinh_moi_banghi_01c},
      {"kiemtra_quanhe_01a_01b", checking::kiemtra_quanhe_01a_01b},
      {"capnhat_dulieu", entry::capnhat_dulieu},
      {"capnhat_01c", entry::capnhat_01c},
      {"bosung_tep_khac", entry::bosung_tep_khac},
      {"bosung_nhieu_tep", bosung_nhieu_tep},
      {"bosung_tep_khac_01c", entry::bosung_tep_khac},
      {"saoluu_dulieu", entry::saoluu_dulieu},
      {"saoluu_dulieu_01c", entry::saoluu_dulieu},
      {"tonghop_dieuluat", output::in_tonghop_dieuluat},
      {"tonghop_chuong", output::in_tonghop_chuong},
      {"tonghop_nhom", output::in_tonghop_nhom},
      {"tonghop_donvi", output::in_tonghop_donvi},
      {"sosanh_cungky", output::so_sanh_cung_ky_menu},
      {"tonghop_chung_01c", output::tonghop_chung_01c},
      {"baocao_lienganh_ia", output::baocao_lienganh_ia},
      {"baocao_lienganh_iiia", output::baocao_lienganh_iiia},
      {"congthuc_bieu", checking::congthuc_bieu},
      {"congthuc_quanhe_01a_01b", checking::congthuc_quanhe_01a_01b},
      {"congthuc_01c", checking::congthuc_01c},
  };
  return table;
}

bool has_command(std::string_view id) {
  return commands().contains(id);
}

// An id other than these two counts as writing, even an unknown one, so a new command takes the
// lock unless it is named here.
bool writes_tables(std::string_view id) {
  return id != "huongdan" && id != "maytinh";
}

// An unknown id returns before anything is locked or shown. The name in the fault box and in the
// history is what, or id when what is empty.
void dispatch(session::Context& ctx, ui::Ui& ui, std::string_view id, std::string_view what) {
  const auto it = commands().find(id);
  if (it == commands().end()) return;
  ui::run_guarded(
      ui, what.empty() ? id : what,
      [&] {
        // One program at a time writes in a workspace: the lock is held for
        // the whole command, dialogs included, since they write what they show.
        std::optional<files::WorkspaceLock> lock;
        if (writes_tables(id)) {
          auto taken = files::WorkspaceLock::acquire(ctx.fs.root());
          if (!taken) {
            ui.stop_box(taken.error());
            return;
          }
          // Moved to the outer optional because taken ends with this block, while the lock must
          // last until the command returns.
          lock.emplace(std::move(taken).value());
        }
        // What the command changes is recorded under its menu item's text.
        std::optional<session::ChangeHistory> history;
        // A command without the lock gets no history either. Declared after lock, history is
        // destroyed before it, while the workspace is still held.
        if (lock) history.emplace(ctx, std::string(what.empty() ? id : what));
        it->second(ctx, ui);
      },
      [&](const std::exception& e) { return session::fault_message(ctx, e); });
}

}  // namespace th::shell
