// The total commands as the menus of the form families run them.
#include <gtest/gtest.h>

#include "output/figure_sums.h"
#include "output/totals_fixture.h"
#include "shell/menus.h"

namespace th::shell {
namespace {

using output::figure_count;
using output::testing::expect_a3;
using output::testing::record;

// Adds nothing to the shared workspace; it gives these tests their own suite name.
class MenuTotals : public output::testing::TotalsWorkspace {};

// One form stands for each family menu. A single record must give exactly one row in each of the
// three totals.
TEST_F(MenuTotals, TheItemsOfBothFamilyMenusRunTheirTotals) {
  for (const char* form : {"01B", "09"}) {
    choose_form(form);
    // The number of figures depends on the form, and the record and the file must be made with the
    // same one.
    const int figures = figure_count(form);
    write_data(form, {record("01", "93", 1, 0, 0, figures)}, figures);
    show_menu(ctx, ui, menu_of_form(form));
    for (const char* command : {"tonghop_dieuluat", "tonghop_chuong", "tonghop_nhom"}) {
      // Queued anew for each command; the result it returns is filled in when the dialog opens
      // during the trigger.
      auto shown = expect_a3(ui);
      ui.trigger(command);
      EXPECT_TRUE(shown->opened) << form << " " << command;
      EXPECT_EQ(shown->rows.size(), 1u) << form << " " << command;
    }
  }
  EXPECT_TRUE(ui.stops().empty());
}

}  // namespace
}  // namespace th::shell
