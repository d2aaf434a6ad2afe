// The drawing module's shared objects: the screen's nearest-colour probe, the small-caption font,
// and the blending entry points bound by name ("USER32.DLL" UpdateLayeredWindow, "MSIMG32.DLL"
// AlphaBlend and GradientFill; each null when the library lacks it).  Made on first use;
// RecreateScratchObjects remakes the probe and the font after a system change (the theme
// manager calls it).  Interface thread only.
#pragma once

#include "platform/gdi/fonts/font_types.h"
#include "platform/shims/libraries/image_blending.h"
#include "platform/shims/libraries/user_library.h"
#include "platform/ui/graphics/colors.h"

struct TrpTBBlendingApi {
  UpdateLayeredWindowProc UpdateLayeredWindow = nullptr;
  AlphaBlendProc AlphaBlend = nullptr;
  GradientFillProc GradientFill = nullptr;
};

const TrpTBBlendingApi& BlendingApi();
// Tests stand in for a system without some entry points; the next RecreateScratchObjects rebinds.
void SetBlendingApi(const TrpTBBlendingApi& Api);
// The colour the screen shows for C (GetNearestColor on an 8 x 8 screen-compatible bitmap).
TColor NearestScreenColor(TColor C);
// The system's small-caption font (SPI_GETNONCLIENTMETRICS lfSmCaptionFont).
HFONT SmallCaptionFont();
// The 8 x 8 probe's memory context: text is measured on it without a context made per measurement.
HDC ScratchDC();
void RecreateScratchObjects();
