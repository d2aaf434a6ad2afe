// IrpModuleShapes: where a bar code's dark modules go when a device draws them as filled shapes
// instead of pixels (the PDF writer's paths), so that they stay sharp at any resolution.
//
// Coordinates are pixels of the canvas the symbol is laid out on (its resolution), the same as
// the canvas calls they replace: a rectangle covers Left <= x < Right, Top <= y < Bottom as
// FillRect does; a polygon or an ellipse covers what its points or box enclose.
#pragma once

#include "platform/core/runtime/types.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/graphics/colors.h"

class IrpModuleShapes {
 public:
  virtual ~IrpModuleShapes() = default;
  virtual void FillRect(const TRect& Rect, TColor Color) = 0;
  virtual void FillPolygon(const TPoint* Points, Integer Count, TColor Color) = 0;
  // The ellipse inscribed in Box filled with Fill; with a PenWidth above 0 also stroked along its
  // outline with Stroke, PenWidth pixels wide (a MaxiCode ring).
  virtual void Ellipse(const TRect& Box, TColor Fill, TColor Stroke, Integer PenWidth) = 0;
};
