/*
 * Rewrites the relation listing first, then shows it; a throw skips the showing.
 */
#include "checking/relation_dialog_model.h"

#include "checking/error_listing.h"
#include "checking/relation_check.h"

namespace th::checking {

void RelationDialogModel::press_print() {
  prgqhe_01a_01b(ctx_, ui_);
  prgtruoc_xem_in_loi(ctx_, ui_);
}

}  // namespace th::checking
