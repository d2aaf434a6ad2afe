// Date-time pickers: the value kept in step with the window, the events that follow the user's
// edits (and not the code's), the form image, and the pictures of the closed and the open picker.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/os/files/file_version.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/common_controls/common_controls.h"
#include "platform/ui/common_controls/date_time_picker.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/windows/window_pos.h"
#include "platform/window_classes/common_controls/date_time_picker_window.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// The common-controls version, asked either way, is one answer, and one that has the picker.
TEST(CommonControlsVersion, IsOneAnswerThatHasThePicker) {
  const std::optional<TFileVersion> file = QueryFileVersion("comctl32.dll");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(GetComCtlVersion(), DWORD(file->Major) << 16 | file->Minor);
  EXPECT_GE(GetComCtlVersion(), ComCtlVersionIE4);
}

class DateTimePickerTest : public UiTest {
 protected:
  TDateTimePicker* NewPicker(TForm* form) {
    auto* picker = new TDateTimePicker(form);
    picker->SetName("Picker");
    picker->SetParent(form);
    picker->SetBounds(10, 10, 186, 21);
    // The log outlives the fixture's members: the forms, freed after them, may still close a calendar.
    picker->OnChange = NotifyEvent([log = log_, picker](TObject*) {
      log->push_back("change " + FormatDateTime("yyyy-mm-dd hh:nn", picker->DateTime()));
    });
    picker->OnDropDown = NotifyEvent([log = log_](TObject*) { log->push_back("dropdown"); });
    picker->OnCloseUp = NotifyEvent([log = log_](TObject*) { log->push_back("closeup"); });
    driver_->Settle();
    return picker;
  }
  std::vector<std::string> Log() { return std::exchange(*log_, {}); }

  std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
};

TEST_F(DateTimePickerTest, EventsFollowTheUsersEditsNotTheCodes) {
  ScopedLocale locale("en-US");
  TDateTimePicker* picker = NewPicker(NewForm("Form1"));
  EXPECT_EQ(picker->DateTime(), clock_.Now());  // a new picker shows now
  picker->SetDateTime(EncodeDate(2026, 4, 15) + EncodeTime(13, 30, 0, 0));
  picker->SetDate(EncodeDate(2026, 5, 31) + 0.75);  // the time stays
  picker->SetTime(EncodeTime(8, 0, 0, 0) + 3);      // the date stays
  EXPECT_EQ(picker->Text(), "5/31/2026");
  EXPECT_TRUE(Log().empty());

  picker->SetFocus();
  driver_->PressKey(VK_UP);  // the month: June has no 31st
  EXPECT_EQ(Log(), std::vector<std::string>{"change 2026-06-30 08:00"});
  EXPECT_EQ(picker->Date(), EncodeDate(2026, 6, 30));
  driver_->PressKey(VK_DOWN, {ssAlt});
  EXPECT_TRUE(picker->DroppedDown());
  driver_->PressKey(VK_ESCAPE);
  EXPECT_FALSE(picker->DroppedDown());
  EXPECT_EQ(Log(), (std::vector<std::string>{"dropdown", "closeup"}));

  picker->SetShowCheckbox(true);  // a new window, the value kept
  picker->SetChecked(false);
  EXPECT_EQ(picker->Text(), "6/30/2026");
  picker->SetFocus();
  driver_->PressKey(VK_SPACE);
  EXPECT_TRUE(picker->Checked());
  EXPECT_EQ(Log(), std::vector<std::string>{"change 2026-06-30 08:00"});

  picker->SetKind(dtkTime);
  EXPECT_EQ(picker->Text(), "8:00:00 AM");
  picker->SetFormat("yyyy-MM-dd HH:mm");
  EXPECT_EQ(picker->Text(), "2026-06-30 08:00");
  picker->SetFormat("");
  EXPECT_EQ(picker->Text(), "8:00:00 AM");
}

// Through the test driver: a click on the button drops the calendar down, a click on a day of it
// chooses that day, told once before the close-up.
TEST_F(DateTimePickerTest, AClickOnTheButtonThenOnADayChoosesIt) {
  ScopedLocale locale("en-US");
  TDateTimePicker* picker = NewPicker(NewForm("Form1"));
  picker->SetDateTime(EncodeDate(2026, 4, 15) + EncodeTime(13, 30, 0, 0));   // a Wednesday
  driver_->ClickAt(picker, TPoint{picker->ClientWidth() - 8, picker->ClientHeight() / 2});
  ASSERT_TRUE(picker->DroppedDown());
  HWND calendar = reinterpret_cast<HWND>(SendMessageA(picker->Handle(), DTM_GETMONTHCAL, 0, 0));
  TRect client{};
  GetClientRect(calendar, &client);
  TPoint selected{-1, -1};   // the highlighted day's top left corner
  for (int y = client.Bottom - 1; y >= 0; --y)
    for (int x = client.Right - 1; x >= 0; --x)
      if (user::ClientPixel(calendar, x, y) == ColorToRGB(clHighlight)) selected = TPoint{x, y};
  ASSERT_GE(selected.X, 0);
  TPoint day{selected.X - 4, selected.Y + 4};   // the Tuesday before, in picker coordinates
  ClientToScreen(calendar, &day);
  ScreenToClient(picker->Handle(), &day);
  Log();
  driver_->ClickAt(picker, day);
  EXPECT_EQ(Log(), (std::vector<std::string>{"change 2026-04-14 13:30", "closeup"}));
  EXPECT_FALSE(picker->DroppedDown());
}

// Under the Thai calendar the picker shows the Buddhist era's year and keeps the Gregorian date.
TEST_F(DateTimePickerTest, AThaiYearIsShownAndTheGregorianDateKept) {
  ScopedLocale locale("th-TH");
  TDateTimePicker* picker = NewPicker(NewForm("Form1"));
  picker->SetDate(EncodeDate(2026, 12, 8));
  EXPECT_EQ(picker->Text(), "8/12/2569");
  picker->SetFocus();
  driver_->Type("31");
  driver_->Type("01");  // a lone 1 could still become 10, 11 or 12
  driver_->Type("2570");
  EXPECT_EQ(picker->Text(), "31/1/2570");
  EXPECT_EQ(picker->Date(), EncodeDate(2027, 1, 31));
}

TEST_F(DateTimePickerTest, TheFormImageKeepsKindModeFormatAndValue) {
  TForm* form = NewForm("Main", false);
  TDateTimePicker* picker = NewPicker(form);
  picker->SetKind(dtkTime);
  picker->SetDateMode(dmUpDown);
  picker->SetDateFormat(dfLong);
  picker->SetShowCheckbox(true);
  picker->SetChecked(false);
  picker->SetFormat("HH:mm");
  picker->SetDateTime(EncodeDate(2026, 2, 28) + EncodeTime(17, 45, 0, 0));
  const std::string written = FormImageText(form);
  for (const char* line : {"Kind = dtkTime", "DateMode = dmUpDown", "DateFormat = dfLong", "ShowCheckbox = True",
                           "Checked = False", "Format = 'HH:mm'"})
    EXPECT_NE(written.find(line), std::string::npos) << line;

  TForm* copy = ReadForm("object Copy" + written.substr(written.find(':')));
  auto* read = dynamic_cast<TDateTimePicker*>(copy->FindComponent("Picker"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Kind(), dtkTime);
  EXPECT_EQ(read->DateMode(), dmUpDown);
  EXPECT_EQ(read->DateFormat(), dfLong);
  EXPECT_TRUE(read->ShowCheckbox());
  EXPECT_FALSE(read->Checked());
  EXPECT_EQ(read->Format(), "HH:mm");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", read->DateTime()), "2026-02-28 17:45");
  EXPECT_EQ(FormImageText(NewPicker(NewForm("Plain", false))->Owner()).find("Format"), std::string::npos);
}

// The pictures as a PNG of each window holds them, probed at the drop-down button, the
// calendar's header, its selected day and today's mark (the day after, from the clock).
class PickerPictureTest : public DateTimePickerTest {
 protected:
  struct Picture {
    gdi::DecodedImage image;
    TPoint client;                     // where the client area starts in the picture
    COLORREF At(int x, int y) const {  // client coordinates (negative ones reach into the frame)
      const std::uint32_t pixel = image.pixels[std::size_t((client.Y + y) * image.width + client.X + x)];
      return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }
  };

  Picture Save(HWND window, const std::string& name) {
    const std::string path = folder_ / name;
    EXPECT_TRUE(user::SaveWindowPng(window, path));
    const std::string bytes = ReadRawFile(path);
    auto decoded = gdi::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(decoded) << name;
    TRect frame{};
    GetWindowRect(window, &frame);
    TPoint origin{0, 0};
    ClientToScreen(window, &origin);
    return Picture{std::move(decoded.value), TPoint{origin.X - frame.Left, origin.Y - frame.Top}};
  }

  TempFolder folder_;
};

TEST_F(PickerPictureTest, TheClosedPickerShowsTheComboButtonAndTheOpenOneAMonthWithTodayMarked) {
  ScopedLocale locale("en-US");
  clock_.SetNow(EncodeDate(2026, 4, 16) + EncodeTime(10, 0, 0, 0));
  TDateTimePicker* picker = NewPicker(NewForm("Form1"));
  picker->SetDate(EncodeDate(2026, 4, 15));  // a Wednesday: today is the cell to its right
  driver_->Settle();
  const Picture closed = Save(picker->Handle(), "closed.png");
  const int button = picker->ClientWidth() - 16;  // the combo box's button: a scroll bar's width
  const COLORREF face = ColorToRGB(clBtnFace), window = ColorToRGB(clWindow);
  EXPECT_EQ(closed.At(button + 3, 4), face) << "button";
  const int middle = picker->ClientHeight() / 2;
  EXPECT_EQ(closed.At(button + 8, middle), RGB(0, 0, 0)) << "its arrow";
  EXPECT_EQ(closed.At(button - 3, middle), window) << "the field beside it";
  EXPECT_EQ(closed.At(-2, -2), ColorToRGB(clBtnShadow)) << "the sunken edge: the window's client edge";
  EXPECT_EQ(closed.At(0, 0), window) << "the field reaches the client's corner";

  picker->SetFocus();
  driver_->PressKey(VK_F4);
  HWND calendar = reinterpret_cast<HWND>(SendMessageA(picker->Handle(), DTM_GETMONTHCAL, 0, 0));
  ASSERT_NE(calendar, nullptr);
  driver_->Settle();
  const Picture open = Save(calendar, "open.png");
  TRect client{};
  GetClientRect(calendar, &client);
  TRect selected{client.Right, client.Bottom, 0, 0};
  for (int y = 0; y < client.Bottom; ++y)
    for (int x = 0; x < client.Right; ++x)
      if (open.At(x, y) == ColorToRGB(clHighlight))
        selected = TRect{std::min(selected.Left, x), std::min(selected.Top, y), std::max(selected.Right, x + 1),
                         std::max(selected.Bottom, y + 1)};
  ASSERT_LT(selected.Left, selected.Right) << "no selected day";
  EXPECT_GT(selected.Top, client.Bottom / 4) << "the selection lies in the grid, under the header";
  EXPECT_EQ(open.At(client.Right / 2, 1), face) << "header";
  const COLORREF red = RGB(255, 0, 0);
  const int today = selected.Right, width = selected.Width();
  EXPECT_EQ(open.At(today, selected.Top), red) << "today's mark, top left";
  EXPECT_EQ(open.At(today + width - 1, selected.Bottom - 1), red) << "today's mark, bottom right";
  EXPECT_EQ(open.At(today + 1, selected.Top + 1), window) << "inside the mark";
  EXPECT_EQ(open.At(selected.Left - 1, selected.Top), window) << "the day before: no mark";
}

}  // namespace
}  // namespace uitest
