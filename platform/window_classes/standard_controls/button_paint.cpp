/*
 * Draws push buttons, check boxes and radio buttons from a TButtonLook, without reading the
 * window's state beyond its client size. Each painter draws the frame or box first, then the
 * caption in the look's font, then the focus frame on top. The push frame and push focus are
 * separate functions, so other code can put its own content between them.
 */
#include "platform/window_classes/standard_controls/button_paint.h"

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/focus_rect.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/user/windows/window_pos.h"
#include "platform/window_classes/standard_controls/button_window.h"

namespace {

// Selects the look's font for the lifetime of the object.
class FontSelection {
 public:
  // With a null font nothing is selected, and the null old_ tells the destructor that there is
  // nothing to restore.
  FontSelection(HDC dc, HGDIOBJ font) : dc_(dc), old_(font != nullptr ? SelectObject(dc, font) : nullptr) {}
  ~FontSelection() {
    if (old_ != nullptr) SelectObject(dc_, old_);
  }
  FontSelection(const FontSelection&) = delete;
  FontSelection& operator=(const FontSelection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

void DrawCaption(HDC dc, const TButtonLook& look, TRect rect, UINT format) {
  const std::string& text = look.Text;
  // The disabled caption is drawn twice, so the second pass must not fill its background over the
  // first.
  SetBkMode(dc, TRANSPARENT);
  if (look.Enabled) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, text.data(), int(text.size()), &rect, format);
    return;
  }
  TRect shifted = rect;
  OffsetRect(&shifted, 1, 1);
  SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  DrawTextA(dc, text.data(), int(text.size()), &shifted, format);
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextA(dc, text.data(), int(text.size()), &rect, format);
}

void DrawFocus(HDC dc, TRect rect) {
  // DrawCaption leaves its text colour in the DC, so both colours are set here to keep the focus
  // frame independent of the caption.
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  DrawFocusRect(dc, &rect);
}

UINT CheckFrameState(const TButtonLook& look) {
  const DWORD type = look.Style & BS_TYPEMASK;
  UINT state = (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
  if ((look.State & BST_CHECKED) != 0) state |= DFCS_CHECKED;
  // When both check bits are set the indeterminate look wins, as its flags include the checked
  // one.
  if ((look.State & BST_INDETERMINATE) != 0) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
  if ((look.State & BST_PUSHED) != 0) state |= DFCS_PUSHED;
  if (!look.Enabled) state |= DFCS_INACTIVE;
  return state;
}

}  // namespace

TRect PaintPushFrame(HDC DC, TRect Rect, bool Default, bool Pressed) {
  if (Default) {
    FrameRect(DC, &Rect, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&Rect, -1, -1);
  }
  if (Pressed) {
    FrameRect(DC, &Rect, GetSysColorBrush(COLOR_BTNSHADOW));
    TRect face = Rect;
    InflateRect(&face, -1, -1);
    FillRect(DC, &face, GetSysColorBrush(COLOR_BTNFACE));
  } else {
    // A copy is passed because DrawFrameControl takes a modifiable rectangle and Rect is still
    // needed for the content area.
    TRect frame = Rect;
    DrawFrameControl(DC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH);
  }
  // For a 75 by 25 client area, a default button leaves (3, 3, 72, 22) for the content, and (4, 4,
  // 73, 23) when pressed.
  InflateRect(&Rect, -2, -2);
  if (Pressed) OffsetRect(&Rect, 1, 1);
  return Rect;
}

void PaintPushFocus(HDC DC, TRect Client) {
  InflateRect(&Client, -4, -4);
  DrawFocus(DC, Client);
}

void PaintPushButton(HWND Window, HDC DC, const TButtonLook& Look) {
  TRect client{};
  GetClientRect(Window, &client);
  const TRect text = PaintPushFrame(DC, client, (Look.Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON,
                                    (Look.State & BST_PUSHED) != 0);
  {
    FontSelection font(DC, Look.Font);
    DrawCaption(DC, Look, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // Measured from the client area, not from the content area, so the focus frame stays put while
  // the caption moves with a press.
  if ((Look.State & BST_FOCUS) != 0) PaintPushFocus(DC, client);
}

void PaintCheckButton(HWND Window, HDC DC, const TButtonLook& Look) {
  TRect client{};
  GetClientRect(Window, &client);
  FillRect(DC, &client, Look.Background != nullptr ? Look.Background : GetSysColorBrush(COLOR_BTNFACE));
  const bool leftText = (Look.Style & BS_LEFTTEXT) != 0;
  // A client area 25 pixels high puts the box at (25 - 13) / 2 = 6, so it spans 6 to 19.
  const int boxTop = client.Top + (client.Bottom - client.Top - kCheckBoxSize) / 2;
  const int boxLeft = leftText ? client.Right - kCheckBoxSize : client.Left;
  TRect box{boxLeft, boxTop, boxLeft + kCheckBoxSize, boxTop + kCheckBoxSize};
  DrawFrameControl(DC, &box, DFC_BUTTON, CheckFrameState(Look));
  TRect text = client;
  if (leftText)
    text.Right -= kCheckBoxSize + kCheckTextGap;
  else
    text.Left += kCheckBoxSize + kCheckTextGap;
  const UINT format = DT_LEFT | DT_VCENTER | ((Look.Style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE);
  FontSelection font(DC, Look.Font);
  DrawCaption(DC, Look, text, format);
  if ((Look.State & BST_FOCUS) == 0 || Look.Text.empty()) return;
  TRect extent = text;
  // Measures without drawing. The font must still be selected and the format the same, or the
  // focus frame would not fit the caption.
  DrawTextA(DC, Look.Text.data(), int(Look.Text.size()), &extent, format | DT_CALCRECT);
  const int height = extent.Bottom - extent.Top;
  // The measured height is centred in the text area: 13 pixels within 0 to 25 gives 6 to 19.
  extent.Top = text.Top + (text.Bottom - text.Top - height) / 2;
  extent.Bottom = extent.Top + height;
  InflateRect(&extent, 1, 1);
  // The extra pixel around the text can pass the client edge, so the frame is cut to it.
  IntersectRect(&extent, &extent, &client);
  DrawFocus(DC, extent);
}
