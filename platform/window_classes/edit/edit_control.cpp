/*
 * Joins a text buffer and a line layout to a window: it edits, measures, scrolls, places the caret
 * and notifies the parent. An edit changes buffer_, Relayout rebuilds layout_ from it, and only
 * then may positions, scrolling or the caret be computed, since all of them read the layout.
 * TextChanged runs that sequence for text changes, and SelectionChanged does the shorter one for
 * caret moves. Edits that may be rejected work on the live buffer and restore a copy if the result
 * does not fit. Styles are read from the window each time, so there is no cached copy to keep in
 * step.
 */
#include "platform/window_classes/edit/edit_control.h"

#include <algorithm>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/user/input/caret.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/painting/painting.h"
#include "platform/user/non_client/scroll_bar.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/edit/edit_units.h"
#include "platform/window_classes/edit/edit_window.h"

namespace edit {

// The password character is set before Relayout because measuring uses it. The first text goes
// straight into the buffer, so creation sends the parent no change notification.
EditControl::EditControl(HWND Window, std::u16string_view Text, bool Wide) : window_(Window), wide_(Wide) {
  if ((Style() & ES_PASSWORD) != 0) passwordChar_ = u'*';
  buffer_.SetText(Converted(Text));
  Relayout();
}

DWORD EditControl::Style() const { return DWORD(GetWindowLongPtrA(window_, GWL_STYLE)); }

bool EditControl::IsMultiLine() const { return (Style() & ES_MULTILINE) != 0; }

bool EditControl::IsReadOnly() const { return (Style() & ES_READONLY) != 0; }

bool EditControl::Refuse() {
  MessageBeep(0);
  return false;
}

void EditControl::SendToSelf(UINT Message) const { SendMessageA(window_, Message, 0, 0); }

void EditControl::Notify(WORD Code) const {
  HWND parent = GetParent(window_);
  if (parent == nullptr) return;
  const WORD id = WORD(GetWindowLongPtrA(window_, GWLP_ID));
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, Code), LPARAM(window_));
}

// The letters A-Z and a-z change case; no other character of code page 874 has a case.
std::u16string EditControl::Converted(std::u16string_view Text) const {
  std::u16string text(Text);
  const DWORD style = Style();
  if ((style & (ES_UPPERCASE | ES_LOWERCASE)) == 0) return text;
  // Upper case wins when both styles are set.
  const bool upper = (style & ES_UPPERCASE) != 0;
  for (char16_t& c : text) {
    if (upper && c >= u'a' && c <= u'z') c = char16_t(c - 32);
    else if (!upper && c >= u'A' && c <= u'Z') c = char16_t(c + 32);
  }
  return text;
}

// --- Text and selection ------------------------------------------------------------------------

// A multi-line control notifies nothing for a new text, as on the platform (the class library
// calls its own Change for it).
void EditControl::SetText(std::u16string_view Text) {
  buffer_.SetText(Converted(Text));
  firstLine_ = 0;
  xScroll_ = 0;
  TextChanged(!IsMultiLine());
}

// The layout must be rebuilt before the caret is scrolled to or placed. EN_UPDATE goes out before
// the window is invalidated and EN_CHANGE after everything has settled, so a handler of either
// sees the new text.
void EditControl::TextChanged(bool Notifies) {
  Relayout();
  ScrollCaret();
  if (Notifies) Notify(EN_UPDATE);
  InvalidateRect(window_, nullptr, TRUE);
  UpdateCaret();
  if (Notifies) Notify(EN_CHANGE);
}

void EditControl::SelectionChanged() {
  ScrollCaret();
  InvalidateRect(window_, nullptr, TRUE);
  UpdateCaret();
}

void EditControl::SetSel(int Anchor, int Caret) {
  // -1 as the start removes the selection (the caret stays); -1 as the end means the text's end.
  if (Anchor < 0) Anchor = Caret = buffer_.Caret();
  if (Caret < 0) Caret = buffer_.Size();
  // In a text of 10 units, 3 and -1 select 3 to 10, while -1 as the start drops the selection at
  // the present caret.
  buffer_.Select(Anchor, Caret);
  goalX_ = -1;
  SelectionChanged();
}

// Extending keeps the old anchor; otherwise anchor and caret meet at Pos. Unlike SetSel this
// leaves goalX_ alone, so a caller wanting it reset must do that itself.
void EditControl::MoveCaret(int Pos, bool Extend) {
  buffer_.Select(Extend ? buffer_.Anchor() : Pos, Pos);
  SelectionChanged();
}

// Judges the current layout, so Relayout has to run first. Without automatic scrolling a
// multi-line text must stay within the visible lines, and a single line within the rectangle's
// width.
bool EditControl::Fits() const {
  if (IsMultiLine()) return (Style() & ES_AUTOVSCROLL) != 0 || LineCount() <= VisibleLines();
  if ((Style() & ES_AUTOHSCROLL) != 0) return true;
  const TRect r = FormatRect();
  return layout_.LineWidth(0) <= r.Right - r.Left;
}

// Changes the text even in a read-only control and never beeps, unlike EditAtCaret.
void EditControl::ReplaceSel(std::u16string_view Text, bool CanUndo) {
  std::u16string text = Converted(Text);
  // A single-line control takes only what precedes the first line break; with no break,
  // find_first_of gives npos and the whole text stays.
  if (!IsMultiLine()) text = text.substr(0, text.find_first_of(u"\r\n"));
  // The copy includes selection, undo step and modified flag, so a rejected edit leaves no trace
  // in any of them.
  const EditBuffer before = buffer_;
  const EditBuffer::ReplaceResult result = buffer_.Replace(text, EditKind::Other, CanUndo);
  if (result.truncated) Notify(EN_MAXTEXT);
  if (!result.changed) return;
  Relayout();
  if (!Fits()) {
    buffer_ = before;
    Relayout();
    Notify(EN_MAXTEXT);
    return;
  }
  TextChanged();
}

// Shares the trial and roll-back of ReplaceSel, but beeps on refusal. Kind is passed on so that
// consecutive edits of one kind undo together.
void EditControl::EditAtCaret(std::u16string_view Text, EditKind Kind) {
  if (IsReadOnly()) {
    Refuse();
    return;
  }
  const EditBuffer before = buffer_;
  const EditBuffer::ReplaceResult result = buffer_.Replace(Converted(Text), Kind);
  if (result.truncated) Notify(EN_MAXTEXT);
  // Nothing changed when the limit left no room and there was no selection to replace; EN_MAXTEXT
  // has gone out by then if the text was cut.
  if (!result.changed) {
    Refuse();
    return;
  }
  Relayout();
  if (!Fits()) {
    buffer_ = before;
    Relayout();
    Notify(EN_MAXTEXT);
    Refuse();
    return;
  }
  TextChanged();
}

bool EditControl::Undo() {
  if (!buffer_.Undo()) return false;
  TextChanged();
  return true;
}

void EditControl::SetLimit(int Value) {
  // Zero or less asks for the largest limit. Both values still fit an int, which the buffer's
  // arithmetic on the limit needs.
  const int unlimited = IsMultiLine() ? 0x7FFFFFFF : 0x7FFFFFFE;
  buffer_.SetLimit(Value <= 0 ? unlimited : Value);
}

// The ES_PASSWORD bit follows the character so that style and display agree. The mask has other
// widths than the text, hence the new layout.
void EditControl::SetPasswordChar(char16_t Value) {
  passwordChar_ = Value;
  const DWORD style = Value != 0 ? Style() | ES_PASSWORD : Style() & ~ES_PASSWORD;
  SetWindowLongPtrA(window_, GWL_STYLE, LONG_PTR(style));
  Relayout();
  InvalidateRect(window_, nullptr, TRUE);
  UpdateCaret();
}

void EditControl::SetReadOnly(bool Value) {
  const DWORD style = Value ? Style() | ES_READONLY : Style() & ~ES_READONLY;
  SetWindowLongPtrA(window_, GWL_STYLE, LONG_PTR(style));
  InvalidateRect(window_, nullptr, TRUE);
}

// --- Lines and positions -----------------------------------------------------------------------

int EditControl::LineIndex(int Line) const {
  // A negative line means the caret's line; a line past the last gives -1.
  if (Line < 0) Line = LineFromChar(buffer_.Caret());
  return Line < LineCount() ? layout_.Line(Line).start : -1;
}

int EditControl::LineFromChar(int Pos) const {
  // A negative position stands for the start of the selection, or the caret when nothing is
  // selected.
  if (Pos < 0) Pos = buffer_.HasSelection() ? buffer_.SelStart() : buffer_.Caret();
  return layout_.LineFromChar(std::min(Pos, buffer_.Size()));
}

int EditControl::LineLength(int Pos) const {
  if (Pos >= 0) {
    const EditLine& line = layout_.Line(LineFromChar(Pos));
    return line.end - line.start;
  }
  // -1: the characters of the selection's lines that are not selected.
  const EditLine& first = layout_.Line(LineFromChar(buffer_.SelStart()));
  const EditLine& last = layout_.Line(LineFromChar(buffer_.SelEnd()));
  return (buffer_.SelStart() - first.start) + (last.end - std::min(last.end, buffer_.SelEnd()));
}

std::u16string_view EditControl::LineText(int Line) const {
  if (Line < 0 || Line >= LineCount()) return {};
  const EditLine& line = layout_.Line(Line);
  return std::u16string_view(buffer_.Text()).substr(std::size_t(line.start), std::size_t(line.end - line.start));
}

int EditControl::AlignOffset(int Line) const {
  const TRect r = FormatRect();
  // In a rectangle 100 wide, a line of 60 starts at 40 when right-aligned and at 20 when centred.
  // A line wider than the rectangle starts at 0, so scrolling counts from its left end.
  const int room = r.Right - r.Left - layout_.LineWidth(Line);
  if (room <= 0) return 0;
  if ((Style() & ES_RIGHT) != 0) return room;
  if ((Style() & ES_CENTER) != 0) return room / 2;
  return 0;
}

TPoint EditControl::PosFromChar(int Pos) const {
  const TRect r = FormatRect();
  const int line = layout_.LineFromChar(Pos);
  return TPoint{r.Left + AlignOffset(line) + layout_.XOfChar(line, Pos) - xScroll_,
                r.Top + (line - firstLine_) * lineHeight_};
}

std::pair<int, int> EditControl::CharFromPos(TPoint Point) const {
  const TRect r = FormatRect();
  // A point above the rectangle is handled apart because integer division rounds towards zero: -5
  // / 16 is 0 and would hit the first visible line instead of the one before it.
  int line = firstLine_ + (Point.Y >= r.Top ? (Point.Y - r.Top) / lineHeight_ : -1);
  line = std::clamp(line, 0, LineCount() - 1);
  // Undoes the shifts PosFromChar applies, so the two must change together.
  const int x = Point.X - r.Left - AlignOffset(line) + xScroll_;
  return {layout_.CharFromX(line, x), line};
}

int EditControl::VisibleLines() const {
  const TRect r = FormatRect();
  // At least 1, so that paging and ScrollCaret still advance in a window lower than one line.
  return std::max(1, (r.Bottom - r.Top) / lineHeight_);
}

int EditControl::FirstVisibleChar() const {
  return layout_.CharFromX(0, xScroll_ - AlignOffset(0));
}

// --- Geometry and font -------------------------------------------------------------------------

TRect EditControl::FormatRect() const {
  // A rectangle given by the caller is used as it stands, without margins.
  if (ownRect_) return rect_;
  TRect r{};
  GetClientRect(window_, &r);
  r.Left += leftMargin_;
  // Margins wider than the window give an empty rectangle and not a negative width.
  r.Right = std::max(r.Left, r.Right - rightMargin_);
  if (!IsMultiLine()) r.Bottom = std::max(r.Bottom, r.Top + lineHeight_);
  return r;
}

void EditControl::SetFormatRect(const TRect* Rect, bool Redraw) {
  // A null rectangle goes back to the one computed from the client area and margins.
  ownRect_ = Rect != nullptr;
  if (Rect != nullptr) rect_ = *Rect;
  Relayout();
  ScrollCaret();
  UpdateCaret();
  if (Redraw) InvalidateRect(window_, nullptr, TRUE);
}

void EditControl::SetMargins(WPARAM Which, int Left, int Right) {
  // EC_USEFONTINFO asks for the font's own margins: a third of its average character width.
  if ((Which & EC_LEFTMARGIN) != 0) leftMargin_ = Left == int(EC_USEFONTINFO) ? charWidth_ / 3 : Left;
  if ((Which & EC_RIGHTMARGIN) != 0) rightMargin_ = Right == int(EC_USEFONTINFO) ? charWidth_ / 3 : Right;
  // Also drops a rectangle set earlier by the caller, since margins count only in the computed
  // one.
  SetFormatRect(nullptr, true);
}

void EditControl::SetFont(HFONT Font, bool Redraw) {
  font_ = Font;
  Relayout();
  ScrollCaret();
  if (focused_) MakeCaret();   // the caret takes the new line height
  if (Redraw) InvalidateRect(window_, nullptr, TRUE);
}

std::u16string EditControl::DisplayText(std::u16string_view Text) const {
  // The mask has as many characters as the text, so offsets measured on it still index the real
  // text.
  return passwordChar_ != 0 ? std::u16string(Text.size(), passwordChar_) : std::u16string(Text);
}

std::vector<int> EditControl::Measure(HDC DC, std::u16string_view Text) const {
  const std::u16string shown = DisplayText(Text);
  // Element i is the width of the first i units, so there is one more than the units and element 0
  // stays 0; the measuring calls fill from element 1.
  std::vector<int> offsets(shown.size() + 1, 0);
  if (shown.empty()) return offsets;
  TSize size{};
  if (wide_) {
    GetTextExtentExPointW(DC, shown.data(), int(shown.size()), 0, nullptr, offsets.data() + 1, &size);
  } else {
    // The offsets are filled per byte, so this relies on the conversion giving exactly one byte
    // for each unit.
    const std::string bytes = Utf16ToCp874(shown);
    GetTextExtentExPointA(DC, bytes.data(), int(bytes.size()), 0, nullptr, offsets.data() + 1, &size);
  }
  return offsets;
}

void EditControl::Relayout() {
  HDC dc = GetDC(window_);
  HGDIOBJ old = font_ != nullptr ? SelectObject(dc, font_) : nullptr;
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // Both metrics are used as divisors, so they are kept at 1 or more. They are set before
  // FormatRect is called, which reads lineHeight_ for a single line.
  lineHeight_ = std::max<int>(1, tm.tmHeight);
  charWidth_ = std::max<int>(1, tm.tmAveCharWidth);
  const TRect r = FormatRect();
  // Lines wrap only if the control cannot scroll sideways; a width of 0 passed to Build stands for
  // no wrapping.
  const bool wraps = IsMultiLine() && (Style() & (ES_AUTOHSCROLL | WS_HSCROLL)) == 0;
  layout_.Build(buffer_.Text(), IsMultiLine(), wraps ? std::max(1, r.Right - r.Left) : 0,
                [&](std::u16string_view text) { return Measure(dc, text); });
  // The earlier font goes back before the device context is released, so font_ is not left
  // selected in it.
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(window_, dc);
  // The new text may have fewer lines than the one that was scrolled.
  firstLine_ = std::clamp(firstLine_, 0, std::max(0, LineCount() - 1));
  UpdateScrollBars();
}

// --- Scrolling ---------------------------------------------------------------------------------

void EditControl::ScrollCaret() {
  const TRect r = FormatRect();
  const int width = r.Right - r.Left;
  const int line = layout_.LineFromChar(buffer_.Caret());
  const int x = AlignOffset(line) + layout_.XOfChar(line, buffer_.Caret());
  const int oldX = xScroll_, oldLine = firstLine_;
  // Jumps a quarter of the width beyond what is needed, so typing at the edge does not scroll on
  // every character. With width 200 and no scroll, a caret at 230 sets xScroll_ to 80 and shows at
  // 150.
  if (layout_.MaxWidth() <= width) xScroll_ = 0;
  else if (x < xScroll_) xScroll_ = std::max(0, x - width / 4);
  else if (x >= xScroll_ + width) xScroll_ = x - width + width / 4;
  if (IsMultiLine()) {
    if (line < firstLine_) firstLine_ = line;
    else if (line >= firstLine_ + VisibleLines()) firstLine_ = line - VisibleLines() + 1;
  }
  if (oldX != xScroll_ || oldLine != firstLine_) {
    InvalidateRect(window_, nullptr, TRUE);
    UpdateScrollBars();
  }
}

void EditControl::LineScroll(int Chars, int Lines) {
  if (IsMultiLine()) firstLine_ = std::clamp(firstLine_ + Lines, 0, std::max(0, LineCount() - 1));
  xScroll_ = std::max(0, xScroll_ + Chars * charWidth_);
  InvalidateRect(window_, nullptr, TRUE);
  UpdateScrollBars();
  UpdateCaret();
}

void EditControl::OnScrollBar(int Bar, WORD Code, int ThumbPos) {
  const bool vertical = Bar == SB_VERT;
  // Everything here counts in lines for the vertical bar and in average character widths for the
  // horizontal one, the units LineScroll takes.
  const int page = vertical ? VisibleLines() : std::max(1, (FormatRect().Right - FormatRect().Left) / charWidth_);
  const int pos = vertical ? firstLine_ : xScroll_ / charWidth_;
  const int last = vertical ? LineCount() - 1 : layout_.MaxWidth() / charWidth_;
  int delta = 0;
  switch (Code) {
    case SB_LINEUP: delta = -1; break;
    case SB_LINEDOWN: delta = 1; break;
    case SB_PAGEUP: delta = -page; break;
    case SB_PAGEDOWN: delta = page; break;
    case SB_TOP: delta = -pos; break;
    case SB_BOTTOM: delta = last - pos; break;
    case SB_THUMBTRACK:
    // The horizontal bar's range is in pixels, so its thumb is converted: thumb 120, charWidth_ 8
    // and xScroll_ 40 give 15 - 5 = 10 characters.
    case SB_THUMBPOSITION: delta = (vertical ? ThumbPos : ThumbPos / charWidth_) - pos; break;
    // Other codes, such as SB_ENDSCROLL, move nothing and so send no notification.
    default: return;
  }
  if (vertical) LineScroll(0, delta);
  else LineScroll(delta, 0);
  Notify(vertical ? EN_VSCROLL : EN_HSCROLL);
}

void EditControl::OnWheel(int Delta) {
  if (!IsMultiLine()) return;
  Notify(EN_VSCROLL);
  LineScroll(0, user::WheelScrollLines(Delta));
}

void EditControl::UpdateScrollBars() const {
  const DWORD style = Style();
  if ((style & WS_VSCROLL) != 0) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;   // shown disabled while all fits
    // The range includes its maximum, so the last line's index is used and not the count.
    info.nMax = LineCount() - 1;
    info.nPage = UINT(VisibleLines());
    info.nPos = firstLine_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
  }
  if ((style & WS_HSCROLL) != 0) {
    const TRect r = FormatRect();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMax = layout_.MaxWidth();
    info.nPage = UINT(std::max(0, r.Right - r.Left));
    info.nPos = xScroll_;
    SetScrollInfo(window_, SB_HORZ, &info, TRUE);
  }
}

void EditControl::UpdateCaret() const {
  // The caret is shared between windows, so moving it without the focus would displace another
  // window's caret.
  if (!focused_) return;
  const TPoint p = PosFromChar(buffer_.Caret());
  SetCaretPos(p.X, p.Y);
}

void EditControl::MakeCaret() const {
  // A new caret starts hidden, which lets it be placed before it is shown. Creating one also
  // replaces the old, which is how SetFont changes its height.
  CreateCaret(window_, nullptr, 1, lineHeight_);
  UpdateCaret();
  ShowCaret(window_);
}

void EditControl::FocusGained() {
  // Set before MakeCaret, because UpdateCaret does nothing while this is false.
  focused_ = true;
  MakeCaret();
  if (buffer_.HasSelection()) InvalidateRect(window_, nullptr, TRUE);
  Notify(EN_SETFOCUS);
}

void EditControl::FocusLost() {
  // Cleared first, so that later calls to UpdateCaret leave the next window's caret alone.
  focused_ = false;
  DestroyCaret();
  if (buffer_.HasSelection()) InvalidateRect(window_, nullptr, TRUE);
  Notify(EN_KILLFOCUS);
}

}  // namespace edit
