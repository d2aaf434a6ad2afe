/*
 * Measures the system's radio button, reduces it to a grid of role numbers and colours that grid
 * once for each variant into a masked image list. The constructor runs the steps in order, each
 * feeding the next: geometry, pattern, mask, images. Painting then only turns its arguments into a
 * key and draws the image stored under it. Colours are fixed into the images when they are built,
 * so a colour change needs Rebuild, which repeats the last step alone. One list is shared by all
 * callers of the functions at the end.
 */
#include "controls/foundation/looks/kx_radio_button_glyphs.h"

#include <array>
#include <cstdint>
#include <utility>

#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/graphics/kx_graphics_routines.h"
#include "controls/foundation/looks/kx_office11_painter.h"
#include "controls/foundation/looks/kx_painter_resources.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/image_list.h"

namespace {

constexpr TColor kGlyphBlack = 0, kGlyphWhite = 0xFFFFFF;

// A bitmap of the size and format filled with Color.
std::unique_ptr<TBitmap> FilledBitmap(Integer Width, Integer Height, TColor Color, TPixelFormat Format = pf32bit) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(Format);
  bitmap->SetSize(Width, Height);
  bitmap->Canvas()->Brush()->SetColor(Color);
  bitmap->Canvas()->FillRect({0, 0, Width, Height});
  return bitmap;
}

// The mask drops the top byte, so only the three colour channels decide.
bool IsBlack(TCanvas* Canvas, Integer X, Integer Y) { return (ColorToRGB(Canvas->Pixels(X, Y)) & 0xFFFFFF) == 0; }

// The black pixels of a white W x H bitmap after Draw ran on its canvas (black pen), row by row.
template <typename DrawFn>
std::vector<bool> BlackPixels(Integer W, Integer H, DrawFn Draw) {
  const auto bitmap = FilledBitmap(W, H, kGlyphWhite);
  TCanvas* canvas = bitmap->Canvas();
  // The brush is still the white one from FilledBitmap, so Draw has to choose its own, as the
  // three callers do.
  canvas->Pen()->SetColor(kGlyphBlack);
  Draw(canvas);
  std::vector<bool> black(std::size_t(W) * std::size_t(H));
  for (Integer y = 0; y < H; ++y)
    for (Integer x = 0; x < W; ++x) black[std::size_t(y) * std::size_t(W) + std::size_t(x)] = IsBlack(canvas, x, y);
  return black;
}

// The glyph's shapes: corners as large as the box give the platform's ellipse, the very outline of
// its own radio button (a corner one pixel smaller would flatten the sides).
void RoundRectOfBox(TCanvas* Canvas, const TRect& R) {
  Canvas->RoundRect(R.Left, R.Top, R.Right, R.Bottom, R.Width(), R.Height());
}

TColor ChooseRadioBodyColor(TkxLookAndFeelKind Kind, TkxButtonState State) {
  // Tested before the disabled case, so that a disabled Office 11 body takes the painter's colour
  // and not clBtnFace.
  if (Kind == lfOffice11)
    return State == kxbsNormal ? clWindow : TkxOffice11LookAndFeelPainter::Class()->GetButtonFaceColor(State);
  if (State == kxbsDisabled) return clBtnFace;
  if (Kind == lfUltraFlat) {
    if (State == kxbsHot) return GetHotHighlightColor();
    if (State == kxbsPressed) return GetPressedHighlightColor();
    return clWindow;
  }
  return State == kxbsPressed ? clBtnFace : clWindow;
}

// The colours of the seven roles for one variant.
std::array<TColor, 7> BuildRadioColorMap(TkxLookAndFeelKind Kind, TkxButtonState State, bool Checked,
                                         bool Designing, bool Focused) {
  const TColor body = ChooseRadioBodyColor(Kind, State);
  const bool disabled = State == kxbsDisabled;
  // This can be true for a disabled button too, so the cases below that use it test disabled as
  // well.
  const bool lit = Focused || State == kxbsHot || State == kxbsPressed || Designing;
  // Indexed by TkxRadioRole. The dot starts in the body colour, so one pattern serves both
  // unchecked and checked glyphs: unchecked, the dot merges into the interior. A look that leaves
  // the inner ring alone shows it as body too.
  std::array<TColor, 7> colors{kGlyphBlack, clBtnShadow, clBtnHighlight, body, body, body, body};
  switch (Kind) {
    case lfFlat: colors[rrInnerUpperLeft] = colors[rrInnerLowerRight] = cl3DLight; break;
    case lfStandard:
      colors[rrInnerUpperLeft] = cl3DDkShadow;
      colors[rrInnerLowerRight] = cl3DLight;
      break;
    case lfUltraFlat:
      colors[rrOuterUpperLeft] = colors[rrOuterLowerRight] = lit && !disabled ? clHighlight : clBtnShadow;
      break;
    case lfOffice11:
      colors[rrOuterUpperLeft] = colors[rrOuterLowerRight] =
          disabled ? Office11Color31 : lit ? Office11Color21 : clBtnText;
      break;
  }
  if (Checked) colors[rrDot] = !disabled ? clWindowText : Kind == lfOffice11 ? Office11Color31 : clBtnShadow;
  return colors;
}

}  // namespace

// --- The steps ---

TkxRadioGlyphGeometry MeasureRadioGlyph() {
  TkxRadioGlyphGeometry g;
  g.Cell = MeasureCheckBoxGlyph();
  const Integer cw = g.Cell.cx, ch = g.Cell.cy;
  const TRect cell{0, 0, cw, ch};
  // The glyph: the columns and rows of the mask that hold a black pixel.
  const auto mask = BlackPixels(cw, ch, [&](TCanvas* c) {
    // The cell is black before the system draws its mask, so a pixel counts unless the drawing
    // turns it another colour.
    c->Brush()->SetColor(kGlyphBlack);
    c->FillRect(cell);
    // DrawFrameControl takes a changeable rectangle, so it gets a copy and cell stays intact for
    // the second drawing.
    TRect r = cell;
    DrawFrameControl(c->Handle(), &r, DFC_BUTTON, DFCS_BUTTONRADIOMASK | DFCS_FLAT);
  });
  auto black = [&](Integer x, Integer y) { return bool(mask[std::size_t(y) * std::size_t(cw) + std::size_t(x)]); };
  // The first of the columns (or rows) that hold a black pixel, and how many do.
  auto blackLines = [&](Integer Lines, Integer Across, bool Columns) {
    Integer first = -1, count = 0;
    for (Integer line = 0; line < Lines; ++line)
      for (Integer i = 0; i < Across; ++i)
        if (Columns ? black(line, i) : black(i, line)) {
          // One black pixel is enough for a line, and the break keeps it from counting twice.
          // Black in columns 1 to 12 of 13 gives first 1 and count 12.
          if (first < 0) first = line;
          ++count;
          break;
        }
    return std::pair{first, count};
  };
  const auto [left, width] = blackLines(cw, ch, true);
  const auto [top, height] = blackLines(ch, cw, false);
  g.Glyph = {width, height};
  // With no black pixel at all, first is -1 and becomes 0 here. The glyph is then 0 x 0, its
  // pattern stays empty and no images are built.
  g.Origin = {std::max(left, 0), std::max(top, 0)};
  // The dot: walks over the checked image, each stopping at the cell's edge.
  const auto image = FilledBitmap(cw, ch, kGlyphBlack);
  TRect r = cell;
  DrawFrameControl(image->Canvas()->Handle(), &r, DFC_BUTTON, DFCS_BUTTONRADIOIMAGE | DFCS_CHECKED | DFCS_FLAT);
  const COLORREF dotColor = ColorToRGB(clWindowText) & 0xFFFFFF;
  auto isDot = [&](Integer x, Integer y) {
    // The bounds are tested before the pixel is read, which also ends a walk that meets no other
    // colour.
    return x >= 0 && y >= 0 && x < cw && y < ch && (ColorToRGB(image->Canvas()->Pixels(x, y)) & 0xFFFFFF) == dotColor;
  };
  const Integer W = g.Glyph.cx, H = g.Glyph.cy;
  Integer x = g.Origin.X + W / 2 - 1, y = g.Origin.Y + H / 2 - 2;
  while (isDot(x, y)) --y;
  g.Dot.Top = y + 2;
  y = g.Dot.Top;
  while (isDot(x, y)) ++y;
  // The walk ends on the first row past the dot, so Bottom is exclusive, as RoundRect expects.
  // Right is found the same way.
  g.Dot.Bottom = y;
  x = g.Origin.X + W / 2 - 2;
  y = g.Origin.Y + H / 2 - 1;
  while (isDot(x, y)) --x;
  g.Dot.Left = x + 2;
  x = g.Dot.Left;
  while (isDot(x, y)) ++x;
  g.Dot.Right = x;
  return g;
}

void RasterizeRadioOutline(TkxRadioPattern& Pattern) {
  const Integer W = Pattern.Width, H = Pattern.Height;
  const auto outline = BlackPixels(W, H, [&](TCanvas* c) {
    // With a clear brush the inside stays white, and only the pen's ring comes back black.
    c->Brush()->SetStyle(bsClear);
    RoundRectOfBox(c, {0, 0, W, H});
  });
  // The dividing line joins the top-right and bottom-left corners. With W = H = 12, (11, 5) gives
  // 0 < 55 and is lower right; (5, 0) gives 66 < 0, which fails, and is upper left. A pixel
  // exactly on the line counts as upper left.
  for (Integer y = 0; y < H; ++y)
    for (Integer x = 0; x < W; ++x)
      if (outline[std::size_t(y) * std::size_t(W) + std::size_t(x)])
        Pattern.At(x, y) = (H - 1) * (W - x - 1) < y * (W - 1) ? rrOuterLowerRight : rrOuterUpperLeft;
}

void MarkRadioInnerRing(TkxRadioPattern& Pattern, Integer X, Integer Y) {
  const Integer W = Pattern.Width, H = Pattern.Height;
  // Cells on the diagonal give a = b and are split by column. With W = H = 12, (10, 1) gives 11
  // and 11 and is lower right since 10 > 5; (1, 10) gives 110 and 110 and is upper left.
  const Integer a = (W - X - 1) * (H - 1), b = (W - 1) * Y;
  Pattern.At(X, Y) = a < b || (a == b && X > W / 2 - 1) ? rrInnerLowerRight : rrInnerUpperLeft;
}

void RasterizeRadioInterior(TkxRadioPattern& Pattern) {
  const Integer W = Pattern.Width, H = Pattern.Height;
  // Needs the outline in place: the fill stops at the first cell that is not rrOutside, and
  // without a ring it would run to the grid's edge. With W = 12 it goes left from column 5 and
  // right from column 6, so the two halves never overlap.
  for (Integer y = 1; y <= H - 2; ++y) {
    for (Integer x = W / 2 - 1; x >= 0 && Pattern.At(x, y) == rrOutside; --x) Pattern.At(x, y) = rrInterior;
    for (Integer x = W / 2; x < W && Pattern.At(x, y) == rrOutside; ++x) Pattern.At(x, y) = rrInterior;
  }
  // Inner ring cells do not count as outline, because the column walks must pass over those the
  // row walks have already marked.
  auto isOutline = [&](Integer x, Integer y) {
    return Pattern.At(x, y) == rrOuterUpperLeft || Pattern.At(x, y) == rrOuterLowerRight;
  };
  // From (X, Y) by (DX, DY) until the outline: every cell passed on an edge row (column), and the
  // last one before the outline always, joins the inner ring.
  auto walk = [&](Integer x, Integer y, Integer dx, Integer dy, bool markAll) {
    // Stays -1 when the walk starts on the outline or outside the grid, and then nothing is
    // marked.
    Integer lastX = -1, lastY = -1;
    while (x >= 0 && y >= 0 && x < W && y < H && !isOutline(x, y)) {
      // The last cell of such a walk is marked again below, with the same result, since the role
      // depends on position alone.
      if (markAll) MarkRadioInnerRing(Pattern, x, y);
      lastX = x;
      lastY = y;
      x += dx;
      y += dy;
    }
    if (lastX >= 0) MarkRadioInnerRing(Pattern, lastX, lastY);
  };
  for (Integer y = 1; y <= H - 2; ++y) {
    const bool edge = y == 1 || y == H - 2;
    walk(W / 2 - 1, y, -1, 0, edge);
    walk(W / 2, y, 1, 0, edge);
  }
  // Row walks find only the cells beside the left and right of the ring. Where the ring runs
  // nearly level, its neighbours are found by going up and down the columns.
  for (Integer x = 1; x <= W - 2; ++x) {
    const bool edge = x == 1 || x == W - 2;
    walk(x, H / 2 - 1, 0, -1, edge);
    walk(x, H / 2, 0, 1, edge);
  }
}

void RasterizeRadioDot(TkxRadioPattern& Pattern, const TRect& Dot) {
  const auto dot = BlackPixels(Pattern.Width, Pattern.Height, [&](TCanvas* c) {
    c->Brush()->SetColor(kGlyphBlack);
    RoundRectOfBox(c, Dot);
  });
  // Both arrays hold the same cells row by row, so one index serves both. The dot replaces
  // whatever role was there.
  for (std::size_t i = 0; i < Pattern.Roles.size(); ++i)
    if (dot[i]) Pattern.Roles[i] = rrDot;
}

TkxRadioPattern BuildRadioPattern(const TkxRadioGlyphGeometry& Geometry) {
  TkxRadioPattern pattern(Geometry.Glyph.cx, Geometry.Glyph.cy);
  // An empty grid has no pixels to draw, so no bitmap is made for it.
  if (pattern.Roles.empty()) return pattern;
  RasterizeRadioOutline(pattern);
  RasterizeRadioInterior(pattern);
  const TRect& d = Geometry.Dot;
  const TPoint o = Geometry.Origin;
  // The dot was measured in the cell, but the pattern begins at the glyph's corner: with an origin
  // of 1, a Left of 5 becomes 4.
  RasterizeRadioDot(pattern, {d.Left - o.X, d.Top - o.Y, d.Right - o.X, d.Bottom - o.Y});
  return pattern;
}

std::unique_ptr<TBitmap> BuildRadioMask(Integer Width, Integer Height) {
  auto mask = FilledBitmap(Width, Height, kGlyphWhite, pf1bit);
  TCanvas* canvas = mask->Canvas();
  canvas->Brush()->SetColor(kGlyphBlack);
  canvas->Pen()->SetColor(kGlyphBlack);
  // The same shape as in RasterizeRadioOutline, here filled, so the black area ends on the outer
  // ring.
  RoundRectOfBox(canvas, {0, 0, Width, Height});
  return mask;
}

// --- TkxRadioButtonImageList ---

TkxRadioButtonImageList::TkxRadioButtonImageList()
    : geometry_(MeasureRadioGlyph()),
      pattern_(BuildRadioPattern(geometry_)),
      mask_(BuildRadioMask(geometry_.Glyph.cx, geometry_.Glyph.cy)),
      images_(std::make_unique<TImageList>(nullptr, geometry_.Glyph.cx, geometry_.Glyph.cy)) {
  // The members above are initialised in the order the class declares them. geometry_ has to stay
  // first there, because the other three are built from it.
  images_->SetMasked(true);
  images_->SetImageType(itImage);
  BuildImages();
}

// Defined here because the header only forward-declares TBitmap and TImageList, and unique_ptr
// needs the full types to delete them.
TkxRadioButtonImageList::~TkxRadioButtonImageList() = default;

TCustomImageList* TkxRadioButtonImageList::Images() const { return images_.get(); }

void TkxRadioButtonImageList::BuildImages() {
  const Integer W = pattern_.Width, H = pattern_.Height;
  if (images_->Count() > 0 || pattern_.Roles.empty()) return;
  // One bitmap serves all variants, since each pass writes every pixel again.
  const auto bitmap = FilledBitmap(W, H, kGlyphBlack);
  // The loops nest by the weights in CalcStateKey, from Focused (64) down to State (1), so the
  // keys rise as images are added.
  for (Integer focused = 0; focused <= 1; ++focused)
    for (Integer designing = 0; designing <= 1; ++designing)
      for (Integer kind = lfFlat; kind <= lfOffice11; ++kind)
        for (Integer checked = 0; checked <= 1; ++checked)
          for (Integer state = kxbsNormal; state <= kxbsDisabled; ++state) {
            const auto look = TkxLookAndFeelKind(kind);
            const auto buttonState = TkxButtonState(state);
            const auto colors = BuildRadioColorMap(look, buttonState, checked != 0, designing != 0, focused != 0);
            std::array<std::uint32_t, 7> pixels;
            for (std::size_t i = 0; i < colors.size(); ++i) pixels[i] = ColorToRGB(colors[i]) & 0xFFFFFF;
            for (Integer y = 0; y < H; ++y) {
              // Writing four bytes per pixel relies on pf32bit, the default format of
              // FilledBitmap.
              auto* row = static_cast<std::uint32_t*>(bitmap->ScanLine(y));
              // TColor is 0x00BBGGRR; a DIB pixel is 0x00RRGGBB.
              for (Integer x = 0; x < W; ++x) {
                const std::uint32_t c = pixels[pattern_.At(x, y)];
                // Swaps the red and blue bytes: 0x00112233 becomes 0x00332211.
                row[x] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
              }
            }
            const Integer index = images_->Add(bitmap.get(), mask_.get());
            // Note the order of the flags: CalcStateKey takes focused before designing,
            // BuildRadioColorMap the other way round.
            const Integer key = CalcStateKey(look, buttonState, checked != 0, focused != 0, designing != 0);
            // Any gap is filled with -1, which FindImageIndex passes on as "no image". In a
            // rebuild the vector already has its size and the entries are overwritten.
            if (Integer(variants_.size()) <= key) variants_.resize(std::size_t(key) + 1, -1);
            variants_[std::size_t(key)] = index;
          }
}

Integer TkxRadioButtonImageList::CalcStateKey(TkxLookAndFeelKind Kind, TkxButtonState State, bool Checked,
                                              bool Focused, bool Designing) {
  const Integer state = State == kxbsDefault ? kxbsNormal : State;
  // A state of 2 with a Kind of 1, Checked and Focused gives 2 + 8 + 4 + 64 - 1 = 77.
  return state + Integer(Kind) * 8 + (Checked ? 4 : 0) + (Designing ? 32 : 0) + (Focused ? 64 : 0) - 1;
}

Integer TkxRadioButtonImageList::FindImageIndex(TkxLookAndFeelKind Kind, TkxButtonState State, bool Checked,
                                                bool Focused, bool Designing) const {
  const Integer key = CalcStateKey(Kind, State, Checked, Focused, Designing);
  // While no images have been built the vector is empty, so every lookup gives -1 and PaintGlyph
  // draws nothing.
  return key < Integer(variants_.size()) ? variants_[std::size_t(key)] : -1;
}

void TkxRadioButtonImageList::PaintGlyph(TkxCanvas& Canvas, Integer X, Integer Y, TColor BkColor,
                                         TkxLookAndFeelKind Kind, TkxButtonState State, bool Checked, bool Focused,
                                         bool Designing) {
  const Integer index = FindImageIndex(Kind, State, Checked, Focused, Designing);
  if (index < 0) return;
  if (BkColor == clDefault) images_->Draw(Canvas.Canvas(), X, Y, index);
  else PaintImageOnBackground(Canvas, X, Y, BkColor, index);
}

void TkxRadioButtonImageList::PaintImageOnBackground(TkxCanvas& Canvas, Integer X, Integer Y, TColor BkColor,
                                                     Integer Index) {
  // The square and the glyph are put together off screen and reach the canvas in a single draw, so
  // the bare square never shows there.
  TBitmap background;
  background.SetSize(geometry_.Glyph.cx, geometry_.Glyph.cy);
  const HBRUSH brush = CreateSolidBrush(ColorToRGB(BkColor));
  const RECT square{0, 0, geometry_.Glyph.cx, geometry_.Glyph.cy};
  FillRect(background.Canvas()->Handle(), &square, brush);
  // The brush was created here, so it is released here.
  DeleteObject(brush);
  images_->Draw(background.Canvas(), 0, 0, Index);
  Canvas.Draw(X, Y, &background);
}

void TkxRadioButtonImageList::Rebuild() {
  // Must come first: BuildImages returns at once while the list still holds images.
  images_->Clear();
  BuildImages();
}

// --- The shared cache ---

namespace {

std::unique_ptr<TkxRadioButtonImageList>& SharedList() {
  // Made on the first call. Callers get a reference to the pointer itself, so they can fill or
  // reset it.
  static std::unique_ptr<TkxRadioButtonImageList> list;
  return list;
}

}  // namespace

TkxRadioButtonImageList* GetSharedRadioButtonImageList() {
  auto& list = SharedList();
  // Also builds a new list after the shared one was freed. The caller borrows the pointer, which
  // stays valid through a rebuild but not past FreeSharedRadioButtonImageList.
  if (!list) list = std::make_unique<TkxRadioButtonImageList>();
  return list.get();
}

void RebuildSharedRadioButtonImageList() {
  // Does not create the list, since a later first use takes the current colours anyway.
  if (SharedList()) SharedList()->Rebuild();
}

void FreeSharedRadioButtonImageList() { SharedList().reset(); }
