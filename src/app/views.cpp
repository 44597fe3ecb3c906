#include "app/views.h"

#include "checking/browse_view.h"
#include "checking/check_correct_view.h"
#include "entry/article_entry_view.h"
#include "entry/backup_view.h"
#include "entry/exchange_check_view.h"
#include "entry/tracuu_view.h"
#include "output/output_dialog_view.h"
#include "shell/batdau_view.h"
#include "shell/period_table_view.h"

namespace th::app {

ui::ViewTable views() {
  return {
      shell::batdau_view(),           entry::article_entry_view(),  entry::tracuu_view(),
      checking::check_correct_view(), checking::browse_view(),      output::output_dialog_view(),
      entry::backup_view(),           entry::exchange_check_view(), shell::period_table_view(),
  };
}

}  // namespace th::app
