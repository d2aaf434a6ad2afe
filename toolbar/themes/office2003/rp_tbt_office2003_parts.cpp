/*
 * Supplies small drawing helpers in a single colour and the caption text for the theme's other
 * painting code.
 */
#include "toolbar/themes/office2003/rp_tbt_office2003_parts.h"

#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themes/default/rp_tbt_default_theme.h"

// The 2 is the index of the last point, not the number of points.
void FillTriangleColor(HDC DC, const std::array<TPoint, 3>& Points, TColor C) { PolygonColor(DC, Points.data(), 2, C, C); }

void SetPixelColor(HDC DC, Integer X, Integer Y, TColor C) {
  // SetPixelV needs a real RGB value, so system colours are resolved first.
  if (C != clNone) SetPixelV(DC, X, Y, ColorToRGB(C));
}

void DrawSmallCaption(TCanvas* Canvas, const char* Caption, const TRect& R, TColor C, bool Rotated) {
  constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  Canvas->Font()->Assign(CaptionFont());
  // Set after Assign, so that C replaces whatever colour the assigned font brings.
  Canvas->Font()->SetColor(C);
  Canvas->Brush()->SetStyle(bsClear);
  HDC dc = Canvas->Handle();
  // A null caption is treated as empty text.
  const std::string text = Caption != nullptr ? Caption : "";
  TRect r = R;
  if (Rotated) DrawRotatedText(dc, text, r, kFormat);
  else DrawTextA(dc, text.c_str(), Integer(text.size()), &r, kFormat);
  Canvas->Brush()->SetStyle(bsSolid);
}
