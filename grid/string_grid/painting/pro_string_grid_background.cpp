// TProStringGrid around and behind the cells: the frame of the editor's cell after the base grid's
// paint, the background picture or gradient behind cells and in the client area right of the last
// column and below the last row, and the control's outer border in the looks that draw one.
#include <algorithm>

#include "grid/foundation/base/cell_drawing.h"
#include "grid/foundation/base/cell_properties.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/floating_footer.h"
#include "grid/string_grid/data/search_footer.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/background.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/pen.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"

namespace {

// Puts a picture or colour gradient behind the cells and in the client area they leave free, and
// draws the rings around the control. Paint lets the base grid draw first, then frames the cell
// being edited and fills the free area; DrawCellBackground serves single cells from the same
// backGround_ settings. Both take their tile origin from BackgroundTileOrigin, so a tiled picture
// runs on from the cells into the free area without a seam. The outer border takes its own path:
// WMNCPaint draws it on the window's device context when DrawsControlBorder agrees, and
// RedrawFrame asks for that painting again.
constexpr Integer kBackgroundGradientSteps = 128;
// The control border's inner ring while visual styles are active.
constexpr TColor kThemedBorderColor = RGB(127, 157, 185);

bool IsGradient(TBackGroundDisplay Display) { return Display == bdGradientHorz || Display == bdGradientVert; }

// Keeps the canvas's clipping as it was when constructed, whatever is clipped in between.
class SavedClip {
 public:
  // RestoreDC needs the level SaveDC returned, and it brings back the whole saved state of the
  // device context, selected objects included, not just the clipping.
  explicit SavedClip(TCanvas* Canvas) : dc_(Canvas->Handle()), level_(SaveDC(dc_)) {}
  ~SavedClip() { RestoreDC(dc_, level_); }
  // A copy would restore the same saved level a second time.
  SavedClip(const SavedClip&) = delete;
  SavedClip& operator=(const SavedClip&) = delete;

 private:
  HDC dc_;
  int level_;
};

// Bitmap repeated over Area on a lattice through Origin (tiles start at Origin + k x size).
void TileBitmap(TCanvas* Canvas, TBitmap* Bitmap, TPoint Origin, const TRect& Area) {
  const Integer w = Bitmap->Width(), h = Bitmap->Height();
  // A size of zero would divide by zero in firstTile and keep the loops from advancing.
  if (w <= 0 || h <= 0 || Area.Right <= Area.Left || Area.Bottom <= Area.Top) return;
  // Finds the last tile start at or before the area's edge. With origin -1, edge 10 and size 8 the
  // offset is 11 % 8 = 3, so tiling starts at 7. C++ gives a negative remainder left of the
  // origin, hence the correction: origin 5, edge 0 gives -5, then 3, and a start at -3.
  auto firstTile = [](Integer origin, Integer from, Integer size) {
    const Integer offset = (from - origin) % size;
    return from - (offset < 0 ? offset + size : offset);
  };
  for (Integer y = firstTile(Origin.Y, Area.Top, h); y < Area.Bottom; y += h)
    for (Integer x = firstTile(Origin.X, Area.Left, w); x < Area.Right; x += w) Canvas->Draw(x, y, Bitmap);
}

}  // namespace

void TProStringGrid::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetStyle(psSolid);
  TBaseGrid::Paint();
  if (editSession_.Started()) {
    const bool lines = GridLineWidth() >= 1 && (Options().Contains(goVertLine) || Options().Contains(goHorzLine));
    // Without grid lines the frame takes the grid's own colour, so it leaves no line around the
    // edited cell.
    canvas->Brush()->SetColor(lines ? GridLineColor() : Color());
    canvas->FrameRect(CellRect(Col(), Row()));
  }
  canvas->Pen()->SetColor(clBlack);
  if (!backGround_->Bitmap()->Empty() || backGround_->ColorTo() != clNone) PaintEmptyArea();
}

// The normal-cells lattice hangs on the corner of the first scrolling cell, one pixel up and left:
// a cell at (65, 21) gives (64, 20). Otherwise it starts at (-1, -1), just outside the client
// area.
TPoint TProStringGrid::BackgroundTileOrigin(bool NormalCellsOnly) {
  if (!NormalCellsOnly) return {-1, -1};
  const TRect first = CellRect(LeftCol(), TopRow());
  return {first.Left - 1, first.Top - 1};
}

void TProStringGrid::PaintEmptyArea() {
  const TRect lastCol = CellRect(ColCount() - 1, TopRow());
  const TRect lastRow = CellRect(LeftCol(), RowCount() - 1);
  const bool colVisible = lastCol.Right > lastCol.Left, rowVisible = lastRow.Bottom > lastRow.Top;
  // With neither the last column nor the last row in view, no free area is left beside or below
  // the cells.
  if (!colVisible && !rowVisible) return;
  TBitmap* bitmap = backGround_->Bitmap();
  const TBackGroundDisplay display = backGround_->Display();
  if (IsGradient(display) && backGround_->ColorTo() == clNone) return;
  if (bitmap->Empty() && !IsGradient(display)) return;
  // A picture tiled for the fixed cells alone must not spill into the free area.
  if (!bitmap->Empty() && display == bdTile && backGround_->Cells() == bcFixed) return;

  TRect client{0, 0, ClientWidth(), ClientHeight()};
  if (searchFooter_->Visible()) client.Bottom -= TSearchPanel::kVisibleHeight;
  if (floatingFooter_->Visible()) client.Bottom -= floatingFooter_->Height() - 1;
  // Starts as an empty region because CombineRgn needs an existing destination; the strips to the
  // right and below are then joined into it, and their overlap in the corner counts once.
  HRGN area = CreateRectRgn(0, 0, 0, 0);
  if (colVisible) {
    HRGN right = CreateRectRgn(lastCol.Right + 1, client.Top, client.Right, client.Bottom);
    CombineRgn(area, area, right, RGN_OR);
    DeleteObject(right);
  }
  if (rowVisible) {
    HRGN below = CreateRectRgn(client.Left, lastRow.Bottom + 1, client.Right, client.Bottom);
    CombineRgn(area, area, below, RGN_OR);
    DeleteObject(below);
  }
  TCanvas* canvas = Canvas();
  {
    SavedClip saved(canvas);
    // SelectClipRgn works with a copy of the region, so area still belongs to this method and is
    // deleted at the end.
    SelectClipRgn(canvas->Handle(), area);
    if (bitmap->Empty())
      DrawGradient(canvas, backGround_->Color(), backGround_->ColorTo(), kBackgroundGradientSteps, client,
                   display == bdGradientHorz);
    else if (display == bdTile)
      TileBitmap(canvas, bitmap, BackgroundTileOrigin(backGround_->Cells() == bcNormal), client);
    else
      canvas->Draw(backGround_->Left(), backGround_->Top(), bitmap);
  }
  DeleteObject(area);
}

// Returns true when something was painted behind the cell, false when the cell is left as it was.
// Selected cells get no background here.
bool TProStringGrid::DrawCellBackground(TCanvas* ACanvas, Integer ACol, Integer ARow, const TRect& Rect, bool Fixed,
                                        bool ShownSelected) {
  const TBackGroundCells cells = backGround_->Cells();
  // For bcFixed the test holds when Fixed is true, for bcNormal when it is false, and bcAll takes
  // both.
  const bool matches = cells == bcAll || (cells == bcFixed) == Fixed;
  if (!matches || ShownSelected) return false;
  const bool ownBrush = HasCellProperties(ACol, ARow) && GetCellProperties(ACol, ARow)->BrushColor() != clNone;
  TBitmap* bitmap = backGround_->Bitmap();
  const TBackGroundDisplay display = backGround_->Display();
  bool drawn = false;
  if (!bitmap->Empty() && !ownBrush) {
    // Tiles and the picture are drawn at full size and may reach past Rect; the clip keeps them
    // off the neighbouring cells.
    SavedClip saved(ACanvas);
    IntersectClipRect(ACanvas->Handle(), Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
    if (display == bdTile)
      TileBitmap(ACanvas, bitmap, BackgroundTileOrigin(cells == bcNormal), Rect);
    else
      ACanvas->Draw(backGround_->Left(), backGround_->Top(), bitmap);
    drawn = true;
  }
  const TCellType kind = GetCellType(ACol, ARow);
  // These kinds receive the gradient even when the cell has a brush colour of its own; the picture
  // above makes no such exception.
  const bool controlCell = kind == ctCheckBox || kind == ctDataCheckBox || kind == ctRadio || kind == ctButton;
  if (IsGradient(display) && backGround_->ColorTo() != clNone && (!ownBrush || controlCell)) {
    const bool horizontal = display == bdGradientHorz;
    // Each cell shows its slice of one gradient across the whole control. In a grid 400 wide, a
    // cell from 100 to 200 runs from the colour at a quarter of the way to the colour at half.
    const Integer extent = horizontal ? Width() : Height();
    const Integer from = horizontal ? Rect.Left : Rect.Top, to = horizontal ? Rect.Right : Rect.Bottom;
    const TColor start = GradientStepColor(backGround_->Color(), backGround_->ColorTo(), 0, extent, from);
    const TColor end = GradientStepColor(backGround_->Color(), backGround_->ColorTo(), 0, extent, to);
    DrawGradient(ACanvas, start, end, kBackgroundGradientSteps, Rect, horizontal);
    drawn = true;
  }
  return drawn;
}

// No border is drawn while updateCount_ is above zero, so a frame painted during an update keeps
// the inherited look until the next frame paint.
bool TProStringGrid::DrawsControlBorder() const {
  const bool look = look_ == glSoft || look_ == glDAV || look_ == glXP || look_ == glListView;
  return look && BorderStyle() != bsNone && !flat_ && updateCount_ == 0;
}

// The looks and Flat decide the outer border: a change of either paints the frame again.
void TProStringGrid::RedrawFrame() {
  // RDW_FRAME takes effect only together with RDW_INVALIDATE; the null rectangle and region mean
  // the whole window.
  if (HandleAllocated()) RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TProStringGrid::WMNCPaint(TMessage& Message) {
  // The inherited frame comes first, since the two rings are painted over it.
  inherited::Dispatch(Message);
  if (!DrawsControlBorder() || !HandleAllocated()) return;
  HWND window = WindowHandle();
  TRect bounds{};
  GetWindowRect(window, &bounds);
  // A window device context has its origin at the window's corner, not the client area's, so the
  // screen rectangle is shifted to start at 0, 0.
  const TRect outer{0, 0, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top};
  const TRect inner{1, 1, outer.Right - 1, outer.Bottom - 1};
  const TColor parentColor = Parent() != nullptr ? Parent()->Brush()->Color() : Color();
  HDC dc = GetWindowDC(window);
  TCanvas canvas;
  canvas.SetHandle(dc);
  canvas.Brush()->SetColor(parentColor);
  canvas.FrameRect(outer);
  canvas.Brush()->SetColor(isWinXP_ ? kThemedBorderColor : clGray);
  canvas.FrameRect(inner);
  // The canvas lets go of the handle before it is released, so its destructor does not touch a
  // device context that is gone.
  canvas.SetHandle(nullptr);
  ReleaseDC(window, dc);
}
