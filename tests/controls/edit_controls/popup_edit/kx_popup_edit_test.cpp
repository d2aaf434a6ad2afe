// The popup edit: the control it adopts goes back to its parent, bounds, Align and visibility after
// every kind of close and when the editor goes while the popup is open or a show is queued; a form
// loses its border while adopted; the circular reference; the popup's size; a freed control; a
// PopupControl changed while the popup is open.  All under the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/popup_edit/kx_popup_edit.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Builds a form holding a focused popup edit, a plain edit as a second focus target, and a host
// panel. A hidden panel inside the host is the popup edit's PopupControl. The tests open the popup
// with F4, or SetPopupOpen where the queued show matters, then check that the panel returns to the
// state NewPanel gave it.
class PopupEditTest : public UiTest {
 protected:
  PopupEditTest() {
    user::SetWorkArea(TRect{0, 0, 1024, 768});
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(100, 100, 500, 350);
    host_ = new TPanel(form_);
    host_->SetParent(form_);
    host_->SetBounds(200, 10, 250, 250);
    panel_ = NewPanel();
    other_ = new TEdit(form_);
    other_->SetParent(form_);
    other_->SetBounds(8, 280, 100, 21);
    edit_ = NewEdit(form_);
    edit_->Properties()->SetPopupControl(panel_);
    // Only the editor made here reports its closes; an editor that a test creates later through
    // NewEdit has no such handler.
    edit_->Properties()->OnClosePopup = [this](TObject*, Byte Reason) { reasons_.push_back(Reason); };
    driver_->Settle();
    edit_->SetFocus();
    driver_->Settle();
  }
  // Clears OnException first, because a test may have installed a handler that refers to its own
  // finished locals. The forms are deleted here, while reasons_ still exists, since closing a
  // popup can run the handler that writes to it.
  ~PopupEditTest() override {
    Application->OnException = nullptr;
    while (Screen->CustomFormCount() > 0) delete Screen->CustomForms(0);
    user::ResetSystemMetrics();
  }

  // The popup takes the focus: the test drives its input itself instead of a modal loop.
  TkxPopupEdit* NewEdit(TWinControl* Parent) {
    // The form owns the editor even when it sits in another parent, so a test need not delete it.
    auto* edit = new TkxPopupEdit(form_);
    edit->SetParent(Parent);
    edit->SetBounds(8, 8, 150, 21);
    edit->PopupWindow()->RunsModalLoop = false;
    return edit;
  }
  TPanel* NewPanel() {
    auto* panel = new TPanel(form_);
    panel->SetParent(host_);
    panel->SetBounds(20, 30, 120, 80);
    panel->SetAlign(alNone);
    panel->SetVisible(false);
    return panel;
  }
  bool Open() const { return edit_->IsPopupVisible(); }
  // The expected rectangle is what NewPanel set: left 20 and top 30 with a size of 120 x 80 give
  // right 140 and bottom 110. A panel with other bounds, or one outside host_, cannot be checked
  // with this.
  void ExpectPanelBack(TPanel* panel, const std::string& how) const {
    EXPECT_EQ(panel->Parent(), host_) << how;
    const TRect bounds = panel->BoundsRect();
    EXPECT_TRUE((bounds == TRect{20, 30, 140, 110})) << how;
    EXPECT_EQ(panel->Align(), alNone) << how;
    EXPECT_FALSE(panel->Visible()) << how;
  }
  // Adoption changes the parent, Align and visibility, so each of them differs here from what
  // ExpectPanelBack expects, and a missing restore shows up.
  void ExpectPanelAdopted() const {
    EXPECT_EQ(panel_->Parent(), edit_->PopupWindow());
    EXPECT_EQ(panel_->Align(), alClient);
    EXPECT_TRUE(panel_->Visible());
  }

  TForm* form_ = nullptr;
  TPanel* host_ = nullptr;
  TPanel* panel_ = nullptr;
  TEdit* other_ = nullptr;
  TkxPopupEdit* edit_ = nullptr;
  std::vector<Byte> reasons_;
};

TEST_F(PopupEditTest, ThePanelGoesBackAfterEveryKindOfClose) {
  // Each row closes the open popup in one way and names the reason byte that OnClosePopup must
  // receive. The lambdas read the popup window's layout when they run, since the popup is not open
  // yet while the table is built.
  const struct {
    const char* how;
    std::function<void()> close;
    Byte reason;
  } cases[] = {
      {"Esc", [this] { driver_->PressKey(VK_ESCAPE); }, 3},
      {"Enter", [this] { driver_->PressKey(VK_RETURN); }, 4},
      {"click outside",
       [this] {
         driver_->ClickAt(other_, TPoint{5, 5});
       },
       0},
      {"close button",
       [this] {
         const TRect close = edit_->PopupWindow()->ViewInfo()->CloseButtonRect;
         driver_->ClickAt(edit_->PopupWindow(), TPoint{(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2});
       },
       0},
      {"ClosePopupWithReason",
       [this] {
         edit_->ClosePopupWithReason(4);
         driver_->Settle();
       },
       4},
  };
  // The system panel carries the close button that one of the rows clicks.
  edit_->Properties()->SetPopupSysPanelStyle(true);
  for (const auto& c : cases) {
    // The click on other_ can take the focus away, and F4 must reach the popup edit in the next
    // round.
    edit_->SetFocus();
    driver_->Settle();
    reasons_.clear();
    driver_->PressKey(VK_F4);
    ASSERT_TRUE(Open()) << c.how;
    ExpectPanelAdopted();
    c.close();
    EXPECT_FALSE(Open()) << c.how;
    // Comparing the whole vector also proves that the close was reported once, not twice.
    EXPECT_EQ(reasons_, std::vector<Byte>{c.reason}) << c.how;
    ExpectPanelBack(panel_, c.how);
  }
}

TEST_F(PopupEditTest, ThePanelGoesBackWhenTheEditorIsDestroyedOpenOrWithAShowQueued) {
  for (const bool queued : {false, true}) {
    // SetPopupOpen prepares the popup at once but leaves the show itself in the queue. Without the
    // Settle the popup is still invisible although the panel has already been adopted, which is
    // the state the second round deletes the editor in.
    edit_->SetPopupOpen(true);
    if (!queued) driver_->Settle();
    EXPECT_EQ(Open(), !queued);
    EXPECT_EQ(panel_->Parent(), edit_->PopupWindow()) << "adopted when the show was prepared";
    delete edit_;
    ExpectPanelBack(panel_, queued ? "queued" : "open");
    // Runs what is left in the queue after the editor has gone; a show still aimed at the deleted
    // editor would touch freed memory here.
    driver_->Settle();
    edit_ = NewEdit(form_);
    edit_->Properties()->SetPopupControl(panel_);
    driver_->Settle();
    edit_->SetFocus();
    driver_->Settle();
  }
}

TEST_F(PopupEditTest, AShowRefusedBecauseTheEditorWasHiddenGivesThePanelBack) {
  // The panel is adopted by this call, before the queue runs. Hiding the editor next makes the
  // queued show fail, so the panel has to come back without any popup having been visible.
  edit_->SetPopupOpen(true);
  edit_->SetVisible(false);
  driver_->Settle();
  EXPECT_FALSE(Open());
  ExpectPanelBack(panel_, "refused");
}

TEST_F(PopupEditTest, AFormIsShownBorderlessAsAChildAndGetsItsBorderBack) {
  auto* inner = new TForm(form_);
  inner->SetBorderStyle(bsSizeable);
  inner->SetBounds(50, 50, 160, 120);
  // Creates the form's window as a top-level one beforehand, so that adoption has to turn an
  // existing window into a child.
  inner->HandleNeeded();
  edit_->Properties()->SetPopupControl(inner);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  EXPECT_EQ(inner->BorderStyle(), bsNone);
  // Asks the window system as well as the form's properties: the real parent and the WS_CHILD
  // style must change on opening and change back on closing.
  EXPECT_EQ(GetParent(inner->WindowHandle()), edit_->PopupWindow()->WindowHandle());
  EXPECT_TRUE(GetWindowLongA(inner->WindowHandle(), GWL_STYLE) & WS_CHILD);
  driver_->PressKey(VK_ESCAPE);
  EXPECT_FALSE(Open());
  EXPECT_EQ(inner->BorderStyle(), bsSizeable);
  EXPECT_EQ(inner->Parent(), nullptr);
  EXPECT_FALSE(GetWindowLongA(inner->WindowHandle(), GWL_STYLE) & WS_CHILD) << "top-level again";
}

TEST_F(PopupEditTest, TheEditorsParentAsPopupControlIsACircularReference) {
  auto* holder = new TPanel(form_);
  holder->SetParent(form_);
  holder->SetBounds(8, 150, 180, 60);
  TkxPopupEdit* inside = NewEdit(holder);
  Integer inits = 0;
  // The count has to stay 0, which shows that the circular reference is detected before
  // OnInitPopup is called.
  inside->Properties()->OnInitPopup = NotifyEvent([&inits](TObject*) { ++inits; });
  std::vector<std::string> errors;
  Application->OnException = [&errors](TObject*, Exception* E) { errors.push_back(E->Message()); };
  // Both cases would place the popup's content around its own editor: first the panel that
  // contains the editor, then the editor itself.
  for (TControl* circular : {static_cast<TControl*>(holder), static_cast<TControl*>(inside)}) {
    errors.clear();
    inside->Properties()->SetPopupControl(circular);
    driver_->Settle();
    inside->SetFocus();
    driver_->Settle();
    driver_->PressKey(VK_F4);
    // One F4 gives exactly one error. It arrives through Application->OnException, so the key
    // press itself returns normally to the test.
    EXPECT_EQ(errors, std::vector<std::string>{"Circular referencing is not allowed"});
    EXPECT_FALSE(inside->IsPopupVisible());
    EXPECT_FALSE(inside->PopupPrepared());
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(holder->Parent(), form_);
  }
}

TEST_F(PopupEditTest, AutoSizeFitsTheControlAtEveryOpeningOtherwiseTheUsersSizeIsKept) {
  edit_->Properties()->SetPopupSysPanelStyle(true);  // the grip
  for (const bool autoSize : {true, false}) {
    edit_->Properties()->SetPopupAutoSize(autoSize);
    // Both rounds start from the same settings, because a resize with the grip can write the
    // user's size back into them.
    edit_->Properties()->SetPopupWidth(250);
    edit_->Properties()->SetPopupHeight(200);
    driver_->PressKey(VK_F4);
    ASSERT_TRUE(Open());
    TkxCustomEditPopupWindow* window = edit_->PopupWindow();
    const TRect e = window->ViewInfo()->GetClientExtent();
    if (autoSize) {  // the panel's size and the frame, at least the 100 x 100 minimum
      EXPECT_EQ(window->Width(), std::max(120 + e.Left + e.Right, 100));
      EXPECT_EQ(window->Height(), std::max(80 + e.Top + e.Bottom, 100));
    }
    const Integer width = window->Width(), height = window->Height();
    const TRect grip = window->ViewInfo()->GripHitRect;
    // Pressing 2 pixels inside the grip and moving to 42 and 32 drags by 40 and 30. The window
    // must grow by that distance, wherever in the grip the press landed.
    driver_->PressMouse(window, TPoint{grip.Left + 2, grip.Top + 2});
    driver_->MoveMouseTo(window, TPoint{grip.Left + 42, grip.Top + 32});
    driver_->ReleaseMouse();
    EXPECT_EQ(window->Width(), width + 40);
    driver_->PressKey(VK_ESCAPE);
    ExpectPanelBack(panel_, autoSize ? "auto size" : "user size");
    driver_->PressKey(VK_F4);
    ASSERT_TRUE(Open());
    if (autoSize) {
      EXPECT_EQ(window->Width(), width) << "the control's size again";
      EXPECT_EQ(window->Height(), height);
    } else {
      // With auto size off the dragged size is stored in the properties, so the second opening
      // repeats it; with auto size on the drag is forgotten and the panel's size counts again.
      EXPECT_EQ(edit_->Properties()->PopupWidth(), width + 40);
      EXPECT_EQ(edit_->Properties()->PopupHeight(), height + 30);
      EXPECT_EQ(window->Width(), width + 40);
    }
    driver_->PressKey(VK_ESCAPE);
  }
}

TEST_F(PopupEditTest, AFreedPopupControlIsClearedAndNothingOpens) {
  // Deleting the panel must clear the property; otherwise F4 would adopt a dangling pointer.
  delete panel_;
  EXPECT_EQ(edit_->Properties()->PopupControl(), nullptr);
  driver_->PressKey(VK_F4);
  EXPECT_FALSE(Open());
  panel_ = NewPanel();
  edit_->Properties()->SetPopupControl(panel_);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  // This time the panel dies while it is adopted. The editor has to forget it, so that the close
  // by Esc does not try to restore a freed control.
  delete panel_;
  panel_ = nullptr;
  EXPECT_EQ(edit_->AdoptedControl(), nullptr);
  driver_->PressKey(VK_ESCAPE);
  EXPECT_FALSE(Open());
}

// Changing PopupControl while the popup is open closes it first: the adopted panel goes back and
// the popup window, which frees what it holds, keeps nothing.
TEST_F(PopupEditTest, ChangingThePopupControlWhileOpenGivesTheAdoptedOneBack) {
  // The second panel starts in the same place and state as the first, so ExpectPanelBack serves
  // for both.
  TPanel* second = NewPanel();
  second->SetBounds(20, 30, 120, 80);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  edit_->Properties()->SetPopupControl(second);
  EXPECT_FALSE(Open());
  EXPECT_EQ(reasons_, std::vector<Byte>{0});
  ExpectPanelBack(panel_, "the adopted one");
  // The new control is merely assigned at this point; it is adopted at the next opening, so it
  // must still look untouched.
  ExpectPanelBack(second, "the new one");
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  EXPECT_EQ(second->Parent(), edit_->PopupWindow());
  EXPECT_EQ(panel_->Parent(), host_);
  driver_->PressKey(VK_ESCAPE);
  ExpectPanelBack(second, "the second after closing");
}

TEST_F(PopupEditTest, ThePopupEditIsRegistered) {
  TkxRegisteredClasses& registry = GetEditPropertiesRegistry();
  // The lookup goes by the properties class, and a negative index would mean that it is not
  // registered.
  const Integer entry = registry.IndexOfClass(ClassOf<TkxPopupEditProperties>());
  ASSERT_GE(entry, 0);
  EXPECT_EQ(registry.GetEntryText(entry), "PopupEdit|Represents an edit control with a dropdown list");
  // A properties object without an owner shows the defaults before any editor changes them.
  TkxPopupEditProperties p(nullptr);
  EXPECT_TRUE(p.ImmediatePopup());
  EXPECT_TRUE(p.PopupSizeable());
  EXPECT_EQ(p.PopupWidth(), 250);
  EXPECT_EQ(p.PopupMinHeight(), 100);
}

}  // namespace
}  // namespace uitest
