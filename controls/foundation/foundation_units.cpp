/*
 * Gathers the foundation's Unit objects into one fixed array and hands it out as a span.
 */
#include "controls/foundation/foundation_units.h"

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/kx_dwm_api.h"
#include "controls/foundation/classes/kx_geometry.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/graphics/kx_graphics_unit.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_painter_resources.h"

std::span<const Unit> ControlFoundationUnits() {
  // Static, so the span stays valid after the return. It is filled on the first call and not
  // during static initialization, when Unit objects defined in other source files might not be
  // ready yet. The order of the entries is the start-up order.
  static const Unit kUnits[] = {kdUxTheme::kdUxThemeUnit, kdThemeManagerUnit,       kdOffice11Unit,
                                kxLookAndFeelsUnit,      kxGeometryUnit,           kxControlsUnit,
                                kxGraphicsUnit,          kxLookAndFeelPaintersUnit, kxDWMApiUnit,
                                kxContainerUnit};
  return kUnits;
}
