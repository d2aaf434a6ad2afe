// Form images of speed buttons, bit buttons, splitters, status bars and header controls: their
// properties, panels and sections read back, and a bit button's preset caption is not written.
#include <string>

#include "platform/ui/bars/bit_btn.h"
#include "platform/ui/bars/header_control.h"
#include "platform/ui/bars/speed_button.h"
#include "platform/ui/bars/splitter.h"
#include "platform/ui/bars/status_bar.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

using BarsFormImageTest = UiTest;

// Builds one form from text, finds its components by name and compares their properties with the
// text, then writes the two bit buttons back out. Reading covers plain properties as well as the
// nested item lists of panels and sections. Writing is checked on a button that keeps its preset
// and on one whose caption differs from it, which shows when a caption has to be stored.
TEST_F(BarsFormImageTest, PropertiesPanelsAndSectionsReadBack) {
  TForm* form = ReadForm(
      "object Main: TForm\n"
      "  object sbBold: TSpeedButton\n"
      "    Left = 4\n"
      "    GroupIndex = 1\n"
      "    Down = True\n"
      "    Flat = True\n"
      "    Layout = blGlyphTop\n"
      "    Margin = 2\n"
      "  end\n"
      "  object btnOK: TBitBtn\n"
      "    Kind = bkOK\n"
      "  end\n"
      "  object btnGo: TBitBtn\n"
      "    Caption = 'Go'\n"
      "    Kind = bkYes\n"
      "  end\n"
      "  object Splitter1: TSplitter\n"
      "    AutoSnap = False\n"
      "    MinSize = 125\n"
      "    ResizeStyle = rsUpdate\n"
      "  end\n"
      "  object sbStatus: TStatusBar\n"
      "    Panels = <\n"
      "      item\n"
      "        Width = 275\n"
      "      end\n"
      "      item\n"
      "        Alignment = taCenter\n"
      "        Bevel = pbNone\n"
      "        Text = 'Found'\n"
      "      end>\n"
      "    SimplePanel = False\n"
      "  end\n"
      "  object Header1: THeaderControl\n"
      "    Sections = <\n"
      "      item\n"
      "        MinWidth = 20\n"
      "        Text = 'Name'\n"
      "        Width = 120\n"
      "      end>\n"
      "  end\n"
      "end\n");
  // The cast gives null both for a missing component and for one of another class, so the
  // assertion after each lookup stops the test before the pointer is used.
  auto* speed = dynamic_cast<TSpeedButton*>(form->FindComponent("sbBold"));
  ASSERT_NE(speed, nullptr);
  // The image puts the button in group 1 as well; in group 0 a button does not stay down.
  EXPECT_TRUE(speed->Down());
  EXPECT_TRUE(speed->Flat());
  EXPECT_EQ(speed->Layout(), blGlyphTop);
  EXPECT_EQ(speed->Margin(), 2);
  auto* ok = dynamic_cast<TBitBtn*>(form->FindComponent("btnOK"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->Kind(), bkOK);
  // The image gives this button nothing but its Kind, so the caption and the modal result come
  // from the bkOK preset.
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_EQ(ok->ModalResult(), mrOk);
  auto* go = dynamic_cast<TBitBtn*>(form->FindComponent("btnGo"));
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->Caption(), "Go");   // a caption read before Kind stays
  EXPECT_EQ(go->Kind(), bkYes);
  auto* splitter = dynamic_cast<TSplitter*>(form->FindComponent("Splitter1"));
  ASSERT_NE(splitter, nullptr);
  EXPECT_FALSE(splitter->AutoSnap());
  EXPECT_EQ(splitter->MinSize(), 125);
  EXPECT_EQ(splitter->ResizeStyle(), rsUpdate);
  auto* bar = dynamic_cast<TStatusBar*>(form->FindComponent("sbStatus"));
  ASSERT_NE(bar, nullptr);
  // A wrong count must end the test here, because Items(0) and Items(1) are used right after it.
  ASSERT_EQ(bar->Panels()->Count(), 2);
  EXPECT_EQ(bar->Panels()->Items(0)->Width(), 275);
  EXPECT_EQ(bar->Panels()->Items(1)->Alignment(), taCenter);
  EXPECT_EQ(bar->Panels()->Items(1)->Bevel(), pbNone);
  EXPECT_EQ(bar->Panels()->Items(1)->Text(), "Found");
  auto* header = dynamic_cast<THeaderControl*>(form->FindComponent("Header1"));
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(header->Sections()->Count(), 1);
  EXPECT_EQ(header->Sections()->Items(0)->Text(), "Name");
  EXPECT_EQ(header->Sections()->Items(0)->Width(), 120);
  EXPECT_EQ(header->Sections()->Items(0)->MinWidth(), 20);

  const std::string written = FormImageText(ok);
  // find returns npos when the text is absent, so EXPECT_NE asks for presence and EXPECT_EQ for
  // absence. Caption and ModalResult can be left out because reading Kind sets them again.
  EXPECT_NE(written.find("Kind = bkOK"), std::string::npos) << written;
  EXPECT_EQ(written.find("Caption"), std::string::npos) << written;
  EXPECT_EQ(written.find("ModalResult"), std::string::npos) << written;
  // "Go" is not the bkYes preset caption "&Yes", so it must be written, or reading the image back
  // would lose it.
  EXPECT_NE(FormImageText(go).find("Caption = 'Go'"), std::string::npos);
}

}  // namespace
}  // namespace uitest
