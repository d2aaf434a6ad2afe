/*
 * Turns a button kind into a small bitmap. The kind selects a symbol and a colour, the symbol
 * selects a grid of cells, and LoadBitBtnGlyph paints that grid centred on an olive square. A kind
 * without a symbol leaves the bitmap at size 0 x 0.
 */
#include "platform/ui/bars/bit_btn_glyphs.h"

#include "platform/gdi/classic_look/classic_glyphs.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"

namespace {

enum class Symbol { None, Check, Cross, ArrowLeft, ArrowRight, Disc };

struct KindPicture {
  Symbol symbol;
  TColor color;
};

KindPicture PictureOf(TBitBtnKind Kind) {
  switch (Kind) {
    case bkOK:
    case bkYes:
    case bkAll: return {Symbol::Check, clGreen};
    case bkCancel:
    case bkNo:
    case bkAbort: return {Symbol::Cross, clRed};
    case bkRetry: return {Symbol::ArrowLeft, clGreen};
    case bkIgnore: return {Symbol::ArrowRight, clGreen};
    case bkClose: return {Symbol::ArrowRight, clMaroon};
    case bkHelp: return {Symbol::Disc, clBlue};
    case bkCustom: break;
  }
  return {Symbol::None, clNone};
}

// Two-pixel-wide diagonals corner to corner of a size x size square.
gdi::GlyphGrid Cross(int size) {
  gdi::GlyphGrid grid(size, size);
  for (int i = 0; i < size; ++i) {
    // Two runs per row, one moving right and one moving left: at size 12, row 0 fills columns 0-1
    // and 10-11, and in row 5 both runs cover columns 5-6.
    grid.FillRect(i, i, i + 2, i + 1, 1);
    grid.FillRect(size - 2 - i, i, size - i, i + 1, 1);
  }
  return grid;
}

gdi::GlyphGrid GridOf(Symbol symbol) {
  switch (symbol) {
    case Symbol::Check: return gdi::CheckMark(12);
    case Symbol::Cross: return Cross(12);
    case Symbol::ArrowLeft: return gdi::Arrow(gdi::ArrowDirection::Left, 7);
    case Symbol::ArrowRight: return gdi::Arrow(gdi::ArrowDirection::Right, 7);
    case Symbol::Disc: return gdi::Bullet(12);
    case Symbol::None: break;
  }
  return {};
}

}  // namespace

void LoadBitBtnGlyph(TBitBtnKind Kind, TBitmap* Glyph) {
  const KindPicture picture = PictureOf(Kind);
  if (picture.symbol == Symbol::None) {
    Glyph->SetSize(0, 0);
    return;
  }
  Glyph->SetSize(kBitBtnGlyphSize, kBitBtnGlyphSize);
  TCanvas* canvas = Glyph->Canvas();
  // The whole square is filled first, so the pixels around the symbol, the bottom-left one
  // included, keep the transparent colour.
  canvas->Brush()->SetColor(clOlive);
  canvas->FillRect(TRect{0, 0, kBitBtnGlyphSize, kBitBtnGlyphSize});
  const gdi::GlyphGrid grid = GridOf(picture.symbol);
  const COLORREF colors[] = {0, ColorToRGB(picture.color)};
  canvas->RequiredState({csHandleValid});
  // A 12 x 12 cross starts at (18 - 12) / 2 = 3, leaving three olive pixels on each side.
  gdi::PaintGlyph(canvas->Handle(), (kBitBtnGlyphSize - grid.width) / 2, (kBitBtnGlyphSize - grid.height) / 2, grid,
                  colors, 2);
}
