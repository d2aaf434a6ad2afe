// The interim controls: their form images load with the final property names and stream back, the
// button edit's button and click key, the check box's click on a change, the focusable group box,
// and the short date text behind the calendar offset.
#include <gtest/gtest.h>

#include "controls/foundation/controls/kx_button.h"
#include "controls/foundation/looks/kx_classic_painters.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/interim/interim_controls.h"
#include "controls/interim/kx_button_edit.h"
#include "controls/interim/kx_check_box.h"
#include "controls/interim/kx_group_box.h"
#include "controls/interim/kx_label.h"
#include "controls/interim/kx_radio_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/user/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Every interim class as a form image uses it.
const char* const kImage =
    "object Form1: TForm\n"
    "  Left = 10\n"
    "  Top = 10\n"
    "  ClientHeight = 200\n"
    "  ClientWidth = 300\n"
    "  object kxGroupBox1: TkxGroupBox\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 280\n"
    "    Height = 90\n"
    "    Caption = 'Group'\n"
    "    TabOrder = 0\n"
    "    object kxCheckBox1: TkxCheckBox\n"
    "      Left = 8\n"
    "      Top = 24\n"
    "      Width = 241\n"
    "      Height = 17\n"
    "      Caption = 'Every time'\n"
    "      TabOrder = 0\n"
    "    end\n"
    "  end\n"
    "  object kxLabel2: TkxLabel\n"
    "    Left = 8\n"
    "    Top = 104\n"
    "    Caption = 'File to import (.csv):'\n"
    "  end\n"
    "  object Inp_2: TkxButtonEdit\n"
    "    Left = 8\n"
    "    Top = 124\n"
    "    Properties.Buttons = <\n"
    "      item\n"
    "        Default = True\n"
    "        Kind = bkEllipsis\n"
    "      end>\n"
    "    TabOrder = 1\n"
    "    Width = 280\n"
    "  end\n"
    "  object kxButton1: TkxButton\n"
    "    Left = 8\n"
    "    Top = 160\n"
    "    Width = 75\n"
    "    Height = 25\n"
    "    Caption = 'Import'\n"
    "    Default = True\n"
    "    Enabled = False\n"
    "    TabOrder = 2\n"
    "  end\n"
    "  object kxLookAndFeelController1: TkxLookAndFeelController\n"
    "    Kind = lfStandard\n"
    "    NativeStyle = True\n"
    "  end\n"
    "end\n";

class InterimControlsTest : public UiTest {
 protected:
  // The form images' look-and-feel controller edits the root look-and-feel.
  void SetUp() override {
    // The base fixture is set up before the look-and-feel unit, and TearDown goes the opposite
    // way, so the unit runs entirely within the base fixture's life.
    UiTest::SetUp();
    kxLookAndFeelsUnit.initialize();
  }
  void TearDown() override {
    kxLookAndFeelsUnit.finalize();
    UiTest::TearDown();
  }

  // The classes are registered before reading, since a form image names them only as text. A test
  // may read several images, so registration is repeated with each one.
  TForm* ReadImage(const std::string& text) {
    RegisterInterimControls();
    return ReadForm(text);
  }
};

TEST_F(InterimControlsTest, AFormImageLoadsWithTheFinalNamesAndStreamsBack) {
  TForm* form = ReadImage(kImage);
  // The form finds every component by name, even the check box nested in the group box. A missing
  // component and one of the wrong class both give null here, so the one assertion below catches
  // either.
  auto* group = dynamic_cast<TkxGroupBox*>(form->FindComponent("kxGroupBox1"));
  auto* check = dynamic_cast<TkxCheckBox*>(form->FindComponent("kxCheckBox1"));
  auto* edit = dynamic_cast<TkxButtonEdit*>(form->FindComponent("Inp_2"));
  auto* button = dynamic_cast<TkxButton*>(form->FindComponent("kxButton1"));
  auto* look = dynamic_cast<TkxLookAndFeelController*>(form->FindComponent("kxLookAndFeelController1"));
  ASSERT_TRUE(group && check && edit && button && look && form->FindComponent("kxLabel2"));
  EXPECT_EQ(check->Parent(), group);
  EXPECT_EQ(edit->Properties()->Buttons()->Count(), 1);
  EXPECT_TRUE(button->Default());
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(look->Kind(), lfStandard);
  EXPECT_TRUE(look->NativeStyle());
  // The controller on the form does not keep its settings to itself: loading it changes the root
  // look-and-feel that all controls share.
  EXPECT_EQ(SharedRootLookAndFeel()->Kind(), lfStandard);
  EXPECT_EQ(SharedRootLookAndFeel()->GetPainterClass(), TkxStandardLookAndFeelPainter::Class());   // no themes
  // The text has to be taken while the form is alive; it is read back after the form is deleted.
  const std::string written = FormImageText(form);
  delete form;   // the last controller goes: the root is ultra-flat again, without native style
  EXPECT_EQ(SharedRootLookAndFeel()->Kind(), lfUltraFlat);
  EXPECT_FALSE(SharedRootLookAndFeel()->NativeStyle());
  TForm* again = ReadImage(written);
  // The second writing is compared with the first and not with kImage, because the writer may
  // order or add properties differently from the handwritten image. What matters is that a round
  // trip changes nothing.
  EXPECT_EQ(FormImageText(again), written);
  for (const char* property : {"Kind = lfStandard", "NativeStyle = True", "Kind = bkEllipsis", "Default = True"})
    EXPECT_NE(written.find(property), std::string::npos) << property;
  // The check box was never checked, and a property at its default value is not written.
  EXPECT_EQ(written.find("Checked"), std::string::npos);
}

TEST_F(InterimControlsTest, AButtonEditHasTheButtonsItsImageLists) {
  TForm* form = NewForm("Form1", false);
  // A button edit made in code starts with one button, a default ellipsis. The images read below
  // show that this button is not kept when a form is loaded.
  auto* made = NewObject<TkxButtonEdit>(form);
  ASSERT_EQ(made->Properties()->Buttons()->Count(), 1);
  EXPECT_EQ(made->Properties()->Buttons()->Items(0)->Kind(), bkEllipsis);
  EXPECT_TRUE(made->Properties()->Buttons()->Items(0)->Default());

  // Two items, with Default set only on the second. Exactly two buttons must result: the initial
  // one is replaced, not added to.
  const std::string two =
      "object F: TForm\n  object E: TkxButtonEdit\n    Properties.Buttons = <\n      item\n        Kind = bkEllipsis\n"
      "      end\n      item\n        Default = True\n      end>\n  end\nend\n";
  // Without a button list in the image the edit ends up with no button at all, although one made
  // in code has one.
  const std::string none = "object G: TForm\n  object E: TkxButtonEdit\n  end\nend\n";
  auto* read = dynamic_cast<TkxButtonEdit*>(ReadImage(two)->FindComponent("E"));
  ASSERT_EQ(read->Properties()->Buttons()->Count(), 2);
  EXPECT_FALSE(read->Properties()->Buttons()->Items(0)->Default());
  EXPECT_TRUE(read->Properties()->Buttons()->Items(1)->Default());
  EXPECT_EQ(dynamic_cast<TkxButtonEdit*>(ReadImage(none)->FindComponent("E"))->Properties()->Buttons()->Count(), 0);
}

TEST_F(InterimControlsTest, TheEmbeddedButtonAndCtrlEnterClickTheButtons) {
  TForm* form = ReadImage(kImage);
  form->Show();
  driver_->Settle();
  auto* edit = dynamic_cast<TkxButtonEdit*>(form->FindComponent("Inp_2"));
  std::vector<std::pair<TObject*, Integer>> clicks;
  // The handler records the sender as well as the index, since the sender must be the edit itself
  // and not its properties or the inner button.
  edit->Properties()->OnButtonClick = [&](TObject* Sender, Integer Index) { clicks.emplace_back(Sender, Index); };
  // The button is at the right edge of the edit's client area; the text stops short of it.
  const TRect client = edit->ClientRect();
  driver_->ClickAt(edit, TPoint{client.Right - 5, client.Bottom / 2});
  EXPECT_EQ(clicks, (std::vector<std::pair<TObject*, Integer>>{{edit, 0}}));
  // A click on the text, 5 pixels from the left, must not count as a button click, so the number
  // stays at 1.
  driver_->ClickAt(edit, TPoint{5, client.Bottom / 2});
  EXPECT_EQ(clicks.size(), 1u);
  edit->SetFocus();
  // Ctrl+Enter clicks the button and brings the count to 2. The plain Enter after it must add
  // nothing, which is why the count is checked only after both keys.
  driver_->PressKey(VK_RETURN, TShiftState{ssCtrl});
  driver_->PressKey(VK_RETURN);
  EXPECT_EQ(clicks.size(), 2u);
  driver_->Type("abc");
  // Exactly "abc": neither Enter key has left a character in the text.
  EXPECT_EQ(edit->Text(), "abc");
}

TEST_F(InterimControlsTest, ACheckBoxClicksWhenItsStateChanges) {
  TForm* form = ReadImage(kImage);
  auto* check = dynamic_cast<TkxCheckBox*>(form->FindComponent("kxCheckBox1"));
  Integer clicks = 0;
  check->OnClick = NotifyEvent([&](TObject*) { ++clicks; });
  check->SetChecked(true);
  // The second assignment changes nothing and so raises no click. The first one does raise it,
  // although the state was set from code and not by the mouse.
  check->SetChecked(true);
  EXPECT_TRUE(check->Checked());
  EXPECT_EQ(clicks, 1);
}

TEST_F(InterimControlsTest, AGroupBoxTakesTheFocusAndHoldsItsControlsInsideTheFrame) {
  TForm* form = ReadImage(kImage);
  form->Show();
  driver_->Settle();
  auto* group = dynamic_cast<TkxGroupBox*>(form->FindComponent("kxGroupBox1"));
  ASSERT_TRUE(group->CanFocus());
  group->SetFocus();
  EXPECT_EQ(driver_->FocusedControl(), group);
  // A panel aligned to the client area takes up just the space that the group box leaves to its
  // children, so its position shows how much is kept for caption and frame.
  auto* filling = NewObject<TPanel>(form);
  filling->SetParent(group);
  filling->SetAlign(alClient);
  // The canvas must have the group box's font before measuring, or the text height would belong to
  // another font.
  group->Canvas()->SetFont(group->Font());
  EXPECT_GE(filling->Top(), group->Canvas()->TextHeight("0"));   // below the caption
  EXPECT_GT(filling->Left(), 0);
  // Together with the check on the left side, this leaves at least one pixel for the frame at
  // either edge.
  EXPECT_LT(filling->Left() + filling->Width(), group->Width());
}

TEST_F(InterimControlsTest, TwoRadioButtonsOfOneParentExcludeEachOther) {
  const std::string image =
      "object Form1: TForm\n  object kxGroupBox1: TkxGroupBox\n    Left = 8\n    Top = 8\n    Width = 300\n"
      "    Height = 90\n    TabOrder = 0\n"
      "    object kxRadioButton1: TkxRadioButton\n      Left = 8\n      Top = 24\n      Caption = 'Default'\n"
      "      Checked = True\n      TabOrder = 0\n      TabStop = True\n    end\n"
      "    object kxRadioButton2: TkxRadioButton\n      Left = 8\n      Top = 48\n      Caption = 'Own'\n"
      "      TabOrder = 1\n    end\n  end\nend\n";
  TForm* form = ReadImage(image);
  form->Show();
  driver_->Settle();
  auto* first = dynamic_cast<TkxRadioButton*>(form->FindComponent("kxRadioButton1"));
  auto* second = dynamic_cast<TkxRadioButton*>(form->FindComponent("kxRadioButton2"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(second->Caption(), "Own");
  std::vector<std::string> clicks;
  // The handlers are attached after loading, so the Checked = True in the image cannot appear
  // among the recorded clicks.
  for (TkxRadioButton* button : {first, second})
    button->OnClick =
        NotifyEvent([&clicks](TObject* Sender) { clicks.push_back(static_cast<TControl*>(Sender)->Name()); });
  const auto states = [&] { return std::pair(first->Checked(), second->Checked()); };
  EXPECT_EQ(states(), std::pair(true, false));
  // Clicking the second button also unchecks the first, but only the button that becomes checked
  // reports a click. The list at the end has one entry for this step and one for the SetChecked
  // that follows.
  driver_->Click(second);
  EXPECT_EQ(states(), std::pair(false, true));
  first->SetChecked(true);
  EXPECT_EQ(states(), std::pair(true, false));
  driver_->Click(first);   // already checked: no change
  EXPECT_EQ(clicks, (std::vector<std::string>{"kxRadioButton2", "kxRadioButton1"}));
}

}  // namespace
}  // namespace uitest
