/*
 * Paints a whole track bar from back to front: background, channel with its selection, ticks,
 * thumb and focus frame. PaintTrackBar builds one TrackBarLayout and hands it to the helpers, so
 * the parts agree on their positions. The state is only read.
 */
#include "platform/window_classes/common_controls/track_bar_paint.h"

#include <algorithm>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/focus_rect.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/common_controls/track_bar_window.h"

namespace {

// The brush isn't deleted here, since it belongs to the parent or the system.
HBRUSH BackgroundBrush(HWND w, HDC dc) {
  HWND parent = GetParent(w);
  HBRUSH brush = parent == nullptr ? nullptr
                                   : reinterpret_cast<HBRUSH>(SendMessageA(parent, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(w)));
  return brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

void PaintChannel(HDC dc, DWORD style, const TrackBarLayout& layout, const TrackBarState& s) {
  TRect channel = layout.Channel();
  // BF_ADJUST shrinks the rectangle to the inside of the edge, so the fills don't paint over it.
  // The edge takes 2 pixels a side: a channel 8 thick keeps 4 for the selection, one 4 thick keeps
  // none.
  DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillRect(dc, &channel, GetSysColorBrush(COLOR_WINDOW));
  if ((style & TBS_ENABLESELRANGE) == 0 || s.selEnd <= s.selStart) return;
  // Right and bottom edges are exclusive, so the + 1 takes in the pixel of the end's tick.
  const int from = layout.CentreOf(std::max(s.selStart, s.min)), to = layout.CentreOf(std::min(s.selEnd, s.max)) + 1;
  TRect selected = channel;
  if (layout.Vertical()) {
    selected.Top = from;
    selected.Bottom = to;
  } else {
    selected.Left = from;
    selected.Right = to;
  }
  FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
}

void PaintTicks(HDC dc, DWORD style, const TrackBarLayout& layout, const TrackBarState& s) {
  if ((style & TBS_NOTICKS) != 0) return;
  // TBS_BOTH wins over TBS_TOP: with neither the ticks lie after the thumb, with TBS_TOP alone
  // before it.
  const bool before = (style & (TBS_TOP | TBS_BOTH)) != 0, after = (style & TBS_TOP) == 0 || (style & TBS_BOTH) != 0;
  std::vector<int> values = InteriorTics(style, s);
  // InteriorTics leaves out both ends, so they are added here, with or without TBS_AUTOTICKS.
  values.push_back(s.min);
  values.push_back(s.max);
  auto tick = [&](int value, bool afterThumb) {
    const TRect rect = layout.TickAt(value, afterThumb);
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNTEXT));
  };
  for (int value : values) {
    if (before) tick(value, false);
    if (after) tick(value, true);
  }
}

}  // namespace

void PaintTrackBar(HWND w, HDC dc, const TrackBarState& s) {
  const DWORD style = DWORD(GetWindowLongPtrA(w, GWL_STYLE));
  const TrackBarLayout layout(w, s);
  TRect client{};
  GetClientRect(w, &client);
  FillRect(dc, &client, BackgroundBrush(w, dc));
  PaintChannel(dc, style, layout, s);
  PaintTicks(dc, style, layout, s);
  if ((style & TBS_NOTHUMB) == 0) {
    TRect thumb = layout.Thumb();
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_ADJUST);
    const bool dragged = s.press == TrackBarState::Press::Thumb;
    FillRect(dc, &thumb, GetSysColorBrush(dragged ? COLOR_3DLIGHT : COLOR_BTNFACE));
  }
  if (GetFocus() == w) {
    // The parent was handed this DC in BackgroundBrush and may have changed its colours, so the
    // focus pattern's are set here.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &client);
  }
}
