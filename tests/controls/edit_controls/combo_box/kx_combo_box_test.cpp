// The combo box: the popup's size from its rows and items, whole-row sizing by the grip, the mouse
// (a click on a row, dragging from the editor into the list, double-click cycling, no OnClick), the
// fixed list (a click opens it, typing keeps an item, OnDrawItem paints the text area), when the
// lookup follows the text, and the registration.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controls/edit_controls/combo_box/kx_combo_box.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Runs a combo box in a work area fixed at 1024 by 768, opens its popup by key, mouse or code, and
// checks the list's size, the text and the reasons given on closing. The combo starts with the
// focus, so keys go to it, and a plain edit beside it is there to take the focus away. The helpers
// read the live list and popup window, so popup sizes are mostly worked out from measured rows,
// borders and system metrics.
class ComboBoxTest : public UiTest {
 protected:
  ComboBoxTest() {
    user::SetWorkArea(TRect{0, 0, 1024, 768});
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(100, 100, 400, 300);
    other_ = new TEdit(form_);
    other_->SetParent(form_);
    other_->SetBounds(8, 200, 100, 21);
    combo_ = new TkxComboBox(form_);
    combo_->SetParent(form_);
    combo_->SetBounds(8, 8, 150, 21);
    combo_->Properties()->OnClosePopup = [this](TObject*, Byte Reason) { reasons_.push_back(Reason); };
    driver_->Settle();
    combo_->SetFocus();
    driver_->Settle();
  }
  // The forms go first, while the work area set by the constructor still holds; the reset then
  // keeps it from reaching other tests. Each delete shortens the screen's list, so index 0 is
  // taken until none is left.
  ~ComboBoxTest() override {
    while (Screen->CustomFormCount() > 0) delete Screen->CustomForms(0);
    user::ResetSystemMetrics();
  }

  TkxComboBoxProperties* P() const { return combo_->Properties(); }
  void AddItems(Integer Count, const std::string& Prefix = "item ") {
    for (Integer i = 0; i < Count; ++i) P()->Items()->Add(Prefix + std::to_string(i));
  }
  bool Open() const { return combo_->IsPopupVisible(); }
  TkxCustomComboBoxListBox* List() const {
    return static_cast<TkxCustomComboBoxListBox*>(combo_->GetLookupDataInterface()->GetList());
  }
  TkxCustomEditPopupWindow* Window() const { return combo_->PopupWindow(); }
  // The rectangle holds border thicknesses, not a place: Left and Right are added to a width.
  TRect Extents() const { return Window()->ViewInfo()->GetClientExtent(); }
  Integer RowHeight() const { return List()->GetItemHeight(0); }
  TPoint RowCentre(Integer Index) const {
    const TRect r = List()->ItemRect(Index);
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // Six pixels in from the right edge, half way down: 144, 10 on the 150 by 21 combo, which lies
  // on the drop-down button.
  TPoint ButtonPoint() const { return TPoint{combo_->Width() - 6, combo_->Height() / 2}; }

  TForm* form_ = nullptr;
  TEdit* other_ = nullptr;
  TkxComboBox* combo_ = nullptr;
  std::vector<Byte> reasons_;
};

TEST_F(ComboBoxTest, ThePopupShowsDropDownRowsWithAVerticalBarCountedInItsWidth) {
  AddItems(20, "a rather long item text number ");
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  EXPECT_EQ(List()->Height(), 8 * RowHeight());
  // All 20 items are measured, since the width must also fit those below the 8 visible rows.
  Integer widest = 0;
  for (Integer i = 0; i < 20; ++i) widest = std::max(widest, List()->GetItemWidth(i));
  const TRect e = Extents();
  // With narrower items the popup would take the editor's width and the sums below would not
  // apply.
  ASSERT_GT(widest + 4 + e.Left + e.Right, combo_->Width()) << "the items are wider than the editor";
  // The bar is added to the text width, not taken from it. With a widest item of 200, a bar of 17
  // and borders of 1, the list is 200 + 4 + 17 = 221 wide and the window 223.
  EXPECT_EQ(Window()->Width(), widest + 4 + GetSystemMetrics(SM_CXVSCROLL) + e.Left + e.Right);
  EXPECT_EQ(List()->Width(), widest + 4 + GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(ComboBoxTest, NarrowItemsTakeTheEditorsWidthAndFewItemsShowAllWithoutABar) {
  AddItems(3, "x");
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  const TRect owner = combo_->GetPopupOwnerBounds();
  EXPECT_EQ(Window()->Width(), owner.Right - owner.Left);
  EXPECT_EQ(List()->Height(), 3 * RowHeight());
}

TEST_F(ComboBoxTest, DropDownRowsTakesOnlyPositiveValues) {
  for (const Integer rows : {0, -3}) {
    // Setting 5 first makes a refusal visible: the value has to stay at 5, not fall back to the
    // default.
    P()->SetDropDownRows(5);
    P()->SetDropDownRows(rows);
    EXPECT_EQ(P()->DropDownRows(), 5) << rows;
  }
}

TEST_F(ComboBoxTest, AnEmptyListNeverOpens) {
  driver_->PressKey(VK_F4);
  EXPECT_FALSE(Open());
  driver_->ClickAt(combo_, ButtonPoint());
  EXPECT_FALSE(Open());
  driver_->Type("ab");
  EXPECT_FALSE(Open());
  EXPECT_EQ(combo_->Text(), "ab");
}

// The grip of a sizeable list dragged with the driver: the list shows whole rows.
TEST_F(ComboBoxTest, ASizeableListSnapsToWholeRowsWhileTheUserDragsTheGrip) {
  AddItems(20);
  P()->SetDropDownSizeable(true);
  // The odd height makes 13 * 3 / 2 = 19 pixels fall between rows. From 104 pixels, 19 more make
  // 123, between 117 and 130, and the list takes 9 rows; 19 less make 85, between 78 and 91, and
  // it takes 7. A partly shown row is dropped when enlarging and kept when shrinking.
  const Integer row = 13;
  P()->SetItemHeight(row);
  const struct {
    Integer dragBy;     // pixels down
    Integer rowsAfter;  // from 8 shown
  } cases[] = {
      {row * 3 / 2, 9},     // enlarging to between 9 and 10 rows: the lower whole row
      {row * 3, 11},        // exactly three rows more
      {-(row * 3 / 2), 7},  // shrinking to between 6 and 7 rows: the partly visible row stays
      {2000, 20},           // far below: every row (the work area limits nothing here)
  };
  for (const auto& c : cases) {
    // Zero hands the size back to the combo's own reckoning, which the check for 8 rows below
    // relies on.
    P()->SetPopupWidth(0);
    P()->SetPopupHeight(0);
    driver_->PressKey(VK_F4);
    ASSERT_TRUE(Open());
    ASSERT_EQ(List()->Height(), 8 * row);
    const TRect grip = Window()->ViewInfo()->GripHitRect;
    const TPoint at{grip.Left + 2, grip.Top + 2};
    driver_->PressMouse(Window(), at);
    driver_->MoveMouseTo(Window(), TPoint{at.X, at.Y + c.dragBy});
    driver_->ReleaseMouse();
    const Integer shown = std::min(c.rowsAfter, 20);
    EXPECT_EQ(List()->Height(), shown * row) << c.dragBy;
    driver_->PressKey(VK_ESCAPE);
    ASSERT_FALSE(Open());
    // Each case starts from the editor's own size again (the user's size is forgotten).
    combo_->Properties()->SetDropDownSizeable(false);
    combo_->Properties()->SetDropDownSizeable(true);
  }
}

TEST_F(ComboBoxTest, RowSnappingCountsAHorizontalBarAndKeepsTheMaximum) {
  AddItems(20, "a very long item that needs a horizontal scroll bar ");
  P()->SetItemHeight(10);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  auto* lookup = combo_->ComboLookupData();
  const Integer sw = GetSystemMetrics(SM_CXVSCROLL), sh = GetSystemMetrics(SM_CYHSCROLL);
  const struct {
    TSize asked;
    Integer maxHeight;
    TSize expected;
  } cases[] = {
      // Narrow: every candidate carries the horizontal bar; 4 rows + bar asked exactly.
      {{60, 40 + sh}, 0, {60, 40 + sh}},
      // Beyond the maximum: 8 rows and the bar (96) do not fit 95, so 7 rows and the bar.
      {{60, 300}, 95, {60, 70 + sh}},
  };
  for (const auto& c : cases) {
    // CanResizeVisualArea adjusts the size it is given. A maxHeight of 0 sets no limit: 4 rows and
    // the bar come back as asked. The width is checked against a floor of two bar widths, not
    // against the table.
    TSize size = c.asked;
    EXPECT_TRUE(lookup->CanResizeVisualArea(size, c.maxHeight, 0));
    EXPECT_EQ(size.cy, c.expected.cy) << c.asked.cy;
    EXPECT_GE(size.cx, sw + sw) << "a vertical and a horizontal bar";
  }
}

TEST_F(ComboBoxTest, AClickOnARowTakesItWithReasonFourAndDraggingFromTheEditorSelectsTheRowUnderTheMouse) {
  AddItems(5);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(Open());
  driver_->ClickAt(List(), RowCentre(2));
  EXPECT_FALSE(Open());
  EXPECT_EQ(reasons_, std::vector<Byte>{4});
  EXPECT_EQ(combo_->Text(), "item 2");

  clock_.Advance(1000);
  // The button stays down from here to the release: the press opens the popup, the moves pass over
  // the list, and the row under the pointer at release is taken.
  driver_->PressMouse(combo_, ButtonPoint());
  ASSERT_TRUE(Open());
  driver_->MoveMouseTo(List(), RowCentre(3));
  driver_->MoveMouseTo(List(), RowCentre(4));
  driver_->ReleaseMouse();
  EXPECT_FALSE(Open());
  EXPECT_EQ(combo_->Text(), "item 4");
}

TEST_F(ComboBoxTest, AMouseUpNeverFiresOnClickAndADoubleClickCyclesARevertableCombo) {
  AddItems(3);
  Integer clicks = 0;
  combo_->OnClick = NotifyEvent([&clicks](TObject*) { ++clicks; });
  driver_->ClickAt(combo_, TPoint{10, 10});
  EXPECT_EQ(clicks, 0);
  P()->SetRevertable(true);
  combo_->SetItemIndex(1);
  // From item 1 of three the cycle goes on to 2, wraps to 0 and comes back to 1.
  const std::vector<std::string> expected{"item 2", "item 0", "item 1"};
  for (const std::string& text : expected) {
    clock_.Advance(1000);
    driver_->DoubleClick(combo_);
    EXPECT_FALSE(Open());
    EXPECT_EQ(combo_->Text(), text);
  }
  P()->SetRevertable(false);
  clock_.Advance(1000);
  driver_->DoubleClick(combo_);
  EXPECT_EQ(combo_->Text(), "item 1") << "without Revertable nothing cycles";
}

TEST_F(ComboBoxTest, AFixedListOpensOnAClickInItsTextAndTypingKeepsAnItem) {
  P()->Items()->Add("apple");
  P()->Items()->Add("banana");
  P()->SetDropDownListStyle(lsFixedList);
  P()->SetImmediateDropDown(false);
  driver_->ClickAt(combo_, TPoint{10, combo_->Height() / 2});
  EXPECT_TRUE(Open());
  driver_->PressKey(VK_ESCAPE);
  for (const char* typed : {"b", "x", "a", "q"}) {
    driver_->Type(typed);
    // No item begins with x or q, so such a key must leave an item or nothing in the text, not its
    // own letter.
    EXPECT_TRUE(P()->Items()->IndexOf(combo_->Text()) >= 0 || combo_->Text().empty())
        << typed << ": " << combo_->Text();
  }
  EXPECT_NE(combo_->Text(), "x");
}

TEST_F(ComboBoxTest, OnDrawItemPaintsTheTextAreaOfAFixedList) {
  P()->Items()->Add("one");
  P()->Items()->Add("two");
  P()->SetDropDownListStyle(lsFixedList);
  std::vector<std::pair<Integer, bool>> drawn;
  P()->OnDrawItem = [&drawn](TkxCustomComboBox*, TkxCanvas* ACanvas, Integer AIndex, const TRect& ARect,
                             TOwnerDrawState AState) {
    drawn.emplace_back(AIndex, AState.Contains(odComboBoxEdit));
    // The colour's bytes run blue, green, red, so 0x0000FF is pure red.
    ACanvas->FillSolidRect(ARect, TColor(0x0000FF));
  };
  combo_->SetItemIndex(1);
  // The focus leaves the combo and a repaint is forced, so the last entry recorded is the text
  // area's: index 1 with odComboBoxEdit set.
  other_->SetFocus();
  driver_->Settle();
  combo_->Invalidate();
  driver_->Settle();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), (std::pair<Integer, bool>{1, true}));
  const TRect client = combo_->GetViewInfo()->ClientRect;
  EXPECT_EQ(driver_->Pixel(combo_, (client.Left + client.Right) / 2, (client.Top + client.Bottom) / 2),
            COLORREF(0x0000FF));
}

TEST_F(ComboBoxTest, WhenTheLookupFollowsTheText) {
  AddItems(3);
  // Item 1 is the lookup's starting point, so "item 1" in the table is a text it already agrees
  // with and "ITEM 1" differs by case alone.
  combo_->SetItemIndex(1);
  // The cases show an order of precedence. Typing under lsEditFixedList stops the sync even with
  // the popup open. An open popup, a pending one without incremental search, or either fixed style
  // brings it about even with an unchanged text. Otherwise the combo must be focused and the text
  // must differ by more than case.
  const struct {
    const char* name;
    TkxEditDropDownListStyle style;
    bool focused, typing, open, queuedWithoutSearch;
    std::string text;
    bool syncs;
  } cases[] = {
      {"lookup locked", lsEditFixedList, true, true, true, false, "x", false},
      {"popup visible", lsEditList, true, false, true, false, "item 1", true},
      {"show pending, no search", lsEditList, true, false, false, true, "item 1", true},
      {"style 1", lsEditFixedList, false, false, false, false, "item 1", true},
      {"style 2", lsFixedList, false, false, false, false, "item 1", true},
      {"unfocused", lsEditList, false, false, false, false, "other", false},
      {"same text but case", lsEditList, true, false, false, false, "ITEM 1", false},
      {"other text", lsEditList, true, false, false, false, "other", true},
  };
  for (const auto& c : cases) {
    P()->SetDropDownListStyle(c.style);
    P()->SetIncrementalSearch(!c.queuedWithoutSearch);
    (c.focused ? static_cast<TWinControl*>(combo_) : other_)->SetFocus();
    driver_->Settle();
    if (c.open) combo_->SetPopupOpen(true), driver_->Settle();
    // Posted rather than sent, so it is still waiting in the queue when the rule is asked; a
    // Settle before that would deliver it.
    if (c.queuedWithoutSearch) PostMessageA(Window()->WindowHandle(), KXM_SHOWPOPUP, 0, 0);
    combo_->GetInnerTextEdit()->SetEditValue(Variant(c.text));
    combo_->SetIncrementalSearchTyping(c.typing);
    EXPECT_EQ(combo_->SyncsLookupOnTextChange(), c.syncs) << c.name;
    combo_->SetIncrementalSearchTyping(false);
    // The waiting message is cancelled before the Settle, which would otherwise deliver it and
    // could leave the next case with an open popup.
    combo_->CancelPendingPopup();
    combo_->SetPopupOpen(false);
    driver_->Settle();
  }
}

TEST_F(ComboBoxTest, TheFormImageKeepsTheComboSettings) {
  RegisterClasses({TkxComboBox::StaticClass()});
  combo_->SetName("C");
  AddItems(2);
  P()->SetDropDownListStyle(lsFixedList);
  P()->SetDropDownRows(5);
  P()->SetRevertable(true);
  P()->SetUpdateTextOnListNavigation(true);
  std::string written = FormImageText(form_);
  for (const char* line : {"Properties.DropDownListStyle = lsFixedList", "Properties.DropDownRows = 5",
                           "Properties.Revertable = True", "Properties.ImmediateUpdateText = True"})
    EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
  EXPECT_EQ(written.find("DropDownWidth"), std::string::npos) << "defaults are not written";
  // The first form is still alive, so the copy is read under another name. 9 is the length of
  // "object F:".
  written.replace(written.find("object F:"), 9, "object G:");
  auto* read = dynamic_cast<TkxComboBox*>(ReadForm(written)->FindComponent("C"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Properties()->Items()->Text(), P()->Items()->Text());
  EXPECT_EQ(read->Properties()->DropDownListStyle(), lsFixedList);
  EXPECT_EQ(read->Properties()->DropDownRows(), 5);
  EXPECT_TRUE(read->Properties()->Revertable());
}

TEST_F(ComboBoxTest, ThePropertiesAreRegisteredWithTheirTextAndFilterHelper) {
  TkxRegisteredClasses& registry = GetEditPropertiesRegistry();
  const Integer entry = registry.IndexOfClass(ClassOf<TkxComboBoxProperties>());
  ASSERT_GE(entry, 0);
  EXPECT_EQ(registry.GetEntryText(entry), "ComboBox|Represents the combo box editor");
  EXPECT_EQ(GetFilterEditsController()->FindHelper(ClassOf<TkxComboBoxProperties>()),
            ClassOf<TkxFilterComboBoxHelper>());
  // Starts away from the expected result: 3 rows, fixed list and revertable must turn into 8,
  // lsEditList and not revertable, so those checks cannot pass on untouched defaults.
  TkxComboBoxProperties filter(nullptr);
  filter.SetDropDownRows(3);
  filter.SetDropDownListStyle(lsFixedList);
  filter.SetRevertable(true);
  TkxFilterComboBoxHelper().InitializeProperties(&filter, P(), false);
  EXPECT_EQ(filter.DropDownRows(), 8);
  EXPECT_EQ(filter.DropDownListStyle(), lsEditList);
  EXPECT_FALSE(filter.ImmediateDropDown());
  EXPECT_FALSE(filter.Revertable());
}

}  // namespace
}  // namespace uitest
