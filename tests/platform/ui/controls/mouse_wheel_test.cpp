// The wheel over a focused control that does not take it itself: the window's own procedure
// scrolls by the system's wheel lines (three a notch), after the control's and its parents'
// OnMouseWheel had their say.
#include <string>

#include "platform/ui/standard_controls/list_box.h"
#include "platform/ui/edit/memo.h"
#include "platform/ui/host/mouse.h"
#include "platform/window_classes/edit/edit_window.h"
#include "platform/user/input/input_events.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_parameters.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Both controls hold 30 lines and start at the top, so the first visible line is also the distance
// scrolled.
class MouseWheelTest : public UiTest {
 protected:
  void SetUp() override {
    form_ = NewForm("WheelForm");
    memo_ = new TMemo(form_);
    memo_->SetParent(form_);
    memo_->SetBounds(8, 8, 150, 80);
    list_ = new TListBox(form_);
    list_->SetParent(form_);
    list_->SetBounds(170, 8, 150, 80);
    for (int i = 0; i < 30; ++i) {
      memo_->Lines()->Add("line " + std::to_string(i));
      list_->Items()->Add("item " + std::to_string(i));
    }
    driver_->Settle();
    SendMessageA(memo_->Handle(), EM_LINESCROLL, 0, -100);   // adding lines scrolled to the last
    ASSERT_EQ(FirstMemoLine(), 0);
  }
  // The tests change the wheel lines, and the next one counts on three a notch again.
  void TearDown() override { user::ResetSystemParameters(); }

  // Focus and pointer are both put on the control before the wheel turns, so they agree on the
  // target. A negative delta scrolls down.
  void Wheel(TWinControl* control, int delta) {
    control->SetFocus();
    const TPoint middle = control->ClientToScreen(TPoint{20, 20});
    user::InjectMouseMove(middle.X, middle.Y);
    user::InjectMouseWheel(delta);
    driver_->Settle();
  }
  int FirstMemoLine() { return int(SendMessageA(memo_->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0)); }

  TForm* form_ = nullptr;
  TMemo* memo_ = nullptr;
  TListBox* list_ = nullptr;
};

TEST_F(MouseWheelTest, AFocusedMemoAndListBoxScrollByTheWheelLines) {
  Wheel(memo_, -WHEEL_DELTA);
  EXPECT_EQ(FirstMemoLine(), 3);
  Wheel(list_, -2 * WHEEL_DELTA);
  EXPECT_EQ(list_->TopIndex(), 6);
  Wheel(list_, WHEEL_DELTA);
  EXPECT_EQ(list_->TopIndex(), 3);

  UINT lines = 1;
  SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, lines, nullptr, 0);
  // The memo still stands at 3 from its first notch, as the list's scrolling left it alone; one
  // line more gives 4.
  Wheel(memo_, -WHEEL_DELTA);
  EXPECT_EQ(FirstMemoLine(), 4);
}

TEST_F(MouseWheelTest, AParentsOnMouseWheelThatTakesTheWheelStopsTheScroll) {
  int seen = 0;
  // Takes upward turns only. The downward notch is seen but still scrolls the list to 3; the
  // upward one is seen and taken, so the list stays at 3 instead of returning to 0.
  form_->OnMouseWheel = [&](TObject*, TShiftState, Integer delta, TPoint, bool& handled) {
    ++seen;
    handled = delta > 0;
  };
  Wheel(list_, -WHEEL_DELTA);
  EXPECT_EQ(list_->TopIndex(), 3);
  Wheel(list_, WHEEL_DELTA);   // taken by the form
  EXPECT_EQ(list_->TopIndex(), 3);
  EXPECT_EQ(seen, 2);
}

TEST_F(MouseWheelTest, MouseWheelScrollLinesReadsTheSystemSettingEachTime) {
  EXPECT_EQ(Mouse.WheelScrollLines(), 3);
  // The new count travels in the second argument, not through the pointer.
  SystemParametersInfoA(SPI_SETWHEELSCROLLLINES, 7, nullptr, 0);
  EXPECT_EQ(Mouse.WheelScrollLines(), 7);
}

}  // namespace
}  // namespace uitest
