/*
 * Enters the toolbar classes in the class registry, which lets a form reader find them by the
 * names stored in a form. It has to run before the first such form is read.
 */
#include "toolbar/themed_bars/rp_tb_classes.h"

#include "platform/classes/type_info/class_registry.h"
#include "toolbar/items/rp_tb_edit_item.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/themed_bars/rp_tbt_dock.h"
#include "toolbar/themed_bars/rp_tbt_edit_item.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/themed_bars/rp_tbt_popup_menu.h"
#include "toolbar/themed_bars/rp_tbt_toolbar.h"
#include "toolbar/views/rp_tb_popup_menu.h"

void RegisterToolbarClasses() {
  RegisterClasses({TrpTBDock::StaticClass(), TrpTBPopupMenu::StaticClass(), TrpTBSeparatorItem::StaticClass(),
                   TrpTBControlItem::StaticClass(), TrpTBEditItem::StaticClass()});
  // The themed classes are registered beside the plain ones, not instead of them, so forms may
  // name either kind.
  RegisterClasses({TrpTBTDock::StaticClass(), TrpTBTToolbar::StaticClass(), TrpTBTPopupMenu::StaticClass(),
                   TrpTBTItem::StaticClass(), TrpTBTSubmenuItem::StaticClass(), TrpTBTSeparatorItem::StaticClass(),
                   TrpTBTEditItem::StaticClass()});
}
