// Look-and-feel settings: what each change reports and stores, listeners that leave during a
// report, controllers and the root, masters that go, and the painter each object chooses with
// and without visual styles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/looks/kx_classic_painters.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_native_painter.h"
#include "controls/foundation/looks/kx_office11_painter.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/shims/themes/builtin_theme_provider.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/window_styles.h"
#include "tests/controls/foundation/foundation_test_support.h"
#include "tests/support/shims/fake_theme_provider.h"

namespace {

using foundationtest::ScopedUnits;

// Checks look-and-feel objects mainly through the reports they send. Recorded wraps one object and
// keeps each reported change set as letters, in the fixed order K, N, S, so a test can compare a
// whole history of reports as strings. The fixture installs a theme provider before it brings up
// the units, and the derived fixtures differ only in the provider they pick. Tests change the
// shared root, a master or the object itself, then read its values, reports and painter class.
std::string Text(TkxLookAndFeelValues values) {
  std::string s;
  if (values.Contains(lfvKind)) s += "K";
  if (values.Contains(lfvNativeStyle)) s += "N";
  if (values.Contains(lfvSkinName)) s += "S";
  return s;
}

// A look-and-feel whose reports are written down.
struct Recorded {
  // The master is set before the handler, so attaching never shows up in reports. A null master
  // leaves the object under the root. The handler captures this, so a Recorded must stay at its
  // address while its look can report.
  explicit Recorded(TkxLookAndFeel* master = nullptr) : look(nullptr) {
    look.SetMaster(master);
    look.OnChanged = [this](TkxLookAndFeel*, TkxLookAndFeelValues values) { reports.push_back(Text(values)); };
  }
  TkxLookAndFeel look;
  std::vector<std::string> reports;
};

enum class Provider { None, BuiltIn, FakeThemesOff };

// Brings up the look-and-feel units over a chosen theme provider; by default there is none, and so
// no visual styles.
class LookAndFeelTest : public ::testing::Test {
 protected:
  explicit LookAndFeelTest(Provider provider = Provider::None)
      : provider_(provider == Provider::BuiltIn         ? &BuiltInThemeProvider()
                  : provider == Provider::FakeThemesOff ? static_cast<TThemeProvider*>(&fake_)
                                                        : nullptr) {
    // Set before the units come up, so they never see the fake provider in the wrong state. It has
    // no effect with the other two choices, where the fake is not installed.
    fake_.themeActive = provider != Provider::FakeThemesOff;
    units_ = std::make_unique<ScopedUnits>(std::initializer_list<Unit>{
        kdUxTheme::kdUxThemeUnit, kdThemeManagerUnit, kdOffice11Unit, kxLookAndFeelsUnit, kxLookAndFeelPaintersUnit});
  }
  TkxLookAndFeel& Root() { return *SharedRootLookAndFeel(); }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // units go down while the provider is still installed, and the fake outlives its installation.
  fakes::TFakeThemeProvider fake_;
  fakes::ScopedThemeProvider provider_;
  std::unique_ptr<ScopedUnits> units_;
};

TEST_F(LookAndFeelTest, TheRootIsUltraFlatWithoutNativeStyle) {
  EXPECT_TRUE(Root().IsRoot());
  EXPECT_EQ(Root().GetMaster(), nullptr);
  EXPECT_EQ(Root().Kind(), lfUltraFlat);
  EXPECT_FALSE(Root().NativeStyle());
  EXPECT_EQ(Root().GetPainterClass(), TkxUltraFlatLookAndFeelPainter::Class());
  Recorded child;
  EXPECT_EQ(child.look.GetMaster(), &Root());
  // The child is the only listener, so bringing up the units leaves none of their own on the root.
  EXPECT_EQ(Root().ListenerCount(), 1);
}

TEST_F(LookAndFeelTest, ChangeSetsReportedAndStored) {
  Recorded own, inherited;
  own.look.SetKind(lfFlat);   // own Kind
  EXPECT_EQ(own.reports, std::vector<std::string>{"K"});
  own.reports.clear();
  Root().SetKind(lfStandard);
  Root().SetNativeStyle(true);
  EXPECT_EQ(own.reports, std::vector<std::string>{"N"});          // the root's Kind is not its own
  EXPECT_EQ(inherited.reports, (std::vector<std::string>{"K", "N"}));
  EXPECT_EQ(own.look.Kind(), lfFlat);
  EXPECT_TRUE(own.look.NativeStyle());

  inherited.reports.clear();
  inherited.look.SetKind(lfStandard);   // the value it inherits: nothing reported, yet stored
  EXPECT_TRUE(inherited.reports.empty());
  EXPECT_TRUE(inherited.look.KindStored());
  EXPECT_FALSE(inherited.look.NativeStyleStored());
  // Dropping the stored Kind falls back to the root's, which is the same lfStandard, so the
  // effective value does not change and nothing is reported.
  inherited.look.ResetAssignedValues();
  EXPECT_FALSE(inherited.look.KindStored());
  EXPECT_TRUE(inherited.reports.empty());

  const struct {
    TkxLookAndFeelValues assigned;
    const char* reported;
  } kCases[] = {{{lfvKind}, "N"}, {{lfvNativeStyle}, "KN"}, {{}, "N"}};   // the root: standard, native
  Recorded table;
  // Both own values differ from the root's, so gaining or losing either one shows up as a change.
  table.look.SetKind(lfOffice11);
  table.look.SetNativeStyle(false);
  for (const auto& c : kCases) {
    table.reports.clear();
    // Own values survive while unassigned. Keeping only Kind turns native style from its own false
    // to the root's true (N). Keeping only native style brings that false back and swaps
    // lfOffice11 for lfStandard (KN). Keeping neither changes only native style again (N).
    table.look.SetAssignedValues(c.assigned);   // each step only what changes
    EXPECT_EQ(table.reports, std::vector<std::string>{c.reported});
  }
}

TEST_F(LookAndFeelTest, TwoControllersTheSecondOnesDestructionResetsAndReportsBoth) {
  Recorded child;
  auto first = std::make_unique<TkxLookAndFeelController>(nullptr);
  auto second = std::make_unique<TkxLookAndFeelController>(nullptr);
  EXPECT_EQ(RootLookAndFeelControllerCount(), 2);
  first->SetKind(lfStandard);
  first->SetNativeStyle(true);
  // Both controllers act on the one root, so a value set through the first is read through the
  // second.
  EXPECT_EQ(second->Kind(), lfStandard);
  child.reports.clear();
  // One controller is still left, so the root keeps its settings; only the last one to go restores
  // the defaults, with both changes in a single report.
  first.reset();
  EXPECT_EQ(Root().Kind(), lfStandard);
  EXPECT_TRUE(child.reports.empty());
  second.reset();
  EXPECT_EQ(RootLookAndFeelControllerCount(), 0);
  EXPECT_EQ(Root().Kind(), lfUltraFlat);
  EXPECT_FALSE(Root().NativeStyle());
  EXPECT_EQ(child.reports, std::vector<std::string>{"KN"});
}

TEST_F(LookAndFeelTest, ANonRootRefusesAControllerAndListenersJoinOnce) {
  TkxLookAndFeelController controller(nullptr);
  Recorded child;
  child.look.RegisterListener(&controller);
  EXPECT_EQ(child.look.ListenerCount(), 0);
  Recorded grandchild(&child.look);
  // The constructor of grandchild has already joined it to this list through SetMaster, so this is
  // a second registration and the count stays at 1.
  child.look.RegisterListener(&grandchild.look);
  EXPECT_EQ(child.look.ListenerCount(), 1);
  // The controller joined the root when it was created, so this must not count it twice.
  Root().RegisterListener(&controller);
  EXPECT_EQ(RootLookAndFeelControllerCount(), 1);
  child.look.RegisterListener(nullptr);
  child.look.UnregisterListener(nullptr);
}

// Leaves its master's list when told of a change.
struct Leaver : IkxLookAndFeelChangeListener {
  // Not owned, and to be set before registering, because MasterChanged uses it without a check.
  TkxLookAndFeel* master = nullptr;
  int calls = 0;
  TObject* GetObject() override { return nullptr; }
  void MasterChanged(TkxLookAndFeel*, TkxLookAndFeelValues) override {
    ++calls;
    master->UnregisterListener(this);
  }
  void MasterDestroying(TkxLookAndFeel*) override {}
};

TEST_F(LookAndFeelTest, AListenerLeavingDuringTheReportMakesNoOneMissIt) {
  Leaver leaver;
  leaver.master = &Root();
  Root().RegisterListener(&leaver);
  Recorded after;   // listed after the leaver
  // The leaver takes itself off the list while the root is still reporting; a walk that simply
  // stepped on by position could then pass over the entry that moved into its place.
  Root().SetKind(lfFlat);
  EXPECT_EQ(leaver.calls, 1);
  EXPECT_EQ(after.reports, std::vector<std::string>{"K"});
  Root().SetKind(lfStandard);
  EXPECT_EQ(leaver.calls, 1);
}

TEST_F(LookAndFeelTest, AMasterThatGoesHandsItsListenersToTheRoot) {
  auto master = std::make_unique<Recorded>();
  master->look.SetKind(lfOffice11);
  Recorded child(&master->look);
  EXPECT_EQ(child.look.Kind(), lfOffice11);
  EXPECT_EQ(child.look.GetPainterClass(), TkxOffice11LookAndFeelPainter::Class());
  child.reports.clear();
  // The child has no Kind of its own, so it drops from the master's lfOffice11 to the root's
  // lfUltraFlat. Native style is false under both, hence K alone.
  master.reset();
  EXPECT_EQ(child.look.GetMaster(), &Root());
  EXPECT_EQ(child.look.Kind(), lfUltraFlat);
  EXPECT_EQ(child.reports, std::vector<std::string>{"K"});
  child.look.SetMaster(&child.look);   // itself: ignored
  EXPECT_EQ(child.look.GetMaster(), &Root());
}

TEST_F(LookAndFeelTest, AssignCopiesValuesAndMasterAndRefusesOtherClasses) {
  Recorded source, target;
  source.look.SetKind(lfFlat);
  target.look.Assign(&source.look);
  EXPECT_EQ(target.look.Kind(), lfFlat);
  // The stored flag has to be copied along with the value; otherwise the target would go on
  // following the root's Kind.
  EXPECT_TRUE(target.look.KindStored());
  EXPECT_EQ(target.reports, std::vector<std::string>{"K"});
  TkxLookAndFeelController other(nullptr);
  EXPECT_ANY_THROW(target.look.Assign(&other));
}

TEST_F(LookAndFeelTest, AColourChangeReportsNativeStyle) {
  Recorded child;
  const int index = COLOR_BTNFACE;
  const COLORREF color = 0x101010;
  SetSysColors(1, &index, &color);
  foundationtest::Pump();
  EXPECT_EQ(child.reports, (std::vector<std::string>{"N", "N"}));   // its own notifier's, then the root's
  gdi::ResetSysColors();
  // Pumps once more while child still exists, so that the reset is dealt with inside this test.
  foundationtest::Pump();
}

TEST_F(LookAndFeelTest, NativeStyleWithoutVisualStylesPaintsWithTheKindsPainter) {
  Root().SetKind(lfStandard);
  Root().SetNativeStyle(true);
  Recorded child;
  // Native style is on, but with no theme provider the inherited Kind decides the painter.
  EXPECT_EQ(child.look.GetPainterClass(), TkxStandardLookAndFeelPainter::Class());
  EXPECT_EQ(PainterClassOfKind(lfFlat), TkxFlatLookAndFeelPainter::Class());
}

class BuiltInLookAndFeelTest : public LookAndFeelTest {
 protected:
  BuiltInLookAndFeelTest() : LookAndFeelTest(Provider::BuiltIn) {}
};

TEST_F(BuiltInLookAndFeelTest, NativeStyleWithTheBuiltInProviderPaintsWithTheVisualStyle) {
  Recorded child;
  Root().SetKind(lfStandard);
  Root().SetNativeStyle(true);
  EXPECT_EQ(child.look.GetPainterClass(), TkxWinXPLookAndFeelPainter::Class());
  // These numbers also serve as bit positions in the set passed to SelectPainterClass below.
  constexpr ThemedObjectType kButton = 0, kComboBox = 2, kEdit = 3;   // the built-in style draws no edit
  EXPECT_EQ(child.look.SelectPainterClassForType(kButton), TkxWinXPLookAndFeelPainter::Class());
  EXPECT_EQ(child.look.SelectPainterClassForType(kComboBox), TkxWinXPLookAndFeelPainter::Class());
  EXPECT_EQ(child.look.SelectPainterClassForType(kEdit), TkxStandardLookAndFeelPainter::Class());
  // The set is 1 + 8 = 9, button and edit. One type the style cannot draw is enough to send the
  // whole set to the Kind's painter.
  EXPECT_EQ(child.look.SelectPainterClass((1u << kButton) | (1u << kEdit)), TkxStandardLookAndFeelPainter::Class());
}

// Starts with a provider whose themes are off, which a test can switch on later through fake_.
class FakeLookAndFeelTest : public LookAndFeelTest {
 protected:
  FakeLookAndFeelTest() : LookAndFeelTest(Provider::FakeThemesOff) {}
};

TEST_F(FakeLookAndFeelTest, ThemesSwitchedOnReachTheNextReport) {
  Recorded child;
  Root().SetKind(lfFlat);
  Root().SetNativeStyle(true);
  EXPECT_EQ(child.look.GetPainterClass(), TkxFlatLookAndFeelPainter::Class());
  fake_.themeActive = true;
  SendMessageA(HWND_BROADCAST, WM_THEMECHANGED, 0, 0);
  EXPECT_EQ(child.look.GetPainterClass(), TkxFlatLookAndFeelPainter::Class());   // until the next report
  // Any report makes the child choose its painter again. Themes are now active and native style is
  // on, so the visual style's painter wins over the new Kind.
  Root().SetKind(lfStandard);
  EXPECT_EQ(child.look.GetPainterClass(), TkxWinXPLookAndFeelPainter::Class());
}

}  // namespace
