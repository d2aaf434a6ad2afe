/*
 * Builds the start-up list of the editor controls: the editor framework's units first, then this
 * library's own.
 */
#include "controls/edit_controls/edit_controls_units.h"

#include <vector>

#include "controls/edit_controls/blob_edit/kx_blob_edit.h"
#include "controls/edit_controls/button_edit/kx_button_edit.h"
#include "controls/edit_controls/calc_edit/kx_calc_edit.h"
#include "controls/edit_controls/check_box/kx_check_box.h"
#include "controls/edit_controls/combo_box/kx_combo_box.h"
#include "controls/edit_controls/currency_edit/kx_currency_edit.h"
#include "controls/edit_controls/date_edit/kx_date_edit.h"
#include "controls/edit_controls/gdi_plus/kd_gdi_plus_api.h"
#include "controls/edit_controls/gdi_plus/kd_gdi_plus_classes.h"
#include "controls/edit_controls/group_box/kx_group_box.h"
#include "controls/edit_controls/hyperlink_edit/kx_hyperlink_edit.h"
#include "controls/edit_controls/image/kx_image.h"
#include "controls/edit_controls/image_combo_box/kx_image_combo_box.h"
#include "controls/edit_controls/label/kx_label.h"
#include "controls/edit_controls/memo/kx_memo.h"
#include "controls/edit_controls/mru_edit/kx_mru_edit.h"
#include "controls/edit_controls/radio_group/kx_radio_group.h"
#include "controls/edit_controls/spin_edit/kx_spin_edit.h"
#include "controls/edit_controls/time_edit/kx_time_edit.h"
#include "controls/editors/mask_edit/editors_units.h"

std::span<const Unit> EditControlsUnits() {
  // Built once, on the first call, and not changed afterwards, so the returned spans stay valid
  // until the program's static objects are destroyed.
  static const std::vector<Unit> units = [] {
    // The two iterators come from separate calls, so EditorFrameworkUnits has to return the same
    // storage each time.
    std::vector<Unit> all(EditorFrameworkUnits().begin(), EditorFrameworkUnits().end());
    // kdGDIPlusApiUnit must stand before kdGDIPlusClassesUnit. Its start-up clears the available
    // flag, which the classes unit's start-up then sets by binding GDI+; the other way round, the
    // flag would be cleared on a live binding.
    all.insert(all.end(), {kxButtonEditUnit, kxLabelUnit, kxSpinEditUnit, kxTimeEditUnit, kxCurrencyEditUnit,
                           kxHyperLinkEditUnit, kxCalcEditUnit, kxComboBoxUnit, kxMRUEditUnit, kxImageComboBoxUnit,
                           kxMemoUnit, kxCalendarUnit, kxCheckBoxUnit, kxGroupBoxUnit, kxRadioGroupUnit, kdGDIPlusApiUnit,
                           kdGDIPlusClassesUnit, kxImageUnit, kxBlobEditUnit});
    return all;
  }();
  return units;
}
