/*
 * Turns the cursor's offset from a fixed anchor point into a scroll direction and speed, picks the
 * matching cursor shape, and shows a small round marker window at the anchor. The calculation and
 * the cursor choice are pure functions of their arguments and keep no state. The marker object
 * creates its window, clips it to a disc, shows it and draws it, all in its constructor, and
 * destroys the window in its destructor. The picture is composed in an off-screen bitmap from the
 * two bar flags stored at construction, then copied to the window and outlined.
 */
#include "controls/foundation/controls/kx_panning.h"

#include <cstdlib>

#include "controls/foundation/controls/kx_controls_unit.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/user/system/module_instance.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_region.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/standard_controls/static_window.h"

// With W = 29 the zone runs from A - 14 up to but not including A + 15, so a distance of 14 is
// still neutral and 15 is out. An axis without a bar gets the whole screen as its zone, so
// movement along it within the screen asks for nothing.
TkxPanningMove CalculatePanningMove(TPoint A, TPoint P, Integer W, TkxPanningBars Bars, TSize ScreenSize) {
  TRect zone{A.X - W / 2, A.Y - W / 2, A.X - W / 2 + W, A.Y - W / 2 + W};
  if (!Bars.Horizontal) {
    zone.Left = 0;
    zone.Right = ScreenSize.cx;
  }
  if (!Bars.Vertical) {
    zone.Top = 0;
    zone.Bottom = ScreenSize.cy;
  }
  if (P.X >= zone.Left && P.X < zone.Right && P.Y >= zone.Top && P.Y < zone.Bottom) return {};
  const Integer dx = P.X - A.X, dy = P.Y - A.Y;
  // With both bars the longer distance wins and a tie goes to vertical; with a single bar the
  // direction follows that bar whatever the other distance is.
  const bool vertical = !Bars.Horizontal || (Bars.Vertical && std::abs(dx) <= std::abs(dy));
  TkxPanningMove move;
  move.MovedOut = true;
  move.Direction = vertical ? (dy < 0 ? dirUp : dirDown) : (dx < 0 ? dirLeft : dirRight);
  const Integer distance = vertical ? std::abs(dy) : std::abs(dx);
  // One step faster for every 5 pixels past the zone: for W = 29 a distance of 15 gives 1, 19
  // gives 2 and 69 gives 12, where the cap takes over.
  move.Speed = (distance - W / 2) / 5 + 1;
  if (move.Speed > kxPanningMaxSpeed) move.Speed = kxPanningMaxSpeed;
  return move;
}

TCursor GetPanningCursor(TkxDirection Direction, TkxPanningBars Bars) {
  switch (Direction) {
    case dirLeft: return crKxLeftScroll;
    case dirRight: return crKxRightScroll;
    case dirUp: return crKxUpScroll;
    case dirDown: return crKxDownScroll;
    case dirNone: break;
  }
  // Reached for dirNone, the cursor still being in the neutral zone: the shape then tells which
  // bars can scroll.
  if (Bars.Horizontal && Bars.Vertical) return crKxFullScroll;
  return Bars.Horizontal ? crKxHorScroll : crKxVerScroll;
}

namespace {

constexpr Integer kSize = kxPanningAnchorSize;

// An arrow of the picture: a triangle pointing away from the centre, its tip 3 pixels inside the
// edge of the disc.
void DrawArrow(HDC dc, TkxDirection direction) {
  // For a side of 29 the centre is 14, so the up arrow has its tip at (14, 3) and its base from
  // (10, 8) to (18, 8); the down arrow mirrors it with its tip at y = 25.
  constexpr Integer c = kSize / 2, tip = 3, base = 8, half = 4;
  TPoint points[3];
  switch (direction) {
    case dirUp: points[0] = {c, tip}, points[1] = {c - half, base}, points[2] = {c + half, base}; break;
    case dirDown:
      points[0] = {c, kSize - 1 - tip}, points[1] = {c - half, kSize - 1 - base},
      points[2] = {c + half, kSize - 1 - base};
      break;
    case dirLeft: points[0] = {tip, c}, points[1] = {base, c - half}, points[2] = {base, c + half}; break;
    case dirRight:
      points[0] = {kSize - 1 - tip, c}, points[1] = {kSize - 1 - base, c - half},
      points[2] = {kSize - 1 - base, c + half};
      break;
    case dirNone: return;
  }
  Polygon(dc, points, 3);
}

void DrawPicture(HDC dc, TkxPanningBars bars) {
  const TRect all{0, 0, kSize, kSize};
  FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  constexpr Integer c = kSize / 2;
  // Ellipse leaves out the right and bottom edges of its box, so 12 to 17 gives a 5-pixel dot
  // centred on 14.
  Ellipse(dc, c - 2, c - 2, c + 3, c + 3);
  if (bars.Vertical) {
    DrawArrow(dc, dirUp);
    DrawArrow(dc, dirDown);
  }
  if (bars.Horizontal) {
    DrawArrow(dc, dirLeft);
    DrawArrow(dc, dirRight);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

}  // namespace

TkxPanningAnchor::TkxPanningAnchor(HWND Owner, TPoint A, TkxPanningBars Bars) : bars_(Bars) {
  RegisterStaticClass();
  window_ = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP, A.X - kSize / 2, A.Y - kSize / 2, kSize, kSize,
                            Owner, nullptr, HInstance, nullptr);
  // The system owns the region once it is set, so it is not deleted here. Its box is one pixel
  // larger than the window because an elliptic region leaves out its right and bottom edges.
  SetWindowRgn(window_, CreateEllipticRgn(0, 0, kSize + 1, kSize + 1), TRUE);
  // Shown without activation, so the window being panned keeps the focus.
  SetWindowPos(window_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  Paint();
}

TkxPanningAnchor::~TkxPanningAnchor() {
  // The owner's destruction may have taken the window with it.
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

void TkxPanningAnchor::Paint() {
  const HDC dc = GetWindowDC(window_);
  const HDC memory = CreateCompatibleDC(dc);
  // Made compatible with the window's DC, not the memory one: a new memory DC holds a monochrome
  // bitmap, and a bitmap made to match it would have no colours.
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, kSize, kSize);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  DrawPicture(memory, bars_);
  BitBlt(dc, 0, 0, kSize, kSize, memory, 0, 0, SRCCOPY);
  const HRGN frame = CreateEllipticRgn(0, 0, kSize + 1, kSize + 1);
  // The brush belongs to the system and must not be deleted, unlike the region, which FrameRgn
  // leaves to its caller.
  FrameRgn(dc, frame, GetSysColorBrush(COLOR_WINDOWTEXT), 1, 1);
  DeleteObject(frame);
  // The bitmap has to be out of the DC before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window_, dc);
}
