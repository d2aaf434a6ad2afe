// The theme manager with the logging fake provider: cached handles per type, class lists,
// WM_THEMECHANGED, and notificators that free each other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "platform/ui/forms/application.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_styles.h"
#include "tests/controls/foundation/foundation_test_support.h"
#include "tests/support/shims/fake_theme_provider.h"

namespace {

using fakes::CallLog;
using fakes::LogLines;
using foundationtest::ScopedUnits;

// Runs the theme manager on top of a fake provider that writes the calls it receives to a log, and
// checks caching, class lists and change notification, largely by comparing that log with the
// exact calls expected. The fixture installs the fake first; a test may then adjust it and call
// Start(), which brings the units up and empties the log. Theme changes are produced by
// broadcasting WM_THEMECHANGED. The last test stands outside the fixture because it needs no
// provider at all.
constexpr ThemedObjectType kButton = 0, kClock = 1, kEdit = 3, kScrollBar = 12;

// Bit t stands for type t, so {kButton, kEdit} gives 1 | 8 = 9 and an empty list gives 0.
ThemedObjectTypes Types(std::initializer_list<ThemedObjectType> types) {
  ThemedObjectTypes set = 0;
  for (ThemedObjectType t : types) set |= 1u << t;
  return set;
}

// Sent rather than posted: the handlers have run by the time this returns, so a test can check
// their effects on the next line.
void BroadcastThemeChanged() { SendMessageA(HWND_BROADCAST, WM_THEMECHANGED, 0, 0); }

class ThemeManagerTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so units_ goes first and the units shut down while the
  // fake is still installed and alive. Moving units_ above these two would break that.
  fakes::TFakeThemeProvider fake_;
  fakes::ScopedThemeProvider provider_{&fake_};
  std::unique_ptr<ScopedUnits> units_;

  // Called by each test instead of from SetUp, so that the fake can be changed before the units
  // look at it. Clearing the log last keeps start-up calls out of the later comparisons.
  void Start() {
    units_ = std::make_unique<ScopedUnits>(std::initializer_list<Unit>{kdUxTheme::kdUxThemeUnit, kdThemeManagerUnit});
    CallLog().clear();
  }
};

TEST_F(ThemeManagerTest, WithThemesOffNothingIsOpened) {
  // Has to come before Start(): the manager keeps the active state it has read, and a later change
  // to the fake is noticed only after WM_THEMECHANGED.
  fake_.themeActive = false;
  Start();
  EXPECT_TRUE(kdUxTheme::IsVisualStyleLibraryBound());
  EXPECT_FALSE(ThemesActive());
  EXPECT_FALSE(AreVisualStylesAvailable(0));
  EXPECT_EQ(OpenThemeOfType(kButton), nullptr);
  // With themes off, closing answers 1, whereas with themes on and nothing open it answers 0, as
  // the next test shows.
  EXPECT_EQ(CloseThemeOfType(kButton), 1);
  EXPECT_TRUE(LogLines("OpenThemeData").empty());
}

TEST_F(ThemeManagerTest, ATypeOpensOnceForTheSameListIgnoringCase) {
  Start();
  const HTHEME theme = OpenThemeOfType(kScrollBar);
  ASSERT_NE(theme, nullptr);
  // The first open named no list and used the type's own, "ScrollBar". The same list in other
  // letter case counts as equal, so the cached handle comes back and the log gains no line.
  EXPECT_EQ(OpenThemeOfType(kScrollBar, u"scrollbar"), theme);
  EXPECT_EQ(OpenThemeOfType(kScrollBar), theme);
  EXPECT_EQ(LogLines("OpenThemeData"), std::vector<std::string>{"OpenThemeData ScrollBar"});

  EXPECT_NE(OpenThemeOfType(kScrollBar, u"Edit"), nullptr);   // another list: closed and opened again
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"OpenThemeData ScrollBar", "CloseThemeData ScrollBar",
                                                 "OpenThemeData Edit"}));
  EXPECT_EQ(ThemeDataOfType(kScrollBar).ClassList, u"Edit");
  EXPECT_EQ(CloseThemeOfType(kScrollBar), S_OK);
  EXPECT_EQ(CloseThemeOfType(kScrollBar), 0);   // nothing open
  // An explicit close forgets the class list together with the handle. A theme change, in
  // contrast, keeps the list for the next open.
  EXPECT_EQ(ThemeDataOfType(kScrollBar).ClassList, u"");
}

TEST_F(ThemeManagerTest, AClassTheThemeLacksMakesTheSetUnavailable) {
  Start();
  EXPECT_TRUE(AreVisualStylesAvailable(0));
  EXPECT_TRUE(AreVisualStylesAvailable(Types({kButton, kEdit})));
  // The mask is 1 | 2 = 3. One missing class is enough to make the whole set unavailable, although
  // Button alone would pass.
  EXPECT_FALSE(AreVisualStylesAvailable(Types({kButton, kClock})));   // the fake has no "Clock"
  EXPECT_FALSE(IsThemeTypeAvailable(kClock));
  EXPECT_FALSE(AreVisualStylesAvailable(1u << 25));   // not a type
  EXPECT_EQ(OpenThemeOfType(kClock), nullptr);
  EXPECT_EQ(ThemeDataOfType(kClock).ClassList, u"");   // a failed open keeps no list
  EXPECT_EQ(OpenThemeOfType(-1), nullptr);
}

TEST_F(ThemeManagerTest, ThemeChangedClosesEveryHandleAndReopensWithTheSavedList) {
  Start();
  OpenThemeOfType(kButton);
  OpenThemeOfType(kEdit, u"Edit;Window");
  int notified = 0;
  TkdThemeChangedNotificator notificator;
  notificator.OnThemeChanged = [&] { ++notified; };
  CallLog().clear();
  BroadcastThemeChanged();
  EXPECT_EQ(notified, 1);
  // Handles are closed in type order, 0 before 3, and only then is the active state read again. No
  // OpenThemeData appears, because reopening waits until somebody asks for the type.
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"CloseThemeData Button", "CloseThemeData Edit", "IsThemeActive"}));
  for (ThemedObjectType type = 0; type < kThemedObjectTypeCount; ++type)
    EXPECT_EQ(ThemeDataOfType(type).Theme, nullptr) << type;
  EXPECT_EQ(fake_.openHandles, 0);
  CallLog().clear();
  // No list is passed, yet "Edit;Window" is opened: the list given before the theme change was
  // kept while the handle was dropped.
  EXPECT_NE(OpenThemeOfType(kEdit), nullptr);
  EXPECT_EQ(CallLog(), std::vector<std::string>{"OpenThemeData Edit;Window"});

  fake_.themeActive = false;   // the user switched themes off
  BroadcastThemeChanged();
  EXPECT_FALSE(ThemesActive());
  EXPECT_EQ(OpenThemeOfType(kEdit), nullptr);
}

// In the first round n0 removes n2 before its turn and adds a new one, n1 removes itself, and n3
// removes n0, which has already run. That leaves n0, n1, n3: the newcomer waits for the next
// round. In the second round only n3 and the newcomer are left, in that order.
TEST_F(ThemeManagerTest, HandlersThatFreeNotificatorsNeitherSkipNorReadFreedOnes) {
  Start();
  std::vector<std::string> calls;
  std::vector<std::unique_ptr<TkdThemeChangedNotificator>> n(4);
  for (auto& p : n) p = std::make_unique<TkdThemeChangedNotificator>();
  std::unique_ptr<TkdThemeChangedNotificator> joined;
  n[0]->OnThemeChanged = [&] {
    calls.push_back("n0");
    n[2].reset();                                               // a later one leaves
    joined = std::make_unique<TkdThemeChangedNotificator>();    // one joins
    joined->OnThemeChanged = [&] { calls.push_back("joined"); };
  };
  n[1]->OnThemeChanged = [&] {
    calls.push_back("n1");
    // Recorded before the reset, since the reset destroys the notificator that holds this very
    // handler.
    n[1].reset();   // frees itself
  };
  n[2]->OnThemeChanged = [&] { calls.push_back("n2"); };
  n[3]->OnThemeChanged = [&] {
    calls.push_back("n3");
    n[0].reset();   // an earlier one leaves
  };
  BroadcastThemeChanged();
  EXPECT_EQ(calls, (std::vector<std::string>{"n0", "n1", "n3"}));
  calls.clear();
  BroadcastThemeChanged();
  EXPECT_EQ(calls, (std::vector<std::string>{"n3", "joined"}));
}

TEST_F(ThemeManagerTest, AnErrorInAHandlerGoesToTheApplication) {
  Start();
  std::vector<std::string> reported;
  Application->OnException = [&](TObject*, Exception* e) { reported.push_back(e->Message()); };
  TkdThemeChangedNotificator notificator;
  notificator.OnThemeChanged = [] { throw Exception("handler failed"); };
  EXPECT_NO_THROW(BroadcastThemeChanged());
  // Application outlives this test and the handler refers to the local vector, so it has to be
  // detached before the vector goes.
  Application->OnException = nullptr;
  EXPECT_EQ(reported, std::vector<std::string>{"handler failed"});
}

TEST(ThemeManager, WithoutTheLibraryThereIsNoReceiverAndNoList) {
  // The provider is taken away before the units start, so the binding finds no library. The
  // notificator can still be created, but the broadcast never reaches it.
  SetThemeProvider(nullptr);
  ScopedUnits units({kdUxTheme::kdUxThemeUnit, kdThemeManagerUnit});
  int notified = 0;
  TkdThemeChangedNotificator notificator;
  notificator.OnThemeChanged = [&] { ++notified; };
  BroadcastThemeChanged();
  EXPECT_EQ(notified, 0);
  EXPECT_FALSE(AreVisualStylesAvailable(0));
}

}  // namespace
