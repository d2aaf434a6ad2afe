/*
 * Runs a slider control: keys, presses, a repeat timer and TBM_ messages change a TrackBarState,
 * and the parent hears of the user's changes through scroll messages. Steps and drags go through
 * MoveTo, which clamps the position and repaints only on a change. A mouse press is a small state
 * machine held in the state: OnButtonDown takes the capture and starts a drag or a paging press,
 * moves and timer ticks continue it, and the loss of the capture ends it in EndPress. The state is
 * attached at WM_NCCREATE and freed at WM_NCDESTROY.
 */
#include "platform/window_classes/common_controls/track_bar_window.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gdi/objects/geometry.h"
#include "platform/window_classes/common_controls/press_repeat.h"
#include "platform/window_classes/common_controls/track_bar_layout.h"
#include "platform/window_classes/common_controls/track_bar_paint.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/messages/timers.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/user/windows/window_state.h"

namespace {

constexpr UINT_PTR kTrackBarRepeatTimer = 1;   // a held channel press pages again on it

using Press = TrackBarState::Press;

TrackBarState* TrackBarStateOf(HWND w) { return user::WindowStateOf<TrackBarState>(w); }
void Redraw(HWND w) { InvalidateRect(w, nullptr, FALSE); }

// Tells the parent; the thumb codes carry the position in the high word.
void Notify(HWND w, const TrackBarState& s, WORD code) {
  HWND parent = GetParent(w);
  if (parent == nullptr) return;
  // Only 16 bits fit in the high word: position 70000 arrives as 4464, so a parent with a larger
  // range has to ask with TBM_GETPOS.
  const bool thumb = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
  SendMessageA(parent, (user::WindowStyleOf(w) & TBS_VERT) != 0 ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, thumb ? WORD(s.pos) : 0),
               LPARAM(w));
}

// Moves the thumb to a value kept within the range; answers whether it moved.
bool MoveTo(HWND w, TrackBarState& s, Int64 value) {
  // Callers add or subtract a step in 64 bits, so a position near the int limits is clamped here
  // instead of overflowing.
  const int pos = int(std::clamp<Int64>(value, s.min, s.max));
  if (pos == s.pos) return false;
  s.pos = pos;
  Redraw(w);
  return true;
}

// The move comes first, so a parent that asks for the position while handling the code gets the
// new one. The code is sent even if the thumb was already at the end and didn't move.
void StepTrackBar(HWND w, TrackBarState& s, WORD code, Int64 value) {
  MoveTo(w, s, value);
  Notify(w, s, code);
}

// Accepts the ends in either order, then pulls the position and the selection into the new range.
// Set ticks outside it are kept; InteriorTics passes over them, and they show again if the range
// grows back.
void SetRange(HWND w, TrackBarState& s, int lower, int upper) {
  s.min = std::min(lower, upper);
  s.max = std::max(lower, upper);
  s.pos = std::clamp(s.pos, s.min, s.max);
  s.selStart = std::clamp(s.selStart, s.min, s.max);
  s.selEnd = std::clamp(s.selEnd, s.min, s.max);
  Redraw(w);
}

void SetSelection(HWND w, TrackBarState& s, int start, int end) {
  s.selStart = std::clamp(start, s.min, s.max);
  s.selEnd = std::clamp(end, s.min, s.max);
  Redraw(w);
}

// Keeps tics sorted and free of duplicates, as InteriorTics relies on when it returns them without
// sorting. A value already there still answers TRUE, and so does one at min or max, though
// InteriorTics won't list it.
BOOL AddTic(HWND w, TrackBarState& s, int value) {
  if (value < s.min || value > s.max) return FALSE;
  const auto at = std::lower_bound(s.tics.begin(), s.tics.end(), value);
  if (at == s.tics.end() || *at != value) s.tics.insert(at, value);
  Redraw(w);
  return TRUE;
}

// The scroll code a key makes and the value it moves to; false for other keys.
bool KeyMove(WPARAM key, const TrackBarState& s, WORD& code, Int64& value) {
  switch (key) {
    case VK_LEFT:
    case VK_UP: code = TB_LINEUP, value = Int64(s.pos) - s.lineSize; return true;
    case VK_RIGHT:
    case VK_DOWN: code = TB_LINEDOWN, value = Int64(s.pos) + s.lineSize; return true;
    case VK_PRIOR: code = TB_PAGEUP, value = Int64(s.pos) - s.pageSize; return true;
    case VK_NEXT: code = TB_PAGEDOWN, value = Int64(s.pos) + s.pageSize; return true;
    case VK_HOME: code = TB_TOP, value = s.min; return true;
    case VK_END: code = TB_BOTTOM, value = s.max; return true;
  }
  return false;
}

// A held key repeats WM_KEYDOWN and steps each time; its release sends one TB_ENDTRACK.
LRESULT OnKey(HWND w, TrackBarState& s, UINT message, WPARAM key, LPARAM lParam) {
  WORD code = 0;
  Int64 value = 0;
  if (!KeyMove(key, s, code, value)) return DefWindowProcA(w, message, key, lParam);
  if (message == WM_KEYDOWN)
    StepTrackBar(w, s, code, value);
  else
    Notify(w, s, TB_ENDTRACK);
  return 0;
}

TPoint PointOf(LPARAM lParam) { return TPoint{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Which side of the thumb the pointer of a channel press lies on: -1 before, 1 after, 0 on it.
int PointerSide(HWND w, const TrackBarState& s) {
  const TrackBarLayout layout(w, s);
  const TRect thumb = layout.Thumb();
  const int along = layout.Along(s.pointer);
  if (along < (layout.Vertical() ? thumb.Top : thumb.Left)) return -1;
  return along >= (layout.Vertical() ? thumb.Bottom : thumb.Right) ? 1 : 0;
}

// A held channel press pages the way it started while the pointer still lies beyond the thumb,
// so the thumb stops once it reaches or passes the pointer.
void PageTowardPointer(HWND w, TrackBarState& s) {
  // On a 200-pixel bar with an 11-pixel thumb, a range of 0 to 100 and pages of 20, a press at
  // value 50's place pages from 0 to 20, 40 and 60; there the pointer lies before the thumb, the
  // side no longer matches and paging stops.
  if (s.pageDirection == 0 || PointerSide(w, s) != s.pageDirection) return;
  if (s.pageDirection < 0)
    StepTrackBar(w, s, TB_PAGEUP, Int64(s.pos) - s.pageSize);
  else
    StepTrackBar(w, s, TB_PAGEDOWN, Int64(s.pos) + s.pageSize);
}

void OnButtonDown(HWND w, TrackBarState& s, LPARAM lParam) {
  if (GetFocus() != w) SetFocus(w);
  // The capture brings moves and the release here even outside the window, and its loss tells of a
  // press that ends without WM_LBUTTONUP.
  SetCapture(w);
  const TrackBarLayout layout(w, s);
  const TRect thumb = layout.Thumb();
  const TPoint point = PointOf(lParam);
  if ((user::WindowStyleOf(w) & TBS_NOTHUMB) == 0 && PtInRect(&thumb, point)) {
    s.press = Press::Thumb;
    // A thumb starting at 94 and pressed at 99 keeps 5, which OnMouseMove takes off again, so the
    // thumb doesn't jump to the pointer.
    s.grabOffset = layout.Along(point) - (layout.Vertical() ? thumb.Top : thumb.Left);
    Redraw(w);
    return;
  }
  s.press = Press::Channel;
  s.pointer = point;
  // Fixed for the whole press, so moving the pointer to the other side of the thumb doesn't page
  // back.
  s.pageDirection = PointerSide(w, s);
  PageTowardPointer(w, s);
  SetTimer(w, kTrackBarRepeatTimer, kPressFirstRepeatMs, nullptr);
}

void OnMouseMove(HWND w, TrackBarState& s, LPARAM lParam) {
  if (s.press == Press::Channel) s.pointer = PointOf(lParam);
  if (s.press != Press::Thumb) return;
  const TrackBarLayout layout(w, s);
  if (MoveTo(w, s, layout.ValueAtLead(layout.Along(PointOf(lParam)) - s.grabOffset))) Notify(w, s, TB_THUMBTRACK);
}

void OnTimer(HWND w, TrackBarState& s) {
  // A tick that comes after the press has ended, or while another window has the capture, only
  // stops the timer.
  if (s.press != Press::Channel || GetCapture() != w) {
    KillTimer(w, kTrackBarRepeatTimer);
    return;
  }
  // Setting the same timer id again replaces the long first delay with the shorter repeat.
  SetTimer(w, kTrackBarRepeatTimer, kPressRepeatMs, nullptr);
  PageTowardPointer(w, s);
}

// The press ends (released, or the capture taken away): a dragged thumb settles where it is.
void EndPress(HWND w, TrackBarState& s) {
  const Press ended = s.press;
  // Cleared before the notifications, so that a capture change caused by the parent's handler
  // doesn't end the press a second time.
  s.press = Press::None;
  KillTimer(w, kTrackBarRepeatTimer);
  Redraw(w);
  if (ended == Press::Thumb) Notify(w, s, TB_THUMBPOSITION);
  Notify(w, s, TB_ENDTRACK);
}

void Paint(HWND w, const TrackBarState& s, WPARAM dc) {
  user::PaintClient(w, dc, [&](HDC paintDc) { PaintTrackBar(w, paintDc, s); });
}

LRESULT Message(HWND w, TrackBarState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  const int value = int(lParam);
  switch (message) {
    case TBM_GETPOS: return s.pos;
    case TBM_GETRANGEMIN: return s.min;
    case TBM_GETRANGEMAX: return s.max;
    case TBM_GETTIC: {
      // The index counts interior ticks only: in 0 to 10 with an automatic tick every 5, index 0
      // gives 5 and index 1 gives -1.
      const std::vector<int> tics = InteriorTics(user::WindowStyleOf(w), s);
      return wParam < tics.size() ? tics[wParam] : -1;
    }
    case TBM_SETTIC: return AddTic(w, s, value);
    case TBM_SETPOS: MoveTo(w, s, value); return 0;
    // The two ends share lParam as signed 16-bit halves, so 0xFFF6 means -10; wider ranges need
    // the two messages below.
    case TBM_SETRANGE: SetRange(w, s, std::int16_t(LOWORD(lParam)), std::int16_t(HIWORD(lParam))); return 0;
    // A minimum above the maximum takes it along: 150 in a range of 0 to 100 gives 150 to 150.
    case TBM_SETRANGEMIN: SetRange(w, s, value, std::max(value, s.max)); return 0;
    case TBM_SETRANGEMAX: SetRange(w, s, std::min(value, s.min), value); return 0;
    case TBM_CLEARTICS: s.tics.clear(); Redraw(w); return 0;
    case TBM_SETSEL: SetSelection(w, s, std::int16_t(LOWORD(lParam)), std::int16_t(HIWORD(lParam))); return 0;
    case TBM_SETSELSTART: SetSelection(w, s, value, s.selEnd); return 0;
    case TBM_SETSELEND: SetSelection(w, s, s.selStart, value); return 0;
    // The two ends count as ticks too, and InteriorTics leaves them out.
    case TBM_GETNUMTICS: return (user::WindowStyleOf(w) & TBS_NOTICKS) != 0 ? 0 : LRESULT(InteriorTics(user::WindowStyleOf(w), s).size()) + 2;
    case TBM_GETSELSTART: return s.selStart;
    case TBM_GETSELEND: return s.selEnd;
    case TBM_CLEARSEL: s.selStart = s.selEnd = 0; Redraw(w); return 0;
    case TBM_SETTICFREQ: s.ticFreq = std::max(int(wParam), 1); Redraw(w); return 0;
    case TBM_SETPAGESIZE: return std::exchange(s.pageSize, value);
    case TBM_GETPAGESIZE: return s.pageSize;
    case TBM_SETLINESIZE: return std::exchange(s.lineSize, value);
    case TBM_GETLINESIZE: return s.lineSize;
    case TBM_GETTHUMBRECT:
      if (lParam != 0) *reinterpret_cast<TRect*>(lParam) = TrackBarLayout(w, s).Thumb();
      return 0;
    case TBM_GETCHANNELRECT:
      if (lParam != 0) *reinterpret_cast<TRect*>(lParam) = TrackBarLayout(w, s).Channel();
      return 0;
    case TBM_SETTHUMBLENGTH:
      if ((user::WindowStyleOf(w) & TBS_FIXEDLENGTH) != 0) s.thumbLength = std::max(int(wParam), 1);
      Redraw(w);
      return 0;
    case TBM_GETTHUMBLENGTH: return TrackBarLayout(w, s).ThumbLength();
  }
  return 0;
}

}  // namespace

void RegisterTrackBarClass() {
  // The places of the channel and the thumb depend on the client size, so each resize has to
  // repaint the whole window and not just the uncovered strip.
  user::EnsureClassRegistered(user::ClassRecord(TRACKBAR_CLASS, &TrackBarWindowProc,
                                                CS_HREDRAW | CS_VREDRAW, int(sizeof(LONG_PTR))));
}

LRESULT TrackBarWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) user::AttachWindowState(w, new TrackBarState);
  TrackBarState* state = TrackBarStateOf(w);
  if (state == nullptr) return DefWindowProcA(w, message, wParam, lParam);
  TrackBarState& s = *state;
  if (message >= TBM_GETPOS && message <= TBM_GETTHUMBLENGTH) return Message(w, s, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      user::FreeWindowState<TrackBarState>(w);
      return DefWindowProcA(w, message, wParam, lParam);
    case WM_PAINT:
    case WM_PRINTCLIENT: Paint(w, s, message == WM_PRINTCLIENT ? wParam : 0); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_KEYDOWN:
    case WM_KEYUP: return OnKey(w, s, message, wParam, lParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(w, s, lParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(w, s, lParam); return 0;
    case WM_TIMER:
      if (wParam != kTrackBarRepeatTimer) break;
      OnTimer(w, s);
      return 0;
    case WM_LBUTTONUP:
      // Releasing the capture sends WM_CAPTURECHANGED, which runs EndPress, so a release and a
      // capture taken away end the press the same way.
      if (s.press != Press::None) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      if (s.press != Press::None) EndPress(w, s);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: Redraw(w); return 0;
  }
  return DefWindowProcA(w, message, wParam, lParam);
}
