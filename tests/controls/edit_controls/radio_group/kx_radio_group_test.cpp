// The button-group base and the radio group: columns and rows, the split of the height, the arrow
// keys, the buttons following the items, the item index and the values, a read-only group, Tab,
// and an exception raised by a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/radio_group/kx_radio_group.h"
#include "platform/core/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/user/send_message.h"
#include "platform/user/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

TEST(ButtonGroupLayout, ColumnsRowsAndTheSplitOfTheHeight) {
  TkxCustomButtonGroupProperties base(nullptr);
  for (int i = 0; i < 5; ++i) base.Items()->Add()->SetCaption("I");
  base.SetColumns(3);
  EXPECT_EQ(base.GetColumnCount(), 3);
  EXPECT_EQ(base.GetRowCount(), 2);
  const TkxButtonGroupLayout five = CalculateButtonGroupLayout(5, 3, {0, 0, 300, 100}, {}, 0, 0, 0);
  std::vector<int> perColumn(3);
  for (const TPoint cell : five.Cells) ++perColumn[std::size_t(cell.X)];
  EXPECT_EQ(perColumn, (std::vector<int>{2, 2, 1}));
  base.Items()->Delete(4);
  EXPECT_EQ(base.GetColumnCount(), 2);   // 4 items spread evenly: 2 columns of 2

  TkxCustomRadioGroupProperties radio(nullptr);
  for (int i = 0; i < 3; ++i) radio.Items()->Add();
  radio.SetColumns(5);
  EXPECT_EQ(radio.GetColumnCount(), 3);
  EXPECT_EQ(radio.GetRowCount(), 1);

  // 3 rows in a free height of 50: rows of 16, the 2 pixels left split 1 above and 1 below; of
  // 52, the 1 left goes below.
  EXPECT_EQ(CalculateButtonGroupLayout(3, 1, {0, 0, 100, 60}, {0, 10, 0, 0}, 6, -6, 0).Bounds[0],
            (TRect{6, 11, 100, 27}));
  const TkxButtonGroupLayout odd = CalculateButtonGroupLayout(3, 1, {0, 0, 100, 62}, {0, 10, 0, 0}, 0, 0, 0);
  EXPECT_EQ(odd.Bounds[0].Top, 10);
  EXPECT_EQ(odd.Bounds[2].Bottom, 61);
}

class RadioGroupTest : public UiTest {
 protected:
  RadioGroupTest() {
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(0, 0, 500, 300);
  }
  ~RadioGroupTest() override { Application->OnException = nullptr; }

  TkxRadioGroup* NewGroup(std::initializer_list<const char*> Captions, Integer Columns = 1) {
    auto* group = new TkxRadioGroup(form_);
    group->SetParent(form_);
    group->SetBounds(8, 40, 300, 150);
    for (const char* caption : Captions) group->Properties()->Items()->Add()->SetCaption(caption);
    group->Properties()->SetColumns(Columns);
    driver_->Settle();
    return group;
  }

  TForm* form_;
};

// The group's own arrow keys (a host's in-place group gets them; a form's dialog keys move the
// focus between a standalone group's buttons its own way).
TEST_F(RadioGroupTest, ArrowKeysStopAtTheEndsOfAPartialColumn) {
  TkxRadioGroup* group = NewGroup({"A", "B", "C", "D", "E"}, 3);   // columns A B | C D | E
  const auto pressFrom = [&](Integer From, Word Key) {
    group->RadioButton(From)->SetFocus();
    SendMessageA(group->RadioButton(From)->WindowHandle(), WM_KEYDOWN, Key, 0);
    driver_->Settle();
    return group->FocusedButtonIndex();
  };
  EXPECT_EQ(pressFrom(4, VK_DOWN), 4);
  EXPECT_EQ(pressFrom(4, VK_RIGHT), 4);
  EXPECT_EQ(pressFrom(4, VK_LEFT), 2);
  EXPECT_EQ(pressFrom(1, VK_DOWN), 1);
  EXPECT_EQ(pressFrom(1, VK_UP), 0);
  EXPECT_EQ(pressFrom(3, VK_RIGHT), 3);   // no item to the right of D
}

TEST_F(RadioGroupTest, TheButtonsFollowTheItems) {
  TkxRadioGroup* group = NewGroup({"A", "B", "C"});
  TWinControl* first = group->Buttons(0);
  TWinControl* third = group->Buttons(2);
  group->Properties()->Items()->Delete(1);
  ASSERT_EQ(group->ButtonCount(), 2);
  EXPECT_EQ(group->Buttons(0), first);
  EXPECT_EQ(group->Buttons(1), third);
  group->Properties()->Items()->Add()->SetCaption("D");
  ASSERT_EQ(group->ButtonCount(), 3);
  EXPECT_EQ(group->Buttons(1), third);
  EXPECT_EQ(group->RadioButton(2)->Caption(), "D");
}

TEST_F(RadioGroupTest, ItemIndexIsClampedAndNullValuedItemsMatchByCaption) {
  TkxRadioGroup* group = NewGroup({"Jan", "Feb", "Mar"});
  group->SetItemIndex(5);
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_TRUE(group->RadioButton(2)->Checked());
  EXPECT_EQ(group->GetEditValue().AsString(), "Mar");
  group->SetItemIndex(-7);
  EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_TRUE(group->GetEditValue().IsNull());
  for (Integer i = 0; i < 3; ++i) EXPECT_FALSE(group->RadioButton(i)->Checked());
  group->AssignEditValue(Variant("Feb"));
  EXPECT_EQ(group->ItemIndex(), 1);
  group->Properties()->RadioItem(0)->SetValue(Variant(10));
  group->AssignEditValue(Variant(10));
  EXPECT_EQ(group->ItemIndex(), 0);
  std::string text;
  group->Properties()->FormatDisplayText(Variant(99), false, false, text);
  EXPECT_EQ(text, "");
}

TEST_F(RadioGroupTest, AReadOnlyGroupIgnoresClicksAndTabSkipsAGroupWithNothingChecked) {
  TkxRadioGroup* group = NewGroup({"A", "B"});
  auto* before = new TEdit(form_);
  before->SetParent(form_);
  before->SetBounds(8, 8, 100, 21);
  before->SetTabOrder(0);
  auto* after = new TEdit(form_);
  after->SetParent(form_);
  after->SetBounds(8, 200, 100, 21);
  driver_->Settle();
  before->SetFocus();
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->FocusedControl(), after);

  group->Properties()->SetReadOnly(true);
  driver_->Click(group->Buttons(1));
  EXPECT_EQ(group->ItemIndex(), -1);
  group->Properties()->SetReadOnly(false);
  driver_->Click(group->Buttons(1));
  EXPECT_EQ(group->ItemIndex(), 1);
  before->SetFocus();
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->FocusedControl(), group->Buttons(1));
}

TEST_F(RadioGroupTest, AnExceptionRaisedByAClickReachesTheApplicationsHandler) {
  TkxRadioGroup* group = NewGroup({"A", "B"});
  std::vector<std::string> reported;
  Application->OnException = [&reported](TObject*, Exception* E) { reported.push_back(E->Message()); };
  group->OnClick = [](TObject*) { throw Exception("refused"); };
  driver_->Click(group->Buttons(0));
  EXPECT_EQ(reported, std::vector<std::string>{"refused"});
}

}  // namespace
}  // namespace uitest
