/*
 * Computes where each part of a window's frame lies from its styles and size alone, and answers
 * hit tests from that layout. LayoutFrame works inwards, taking the frame, the caption, the client
 * edge and the scroll bars off the rectangle until the client area is left. DefaultHitTest lays
 * the window out afresh for each point, so the layout is not cached and cannot go stale after a
 * style change.
 */
#include "platform/user/non_client/non_client.h"

#include "platform/user/messages/message_ids.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_styles.h"

namespace user {

namespace {

// The first match wins: sizing frame, dialog frame, thin border. WS_CAPTION includes WS_DLGFRAME,
// so a captioned window without WS_THICKFRAME gets the dialog thickness. A window that is neither
// child nor popup has at least the thin border, even without WS_BORDER.
int FrameThickness(DWORD style, DWORD exStyle) {
  const bool thick = (style & WS_THICKFRAME) != 0;
  const bool dialog = (exStyle & WS_EX_DLGMODALFRAME) != 0 || ((style & WS_DLGFRAME) != 0 && !thick);
  const bool thin = (style & WS_BORDER) != 0 || (style & (WS_CHILD | WS_POPUP)) == 0;
  if (thick) return GetSystemMetrics(SM_CXFRAME);
  if (dialog) return GetSystemMetrics(SM_CXDLGFRAME);
  return thin ? GetSystemMetrics(SM_CXBORDER) : 0;
}

int ClientEdge(DWORD exStyle) {
  if (exStyle & WS_EX_CLIENTEDGE) return GetSystemMetrics(SM_CXEDGE);
  return (exStyle & WS_EX_STATICEDGE) ? GetSystemMetrics(SM_CXBORDER) : 0;
}

void LayoutCaption(DWORD style, DWORD exStyle, FrameLayout& f, int width) {
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; both must be set, or a merely bordered
  // window would gain a caption.
  if ((style & WS_CAPTION) != WS_CAPTION) return;
  const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
  const int height = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
  // With a frame of 4 and a caption metric of 19 the bar covers rows 4 to 21, the line is row 22
  // (Bottom), and the space below starts at 23.
  f.caption = {f.frame, f.frame, width - f.frame, f.frame + height - 1};   // a line under the bar
  if (!(style & WS_SYSMENU)) return;
  const int buttonW = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
  // Buttons are placed from the right. For a width of 200, a frame of 4 and a size metric of 18,
  // close spans 178 to 194, maximise 160 to 176 and minimise 144 to 160, touching maximise.
  const int top = f.caption.Top + 2, bottom = f.caption.Bottom - 2;
  int right = f.caption.Right - 2;
  f.closeButton = {right - buttonW, top, right, bottom};
  right = f.closeButton.Left - 2;
  // Either box style reserves room for both buttons, so a window with just one of them still has
  // two rectangles.
  if (!tool && (style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
    f.maxButton = {right - buttonW, top, right, bottom};
    f.minButton = {right - 2 * buttonW, top, right - buttonW, bottom};
  }
  if (!tool) f.sysMenu = {f.caption.Left + 2, top, f.caption.Left + 2 + (bottom - top), bottom};
}

// Right and Bottom are exclusive, so an empty rectangle contains no point and absent parts need no
// separate test.
bool In(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Expects a point already known to lie in the frame, which is why the last line can take HTBOTTOM
// as what remains. Corners reach a caption height plus the frame along each side: with 19 and 4,
// the point (10, 2) is HTTOPLEFT and (100, 2) on a wide window is HTTOP.
int SizingZone(const FrameLayout& f, int x, int y, int width, int height) {
  const int corner = GetSystemMetrics(SM_CYCAPTION) + f.frame;
  const bool left = x < f.frame, right = x >= width - f.frame, top = y < f.frame, bottom = y >= height - f.frame;
  const bool nearLeft = x < corner, nearRight = x >= width - corner;
  const bool nearTop = y < corner, nearBottom = y >= height - corner;
  if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
  if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
  if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
  if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  return top ? HTTOP : HTBOTTOM;
}

}  // namespace

FrameLayout LayoutFrame(DWORD style, DWORD exStyle, int width, int height) {
  FrameLayout f;
  f.frame = FrameThickness(style, exStyle);
  f.sizeable = (style & WS_THICKFRAME) != 0;
  LayoutCaption(style, exStyle, f, width);
  TRect inner{f.frame, f.caption.Bottom > 0 ? f.caption.Bottom + 1 : f.frame, width - f.frame, height - f.frame};
  const int edge = ClientEdge(exStyle);
  inner = {inner.Left + edge, inner.Top + edge, inner.Right - edge, inner.Bottom - edge};
  // The vertical bar is taken off first, so the horizontal one spans only the remaining width.
  // With both present the vertical bar is then shortened and the corner between them becomes the
  // size box.
  if (style & WS_VSCROLL) {
    f.vScroll = {inner.Right - GetSystemMetrics(SM_CXVSCROLL), inner.Top, inner.Right, inner.Bottom};
    inner.Right = f.vScroll.Left;
  }
  if (style & WS_HSCROLL) {
    f.hScroll = {inner.Left, inner.Bottom - GetSystemMetrics(SM_CYHSCROLL), inner.Right, inner.Bottom};
    inner.Bottom = f.hScroll.Top;
    if (style & WS_VSCROLL) {
      f.vScroll.Bottom = inner.Bottom;
      f.sizeBox = {f.vScroll.Left, f.hScroll.Top, f.vScroll.Right, f.hScroll.Bottom};
    }
  }
  // A window smaller than its frame gets an empty client area instead of one with negative width
  // or height.
  if (inner.Right < inner.Left) inner.Right = inner.Left;
  if (inner.Bottom < inner.Top) inner.Bottom = inner.Top;
  f.client = inner;
  return f;
}

TRect ClientFromWindow(DWORD style, DWORD exStyle, const TRect& window) {
  const FrameLayout f = LayoutFrame(style, exStyle, window.Width(), window.Height());
  TRect client = f.client;
  OffsetRect(&client, window.Left, window.Top);
  return client;
}

int DefaultHitTest(const Window* w, TPoint screen) {
  const TRect r = ScreenRect(w);
  const int x = screen.X - r.Left, y = screen.Y - r.Top;
  if (x < 0 || y < 0 || x >= r.Width() || y >= r.Height()) return HTNOWHERE;
  const FrameLayout f = LayoutFrame(w->style, w->exStyle, r.Width(), r.Height());
  // The client area is the one WM_NCCALCSIZE gave the window: a window that draws a frame of
  // its own inside the standard one (a custom caption, a wider border) answers for that frame.
  TRect client = w->client;
  // The stored client and window rectangles share one coordinate system, so the difference is in
  // window coordinates like the layout.
  OffsetRect(&client, -w->rect.Left, -w->rect.Top);
  if (In(client, x, y)) return HTCLIENT;
  // Inside the standard client area but outside the actual one: the point belongs to a frame the
  // window draws itself.
  if (In(f.client, x, y)) return HTNOWHERE;
  if (In(f.vScroll, x, y)) return HTVSCROLL;
  if (In(f.hScroll, x, y)) return HTHSCROLL;
  if (In(f.sizeBox, x, y)) return f.sizeable ? HTSIZE : HTBORDER;
  const bool inFrame = x < f.frame || y < f.frame || x >= r.Width() - f.frame || y >= r.Height() - f.frame;
  if (inFrame) return f.sizeable ? SizingZone(f, x, y, r.Width(), r.Height()) : HTBORDER;
  // The line under the bar counts as caption too.
  if (In(f.caption, x, y) || (f.caption.Bottom > 0 && y == f.caption.Bottom)) {
    if (In(f.closeButton, x, y)) return HTCLOSE;
    if (In(f.maxButton, x, y)) return HTMAXBUTTON;
    if (In(f.minButton, x, y)) return HTMINBUTTON;
    if (In(f.sysMenu, x, y)) return HTSYSMENU;
    return HTCAPTION;
  }
  // What is left is the client edge.
  return HTBORDER;
}

}  // namespace user
