// IrpResolutionDrawing: a draw command that can draw itself on any canvas at that canvas's own
// resolution, as a raster printer at that resolution would print it (bar codes build their modules
// in whole device pixels, rich text lays its lines out for the target context).  The file devices
// that cannot draw such a command natively picture it through this at their output's resolution
// instead of the screen's (DrawCommandAtResolution, rp_command_bitmap.h).
#pragma once

#include "platform/gdi/objects/geometry.h"

class IrpModuleShapes;
class TCanvas;

class IrpResolutionDrawing {
 public:
  virtual ~IrpResolutionDrawing() = default;
  // Draws the whole command (background, content, border) into Rect, the command's rectangle in
  // pixels of Canvas, whose device context reports Resolution (horizontal, vertical pixels per
  // inch).
  virtual void DrawAtResolution(TCanvas* Canvas, const TRect& Rect, TPoint Resolution) = 0;
  // As DrawAtResolution, but a symbol's dark modules go to Modules as shapes (in Canvas's pixels)
  // instead of onto Canvas, which gets the rest (background, caption, border).  A command without
  // modules draws everything on Canvas.
  virtual void DrawWithModuleShapes(TCanvas* Canvas, const TRect& Rect, TPoint Resolution, IrpModuleShapes* Modules) {
    (void)Modules;
    DrawAtResolution(Canvas, Rect, Resolution);
  }
};
