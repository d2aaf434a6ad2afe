// TGridDatePicker; see grid_date_picker.h.
#include "grid/string_grid/editing/grid_date_picker.h"

#include "grid/string_grid/editing/grid_editor_controls.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/dates/date_text.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/os/system/clock.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_dc.h"

// Edits a cell's date or time in a picker. Fill loads the cell's text and clears the cancel mark,
// GridKey handles the keys that leave the cell, and CellText gives the value to store. Escape sets
// cancelled_ before leaving, so the mark is already there when the edit closes.
PR_IMPLEMENT_CLASS(TGridDatePicker)

namespace {

constexpr int kHiddenEdge = 2;   // pixels of the sunken edge the frame covers

bool IsGridKey(Word Key) {
  switch (Key) {
    case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_END: return true;
    default: return false;
  }
}

}   // namespace

TGridDatePicker::TGridDatePicker(TComponent* AOwner) : TDateTimePicker(AOwner), grid_(EditorGrid(AOwner)) {}

void TGridDatePicker::Fill(const std::string& Text) {
  cancelled_ = false;
  ShowCellValue(Text);
  // Set after the value, so the text alone decides the tick: with the box shown, an empty text
  // displays the current time unticked and CellText stays empty.
  SetChecked(!ShowCheckbox() || !Text.empty());
}

void TGridDatePicker::ShowCellValue(const std::string& Text) {
  TDateTime value = 0;
  const bool reads = Kind() == dtkTime ? TryStrToTime(Text, value) : TryStrToDateTime(Text, value);
  if (!reads) {
    SetDateTime(Now());
  } else if (Kind() == dtkTime) {
    SetTime(value);
  } else {
    SetDateTime(value);
  }
}

std::string TGridDatePicker::CellText() const { return Checked() ? Text() : std::string(); }

void TGridDatePicker::KeyDown(Word& Key, TShiftState Shift) {
  inherited::KeyDown(Key, Shift);   // OnKeyDown first
  // A key handler may have set Key to 0, which ends the matter here.
  if (Key != 0 && !DroppedDown() && IsGridKey(Key)) GridKey(Key, Shift);
}

void TGridDatePicker::GridKey(Word& Key, TShiftState Shift) {
  TProStringGrid* grid = grid_;
  if (Key == VK_ESCAPE) {
    ShowCellValue(grid->GetCurrentCellText());
    cancelled_ = true;
  }
  if (Key == VK_TAB && grid->Options().Contains(goTabs)) {
    // Read before the edit is hidden, so the value written below is the one the user saw.
    const std::string text = CellText();
    grid->HideCellEdit();
    grid->SetFocus();
    grid->SetCurrentCellText(text);
    grid->HandleTabKey(Shift.Contains(ssShift));
  } else {
    grid->LeaveEditControl(Key, Shift);
  }
  Key = 0;
}

void TGridDatePicker::DoExit() {
  grid_->HideCellEdit();
  inherited::DoExit();
}

void TGridDatePicker::CloseUp() {
  grid_->DoDatePickerCloseUp();
  inherited::CloseUp();
}

void TGridDatePicker::WndProc(TMessage& Message) {
  inherited::WndProc(Message);
  if (Message.Msg == CM_WANTSPECIALKEY) ClaimEditorKeys(grid_, Message);
  // The base class has painted the sunken edge by now; covering it earlier would be painted over.
  if (Message.Msg == WM_NCPAINT) CoverEdge();
}

void TGridDatePicker::CoverEdge() {
  HDC dc = GetWindowDC(Handle());
  TRect frame{0, 0, Width(), Height()};
  // FrameRect draws one pixel wide, so each pass moves inwards: a 100 by 24 picker gets frames at
  // 0,0 to 100,24 and 1,1 to 99,23. The system brush is not to be deleted, but the window DC must
  // be released.
  for (int i = 0; i < kHiddenEdge; ++i) {
    FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOW));
    InflateRect(&frame, -1, -1);
  }
  ReleaseDC(Handle(), dc);
}
