// A control's window taken from it across a change of parent survives the change, keeps what is
// bound to it and is a child of the new parent; without that the change destroys it.
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class HandleKeepingTest : public UiTest {};

TEST_F(HandleKeepingTest, ADetachedWindowSurvivesAChangeOfParent) {
  TForm* form = NewForm("KeepForm");
  auto* first = new TPanel(form);
  first->SetParent(form);
  auto* second = new TPanel(form);
  second->SetParent(form);
  auto* moved = new TPanel(form);
  moved->SetParent(first);
  const HWND handle = moved->Handle();
  SetPropA(handle, "Kept", HANDLE(0x55));

  const HWND detached = moved->DetachHandle();
  EXPECT_EQ(detached, handle);
  moved->SetParent(nullptr);
  moved->AttachHandle(detached);
  ::SetParent(detached, second->Handle());
  moved->SetParent(second);
  EXPECT_TRUE(IsWindow(handle));
  EXPECT_EQ(moved->Handle(), handle);
  EXPECT_EQ(GetParent(handle), second->Handle());
  EXPECT_EQ(GetPropA(handle, "Kept"), HANDLE(0x55));

  moved->SetParent(first);   // the ordinary change makes a new window
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(GetParent(moved->Handle()), first->Handle());
}

}  // namespace
}  // namespace uitest
