/*
 * Draws small bitmaps with their transparent colour left out. DrawResourceGlyph loads a named
 * bitmap into a temporary TBitmap and passes it to DrawGlyphTransparent, which does the drawing
 * for both entry points; neither keeps state between calls.
 */
#include "grid/foundation/base/grid_glyphs.h"

#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/system/resource_bitmap.h"

// The grid's own glyphs, registered at start-up in every program that links the grid.
#include "PSGCHK01.res.inc"
#include "PSGCHK02.res.inc"
#include "PSGCHK03.res.inc"
#include "PSGCHK04.res.inc"
#include "PSGCHK05.res.inc"
#include "PSGCHK06.res.inc"
#include "PSGCHK07.res.inc"
#include "PSGCHK08.res.inc"
#include "PSGRAD01.res.inc"
#include "PSGRAD02.res.inc"
#include "PSGRAD03.res.inc"
#include "PSGRAD04.res.inc"
#include "PSGRAD05.res.inc"
#include "PSGRAD06.res.inc"
#include "PSGRAD07.res.inc"
#include "PSGRAD08.res.inc"
#include "PSGLEAFCLOSE.res.inc"
#include "PSGLEAFOPEN.res.inc"
#include "XPNODEC.res.inc"
#include "XPNODEO.res.inc"
#include "PSGFILT.res.inc"

void DrawGlyphTransparent(TCanvas* Canvas, Integer X, Integer Y, TBitmap* Glyph) {
  // The setting is saved and put back because Glyph belongs to the caller, who may draw it opaque
  // elsewhere.
  const bool transparent = Glyph->Transparent();
  Glyph->SetTransparent(true);
  Canvas->Draw(X, Y, Glyph);
  Glyph->SetTransparent(transparent);
}

void DrawResourceGlyph(TCanvas* Canvas, Integer X, Integer Y, const std::string& Name) {
  HBITMAP handle = LoadBitmapA(nullptr, Name.c_str());
  // An unknown name gives a null handle, so the canvas is left untouched.
  if (handle == nullptr) return;
  TBitmap bitmap;
  bitmap.SetHandle(handle);
  DrawGlyphTransparent(Canvas, X, Y, &bitmap);
}
