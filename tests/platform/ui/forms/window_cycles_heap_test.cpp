// Windows made, focused and freed all day: a panel holding an edit and a button, the edit focused
// (its window gets the input method's context), then the panel freed, directly or by the button's
// click handler.  After a warm-up, 10,000 more cycles leave the heap where it was: whatever a
// window leaves behind until the program ends (an input context, a handler's record) shows here as
// growth, though the leak check at exit sees none of it.  Only the window table's slots stay: 16
// bytes a handle, handles never being reused, in pages of 4,096 slots (64 KiB) made as serials
// reach them (docs/platform-user.md); the pages the cycles' handles reached are set aside.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/panel.h"
#include "tests/support/os/heap_in_use.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class WindowCyclesHeapTest : public UiTest {
 protected:
  // One cycle: made, focused, freed (by the button's click handler when byHandler).  Answers the
  // serial of the panel's handle.
  std::uintptr_t Cycle(TForm* Form, bool ByHandler) {
    auto* panel = new TPanel(Form);
    panel->SetBounds(0, 0, 200, 80);
    panel->SetParent(Form);
    auto* edit = new TEdit(panel);
    edit->SetBounds(4, 4, 100, 24);
    edit->SetParent(panel);
    edit->SetFocus();
    const std::uintptr_t serial = (reinterpret_cast<std::uintptr_t>(panel->Handle()) - 0x10000) / 4;
    if (!ByHandler) {
      FreeObject(panel);
      return serial;
    }
    auto* button = new TButton(panel);
    button->SetBounds(4, 40, 80, 24);
    button->SetParent(panel);
    button->OnClick = [panel](TObject*) { FreeObject(panel); };
    driver_->Click(button);
    driver_->Settle();
    return serial;
  }
};

TEST_F(WindowCyclesHeapTest, TenThousandCreateFocusFreeCyclesLeaveTheHeapFlat) {
  TForm* form = NewForm("CycleForm");
  std::uintptr_t first = 0;
  for (int i = 0; i < 200; ++i) first = Cycle(form, i % 2 == 1);   // caches and tables at their working size
  ASSERT_EQ(form->ControlCount(), 0);
  const std::size_t before = HeapBytesInUse();
  std::uintptr_t last = first;
  for (int i = 0; i < 10000; ++i) last = Cycle(form, i % 2 == 1);
  ASSERT_EQ(form->ControlCount(), 0);
  const std::size_t grown = HeapBytesInUse() - before;
  const std::size_t tablePages = ((last + 8) >> 12) - (first >> 12);   // a cycle makes fewer than 8 handles
  // A byte a cycle would be 10,000 bytes: the slack is for allocations whose size varies.
  EXPECT_LE(grown, tablePages * 65536 + 4096) << "the heap grew by " << grown << " bytes over 10,000 cycles, "
                                               << tablePages << " pages of window slots among them";
}

}  // namespace
}  // namespace uitest
