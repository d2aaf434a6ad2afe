/*
 * Shows markup text in a hint window, using DrawMarkup both to measure and to paint it.
 * ActivateHint measures the text, derives the window's size from it, moves the window into the
 * monitor and shows it without taking the focus. Paint then relies on the text height stored there
 * to centre the markup, so activation has to come before painting. Measuring and painting both
 * begin by copying the window's font to the canvas, which keeps their results in step.
 */
#include "grid/foundation/markup/html_hint_window.h"

#include "grid/foundation/markup/draw_markup.h"
#include "grid/foundation/text/windows_version.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/os/system/os_version.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"

PR_IMPLEMENT_CLASS(THTMLHintWindow)

namespace {

// The widest hint ActivateHint lays out.
constexpr Integer kMaxHintWidth = 1008;
// Paint leaves out 4 pixels on either side, so 8 of these 16 remain as spare width and the text is
// not cut to an ellipsis by a tight fit.
constexpr Integer kMarginWidth = 16;
constexpr Integer kMarginHeight = 4;
constexpr Integer kMonitorGap = 2;

}  // namespace

THTMLHintWindow::THTMLHintWindow(TComponent* AOwner) : THintWindow(AOwner) {}

void THTMLHintWindow::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style &= ~WS_BORDER;
  const OSVERSIONINFO version = GetVersionEx();
  // The drop shadow class style exists from Windows XP on, hence the version test.
  if (version.dwPlatformId == VER_PLATFORM_WIN32_NT && IsWindowsXPOrLater(version))
    Params.WindowClass.style |= CS_DROPSHADOW;
}

TSize THTMLHintWindow::Measure(const TRect& Rect, const std::string& AHint) {
  // DrawMarkup starts from whatever font the canvas holds, so a font left over from other drawing
  // would give a wrong size.
  Canvas()->Font()->Assign(Font());
  TDrawMarkupInput in;
  in.Canvas = Canvas();
  in.Text = AHint;
  in.DrawRect = Rect;
  in.MeasureOnly = true;
  TDrawMarkupOutput out;
  DrawMarkup(in, out);
  return {out.MarkupWidth, out.MarkupHeight};
}

TRect THTMLHintWindow::CalcHintRect(Integer MaxWidth, const std::string& AHint) {
  const TSize size = Measure({0, 0, MaxWidth, 0}, AHint);
  return {0, 0, size.cx, size.cy};
}

void THTMLHintWindow::ActivateHint(TRect Rect, const std::string& AHint) {
  SetCaption(AHint);
  // Only the top-left corner of the Rect passed in matters. The text is measured again against the
  // fixed maximum, and Right and Bottom are replaced below.
  const TSize size = Measure({Rect.Left, Rect.Top, Rect.Left + kMaxHintWidth, Rect.Top}, AHint);
  textWidth_ = size.cx;
  textHeight_ = size.cy;
  // A text of 100 x 13 at (50, 60) gives the rectangle (50, 60, 166, 77).
  Rect.Right = Rect.Left + textWidth_ + kMarginWidth;
  Rect.Bottom = Rect.Top + textHeight_ + kMarginHeight;
  if (const TMonitor* monitor = Screen->MonitorFromPoint({Rect.Left, Rect.Top})) {
    const TRect bounds = monitor->BoundsRect();
    if (Rect.Right > bounds.Right) {
      // Rect.Width() is still the full hint width here, as Left changes only after the sum is
      // done. On a monitor spanning 0 to 1920, a hint 116 wide gets Left = 1920 - 116 - 2 = 1802
      // and Right = 1918.
      Rect.Left = bounds.Left + bounds.Width() - Rect.Width() - kMonitorGap;
      Rect.Right = Rect.Left + textWidth_ + kMarginWidth;
    }
    if (Rect.Bottom > bounds.Bottom) {
      Rect.Bottom = bounds.Bottom - kMonitorGap;
      Rect.Top = Rect.Bottom - textHeight_ - kMarginHeight;
    }
  }
  SetBoundsRect(Rect);
  // SWP_NOSIZE makes the two zeros ignored, so the size set just before stays. SWP_NOACTIVATE
  // leaves the focus with the window the user is working in.
  SetWindowPos(Handle(), HWND_TOPMOST, Rect.Left, Rect.Top, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  Invalidate();
}

void THTMLHintWindow::Paint() {
  const TRect client = ClientRect();
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(client);
  // Polyline does not paint its last point. The dark line therefore runs to Top - 1 to cover the
  // top-right corner pixel, and the light one starts at Bottom - 2 because the bottom row belongs
  // to the dark line.
  const TPoint light[] = {{client.Left, client.Bottom - 2}, {client.Left, client.Top}, {client.Right - 1, client.Top}};
  const TPoint dark[] = {
      {client.Left, client.Bottom - 1}, {client.Right - 1, client.Bottom - 1}, {client.Right - 1, client.Top - 1}};
  canvas->Pen()->SetColor(cl3DLight);
  canvas->Polyline(light, 3);
  canvas->Pen()->SetColor(cl3DDkShadow);
  canvas->Polyline(dark, 3);

  // With the 4 pixels of added height, a 13 pixel text in a 17 pixel client area starts 2 pixels
  // down.
  const Integer top = client.Top + (client.Height() - textHeight_) / 2;
  canvas->Font()->Assign(Font());
  TDrawMarkupInput in;
  in.Canvas = canvas;
  in.Text = Caption();
  in.DrawRect = {client.Left + 4, top, client.Right - 4, top + textHeight_ + 8};
  in.ShadowColor = clGray;
  in.HoverColor = clNone;
  in.HoverFontColor = clNone;
  in.URLColor = clBlue;
  TDrawMarkupOutput out;
  DrawMarkup(in, out);
}

void THTMLHintWindow::Dispatch(TMessage& Message) {
  // The message ends here and does not reach the inherited handler; the window keeps the size and
  // text height of its last activation.
  if (Message.Msg == CM_TEXTCHANGED) return Invalidate();
  inherited::Dispatch(Message);
}
