/*
 * Paints the non-client parts of a window from one LayoutFrame result, from the frame inwards.
 * PaintNonClient makes and ends its own window DC, clipped to a region if one is given, while
 * PaintNonClientInto uses the caller's DC. Both go through PaintAll, which shuts the client area
 * out of the clip before anything is drawn.
 */
#include "platform/user/non_client/non_client_paint.h"

#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/device_contexts/region_object.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/user/non_client/caption_paint.h"
#include "platform/user/non_client/non_client.h"
#include "platform/user/non_client/scroll_bar_paint.h"
#include "platform/user/painting/visible_region.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

void PaintFrame(HDC dc, const Window* w, const FrameLayout& f, bool active) {
  TRect r = Rect(0, 0, w->rect.Width(), w->rect.Height());
  if (f.frame == 0) return;
  if (f.frame == 1) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    return;
  }
  // The raised edge takes two pixels and BF_ADJUST shrinks r past them, hence the loop from 2: a
  // frame of 4 gets two rings, a frame of 3 one.
  DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  const int ring = f.sizeable ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER) : COLOR_3DFACE;
  for (int i = 2; i < f.frame; ++i) {
    FrameRect(dc, &r, GetSysColorBrush(ring));
    InflateRect(&r, -1, -1);
  }
}

void PaintClientEdge(HDC dc, const Window* w, const FrameLayout& f) {
  if (!(w->exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE))) return;
  TRect r = f.client;
  // The edge surrounds the scroll bars as well as the client area. With a client from 6 to 182 and
  // a bar from 182 to 198, the union is 6 to 198, and growing it by 2 gives 4 to 200.
  for (const TRect* bar : {&f.vScroll, &f.hScroll})
    if (!IsRectEmpty(bar)) UnionRect(&r, &r, bar);
  const bool full = (w->exStyle & WS_EX_CLIENTEDGE) != 0;
  const int edge = full ? 2 : 1;
  InflateRect(&r, edge, edge);
  DrawEdge(dc, &r, full ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
}

void PaintAll(HWND hwnd, HDC dc) {
  Window* w = W(hwnd);
  if (w == nullptr) return;
  const FrameLayout f = LayoutFrame(w->style, w->exStyle, w->rect.Width(), w->rect.Height());
  const bool active = w->captionActive;
  // The saved state puts the clip back afterwards, which matters when the DC belongs to the
  // caller.
  const int saved = SaveDC(dc);
  ExcludeClipRect(dc, f.client.Left, f.client.Top, f.client.Right, f.client.Bottom);
  PaintFrame(dc, w, f, active);
  PaintCaption(dc, w, f, active);
  PaintClientEdge(dc, w, f);
  PaintScrollBars(hwnd, dc, f);
  RestoreDC(dc, saved);
}

}  // namespace

void PaintNonClient(HWND hwnd, HRGN region) {
  Window* w = W(hwnd);
  if (w == nullptr) return;
  std::optional<gdi::RegionData> clip;
  // A value that names no region object, such as 1, leaves clip empty and the drawing
  // unrestricted.
  if (const gdi::RegionObject* r = gdi::FindObject<gdi::RegionObject>(region)) {
    // The region is in screen coordinates.
    const TPoint top = WindowOrigin(TopLevelOf(w));
    // Moves the region from screen coordinates to those of the top-level window.
    clip = r->Data().Offsetted(-top.X, -top.Y);
  }
  HDC dc = MakeWindowDC(hwnd, true, false, false, clip);
  PaintAll(hwnd, dc);
  EndWindowDC(dc);
}

void PaintNonClientInto(HWND hwnd, HDC dc) { PaintAll(hwnd, dc); }

}  // namespace user
