/*
 * Ties the drawing code's shared state to the program's life through one record holding a start-up
 * and a shut-down function.
 */
#include "controls/foundation/graphics/kx_graphics_unit.h"

#include "controls/foundation/graphics/kx_alpha_blend.h"
#include "controls/foundation/graphics/kx_glyph.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"

namespace {

void FinalizeGraphics() {
  FreeAlphaBlend();
  FreeSharedScreenCanvas();
  FreeScratchBitmaps();
}

}  // namespace

const Unit kxGraphicsUnit = {"kxGraphics", BindAlphaBlend, FinalizeGraphics};
