// TkxCanvas: coordinates, the three stacks, clipping, fills and frames.
#include "controls/foundation/graphics/kx_canvas.h"

#include <algorithm>

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"

namespace {

// The clip region a context without one stands for.
constexpr TRect kNoClipRect{0, 0, 30000, 30000};
constexpr TCopyMode cmDstInvert = 0x00550009, cmSrcCopy = 0x00CC0020;

// Floor division, so that tiles line up at negative coordinates too.
Integer FloorDiv(Integer a, Integer b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

TkxCanvas::~TkxCanvas() = default;

// --- coordinates ---

TPoint TkxCanvas::GetWindowOrg() const {
  TPoint origin{};
  GetWindowOrgEx(GetHandle(), &origin);
  return origin;
}

void TkxCanvas::SetWindowOrg(TPoint Value) { SetWindowOrgEx(GetHandle(), Value.X, Value.Y, nullptr); }

TPoint TkxCanvas::ReadViewportOrigin() const {
  TPoint origin{};
  GetViewportOrgEx(GetHandle(), &origin);
  return origin;
}

// Offsets alone are read, so the result holds for a one-to-one mapping. With the viewport origin
// at (10, 0) and the window origin at (3, 0) it is (7, 0): logical x 0 lies at device x 7.
TPoint TkxCanvas::GetDeviceOriginOffset() const {
  const TPoint viewport = ReadViewportOrigin(), window = GetWindowOrg();
  return {viewport.X - window.X, viewport.Y - window.Y};
}

// --- stacks ---

void TkxCanvas::PushSavedDC() { savedDCs_.push_back(SaveDC(GetHandle())); }

void TkxCanvas::PopSavedDC() {
  if (savedDCs_.empty()) return;
  // The level SaveDC returned is named explicitly, so levels saved above it and still open are
  // dropped together with it.
  RestoreDC(GetHandle(), savedDCs_.back());
  savedDCs_.pop_back();
}

// Saves the clip region in logical coordinates, not in the device coordinates GDI reports.
// PopClipRegion adds the offset valid at that time, so a region restored after the origin has
// moved moves with it.
void TkxCanvas::PushClipRegion() {
  if (clipProbe_ == nullptr) clipProbe_ = TkxRegion::CreateEmpty();
  // GetClipRgn answers 1 only when it has filled the region. Otherwise the probe stays here for
  // the next push and a null entry keeps the stack in step with the pops.
  if (GetClipRgn(GetHandle(), clipProbe_->Handle()) != 1) {
    savedRegions_.push_back(nullptr);
    return;
  }
  const TPoint offset = GetDeviceOriginOffset();
  clipProbe_->Offset(-offset.X, -offset.Y);
  // The move leaves clipProbe_ null; a later push makes a new one unless a pop has handed its
  // region back first.
  savedRegions_.push_back(std::move(clipProbe_));
}

void TkxCanvas::PopClipRegion() {
  if (savedRegions_.empty()) return;
  std::unique_ptr<TkxRegion> region = std::move(savedRegions_.back());
  savedRegions_.pop_back();
  if (region == nullptr) {
    // Selecting a null region removes clipping altogether, which is the state the null entry
    // recorded.
    SelectClipRgn(GetHandle(), nullptr);
    return;
  }
  SetClipRegion(*region, roCopy, true);
  // The context copied the region: the object receives the next PushClipRegion's.
  if (clipProbe_ == nullptr) clipProbe_ = std::move(region);
}

// The context level and the three copies belong together. RestoreDC brings back what was selected
// in the context, but not the properties of the font, brush and pen objects, so those are copied
// separately.
void TkxCanvas::PushState() {
  PushSavedDC();
  TkxCanvasState state{std::make_unique<TFont>(), std::make_unique<TBrush>(), std::make_unique<TPen>()};
  state.font->Assign(GetFont());
  state.brush->Assign(GetBrush());
  state.pen->Assign(GetPen());
  savedStates_.push_back(std::move(state));
}

void TkxCanvas::PopState() {
  if (savedStates_.empty()) return;
  const TkxCanvasState state = std::move(savedStates_.back());
  savedStates_.pop_back();
  GetFont()->Assign(state.font.get());
  GetBrush()->Assign(state.brush.get());
  GetPen()->Assign(state.pen.get());
  // This takes the top of the stack that PushSavedDC also uses, so a PushSavedDC made after
  // PushState has to be popped before PopState, or the wrong level is restored.
  PopSavedDC();
}

// --- clipping ---

void TkxCanvas::ExcludeClipRect(const TRect& R) { ::ExcludeClipRect(GetHandle(), R.Left, R.Top, R.Right, R.Bottom); }

// GDI takes this rectangle in logical coordinates, unlike a region given to SelectClipRgn, so no
// origin offset is added.
void TkxCanvas::IntersectClipRect(const TRect& R) {
  ::IntersectClipRect(GetHandle(), R.Left, R.Top, R.Right, R.Bottom);
}

std::unique_ptr<TkxRegion> TkxCanvas::GetClipRegion(bool ConsiderOrigin) const {
  std::unique_ptr<TkxRegion> region = TkxRegion::CreateEmpty();
  // The wide rectangle gives CombineWith something to work on: subtracting from an empty region
  // would leave nothing to draw in.
  if (GetClipRgn(GetHandle(), region->Handle()) != 1)
    SetRectRgn(region->Handle(), kNoClipRect.Left, kNoClipRect.Top, kNoClipRect.Right, kNoClipRect.Bottom);
  if (ConsiderOrigin) {
    const TPoint offset = GetDeviceOriginOffset();
    region->Offset(-offset.X, -offset.Y);
  }
  return region;
}

// Both the clip region read here and the given region are in the same coordinates while they are
// combined. The shift to device coordinates comes last and once, for the result: with an offset of
// (7, 0), logical x 0 to 10 becomes device x 7 to 17.
void TkxCanvas::SetClipRegion(std::unique_ptr<TkxRegion> Region, TkxRegionOperation Operation, bool ConsiderOrigin) {
  if (Operation != roCopy) {
    std::unique_ptr<TkxRegion> clip = GetClipRegion(ConsiderOrigin);
    clip->CombineWith(std::move(Region), Operation);
    Region = std::move(clip);
  }
  if (ConsiderOrigin) {
    const TPoint offset = GetDeviceOriginOffset();
    Region->Offset(offset.X, offset.Y);
  }
  SelectClipRgn(GetHandle(), Region->Handle());
}

void TkxCanvas::SetClipRegion(TkxRegion& Region, TkxRegionOperation Operation, bool ConsiderOrigin) {
  if (Operation != roCopy) {
    std::unique_ptr<TkxRegion> clip = GetClipRegion(ConsiderOrigin);
    clip->CombineWith(Region, Operation);
    // The combined copy goes through the owning overload with roCopy, which selects it without
    // reading the clip region again and adds the offset.
    SetClipRegion(std::move(clip), roCopy, ConsiderOrigin);
    return;
  }
  const TPoint offset = ConsiderOrigin ? GetDeviceOriginOffset() : TPoint{0, 0};
  Region.Offset(offset.X, offset.Y);
  SelectClipRgn(GetHandle(), Region.Handle());
  // SelectClipRgn copies the region, so shifting it back afterwards restores the caller's object
  // without touching the clip.
  Region.Offset(-offset.X, -offset.Y);
}

// --- filling and frames ---

void TkxCanvas::SetBrushColor(TColor Value) {
  if (GetBrush()->Color() != Value) GetBrush()->SetColor(Value);
}

void TkxCanvas::FillSolidRect(const TRect& R, TColor Color) {
  if (Color == clNone) return;
  // The brush keeps this colour afterwards, so a later fill with clDefault uses it.
  if (Color != clDefault) SetBrushColor(Color);
  canvas_->FillRect(R);
}

void TkxCanvas::FillRect(const TRect& R, TBitmap* Bitmap, bool Exclude) {
  if (IsRectEmpty(&R)) return;
  if (Bitmap != nullptr && !Bitmap->Empty()) {
    const Integer w = Bitmap->Width(), h = Bitmap->Height();
    // The edges of R are exclusive, hence the minus 1. For a width of 16 and R from -5 to 20 the
    // columns run from -1 to 1; with R.Right at 16 the last column is 0, where 16 / 16 would add
    // an empty one.
    for (Integer row = FloorDiv(R.Top, h); row <= FloorDiv(R.Bottom - 1, h); ++row) {
      for (Integer column = FloorDiv(R.Left, w); column <= FloorDiv(R.Right - 1, w); ++column) {
        const TRect tile{column * w, row * h, column * w + w, row * h + h};
        // Edge tiles are cut to R so that nothing is painted outside it. In the example column -1
        // spans -16 to 0, the part is -5 to 0 and the source 11 to 16; both have the same size, so
        // CopyRect does not stretch.
        const TRect part{std::max(tile.Left, R.Left), std::max(tile.Top, R.Top), std::min(tile.Right, R.Right),
                         std::min(tile.Bottom, R.Bottom)};
        const TRect source{part.Left - tile.Left, part.Top - tile.Top, part.Right - tile.Left, part.Bottom - tile.Top};
        CopyRect(part, Bitmap->Canvas(), source);
      }
    }
  } else {
    canvas_->FillRect(R);
  }
  // Subtracting has to follow the painting, since afterwards R is clipped away.
  if (Exclude) SetClipRegion(TkxRegion::CreateFromRect(R), roSubtract, true);
}

void TkxCanvas::FrameRect(const TRect& R, TColor Color, Integer LineWidth, TkxBorders Borders, bool Exclude) {
  if (IsRectEmpty(&R)) return;
  if (Color != clDefault) SetBrushColor(Color);
  // The strip is cut at the opposite edge: a line width of 5 in a rectangle 2 wide fills just
  // those 2. With Exclude each strip leaves the clip region at once, so the later ones do not
  // repaint the corners.
  if (Borders.Contains(bLeft)) FillRect({R.Left, R.Top, std::min(R.Left + LineWidth, R.Right), R.Bottom}, nullptr, Exclude);
  if (Borders.Contains(bRight)) FillRect({std::max(R.Left, R.Right - LineWidth), R.Top, R.Right, R.Bottom}, nullptr, Exclude);
  if (Borders.Contains(bTop)) FillRect({R.Left, R.Top, R.Right, std::min(R.Top + LineWidth, R.Bottom)}, nullptr, Exclude);
  if (Borders.Contains(bBottom))
    FillRect({R.Left, std::max(R.Top, R.Bottom - LineWidth), R.Right, R.Bottom}, nullptr, Exclude);
}

void TkxCanvas::DrawTwoColorFrame(const TRect& R, TColor LeftTopColor, TColor RightBottomColor, TkxBorders Borders,
                                  Integer LineWidth) {
  struct Side {
    TkxBorder border;
    TColor color;
    TRect strip;
  };
  // The order decides the shared corners: right and bottom are drawn last, so the top right and
  // bottom left corners get RightBottomColor.
  const Side sides[] = {{bLeft, LeftTopColor, {R.Left, R.Top, R.Left + LineWidth, R.Bottom}},
                        {bTop, LeftTopColor, {R.Left, R.Top, R.Right, R.Top + LineWidth}},
                        {bRight, RightBottomColor, {R.Right - LineWidth, R.Top, R.Right, R.Bottom}},
                        {bBottom, RightBottomColor, {R.Left, R.Bottom - LineWidth, R.Right, R.Bottom}}};
  for (const Side& side : sides) {
    if (!Borders.Contains(side.border)) continue;
    SetBrushColor(side.color);
    FillRect(side.strip);
  }
}

void TkxCanvas::Draw3DEdge(const TRect& R, bool Sunken, bool Outer, TkxBorders Borders) {
  if (Sunken) {
    if (Outer) DrawTwoColorFrame(R, clBtnShadow, clBtnHighlight, Borders);
    else DrawTwoColorFrame(R, cl3DDkShadow, cl3DLight, Borders);
  } else {
    if (Outer) DrawTwoColorFrame(R, cl3DLight, cl3DDkShadow, Borders);
    else DrawTwoColorFrame(R, clBtnHighlight, clBtnShadow, Borders);
  }
}

void TkxCanvas::FrameAndFill(const TRect& R, const TkxBackground& Background, TkxBorders Borders, TColor FrameColor,
                             Integer LineWidth, bool Exclude) {
  FrameRect(R, FrameColor, LineWidth, Borders, Exclude);
  TRect inner = R;
  // Only sides with a border shrink the inside. For (0, 0, 100, 20), a line width of 1 and no
  // bottom border it is (1, 1, 99, 20).
  if (Borders.Contains(bLeft)) inner.Left += LineWidth;
  if (Borders.Contains(bTop)) inner.Top += LineWidth;
  if (Borders.Contains(bRight)) inner.Right -= LineWidth;
  if (Borders.Contains(bBottom)) inner.Bottom -= LineWidth;
  // The frame and the fill share one brush, so this colour may be set only after FrameRect has
  // painted.
  if (Background.Color != clDefault) SetBrushColor(Background.Color);
  FillRect(inner, Background.Bitmap, Exclude);
}

void TkxCanvas::DrawFocusRect(const TRect& R) {
  SetBrushColor(clWhite);
  GetFont()->SetColor(clBlack);
  // Brings the font into the context first, so that the black text colour is in force when the
  // frame is drawn.
  canvas_->RequiredState({csHandleValid, csFontValid});
  canvas_->DrawFocusRect(R);
}

void TkxCanvas::InvertRect(const TRect& R) {
  canvas_->SetCopyMode(cmDstInvert);
  canvas_->CopyRect(R, canvas_, R);
  // CopyRect and the tiles of FillRect use the same copy mode and would invert too if it were left
  // set.
  canvas_->SetCopyMode(cmSrcCopy);
}

void TkxCanvas::DrawImageFromList(TCustomImageList* Images, Integer X, Integer Y, Integer Index, bool Enabled) {
  if (Images == nullptr || Index < 0 || Index >= Images->Count()) return;
  // The saved level undoes whatever the image list changes in the context while drawing.
  PushSavedDC();
  Images->Draw(canvas_, X, Y, Index, Enabled);
  PopSavedDC();
}
