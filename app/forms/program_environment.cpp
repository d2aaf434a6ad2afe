/*
 * Prepares forms for showing and keeps some state the whole program shares. PrepareForm leads
 * through PlaceAndTranslateForm to PlaceForm, which sizes a tagged form, centres it and hands the
 * position to PlaceInWorkArea for the final limits; CentreOnActiveWindow ends there too. Apart
 * from forms, it colours grid bands, keeps a bounded stack of screen context texts and sets
 * CalendarYearOffset from today's displayed date.
 */
#include "app/forms/program_environment.h"

#include <algorithm>
#include <array>

#include "app/forms/translate_form.h"
#include "controls/editors/values/kx_date_text.h"
#include "controls/edit_controls/calendar/kx_calendar_year_offset.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/bands.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/os_version.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/focus.h"
#include "platform/user/windows/window_pos.h"
#include "platform/ui/controls/size_constraints.h"
#include "suite/settings/cfg_settings.h"
#include "suite/settings/color_scheme.h"

namespace {

constexpr Integer kSizedFormTag = 999;
constexpr std::size_t kScreenContextDepth = 10;
constexpr Integer kScreenContextLength = 80;

// The area dialogs are centred in (pixels).
struct TWorkArea {
  Integer ScreenWidth = 0, ScreenHeight = 0;
  Integer Left = 0, SecondLeft = 0, Width = 0, Height = 0, Top = 0, SecondTop = 0, BottomAdjustment = 0;
};

// The area is the whole screen, its offsets left at zero; the space a taskbar takes counts only
// later, in PlaceInWorkArea.
TWorkArea CurrentWorkArea() {
  TWorkArea area;
  area.ScreenWidth = area.Width = Screen->Width();
  area.ScreenHeight = area.Height = Screen->Height();
  return area;
}

// Windows NT with a major version above 5.
bool IsNewerWindows() {
  const OSVERSIONINFO version = GetVersionEx();
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion > 5;
}

// A Tag-999 form takes its maximum size when that fits the screen, else its minimum size.
void SizeFromConstraints(TCustomForm* form, const TWorkArea& area, Integer heightLimit, Integer widthLimit) {
  TSizeConstraints* c = form->Constraints();
  // Done only while a minimum is missing, and it fills in both, so a later call does not cut the
  // maximums again. With a height of 500, a limit of 450 and a maximum of 700, the maximum becomes
  // 650.
  if (c->MinHeight() == 0 || c->MinWidth() == 0) {
    c->SetMinHeight(form->Height());
    c->SetMinWidth(form->Width());
    // Constraints hold no negative size: a limit below the form's size leaves no maximum.
    if (heightLimit != 0) c->SetMaxHeight(c->MaxHeight() - (form->Height() - heightLimit));
    if (widthLimit != 0) c->SetMaxWidth(c->MaxWidth() - (form->Width() - widthLimit));
  }
  // A maximum equal to the screen size does not count as fitting.
  if (c->MaxHeight() != 0 && c->MaxWidth() != 0 && c->MaxHeight() < area.ScreenHeight &&
      c->MaxWidth() < area.ScreenWidth)
    form->SetBounds(form->Left(), form->Top(), c->MaxWidth(), c->MaxHeight());
  else if (c->MinHeight() != 0 && c->MinWidth() != 0)
    form->SetBounds(form->Left(), form->Top(), c->MinWidth(), c->MinHeight());
}

struct TScreenContexts {
  std::array<std::string, kScreenContextDepth + 1> saved;   // index 1..10
  std::size_t depth = 0;
  std::string current;
};

TScreenContexts& ScreenContexts() {
  static TScreenContexts contexts;
  return contexts;
}

}  // namespace

void PrepareForm(TCustomForm* Form) {
  if (Form->Name() == "MainForm") return;
  PlaceAndTranslateForm(Form);
  Application->ProcessMessages();
}

void PlaceAndTranslateForm(TCustomForm* Form) {
  PlaceForm(Form, 0, 0);
  TranslateForm(Form);
}

void PlaceForm(TCustomForm* Form, Integer HeightLimit, Integer WidthLimit) {
  const TWorkArea area = CurrentWorkArea();
  if (Form->Tag() == kSizedFormTag) SizeFromConstraints(Form, area, HeightLimit, WidthLimit);
  Integer left = 0, top = 0;
  if (Form->FormStyle() == fsMDIChild) {
    left = area.ScreenWidth / 2 - Form->Width() / 2 - 2;
    top = area.ScreenHeight / 2 - Form->Height() / 2 - 2;
  } else {
    left = area.Left + area.SecondLeft + area.Width / 2 - Form->Width() / 2;
    // On a screen 1080 high, a form 500 high gets 540 - 250 - 5 = 285, or 287 on older Windows.
    top = area.Height / 2 + area.Top + area.SecondTop - area.BottomAdjustment - Form->Height() / 2 - 5;
    if (!IsNewerWindows()) top += 2;
  }
  PlaceInWorkArea(Form, left, top);
}

// The form lies wholly within the work area, so that its caption with the close box and its
// buttons can be reached: one larger than the work area is made as large as the area (its
// controls follow their anchors), and one the placing puts across an edge is moved inside.
void PlaceInWorkArea(TCustomForm* Form, Integer Left, Integer Top) {
  const TRect work = Screen->WorkAreaRect();
  const Integer width = std::min<Integer>(Form->Width(), work.Width());
  const Integer height = std::min<Integer>(Form->Height(), work.Height());
  // The width is cut first, so Right - width is never left of the area. In an area from 0 to 1920,
  // a form 600 wide asked for at 1500 lands at 1320.
  Left = std::max<Integer>(work.Left, std::min<Integer>(Left, work.Right - width));
  Top = std::max<Integer>(work.Top, std::min<Integer>(Top, work.Bottom - height));
  Form->SetBounds(Left, Top, width, height);
}

// The form stays where it is when no visible window is active or it is the active window itself.
void CentreOnActiveWindow(TCustomForm* Form) {
  const HWND active = GetActiveWindow();
  if (active == nullptr || !IsWindowVisible(active) || (Form->HandleAllocated() && active == Form->Handle())) return;
  TRect owner{};
  GetWindowRect(active, &owner);
  PlaceInWorkArea(Form, owner.Left + (owner.Width() - Form->Width()) / 2, owner.Top + (owner.Height() - Form->Height()) / 2);
}

void ApplyGridBandColors(TProStringGrid* Grid) {
  const Integer set = CfgSettings.UserColorType;
  // UserColorType counts from 1; a value out of range takes the first set.
  const TColorSet& colors = ColorSets[std::size_t(set >= 1 && set <= kColorSetCount ? set - 1 : 0)];
  Grid->Bands()->SetPrimaryColor(TColor(colors.Grid));
  Grid->Bands()->SetSecondaryColor(clWindow);
}

// Each push needs its own pop. The eleventh nested push saves nothing and empties the current text
// but still counts, so its pop returns depth to 10 and the next one restores saved[10]. Restored
// text is cut to kScreenContextLength.
void PushScreenContext(const std::string& Text) {
  TScreenContexts& s = ScreenContexts();
  ++s.depth;
  if (s.depth > kScreenContextDepth) {
    s.current.clear();
    return;
  }
  s.saved[s.depth] = Copy(s.current, 1, kScreenContextLength);
  s.current = Text;
}

void PopScreenContext() {
  TScreenContexts& s = ScreenContexts();
  if (s.depth >= 1 && s.depth <= kScreenContextDepth) s.current = s.saved[s.depth];
  else s.current.clear();
  // The depth is unsigned and would wrap round on a pop without a push.
  if (s.depth != 0) --s.depth;
}

const std::string& CurrentScreenContext() { return ScreenContexts().current; }

// The text must end in a four-digit year: 2567, a Buddhist Era year, gives 543 and 2024 gives 0.
// The digit check also keeps std::stoi from throwing.
Word CalendarOffsetOfDateText(const std::string& Text) {
  if (Text.size() < 4) return 0;
  const std::string year = Text.substr(Text.size() - 4);
  if (year.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(year) > 2500 ? 543 : 0;
}

void InitCalendarOffset() {
  std::string today;
  DateTimeToDisplayTextEx(true, today, Date());
  CalendarYearOffset = CalendarOffsetOfDateText(today);
}
