// The owner-drawn radio button: siblings exclude each other, tabbing in checks with one click, the
// glyph follows a press dragged out and back, a transparent button shows its parent, and the
// caption's rectangle by look and alignment, popup menus of the library's kinds.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/radio_button/kx_radio_button.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/controls/message.h"
#include "platform/user/messages/message_ids.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/panel.h"
#include "tests/controls/support/recording_popup_menu.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/controls/edit_controls/edit_controls_test_support.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Each test starts with a new form and an empty click log. The form owns the controls, whatever
// their parent, so a test deletes one by hand only where the deletion itself is tested, as with
// the popup menu in the last test.
class RadioButtonTest : public UiTest {
 protected:
  RadioButtonTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(0, 0, 400, 300);
  }

  // The form is the owner even when Parent is a panel. OnClick appends the caption as it stands at
  // the moment of the click, so the log shows both how many clicks there were and which button
  // each came from.
  TkxRadioButton* NewRadio(TWinControl* Parent, const std::string& Caption, Integer Top) {
    auto* radio = new TkxRadioButton(form_);
    radio->SetParent(Parent);
    radio->SetBounds(8, Top, 150, 17);
    radio->SetCaption(Caption);
    radio->OnClick = [this, radio](TObject*) { clicks_.push_back(radio->Caption()); };
    return radio;
  }

  TForm* form_;
  std::vector<std::string> clicks_;
  TempFolder folder_;
};

TEST_F(RadioButtonTest, SiblingsExcludeEachOtherAndTabbingInChecksWithOneClick) {
  auto* edit = new TEdit(form_);
  edit->SetParent(form_);
  edit->SetBounds(200, 8, 100, 21);
  TkxRadioButton* first = NewRadio(form_, "Default", 40);
  TkxRadioButton* second = NewRadio(form_, "Own", 64);
  // Neither button is checked yet, so the test gives the first a tab stop itself; Tab from the
  // edit then has a button to land on.
  first->SetTabStop(true);
  driver_->Settle();
  // Captures by reference and reads both buttons at each call, so the same lambda serves before
  // and after every step.
  const auto states = [&] { return std::pair(first->Checked(), second->Checked()); };
  edit->SetFocus();
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->FocusedControl(), first);
  EXPECT_EQ(states(), std::pair(true, false));
  EXPECT_EQ(clicks_, std::vector<std::string>{"Default"});
  driver_->Click(second);
  EXPECT_EQ(states(), std::pair(false, true));
  driver_->Click(second);   // already checked: no change
  // Two entries after one Tab and two mouse clicks: the repeated click adds none, and neither does
  // the first button losing its check to the second.
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Default", "Own"}));
}

TEST_F(RadioButtonTest, APressDraggedOutShowsTheHotGlyphAndBackInThePressedOne) {
  TkxRadioButton* radio = NewRadio(form_, "Own", 40);
  driver_->Settle();
  driver_->MoveMouseTo(radio, {5, 8});
  EXPECT_EQ(radio->GlyphState(), kxbsHot);
  driver_->PressMouse(radio, {5, 8});
  EXPECT_EQ(radio->GlyphState(), kxbsPressed);
  // The button is 17 high, so y = 80 is well below it while the mouse button stays down. The glyph
  // falls back to hot, not to normal, because the press is still going on.
  driver_->MoveMouseTo(radio, {5, 80});
  EXPECT_EQ(radio->GlyphState(), kxbsHot);
  driver_->MoveMouseTo(radio, {6, 8});
  EXPECT_EQ(radio->GlyphState(), kxbsPressed);
  // The release comes with the mouse back inside, at {6, 8}, which is what lets the press end as a
  // click and check the button.
  driver_->ReleaseMouse();
  EXPECT_TRUE(radio->Checked());
}

TEST_F(RadioButtonTest, ATransparentButtonShowsItsParentBehindGlyphAndCaption) {
  auto* panel = new TPanel(form_);
  panel->SetParent(form_);
  panel->SetBounds(0, 0, 300, 100);
  panel->SetColor(clRed);
  panel->SetBevelOuter(bvNone);
  TkxRadioButton* radio = NewRadio(panel, "Own", 20);
  // Lime on the button against red on the panel lets a single pixel tell which of the two painted
  // the background.
  radio->SetColor(clLime);
  driver_->Settle();
  const TRect glyph = radio->ButtonRect();
  Picture opaque(*driver_, radio, folder_);
  // x = 140 is near the right end of the 150 wide button, far past the short caption, so the pixel
  // holds background and no letter.
  EXPECT_EQ(opaque.At(140, 8), RGB(0, 255, 0));
  radio->SetTransparent(true);
  driver_->Settle();
  Picture transparent(*driver_, radio, folder_);
  EXPECT_EQ(transparent.At(140, 8), RGB(255, 0, 0));   // behind the caption
  EXPECT_EQ(transparent.At(glyph.Left, glyph.Top), RGB(255, 0, 0));   // the glyph's corner
}

// The caption's rectangle of a 100 x 20 button, less the glyph, by look and alignment.
class RadioTextRectProbe : public TkxRadioButton {
 public:
  using TkxRadioButton::TkxRadioButton;
  // The override reads this flag at each call, so one probe can switch between in-place and
  // standalone from case to case.
  bool inplace = false;
  bool IsGroupInplace() override { return inplace; }
};

// Standalone rows move the top up by 1, in-place rows leave it at 0. Word wrap takes more from the
// right: 5 more without native drawing (99 to 94 left aligned, 100 to 98 is only 2 right aligned),
// and 2 more with it when left aligned (99 to 97).
TEST_F(RadioButtonTest, TheCaptionRectangleShrinksByLookAndAlignment) {
  const struct {
    bool inplace, native, wordWrap;
    TAlignment alignment;
    TRect expected;   // from (0, 0, 100, 20)
  } cases[] = {
      {true, false, false, taLeftJustify, {5, 0, 99, 20}},   {true, true, false, taRightJustify, {3, 0, 100, 20}},
      {false, true, false, taLeftJustify, {0, -1, 99, 20}},  {false, true, false, taRightJustify, {3, -1, 100, 20}},
      {false, true, true, taLeftJustify, {0, -1, 97, 20}},   {false, true, true, taRightJustify, {3, -1, 100, 20}},
      {false, false, false, taLeftJustify, {2, -1, 99, 20}}, {false, false, false, taRightJustify, {5, -1, 100, 20}},
      {false, false, true, taLeftJustify, {2, -1, 94, 20}},  {false, false, true, taRightJustify, {5, -1, 98, 20}},
  };
  auto* probe = new RadioTextRectProbe(form_);
  for (const auto& c : cases) {
    probe->inplace = c.inplace;
    probe->SetWordWrap(c.wordWrap);
    probe->SetAlignment(c.alignment);
    // AdjustTextRect changes the rectangle it is given, so every case needs a fresh one.
    TRect r{0, 0, 100, 20};
    probe->AdjustTextRect(r, c.native);
    EXPECT_EQ(r, c.expected) << c.inplace << c.native << c.wordWrap << c.alignment;
  }
}

TEST_F(RadioButtonTest, APopupMenuComponentOfTheLibrarysInterfaceIsKeptPopsUpAndTakesItsShortcuts) {
  TkxRadioButton* radio = NewRadio(form_, "A", 8);
  auto* popup = new TRecordingPopupMenu(form_);
  radio->SetKxPopupMenu(popup);
  ASSERT_EQ(radio->GetKxPopupMenu(), popup);
  EXPECT_TRUE(radio->ShowPopupMenu(popup, 30, 40));
  // Stops the test here on a wrong count, since the next lines index the first entry.
  ASSERT_EQ(popup->popups.size(), 1u);
  EXPECT_EQ(popup->popups[0].first, radio);
  EXPECT_EQ(popup->popups[0].second, (TPoint{30, 40}));
  // Result tells whether the key was used up: 1 for P, which the recording menu takes as a
  // shortcut, 0 for Q, which it does not.
  for (const auto& [key, taken] : {std::pair<WPARAM, LRESULT>{'P', 1}, {'Q', 0}}) {
    TMessage message{CN_KEYDOWN, key, 0, 0};
    radio->Dispatch(message);
    EXPECT_EQ(message.Result, taken) << static_cast<char>(key);
  }
  // A component of no popup kind is taken as none; a freed popup menu leaves the button.
  radio->SetKxPopupMenu(new TPanel(form_));
  EXPECT_EQ(radio->GetKxPopupMenu(), nullptr);
  // The panel above left the button with no menu, so the menu is set again; otherwise the delete
  // would have no link to clear.
  radio->SetKxPopupMenu(popup);
  delete popup;
  EXPECT_EQ(radio->GetKxPopupMenu(), nullptr);
}

}  // namespace
}  // namespace uitest
