/*
 * Joins the editor controls' units and the shell's own into one start-up list, in that order.
 */
#include "controls/shell/shell_units.h"

#include <vector>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/shell/combo/kx_shell_combo_box.h"
#include "controls/shell/kx_shell_common.h"
#include "controls/shell/kx_shell_special_folders.h"

std::span<const Unit> ShellUnits() {
  // Built on the first call and kept, so returned spans stay valid.
  static const std::vector<Unit> units = [] {
    std::vector<Unit> all(EditControlsUnits().begin(), EditControlsUnits().end());
    all.insert(all.end(), {kxShellCommonUnit, kxShellListViewUnit, kxShellComboBoxUnit});
    return all;
  }();
  return units;
}
