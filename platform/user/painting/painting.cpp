/*
 * Records what each window owes on screen and turns it into paint messages on demand. Redraw
 * passes an area to Apply, which adds it to or removes it from the update regions down the tree;
 * TakePaintMessage or UpdateTree later finds windows that owe painting, and BeginPaint takes over
 * the region and clears the flags. WM_PAINT is therefore derived from window state and is not
 * stored here. Sent messages can destroy windows, so code that goes on after a send generally
 * keeps the handle and looks the window up again.
 */
#include "platform/user/painting/painting.h"

#include <utility>

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/device_contexts/region_object.h"
#include "platform/os/system/clock.h"
#include "platform/user/input/caret.h"
#include "platform/user/input/input_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/non_client_paint.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/visible_region.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/painting/window_surface.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

gdi::RegionData ClientBox(const Window* w) { return gdi::RegionData(Rect(0, 0, w->client.Width(), w->client.Height())); }

// The part of a parent-client area that falls on a child's window rectangle outside its client
// area (its frame).
bool TouchesFrame(const Window* child, const gdi::RegionData& parentArea) {
  // Both child rectangles are in the parent's client coordinates, as is parentArea. With rect
  // (10,10)-(110,60) and client (12,30)-(108,58), an area at rows 15 to 20 touches the frame,
  // while one wholly inside the client does not.
  gdi::RegionData frame = gdi::RegionData(child->rect).Subtract(gdi::RegionData(child->client));
  return !frame.Intersect(parentArea).IsEmpty();
}

// The area is in w's client coordinates and is clipped to the client box when added. Nothing is
// sent from here, so walking the child list directly is sound.
void Apply(Window* w, const gdi::RegionData& area, UINT flags) {
  if (!IsShownOnScreen(w)) return;
  if (flags & RDW_INVALIDATE) {
    w->update = w->update.Union(area.Intersect(ClientBox(w)));
    if (flags & RDW_ERASE) w->eraseNeeded = true;
    if (flags & RDW_FRAME) w->frameNeeded = true;
  }
  if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
  if (flags & RDW_VALIDATE) {
    w->update = w->update.Subtract(area);
    if (flags & RDW_NOERASE) w->eraseNeeded = false;
    if (flags & RDW_NOFRAME) w->frameNeeded = false;
  }
  if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
  // RDW_ALLCHILDREN wins over the rest, then RDW_NOCHILDREN; with neither, WS_CLIPCHILDREN on the
  // window decides.
  const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  for (Window* c : w->children) {
    if (!c->IsVisibleFlag()) continue;
    // A child's frame lies outside its own client coordinates and cannot be held in its update
    // region, so damage there is kept as a flag, even when RDW_FRAME was not given.
    if ((flags & RDW_INVALIDATE) && TouchesFrame(c, area)) c->frameNeeded = true;
    // Shifts the area into the child's client coordinates: with the child's client at (20,30), the
    // parent's point (25,35) becomes (5,5).
    Apply(c, area.Offsetted(-c->client.Left, -c->client.Top), flags);
  }
}

// An owed frame or erase alone does not count, so neither produces a WM_PAINT.
bool NeedsPaint(const Window* w) { return !w->update.IsEmpty() || w->internalPaint; }

// The window of LockWindowUpdate, nil when none is locked (the window table is of the interface
// thread, as is this).
HWND& LockedWindow() {
  static HWND locked = nullptr;
  return locked;
}

// Whether w paints nothing now: it or an ancestor is the locked window.
bool UpdateLocked(const Window* w) {
  const HWND locked = LockedWindow();
  if (locked == nullptr) return false;
  const Window* lockedWindow = W(locked);
  // The locked window was destroyed, so the stale handle is cleared here and painting goes on.
  if (lockedWindow == nullptr) {
    LockedWindow() = nullptr;
    return false;
  }
  return w == lockedWindow || IsAncestor(lockedWindow, w);
}

// Depth-first search that returns a parent before its children. A hidden or locked window rules
// out its whole subtree, but one that merely fails the `within` filter is still searched, because
// `within` may lie deeper.
Window* FindPaintTarget(Window* w, Window* within) {
  if (!w->IsVisibleFlag() || UpdateLocked(w)) return nullptr;
  const bool inFilter = within == nullptr || IsAncestor(within, w);
  if (inFilter && NeedsPaint(w)) return w;
  for (Window* c : w->children)
    if (Window* found = FindPaintTarget(c, within)) return found;
  return nullptr;
}

// Windows that owe only their frame get WM_NCPAINT at once; no WM_PAINT is needed for them.
void PaintOwedFrames(Window* w) {
  if (!w->IsVisibleFlag()) return;
  // A window that also needs WM_PAINT keeps its flag, since BeginPaint will send WM_NCPAINT for
  // it.
  if (w->frameNeeded && !NeedsPaint(w)) {
    // Cleared before sending, so a frame invalidated again by the handler stays owed.
    w->frameNeeded = false;
    const HWND h = w->handle;
    SendFrom(h, WM_NCPAINT, 1, 0, false);
    if (W(h) == nullptr) return;
  }
  // The child handles are copied first because a WM_NCPAINT handler may create, destroy or reorder
  // children while the loop runs.
  for (HWND c : [&] {
         std::vector<HWND> handles;
         for (Window* child : w->children) handles.push_back(child->handle);
         return handles;
       }())
    if (Window* child = W(c)) PaintOwedFrames(child);
}

std::vector<HWND> ThreadTopLevels() {
  std::vector<HWND> tops;
  for (Window* w : WindowTable::Instance().Desktop()->children)
    if (w->thread == GetCurrentThreadId()) tops.push_back(w->handle);
  return tops;
}

// A null or unknown region gives no value, which the invalidating and validating callers turn into
// the whole client area.
std::optional<gdi::RegionData> RegionOf(HRGN region) {
  const gdi::RegionObject* r = gdi::FindObject<gdi::RegionObject>(region);
  if (r == nullptr) return std::nullopt;
  return r->Data();
}

void EraseNow(HWND h) {
  Window* w = W(h);
  if (w == nullptr) return;
  if (w->frameNeeded) {
    w->frameNeeded = false;
    SendFrom(h, WM_NCPAINT, 1, 0, false);
    if ((w = W(h)) == nullptr) return;
  }
  if (!w->eraseNeeded) return;
  // Only the erase flag is cleared. The update region stays, so a WM_PAINT still follows, and its
  // BeginPaint will not erase a second time unless another erase is requested.
  w->eraseNeeded = false;
  const TPoint o = SurfaceOrigin(w, false);
  // The update region is in client coordinates and is moved by the client's origin on the surface
  // before it limits the DC.
  HDC dc = MakeWindowDC(h, false, false, false, w->update.Offsetted(o.X, o.Y));
  SendFrom(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0, false);
  EndWindowDC(dc);
}

// Sends WM_PAINT straight to the window procedure instead of waiting for the queue. A window that
// is hidden or locked ends the walk for its descendants too.
void UpdateTree(HWND h, bool children) {
  Window* w = W(h);
  if (w == nullptr || !IsShownOnScreen(w) || UpdateLocked(w)) return;
  if (NeedsPaint(w) || w->frameNeeded) {
    if (NeedsPaint(w)) SendFrom(h, WM_PAINT, 0, 0, false);
    else PaintOwedFrames(w);
  }
  if (!children || (w = W(h)) == nullptr) return;
  std::vector<HWND> kids;
  for (Window* c : w->children) kids.push_back(c->handle);
  for (HWND c : kids) UpdateTree(c, true);
}

bool Redraw(HWND h, const gdi::RegionData* area, UINT flags) {
  Window* w = h ? W(h) : WindowTable::Instance().Desktop();
  if (w == nullptr) return false;
  if (w->parent == nullptr) {   // the desktop: every top-level window
    // The desktop keeps no area of its own here: the given area is ignored and each top-level
    // window of the calling thread is redrawn whole, children included.
    for (HWND top : ThreadTopLevels()) Redraw(top, nullptr, flags | RDW_ALLCHILDREN);
    return true;
  }
  const gdi::RegionData whole = ClientBox(w);
  Apply(w, area ? *area : whole, flags);
  // The erase comes first and leaves the update region in place, so UpdateTree still finds
  // something to paint.
  if (flags & RDW_ERASENOW) EraseNow(h);
  if (flags & RDW_UPDATENOW) UpdateTree(h, (flags & RDW_ALLCHILDREN) != 0);
  return true;
}

LRESULT EraseBackground(HWND h, HDC dc) {
  Window* w = W(h);
  HBRUSH brush = w->windowClass ? w->windowClass->background : nullptr;
  // Returning 0 without a class brush makes BeginPaint set fErase, which leaves the erase to the
  // painter.
  if (brush == nullptr) return 0;
  const TRect client = Rect(0, 0, w->client.Width(), w->client.Height());
  FillRect(dc, &client, brush);
  return 1;
}

void PrintChildren(HWND h, HDC dc, LPARAM flags) {
  Window* w = W(h);
  std::vector<HWND> kids;
  // Children are kept topmost first, so walking backwards draws the lowest first and lets higher
  // siblings cover it.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
    if ((*it)->IsVisibleFlag()) kids.push_back((*it)->handle);
  for (HWND c : kids) {
    Window* child = W(c);
    if (child == nullptr) continue;
    const int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, child->rect.Left, child->rect.Top, nullptr);
    IntersectClipRect(dc, 0, 0, child->rect.Width(), child->rect.Height());
    // PRF_CHILDREN is already in flags when this runs, so each child prints its own children in
    // turn.
    SendFrom(c, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags | PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND, false);
    RestoreDC(dc, saved);
  }
}

// WM_PRINT: the window draws itself (frame, background, client, children) into another DC whose
// origin is the window's corner.
void Print(HWND h, HDC dc, LPARAM flags) {
  Window* w = W(h);
  if ((flags & PRF_CHECKVISIBLE) && !IsShownOnScreen(w)) return;
  if (flags & PRF_NONCLIENT) PaintNonClientInto(h, dc);
  if ((w = W(h)) == nullptr) return;
  const int saved = SaveDC(dc);
  // The frame was drawn with the origin at the window's corner; the background, client and
  // children expect it at the client's corner. RestoreDC undoes the shift for the caller.
  OffsetViewportOrgEx(dc, w->client.Left - w->rect.Left, w->client.Top - w->rect.Top, nullptr);
  if (flags & PRF_ERASEBKGND) SendFrom(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0, false);
  if ((flags & PRF_CLIENT) && W(h) != nullptr) SendFrom(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), flags, false);
  if ((flags & PRF_CHILDREN) && W(h) != nullptr) PrintChildren(h, dc, flags);
  RestoreDC(dc, saved);
}

}  // namespace

std::optional<MSG> TakePaintMessage(HWND hwnd, UINT first, UINT last, bool remove) {
  if (!InMessageRange(WM_PAINT, first, last)) return std::nullopt;
  Window* within = hwnd ? W(hwnd) : nullptr;
  // Frames owed alone are painted during this call, even with `remove` false. The top-level list
  // is then built again, because those handlers may have created or destroyed windows.
  for (HWND top : ThreadTopLevels())
    if (Window* t = W(top)) PaintOwedFrames(t);
  for (HWND top : ThreadTopLevels()) {
    Window* t = W(top);
    Window* target = t ? FindPaintTarget(t, within) : nullptr;
    if (target == nullptr) continue;
    // The update region is left for BeginPaint to empty, so a window that never validates gets
    // WM_PAINT again. An internal paint has no region and ends here, once the message is really
    // taken.
    if (remove) target->internalPaint = false;
    return MSG{target->handle, WM_PAINT, 0, 0, GetTickCount(), CursorPosition()};
  }
  return std::nullopt;
}

// Sends nothing, unlike TakePaintMessage, and does not report windows that owe only a frame.
bool HasPaintPending() {
  for (Window* w : WindowTable::Instance().Desktop()->children)
    if (w->thread == GetCurrentThreadId() && FindPaintTarget(w, nullptr) != nullptr) return true;
  return false;
}

void RepaintAfterMove(HWND h, const TRect& oldScreen, bool wasVisible, UINT swpFlags) {
  Window* w = W(h);
  const bool visible = IsShownOnScreen(w);
  const TRect now = ScreenRect(w);
  const bool sized = now.Width() != oldScreen.Width() || now.Height() != oldScreen.Height();
  const bool moved = now.Left != oldScreen.Left || now.Top != oldScreen.Top;
  // Done before the SWP_NOREDRAW exit, because the surface must match the window's size even when
  // no repaint is wanted.
  if (w->IsTopLevel() && w->surface != nullptr) w->surface->Resize(now.Width(), now.Height());
  if (swpFlags & SWP_NOREDRAW) return;
  const constexpr UINT kExpose = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
  // A child leaves its old place on the parent's surface to be repainted.
  if (!w->IsTopLevel() && wasVisible && (!visible || sized || moved)) {
    Window* parent = w->parent;
    // Turns the old screen rectangle into the parent's client coordinates: an old left of 150 with
    // the parent's client at 100 becomes 50.
    const TPoint o = ClientOrigin(parent);
    const gdi::RegionData old(Bounds(oldScreen.Left - o.X, oldScreen.Top - o.Y, oldScreen.Width(), oldScreen.Height()));
    Apply(parent, old, kExpose);
  }
  if (!visible) return;
  // A child is redrawn after a plain move because it shares its parent's surface. A top-level
  // window has its own, so moving it alone invalidates nothing.
  const bool redrawAll = !wasVisible || (swpFlags & SWP_FRAMECHANGED) || (!w->IsTopLevel() && (sized || moved)) ||
                         (sized && w->windowClass && (w->windowClass->style & (CS_HREDRAW | CS_VREDRAW)));
  if (redrawAll) {
    Apply(w, ClientBox(w), kExpose);
  } else if (sized) {
    // Only what the new size uncovered (to the right and below the old client area).
    const TRect oldClient = Rect(0, 0, oldScreen.Width() - (now.Width() - w->client.Width()),
                                 oldScreen.Height() - (now.Height() - w->client.Height()));
    // The old client size assumes the frame kept its thickness. If the window grows from 180 to
    // 220 wide and its client is now 200, the frame takes 20, the old client was 160, and columns
    // 160 to 199 are invalidated. Shrinking leaves nothing to invalidate in the client, so the
    // frame is marked separately.
    Apply(w, ClientBox(w).Subtract(gdi::RegionData(oldClient)), kExpose);
    w->frameNeeded = true;
  }
}

bool DefaultPaintMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      // Even with nothing drawn, BeginPaint empties the update region; otherwise the same WM_PAINT
      // would be produced again.
      BeginPaint(h, &ps);
      EndPaint(h, &ps);
      return true;
    }
    case WM_ERASEBKGND: result = EraseBackground(h, reinterpret_cast<HDC>(wParam)); return true;
    case WM_NCPAINT: PaintNonClient(h, reinterpret_cast<HRGN>(wParam)); return true;
    case WM_PRINT: Print(h, reinterpret_cast<HDC>(wParam), lParam); return true;
    case WM_PRINTCLIENT:
    case WM_SYNCPAINT: return true;
    default: return false;
  }
}

}  // namespace user

using namespace user;

BOOL RedrawWindow(HWND hwnd, const TRect* rect, HRGN region, UINT flags) {
  std::optional<gdi::RegionData> area = RegionOf(region);
  // The rectangle counts only when no valid region was given; with neither, the whole client area
  // is meant.
  if (!area && rect != nullptr) area = gdi::RegionData(*rect);
  return Redraw(hwnd, area ? &*area : nullptr, flags);
}

BOOL InvalidateRect(HWND hwnd, const TRect* rect, BOOL erase) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  const std::optional<gdi::RegionData> area = RegionOf(region);
  return Redraw(hwnd, area ? &*area : nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const TRect* rect) {
  // Children keep their own update regions, and an erase already owed stays owed because
  // RDW_NOERASE is not passed.
  return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
  const std::optional<gdi::RegionData> area = RegionOf(region);
  return Redraw(hwnd, area ? &*area : nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND hwnd) {
  if (W(hwnd) == nullptr) return FALSE;
  UpdateTree(hwnd, true);
  return TRUE;
}

BOOL LockWindowUpdate(HWND hwnd) {
  HWND& locked = LockedWindow();
  if (locked != nullptr && W(locked) == nullptr) locked = nullptr;   // destroyed while locked
  if (hwnd == nullptr) {
    // The lock is released before the redraw, so the window can be painted as soon as it is
    // invalidated.
    const HWND unlocked = std::exchange(locked, nullptr);
    if (unlocked != nullptr) RedrawWindow(unlocked, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
  }
  if (W(hwnd) == nullptr || (locked != nullptr && locked != hwnd)) return FALSE;
  locked = hwnd;
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, TRect* rect, BOOL erase) {
  Window* w = W(hwnd);
  if (w == nullptr) return FALSE;
  // Taken before EraseNow runs, since the handlers it calls may change the update region.
  if (rect != nullptr) *rect = w->update.Box();
  if (erase && !w->update.IsEmpty()) EraseNow(hwnd);
  return w != nullptr && !W(hwnd)->update.IsEmpty();
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
  Window* w = W(hwnd);
  gdi::RegionObject* r = gdi::FindObject<gdi::RegionObject>(region);
  if (w == nullptr || r == nullptr) return 0;   // ERROR
  // The region and its complexity are both read before the erase, so they describe the same state
  // even if a handler invalidates more or destroys the window.
  r->Data() = w->update;
  const int complexity = w->update.Complexity();
  if (erase && !w->update.IsEmpty()) EraseNow(hwnd);
  return complexity;
}

HDC BeginPaint(HWND h, PAINTSTRUCT* paint) {
  Window* w = W(h);
  if (w == nullptr || paint == nullptr) return nullptr;
  HideCaretForPaint(h);
  if (w->frameNeeded) {
    w->frameNeeded = false;
    SendFrom(h, WM_NCPAINT, 1, 0, false);
    if ((w = W(h)) == nullptr) return nullptr;
  }
  const gdi::RegionData update = w->update;
  // Emptied before the DC is made and the background erased, so whatever the erase handler or the
  // painter invalidates is kept for the next WM_PAINT.
  w->update = {};
  w->internalPaint = false;
  const bool erase = w->eraseNeeded;
  w->eraseNeeded = false;
  const TPoint o = SurfaceOrigin(w, false);
  HDC dc = MakeWindowDC(h, false, false, false, update.Offsetted(o.X, o.Y));
  *paint = PAINTSTRUCT{};
  paint->hdc = dc;
  paint->rcPaint = update.Box();
  // Set when the erase was owed and the handler returned 0. hdc and rcPaint are already filled in
  // by then.
  paint->fErase = erase ? SendFrom(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0, false) == 0 : FALSE;
  return dc;
}

BOOL EndPaint(HWND h, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  EndWindowDC(paint->hdc);
  // Balances the HideCaretForPaint in BeginPaint, so each successful BeginPaint needs its
  // EndPaint.
  ShowCaretAfterPaint(h);
  return TRUE;
}

void user::PaintClient(HWND hwnd, WPARAM dc, TFunctionRef<void(HDC)> paint) {
  // A DC handed in by the message is used as it is and the update region is left alone, so
  // printing a window does not cancel a repaint it still owes.
  if (dc != 0) return paint(reinterpret_cast<HDC>(dc));
  PAINTSTRUCT ps{};
  HDC paintDc = BeginPaint(hwnd, &ps);
  paint(paintDc);
  EndPaint(hwnd, &ps);
}
