// TProStringGrid: window messages other than keys and mouse buttons: the grid's own timer (lookup
// pause, hovering, blinking markup), focus with Navigation.AlwaysEdit, the stretched column on a
// size change, the balloon tooltip window and its request for a balloon text, and the change a
// date picker editor reports (OnDateTimeChange).
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/balloon_settings.h"
#include "grid/string_grid/settings/column_size.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/dates/system_time.h"
#include "platform/shims/libraries/init_common_controls.h"
#include "platform/shims/libraries/tooltip_window.h"
#include "platform/ui/grid/inplace_edit.h"
#include "platform/user/input/cursor.h"
#include "platform/user/painting/layered_window.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/messages/timers.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/common_controls/date_time_picker_window.h"

namespace {

// The grid's timer: identifier and period in milliseconds.
constexpr UINT_PTR kGridTimer = 111;
constexpr UINT kGridTimerPeriod = 500;
// Ticks of typing pause after which the incremental lookup starts anew (about 2 s).
constexpr Integer kLookupPauseTicks = 4;
// Balloon texts and titles longer than these are cut to 3 less and "...".
constexpr size_t kBalloonTextLimit = 1024;
constexpr size_t kBalloonTitleLimit = 100;

std::string CutWithEllipsis(const std::string& Text, size_t Limit) {
  return Text.size() > Limit ? Text.substr(0, Limit - 3) + "..." : Text;
}

// The balloon's title icon: 0 none, 1 information, 2 warning, 3 error; any other number none.
WPARAM BalloonIcon(Integer Icon) { return Icon >= 0 && Icon <= 3 ? WPARAM(Icon) : TTI_NONE; }

// The window drawn over what lies behind it with a constant alpha (255 opaque).
void MakeWindowTransparent(HWND Window, Byte Alpha) {
  SetWindowLongPtrA(Window, GWL_EXSTYLE, GetWindowLongPtrA(Window, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(Window, 0, Alpha, LWA_ALPHA);
}

}   // namespace

void TProStringGrid::StartGridTimer() { SetTimer(WindowHandle(), kGridTimer, kGridTimerPeriod, nullptr); }

void TProStringGrid::StopGridTimer() { KillTimer(WindowHandle(), kGridTimer); }

// ---- The grid's timer ----

void TProStringGrid::WMTimer(TMessage& Message) {
  if (Message.WParam != kGridTimer) return inherited::Dispatch(Message);
  ++tickCount_;
  if (navigation_->AutoGotoIncremental() && ++lookupPause_ == kLookupPauseTicks) {
    lookupText_.clear();
    lookupPause_ = 0;
  }
  if (Hovering() && !ComponentState().Contains(csDesigning)) HoverTick();
  if (EnableBlink()) BlinkTick();
}

// The normal cell under a resting pointer becomes current.
void TProStringGrid::HoverTick() {
  TPoint screen{};
  GetCursorPos(&screen);
  if (WindowFromPoint(screen) != WindowHandle()) return;
  const TPoint client = ScreenToClient(screen);
  const TGridCoord cell = MouseCoord(client.X, client.Y);
  const bool normal = cell.X >= FixedCols() && cell.Y >= FixedRows() && cell.X < ColCount() - FixedRightCols() &&
                      cell.Y < RowCount() - FixedFooters();
  if (!normal) return;
  if (CanFocus()) SetFocus();
  if (cell.X != Col() || cell.Y != Row()) MoveColRow(cell.X, cell.Y, true, true);
}

// Blinking markup shows and hides with each tick: the visible cells holding it, the headers of the
// visible columns and rows included, are repainted.
void TProStringGrid::BlinkTick() {
  blinkVisible_ = !blinkVisible_;
  const Integer lastCol = std::min(LeftCol() + VisibleColCount(), ColCount() - 1);
  const Integer lastRow = std::min(TopRow() + VisibleRowCount(), RowCount() - 1);
  auto repaintBlinking = [this](Integer ACol, Integer ARow) {
    if (AnsiUpperCase(GetCellText(ACol, ARow)).find("<BLI") != std::string::npos) RepaintCell(ACol, ARow);
  };
  for (Integer row = TopRow(); row <= lastRow; ++row)
    for (Integer col = LeftCol(); col <= lastCol; ++col) repaintBlinking(col, row);
  for (Integer row = 0; row < FixedRows(); ++row)
    for (Integer col = LeftCol(); col <= lastCol; ++col) repaintBlinking(col, row);
  for (Integer row = TopRow(); row <= lastRow; ++row)
    for (Integer col = 0; col < FixedCols(); ++col) repaintBlinking(col, row);
}

// ---- Focus ----

// With Navigation.AlwaysEdit, focus that comes from elsewhere than the in-place editor reopens it,
// but only on a cell that OnCanEditCell allows (the question starts from "no").
void TProStringGrid::WMSetFocus(TMessage& Message) {
  if (popupClosed_) {   // a custom editor's popup just closed by a click elsewhere: skipped once
    popupClosed_ = false;
    return;
  }
  inherited::Dispatch(Message);
  TInplaceEdit* editor = InplaceEditor();
  const bool fromEditor = editor != nullptr && reinterpret_cast<HWND>(Message.WParam) == editor->WindowHandle();
  if (editor == nullptr || fromEditor || !navigation_->AlwaysEdit()) return;
  bool canEdit = false;
  CanEditCell(Col(), Row(), canEdit);
  const bool visible = Col() >= LeftCol() && Col() <= LeftCol() + VisibleColCount() && Row() >= TopRow() &&
                       Row() <= TopRow() + VisibleRowCount();
  if (canEdit && visible) ShowCellEditor();
}

// ---- Notifications: a date picker's change, the tooltip's text request ----

void TProStringGrid::WMNotify(TMessage& Message) {
  auto* header = reinterpret_cast<NMHDR*>(Message.LParam);
  if (header == nullptr || header->code == TTN_SHOW || header->code == TTN_POP) return;
  if (header->code == DTN_DATETIMECHANGE) {
    const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(Message.LParam);
    OnDateTimeChange(this, Col(), Row(), SystemTimeToDateTime(change->st));
  }
  if (header->code != TTN_GETDISPINFOA) return inherited::Dispatch(Message);
  if (balloon_->Enable()) AnswerBalloonText(*reinterpret_cast<NMTTDISPINFOA*>(Message.LParam));
}

// The text of the cell under the pointer (markup stripped, tabs as blanks, leading tab and line
// breaks dropped, at most 1,024 characters), with title and icon as OnCellBalloon leaves them.
void TProStringGrid::AnswerBalloonText(NMTTDISPINFOA& Info) {
  TPoint screen{};
  GetCursorPos(&screen);
  const TPoint client = ScreenToClient(screen);
  const TGridCoord cell = MouseCoord(client.X, client.Y);
  if (cell.X < 0 || cell.Y < 0) return;
  std::string text = GetCellPlainText(cell.X, cell.Y);
  if (text.find("{\\") != std::string::npos) text = RichTextPlain(text);
  const size_t start = text.find_first_not_of("\t\r\n");
  text = start == std::string::npos ? std::string() : text.substr(start);
  for (char& ch : text)
    if (ch == '\t') ch = ' ';
  text = CutWithEllipsis(text, kBalloonTextLimit);
  std::string title = " ";
  Integer icon = 1;
  OnCellBalloon(this, cell.X, cell.Y, title, text, icon);
  pointer_.BalloonCell = TPoint{cell.X, cell.Y};
  balloonText_ = CutWithEllipsis(text, kBalloonTextLimit);
  Info.lpszText = balloonText_.data();
  title = CutWithEllipsis(title, kBalloonTitleLimit);
  const HWND tip = Info.hdr.hwndFrom;
  if (tip == nullptr) return;
  if (balloon_->TextColor() != clNone) SendMessageA(tip, TTM_SETTIPTEXTCOLOR, WPARAM(balloon_->TextColor()), 0);
  if (balloon_->BackgroundColor() != clNone)
    SendMessageA(tip, TTM_SETTIPBKCOLOR, WPARAM(balloon_->BackgroundColor()), 0);
  SendMessageA(tip, TTM_SETTITLEA, BalloonIcon(icon), reinterpret_cast<LPARAM>(title.c_str()));
}

// ---- The balloon tooltip window ----

void TProStringGrid::BalloonEnableChanged(TObject*) {
  if (ComponentState().Contains(csLoading)) return;
  if (balloon_->Enable()) CreateBalloonTooltip();
  else DestroyTooltipWindow();
}

// Without a window yet the tooltip waits for CreateWnd.
void TProStringGrid::CreateBalloonTooltip() {
  if (balloonTooltip_ != nullptr || !HandleAllocated()) return;
  CreateTooltipWindow();
  AddBalloonTool(TTI_ERROR, "ToolTipText");
  const std::pair<WPARAM, Integer> delays[] = {{TTDT_INITIAL, balloon_->InitialDelay()},
                                               {TTDT_RESHOW, balloon_->ReshowDelay()},
                                               {TTDT_AUTOPOP, balloon_->AutoHideDelay()}};
  for (const auto& [which, delay] : delays)
    if (delay != -1) SendMessageA(balloonTooltip_, TTM_SETDELAYTIME, which, MAKELONG(WORD(delay), 0));
  if (balloon_->Transparency() != 0) MakeWindowTransparent(balloonTooltip_, Byte(255 - balloon_->Transparency()));
}

void TProStringGrid::CreateTooltipWindow() {
  InitCommonControls();
  balloonTooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_BALLOON,
                                    0, 0, 0, 0, WindowHandle(), nullptr, nullptr, nullptr);
  SetWindowPos(balloonTooltip_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The grid's client area is one tool whose text is asked for each time (WMNotify answers).
void TProStringGrid::AddBalloonTool(Integer Icon, const std::string& Title) {
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = WindowHandle();
  tool.uId = reinterpret_cast<UINT_PTR>(WindowHandle());
  GetClientRect(WindowHandle(), &tool.rect);
  tool.lpszText = LPSTR_TEXTCALLBACKA;
  SendMessageA(balloonTooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageA(balloonTooltip_, TTM_SETTITLEA, BalloonIcon(Icon), reinterpret_cast<LPARAM>(Title.c_str()));
}

void TProStringGrid::DestroyTooltipWindow() {
  if (balloonTooltip_ == nullptr) return;
  DestroyWindow(std::exchange(balloonTooltip_, nullptr));
}

// The tool is the grid's window: the tooltip goes with it (CreateWnd makes a new one).
void TProStringGrid::DestroyWnd() {
  DestroyTooltipWindow();
  inherited::DestroyWnd();
}
