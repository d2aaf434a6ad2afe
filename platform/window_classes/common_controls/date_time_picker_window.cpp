/*
 * Implements the date-time picker control: a line of editable fields with either a drop-down month
 * calendar or an up-down. DateTimePickerWindowProc attaches a PickerState at WM_NCCREATE, routes
 * messages to the handlers here and frees the state at WM_NCDESTROY. User edits from keys, arrows
 * and the calendar meet in UserSets, which stores the value and tells the parent, while values set
 * by message are stored silently. The picker keeps focus and mouse capture while the calendar is
 * open and passes keys and clicks on to it. Notifications can destroy the window and its state
 * with it.
 */
#include "platform/window_classes/common_controls/date_time_picker_window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/os/system/clock.h"
#include "platform/os/locale/locale.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_state.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/standard_controls/combo_box_paint.h"
#include "platform/window_classes/common_controls/date_time_fields.h"
#include "platform/window_classes/common_controls/month_calendar_window.h"
#include "platform/window_classes/common_controls/up_down_window.h"

namespace {

constexpr int kCheckBox = 13;  // the side of the check box of DTS_SHOWNONE
constexpr int kTextInset = 2;  // between the client's edge (or the check box) and the text
constexpr LONG_PTR kUpDownId = 1;
// The calendar's popup: above the other windows, never active, so the picker keeps the focus.
constexpr DWORD kCalendarStyle = WS_POPUP | WS_BORDER,
                kCalendarExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;

// One per picker window. The handlers receive it by reference, and that reference dies with the
// window, so after a call to the parent it may be used only if the window still exists.
struct PickerState {
  SYSTEMTIME value;  // always a valid date and time
  bool checked = true;
  std::string format;  // DTM_SETFORMAT's picture; empty: the style's locale format
  int field = -1;      // the current part, an editable one (-1: the picture has none)
  std::string typed;   // digits typed into the current field
  HGDIOBJ font = nullptr;
  HWND upDown = nullptr;
  HWND calendar = nullptr;  // made at the first drop-down, hidden while closed
  bool dropped = false;
  bool buttonDown = false;  // the mouse holds the drop-down button
};

PickerState* PickerStateOf(HWND w) { return user::WindowStateOf<PickerState>(w); }
bool UpDownMode(HWND w) { return (user::WindowStyleOf(w) & DTS_UPDOWN) != 0; }
bool ShowsNone(HWND w) { return (user::WindowStyleOf(w) & DTS_SHOWNONE) != 0; }

// --- the picture and its fields ---

std::string Picture(HWND w, const PickerState& s) {
  if (!s.format.empty()) return s.format;
  const DWORD style = user::WindowStyleOf(w);
  LCTYPE item = LOCALE_SSHORTDATE;
  // The whole value is compared because DTS_TIMEFORMAT shares a bit with DTS_UPDOWN; a plain bit
  // test would take a date picker with an up-down for a time picker.
  if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) item = LOCALE_STIMEFORMAT;
  else if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_LONGDATEFORMAT) item = LOCALE_SLONGDATE;
  // Without a locale answer the picture is empty, which leaves no parts and a current field of -1.
  return GetLocaleInfo(LOCALE_USER_DEFAULT, item).value_or("");
}

// Split afresh on every call, so it follows the current style and format. The field index is valid
// only for the picture it was found in.
std::vector<TPicturePart> Parts(HWND w, const PickerState& s) { return PickerParts(Picture(w, s)); }

// The next editable part from `from` in `direction` (1 or -1); `from` itself when there is none.
int NextField(const std::vector<TPicturePart>& parts, int from, int direction) {
  for (int i = from + direction; i >= 0 && i < int(parts.size()); i += direction)
    if (IsEditableField(parts[std::size_t(i)])) return i;
  return from;
}

void FirstField(HWND w, PickerState& s) {
  // Starting at -1 makes part 0 the first candidate, and -1 is also what comes back when no part
  // can be edited.
  s.field = NextField(Parts(w, s), -1, 1);
  s.typed.clear();
}

// Built from the stored value, so digits typed but not yet accepted appear on screen and not in
// the window text.
std::string ShownText(HWND w, const PickerState& s) {
  std::string text;
  for (const TPicturePart& part : Parts(w, s)) text += PartText(part, s.value);
  return text;
}

// --- geometry (client coordinates) ---

TRect Client(HWND w) {
  TRect client{};
  GetClientRect(w, &client);
  return client;
}

TRect ButtonRect(HWND w) { return DropDownButtonRect(Client(w)); }

TRect CheckBoxRect(HWND w) {
  const TRect client = Client(w);
  // Centred vertically: in a client area 21 high the top is (21 - 13) / 2 = 4, the box spans 2 to
  // 15 across, and the text starts at 17.
  const int top = (client.Height() - kCheckBox) / 2;
  return TRect{kTextInset, top, kTextInset + kCheckBox, top + kCheckBox};
}

int TextLeft(HWND w) { return ShowsNone(w) ? CheckBoxRect(w).Right + kTextInset : kTextInset; }

// The rectangle of each part as drawn, left to right from the text's start.
std::vector<TRect> PartRects(HWND w, const PickerState& s, const std::vector<TPicturePart>& parts) {
  HDC dc = GetDC(w);
  // Widths must be measured with the font used for painting. The old font goes back before the DC
  // is released.
  HGDIOBJ old = s.font != nullptr ? SelectObject(dc, s.font) : nullptr;
  const TRect client = Client(w);
  std::vector<TRect> rects;
  int left = TextLeft(w);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Typed digits stand in for the field's text and can be narrower or wider, which shifts the
    // parts after it. PaintFields must choose its text by the same rule.
    const std::string text = int(i) == s.field && !s.typed.empty() ? s.typed : PartText(parts[i], s.value);
    TSize size{};
    GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
    rects.push_back(TRect{left, 0, left + int(size.cx), client.Bottom});
    left += int(size.cx);
  }
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(w, dc);
  return rects;
}

// --- notifications ---

void NotifyParent(HWND w, NMHDR& header, UINT code) {
  // The header must be the first member of the structure it belongs to, because the parent gets
  // its address and reads the larger structure from there.
  header = NMHDR{w, UINT_PTR(GetWindowLongPtrA(w, GWLP_ID)), code};
  if (HWND parent = GetParent(w); parent != nullptr) SendMessageA(parent, WM_NOTIFY, header.idFrom, LPARAM(&header));
}

void Notify(HWND w, UINT code) {
  NMHDR header{};
  NotifyParent(w, header, code);
}

void NotifyChange(HWND w, const PickerState& s) {
  NMDATETIMECHANGE change{};
  change.dwFlags = DWORD(s.checked ? GDT_VALID : GDT_NONE);
  // The date is filled in even when the box is clear; the flag says whether it counts.
  change.st = s.value;
  NotifyParent(w, change.nmhdr, DTN_DATETIMECHANGE);
}

// The user's edit: a new value (ticking the box), told to the parent when anything changed.
void UserSets(HWND w, PickerState& s, const SYSTEMTIME& value) {
  // SYSTEMTIME is eight 16-bit words without padding, so comparing bytes compares the fields.
  // Setting the same date still counts as a change if it ticks the box.
  const bool changed = !s.checked || std::memcmp(&value, &s.value, sizeof value) != 0;
  s.value = value;
  s.checked = true;
  InvalidateRect(w, nullptr, FALSE);
  // Told last, so a parent that queries the picker from its handler reads the new value.
  if (changed) NotifyChange(w, s);
}

void ToggleChecked(HWND w, PickerState& s) {
  // The value is kept, so ticking the box again brings back the same date.
  s.checked = !s.checked;
  InvalidateRect(w, nullptr, FALSE);
  NotifyChange(w, s);
}

// --- keyboard editing ---

void MoveField(HWND w, PickerState& s, int direction) {
  // At either end the field stays where it is, but the digits typed so far are still dropped.
  s.field = NextField(Parts(w, s), s.field, direction);
  s.typed.clear();
  InvalidateRect(w, nullptr, FALSE);
}

void StepCurrent(HWND w, PickerState& s, int delta) {
  if (s.field < 0) return;
  // A step starts from the stored value, and later digits begin a new number.
  s.typed.clear();
  UserSets(w, s, StepField(s.value, Parts(w, s)[std::size_t(s.field)], delta));
}

void TypeDigit(HWND w, PickerState& s, char digit) {
  if (s.field < 0) return;
  const std::vector<TPicturePart> parts = Parts(w, s);
  TFormatSettings settings;
  GetLocaleFormatSettings(LOCALE_USER_DEFAULT, settings);
  // Digits gather until the field is complete. In a 24-hour field 2 sets hour 2 and waits; a
  // following 5 makes 25, which is complete but not valid, so the hour stays 2 and the next field
  // becomes current.
  s.typed += digit;
  const TTypedField typed = TypeIntoField(s.value, parts[std::size_t(s.field)], s.typed, settings.EraYearOffset);
  if (typed.Complete) {
    s.typed.clear();
    s.field = NextField(parts, s.field, 1);
  }
  // The field has moved on before the parent is told, so its handler finds the editing state
  // settled.
  if (typed.Valid) UserSets(w, s, typed.Value);
  InvalidateRect(w, nullptr, FALSE);
}

// --- the drop-down calendar ---

void MakeCalendar(HWND w, PickerState& s) {
  if (s.calendar != nullptr) return;
  RegisterMonthCalendarClass();
  // The picker as the creation parameter: the calendar tells it, not its owner form, of choices.
  s.calendar =
      CreateWindowExA(kCalendarExStyle, MONTHCAL_CLASS, "", kCalendarStyle, 0, 0, 0, 0, w, nullptr, nullptr, w);
}

// Under the picker, its left edges lined up (its right edges with DTS_RIGHTALIGN).
void PlaceCalendar(HWND w, const PickerState& s) {
  // The calendar answers with the client size it needs; AdjustWindowRectEx then adds the popup's
  // border.
  TRect size{};
  SendMessageA(s.calendar, MCM_GETMINREQRECT, 0, LPARAM(&size));
  AdjustWindowRectEx(&size, kCalendarStyle, FALSE, kCalendarExStyle);
  TRect picker{};
  GetWindowRect(w, &picker);
  const int left = (user::WindowStyleOf(w) & DTS_RIGHTALIGN) != 0 ? picker.Right - size.Width() : picker.Left;
  SetWindowPos(s.calendar, HWND_TOPMOST, left, picker.Bottom, size.Width(), size.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void DropDown(HWND w, PickerState& s) {
  if (s.dropped || UpDownMode(w)) return;
  MakeCalendar(w, s);
  // Font and date are handed over at each opening, since the calendar is kept between openings and
  // either may have changed meanwhile.
  SendMessageA(s.calendar, WM_SETFONT, WPARAM(s.font), FALSE);
  SendMessageA(s.calendar, MCM_SETCURSEL, 0, LPARAM(&s.value));
  // Set before the notification, so that DTM_GETMONTHCAL already gives the calendar to a parent
  // that wants to adjust it in DTN_DROPDOWN.
  s.dropped = true;
  s.typed.clear();
  Notify(w, DTN_DROPDOWN);
  // The handler may have destroyed the picker or closed the calendar. IsWindow is asked first
  // because the state is gone if the window is.
  if (!IsWindow(w) || !s.dropped) return;
  PlaceCalendar(w, s);
  // Capture brings presses outside the picker here too, which is how a click elsewhere closes the
  // calendar.
  SetCapture(w);
  InvalidateRect(w, nullptr, FALSE);
}

// Closes the calendar; a chosen day becomes the date (the time of day stays), told before the
// close-up.
void CloseUp(HWND w, PickerState& s, const SYSTEMTIME* chosen) {
  if (!s.dropped) return;
  // Cleared before the capture is released: that sends WM_CAPTURECHANGED, whose handler would
  // otherwise close the calendar a second time.
  s.dropped = false;
  s.buttonDown = false;
  ShowWindow(s.calendar, SW_HIDE);
  if (GetCapture() == w) ReleaseCapture();
  InvalidateRect(w, nullptr, FALSE);
  if (chosen != nullptr) {
    // Starts from the old value so that the hour, minute and second survive the choice of a day.
    SYSTEMTIME value = s.value;
    value.wYear = chosen->wYear;
    value.wMonth = chosen->wMonth;
    value.wDay = chosen->wDay;
    UserSets(w, s, NormalizedTime(value));
    // The change notification may have destroyed the picker, and then there is no one left to send
    // the close-up.
    if (!IsWindow(w)) return;
  }
  Notify(w, DTN_CLOSEUP);
}

// --- input ---

bool AltKey(UINT message, LPARAM flags) { return message == WM_SYSKEYDOWN && (flags & (LPARAM(1) << 29)) != 0; }

LRESULT DroppedKey(HWND w, PickerState& s, UINT message, WPARAM key, LPARAM flags) {
  // These keys close the calendar without a choice, leaving the date as it was.
  if (key == VK_ESCAPE || key == VK_F4 || (AltKey(message, flags) && (key == VK_UP || key == VK_DOWN))) {
    CloseUp(w, s, nullptr);
    return 0;
  }
  // Other plain keys drive the calendar. System keys are swallowed, so none of them reaches the
  // fields while it is open.
  if (message == WM_KEYDOWN) SendMessageA(s.calendar, WM_KEYDOWN, key, flags);
  return 0;
}

LRESULT OnKey(HWND w, PickerState& s, UINT message, WPARAM key, LPARAM flags) {
  if (s.dropped) return DroppedKey(w, s, message, key, flags);
  if ((key == VK_F4 && message == WM_KEYDOWN) || (AltKey(message, flags) && (key == VK_DOWN || key == VK_UP))) {
    DropDown(w, s);
    return 0;
  }
  // Remaining system keys go to the default procedure, which handles menu access.
  if (message != WM_KEYDOWN) return DefWindowProcA(w, message, key, flags);
  switch (key) {
    case VK_LEFT: MoveField(w, s, -1); return 0;
    case VK_RIGHT: MoveField(w, s, 1); return 0;
    case VK_UP: StepCurrent(w, s, 1); return 0;
    case VK_DOWN: StepCurrent(w, s, -1); return 0;
    // Swallowed even without a check box, so space never reaches the default handling.
    case VK_SPACE:
      if (ShowsNone(w)) ToggleChecked(w, s);
      return 0;
  }
  return DefWindowProcA(w, message, key, flags);
}

// A press while the calendar is down goes to it when it is on it, and closes it otherwise.
void PressWhileDropped(HWND w, PickerState& s, TPoint p) {
  TPoint screen = p;
  // The calendar is a separate popup, so the two windows can only be compared in screen
  // coordinates.
  ClientToScreen(w, &screen);
  TRect calendar{};
  GetWindowRect(s.calendar, &calendar);
  if (!PtInRect(&calendar, screen)) {
    CloseUp(w, s, nullptr);
    return;
  }
  // The capture sent the press to the picker; it is passed on in the calendar's own client
  // coordinates, as a mouse message requires.
  ScreenToClient(s.calendar, &screen);
  SendMessageA(s.calendar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(WORD(screen.X), WORD(screen.Y)));
}

LRESULT OnButtonDown(HWND w, PickerState& s, LPARAM pos) {
  const TPoint p{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  // With the calendar open the press belongs to it or closes it. It does not also act on the
  // field, box or button beneath, so pressing the button again just closes the calendar.
  if (s.dropped) {
    PressWhileDropped(w, s, p);
    return 0;
  }
  if (GetFocus() != w) SetFocus(w);
  const TRect box = CheckBoxRect(w), button = ButtonRect(w);
  if (ShowsNone(w) && PtInRect(&box, p)) {
    ToggleChecked(w, s);
  } else if (!UpDownMode(w) && PtInRect(&button, p)) {
    s.buttonDown = true;
    DropDown(w, s);
  } else {
    const std::vector<TPicturePart> parts = Parts(w, s);
    const std::vector<TRect> rects = PartRects(w, s, parts);
    // Only the horizontal position counts, with the right edge left out so neighbouring parts do
    // not overlap. A press on literal text or past the end keeps the current field.
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (IsEditableField(parts[i]) && p.X >= rects[i].Left && p.X < rects[i].Right) {
        s.field = int(i);
        s.typed.clear();
        InvalidateRect(w, nullptr, FALSE);
      }
  }
  return 0;
}

// The calendar's choice, and the up-down's arrows (each refused: the field steps instead).
LRESULT OnNotify(HWND w, PickerState& s, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->hwndFrom == s.calendar && header->code == MCN_SELECT) {
    CloseUp(w, s, &reinterpret_cast<const NMSELCHANGE*>(lParam)->stSelStart);
  } else if (header->hwndFrom == s.upDown && header->code == UDN_DELTAPOS) {
    if (GetFocus() != w) SetFocus(w);
    // Only the sign of the delta is used, so an accelerated up-down still moves the field one step
    // at a time.
    StepCurrent(w, s, reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta > 0 ? 1 : -1);
    // A nonzero answer refuses the change and keeps the up-down at 0, in the middle of its range,
    // so both arrows go on working.
    return 1;
  }
  return 0;
}

// --- drawing ---

void PaintFields(HWND w, HDC dc, const PickerState& s) {
  const std::vector<TPicturePart> parts = Parts(w, s);
  const std::vector<TRect> rects = PartRects(w, s, parts);
  const bool enabled = IsWindowEnabled(w) != 0;
  // The highlight marks where keys will go; while the calendar is open they go there instead.
  const bool showField = GetFocus() == w && !s.dropped;
  const COLORREF textColor = GetSysColor(enabled && s.checked ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool current = int(i) == s.field;
    // Must match the text measured in PartRects, or the text would not fit its rectangle.
    const std::string text = current && !s.typed.empty() ? s.typed : PartText(parts[i], s.value);
    TRect rect = rects[i];
    SetTextColor(dc, textColor);
    if (current && showField) {
      FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    DrawTextA(dc, text.data(), int(text.size()), &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

void Paint(HWND w, HDC dc, const PickerState& s) {
  const TRect client = Client(w);
  const bool enabled = IsWindowEnabled(w) != 0;
  FillRect(dc, &client, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  HGDIOBJ old = s.font != nullptr ? SelectObject(dc, s.font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  if (ShowsNone(w)) {
    TRect box = CheckBoxRect(w);
    DrawFrameControl(dc, &box, DFC_BUTTON,
                     DFCS_BUTTONCHECK | (s.checked ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE));
  }
  PaintFields(w, dc, s);
  // The button looks pushed only while the calendar is open and the mouse still holds it.
  if (!UpDownMode(w)) DrawDropDownButton(dc, ButtonRect(w), s.dropped && s.buttonDown, enabled);
  // The DC belongs to the caller, so the font it came with is put back.
  if (old != nullptr) SelectObject(dc, old);
}

// --- messages ---

LRESULT OnCreate(HWND w, PickerState& s) {
  DateTimeToSystemTime(Now(), s.value);
  // Sets the weekday to match the date before anything is shown.
  s.value = NormalizedTime(s.value);
  FirstField(w, s);
  if (!UpDownMode(w)) return 0;
  RegisterUpDownClass();
  const TRect place = ButtonRect(w);
  s.upDown = CreateWindowExA(0, UPDOWN_CLASS, "", WS_CHILD | WS_VISIBLE, place.Left, place.Top, place.Width(),
                             place.Height(), w, reinterpret_cast<HMENU>(kUpDownId), nullptr, nullptr);
  SendMessageA(s.upDown, UDM_SETRANGE32, WPARAM(-1), 1);  // a step either way from 0, always refused
  return 0;
}

// The up-down sits where the drop-down button would.
LRESULT OnSize(HWND w, const PickerState& s) {
  if (s.upDown != nullptr) {
    const TRect place = ButtonRect(w);
    SetWindowPos(s.upDown, nullptr, place.Left, place.Top, place.Width(), place.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(w, nullptr, FALSE);
  return 0;
}

LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
  if (size == 0 || buffer == 0) return 0;
  // The size includes the terminator: with size 5 the text 12/05/2026 is cut to 12/0 and the
  // answer is 4.
  const std::size_t n = std::min(text.size(), std::size_t(size) - 1);
  auto* out = reinterpret_cast<char*>(buffer);
  std::copy_n(text.data(), n, out);
  out[n] = '\0';
  return LRESULT(n);
}

LRESULT SetSystemTime(HWND w, PickerState& s, WPARAM flag, const SYSTEMTIME* value) {
  if (LRESULT(flag) == GDT_NONE) {
    // Without a check box there is no way to show or undo an empty state, so it is refused.
    if (!ShowsNone(w)) return FALSE;
    s.checked = false;
  } else {
    // Month 13 or day 0 is refused, whereas a day past the end of its month is accepted and
    // clamped: 31 April becomes 30 April.
    if (value == nullptr || value->wMonth < 1 || value->wMonth > 12 || value->wDay < 1 || value->wYear < 1)
      return FALSE;
    s.value = NormalizedTime(*value);
    s.checked = true;
  }
  // Half-typed digits belonged to the old value. The parent is not notified, since the change came
  // from the program.
  s.typed.clear();
  InvalidateRect(w, nullptr, FALSE);
  return TRUE;
}

LRESULT SetFormat(HWND w, PickerState& s, std::string format) {
  // An empty picture returns to the locale format chosen by the style.
  s.format = std::move(format);
  // The old field index refers to parts of the former picture, so editing starts again at the
  // first editable part.
  FirstField(w, s);
  InvalidateRect(w, nullptr, FALSE);
  return TRUE;
}

LRESULT PickerMessage(HWND w, PickerState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case DTM_GETSYSTEMTIME:
      if (lParam == 0) return GDT_ERROR;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = s.value;
      // The date has been written either way; the answer tells whether the box is ticked.
      return s.checked ? GDT_VALID : GDT_NONE;
    case DTM_SETSYSTEMTIME: return SetSystemTime(w, s, wParam, reinterpret_cast<const SYSTEMTIME*>(lParam));
    case DTM_SETFORMATA: return SetFormat(w, s, lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
    case DTM_SETFORMATW:
      return SetFormat(w, s, lParam != 0 ? Utf16ToCp874(reinterpret_cast<const char16_t*>(lParam)) : "");
    // A closed calendar may still exist as a hidden window but is not handed out.
    case DTM_GETMONTHCAL: return s.dropped ? LRESULT(s.calendar) : 0;
  }
  return DefWindowProcA(w, message, wParam, lParam);
}

LRESULT OnDestroy(HWND w, PickerState& s) {
  // Cleared first, so the WM_CAPTURECHANGED from the release does not send a close-up notification
  // in the middle of destruction.
  s.dropped = false;
  if (GetCapture() == w) ReleaseCapture();
  if (s.calendar != nullptr) DestroyWindow(s.calendar);
  s.calendar = nullptr;
  return DefWindowProcA(w, WM_DESTROY, 0, 0);
}

LRESULT OnFocus(HWND w, PickerState& s, bool gained) {
  // The calendar never becomes active, so opening or clicking it does not end up here; moving to
  // another control closes it without a choice.
  if (!gained) CloseUp(w, s, nullptr);
  s.typed.clear();
  InvalidateRect(w, nullptr, FALSE);
  return 0;
}

}  // namespace

void RegisterDateTimePickerClass() {
  // The extra bytes of each window have room for one pointer-sized value.
  user::EnsureClassRegistered(
      user::ClassRecord(DATETIMEPICK_CLASS, &DateTimePickerWindowProc, CS_DBLCLKS, int(sizeof(LONG_PTR))));
}

LRESULT DateTimePickerWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) user::AttachWindowState(w, new PickerState);
  PickerState* state = PickerStateOf(w);
  // Messages that arrive before WM_NCCREATE or after the state is freed get the default handling.
  if (state == nullptr) return DefWindowProcA(w, message, wParam, lParam);
  PickerState& s = *state;
  if (message >= DTM_GETSYSTEMTIME && message <= DTM_SETFORMATW) return PickerMessage(w, s, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      // The references s and state are invalid from here on, so the message ends in the default
      // procedure.
      user::FreeWindowState<PickerState>(w);
      return DefWindowProcA(w, message, wParam, lParam);
    case WM_CREATE: return OnCreate(w, s);
    case WM_DESTROY: return OnDestroy(w, s);
    case WM_SIZE: return OnSize(w, s);
    case WM_PAINT:
    case WM_PRINTCLIENT: user::PaintClient(w, wParam, [&](HDC dc) { Paint(w, dc, s); }); return 0;
    // Paint fills the whole client area itself, so a separate erase would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      s.font = reinterpret_cast<HGDIOBJ>(wParam);
      if (lParam != 0) InvalidateRect(w, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return LRESULT(s.font);
    case WM_SETFOCUS: return OnFocus(w, s, true);
    case WM_KILLFOCUS: return OnFocus(w, s, false);
    case WM_ENABLE:
      if (s.upDown != nullptr) EnableWindow(s.upDown, BOOL(wParam));
      // A disabled picker cannot take the input that would close the calendar, so it is closed
      // now.
      if (wParam == 0) CloseUp(w, s, nullptr);
      InvalidateRect(w, nullptr, FALSE);
      return 0;
    case WM_GETTEXT: return CopyText(ShownText(w, s), wParam, lParam);
    case WM_GETTEXTLENGTH: return LRESULT(ShownText(w, s).size());
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(w, s, lParam);
    case WM_LBUTTONUP:
      // Releasing the mouse lets the button pop up, while the calendar stays open and the capture
      // is kept.
      s.buttonDown = false;
      InvalidateRect(w, nullptr, FALSE);
      return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window means presses outside would no longer be seen, so the
      // calendar closes.
      if (s.dropped && reinterpret_cast<HWND>(lParam) != w) CloseUp(w, s, nullptr);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return OnKey(w, s, message, wParam, lParam);
    case WM_CHAR:
      if (!s.dropped && wParam >= '0' && wParam <= '9') TypeDigit(w, s, char(wParam));
      return 0;
    case WM_NOTIFY: return OnNotify(w, s, lParam);
    case WM_VSCROLL: return 0;  // the up-down's, its steps already made
    // In a dialog, arrows and characters come here instead of moving the focus. While the calendar
    // is open all keys do, so that Escape closes it and not the dialog.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s.dropped ? DLGC_WANTALLKEYS : 0);
  }
  return DefWindowProcA(w, message, wParam, lParam);
}
