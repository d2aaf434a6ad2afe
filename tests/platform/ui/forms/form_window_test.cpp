// A form's window: the styles its border style and icons make, stay-on-top, centring, closing
// with each close action, the events and screen state of showing and activating forms, and an
// MDI frame with its client window and children.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/painting/layered_window.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class FormWindowTest : public UiTest {};

TEST_F(FormWindowTest, BorderStyleAndIconsMakeTheWindowStyles) {
  const LONG_PTR kAll = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP;
  const struct {
    TFormBorderStyle border;
    TBorderIcons icons;
    LONG_PTR style;   // of the bits in kAll
    LONG_PTR exStyle;   // of WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW
  } cases[] = {
      {bsSizeable, {biSystemMenu, biMinimize, biMaximize}, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},
      {bsSizeable, {biSystemMenu, biMinimize}, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX, 0},
      {bsSingle, {biSystemMenu, biMaximize}, WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, 0},
      // Without a system menu the boxes keep their styles (the frame shows none).
      {bsSingle, {biMinimize, biMaximize}, WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},
      {bsDialog, {biSystemMenu, biMinimize, biMaximize}, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
      {bsToolWindow, {biSystemMenu, biMinimize}, WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW},
      {bsNone, {biSystemMenu, biMinimize, biMaximize}, WS_POPUP, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    TForm* form = NewForm("F", false);
    form->SetBorderStyle(c.border);
    form->SetBorderIcons(c.icons);
    const LONG_PTR style = GetWindowLongPtrA(form->Handle(), GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrA(form->Handle(), GWL_EXSTYLE);
    EXPECT_EQ(style & kAll, c.style);
    EXPECT_EQ(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW), c.exStyle);
    delete form;
  }
}

TEST_F(FormWindowTest, StayOnTopAndCentringApplyToTheWindow) {
  TForm* form = NewForm("F", false);
  form->SetBounds(0, 0, 300, 200);
  form->SetPosition(poScreenCenter);
  form->SetFormStyle(fsStayOnTop);
  form->Show();
  driver_->Settle();
  EXPECT_NE(GetWindowLongPtrA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  EXPECT_EQ(form->Left(), (Screen->Width() - 300) / 2);
  EXPECT_EQ(form->Top(), (Screen->Height() - 200) / 2);
  // Centring happens once: a moved form stays where it was put.
  form->Hide();
  form->SetLeft(10);
  form->Show();
  EXPECT_EQ(form->Left(), 10);
  form->SetFormStyle(fsNormal);
  EXPECT_EQ(GetWindowLongPtrA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

// The layered look reaches the window whether set before or after it exists, and leaves it once
// both settings are off.
TEST_F(FormWindowTest, AlphaBlendAndTransparentColorMakeTheWindowLayered) {
  TForm* form = NewForm("F", false);
  form->SetAlphaBlend(true);
  form->SetAlphaBlendValue(100);
  form->Show();
  driver_->Settle();
  const HWND wnd = form->Handle();
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  EXPECT_NE(GetWindowLongPtrA(wnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  ASSERT_TRUE(GetLayeredWindowAttributes(wnd, &key, &alpha, &flags));
  EXPECT_EQ(alpha, 100);
  EXPECT_EQ(flags, LWA_ALPHA);
  form->SetTransparentColorValue(clRed);
  form->SetTransparentColor(true);
  ASSERT_TRUE(GetLayeredWindowAttributes(wnd, &key, &alpha, &flags));
  EXPECT_EQ(key, 0x0000FFu);
  EXPECT_EQ(flags, LWA_ALPHA | LWA_COLORKEY);
  form->SetAlphaBlend(false);
  form->SetTransparentColor(false);
  EXPECT_EQ(GetWindowLongPtrA(wnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

// Centring on the screens a display reports: a 1024 x 768 primary whose work area leaves a
// 32-pixel panel at the top, and a larger second monitor to its left.  The screen is the primary,
// the desktop both; a form stays inside its monitor's work area, and one larger than that starts
// at the work area's top-left.
TEST_F(FormWindowTest, CentringUsesTheDisplaysScreenAndWorkArea) {
  user::SetMonitors({{TRect{0, 0, 1024, 768}, TRect{0, 32, 1024, 768}},
                     {TRect{-1600, 0, 0, 1200}, TRect{-1600, 0, 0, 1200}}});
  const struct {
    TPosition position;
    Integer width, height;
    TPoint expected;
  } cases[] = {
      {poScreenCenter, 300, 200, {362, 284}},   {poDesktopCenter, 300, 200, {-438, 500}},   // on the larger left one
      {poScreenCenter, 300, 740, {362, 32}},    // centred it would reach above the work area
      {poScreenCenter, 1100, 800, {0, 32}},     // larger than the work area
  };
  for (const auto& c : cases) {
    TForm* form = NewForm("F", false);
    form->SetBounds(5, 5, c.width, c.height);
    form->SetPosition(c.position);
    form->Show();
    EXPECT_EQ((TPoint{form->Left(), form->Top()}), c.expected) << c.width << "x" << c.height;
    delete form;
  }
}

TEST_F(FormWindowTest, CloseDoesWhatTheCloseActionSays) {
  const struct {
    bool canClose;
    TCloseAction action;
    bool visible, exists, minimized;
    const char* events;
  } cases[] = {
      {true, caHide, false, true, false, "QC"},  {true, caFree, false, false, false, "QCD"},
      {true, caNone, true, true, false, "QC"},   {true, caMinimize, true, true, true, "QC"},
      {false, caHide, true, true, false, "Q"},
  };
  for (const auto& c : cases) {
    TForm* form = NewForm("F");
    std::string events;
    bool destroyed = false;
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
      events += "Q";
      canClose = c.canClose;
    };
    form->OnClose = [&](TObject*, TCloseAction& action) {
      events += "C";
      EXPECT_EQ(action, caHide);   // what a plain form offers
      action = c.action;
    };
    form->OnDestroy = [&](TObject*) {
      events += "D";
      destroyed = true;
    };
    form->Close();
    driver_->Settle();
    EXPECT_EQ(events, c.events) << int(c.action);
    EXPECT_EQ(!destroyed, c.exists) << int(c.action);
    if (!destroyed) {
      EXPECT_EQ(form->Visible(), c.visible) << int(c.action);
      EXPECT_EQ(IsIconic(form->Handle()) != 0, c.minimized) << int(c.action);
      delete form;
    }
  }
}

// Showing, activating and sizing forms run their events in the order the class library runs
// them, and the screen follows the active form and its focused control.
// Forms register with the screen while their TCustomForm part is being built: the screen must
// still list a TForm among its forms, and a bare custom form only among the custom ones.
TEST_F(FormWindowTest, TheScreenListsTFormsAmongItsForms) {
  const Integer forms = Screen->FormCount(), customForms = Screen->CustomFormCount();
  TForm* a = NewForm("A", false);
  auto* bare = new TCustomForm(nullptr, TCustomForm::CreateNewTag{});
  EXPECT_EQ(Screen->FormCount(), forms + 1);
  EXPECT_EQ(Screen->CustomFormCount(), customForms + 2);
  bool listed = false;
  for (Integer i = 0; i < Screen->FormCount(); ++i) listed = listed || Screen->Forms(i) == a;
  EXPECT_TRUE(listed);
  EXPECT_THROW(Screen->Forms(Screen->FormCount()), std::out_of_range);
  delete bare;
  EXPECT_EQ(Screen->CustomFormCount(), customForms + 1);
}

TEST_F(FormWindowTest, ShowActivateAndResizeEventsAndTheScreensActiveForm) {
  std::string log;
  const auto watch = [&log](TForm* form, TEdit*& edit) {
    const std::string name = form->Name();
    form->OnShow = [&log, name](TObject*) { log += name + ".Show "; };
    form->OnActivate = [&log, name](TObject*) { log += name + ".Activate "; };
    form->OnDeactivate = [&log, name](TObject*) { log += name + ".Deactivate "; };
    form->OnHide = [&log, name](TObject*) { log += name + ".Hide "; };
    form->OnResize = [&log, name](TObject*) { log += name + ".Resize "; };
    edit = new TEdit(form);
    edit->SetParent(form);
    form->SetActiveControl(edit);
  };
  TForm* a = NewForm("A", false);
  TForm* b = NewForm("B", false);
  TEdit *editA = nullptr, *editB = nullptr;
  watch(a, editA);
  watch(b, editB);
  std::string formChanges;
  Screen->OnActiveFormChange = [&](TObject*) {
    formChanges += (Screen->ActiveForm() != nullptr ? Screen->ActiveForm()->Name() : "-") + " ";
  };

  a->Show();
  driver_->Settle();
  EXPECT_EQ(Screen->ActiveForm(), a);
  EXPECT_EQ(Screen->ActiveControl(), editA);
  b->Show();
  driver_->Settle();
  EXPECT_EQ(Screen->ActiveForm(), b);
  EXPECT_EQ(Screen->ActiveControl(), editB);
  b->SetBounds(b->Left(), b->Top(), b->Width() + 10, b->Height());
  b->Hide();
  driver_->Settle();
  EXPECT_EQ(Screen->ActiveForm(), a);
  // A window's first WM_SIZE, when it is made, runs OnResize too.
  EXPECT_EQ(log,
            "A.Resize A.Show A.Activate B.Resize B.Show A.Deactivate B.Activate B.Resize B.Hide B.Deactivate "
            "A.Activate ");
  EXPECT_EQ(formChanges, "A B A ");
  Screen->OnActiveFormChange = nullptr;
  delete b;
  delete a;
}

// A form that wraps every focus move of its controls (as a popup form does, to lock activation
// messages around it) sees each one through its own SetFocusedControl, and its answer counts.
class FocusWatchingForm : public TForm {
 public:
  FocusWatchingForm() : TForm(nullptr, CreateNewTag{}) {}
  bool SetFocusedControl(TWinControl* Control) override {
    seen.push_back(Control->Name());
    return refuse ? false : TForm::SetFocusedControl(Control);
  }
  std::vector<std::string> seen;
  bool refuse = false;
};

TEST_F(FormWindowTest, SetFocusedControlIsTheFormsToOverride) {
  auto* form = NewObject<FocusWatchingForm>();
  auto* first = new TEdit(form);
  auto* second = new TEdit(form);
  first->SetName("First");
  second->SetName("Second");
  first->SetParent(form);
  second->SetParent(form);
  second->SetTop(40);
  form->SetActiveControl(first);
  form->Show();
  driver_->Settle();
  second->SetFocus();
  EXPECT_EQ(form->seen, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(Screen->ActiveControl(), second);
  // Refused: the control's own focus handling stops there (it never hears CM_ENTER).
  form->refuse = true;
  bool entered = false;
  first->OnEnter = [&entered](TObject*) { entered = true; };
  first->SetFocus();
  EXPECT_FALSE(entered);
  delete form;
}

TEST_F(FormWindowTest, AnMDIFramesChildrenLiveInItsClientWindowWhereTheTopOneIsActive) {
  TForm* orphan = NewForm("Orphan", false);
  orphan->SetFormStyle(fsMDIChild);
  EXPECT_THROW(orphan->HandleNeeded(), EInvalidOperation) << "no MDI frame is the main form";

  TForm* frame = NewForm("Frame", false);
  frame->SetFormStyle(fsMDIForm);
  frame->SetBounds(0, 0, 500, 400);
  auto* bar = new TPanel(frame);
  bar->SetAlign(alTop);
  bar->SetHeight(30);
  bar->SetParent(frame);
  TCustomForm* savedMain = Application->MainForm();
  Application->SetMainForm(frame);
  ScopeExit restoreMain([&] { Application->SetMainForm(savedMain); });
  frame->Show();
  HWND client = frame->ClientHandle();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(GetParent(client), frame->Handle());
  TRect area{};
  GetWindowRect(client, &area);
  const TPoint corner = frame->ClientToScreen(TPoint{0, 30});
  EXPECT_EQ((TPoint{area.Left, area.Top}), corner) << "below the aligned bar";
  EXPECT_EQ(area.Height(), frame->ClientHeight() - 30);
  EXPECT_EQ(frame->ActiveMDIChild(), nullptr);

  TForm* a = NewForm("A", false);
  TForm* b = NewForm("B", false);
  for (TForm* child : {a, b}) {
    child->SetFormStyle(fsMDIChild);
    child->SetBounds(10, 10, 200, 150);
    child->Show();
    EXPECT_EQ(GetParent(child->Handle()), client);
  }
  EXPECT_EQ(frame->ActiveMDIChild(), b);
  EXPECT_EQ(frame->ActiveMDIChild(b->Handle()), a) << "b on its way out";
  SetWindowPos(a->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(frame->ActiveMDIChild(), a);

  // Maximised, the child's client area is the MDI client's: frame and caption lie outside.
  ShowWindow(a->Handle(), SW_SHOWMAXIMIZED);
  TRect inside{};
  GetClientRect(client, &inside);
  EXPECT_EQ(a->ClientWidth(), inside.Width());
  EXPECT_EQ(a->ClientHeight(), inside.Height());
  TPoint origin{0, 0};
  ClientToScreen(client, &origin);
  EXPECT_EQ(a->ClientToScreen(TPoint{0, 0}), origin);
  for (TForm* child : {a, b}) FreeObject(child);
}

}  // namespace
}  // namespace uitest
