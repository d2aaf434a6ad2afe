// Form images of combo boxes, scroll bars, scroll boxes, up-down controls and track bars: their
// properties read back (a combo box's item index whether the items come before or after it, a
// track bar's range in the order written) and are written again.
#include <string>

#include "platform/ui/standard_controls/combo_box.h"
#include "platform/ui/scrolling/scroll_bar.h"
#include "platform/ui/scrolling/scrolling_win_control.h"
#include "platform/ui/scrolling/track_bar.h"
#include "platform/ui/scrolling/up_down.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

using StdControlsFormImageTest = UiTest;

// Reads one form with nested objects, dotted sub-properties and a string list, checks the live
// controls, then writes the form to text again. Here the combo box's items come before its index;
// the next test has them the other way round.
TEST_F(StdControlsFormImageTest, PropertiesReadBackAndAreWrittenAgain) {
  TForm* form = ReadForm(
      "object Main: TForm\n"
      "  object cbKind: TComboBox\n"
      "    Style = csDropDownList\n"
      "    DropDownCount = 4\n"
      "    Items.Strings = (\n"
      "      'one'\n"
      "      'two'\n"
      "      'three')\n"
      "    ItemIndex = 2\n"
      "  end\n"
      "  object Box: TScrollBox\n"
      "    AutoScroll = False\n"
      "    VertScrollBar.Increment = 20\n"
      "    VertScrollBar.Tracking = True\n"
      "    object Bar: TScrollBar\n"
      "      Kind = sbVertical\n"
      "      Max = 50\n"
      "      Position = 7\n"
      "    end\n"
      "  end\n"
      "  object Spin: TUpDown\n"
      "    Max = 10\n"
      "    Position = 3\n"
      "    Wrap = True\n"
      "  end\n"
      "end\n");
  auto* combo = dynamic_cast<TComboBox*>(form->FindComponent("cbKind"));
  // The cast gives null both for a name not found and for a control of another class, so the test
  // stops here before using it.
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Style(), csDropDownList);
  EXPECT_EQ(combo->DropDownCount(), 4);
  EXPECT_EQ(combo->Items()->Count(), 3);
  EXPECT_EQ(combo->ItemIndex(), 2);
  // Indexes count from 0, so 2 is the third item, and the text follows the selection.
  EXPECT_EQ(combo->Text(), "three");
  auto* box = dynamic_cast<TScrollBox*>(form->FindComponent("Box"));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->AutoScroll());
  EXPECT_EQ(box->VertScrollBar()->Increment(), 20);
  EXPECT_TRUE(box->VertScrollBar()->Tracking());
  auto* bar = dynamic_cast<TScrollBar*>(form->FindComponent("Bar"));
  ASSERT_NE(bar, nullptr);
  // Bar is found through the form although it is written inside Box: the form finds it by name,
  // while the nesting decides its parent.
  EXPECT_EQ(bar->Parent(), box);
  EXPECT_EQ(bar->Kind(), sbVertical);
  EXPECT_EQ(bar->Position(), 7);
  auto* spin = dynamic_cast<TUpDown*>(form->FindComponent("Spin"));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->Max(), 10);
  EXPECT_EQ(spin->Position(), 3);
  EXPECT_TRUE(spin->Wrap());

  const std::string written = FormImageText(form);
  // Each piece is looked for anywhere in the text, so the order of the properties and their
  // indentation do not matter.
  for (const char* line : {"ItemIndex = 2", "'three'", "VertScrollBar.Increment = 20", "Position = 7", "Wrap = True"})
    EXPECT_NE(written.find(line), std::string::npos) << line;
  EXPECT_EQ(written.find("DropDownCount = 8"), std::string::npos);   // defaults stay out
}

// Max is written before Min: a range wholly below the default Min still reads back whole.
// A form designer writes ItemIndex before Items.Strings: the index waits for the items.
TEST_F(StdControlsFormImageTest, AComboBoxIndexReadBeforeItsItemsSelectsAmongThem) {
  // Both styles are tried because a csDropDown box has an edit field of its own, whose text must
  // follow the selection too.
  for (const char* style : {"csDropDownList", "csDropDown"}) {
    SCOPED_TRACE(style);
    const std::string name(style);
    // The style is part of the form's name, so the two passes read csDropDownListForm and
    // csDropDownForm and not two forms of one name.
    TForm* form = ReadForm("object " + name + "Form: TForm\n"
                           "  object cbKind: TComboBox\n"
                           "    Style = " + name + "\n"
                           "    ItemIndex = 1\n"
                           "    Items.Strings = (\n"
                           "      'one'\n"
                           "      'two')\n"
                           "  end\n"
                           "end\n");
    // Shown before the checks, so the selection has to hold in the displayed control and not just
    // after reading.
    form->Show();
    driver_->Settle();
    auto* combo = dynamic_cast<TComboBox*>(form->FindComponent("cbKind"));
    ASSERT_NE(combo, nullptr);
    // When ItemIndex = 1 is read the list is still empty; the value has to be kept until both
    // items are there, and then selects the second.
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "two");
  }
}

// The order of the lines is the point: Max = -10 arrives while Min is still 0, and SelEnd arrives
// before SelStart. The range must still come out as -40 to -10, with neither end pulled to the
// other.
TEST_F(StdControlsFormImageTest, TrackBarsReadBackAndAreWrittenAgain) {
  TForm* form = ReadForm(
      "object Main: TForm\n"
      "  object Volume: TTrackBar\n"
      "    Width = 45\n"
      "    Height = 150\n"
      "    Max = -10\n"
      "    Min = -40\n"
      "    Orientation = trVertical\n"
      "    PageSize = 5\n"
      "    Position = -12\n"
      "    SelEnd = -15\n"
      "    SelStart = -30\n"
      "    ThumbLength = 16\n"
      "    TickMarks = tmBoth\n"
      "    TickStyle = tsManual\n"
      "  end\n"
      "end\n");
  auto* bar = dynamic_cast<TTrackBar*>(form->FindComponent("Volume"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Min(), -40);
  EXPECT_EQ(bar->Max(), -10);
  // Lies inside the final range but outside one starting at 0, so it would change if it were
  // limited by the default Min.
  EXPECT_EQ(bar->Position(), -12);
  EXPECT_EQ(bar->SelStart(), -30);
  EXPECT_EQ(bar->Orientation(), trVertical);
  // Turning a live bar exchanges its sides, 150 x 45 becoming 45 x 150. The image already gives
  // the sides of the vertical bar, so an exchange here would leave it 150 wide.
  EXPECT_EQ(bar->Width(), 45);   // as written: no swap while loading
  EXPECT_EQ(bar->TickStyle(), tsManual);

  // Only the bar is written, not its form, so a property name found below cannot come from another
  // component.
  const std::string written = FormImageText(bar);
  // SelEnd, PageSize, ThumbLength and TickMarks are checked only here, through the written text.
  for (const char* line : {"Max = -10", "Min = -40", "Position = -12", "SelEnd = -15", "SelStart = -30",
                           "Orientation = trVertical", "PageSize = 5", "ThumbLength = 16", "TickMarks = tmBoth",
                           "TickStyle = tsManual"})
    EXPECT_NE(written.find(line), std::string::npos) << line;
  // Searched by name without a value, as the image sets none of these and they must not be written
  // at all.
  for (const char* line : {"Frequency", "LineSize", "SliderVisible", "TabStop"})   // defaults stay out
    EXPECT_EQ(written.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace uitest
