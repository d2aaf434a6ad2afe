// The e-mail dialog's toolbar on a real X display (an Xvfb server, the SDL backend) in the
// current "Office2003" look: the screen as the X server shows it (ImageMagick's `import`) has the
// theme's dock colour beside the toolbar and its light-to-dark gradient down the toolbar.  The
// toolbar's part of the screen is kept as email_toolbar_office2003.png in the test's output
// folder.  Skips only when Xvfb cannot start.
#include <memory>
#include <string>

#include "report/core/settings/rp_ini_storage.h"
#include "report/delivery/email/rp_email_dialog.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/x_display_test.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themes/office2003/rp_tbt_office2003_theme.h"

namespace uitest {
namespace {

class EmailToolbarDisplayTest : public XDisplayTest {
 protected:
  void SetUp() override {
    StartDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    rpIniStorageUnit.initialize();
    dialog_.reset(new TrpEmailDialog(nullptr));
    dialog_->SetBounds(40, 30, 560, 420);
    dialog_->Show();
    ASSERT_TRUE(RunUntil([&] { return XWindowRect(xvfb_.Display(), dialog_->Caption()).Width() > 0; }))
        << "the dialog is not on the display";
  }
  void TearDown() override {
    if (dialog_ != nullptr) {
      dialog_.reset();
      rpIniStorageUnit.finalize();
    }
    EndDisplay();
  }
  // The screen rectangle of the control's client area.
  static TRect OnScreen(TControl* Control) {
    const TPoint origin = Control->ClientOrigin();
    return TRect{origin.X, origin.Y, origin.X + Control->ClientWidth(), origin.Y + Control->ClientHeight()};
  }

  TempFolder configFolder_;
  ScopedEnv configHome_{"XDG_CONFIG_HOME", configFolder_.Path()};
  std::unique_ptr<TrpEmailDialog> dialog_;
};

TEST_F(EmailToolbarDisplayTest, TheToolbarShowsTheOffice2003LookOnTheScreen) {
  ASSERT_EQ(ActiveThemeName(), "Office2003");
  auto* theme = dynamic_cast<TrpTBTOffice2003Theme*>(CurrentTheme());
  ASSERT_NE(theme, nullptr);
  TrpToolbar* bar = dialog_->Toolbar();
  TrpTBDock* dock = bar->CurrentDock();
  ASSERT_NE(dock, nullptr) << "the toolbar is docked";
  const TRect area = OnScreen(dock);
  const TRect barArea = OnScreen(bar);
  const int probeY = barArea.Top - area.Top + 2;
  gdi::DecodedImage shot;
  const auto shown = [&] {   // the X server shows the painted dock (black before)
    shot = Shot(area, testing::TempDir() + "email_toolbar_office2003.png");
    return int(shot.width) == area.Width() && At(shot, area.Width() - 2, probeY) != RGB(0, 0, 0);
  };
  ASSERT_TRUE(RunUntil(shown)) << "the dialog's toolbar never showed on the display";
  const int x = barArea.Left - area.Left + 1;   // inside the toolbar, left of its first caption
  const int top = barArea.Top - area.Top, bottom = barArea.Bottom - area.Top - 1;
  const COLORREF light = At(shot, x, top), dark = At(shot, x, bottom);
  EXPECT_NE(light, dark) << "the toolbar's gradient runs down it";
  EXPECT_GT(GetRValue(light) + GetGValue(light) + GetBValue(light), GetRValue(dark) + GetGValue(dark) + GetBValue(dark))
      << "light above, dark below";
  EXPECT_EQ(At(shot, area.Width() - 2, probeY), ColorToRGB(theme->Colors().DockColor))
      << "the dock's colour right of the toolbars";
}

}  // namespace
}  // namespace uitest
