// The suite's program environment: dialogs placed on the screen, forms sized from their
// constraints, the stack of screen identifiers and the calendar offset.
#include <gtest/gtest.h>

#include "app/forms/program_environment.h"
#include "controls/edit_controls/calendar/kx_calendar_year_offset.h"
#include "platform/core/dates/date_time.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/controls/size_constraints.h"
#include "platform/user/system/system_metrics.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Fixes the screen at 1920 x 1080, so the expected rectangles below can be written as plain
// numbers.
class ProgramEnvironmentTest : public UiTest {
 protected:
  ProgramEnvironmentTest() {
    user::SetSystemMetric(SM_CXSCREEN, 1920);
    user::SetSystemMetric(SM_CYSCREEN, 1080);
  }
};

TEST_F(ProgramEnvironmentTest, ADialogIsCentredFivePixelsHighWithinTheWorkArea) {
  // The expected places follow from the screen's middle, (960, 540), less half the size rounded
  // down, less 5 in height. For 201 x 101 that is 960 - 100 = 860 and 540 - 50 - 5 = 485. For 400
  // x 1045 the top would be 13 and the bottom 1058, past 1050, so the form moves up to 5.
  const struct {
    Integer width, height;
    TRect placed;
  } cases[] = {{400, 300, {760, 385, 1160, 685}}, {1000, 700, {460, 185, 1460, 885}}, {201, 101, {860, 485, 1061, 586}},
               // larger than the 1920 x 1050 work area across, down or both: as large as the area,
               // at its top-left
               {2000, 700, {0, 185, 1920, 885}}, {1000, 1060, {460, 0, 1460, 1050}}, {2000, 1100, {0, 0, 1920, 1050}},
               // centred across the task bar below the work area: moved up into the area
               {400, 1045, {760, 5, 1160, 1050}}};
  for (const auto& c : cases) {
    TForm* form = NewForm("Dialog", false);
    // An off-centre start, so a form left where it was would not match.
    form->SetBounds(3, 4, c.width, c.height);
    PlaceForm(form, 0, 0);
    EXPECT_EQ(form->BoundsRect(), c.placed) << c.width << " x " << c.height;
    delete form;
  }
}

TEST_F(ProgramEnvironmentTest, ATag999FormIsSizedFromItsConstraints) {
  TForm* free = NewForm("Free", false);
  free->SetTag(999);
  free->SetBounds(0, 0, 500, 400);
  PlaceForm(free, 0, 0);
  EXPECT_EQ(free->Constraints()->MinHeight(), 400);
  EXPECT_EQ(free->Constraints()->MinWidth(), 500);
  EXPECT_EQ(free->Width(), 500);
  EXPECT_EQ(free->Height(), 400);

  TForm* bounded = NewForm("Bounded", false);
  bounded->SetTag(999);
  bounded->SetBounds(0, 0, 500, 400);
  bounded->Constraints()->SetMaxWidth(900);
  bounded->Constraints()->SetMaxHeight(700);
  PlaceForm(bounded, 600, 0);   // the height limit lowers the maximum by 400 - 600
  EXPECT_EQ(bounded->Width(), 900);
  // 700 - (400 - 600) = 900, so the form ends higher than the limit of 700 set on it.
  EXPECT_EQ(bounded->Height(), 900);
  EXPECT_EQ(bounded->Left(), 960 - 450);
}

TEST_F(ProgramEnvironmentTest, ScreenIdentifiersStackTenDeep) {
  PushScreenContext("FILE_A");
  PushScreenContext("FILE_B");
  EXPECT_EQ(CurrentScreenContext(), "FILE_B");
  PopScreenContext();
  EXPECT_EQ(CurrentScreenContext(), "FILE_A");
  PopScreenContext();
  EXPECT_EQ(CurrentScreenContext(), "");
  // Pushes past the ninth still count but read as empty. After eleven, S10 and S9 each take a pop
  // of their own before S8 shows again.
  for (int i = 0; i < 11; ++i) PushScreenContext("S" + std::to_string(i));
  EXPECT_EQ(CurrentScreenContext(), "");
  PopScreenContext();
  EXPECT_EQ(CurrentScreenContext(), "");
  PopScreenContext();
  EXPECT_EQ(CurrentScreenContext(), "S8");
  for (int i = 0; i < 9; ++i) PopScreenContext();
  EXPECT_EQ(CurrentScreenContext(), "");
}

TEST_F(ProgramEnvironmentTest, TheCalendarOffsetComesFromTheShortDatesYear) {
  // 543 is the distance from the Common Era to the Buddhist Era: 2569 - 543 = 2026. The last year
  // without an offset is 2500, and a two-digit year gives none.
  const struct {
    std::string text;
    Word offset;
  } texts[] = {{"8/12/2569", 543}, {"8/12/2026", 0}, {"8/12/69", 0}, {"2500", 0}, {"2501", 543}, {"", 0}};
  for (const auto& t : texts) EXPECT_EQ(CalendarOffsetOfDateText(t.text), t.offset) << t.text;

  // The date is pinned so that the year the Thai locale writes, 2569, is past the 2500 boundary
  // whenever the test runs.
  clock_.SetNow(EncodeDate(2026, 12, 8) + 0.25);
  const struct {
    const char* locale;
    Word offset;
  } locales[] = {{"th-TH", 543}, {"en-US", 0}};
  for (const auto& l : locales) {
    ScopedLocale locale(l.locale);
    // 7 is neither expected answer, so the en-US case proves that 0 is really written.
    CalendarYearOffset = 7;
    InitCalendarOffset();
    EXPECT_EQ(CalendarYearOffset, l.offset) << l.locale;
  }
  // The offset is a global that outlives this test.
  CalendarYearOffset = 0;
}

}  // namespace
}  // namespace uitest
