// EditControl: painting.  The background and text colours come from the parent's answer to
// WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read-only or disabled); the selection is drawn in
// COLOR_HIGHLIGHT / COLOR_HIGHLIGHTTEXT while the control has the focus or has ES_NOHIDESEL;
// a disabled control's text is COLOR_GRAYTEXT.
#include <algorithm>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_out.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/edit/edit_control.h"
#include "platform/window_classes/edit/edit_window.h"

namespace edit {

void EditControl::OutText(HDC DC, int X, int Y, std::u16string_view Text) const {
  if (wide_) {
    TextOutW(DC, X, Y, Text.data(), int(Text.size()));
    return;
  }
  // The length passed on is that of the converted bytes, not of the UTF-16 text.
  const std::string bytes = Utf16ToCp874(Text);
  TextOutA(DC, X, Y, bytes.data(), int(bytes.size()));
}

void EditControl::DrawLine(HDC DC, int Line, int X, int Y) const {
  const EditLine& line = layout_.Line(Line);
  // The selection offsets below index this string although they come from buffer positions, so
  // DisplayText has to keep one unit for each unit of the line.
  const std::u16string shown = DisplayText(LineText(Line));
  const bool showSelection = focused_ || (Style() & ES_NOHIDESEL) != 0;
  // Clamping both ends cuts the selection down to this line: for a line from 10 to 20 and a
  // selection from 5 to 14 the result is 0 to 4. A line outside the selection gets two equal ends
  // and is drawn plain.
  const int selFrom = std::clamp(buffer_.SelStart(), line.start, line.end) - line.start;
  const int selTo = std::clamp(buffer_.SelEnd(), line.start, line.end) - line.start;
  // Keeps the text calls from filling their own background over the brush or the highlight already
  // painted.
  SetBkMode(DC, TRANSPARENT);
  if (!showSelection || selFrom == selTo) {
    OutText(DC, X, Y, shown);
    return;
  }
  const COLORREF text = GetTextColor(DC);
  const auto part = [&](int from, int to, bool selected) {
    if (from == to) return;
    // Each part starts at its offset in the measured whole line, so selecting text does not shift
    // the characters after it.
    const int x = X + layout_.XOfChar(Line, line.start + from);
    if (selected) {
      TRect cell{x, Y, X + layout_.XOfChar(Line, line.start + to), Y + lineHeight_};
      FillRect(DC, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(DC, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    OutText(DC, x, Y, std::u16string_view(shown).substr(std::size_t(from), std::size_t(to - from)));
    SetTextColor(DC, text);
  };
  part(0, selFrom, false);
  part(selFrom, selTo, true);
  part(selTo, int(shown.size()), false);
}

void EditControl::Paint(HDC DC) {
  const bool enabled = IsWindowEnabled(window_) != FALSE;
  const UINT colorMessage = IsReadOnly() || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  HWND parent = GetParent(window_);
  // The handler may also set colours in the DC before it returns the brush, so this comes before
  // any drawing. A window without a parent is asked itself.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(parent != nullptr ? parent : window_, colorMessage, WPARAM(DC), LPARAM(window_)));
  if (brush == nullptr) brush = GetSysColorBrush(COLOR_WINDOW);
  TRect client{};
  GetClientRect(window_, &client);
  FillRect(DC, &client, brush);
  // Set after the colour message so that it overrides a text colour the parent chose.
  if (!enabled) SetTextColor(DC, GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ old = font_ != nullptr ? SelectObject(DC, font_) : nullptr;
  const TRect r = FormatRect();
  // Saved before the clip is narrowed to the formatting rectangle. RestoreDC undoes the clip, and
  // the previous font is selected back after it.
  const int saved = SaveDC(DC);
  IntersectClipRect(DC, r.Left, r.Top, r.Right, r.Bottom);
  // A partly visible last line is still drawn and left to the clip. With top 1, bottom 40 and line
  // height 13, lines are drawn at 1, 14 and 27.
  for (int i = firstLine_, y = r.Top; i < LineCount() && y < r.Bottom; ++i, y += lineHeight_)
    DrawLine(DC, i, r.Left + AlignOffset(i) - xScroll_, y);
  RestoreDC(DC, saved);
  if (old != nullptr) SelectObject(DC, old);
}

}  // namespace edit
