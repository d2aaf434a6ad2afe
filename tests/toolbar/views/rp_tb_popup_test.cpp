// Popup placement by table, and popup menus under the menu loop with input scripted on the
// headless display (menu_script.h): hovering and keys, hints inside menus, and the accessibility
// events of a menu session.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/runtime/scope_exit.h"
#include "platform/os/system/registry.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/hint_window.h"
#include "platform/ui/graphics/colors.h"
#include "platform/user/input/input_events.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/timers.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/sound.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/window_pos.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "tests/toolbar/views/menu_script.h"
#include "toolbar/support/rp_tb_anim.h"
#include "toolbar/support/rp_tb_win_events.h"
#include "toolbar/views/rp_tb_modal_handler.h"
#include "toolbar/views/rp_tb_popup_menu.h"
#include "toolbar/views/rp_tb_popup_placement.h"
#include "toolbar/views/rp_tb_popup_window.h"

namespace {

// --- placement ---

TEST(PopupPlacement, EdgeCasesOfTheMonitor) {
  // What the popup opens from. kNone passes a null view to PlacePopup; kMenu stands for a view
  // that isn't a toolbar, and kVerticalBar for a toolbar with a vertical axis.
  enum Upper { kNone, kBar, kVerticalBar, kMenu };
  struct Case {
    const char* name;
    Upper upper;
    bool submenu;
    Byte alignment;
    bool opposite;
    TRect item;
    // The position to start from. PlacePopup corrects it in place, so the same X and Y fields
    // carry the proposal in and the result out.
    TPoint proposal;
    TPoint size;
    TPoint expected;
    Byte slide;
    bool flipped;
  };
  // The monitor is 1024 x 768. For the drop-down near the bottom, 720 + 200 passes 768, so it ends
  // at its button's top: 700 - 200 = 500. The popup 760 high fits neither under nor over its
  // button, so it goes beside it, at 980 - 100 = 880, and moves up to 768 - 760 = 8.
  const Case cases[] = {
      {"left-aligned near the right edge opens left of the point", kNone, false, kPopupAlignLeft, false,
       {1000, 100, 1000, 100}, {1000, 100}, {100, 200}, {900, 100}, kSlideDown | kSlideLeft, false},
      {"right-aligned near the left edge opens right of the point", kNone, false, kPopupAlignRight, false,
       {20, 100, 20, 100}, {-80, 100}, {100, 200}, {20, 100}, kSlideDown | kSlideRight, false},
      {"centred near the right edge stops at the edge", kNone, false, kPopupAlignCenter, false,
       {1000, 100, 1000, 100}, {950, 100}, {100, 200}, {924, 100}, kSlideDown, false},
      {"at a point near the bottom opens above it", kNone, false, kPopupAlignLeft, false, {300, 700, 300, 700},
       {300, 700}, {100, 200}, {300, 500}, kSlideUp | kSlideRight, false},
      {"a drop-down near the bottom opens above its button", kBar, false, kPopupAlignLeft, false,
       {100, 700, 150, 720}, {100, 720}, {100, 200}, {100, 500}, kSlideUp, false},
      {"overlapping everywhere it moves beside the button", kBar, false, kPopupAlignLeft, false,
       {980, 300, 1010, 320}, {980, 320}, {100, 760}, {880, 8}, kSlideLeft, false},
      {"beside the button it stays inside the left edge", kBar, false, kPopupAlignLeft, false, {10, 300, 40, 320},
       {10, 320}, {1000, 760}, {0, 8}, 0, false},
      {"a vertical bar's drop-down opens right of its button", kVerticalBar, false, kPopupAlignLeft, false,
       {0, 100, 30, 120}, {-100, 100}, {100, 200}, {30, 100}, kSlideRight, false},
      {"a submenu that does not fit right opens left, flipped", kMenu, true, kPopupAlignLeft, false,
       {900, 100, 1000, 120}, {997, 97}, {100, 200}, {803, 97}, kSlideLeft, true},
      {"below a flipped menu a submenu tries the left first", kMenu, true, kPopupAlignLeft, true,
       {300, 100, 400, 120}, {397, 97}, {100, 200}, {203, 97}, kSlideLeft, true},
      {"... and goes right again when the left does not fit", kMenu, true, kPopupAlignLeft, true,
       {50, 100, 150, 120}, {147, 97}, {100, 200}, {147, 97}, kSlideRight, false},
      {"a submenu near the bottom ends where its item ends", kMenu, true, kPopupAlignLeft, false,
       {300, 700, 400, 720}, {397, 697}, {100, 200}, {397, 523}, kSlideRight, false},
  };
  // The root can stay empty: the sizes and positions are all given in the record, and the view is
  // there for its kind and axis.
  TrpTBRootItem root(nullptr);
  for (const Case& c : cases) {
    TrpTBView bar(nullptr, nullptr, &root, nullptr, c.upper != kMenu, false, false);
    if (c.upper == kVerticalBar) bar.Axis = vaVertical;
    TrpTBPopupPositionRec p;
    p.AsSubmenu = c.submenu;
    p.Alignment = c.alignment;
    p.Opposite = c.opposite;
    p.MonitorBounds = TRect{0, 0, 1024, 768};
    p.ItemRect = c.item;
    // A submenu overlaps its item by this border. On the right it starts at 1000 - 3 = 997;
    // flipped to the left it starts at 900 + 3 - 100 = 803. Near the bottom it ends 3 pixels below
    // its item: 720 + 3 - 200 = 523.
    p.BorderSize = TPoint{3, 3};
    p.X = c.proposal.X;
    p.Y = c.proposal.Y;
    p.Width = c.size.X;
    p.Height = c.size.Y;
    // Starts as the opposite of the expected value, so a call that leaves the flag unset fails the
    // case.
    bool flipped = !c.flipped;
    PlacePopup(c.upper == kNone ? nullptr : &bar, p, flipped);
    EXPECT_EQ(p.X, c.expected.X) << c.name;
    EXPECT_EQ(p.Y, c.expected.Y) << c.name;
    EXPECT_EQ(p.SlideFlags, c.slide) << c.name;
    EXPECT_EQ(flipped, c.flipped) << c.name;
  }
}

// --- menus under the loop ---

// An item that opens a submenu of its subitems and remembers its last popup window.
class MenuItem : public TrpTBCustomItem {
 public:
  // The click handler captures this, so the item has to stay at its address for as long as it can
  // be clicked.
  explicit MenuItem(const std::string& Caption, bool Submenu = false) : TrpTBCustomItem(nullptr) {
    SetCaption(Caption);
    if (Submenu) SetItemStyle(ItemStyle() | tsSubmenu);
    OnClick = uitest::NotifyEvent([this](TObject*) { ++clicks; });
  }
  // Creation is left to the base class; the override only notes the window, which is how a script
  // finds the popup from inside the loop.
  TrpTBPopupWindow* CreatePopup(TrpTBView* UpperView, TrpTBItemViewer* UpperViewer, bool AsSubmenu, bool SelectFirst,
                                bool DesignMode, TPoint ScreenPoint, Byte Alignment) override {
    popup = TrpTBCustomItem::CreatePopup(UpperView, UpperViewer, AsSubmenu, SelectFirst, DesignMode, ScreenPoint,
                                         Alignment);
    return popup;
  }
  // Not owned, and not cleared when the window goes. It is null until the first opening and
  // afterwards may point to a closed popup, so it is to be used only while that popup is open.
  TrpTBPopupWindow* popup = nullptr;
  int clicks = 0;
};

using menutest::kStepMs;
using menutest::RunScript;

class PopupMenuTest : public uitest::UiTest {
 protected:
  // menu_ is itself an item with a submenu, so opening it goes through the same CreatePopup
  // override as "More". The items stand at the indexes 0 "Open", 1 "More" and 2 "Exit", which some
  // tests use directly.
  PopupMenuTest() : menu_("(root)", true), more_(nullptr), first_(nullptr) {
    SystemParametersInfoA(SPI_SETMENUANIMATION, 0, nullptr, 0);   // shown at once: the loop is what is tested
    menu_.Add(new MenuItem("Open"));
    more_ = new MenuItem("More", true);
    menu_.Add(more_);
    first_ = new MenuItem("First");
    more_->Add(first_);
    menu_.Add(new MenuItem("Exit"));
    form_ = NewForm("Under");
    form_->SetBounds(0, 0, 300, 200);
    driver_->Settle();
    // Away from where the menu opens: a pointer left over an item by an earlier test would make
    // the first move onto that item no move at all.
    user::MoveMouseTo(form_->Handle(), 10, 10);
    driver_->Settle();
  }
  // Turns the animation on again whatever it was before. This setting travels in the pointer
  // argument itself, hence the cast of 1.
  ~PopupMenuTest() override { SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<void*>(1), 0); }

  // Runs the menu at (500, 300) with Steps run every kStepMs from inside its loop; answers how
  // many steps ran.
  size_t Run(std::vector<std::function<void()>> Steps, bool TrackRightButton = false) {
    // The call returns when the menu loop has ended. A script usually closes with a step that
    // reports a failure, so the number of steps run shows which step ended the loop.
    return RunScript(std::move(Steps), [&] { menu_.PopupMenuAt(500, 300, TrackRightButton, kPopupAlignLeft); });
  }
  // The point is in the window's own coordinates, as the viewers' bounds are, and the first viewer
  // with the caption wins. An unknown caption is reported and answered with (0, 0), so the script
  // goes on instead of hanging in the loop.
  static TPoint Middle(TrpTBPopupWindow* Window, const std::string& Caption) {
    TrpTBView* view = Window->View();
    for (Integer i = 0; i < view->ViewerCount(); ++i) {
      const TRect& b = view->Viewers(i)->Bounds;
      if (view->Viewers(i)->Item()->Caption() == Caption) return TPoint{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    }
    ADD_FAILURE() << "no viewer " << Caption;
    return TPoint{0, 0};
  }
  static void MoveTo(TrpTBPopupWindow* Window, const std::string& Caption) {
    const TPoint p = Middle(Window, Caption);
    user::MoveMouseTo(Window->WindowHandle(), p.X, p.Y);
  }
  // The menu must already be laid out, since the point comes from the viewers' current bounds; the
  // click goes to the window that is passed in.
  static void ClickOn(TrpTBPopupWindow* Window, const std::string& Caption) {
    const TPoint p = Middle(Window, Caption);
    user::Click(Window->WindowHandle(), p.X, p.Y);
  }

  // The top item is a member, and the two pointers below refer to items added under it, so they
  // are valid for the fixture's whole life.
  MenuItem menu_;
  MenuItem* more_;
  MenuItem* first_;
  TForm* form_ = nullptr;
};

// The second step already needs the open submenu, so the script works only while kStepMs is longer
// than the menu show delay.
TEST_F(PopupMenuTest, HoverOpensTheSubmenuAfterTheDelayAndTheClickRunsAfterTheLoop) {
  UInt64 hoverAt = 0, openedAt = 0;
  const size_t ran = Run({[&] {
                            hoverAt = GetTickCount64();
                            MoveTo(menu_.popup, "More");
                          },
                          [&] {
                            // A failed ASSERT inside a step leaves only that lambda. The loop goes
                            // on with the next step, so the later steps must still cope or end the
                            // menu.
                            ASSERT_NE(more_->popup, nullptr);
                            ASSERT_EQ(menu_.popup->View()->PoppedView(), more_->popup->View());
                            openedAt = GetTickCount64();
                            MoveTo(more_->popup, "First");
                            ClickOn(more_->popup, "First");
                          },
                          [&] { ADD_FAILURE() << "the click did not end the loop"; }});
  EXPECT_EQ(ran, 2u);
  // The time is taken when the submenu is first seen, not when it opened, so this is only a rough
  // check: a step length under 400 would fail it.
  EXPECT_GE(openedAt - hoverAt, 400u);
  EXPECT_EQ(first_->clicks, 0);   // queued: the loop never clicks
  // Handles what the loop left queued; the click arrives only here, once the menu is gone.
  driver_->Settle();
  EXPECT_EQ(first_->clicks, 1);
}

// Leaving the open submenu's item arms the close timer (the menu show delay); coming back to the
// item, or entering the submenu itself, before it fires keeps the submenu open.
TEST_F(PopupMenuTest, LeavingTheSubmenuItemClosesItAfterTheDelayUnlessTheMouseComesBack) {
  // Reads the popped view afresh at each call, because it changes between the steps and becomes
  // null when the submenu closes.
  auto popped = [&] { return menu_.popup->View()->PoppedView(); };
  const size_t ran = Run({[&] { MoveTo(menu_.popup, "More"); },
                          [&] {
                            ASSERT_NE(more_->popup, nullptr);
                            ASSERT_EQ(popped(), more_->popup->View());
                            MoveTo(menu_.popup, "Exit");
                            EXPECT_EQ(popped(), more_->popup->View());   // not at once
                            MoveTo(menu_.popup, "More");
                          },
                          [&] {
                            ASSERT_EQ(popped(), more_->popup->View()) << "came back before the delay";
                            MoveTo(menu_.popup, "Exit");
                            // The move to "Exit" arms the timer and the move into the submenu
                            // follows within the same step, so the delay has no time to pass. The
                            // next step finds "More" hot again, not "Exit".
                            MoveTo(more_->popup, "First");
                          },
                          [&] {
                            ASSERT_EQ(popped(), more_->popup->View()) << "entered the submenu before the delay";
                            EXPECT_EQ(menu_.popup->View()->HotViewer()->Item(), more_);
                            // Here nothing brings the mouse back, so a whole step passes and the
                            // timer fires.
                            MoveTo(menu_.popup, "Exit");
                          },
                          [&] {
                            EXPECT_EQ(popped(), nullptr) << "stayed away past the delay";
                            EXPECT_EQ(menu_.popup->View()->HotViewer()->Item()->Caption(), "Exit");
                            user::PressKey(VK_ESCAPE);
                          },
                          [] { ADD_FAILURE() << "Escape did not end the loop"; }});
  EXPECT_EQ(ran, 5u);
}

// Three steps run: the first Escape closes the submenu, the second the top menu. Were one Escape
// to close both, the count would be 2.
TEST_F(PopupMenuTest, EscapeClosesOneLevelAtATime) {
  const size_t ran = Run({[&] { MoveTo(menu_.popup, "More"); },
                          [&] {
                            ASSERT_NE(menu_.popup->View()->PoppedView(), nullptr);
                            EXPECT_TRUE(ForegroundLocked());   // no other window takes the foreground now
                            user::PressKey(VK_ESCAPE);
                          },
                          [&] {
                            EXPECT_EQ(menu_.popup->View()->PoppedView(), nullptr);   // only the submenu closed
                            user::PressKey(VK_ESCAPE);
                          },
                          [&] { ADD_FAILURE() << "Escape on the top menu did not end the loop"; }});
  EXPECT_EQ(ran, 3u);
  // The lock seen inside the loop has to be released with it, or other windows could not come to
  // the front after the menu.
  EXPECT_FALSE(ForegroundLocked());
}

// With nothing hot at first, the first Down reaches "Open" and the second "More". Right then acts
// on "More", and after Left it is still the hot item.
TEST_F(PopupMenuTest, RightOpensTheHotSubmenuWithItsFirstItemAndLeftClosesIt) {
  const size_t ran = Run({[] {
                            user::PressKey(VK_DOWN);
                            user::PressKey(VK_DOWN);
                            user::PressKey(VK_RIGHT);
                          },
                          [&] {
                            ASSERT_EQ(menu_.popup->View()->PoppedView(), more_->popup->View());
                            ASSERT_NE(more_->popup->View()->HotViewer(), nullptr);
                            EXPECT_EQ(more_->popup->View()->HotViewer()->Item(), first_);
                            user::PressKey(VK_LEFT);
                          },
                          [&] {
                            EXPECT_EQ(menu_.popup->View()->PoppedView(), nullptr);
                            EXPECT_EQ(menu_.popup->View()->HotViewer()->Item(), more_);
                            user::PressKey(VK_ESCAPE);
                          },
                          [] { ADD_FAILURE() << "Escape did not end the loop"; }});
  EXPECT_EQ(ran, 3u);
}

// Sounds the user assigned: "MenuPopup" as a menu shows, "MenuCommand" for a click chosen in it.
TEST_F(PopupMenuTest, AssignedMenuSoundsPlayAsTheMenuShowsAndForItsClick) {
  // The sound settings are written to a temporary folder that takes the registry's place, so the
  // user's own scheme is neither read nor changed.
  TempFolder registry;
  SetRegistryFolder(registry.Path());
  for (const char* event : {"MenuPopup", "MenuCommand"}) {
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, std::string("AppEvents\\Schemes\\Apps\\.Default\\") + event + "\\.Current",
                   KEY_ALL_ACCESS, key);
    const std::string file = std::string(event) + ".wav";
    // The length of REG_SZ data includes the terminating zero, hence the 1 added to the size.
    RegSetValueEx(key, "", REG_SZ, file.c_str(), static_cast<DWORD>(file.size() + 1));
    RegCloseKey(key);
  }
  std::vector<std::string> played;
  // Replaces the sound output with a recorder. A sound asked for by anything but an alias gets a
  // suffix, so it would fail the comparison below.
  user::SetSoundOutput([&](const std::string& File, DWORD Flags) {
    played.push_back(File + ((Flags & SND_ALIAS) != 0 ? "" : " (not an alias)"));
    return true;
  });
  Run({[&] { ClickOn(menu_.popup, "Open"); }});
  // The recorder holds a reference to played, so it is taken out before that vector goes out of
  // scope.
  user::SetSoundOutput({});
  SetRegistryFolder("");
  EXPECT_EQ(played, (std::vector<std::string>{"MenuPopup.wav", "MenuCommand.wav"}));
}

// F1 ends the loop with the hot item's help context, which goes to the application's help; a form
// with the help border icon asks for it as a pop-up topic.
TEST_F(PopupMenuTest, F1AsksTheApplicationForTheHotItemsHelp) {
  // "More" is the second item, so the two Downs in the script make it the hot one whose context is
  // asked for.
  more_->HelpContext = 42;
  for (const bool helpIcon : {false, true}) {
    TBorderIcons icons = form_->BorderIcons();
    if (helpIcon) icons.Include(biHelp);
    else icons.Exclude(biHelp);
    // The icons are changed in a copy and set again as a whole. Both rounds use the same form, so
    // the second adds what the first took out.
    form_->SetBorderIcons(icons);
    std::vector<std::string> asked;
    Application->OnHelp = [&](Word Command, std::intptr_t Data, bool&) {
      asked.push_back(std::to_string(Command) + ":" + std::to_string(Data));
      return true;
    };
    // The last step is a way out: if F1 doesn't end the loop, the failure is reported and Escape
    // closes the menu, so the test doesn't hang.
    Run({[&] {
           user::PressKey(VK_DOWN);
           user::PressKey(VK_DOWN);
         },
         [&] { user::PressKey(VK_F1); },
         [] { ADD_FAILURE() << "F1 did not end the loop"; }, [] { user::PressKey(VK_ESCAPE); }});
    // Cleared in each round, because the handler refers to this round's asked.
    Application->OnHelp = nullptr;
    // The context 42 is the same both times and only the command differs: 8 with the help icon, 1
    // without. One entry means that help is asked for once.
    EXPECT_EQ(asked, std::vector<std::string>{helpIcon ? "8:42" : "1:42"});
  }
}

TEST_F(PopupMenuTest, AClickOutsideEndsTheLoopAndReachesTheWindowUnderIt) {
  int formClicks = 0;
  form_->OnClick = uitest::NotifyEvent([&](TObject*) { ++formClicks; });
  // The form covers (0, 0) to (300, 200) and the menu opens at (500, 300), so this point lies on
  // the form and outside the menu.
  const size_t ran = Run({[&] { user::Click(form_->Handle(), 50, 50); },
                          [&] { ADD_FAILURE() << "the click outside did not end the loop"; }});
  EXPECT_EQ(ran, 1u);
  // The form gets the click after the loop has ended, so it is counted only once the remaining
  // messages are handled.
  driver_->Settle();
  EXPECT_EQ(formClicks, 1);
  EXPECT_EQ(first_->clicks, 0);
}

// Only the release is injected, with no press before it. That is what a context menu opened by a
// right press sees when the button comes up, and it must not close the menu.
TEST_F(PopupMenuTest, ARightButtonReleaseOutsideKeepsAContextMenuOpen) {
  const size_t ran = Run({[&] {
                            user::MoveMouseTo(form_->Handle(), 50, 50);
                            user::InjectMouseButton(user::MouseButton::Right, false);
                          },
                          [&] {
                            EXPECT_TRUE(IsWindowVisible(menu_.popup->WindowHandle()));
                            user::PressKey(VK_ESCAPE);
                          },
                          [&] { ADD_FAILURE() << "Escape did not end the loop"; }},
                         true);
  EXPECT_EQ(ran, 2u);
}

// The loop takes the quit message to end itself, so it has to post it again for the loops outside,
// with the exit code 7 intact.
TEST_F(PopupMenuTest, AQuitMessageEndsTheLoopAndIsPostedAgain) {
  const size_t ran = Run({[] { PostQuitMessage(7); }, [&] { ADD_FAILURE() << "the quit did not end the loop"; }});
  EXPECT_EQ(ran, 1u);
  MSG quit{};
  // Takes the message off the queue as well as checking it; left there, it would end the next
  // message loop on this thread.
  ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 7u);
}

// With "First" and the 80 added items the submenu is taller than the screen, so its height is cut
// to the screen's and the rest is reached by scrolling.
TEST_F(PopupMenuTest, ATallMenuIsAsTallAsTheMonitorAndScrolls) {
  for (int i = 0; i < 80; ++i) more_->Add(new MenuItem("Item " + std::to_string(i)));
  Run({[&] { MoveTo(menu_.popup, "More"); },
       [&] {
         ASSERT_NE(more_->popup, nullptr);
         EXPECT_EQ(more_->popup->Height(), GetSystemMetrics(SM_CYSCREEN));
         EXPECT_TRUE(more_->popup->View()->DownArrowShown);
         // One Escape for each open level, so both the submenu and the top menu close within this
         // step.
         user::PressKey(VK_ESCAPE);
         user::PressKey(VK_ESCAPE);
       }});
}

TEST_F(PopupMenuTest, SpaceInMenuModeEndsItAndSendsKeyMenuToTheActiveWindow) {
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  // The original procedure is kept both to pass on the other messages and to be put back before
  // commands goes out of scope.
  const TWndMethod formProc = form_->WindowProc;
  form_->WindowProc = [&](TMessage& Message) {
    // The command is recorded and not passed on, so the window's system menu doesn't open and
    // start a loop of its own.
    if (Message.Msg == WM_SYSCOMMAND) commands.emplace_back(Message.WParam, Message.LParam);
    else formProc(Message);
  };
  // The key command goes to the active window, so the form is made active before menu mode starts.
  SetActiveWindow(form_->Handle());
  TrpTBView bar(nullptr, nullptr, &menu_, form_, true, false, false);
  bar.SetHot(bar.Viewers(0));
  // EnterMenuMode runs the loop and returns after Space has ended it. The bar must by then have
  // left the modal state and dropped its hot item, as checked below.
  const size_t ran = RunScript({[] { user::PressKey(VK_SPACE); }, [] { ADD_FAILURE() << "Space did not end it"; }},
                               [&] { bar.EnterMenuMode(0); });
  form_->WindowProc = formProc;
  EXPECT_EQ(ran, 1u);
  EXPECT_EQ(commands, (std::vector<std::pair<WPARAM, LPARAM>>{{SC_KEYMENU, ' '}}));
  EXPECT_EQ(bar.ViewState & vfModalLoop, 0);
  EXPECT_EQ(bar.HotViewer(), nullptr);
}

TEST_F(PopupMenuTest, MenuAnimationRevealsThePopupAndStopsWithIt) {
  // Undoes what the fixture's constructor switched off, as this test needs the animation.
  SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<void*>(1), 0);
  const size_t ran = Run({[&] {
                            EXPECT_TRUE(IsWindowVisible(menu_.popup->WindowHandle()));
                            user::PressKey(VK_ESCAPE);
                          },
                          [] { ADD_FAILURE() << "Escape did not end the loop"; }});
  EXPECT_EQ(ran, 1u);
  // Escape may come while the reveal is still running. A reveal that outlived the popup would go
  // on working on a destroyed window.
  EXPECT_FALSE(MenuAnimationRunning());   // the popup's destruction stopped whatever still ran
}

TEST_F(PopupMenuTest, ThePopupMenuComponentFiresOnPopupAndShowsItsItems) {
  TrpTBPopupMenu popupMenu(nullptr);
  auto* item = new MenuItem("Only");
  popupMenu.Items()->Add(item);
  int popups = 0;
  popupMenu.OnPopup = uitest::NotifyEvent([&](TObject* Sender) {
    EXPECT_EQ(Sender, &popupMenu);
    ++popups;
  });
  // Down makes the single item hot and Return chooses it. The click is queued like any other, so
  // it is counted only after Settle.
  const size_t ran = RunScript({[] { user::PressKey(VK_DOWN); }, [] { user::PressKey(VK_RETURN); },
                                [] { ADD_FAILURE() << "Return did not choose"; }},
                               [&] { popupMenu.Popup(400, 200); });
  EXPECT_EQ(ran, 2u);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(popupMenu.PopupPoint().X, 400);
  driver_->Settle();
  EXPECT_EQ(item->clicks, 1);
}


// The accessibility events of scripted menu sessions, in order: the loop's start, each popup's
// start, focus on every hot item (child 1 + the accessible items before it), each popup's end
// with focus back on the menu it opened from, the loop's end, and focus back on the window that
// has the keys (child 0: the window itself).
std::vector<std::string>* recordedEvents = nullptr;
// The hook is a plain function without a context argument, so it writes through the global
// pointer, which must be set for as long as the hook is installed. An unexpected event is recorded
// by its number, so it spoils the comparison instead of passing unnoticed.
void RecordWinEvent(DWORD Event, HWND, LONG, LONG Child) {
  switch (Event) {
    case EVENT_SYSTEM_MENUSTART: recordedEvents->push_back("menu start"); return;
    case EVENT_SYSTEM_MENUEND: recordedEvents->push_back("menu end"); return;
    case EVENT_SYSTEM_MENUPOPUPSTART: recordedEvents->push_back("popup start"); return;
    case EVENT_SYSTEM_MENUPOPUPEND: recordedEvents->push_back("popup end"); return;
    case EVENT_OBJECT_FOCUS: recordedEvents->push_back("focus " + std::to_string(Child)); return;
    default: recordedEvents->push_back("event " + std::to_string(Event));
  }
}

TEST_F(PopupMenuTest, AMenuSessionAnnouncesItsStartPopupsFocusAndEnd) {
  struct Case {
    std::vector<Word> keys;
    std::vector<std::string> events;
  };
  // In the first case Down twice gives "focus 1" and "focus 2". In the second, Right opens the
  // submenu, whose own first item is again "focus 1"; each Escape then gives one "popup end".
  const Case cases[] = {
      {{VK_DOWN, VK_DOWN, VK_ESCAPE},
       {"menu start", "popup start", "focus 1", "focus 2", "popup end", "menu end", "focus 0"}},
      // The submenu opens with its first item focused; closing it gives focus back to "More".
      {{VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE},
       {"menu start", "popup start", "focus 1", "focus 2", "popup start", "focus 1", "popup end", "focus 2",
        "popup end", "menu end", "focus 0"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> events;
    recordedEvents = &events;
    // Installed only after the pointer is set, and removed before the pointer is cleared, so no
    // event meets a null pointer.
    SetNotifyWinEventEntry(&RecordWinEvent);
    std::vector<std::function<void()>> steps;
    // Each step holds its own copy of the key, since it runs long after the loop variable is gone.
    for (Word key : c.keys) steps.push_back([key] { user::PressKey(key); });
    steps.push_back([] { ADD_FAILURE() << "the last Escape did not end the loop"; });
    const size_t ran = Run(std::move(steps));
    SetNotifyWinEventEntry(nullptr);
    recordedEvents = nullptr;
    // The last key ends the loop, so the failing step added after the keys is not counted.
    EXPECT_EQ(ran, c.keys.size());
    EXPECT_EQ(events, c.events) << c.keys.size() << " keys";
  }
}

// A hot item that asks for its hint shows it in the hint window once the hint pause has passed;
// one that does not ask shows none.
TEST_F(PopupMenuTest, AnItemWithShowHintShowsItsHintInsideTheMenu) {
  TrpTBCustomItem* open = menu_.GetItem(0);
  // The part before the bar is shown in the hint window; the part after it becomes the
  // application's status hint.
  open->Hint = "Opens a file|Opens a payroll file";
  open->SetOptions(open->Options() + TrpTBItemOptions{tboShowHint});
  // "Exit" gets a text but not the option, so the missing hint in the second step is due to the
  // option and not to an empty text.
  menu_.GetItem(2)->Hint = "Leaves";
  // The hint window may not exist yet or may have no handle, so both are checked before its
  // visibility is asked for.
  auto hintShown = [] {
    THintWindow* hint = Application->HintWindow();
    return hint != nullptr && hint->HandleAllocated() && IsWindowVisible(hint->WindowHandle());
  };
  const Integer pause = Application->HintPause();
  // Half a step, so the pause is over by the time the next step looks for the hint.
  Application->SetHintPause(kStepMs / 2);
  // The former pause is copied into the guard and set again however the test ends, since the
  // application object is shared with other tests.
  const ScopeExit restore([pause] { Application->SetHintPause(pause); });
  const size_t ran = Run({[&] { MoveTo(menu_.popup, "Exit"); },
                          [&] {
                            EXPECT_FALSE(hintShown());
                            MoveTo(menu_.popup, "Open");
                          },
                          [&] {
                            ASSERT_TRUE(hintShown());
                            THintWindow* hint = Application->HintWindow();
                            EXPECT_EQ(hint->Caption(), "Opens a file");
                            EXPECT_EQ(driver_->Pixel(hint, 1, 1), ColorToRGB(clInfoBk));
                            EXPECT_EQ(Application->Hint(), "Opens a payroll file");   // the status hint
                            user::PressKey(VK_ESCAPE);
                          },
                          [] { ADD_FAILURE() << "Escape did not end the loop"; }});
  EXPECT_EQ(ran, 3u);
}

}  // namespace
