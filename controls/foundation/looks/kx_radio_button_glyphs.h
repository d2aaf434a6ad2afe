// The radio-button glyph cache of the painters (unit kxLookAndFeelPainters): the platform's own
// radio button, measured once in the check-box bitmap's cell size, split into a pattern of seven
// roles and rendered for every look, state and flag combination: 128 images, keyed by
// CalcStateKey.  A system colour change rebuilds the images; the pattern and the size stay.
//
// The steps are free routines so that each can be checked on its own: MeasureRadioGlyph (the
// glyph's box and its dot, from DrawFrameControl), BuildRadioPattern (RasterizeRadioOutline,
// RasterizeRadioInterior with MarkRadioInnerRing, RasterizeRadioDot) and BuildRadioMask.
// Interface thread only; nothing reports errors.
#pragma once

#include <memory>
#include <vector>

#include "controls/foundation/looks/kx_painter.h"

class TBitmap;
class TCustomImageList;
class TImageList;

// The roles of the glyph's pixels.
enum TkxRadioRole : Byte {
  rrOutside = 0,
  rrOuterUpperLeft = 1,
  rrOuterLowerRight = 2,
  rrInnerUpperLeft = 3,
  rrInnerLowerRight = 4,
  rrInterior = 5,
  rrDot = 6,
};

// The glyph's pixels by role: Height rows of Width.
struct TkxRadioPattern {
  Integer Width = 0, Height = 0;
  std::vector<Byte> Roles;

  TkxRadioPattern() = default;
  TkxRadioPattern(Integer AWidth, Integer AHeight)
      : Width(AWidth), Height(AHeight), Roles(std::size_t(AWidth > 0 && AHeight > 0 ? AWidth * AHeight : 0)) {}
  Byte& At(Integer X, Integer Y) { return Roles[std::size_t(Y) * std::size_t(Width) + std::size_t(X)]; }
  Byte At(Integer X, Integer Y) const { return Roles[std::size_t(Y) * std::size_t(Width) + std::size_t(X)]; }
};

// Where the glyph lies in the check-box bitmap's cell.
struct TkxRadioGlyphGeometry {
  TSize Cell{};     // (width div 4, height div 3) of OBM_CHECKBOXES
  TSize Glyph{};    // the columns and rows of the flat radio mask that hold a black pixel
  TPoint Origin{};  // the glyph's top-left in the cell
  TRect Dot{};      // the checked image's dot, in the cell
};

// The glyph's box from the flat radio mask, its dot from the flat checked radio image (walks over
// clWindowText pixels that stop at the cell's edge).
TkxRadioGlyphGeometry MeasureRadioGlyph();
// A pattern of the glyph's size: outline, interior with its inner ring, then the dot.
TkxRadioPattern BuildRadioPattern(const TkxRadioGlyphGeometry& Geometry);
// The pixels of RoundRect(0, 0, W, H) with corners as large as the box (the platform's ellipse)
// become the outer ring: the lower-right half where (H - 1)(W - x - 1) < y(W - 1), else the
// upper-left.
void RasterizeRadioOutline(TkxRadioPattern& Pattern);
// Every row between the first and the last fills with interior from the middle outward up to the
// outline; then walks from the middle toward the outline, across the rows and down the columns,
// mark the cell before the outline as inner ring, and on the first and last row (column) every
// cell they pass.
void RasterizeRadioInterior(TkxRadioPattern& Pattern);
// The inner ring's lower-right half where (W - x - 1)(H - 1) < (W - 1)y, or on a tie right of the
// middle; else its upper-left half.
void MarkRadioInnerRing(TkxRadioPattern& Pattern, Integer X, Integer Y);
// The pixels of the dot's RoundRect (Dot in the glyph's coordinates) become the dot.
void RasterizeRadioDot(TkxRadioPattern& Pattern, const TRect& Dot);
// A monochrome W x H bitmap: white, with the glyph's ellipse black.
std::unique_ptr<TBitmap> BuildRadioMask(Integer Width, Integer Height);

class TkxRadioButtonImageList {
 public:
  TkxRadioButtonImageList();
  ~TkxRadioButtonImageList();
  TkxRadioButtonImageList(const TkxRadioButtonImageList&) = delete;
  TkxRadioButtonImageList& operator=(const TkxRadioButtonImageList&) = delete;

  // clDefault draws the glyph transparently; another colour fills the glyph's square first.
  void PaintGlyph(TkxCanvas& Canvas, Integer X, Integer Y, TColor BkColor, TkxLookAndFeelKind Kind,
                  TkxButtonState State, bool Checked, bool Focused, bool Designing);
  TSize GetGlyphSize() const { return geometry_.Glyph; }
  Integer FindImageIndex(TkxLookAndFeelKind Kind, TkxButtonState State, bool Checked, bool Focused,
                         bool Designing) const;
  // State + Kind x 8 + Checked x 4 + Designing x 32 + Focused x 64 - 1; kxbsDefault counts as
  // kxbsNormal, so every state has a key of its own look (0 .. 127).
  static Integer CalcStateKey(TkxLookAndFeelKind Kind, TkxButtonState State, bool Checked, bool Focused,
                              bool Designing);
  // The images again in the current colours (the pattern and the mask stay).
  void Rebuild();

  const TkxRadioPattern& Pattern() const { return pattern_; }
  TCustomImageList* Images() const;

 private:
  // Only while the image list is empty.
  void BuildImages();
  // The image on a glyph-sized square of the colour, drawn to the canvas at (X, Y).
  void PaintImageOnBackground(TkxCanvas& Canvas, Integer X, Integer Y, TColor BkColor, Integer Index);

  TkxRadioGlyphGeometry geometry_;
  TkxRadioPattern pattern_;
  std::unique_ptr<TBitmap> mask_;
  std::unique_ptr<TImageList> images_;
  std::vector<Integer> variants_;   // image index by CalcStateKey
};

// The shared glyph cache, made and built on first use.
TkxRadioButtonImageList* GetSharedRadioButtonImageList();
// Rebuilds the shared cache when it exists (a system colour change).
void RebuildSharedRadioButtonImageList();
// The unit's shut-down.
void FreeSharedRadioButtonImageList();
