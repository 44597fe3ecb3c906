/*
 * Gathers the view entries of the shell, entry, checking and output parts into one table. main
 * gives the same table to whichever Ui it builds, PrintTestUi for the self-test or QtUi otherwise.
 */
#include "app/views.h"

#include "checking/browse_view.h"
#include "checking/check_correct_view.h"
#include "checking/relation_dialog_view.h"
#include "checking/rule_maintenance_view.h"
#include "checking/skip_reason_view.h"
#include "checking/test_password_view.h"
#include "entry/article_entry_view.h"
#include "entry/backup_view.h"
#include "entry/consolidate_view.h"
#include "entry/exchange_check_view.h"
#include "entry/history_dialog_view.h"
#include "entry/tracuu_view.h"
#include "output/compare_dialog_view.h"
#include "output/nhapfile4a_view.h"
#include "output/output_dialog_view.h"
#include "shell/batdau_view.h"
#include "shell/period_table_view.h"

namespace th::app {

// Builds a new table on each call and returns it by value. A dialog added to the program needs
// both its header above and its entry here.
ui::ViewTable views() {
  return {
      shell::batdau_view(),
      entry::article_entry_view(),
      entry::tracuu_view(),
      checking::check_correct_view(),
      checking::browse_view(),
      output::output_dialog_view(),
      entry::backup_view(),
      entry::exchange_check_view(),
      entry::consolidate_view(),
      shell::period_table_view(),
      checking::relation_dialog_view(),
      output::nhapfile4a_view(),
      output::compare_dialog_view(),
      checking::test_password_view(),
      checking::rule_maintenance_view(),
      entry::history_dialog_view(),
      checking::skip_reason_view(),
  };
}

}  // namespace th::app
