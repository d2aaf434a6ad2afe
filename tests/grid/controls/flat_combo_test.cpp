// The flat look of the grid library's combo boxes, 8-bit and wide alike: the switches, the
// parent's colour while disabled, and pixel probes of the frames, the flat and the visual-style
// button and the focus border.
#include <gtest/gtest.h>

#include <string>

#include "grid/controls/grid_combo.h"
#include "grid/controls/zav_uni_combo.h"
#include "grid/foundation/text/theme_api.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/shims/themes/builtin_theme_provider.h"
#include "platform/ui/graphics/colors.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"
#include "tests/grid/recording_theme_provider.h"
#include "tests/grid/window_probe.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

constexpr COLORREF kParentColor = RGB(0, 128, 0);

template <class Combo>
class FlatComboTest : public uitest::UiTest {
 protected:
  // A combo on a green form, shown and focused unless Show is off.
  Combo* NewCombo(bool Show = true) {
    form_ = NewForm("ComboForm" + std::to_string(++forms_), false);
    form_->SetBounds(0, 0, 300, 200);
    form_->SetColor(TColor(kParentColor));
    auto* combo = new Combo(form_);
    combo->SetParent(form_);
    combo->SetBounds(10, 10, 120, 24);
    if (Show) {
      form_->Show();
      combo->SetFocus();
      driver_->Settle();
    }
    return combo;
  }
  COLORREF At(TWinControl* Control, Integer X, Integer Y) { return ProbeWindow(*driver_, Control, X, Y); }

  TForm* form_ = nullptr;

 private:
  Integer forms_ = 0;
};

using FlatCombos = ::testing::Types<TPSGComboBox, TPSGUniComboBox>;
TYPED_TEST_SUITE(FlatComboTest, FlatCombos);

TYPED_TEST(FlatComboTest, ButtonWidthTakesOnlyFourteenToThirtyTwo) {
  TypeParam* combo = this->NewCombo(false);
  EXPECT_EQ(combo->ButtonWidth(), GetSystemMetrics(SM_CXVSCROLL) + 4);
  const struct {
    Integer value;
    Integer expected;
  } cases[] = {{14, 14}, {13, 14}, {32, 32}, {33, 32}, {20, 20}};
  for (const auto& c : cases) {
    combo->SetButtonWidth(c.value);
    EXPECT_EQ(combo->ButtonWidth(), c.expected) << c.value;
  }
}

TYPED_TEST(FlatComboTest, FlatSwitchesCtl3DAndDropWidthReachesTheList) {
  TypeParam* combo = this->NewCombo();
  EXPECT_TRUE(combo->Flat());
  combo->SetFlat(false);
  EXPECT_TRUE(combo->Ctl3D());
  combo->SetFlat(true);
  EXPECT_FALSE(combo->Ctl3D());
  const LRESULT systemWidth = SendMessageA(combo->Handle(), CB_GETDROPPEDWIDTH, 0, 0);
  combo->SetDropWidth(0);
  EXPECT_EQ(SendMessageA(combo->Handle(), CB_GETDROPPEDWIDTH, 0, 0), systemWidth);
  combo->SetDropWidth(250);
  EXPECT_EQ(SendMessageA(combo->Handle(), CB_GETDROPPEDWIDTH, 0, 0), 250);
}

TYPED_TEST(FlatComboTest, ADisabledFlatComboShowsItsParentsColourAndGetsItsOwnBack) {
  TypeParam* combo = this->NewCombo();
  combo->SetColor(clYellow);
  combo->SetEnabled(false);
  EXPECT_TRUE(combo->ParentColor());
  EXPECT_EQ(ColorToRGB(combo->Color()), kParentColor);
  EXPECT_EQ(this->At(combo, 2, 2), kParentColor);
  combo->SetEnabled(true);
  EXPECT_FALSE(combo->ParentColor());
  EXPECT_EQ(combo->Color(), clYellow);
  EXPECT_EQ(this->At(combo, 2, 2), ColorToRGB(clYellow));
  // A combo that is not flat keeps its colour.
  combo->SetFlat(false);
  combo->SetEnabled(false);
  EXPECT_EQ(combo->Color(), clYellow);
}

// The flat look, idle (focus elsewhere, mouse away) and focused: two frames in the parent's colour
// round one in the combo's; the button area plain button face round a black arrow, then a raised
// edge while focused.
TYPED_TEST(FlatComboTest, TheFlatLookFramesInTheParentsColourAndRaisesTheButtonWhenFocused) {
  TypeParam* combo = this->NewCombo();
  auto* other = new TypeParam(this->form_);
  other->SetParent(this->form_);
  other->SetBounds(10, 60, 120, 24);
  other->SetFocus();
  this->driver_->Settle();
  const Integer w = combo->Width(), h = combo->Height(), bw = combo->ButtonWidth();
  const COLORREF face = GetSysColor(COLOR_BTNFACE), black = RGB(0, 0, 0);
  EXPECT_EQ(this->At(combo, 0, 0), kParentColor);
  EXPECT_EQ(this->At(combo, 1, h / 2), kParentColor);
  EXPECT_EQ(this->At(combo, 2, h / 2), ColorToRGB(clWindow));
  EXPECT_EQ(this->At(combo, w - 1, h - 1), kParentColor);
  // The button's edge rectangle, inside the frames (the edit part covers its left column).
  const Integer left = w - bw, right = w - 2;
  EXPECT_EQ(this->At(combo, right - 2, h / 2), face);
  EXPECT_EQ(this->At(combo, left + 10, 3), face);
  EXPECT_GE(CountWindowPixels(*this->driver_, combo, TRect{left + 4, 4, right - 2, h - 4}, black), 4) << "the arrow";

  combo->SetFocus();
  this->driver_->Settle();
  EXPECT_EQ(this->At(combo, right - 1, h - 3), GetSysColor(COLOR_3DDKSHADOW)) << "the raised edge's outer shadow";
  EXPECT_EQ(this->At(combo, left + 10, 3), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the raised edge's inner light";
  EXPECT_EQ(this->At(combo, left + 10, 2), GetSysColor(COLOR_3DLIGHT));
  combo->SetEtched(true);
  this->driver_->Settle();
  EXPECT_EQ(this->At(combo, left + 10, 2), GetSysColor(COLOR_BTNSHADOW)) << "etched: a sunken outer line";
}

TYPED_TEST(FlatComboTest, TheFocusBorderIsASunkenEdgeWhileHot) {
  TypeParam* combo = this->NewCombo();
  combo->SetFocusBorder(true);
  combo->Invalidate();
  const Integer w = combo->Width(), h = combo->Height();
  EXPECT_EQ(this->At(combo, 0, h / 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(this->At(combo, w - 1, h / 2), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(this->At(combo, 1, h / 2), GetSysColor(COLOR_BTNFACE));
}

// The visual style's drop-down button fills the arrow area: normal, pressed while a mouse button
// is held anywhere; without the style's functions the flat frame control stands there.
TYPED_TEST(FlatComboTest, WithIsWinXPTheVisualStylesDropDownButtonIsDrawnPressedWhileAButtonIsHeld) {
  constexpr COLORREF kNormal = RGB(236, 236, 236), kPressed = RGB(204, 228, 247);
  TypeParam* combo = this->NewCombo();
  combo->SetIsWinXP(true);
  const Integer x = combo->ClientWidth() - combo->ButtonWidth() + 5, y = 5;
  combo->Invalidate();
  EXPECT_EQ(this->At(combo, x, y), GetSysColor(COLOR_BTNFACE)) << "no style bound: the frame control";

  themetest::ScopedThemeProvider scope(BuiltInThemeProvider());
  VerUZED::LoadThemeApi();
  combo->Invalidate();
  EXPECT_EQ(this->At(combo, x, y), kNormal);
  this->driver_->PressMouse(this->form_, TPoint{250, 150});
  combo->Invalidate();
  EXPECT_EQ(this->At(combo, x, y), kPressed);
  this->driver_->ReleaseMouse();
  combo->SetIsWinXP(false);
  combo->Invalidate();
  EXPECT_EQ(this->At(combo, x, y), GetSysColor(COLOR_BTNFACE));
  VerUZED::UnloadThemeApi();
}

}  // namespace
