// TBrush: the colour and pattern areas are filled with.
//
// Defaults: clWhite, bsSolid.  bsClear fills nothing (a hollow brush); the hatch styles draw
// their 8 x 8 hatch in Color over the background; a Bitmap (not owned: the caller keeps it alive
// while the brush uses it) makes a pattern brush and wins over Style.  A new colour for a solid brush
// without a bitmap keeps the handle and recolours its brush in place (SetSolidBrushColor); so does
// such a brush cleared and made solid again (text drawn between fills): its handle waits while the
// brush is clear.  Every other change drops the handle and the next Handle() makes a new one.
#pragma once

#include "platform/classes/type_info/type_info.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/graphics_object.h"

class TBitmap;

PR_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

class TBrush : public TGraphicsObject {
  PR_CLASS(TBrush, TGraphicsObject)

 public:
  TBrush() = default;
  ~TBrush() override;
  void Assign(TPersistent* Source) override;

  TColor Color() const { return color_; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle Value);
  TBitmap* Bitmap() const { return bitmap_; }
  void SetBitmap(TBitmap* Value);
  HBRUSH Handle() { return static_cast<HBRUSH>(CachedHandle()); }

 protected:
  void* MakeHandle() override;
  void Changed() override;

 private:
  // A pattern brush of Bitmap; nullptr without a bitmap or for an empty one (defined with TBitmap,
  // platform/ui/pictures/canvas_bitmaps.cpp).
  static HBRUSH PatternBrush(TBitmap* Bitmap);
  // Back to a solid style: the waiting solid handle returns, recoloured.
  void TakeBackSolidHandle();
  void DropSolidHandle();

  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  TBitmap* bitmap_ = nullptr;
  void* waitingSolid_ = nullptr;   // the solid handle while the brush is clear
};
