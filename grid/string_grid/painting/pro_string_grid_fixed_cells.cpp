// TProStringGrid fixed cells: the gradient and frames of the looks, the sort glyph in the header
// and the colour presets.
#include <algorithm>
#include <string>

#include "grid/foundation/base/cell_drawing.h"
#include "grid/foundation/base/grid_glyphs.h"
#include "grid/foundation/text/grid_values.h"
#include "grid/foundation/text/theme_api.h"
#include "grid/string_grid/data/search_footer.h"
#include "grid/string_grid/data/sort_index_list.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/pen.h"

namespace {

// Paints the fixed cells' gradient, frame and sort marks, sets the colours they use, and draws the
// line shown while a column or row is sized. The gradient and frame follow the look and the
// current cell, while SortGlyphShown decides whether a header carries a mark and DrawSortGlyph
// chooses between the plain and the numbered one. Presets and visual-style schemes share one table
// format and both go through ApplyPreset, which writes the very gradient fields that
// DrawFixedGradient reads. The sizing line works by inversion, so its callers draw it in pairs.
constexpr Integer kFixedGradientSteps = 32;

// A glyph counts only when it exists and holds a picture; callers need both directions before they
// leave the drawn triangles.
bool HasGlyph(TBitmap* Glyph) { return Glyph != nullptr && !Glyph->Empty(); }

// Leaves the pen colour and the current position behind, and callers rely on both when they go on
// with LineTo. GDI does not paint the end pixel, which is why many end points lie one pixel
// further.
void Line(TCanvas* Canvas, TColor Color, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Canvas->Pen()->SetColor(Color);
  Canvas->MoveTo(X1, Y1);
  Canvas->LineTo(X2, Y2);
}

// The colours one preset sets; clNone where "as look" (the fixed gradient copies the look's).
struct TColorPreset {
  // FixedFrom and FixedTo are read only when FixedAsLook is false; clNone is then passed on as it
  // is, unlike in GridLine and Selection.
  TColor LookFrom, LookTo, ActiveFrom, ActiveTo, FixedFrom, FixedTo, FooterFrom, FooterTo;
  bool FixedAsLook;
  TColor GridLine;    // clNone: unchanged
  TColor Selection;   // clNone: unchanged
};

constexpr TColor kActiveOrange = RGB(251, 230, 148), kActiveOrangeTo = RGB(238, 149, 21);
constexpr TColor kActiveLight = RGB(249, 216, 157), kActiveLightTo = RGB(241, 193, 94);
constexpr TColor kPresetGridLine = RGB(208, 215, 229);

// Presets 0..9; 8 is handled as "nothing changes" before the table is read.
const TColorPreset kPresets[] = {
    {RGB(203, 225, 252), RGB(125, 165, 224), kActiveOrange, kActiveOrangeTo, clNone, clNone, RGB(203, 225, 252),
     RGB(125, 165, 224), true, clNone, clNone},
    {RGB(225, 226, 236), RGB(152, 150, 179), kActiveOrange, kActiveOrangeTo, clNone, clNone, RGB(225, 226, 236),
     RGB(152, 150, 179), true, clNone, clNone},
    {RGB(234, 240, 207), RGB(177, 192, 140), kActiveOrange, kActiveOrangeTo, clNone, clNone, RGB(234, 240, 207),
     RGB(177, 192, 140), true, clNone, clNone},
    {clWhite, RGB(216, 212, 204), RGB(212, 213, 216), RGB(212, 213, 216), clNone, clNone, clWhite,
     RGB(212, 213, 216), false, clNone, clNone},
    {RGB(246, 249, 251), RGB(210, 219, 232), kActiveLight, kActiveLightTo, clNone, clNone, RGB(227, 239, 255),
     RGB(175, 210, 255), true, kPresetGridLine, RGB(241, 193, 94)},
    {RGB(247, 247, 247), RGB(222, 222, 222), kActiveLight, kActiveLightTo, clNone, clNone, RGB(240, 241, 242),
     RGB(189, 194, 201), true, kPresetGridLine, RGB(241, 193, 94)},
    {clBtnFace, clBtnFace, clBtnFace, clBtnFace, clNone, clNone, clBtnFace, clBtnFace, false, clNone, clHighlight},
    {clWhite, clBtnFace, kActiveOrange, kActiveOrangeTo, clNone, clNone, RGB(239, 238, 235), RGB(152, 152, 126),
     false, clNone, clHighlight},
    {},
    {RGB(241, 243, 243), RGB(200, 201, 202), RGB(255, 204, 153), RGB(255, 156, 105), clNone, clNone,
     RGB(238, 238, 238), RGB(193, 193, 193), true, kPresetGridLine, RGB(245, 199, 149)},
};

// The colours of the classic visual-style scheme; the blue, olive and silver schemes take presets
// 0, 2 and 1.
constexpr TColor kSchemeLightBlue = RGB(179, 217, 255);
const TColorPreset kClassicScheme = {clWhite, clBtnFace, clWhite, kSchemeLightBlue, clNone, clNone, clWhite,
                                     kSchemeLightBlue, false, clNone, clNone};
// Indexed by the scheme number. ApplyXPFixedColors checks for 0 to 3, so the table and that check
// must change together.
const TColorPreset* const kSchemeColors[] = {&kClassicScheme, &kPresets[0], &kPresets[2], &kPresets[1]};

// Overwrites colours set earlier on the grid, its control look and its search footer. Only the
// grid line and selection colours can survive, when the preset holds clNone for them.
void ApplyPreset(TProStringGrid& Grid, const TColorPreset& Preset) {
  Grid.SetFixedGradientFrom(Preset.LookFrom);
  Grid.SetFixedGradientTo(Preset.LookTo);
  Grid.SetActiveCellColor(Preset.ActiveFrom);
  Grid.SetActiveCellColorTo(Preset.ActiveTo);
  Grid.ControlLook()->SetFixedGradientFrom(Preset.FixedAsLook ? Preset.LookFrom : Preset.FixedFrom);
  Grid.ControlLook()->SetFixedGradientTo(Preset.FixedAsLook ? Preset.LookTo : Preset.FixedTo);
  Grid.SearchFooter()->SetColor(Preset.FooterFrom);
  Grid.SearchFooter()->SetColorTo(Preset.FooterTo);
  if (Preset.GridLine != clNone) Grid.SetGridLineColor(Preset.GridLine);
  if (Preset.Selection != clNone) Grid.SetSelectionColor(Preset.Selection);
  Grid.Invalidate();
}

}  // namespace

// Only the innermost header cells light up for the current cell: with two fixed columns and the
// current row 5, that is column 1 of row 5 but not column 0.
void TProStringGrid::DrawFixedGradient(TCanvas* ACanvas, Integer ACol, Integer ARow, const TRect& Rect) {
  const bool rowHeader = FixedCols() > 0 && ACol == FixedCols() - 1 && ARow == Row();
  const bool colHeader = FixedRows() > 0 && ARow == FixedRows() - 1 && ACol == Col();
  if (activeCellShow_ && (rowHeader || colHeader))
    DrawGradient(ACanvas, activeCellColor_, activeCellColorTo_, kFixedGradientSteps, Rect, false);
  else
    DrawGradient(ACanvas, fixedGradientFrom_, fixedGradientTo_, kFixedGradientSteps, Rect, false);
}

// Rect: the cell's content rectangle grown by one pixel.  Only called for fixed cells without Flat.
void TProStringGrid::DrawFixedFrame(TCanvas* ACanvas, const TRect& Rect) {
  const TColor savedPen = ACanvas->Pen()->Color();
  const bool horzLines = Options().Contains(goFixedHorzLine);
  if (look_ == glClassic) {
    // DrawEdge receives a pointer to the rectangle, so each call gets a fresh copy.
    TRect r = Rect;
    DrawEdge(ACanvas->Handle(), &r, BDR_RAISEDINNER, BF_LEFT | BF_TOP);
    r = Rect;
    DrawEdge(ACanvas->Handle(), &r, EDGE_RAISED, BF_RIGHT | BF_BOTTOM);
    Line(ACanvas, clBlack, Rect.Right - 1, Rect.Top, Rect.Right - 1, Rect.Bottom - 1);
    // Goes on from the bottom right corner where Line stopped. Ending at Left - 1 makes the pixel
    // at Left part of the line.
    ACanvas->LineTo(Rect.Left - 1, Rect.Bottom - 1);
  } else if (look_ == glDAV || look_ == glXP || look_ == glSoft) {
    // Undoes the one-pixel growth's effect on the line ends: the white lines fall on Rect's own
    // top and left edges, the dark one on its last row.
    const TRect r{Rect.Left - 1, Rect.Top - 1, Rect.Right + 1, Rect.Bottom};
    const TColor dark = HalveColor(FixedColor());
    if (horzLines) {
      Line(ACanvas, dark, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
      Line(ACanvas, clWhite, r.Left + 1, r.Top + 1, r.Right, r.Top + 1);
      Line(ACanvas, clWhite, r.Left + 1, r.Top + 1, r.Left + 1, r.Bottom - 1);
    }
    if (look_ == glSoft && Options().Contains(goFixedVertLine)) {
      // The dark line falls on Rect's last column and the white one just beyond it, which together
      // look like a groove.
      Line(ACanvas, dark, r.Right - 2, r.Top, r.Right - 2, r.Bottom);
      Line(ACanvas, clWhite, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
    }
  }
  ACanvas->Pen()->SetColor(savedPen);
}

// ACol is a displayed column and is translated before it is compared with the sort settings. Grids
// with two rows or fewer show no mark.
bool TProStringGrid::SortGlyphShown(Integer ACol, Integer ARow) {
  if (!sortSettings_->Show() || FixedRows() == 0 || RowCount() <= 2 || ARow != sortSettings_->Row()) return false;
  if (ACol < FixedCols() && !sortSettings_->FixedCols()) return false;
  const Integer realCol = RealColIndex(ACol);
  const Integer position = sortIndex_->FindIndex(realCol);
  // The first column of a multi-column sort is marked even with IndexShow off; later ones need it
  // on.
  return realCol == sortSettings_->Column() || position == 0 || (position > 0 && sortSettings_->IndexShow());
}

// X and Y are the centre of the mark. ACol is looked up in the sort index as given, without the
// translation SortGlyphShown does, so it must already be a real column. The pen is left black.
void TProStringGrid::DrawSortGlyph(TCanvas* ACanvas, Integer ACol, Integer X, Integer Y) {
  const Integer position = sortSettings_->IndexShow() ? sortIndex_->FindIndex(ACol) : -1;
  if (position >= 0) {
    DrawIndexSortGlyph(ACanvas, position, X, Y);
    return;
  }
  TBitmap* up = sortSettings_->UpGlyph();
  TBitmap* down = sortSettings_->DownGlyph();
  const bool glyphs = HasGlyph(up) && HasGlyph(down);
  if (sortSettings_->Direction() == sdDescending) {
    if (glyphs) {
      DrawGlyphTransparent(ACanvas, X - 4, Y - 4, down);
    } else {
      // Draws a triangle pointing down with one white and two grey sides. Around X = 20, Y = 10
      // the corners are (24, 6), (20, 14) and (16, 6). The order matters, as each LineTo starts
      // where the last one ended.
      Line(ACanvas, clWhite, X + 4, Y - 4, X, Y + 4);
      ACanvas->Pen()->SetColor(clGray);
      ACanvas->LineTo(X - 4, Y - 4);
      ACanvas->LineTo(X + 4, Y - 4);
    }
  } else if (glyphs) {
    DrawGlyphTransparent(ACanvas, X - 4, Y - 4, up);
  } else {
    // The same triangle pointing up, with the white base and right side first and the grey left
    // side last.
    Line(ACanvas, clWhite, X - 4, Y + 4, X + 4, Y + 4);
    ACanvas->LineTo(X, Y - 4);
    ACanvas->Pen()->SetColor(clGray);
    ACanvas->LineTo(X - 4, Y + 4);
  }
  ACanvas->Pen()->SetColor(clBlack);
}

// The glyph of the column at Position of a multi-column sort: a triangle (or the index glyph) in
// IndexColor pointing the column's way, numbered Position + 1.
void TProStringGrid::DrawIndexSortGlyph(TCanvas* ACanvas, Integer Position, Integer X, Integer Y) {
  // Brush and font are copied whole because several of their properties change below; of the pen
  // only the colour does.
  TBrush savedBrush;
  savedBrush.Assign(ACanvas->Brush());
  TFont savedFont;
  savedFont.Assign(ACanvas->Font());
  const TColor savedPen = ACanvas->Pen()->Color();
  ACanvas->Brush()->SetColor(sortSettings_->IndexColor());
  ACanvas->Brush()->SetStyle(bsSolid);
  ACanvas->Font()->SetColor(clBlack);
  ACanvas->Font()->SetSize(6);
  const bool glyphs = HasGlyph(sortSettings_->IndexUpGlyph()) && HasGlyph(sortSettings_->IndexDownGlyph());
  const bool otherWay = sortIndex_->IsDescending(Position);
  if (glyphs) {
    DrawGlyphTransparent(ACanvas, X - 7, Y - 7,
                         otherWay ? sortSettings_->IndexUpGlyph() : sortSettings_->IndexDownGlyph());
  } else {
    ACanvas->Pen()->SetColor(sortSettings_->IndexColor());
    const TPoint down[] = {{X - 7, Y - 5}, {X + 7, Y - 5}, {X, Y + 8}};
    const TPoint up[] = {{X - 6, Y + 8}, {X + 6, Y + 8}, {X, Y - 4}};
    ACanvas->Polygon(otherWay ? down : up, 3);
  }
  // The downward triangle is wide at the top, so its number sits two pixels higher than in the
  // upward one.
  ACanvas->TextOut(X - 2, otherWay ? Y - 4 : Y - 2, std::to_string(Position + 1));
  ACanvas->Pen()->SetColor(savedPen);
  ACanvas->Font()->Assign(&savedFont);
  ACanvas->Brush()->Assign(&savedBrush);
}

void TProStringGrid::ApplyColorPreset(Integer Style) {
  // Entry 8 only keeps 9 at its index. Its fields are all zero rather than clNone, so applying it
  // would set real colours.
  if (Style < 0 || Style > 9 || Style == 8) return;
  ApplyPreset(*this, kPresets[Style]);
}

// ---- Colours of the visual style's scheme ----

Integer TProStringGrid::GetXPColorScheme() { return VerUZED::CurrentColorScheme(); }

// A scheme outside 0 to 3 leaves all colours as they are.
void TProStringGrid::ApplyXPFixedColors(Integer Scheme) {
  if (Scheme < 0 || Scheme > 3) return;
  ApplyPreset(*this, *kSchemeColors[Scheme]);
}

// Replaces colours the program set itself; the window procedure calls it on a style change only
// while autoThemeAdapt_ is on.
void TProStringGrid::ThemeChanged() { ApplyXPFixedColors(GetXPColorScheme()); }

// The line inverts what it crosses (a black pen in not-xor mode), so drawing it twice restores the
// pixels; a black pen in plain xor mode would leave every pixel as it was and show nothing.
void TProStringGrid::DrawSizingLine(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  TCanvas* canvas = Canvas();
  TPen saved;
  saved.Assign(canvas->Pen());
  canvas->Pen()->SetStyle(psDot);
  // A GDI pen keeps its dotted style only at a width of 1.
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetColor(clBlack);
  canvas->Pen()->SetMode(pmNotXor);
  canvas->MoveTo(X1, Y1);
  canvas->LineTo(X2, Y2);
  canvas->Pen()->Assign(&saved);
}

// To erase the line, call again with the same X while the grid's height and last row are
// unchanged; a second line of another length would leave part of the first standing.
void TProStringGrid::DrawColSizingLine(Integer X) {
  const TRect last = CellRect(0, RowCount() - 1);
  DrawSizingLine(X, 0, X, std::max(Height(), last.Bottom));
}

// The same pairing holds here for Y, the grid's width and the last column.
void TProStringGrid::DrawRowSizingLine(Integer Y) {
  const TRect last = CellRect(ColCount() - 1, 0);
  DrawSizingLine(0, Y, std::max(Width(), last.Right), Y);
}
