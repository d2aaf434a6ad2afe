// The toolbar on its view: the menu-bar switch, the chevron's hint, a bar squeezed in its dock
// (what hides behind the chevron and what the chevron's popup lists), dropped controls and their
// wrappers, Alt+letter on a menu bar, shortcuts across forms, the floating wrap width with
// its position data, and a menu bar on an MDI frame (a maximised child's system menu and window
// buttons, Alt keys typed in the MDI client).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/forms/application.h"
#include "platform/ui/forms/hint_window.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/actions/shortcuts.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/input/capture.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/windows/window_pos.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/user/windows/window_styles.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "tests/toolbar/docking/docking_test_bar.h"
#include "tests/toolbar/views/menu_script.h"
#include "toolbar/docking/rp_tb_mdi_items.h"
#include "toolbar/docking/rp_tb_toolbar.h"
#include "toolbar/support/rp_tb_hook.h"
#include "toolbar/views/rp_tb_popup_window.h"

namespace dockingtest {
namespace {

// An item whose viewer measures Width x 22 pixels whatever the font.
class FixedWidthItem : public TrpTBCustomItem {
 public:
  FixedWidthItem(const std::string& Caption, Integer Width) : TrpTBCustomItem(nullptr), width_(Width) {
    SetCaption(Caption);
    OnClick = uitest::NotifyEvent([this](TObject*) { ++Clicks; });
  }
  TrpTBItemViewerClass GetItemViewerClass(TrpTBView*) override { return &MakeFixedViewer; }
  int Clicks = 0;

 private:
  class FixedViewer : public TrpTBItemViewer {
   public:
    using TrpTBItemViewer::TrpTBItemViewer;
    void MeasureSize(TCanvas*, Integer& Width, Integer& Height) override {
      Width = static_cast<FixedWidthItem*>(Item())->width_;
      Height = 22;
    }
  };
  static TrpTBItemViewer* MakeFixedViewer(TrpTBView* View, TrpTBCustomItem* Item) {
    return new FixedViewer(View, Item);
  }
  Integer width_;
};

class ToolbarTest : public DockingTest {
 protected:
  // A toolbar of Form (the test form by default) with items of Width pixels, docked in Dock
  // (nullptr: on its form).
  TrpTBCustomToolbar* NewToolbar(const std::string& Name, TrpTBDock* Dock, std::vector<std::string> Captions,
                                 Integer Width = 40, TForm* Form = nullptr) {
    TForm* owner = Form != nullptr ? Form : form_;
    auto* bar = new TrpTBCustomToolbar(owner);
    bar->SetName(Name);
    for (const std::string& caption : Captions) bar->Items()->Add(new FixedWidthItem(caption, Width));
    if (Dock != nullptr) bar->SetCurrentDock(Dock);
    else bar->SetParent(owner);
    return bar;
  }
  static FixedWidthItem* ItemOf(TrpTBCustomToolbar* Bar, Integer Index) {
    return static_cast<FixedWidthItem*>(Bar->Items()->GetItem(Index));
  }
};

TEST_F(ToolbarTest, MenuBarOnAndOffSwitchesFullSizeWrappingCloseButtonAndKeys) {
  auto* fresh = new TrpTBCustomToolbar(form_);
  EXPECT_EQ(fresh->Width(), 23);
  EXPECT_EQ(fresh->Height(), 22);
  EXPECT_EQ(fresh->ShrinkMode(), tbsmChevron);
  EXPECT_TRUE(fresh->SystemFont());
  EXPECT_TRUE(fresh->UpdateActions());
  FreeObject(fresh);

  const Integer hooksBefore = HookHandlerCount(&MenuBarMessageHook);
  TrpTBCustomToolbar* bar = NewToolbar("Menu", dock_, {"&File", "&Edit"});
  struct Step {
    bool menuBar;
    bool fullSize;
    TrpTBShrinkMode shrink;
    bool closeButton;
    Integer hooks;
  };
  const Step steps[] = {{true, true, tbsmWrap, false, 1}, {false, false, tbsmChevron, true, 0},
                        {true, true, tbsmWrap, false, 1}};
  for (const Step& step : steps) {
    bar->SetMenuBar(step.menuBar);
    SCOPED_TRACE(step.menuBar);
    EXPECT_EQ(bar->FullSize(), step.fullSize);
    EXPECT_EQ(bar->ShrinkMode(), step.shrink);
    EXPECT_EQ(bar->CloseButton(), step.closeButton);
    EXPECT_EQ(bar->ProcessShortCuts(), step.menuBar);
    EXPECT_EQ(bar->ControlStyle().Contains(csMenuEvents), step.menuBar);
    EXPECT_EQ((bar->View()->ViewStyle & sfMenuBar) != 0, step.menuBar);
    EXPECT_EQ(HookHandlerCount(&MenuBarMessageHook), hooksBefore + step.hooks);
    // A full-size bar spans the dock.
    EXPECT_EQ(bar->Width() == dock_->ClientWidth(), step.fullSize);
  }
  // Wider than its dock, a menu bar breaks into rows rather than hiding items.
  const Integer oneRow = bar->Height();
  for (int i = 0; i < 10; ++i) bar->Items()->Add(new FixedWidthItem("M", 40));
  EXPECT_EQ(bar->Width(), dock_->ClientWidth());
  EXPECT_EQ(bar->Height(), oneRow + 22);
  EXPECT_FALSE(bar->View()->FindViewerOf(bar->ChevronItem())->Placed);
  FreeObject(bar);   // a menu bar that goes takes its hook with it
  EXPECT_EQ(HookHandlerCount(&MenuBarMessageHook), hooksBefore);
}

TEST_F(ToolbarTest, TheChevronCaptionIsTheShortHintWithAmpersandsDoubled) {
  TrpTBCustomToolbar* bar = NewToolbar("Tools", dock_, {});
  bar->SetHint("Under the mouse");   // the toolbar's own hint is never written
  EXPECT_EQ(uitest::FormImageText(bar).find("Under the mouse"), std::string::npos);
  EXPECT_EQ(bar->ChevronItem()->Caption(), "More Buttons");
  EXPECT_FALSE(bar->IsChevronHintStored());
  struct Case {
    const char* hint;
    const char* caption;
    bool stored;
  };
  const Case cases[] = {{"Save & Close|Saves the report, then closes it", "Save && Close", true},
                        {"A&&B", "A&&&&B", true},
                        {"More Buttons|", "More Buttons", false}};
  for (const Case& c : cases) {
    bar->SetChevronHint(c.hint);
    EXPECT_EQ(bar->ChevronHint(), c.hint);
    EXPECT_EQ(bar->ChevronItem()->Caption(), c.caption) << c.hint;
    EXPECT_EQ(bar->IsChevronHintStored(), c.stored) << c.hint;
  }
}

TEST_F(ToolbarTest, ASqueezedBarHidesItsLowestItemsBehindTheChevronWhosePopupListsExactlyThem) {
  TestBar* filler = NewBar("Filler", dock_, 0, 0, 250);
  TrpTBCustomToolbar* bar = NewToolbar("Tools", dock_, {"A", "B", "C", "D", "E", "F"});
  bar->SetDockRow(0);
  bar->SetDockPos(260);
  TrpTBView* view = bar->View();
  auto hiddenAndShown = [&](std::vector<std::string>& Hidden) {
    Hidden.clear();
    Integer shown = 0;
    for (Integer i = 0; i < bar->Items()->Count(); ++i) {
      TrpTBItemViewer* viewer = view->FindViewerOf(bar->Items()->GetItem(i));
      EXPECT_NE(viewer->Placed, viewer->BeyondEdge) << i;
      if (viewer->BeyondEdge) Hidden.push_back(viewer->Item()->Caption());
      else ++shown;
    }
    return shown;
  };
  std::vector<std::string> hidden;
  ASSERT_EQ(bar->EffectiveDockRow(), filler->EffectiveDockRow());
  TSize nc{0, 0};
  bar->GetDockedNCAreaSize(nc);
  EXPECT_EQ(bar->Width(), dock_->ClientWidth() - filler->Width());   // less than its 240 + frame
  EXPECT_GT(hiddenAndShown(hidden), 0);
  ASSERT_FALSE(hidden.empty());
  TrpTBItemViewer* chevron = view->FindViewerOf(bar->ChevronItem());
  EXPECT_TRUE(chevron->Placed);
  EXPECT_TRUE(bar->ChevronItem()->Enabled());
  EXPECT_LE(chevron->Bounds.Right, bar->ClientWidth());
  // Its glyph's first row starts with two set pixels, two pixels in and four down.
  form_->Repaint();
  EXPECT_EQ(driver_->Pixel(bar, chevron->Bounds.Left + 2, 4), ColorToRGB(clBtnText));
  EXPECT_EQ(driver_->Pixel(bar, chevron->Bounds.Left + 4, 4), ColorToRGB(clBtnFace));

  // The chevron's popup lists the hidden items, nothing else.
  TrpTBPopupWindow* popup = bar->ChevronItem()->CreatePopup(view, chevron, false, false, false, TPoint{0, 0}, 0);
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> listed;
  for (Integer i = 0; i < popup->View()->ViewerCount(); ++i)
    if (popup->View()->Viewers(i)->Placed) listed.push_back(popup->View()->Viewers(i)->Item()->Caption());
  EXPECT_EQ(listed, hidden);
  view->ClosePoppedChain();

  // Squeezed to its minimum the bar keeps its top-priority item, its frame and the chevron; one
  // pixel less and it takes a row of its own.
  Integer minLength = 0;
  bar->GetMinShrinkSize(minLength);
  EXPECT_EQ(minLength, 40 + nc.cx + kChevronLength);
  TSize fillerNC{0, 0};
  filler->GetDockedNCAreaSize(fillerNC);
  const Integer room = dock_->ClientWidth() - minLength - fillerNC.cx;
  filler->Base = TSize{room, 20};
  filler->UpdateSize();
  EXPECT_EQ(bar->EffectiveDockRow(), filler->EffectiveDockRow());
  EXPECT_EQ(bar->Width(), minLength);
  EXPECT_EQ(hiddenAndShown(hidden), 1);
  filler->Base = TSize{room + 1, 20};
  filler->UpdateSize();
  EXPECT_EQ(bar->EffectiveDockRow(), filler->EffectiveDockRow() + 1);
  EXPECT_EQ(hiddenAndShown(hidden), 6);

  // Alone in the dock everything shows and the chevron stands nowhere.
  filler->Hide();
  EXPECT_EQ(hiddenAndShown(hidden), 6);
  EXPECT_FALSE(view->FindViewerOf(bar->ChevronItem())->Placed);
}

// The chevron's popup of a bar that shows hints shows the hint of the item under the mouse once the
// hint pause has passed; a bar without ShowHint shows none there.
TEST_F(ToolbarTest, AChevronPopupItemShowsItsHintOnlyWhenTheBarShowsHints) {
  NewBar("Filler", dock_, 0, 0, 250);
  const Integer pause = Application->HintPause();
  Application->SetHintPause(menutest::kStepMs / 2);
  const ScopeExit restore([pause] { Application->SetHintPause(pause); });
  for (const bool showHint : {true, false}) {
    SCOPED_TRACE(showHint ? "ShowHint" : "no ShowHint");
    TrpTBCustomToolbar* bar = NewToolbar(showHint ? "Hinted" : "Plain", dock_, {"A", "B", "C", "D", "E", "F"});
    bar->SetDockRow(0);
    bar->SetDockPos(260);
    bar->SetShowHint(showHint);
    TrpTBView* view = bar->View();
    view->ValidateLayout();
    FixedWidthItem* hidden = nullptr;
    for (Integer i = 0; i < bar->Items()->Count() && hidden == nullptr; ++i)
      if (view->FindViewerOf(ItemOf(bar, i))->BeyondEdge) hidden = ItemOf(bar, i);
    ASSERT_NE(hidden, nullptr);
    hidden->Hint = "Hidden button|Behind the chevron";
    const TRect chevron = view->FindViewerOf(bar->ChevronItem())->Bounds;
    std::string shownText = "(none)";
    const size_t ran = menutest::RunScript(
        {[&] {
           auto* popup = dynamic_cast<TrpTBPopupWindow*>(view->PoppedView()->HostControl());
           ASSERT_NE(popup, nullptr);
           const TRect b = popup->View()->FindViewerOf(hidden)->Bounds;
           user::MoveMouseTo(popup->WindowHandle(), (b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
         },
         [&] {
           THintWindow* hint = Application->HintWindow();
           if (hint != nullptr && hint->HandleAllocated() && IsWindowVisible(hint->WindowHandle())) {
             shownText = hint->Caption();
             EXPECT_EQ(driver_->Pixel(hint, 1, 1), ColorToRGB(clInfoBk));
           }
           user::PressKey(VK_ESCAPE);   // the chevron popup closes
           user::PressKey(VK_ESCAPE);   // menu mode ends
         },
         [] { ADD_FAILURE() << "Escape did not end menu mode"; }},
        [&] {
          user::Click(bar->Handle(), (chevron.Left + chevron.Right) / 2, (chevron.Top + chevron.Bottom) / 2);
          driver_->Settle();
        });
    EXPECT_EQ(ran, 2u);
    EXPECT_EQ(shownText, showHint ? "Hidden button" : "(none)");
    FreeObject(bar);
  }
}

// A separator clicks through: pressed in menu mode it ends the mode and the press reaches the bar's
// window as an ordinary press.
TEST_F(ToolbarTest, APressOnAMenuBarSeparatorInMenuModeReachesTheWindow) {
  TrpTBCustomToolbar* bar = NewToolbar("Menu", nullptr, {"File"});
  auto* separator = new TrpTBSeparatorItem(nullptr);
  bar->Items()->Add(separator);
  bar->Items()->Add(new FixedWidthItem("Edit", 40));
  bar->SetMenuBar(true);
  std::vector<TPoint> presses;
  bar->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) { presses.push_back({X, Y}); };
  const TRect b = bar->View()->FindViewerOf(separator)->Bounds;
  ASSERT_GT(b.Width(), 0);
  const TPoint middle{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
  bar->View()->SetHot(bar->View()->Viewers(0));
  const size_t ran = menutest::RunScript({[&] { user::Click(bar->Handle(), middle.X, middle.Y); },
                                          [] { ADD_FAILURE() << "the press stayed in menu mode"; }},
                                         [&] { bar->View()->EnterMenuMode(0); });
  EXPECT_EQ(ran, 1u);
  EXPECT_EQ(bar->View()->ViewState & vfModalLoop, 0);
  driver_->Settle();
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].X, middle.X);
  EXPECT_EQ(presses[0].Y, middle.Y);
  EXPECT_EQ(ItemOf(bar, 0)->Clicks + ItemOf(bar, 2)->Clicks, 0);
}

TEST_F(ToolbarTest, ADroppedControlGetsAWrapperThatFreesItselfAndLeavesTheControl) {
  struct Case {
    const char* name;
    bool freeControl;   // else the control moves to the form
  };
  for (const Case c : {Case{"moved", false}, Case{"freed", true}}) {
    SCOPED_TRACE(c.name);
    TrpTBCustomToolbar* bar = NewToolbar(std::string("Bar") + c.name, dock_, {"A"});
    auto* button = new TButton(form_);
    button->SetBounds(0, 0, 50, 20);
    const Integer components = form_->ComponentCount();
    button->SetParent(bar);
    TrpTBControlItem* wrapper = bar->FindWrapper(button);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(bar->Items()->Count(), 2);
    EXPECT_EQ(bar->Items()->GetItem(1), wrapper);
    EXPECT_EQ(wrapper->Owner(), form_);
    EXPECT_EQ(form_->ComponentCount(), components + 1);
    const TRect place = bar->ItemRect(wrapper);
    EXPECT_GE(button->Left(), place.Left);
    EXPECT_LE(button->Left() + button->Width(), place.Right);
    if (c.freeControl) {
      FreeObject(button);
    } else {
      button->SetParent(form_);
      EXPECT_EQ(button->Parent(), form_);
      EXPECT_EQ(button->Width(), 50);
    }
    EXPECT_EQ(bar->Items()->Count(), 1);
    EXPECT_EQ(bar->FindWrapper(button), nullptr);
    EXPECT_EQ(form_->ComponentCount(), components - (c.freeControl ? 1 : 0));   // the wrapper is gone
  }
}

TEST_F(ToolbarTest, AltLetterOpensAMenuBarItemBeepsWhenNothingOpensAndLeavesMinusAlone) {
  TrpTBCustomToolbar* bar = NewToolbar("Menu", dock_, {"&File", "&Edit", "&Help"});
  bar->SetMenuBar(true);
  ItemOf(bar, 1)->SetEnabled(false);
  int beeps = 0;
  user::SetBeepListener([&beeps](UINT) { ++beeps; });
  struct Step {
    Word key;
    LRESULT answer;
    int fileClicks;
    int beeps;
  };
  const Step steps[] = {{'f', 1, 1, 0}, {'x', 1, 1, 1}, {'e', 1, 1, 2}, {'-', 0, 1, 2}, {' ', 0, 1, 2}};
  for (const Step& step : steps) {
    EXPECT_EQ(bar->Perform(WM_SYSCOMMAND, SC_KEYMENU, step.key), step.answer) << char(step.key);
    driver_->Settle();
    EXPECT_EQ(ItemOf(bar, 0)->Clicks, step.fileClicks) << char(step.key);
    EXPECT_EQ(beeps, step.beeps) << char(step.key);
  }
  // Typed on the form, Alt+letter reaches the docked menu bar.
  driver_->PressKey('H', {ssAlt});
  EXPECT_EQ(ItemOf(bar, 2)->Clicks, 1);
  user::SetBeepListener(nullptr);
}

// On a form without a menu bar, Alt alone and F10 give the keyboard to the first docked toolbar:
// Right moves along it and Enter clicks; with a menu bar on the form they stay the menu bar's.
TEST_F(ToolbarTest, AltOrF10ReachAPlainToolbarWhenTheFormHasNoMenuBar) {
  TrpTBCustomToolbar* bar = NewToolbar("Tools", dock_, {"Print", "Zoom"});
  form_->SetFocus();
  driver_->Settle();
  for (Word key : {Word(VK_F10), Word(VK_MENU)}) {
    const size_t ran = menutest::RunScript({[] { user::PressKey(VK_RIGHT); }, [] { user::PressKey(VK_RETURN); }},
                                           [this, key] { driver_->PressKey(key); });
    driver_->Settle();
    EXPECT_EQ(ran, 2u) << key;
  }
  EXPECT_EQ(ItemOf(bar, 1)->Clicks, 2);
  TrpTBCustomToolbar* menu = NewToolbar("Menu", dock_, {"&File"});
  menu->SetMenuBar(true);
  driver_->Settle();
  const size_t ran = menutest::RunScript({[] { user::PressKey(VK_RETURN); }}, [this] { driver_->PressKey(VK_F10); });
  driver_->Settle();
  EXPECT_EQ(ran, 1u);
  EXPECT_EQ(ItemOf(menu, 0)->Clicks, 1);
  EXPECT_EQ(ItemOf(bar, 0)->Clicks, 0);
}

// A disabled form's bars take none of the menu keys (the e-mail's send disables the preview while
// it prints and mails): Alt alone enters no menu mode, Alt+letter opens no menu bar item; enabled
// again, the same keys work.
TEST_F(ToolbarTest, TheMenuKeysOpenNothingInADisabledForm) {
  TrpTBCustomToolbar* bar = NewToolbar("Tools", dock_, {"Print", "Zoom"});
  form_->SetFocus();
  driver_->Settle();
  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    EnableWindow(form_->Handle(), enabled);
    const size_t ran = menutest::RunScript({[] { user::PressKey(VK_RETURN); }},
                                           [this] { dock_->Perform(WM_SYSCOMMAND, SC_KEYMENU, 0); });
    driver_->Settle();
    EXPECT_EQ(ran, enabled ? 1u : 0u) << "Alt alone's menu mode";
    EXPECT_EQ(ItemOf(bar, 0)->Clicks, enabled ? 1 : 0);
  }
  TrpTBCustomToolbar* menu = NewToolbar("Menu", dock_, {"&File"});
  menu->SetMenuBar(true);
  driver_->Settle();
  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    EnableWindow(form_->Handle(), enabled);
    EXPECT_EQ(menu->Perform(WM_SYSCOMMAND, SC_KEYMENU, 'f'), enabled ? 1 : 0);
    driver_->Settle();
    EXPECT_EQ(ItemOf(menu, 0)->Clicks, enabled ? 1 : 0);
  }
}

// A close asked of the form while its toolbar's keyboard mode runs (a termination request posts
// WM_CLOSE, the window manager's close WM_SYSCOMMAND SC_CLOSE) ends the mode and waits in the queue:
// the form closes once the loop no longer uses the views a freed form would take with it.
// Dispatched inside the loop, the close freed rtm preview's form under it (SIGTERM with the
// toolbar in that mode: a use after free).
TEST_F(ToolbarTest, ACloseAskedInTheKeyboardModeEndsTheModeAndClosesTheFormAfter) {
  TrpTBCustomToolbar* bar = NewToolbar("Tools", dock_, {"Print", "Zoom"});
  form_->SetFocus();
  driver_->Settle();
  struct Close {
    UINT message;
    WPARAM command;
  } closes[] = {{WM_CLOSE, 0}, {WM_SYSCOMMAND, SC_CLOSE}};
  for (const Close& c : closes) {
    SCOPED_TRACE(c.message);
    form_->SetVisible(true);
    driver_->Settle();
    std::vector<bool> closedInTheMode;
    // A close made inside the mode is refused and ends the mode with Escape, so that the fault fails
    // the test instead of holding it.
    form_->OnClose = [&](TObject*, TCloseAction& Action) {
      closedInTheMode.push_back(GetCapture() == bar->Handle());
      if (!closedInTheMode.back()) return;
      Action = caNone;
      user::PressKey(VK_ESCAPE);
    };
    const HWND form = form_->Handle();
    const size_t ran = menutest::RunScript({[&] { PostMessageA(form, c.message, c.command, 0); }},
                                           [this] { dock_->Perform(WM_SYSCOMMAND, SC_KEYMENU, 0); });
    EXPECT_EQ(ran, 1u);
    EXPECT_TRUE(closedInTheMode.empty()) << "the close was made inside the keyboard mode";
    driver_->Settle();
    EXPECT_EQ(closedInTheMode, std::vector<bool>{false});
    EXPECT_EQ(ItemOf(bar, 0)->Clicks, 0);
  }
}

// The form closed and freed by a handler its toolbar's keyboard mode runs (a timer's, as a close
// that waited for a run's end is made): the release ends the mode and waits in the queue, and the
// form is freed once the loop no longer uses its views.  Dispatched inside the loop, the free
// waited for the loop's own handler to return, and the mode, with nothing left to end it, held the
// preview open (rtm preview after a window manager's Alt+F4 cut its print).
TEST_F(ToolbarTest, AFormFreedInTheKeyboardModeEndsTheModeAndGoesAfter) {
  NewToolbar("Tools", dock_, {"Print", "Zoom"});
  form_->SetFocus();
  driver_->Settle();
  form_->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  const uitest::FreeWatch watch(form_);
  TForm* form = form_;
  const size_t ran = menutest::RunScript({[form] { form->Close(); }, [] {}},
                                         [this] { dock_->Perform(WM_SYSCOMMAND, SC_KEYMENU, 0); });
  EXPECT_EQ(ran, 1u) << "the keyboard mode outlived its form's release";
  EXPECT_FALSE(watch.Freed());
  driver_->Settle();
  EXPECT_TRUE(watch.Freed());
}

// The keyboard loop F10 starts reaches the application's idle handling, as every modal loop does:
// idle work runs inside it (here it presses Right and Enter, as a script's next steps would).  The
// timer's Escape only ends a loop that never reaches it.
TEST_F(ToolbarTest, TheKeyboardLoopRunsTheApplicationsIdleWork) {
  TrpTBCustomToolbar* bar = NewToolbar("Tools", dock_, {"Print", "Zoom"});
  form_->SetFocus();
  driver_->Settle();
  std::vector<Word> keys{VK_RETURN, VK_RIGHT};   // pressed from the back
  const TIdleEvent saved = Application->OnIdle;
  const ScopeExit restore([&] { Application->OnIdle = saved; });
  Application->OnIdle = [&](TObject*, bool& Done) {
    if (GetCapture() != bar->Handle() || keys.empty()) return;   // only inside the bar's loop
    user::PressKey(keys.back());
    keys.pop_back();
    Done = false;
  };
  menutest::RunScript({}, [this] { driver_->PressKey(VK_F10); });
  driver_->Settle();
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(ItemOf(bar, 1)->Clicks, 1);
}

TEST_F(ToolbarTest, KeysOfAnotherActiveFormReachItsBarsAndTheMainFormsShortcutsButNotAnInactiveFormsOnes) {
  TCustomForm* savedMain = Application->MainForm();
  Application->SetMainForm(form_);
  TForm* other = NewForm("Other");
  TForm* third = NewForm("Third");
  TrpTBCustomToolbar* mainBar = NewToolbar("MainBar", nullptr, {"Save"});
  TrpTBCustomToolbar* otherBar = NewToolbar("OtherBar", nullptr, {"Open"}, 40, other);
  TrpTBCustomToolbar* thirdBar = NewToolbar("ThirdBar", nullptr, {"Print"}, 40, third);
  const struct {
    TrpTBCustomToolbar* bar;
    Word key;
    int clicks;
  } cases[] = {{mainBar, 'S', 1}, {otherBar, 'O', 1}, {thirdBar, 'P', 0}};
  for (const auto& c : cases) {
    c.bar->SetProcessShortCuts(true);
    ItemOf(c.bar, 0)->ShortCut = ShortCut(c.key, {ssCtrl});
  }
  other->Show();
  other->SetFocus();
  ASSERT_EQ(Screen->ActiveForm(), other);
  for (const auto& c : cases) {
    driver_->PressKey(c.key, {ssCtrl});
    EXPECT_EQ(ItemOf(c.bar, 0)->Clicks, c.clicks) << c.bar->Name();
  }
  mainBar->SetProcessShortCuts(false);   // without it the key passes the bar by
  driver_->PressKey('S', {ssCtrl});
  EXPECT_EQ(ItemOf(mainBar, 0)->Clicks, 1);
  // Alt+letter in the active form opens its own menu bar, not the main form's.
  TrpTBCustomToolbar* mainMenu = NewToolbar("MainMenu", nullptr, {"&File"});
  TrpTBCustomToolbar* otherMenu = NewToolbar("OtherMenu", nullptr, {"&File"}, 40, other);
  mainMenu->SetMenuBar(true);
  otherMenu->SetMenuBar(true);
  driver_->PressKey('F', {ssAlt});
  EXPECT_EQ(ItemOf(otherMenu, 0)->Clicks, 1);
  EXPECT_EQ(ItemOf(mainMenu, 0)->Clicks, 0);
  Application->SetMainForm(savedMain);
}

TEST_F(ToolbarTest, AFloatingBarWrapsAtItsRightEdgeKeptInItsPositionData) {
  TrpTBCustomToolbar* bar = NewToolbar("Tools", dock_, {"A", "B", "C", "D"});
  bar->SetFloating(true);
  const Integer oneRowWidth = bar->ClientWidth(), oneRowHeight = bar->ClientHeight();
  std::map<std::string, Integer> storage;
  TrpTBReadPositionData read;
  read.ReadIntProc = [&storage](const std::string& Bar, const std::string& Value, Integer Default, void*) {
    const auto found = storage.find(Bar + "." + Value);
    return found != storage.end() ? found->second : Default;
  };
  TrpTBWritePositionData write;
  write.WriteIntProc = [&storage](const std::string& Bar, const std::string& Value, Integer Data, void*) {
    storage[Bar + "." + Value] = Data;
  };
  storage["Tools.FloatRightX"] = 90;
  bar->ReadPositionData(read);
  EXPECT_EQ(bar->FloatingRightX(), 90);
  EXPECT_LT(bar->ClientWidth(), oneRowWidth);
  EXPECT_GT(bar->ClientHeight(), oneRowHeight);
  storage.clear();
  bar->WritePositionData(write);
  EXPECT_EQ(storage, (std::map<std::string, Integer>{{"Tools.FloatRightX", 90}}));
  storage.clear();
  bar->ReadPositionData(read);   // nothing saved: no wrapping
  EXPECT_EQ(bar->FloatingRightX(), 0);
  EXPECT_EQ(bar->ClientWidth(), oneRowWidth);
}

TEST_F(ToolbarTest, AFloatingBarOffersOneSizePerRowCountItsLayoutWrapsTo) {
  TrpTBCustomToolbar* bar = NewToolbar("Tools", dock_, {"A", "B", "C", "D"});
  bar->SetFloating(true);
  std::vector<TSize> sizes;
  bar->GetFloatingSizes(sizes);
  // Four items of 40 pixels: one row of four, two of two, four of one (three a row is two rows too).
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0], (TSize{bar->ClientWidth(), bar->ClientHeight()}));
  EXPECT_EQ(bar->FloatingRightX(), 0) << "measuring leaves the bar as it was";
  for (size_t i = 1; i < sizes.size(); ++i) {
    EXPECT_EQ(sizes[i - 1].cx - sizes[i].cx, 40 * Integer(i == 1 ? 2 : 1)) << i;
    EXPECT_GT(sizes[i].cy, sizes[i - 1].cy) << i;
  }
  for (const TSize size : sizes) {
    bar->SetFloatingRightX(size.cx);
    EXPECT_EQ((TSize{bar->ClientWidth(), bar->ClientHeight()}), size);
  }
}

// An MDI frame, the main form, with a menu bar docked at its top and one MDI child shown.
class MDIMenuBarTest : public ToolbarTest {
 protected:
  MDIMenuBarTest() : frame_(NewForm("Frame", false)), savedMain_(Application->MainForm()) {
    frame_->SetFormStyle(fsMDIForm);
    frame_->SetBounds(0, 0, 500, 400);
    Application->SetMainForm(frame_);
    auto* dock = new TrpTBDock(frame_);
    dock->SetPosition(dpTop);
    dock->SetParent(frame_);
    bar_ = NewToolbar("Menu", dock, {"&File", "&Edit"}, 40, frame_);
    bar_->SetMenuBar(true);
    frame_->Show();
    child_ = NewForm("Child", false);
    child_->SetFormStyle(fsMDIChild);
    child_->SetBounds(10, 10, 200, 150);
    child_->Show();
  }
  ~MDIMenuBarTest() override {
    FreeObject(child_);   // before its frame, whose MDI client holds its window
    Application->SetMainForm(savedMain_);
  }
  TrpTBCustomItem* Button(TrpTBMDICommand Command) { return bar_->WindowButtonsItem()->GetItem(Integer(Command)); }

  TForm* frame_;
  TCustomForm* savedMain_;
  TrpTBCustomToolbar* bar_ = nullptr;
  TForm* child_ = nullptr;
};

TEST_F(MDIMenuBarTest, AMaximisedChildPutsItsSystemMenuFirstAndItsWindowButtonsLastOnTheMenuBar) {
  EXPECT_EQ(bar_->WindowButtonsItem(), nullptr);
  EXPECT_EQ(bar_->LeadingItem(), nullptr);
  const struct {
    TrpTBMDICommand button;
    bool byMouse;   // a real click on the bar, else the item's Click
    bool iconic;
  } cases[] = {{mdcRestore, true, false}, {mdcMinimize, false, true}};
  for (const auto& c : cases) {
    ShowWindow(child_->Handle(), SW_SHOWMAXIMIZED);
    ASSERT_NE(bar_->WindowButtonsItem(), nullptr);
    TrpTBView* view = bar_->View();
    EXPECT_EQ(view->Viewers(0)->Item(), bar_->LeadingItem());
    EXPECT_EQ(view->Viewers(1)->Item(), bar_->Items()->GetItem(0));
    const TRect edit = view->FindViewerOf(bar_->Items()->GetItem(1))->Bounds;
    for (TrpTBMDICommand command : {mdcMinimize, mdcRestore, mdcClose}) {
      TrpTBItemViewer* viewer = view->FindViewerOf(Button(command));
      ASSERT_NE(viewer, nullptr);
      EXPECT_TRUE(viewer->Placed);
      EXPECT_GE(viewer->Bounds.Left, edit.Right) << "after the bar's own items";
    }
    if (c.byMouse) {
      const TRect r = view->FindViewerOf(Button(c.button))->Bounds;
      driver_->ClickAt(bar_, TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    } else {
      Button(c.button)->Click();
      EXPECT_NE(bar_->WindowButtonsItem(), nullptr) << "the clicked item outlives its click";
    }
    Application->ProcessMessages();
    EXPECT_FALSE(IsZoomed(child_->Handle()));
    EXPECT_EQ(bool(IsIconic(child_->Handle())), c.iconic);
    EXPECT_EQ(bar_->WindowButtonsItem(), nullptr) << "gone with the maximised state";
    EXPECT_EQ(bar_->LeadingItem(), nullptr);
  }

  // The system menu offers the same commands; a child that goes takes the items with it.
  ShowWindow(child_->Handle(), SW_SHOWMAXIMIZED);
  TrpTBCustomItem* menu = bar_->LeadingItem();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> captions;
  for (Integer i = 0; i < menu->Count(); ++i) captions.push_back(menu->GetItem(i)->Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"&Restore", "Mi&nimize", "&Close"}));
  FreeObject(child_);
  child_ = nullptr;
  EXPECT_EQ(bar_->WindowButtonsItem(), nullptr);
  EXPECT_EQ(bar_->LeadingItem(), nullptr);
}

TEST_F(MDIMenuBarTest, AltKeysTypedInTheMDIClientGoToTheMainFormsMenuBar) {
  HWND client = frame_->ClientHandle(), inside = child_->Handle();
  const struct {
    const char* what;
    HWND to;
    UINT message;
    WPARAM key;
    WPARAM removed;
    bool capture;
    bool redirected;
  } cases[] = {
      {"letter to the client", client, WM_SYSCHAR, 'f', PM_REMOVE, false, true},
      {"minus inside the client", inside, WM_SYSCHAR, '-', PM_REMOVE, false, true},
      {"letter inside the client", inside, WM_SYSCHAR, 'f', PM_REMOVE, false, false},
      {"only peeked", client, WM_SYSCHAR, 'f', PM_NOREMOVE, false, false},
      {"while the mouse is captured", client, WM_SYSCHAR, 'f', PM_REMOVE, true, false},
      {"a plain character", client, WM_CHAR, 'f', PM_REMOVE, false, false},
  };
  for (const auto& c : cases) {
    if (c.capture) SetCapture(inside);
    MSG msg{c.to, c.message, c.key, 0, 0, TPoint{0, 0}};
    MenuBarMessageHook(hcGetMessage, nullptr, c.removed, reinterpret_cast<LPARAM>(&msg));
    EXPECT_EQ(msg.hwnd, c.redirected ? frame_->Handle() : c.to) << c.what;
    if (c.capture) ReleaseCapture();
  }
}

}  // namespace
}  // namespace dockingtest
