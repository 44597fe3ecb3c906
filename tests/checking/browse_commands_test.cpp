// The browse commands: which records the window shows, the deletion marks
// made there, and the normalisation afterwards.
#include "checking/browse_commands.h"

#include "checking/browse_model.h"
#include "checking/check_dialog_fixture.h"

namespace th::checking {
namespace {

using Rows = std::vector<std::string>;

// Runs the browse commands on small data files, with a script in place of the user. browse()
// registers the window before it calls the command, because the script plays while the command has
// the window open; it copies the rows before play acts, so the returned list shows them as they
// were before edits. Zero pending steps afterwards proves that the window did open.
class BrowseTest : public CheckDialogTest {
 protected:
  // The rows the window shows as "dv/dl"; play acts in it.
  Rows browse(void (*command)(session::Context&, ui::Ui&),
              std::function<void(BrowseModel&)> play = {}) {
    Rows shown;
    ui.expect_dialog("browse_kt", [&](ui::DialogModel& d) {
      auto& m = dynamic_cast<BrowseModel&>(d);
      EXPECT_EQ(m.grid().column_count(), 36);
      for (std::size_t i = 0; i < m.row_count(); ++i)
        shown.push_back(m.cell_text(i, 0) + "/" + m.cell_text(i, 1));
      if (play) play(m);
    });
    command(ctx, ui);
    EXPECT_EQ(ui.pending_steps(), 0u);
    return shown;
  }
};

TEST_F(BrowseTest, DuplicatesAreShownEditedAndRemovedThenCodesNormalised) {
  write({"c1>c2"}, {{"05", "93", 1}, {"5", "104", 0}, {"05", "93", 0}, {"05", "139A", 0}});
  const auto shown = browse(hieuchinh_banghi_lap, [](BrowseModel& m) {
    m.set_deleted(1, true);
    EXPECT_TRUE(m.row_deleted(1));
    EXPECT_TRUE(m.set_cell(0, 3, "7"));
  });
  EXPECT_EQ(shown, (Rows{"05/93", "05/93"}));
  // The 4 is the 1 written for the first record plus 3 for a duplicate, and it stays after its
  // twin is removed. Units and articles outside the window are normalised too: "5" and "139A" have
  // changed.
  EXPECT_EQ(stored(), (Rows{"05/93:4", "05/104:0", "05/139a:0"}));
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(BrowseTest, WithoutDuplicatesTheWindowOpensEmptyWithoutMessage) {
  write({"c1>c2"}, {{"05", "93", 3}});
  EXPECT_TRUE(browse(hieuchinh_banghi_lap).empty());
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(stored(), (Rows{"05/93:0"}));
}

TEST_F(BrowseTest, EveryRecordInKeyOrder) {
  write({"c1>c2"}, {{"05", "104", 1}, {"05", "93", 4}});
  // Plain text order would put "104" before "93"; the window orders them the other way, and the
  // file keeps its own order.
  EXPECT_EQ(browse(hieuchinh_moi_banghi), (Rows{"05/93", "05/104"}));
  EXPECT_EQ(stored(), (Rows{"05/104:1", "05/93:4"})) << "no duplicate pass";
}

TEST_F(BrowseTest, AnEmptyFileOrAMissingOneEndsAtItsMessage) {
  write({"c1>c2"}, {});
  // Called directly, since browse() would expect a window.
  hieuchinh_banghi_lap(ctx, ui);
  EXPECT_EQ(ui.stops(), Rows{"Không có bản ghi nào!"});
  std::filesystem::remove(data);
  ui.clear_events();
  hieuchinh_moi_banghi(ctx, ui);
  EXPECT_EQ(ui.stops(), Rows{"Không có tệp C:\\huyen\\B01A_09\\Data\\H01A0609.F05!"});
}

}  // namespace
}  // namespace th::checking
