/*
 * Implements scroll bars for two kinds of owner: a window's own bars in its frame, and a scroll
 * bar control whose client area is the bar. The setters change the stored range, page and
 * position, and LayoutScrollBar turns these into pixels. TrackScrollBar runs a modal loop that
 * maps the mouse back to positions and sends scroll messages. Tracking leaves the position itself
 * alone; the receiver must set it. Handlers may destroy the window, so state pointers are fetched
 * again after messages have run.
 */
#include "platform/user/non_client/scroll_bar.h"

#include <algorithm>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/input_state.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/non_client/non_client.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/messages/timers.h"
#include "platform/user/painting/visible_region.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

// The longer first wait keeps a short click to a single step; later repeats come faster.
constexpr UINT kFirstRepeatMs = 200, kRepeatMs = 50;
constexpr UINT_PTR kRepeatTimer = 0xFFFA;
// Keeps a proportional thumb large enough to grab when the page is tiny against the range.
constexpr int kMinThumb = 8;

// Runs in order from the start of the bar to its end, for both directions.
enum Part { kArrowStart, kPageStart, kThumb, kPageEnd, kArrowEnd, kNone };

// A control answers only to SB_CTL and a window with its own bars only to SB_HORZ and SB_VERT;
// other combinations, SB_BOTH included, give null. A control's state lives in the slot of its
// orientation.
ScrollBarState* Bar(HWND hwnd, int bar) {
  Window* w = W(hwnd);
  if (w != nullptr && bar == SB_CTL && w->controlBar >= 0) return &w->scroll[w->controlBar];
  return w != nullptr && (bar == SB_HORZ || bar == SB_VERT) && w->controlBar < 0 ? &w->scroll[bar] : nullptr;
}

// False for a window destroyed meanwhile (a parent may destroy the control while it is told of a scroll).
bool IsControl(HWND hwnd) {
  const Window* w = W(hwnd);
  return w != nullptr && w->controlBar >= 0;
}

// The last position shows the final page in full: for 0 to 99 with a page of 10 it is 90, and with
// a page of 0 or 1 it is 99. It never falls below min.
int MaxPos(const ScrollBarState& s) { return std::max(s.min, s.max - std::max(int(s.page) - 1, 0)); }

// Whether the values leave something to scroll: more than one value, and more than a page.
bool HasRoom(const ScrollBarState& s) { return s.max - s.min >= std::max(int(s.page), 1); }

// A window's own bar after its range or page changed: hidden while there is nothing to scroll (or,
// with SIF_DISABLENOSCROLL, shown disabled) and shown (enabled) while there is.
void FollowRoom(HWND hwnd, int bar, const ScrollBarState& s, bool disableInstead) {
  // Worked out first, because ShowScrollBar may lead to the window's destruction and s must not be
  // read after that. For 0 to 9 a page of 10 leaves no room, a page of 9 does.
  const bool room = HasRoom(s);
  if (!disableInstead) return void(ShowScrollBar(hwnd, bar, room));
  ShowScrollBar(hwnd, bar, TRUE);
  EnableScrollBar(hwnd, UINT(bar), room ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void RedrawScrollBar(HWND hwnd) {
  // A control's bar is its client area, so invalidating that is enough; a window's own bar belongs
  // to the frame and needs RDW_FRAME.
  RedrawWindow(hwnd, nullptr, nullptr, IsControl(hwnd) ? RDW_INVALIDATE : RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

// The result is in window coordinates for both kinds. The window must exist.
TRect BarRect(HWND hwnd, bool vertical) {
  Window* w = W(hwnd);
  const FrameLayout f = LayoutFrame(w->style, w->exStyle, w->rect.Width(), w->rect.Height());
  if (IsControl(hwnd)) return f.client;
  return vertical ? f.vScroll : f.hScroll;
}

// The bar a tracking or drawing call is about.
ScrollBarState* TrackedBar(HWND hwnd, bool vertical) {
  return Bar(hwnd, IsControl(hwnd) ? SB_CTL : vertical ? SB_VERT : SB_HORZ);
}

// With a length of 100, arrows of 16 and a thumb of 20 at 30, the parts are 0 to 15, 16 to 29, 30
// to 49, 50 to 83 and 84 onwards. Without a thumb the track is split at the middle of the bar.
Part PartAt(const ScrollBarLayout& l, int along) {
  if (along < l.arrow) return kArrowStart;
  if (along >= l.length - l.arrow) return kArrowEnd;
  if (l.thumbLength == 0) return along < l.length / 2 ? kPageStart : kPageEnd;
  if (along < l.thumbStart) return kPageStart;
  if (along < l.thumbStart + l.thumbLength) return kThumb;
  return kPageEnd;
}

// The horizontal codes have the same values, so SB_LINEUP also means one step left. The thumb is
// not meant to come here; the caller handles it separately.
WORD CodeOf(Part p) {
  switch (p) {
    case kArrowStart: return SB_LINEUP;
    case kArrowEnd: return SB_LINEDOWN;
    case kPageStart: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
  }
}

// Turns a screen point into its distance from the start of the bar, the measure the layout uses.
int Along(HWND hwnd, bool vertical, TPoint screen) {
  const TPoint o = WindowOrigin(W(hwnd));
  const TRect r = BarRect(hwnd, vertical);
  return vertical ? screen.Y - o.Y - r.Top : screen.X - o.X - r.Left;
}

// The position a thumb dragged so that its start lies at `thumbStart`.
int PosForThumb(const ScrollBarState& s, const ScrollBarLayout& l, int thumbStart) {
  const int track = l.length - 2 * l.arrow - l.thumbLength;
  if (track <= 0) return s.min;
  const int offset = std::clamp(thumbStart - l.arrow, 0, track);
  const int span = MaxPos(s) - s.min;
  // The inverse of the thumb placement in LayoutScrollBar, rounded to the nearest position by
  // adding half the track: with a track of 80, a span of 10 and an offset of 12 it gives (120 +
  // 40) / 80 = 2.
  return s.min + (offset * span + track / 2) / track;
}

void Send(HWND hwnd, bool vertical, WORD code, int pos) {
  const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
  if (!IsControl(hwnd)) return void(SendFrom(hwnd, message, MAKEWPARAM(code, pos), 0, false));
  // A control reports to its parent and passes its own handle, where a window's own bar sends to
  // the window with 0. A control whose parent has no parent of its own reports to nobody.
  if (Window* parent = W(hwnd)->parent; parent != nullptr && parent->parent != nullptr)
    SendMessageA(parent->handle, message, MAKEWPARAM(code, pos), LPARAM(hwnd));
}

}  // namespace

ScrollBarLayout LayoutScrollBar(HWND hwnd, bool vertical, const TRect& barRect) {
  ScrollBarLayout l;
  const ScrollBarState* s = TrackedBar(hwnd, vertical);
  l.length = vertical ? barRect.Height() : barRect.Width();
  const int thickness = vertical ? barRect.Width() : barRect.Height();
  // On a short bar the arrows share the length: 20 long and 16 thick gives two arrows of 10 and no
  // track.
  l.arrow = std::min(thickness, l.length / 2);
  const int track = l.length - 2 * l.arrow;
  if (s == nullptr) return l;
  const int range = s->max - s->min;
  // This and the other early returns leave thumbLength at 0, which PartAt reads as a bar without a
  // thumb.
  if (range <= 0 || s->disabledArrows == ESB_DISABLE_BOTH) return l;
  // The thumb takes the page's share of the track: for 0 to 99 on a track of 100, a page of 20
  // gives 20 pixels, and a page of 2 is raised to 8. A page of 0 gets the fixed system size. The
  // product is 64-bit because a large range allows a large page.
  int thumb = s->page == 0 ? GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB)
                           : std::max(int(Int64(track) * s->page / (range + 1)), kMinThumb);
  if (track < thumb) return l;
  const int span = MaxPos(*s) - s->min;
  // During a drag the thumb follows the mouse, even if the receiver has not updated the position.
  const int pos = (s->tracking ? s->trackPos : s->pos) - s->min;
  l.thumbLength = thumb;
  // With a track of 100, a thumb of 20, a span of 80 and position 40, the thumb starts 40 pixels
  // after the arrow. A span of 0 keeps it at the start and avoids a division by zero.
  l.thumbStart = l.arrow + (span > 0 ? int(Int64(track - thumb) * std::clamp(pos, 0, span) / span) : 0);
  return l;
}

void TrackScrollBar(HWND hwnd, bool vertical, TPoint screen) {
  ScrollBarState* s = TrackedBar(hwnd, vertical);
  if (s == nullptr) return;
  ScrollBarLayout l = LayoutScrollBar(hwnd, vertical, BarRect(hwnd, vertical));
  const Part part = PartAt(l, Along(hwnd, vertical, screen));
  // Where in the thumb the mouse took hold; subtracting it on each move keeps the thumb from
  // jumping to the cursor.
  const int grab = Along(hwnd, vertical, screen) - l.thumbStart;
  SetCapture(hwnd);
  if (part == kThumb) {
    s->tracking = true;
    s->trackPos = s->pos;
  } else {
    s->pressedPart = part;
    // The first step is sent at once, and the timer repeats it while the button stays down.
    Send(hwnd, vertical, CodeOf(part), 0);
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
  }
  RedrawScrollBar(hwnd);
  MSG m;
  while (GetCapture() == hwnd && GetMessageA(&m, nullptr, 0, 0) > 0) {
    // Fetched anew for each message, since a handler may have destroyed the window that holds the
    // state.
    if ((s = TrackedBar(hwnd, vertical)) == nullptr) return;
    if (m.message == WM_LBUTTONUP) break;
    if (m.message == WM_MOUSEMOVE && m.hwnd == hwnd && part == kThumb) {
      // The message carries client coordinates, while Along expects a screen point.
      TPoint p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
      ClientToScreen(hwnd, &p);
      const int pos = PosForThumb(*s, LayoutScrollBar(hwnd, vertical, BarRect(hwnd, vertical)), Along(hwnd, vertical, p) - grab);
      if (pos != s->trackPos) {
        // Stored before sending so that a handler can read it with SIF_TRACKPOS. The message has
        // only 16 bits for the position: 70000 arrives as 4464.
        s->trackPos = pos;
        Send(hwnd, vertical, SB_THUMBTRACK, pos);
        RedrawScrollBar(hwnd);
      }
    } else if (m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == kRepeatTimer) {
      // Setting the same timer id again replaces the first, longer wait with the repeat interval.
      SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
      // The thumb may have moved since the last step. Paging pauses once the thumb reaches the
      // cursor, and any repeat pauses while the cursor is off the pressed part.
      l = LayoutScrollBar(hwnd, vertical, BarRect(hwnd, vertical));
      const TPoint p = CursorPosition();
      if (PartAt(l, Along(hwnd, vertical, p)) == part) Send(hwnd, vertical, CodeOf(part), 0);
    } else if (m.message != WM_MOUSEMOVE) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  if (W(hwnd) == nullptr) return;
  KillTimer(hwnd, kRepeatTimer);
  if (GetCapture() == hwnd) ReleaseCapture();
  s = TrackedBar(hwnd, vertical);
  // Sent while tracking is still on, so SIF_TRACKPOS still gives the dragged position. If the
  // receiver does not set the position, the thumb returns to the old one when tracking ends.
  if (part == kThumb) Send(hwnd, vertical, SB_THUMBPOSITION, s->trackPos);
  if ((s = TrackedBar(hwnd, vertical)) == nullptr) return;
  s->tracking = false;
  s->pressedPart = -1;
  Send(hwnd, vertical, SB_ENDSCROLL, 0);
  RedrawScrollBar(hwnd);
}

void MakeScrollBarControl(HWND hwnd, bool vertical) {
  Window* w = W(hwnd);
  if (w == nullptr) return;
  w->controlBar = vertical ? SB_VERT : SB_HORZ;
  // Overwrites any earlier range, page and position in this slot.
  w->scroll[w->controlBar] = ScrollBarState{};
  w->scroll[w->controlBar].max = 0;   // a new control's range is empty
}

}  // namespace user

using namespace user;

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  ScrollBarState* s = Bar(hwnd, bar);
  if (s == nullptr || info == nullptr) return 0;
  if (info->fMask & SIF_RANGE) s->min = info->nMin, s->max = info->nMax;
  // A page cannot exceed the number of values, and a reversed range gives a page of 0.
  if (info->fMask & SIF_PAGE) s->page = std::min<UINT>(info->nPage, UINT(std::max(s->max - s->min + 1, 0)));
  if (info->fMask & SIF_POS) s->pos = info->nPos;
  // Clamped after all fields are in, so the new range and page apply: 95 in 0 to 99 with a page of
  // 10 becomes 90. This runs even when the mask does not name the position.
  s->pos = std::clamp(s->pos, s->min, MaxPos(*s));
  // Copied now because s may be gone once FollowRoom returns.
  const int pos = s->pos;
  if (bar != SB_CTL && (info->fMask & (SIF_RANGE | SIF_PAGE)) != 0)
    FollowRoom(hwnd, bar, *s, (info->fMask & SIF_DISABLENOSCROLL) != 0);   // may resize and destroy the window
  if (redraw && W(hwnd) != nullptr) RedrawScrollBar(hwnd);
  return pos;
}

// Fills only the fields named in fMask and leaves the rest of the record as it was.
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  const ScrollBarState* s = Bar(hwnd, bar);
  if (s == nullptr || info == nullptr) return FALSE;
  if (info->fMask & SIF_RANGE) info->nMin = s->min, info->nMax = s->max;
  if (info->fMask & SIF_PAGE) info->nPage = s->page;
  if (info->fMask & SIF_POS) info->nPos = s->pos;
  // Outside a drag the track position is simply the current one.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->tracking ? s->trackPos : s->pos;
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  const ScrollBarState* s = Bar(hwnd, bar);
  if (s == nullptr) return 0;
  // Read before the change, since the previous position is the result.
  const int old = s->pos;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &info, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  const ScrollBarState* s = Bar(hwnd, bar);
  return s == nullptr ? 0 : s->pos;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  if (Bar(hwnd, bar) == nullptr) return FALSE;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, min, max, 0, 0, 0};
  // The position is clamped into the new range as well: 50 becomes 20 when the range shrinks to 0
  // to 20 with no page.
  SetScrollInfo(hwnd, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  const ScrollBarState* s = Bar(hwnd, bar);
  if (s == nullptr) return FALSE;
  if (min != nullptr) *min = s->min;
  if (max != nullptr) *max = s->max;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  Window* w = W(hwnd);
  if (w == nullptr) return FALSE;
  // For a control this shows or hides the whole window and reports success whether or not it was
  // visible before.
  if (bar == SB_CTL) return w->controlBar >= 0 && (ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE), true);
  const DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0;
  const DWORD style = show ? (w->style | bits) : (w->style & ~bits);
  // An unchanged style needs no new frame. FollowRoom calls here on every range or page change, so
  // this is a common way out.
  if (style == w->style) return TRUE;
  w->style = style;
  LayoutChanged();
  // Position and size are left alone; SWP_FRAMECHANGED has the client area worked out again with
  // or without the bar.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  bool changed = false;
  for (int b : {SB_HORZ, SB_VERT, SB_CTL}) {
    // SB_BOTH covers the window's two own bars but not a control's.
    if (bar != UINT(b) && !(bar == UINT(SB_BOTH) && b != SB_CTL)) continue;
    ScrollBarState* s = Bar(hwnd, b);
    if (s == nullptr) return FALSE;
    changed |= s->disabledArrows != arrows;
    s->disabledArrows = arrows;
  }
  if (changed) RedrawScrollBar(hwnd);
  // True only when some bar's arrows really changed, so repeating a call returns FALSE.
  return changed;
}

BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, SCROLLBARINFO* info) {
  if (info == nullptr || info->cbSize != sizeof(SCROLLBARINFO) ||
      (idObject != OBJID_HSCROLL && idObject != OBJID_VSCROLL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Window* w = W(hwnd);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const bool vertical = idObject == OBJID_VSCROLL;
  // Kept aside because the next line clears the caller's whole record.
  const DWORD size = info->cbSize;
  *info = SCROLLBARINFO{};
  info->cbSize = size;
  // A control has no standard bars, so it gets an empty rectangle and is reported as invisible.
  const TRect bar = w->controlBar < 0 ? BarRect(hwnd, vertical) : TRect{};
  DWORD state = 0;
  if (IsRectEmpty(&bar)) {
    state |= STATE_SYSTEM_INVISIBLE;
  } else {
    TRect window;
    GetWindowRect(hwnd, &window);
    info->rcScrollBar = bar;
    // The layout is in window coordinates, the reported rectangle in screen coordinates. The thumb
    // fields below stay relative to the start of the bar.
    OffsetRect(&info->rcScrollBar, window.Left, window.Top);
    const ScrollBarLayout layout = LayoutScrollBar(hwnd, vertical, bar);
    info->dxyLineButton = layout.arrow;
    info->xyThumbTop = layout.thumbStart;
    info->xyThumbBottom = layout.thumbStart + layout.thumbLength;
  }
  if (!IsWindowVisible(hwnd)) state |= STATE_SYSTEM_OFFSCREEN;
  const ScrollBarState* s = Bar(hwnd, vertical ? SB_VERT : SB_HORZ);
  if ((w->style & WS_DISABLED) != 0 || (s != nullptr && s->disabledArrows == ESB_DISABLE_BOTH))
    state |= STATE_SYSTEM_UNAVAILABLE;
  // Only the entry for the bar as a whole is filled; the others keep the zeros from the clearing
  // above.
  info->rgstate[0] = state;
  return TRUE;
}
