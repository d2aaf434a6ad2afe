/*
 * Builds the start-up list of the editor units by appending them to the foundation's list; the
 * order of the entries is the order of starting.
 */
#include "controls/editors/mask_edit/editors_units.h"

#include <vector>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_edit_styles.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/editors/mask_edit/kx_mask_edit_properties.h"
#include "controls/editors/text_edit/kx_text_edit_properties.h"
#include "controls/editors/values/kx_formats.h"
#include "controls/editors/values/kx_value_types_unit.h"
#include "controls/foundation/foundation_units.h"
#include "controls/foundation/graphics/kx_solid_brush_cache.h"

std::span<const Unit> EditorFrameworkUnits() {
  // Built on the first call and kept for the rest of the program, so the returned span stays valid
  // and later calls give the same list.
  static const std::vector<Unit> units = [] {
    std::vector<Unit> all(ControlFoundationUnits().begin(), ControlFoundationUnits().end());
    all.insert(all.end(), {kxValueTypesUnit, kxEditPaintUtilsUnit, kxFormatsUnit, kxEditUtilsUnit, kxEditStylesUnit, kxEditUnit,
                               kxTextEditUnit, kxMaskEditUnit});
    return all;
  }();
  return units;
}
