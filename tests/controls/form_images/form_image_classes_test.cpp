// The classes registered for form images read into plain forms: an image of the tool's kinds of
// controls loads with the final property names and streams back.
#include <gtest/gtest.h>

#include "controls/edit_controls/check_box/kx_check_box.h"
#include "controls/edit_controls/group_box/kx_group_box.h"
#include "controls/foundation/controls/kx_button.h"
#include "controls/foundation/looks/kx_classic_painters.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/form_images/form_image_classes.h"
#include "platform/ui/forms/form.h"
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
    "  object kxButton1: TkxButton\n"
    "    Left = 8\n"
    "    Top = 160\n"
    "    Width = 75\n"
    "    Height = 25\n"
    "    Caption = 'Import'\n"
    "    Default = True\n"
    "    Enabled = False\n"
    "    TabOrder = 1\n"
    "  end\n"
    "  object kxLookAndFeelController1: TkxLookAndFeelController\n"
    "    Kind = lfStandard\n"
    "    NativeStyle = True\n"
    "  end\n"
    "end\n";

// Brings the look-and-feel unit up after the UI fixture and takes it down before it, so the unit
// is ready while a test reads and frees its forms.
class InterimControlsTest : public UiTest {
 protected:
  // The form images' look-and-feel controller edits the root look-and-feel.
  void SetUp() override {
    UiTest::SetUp();
    kxLookAndFeelsUnit.initialize();
  }
  void TearDown() override {
    kxLookAndFeelsUnit.finalize();
    UiTest::TearDown();
  }

  TForm* ReadImage(const std::string& text) {
    // The reader turns class names such as TkxGroupBox into classes through the registration, so
    // this has to come first. A test may read two images, which registers the same classes again.
    RegisterFormImageClasses();
    return ReadForm(text);
  }
};

TEST_F(InterimControlsTest, AFormImageLoadsWithTheFinalNamesAndStreamsBack) {
  TForm* form = ReadImage(kImage);
  // A cast gives null both for a missing component and for one of another class, so the one
  // assertion below covers either. The check box is found through the form although it sits inside
  // the group box.
  auto* group = dynamic_cast<TkxGroupBox*>(form->FindComponent("kxGroupBox1"));
  auto* check = dynamic_cast<TkxCheckBox*>(form->FindComponent("kxCheckBox1"));
  auto* button = dynamic_cast<TkxButton*>(form->FindComponent("kxButton1"));
  auto* look = dynamic_cast<TkxLookAndFeelController*>(form->FindComponent("kxLookAndFeelController1"));
  ASSERT_TRUE(group && check && button && look);
  EXPECT_EQ(check->Parent(), group);
  EXPECT_TRUE(button->Default());
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(look->Kind(), lfStandard);
  EXPECT_TRUE(look->NativeStyle());
  EXPECT_EQ(SharedRootLookAndFeel()->Kind(), lfStandard);
  EXPECT_EQ(SharedRootLookAndFeel()->GetPainterClass(), TkxStandardLookAndFeelPainter::Class());   // no themes
  // The text must be taken while the form still exists; it is the input of the second load.
  const std::string written = FormImageText(form);
  delete form;   // the last controller goes: the root is ultra-flat again, without native style
  EXPECT_EQ(SharedRootLookAndFeel()->Kind(), lfUltraFlat);
  EXPECT_FALSE(SharedRootLookAndFeel()->NativeStyle());
  TForm* again = ReadImage(written);
  // The result is compared with the first output and not with kImage, whose text need not match
  // what the writer puts out.
  EXPECT_EQ(FormImageText(again), written);
  // A property lost in the first writing would be missing from both outputs and still compare
  // equal, so these are looked for by name.
  for (const char* property : {"Kind = lfStandard", "NativeStyle = True", "Default = True"})
    EXPECT_NE(written.find(property), std::string::npos) << property;
  // The image does not set Checked, so it must not turn up in the output.
  EXPECT_EQ(written.find("Checked"), std::string::npos);
}

}  // namespace
}  // namespace uitest
