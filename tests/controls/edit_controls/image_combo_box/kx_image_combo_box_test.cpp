// The image combo box's items and values: exact values (1 and "1" differ), the default description
// and image, the image index a new item takes, descriptions hidden, choosing an item, a freed image
// list, the filter helper and the registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/image_combo_box/kx_image_combo_box.h"
#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// The tests drive one image combo box on a form, together with an image list of five 16 by 16
// images. They add items through the properties object that P() returns, then set a value from
// code or choose one with the popup keys. The results are read from the edit value, the text, the
// inner edit or the view info. Painting and sizes are read after the driver has settled, because
// changes reach the view info through pending work. The form owns the image list and the combo
// box, so taking down the forms ends them too.
class ImageComboBoxTest : public UiTest {
 protected:
  ImageComboBoxTest() {
    // A fixed work area of 1024 by 768 keeps the popup's place and size independent of the machine
    // the test runs on. It is global state, so the destructor resets it.
    user::SetWorkArea(TRect{0, 0, 1024, 768});
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(100, 100, 400, 300);
    images_ = new TImageList(form_);
    images_->SetWidth(16);
    images_->SetHeight(16);
    // The strip is 80 pixels wide and the list's images are 16 wide, so one Add yields 80 / 16 = 5
    // images. The list keeps its own pixels, as the strip is gone when the constructor returns. A
    // TColor holds red in its low byte.
    TBitmap strip;  // five pure red images
    strip.SetSize(5 * 16, 16);
    strip.Canvas()->Brush()->SetColor(TColor(0x0000FF));
    strip.Canvas()->FillRect(TRect{0, 0, 5 * 16, 16});
    images_->Add(&strip, nullptr);
    combo_ = new TkxImageComboBox(form_);
    combo_->SetParent(form_);
    combo_->SetBounds(8, 8, 150, 21);
    driver_->Settle();
    combo_->SetFocus();
    driver_->Settle();
  }
  // Deleting a form takes it off the Screen's list, so index 0 is the next one each time and the
  // loop ends at zero. This also ends forms a test made itself, such as the one read back from a
  // form image.
  ~ImageComboBoxTest() override {
    while (Screen->CustomFormCount() > 0) delete Screen->CustomForms(0);
    user::ResetSystemMetrics();
  }

  TkxImageComboBoxProperties* P() const { return combo_->Properties(); }
  // The image index is left alone on purpose, so a test that reads it sees what the item took by
  // itself.
  TkxImageComboBoxItem* AddItem(const std::string& Description, const Variant& Value) {
    TkxImageComboBoxItem* item = P()->ImageItems()->Add();
    item->SetDescription(Description);
    item->SetValue(Value);
    return item;
  }

  TForm* form_ = nullptr;
  TImageList* images_ = nullptr;
  TkxImageComboBox* combo_ = nullptr;
};

TEST_F(ImageComboBoxTest, NewItemsTakeTheirPositionAsImageWhileTheListHasAnImageForEach) {
  ASSERT_EQ(images_->Count(), 5);
  P()->SetImages(images_);
  // Seven items against five images: items 0 to 4 take images 0 to 4, items 5 and 6 have no image
  // at their position and take -1.
  for (Integer i = 0; i < 7; ++i) {
    const TkxImageComboBoxItem* item = AddItem("item " + std::to_string(i), Variant(i));
    EXPECT_EQ(item->ImageIndex(), i < 5 ? i : -1) << i;
  }
  // The properties still refer to the list here. The form owns it as well, but a component freed
  // early leaves its owner, so the fixture does not delete it again.
  delete images_;
  EXPECT_EQ(P()->Images(), nullptr) << "a freed image list is cleared";
}

TEST_F(ImageComboBoxTest, ValuesCompareExactlyAndAnUnknownValueShowsTheDefaults) {
  P()->SetImages(images_);
  // Both values print as "1" and differ in type alone. A lookup that compared them as text would
  // return "number" for both.
  AddItem("number", Variant(1));
  AddItem("text", Variant(std::string("1")));
  P()->SetDefaultDescription("none");
  P()->SetDefaultImageIndex(4);
  EXPECT_EQ(P()->FindItemByValue(Variant(1))->Description(), "number");
  EXPECT_EQ(P()->FindItemByValue(Variant(std::string("1")))->Description(), "text");
  EXPECT_EQ(P()->FindItemByValue(Variant(2)), nullptr);
  std::string text;
  // The image starts at 0 so that the 4 expected below can come from nowhere but the call.
  Integer image = 0;
  P()->GetItemDescription(Variant(2), text, image);
  EXPECT_EQ(text, "none");
  EXPECT_EQ(image, 4);
  EXPECT_FALSE(P()->AreEditValuesEqual(Variant(1), Variant(std::string("1"))));
  combo_->AssignEditValue(Variant(std::string("1")));
  EXPECT_EQ(combo_->Text(), "text");
  combo_->AssignEditValue(Variant(7));
  EXPECT_EQ(combo_->Text(), "none");
}

TEST_F(ImageComboBoxTest, WithoutDescriptionsNoTextIsFoundAndTheDisplayValueIsStillText) {
  AddItem("apple", Variant(1));
  // The lookup by text ignores case: "APPLE" finds "apple".
  EXPECT_TRUE(P()->FindLookupItem("APPLE"));
  // The flags fall in two steps: 828 | 0x40 is 892, hiding the descriptions takes away 0x40 and
  // leaves 828, and clearing the buttons takes away 32 and leaves 796.
  EXPECT_EQ(P()->GetButtonsFeatureFlags(), 828 | 0x40);
  P()->SetShowDescriptions(false);
  EXPECT_FALSE(P()->FindLookupItem("apple"));
  EXPECT_EQ(P()->GetButtonsFeatureFlags(), 828);
  P()->Buttons()->Clear();
  EXPECT_EQ(P()->GetButtonsFeatureFlags(), 796);
  std::string text;
  Integer image = 0;
  P()->GetItemDescription(Variant(1), text, image);
  EXPECT_EQ(text, "");
  Variant shown;
  // PrepareValue still gives the description that GetItemDescription has just left empty, so code
  // that needs a readable value does not depend on ShowDescriptions.
  P()->PrepareValue(Variant(1), shown, false);
  EXPECT_EQ(shown.AsString(), "apple") << "the display value is forced";
}

TEST_F(ImageComboBoxTest, ChoosingAnItemMakesItsValueTheEditValueAndNoItemNull) {
  AddItem("one", Variant(10));
  AddItem("two", Variant(std::string("zwei")));
  // Index 0 comes last so that the popup below opens on "one" and a single Down reaches "two". The
  // values are an integer and a string, and the type must survive as well as the content.
  for (const Integer index : {1, 0}) {
    combo_->SetItemIndex(index);
    EXPECT_TRUE(VarSameTypeAndValue(combo_->GetEditValue(), P()->ImageItems()->Items(index)->Value())) << index;
  }
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(combo_->IsPopupVisible());
  driver_->PressKey(VK_DOWN);
  driver_->PressKey(VK_RETURN);
  EXPECT_TRUE(VarSameTypeAndValue(combo_->GetEditValue(), Variant(std::string("zwei"))));
  Variant value;
  // The key of a lookup is the item's index, and -1 means no item, which becomes Null.
  combo_->LookupKeyToEditValue(Variant(-1), value);
  EXPECT_TRUE(value.IsNull());
}

// The value changes by choosing an item: every value set is a change (no comparison), a value set
// from code neither clicks nor marks the editor modified, and the inner edit shows the drawn text.
TEST_F(ImageComboBoxTest, EveryValueSetIsAChangeAndTheInnerEditShowsTheDrawnText) {
  AddItem("one", Variant(1));
  AddItem("two", Variant(2));
  int changes = 0, valueChanges = 0, clicks = 0;
  P()->OnChange = NotifyEvent([&changes](TObject*) { ++changes; });
  P()->OnEditValueChanged = NotifyEvent([&valueChanges](TObject*) { ++valueChanges; });
  combo_->OnClick = NotifyEvent([&clicks](TObject*) { ++clicks; });
  int expected = 0;
  // The repeated 2 is the point: setting the value it already has still counts as a change. Each
  // value is one more than its item's index, hence value - 1 below.
  for (const Integer value : {2, 2, 1}) {
    combo_->AssignEditValue(Variant(value));
    ++expected;
    EXPECT_EQ(changes, expected) << value;
    EXPECT_EQ(valueChanges, expected);
    EXPECT_EQ(combo_->GetItemIndex(), value - 1);
    EXPECT_FALSE(combo_->EditModified());
  }
  EXPECT_EQ(clicks, 0);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(combo_->IsPopupVisible());
  // The loop ended on value 1, so Down moves from "one" to "two", and the choice brings the
  // counters from 3 to 4.
  driver_->PressKey(VK_DOWN);
  driver_->PressKey(VK_RETURN);
  EXPECT_TRUE(VarSameTypeAndValue(combo_->GetEditValue(), Variant(2)));
  EXPECT_EQ(changes, 4) << "one change for the chosen item, none for the text it shows";
  EXPECT_EQ(valueChanges, 4);
  EXPECT_EQ(VarToStr(combo_->InnerEdit()->GetEditValue()), "two");
  combo_->SetText("one");
  EXPECT_FALSE(VarIsStr(combo_->GetEditValue())) << "a description never becomes the value";
  // A known value is set again after SetText, so the checks below show the effect of hiding the
  // descriptions and nothing else.
  combo_->AssignEditValue(Variant(2));
  P()->SetShowDescriptions(false);
  EXPECT_EQ(VarToStr(combo_->InnerEdit()->GetEditValue()), "") << "only the image shows";
  EXPECT_EQ(combo_->Text(), "");
  EXPECT_TRUE(VarSameTypeAndValue(combo_->GetEditValue(), Variant(2))) << "the value stays";
}

// Drawing a value without an editor: its description through the display-text event, its image.
TEST_F(ImageComboBoxTest, DrawingAValuePassesItsDescriptionThroughTheDisplayTextEvent) {
  P()->SetImages(images_);
  AddItem("one", Variant(1));
  P()->SetDefaultDescription("none");
  P()->SetDefaultImageIndex(3);
  // The caller owns the view data that CreateViewData returns.
  const std::unique_ptr<TkxCustomEditViewData> data = P()->CreateViewData(combo_->GetCurrentStyle(), false);
  // The brackets show that the text went through the handler, for a found item and for the default
  // description alike.
  data->DisplayTextHandler = [](TObject*, std::string& AText) { AText = "<" + AText + ">"; };
  TkxImageComboBoxViewInfo info;
  // Integer 1 finds the first item, which took image 0 from its position. The string "1" matches
  // no item and falls back to "none" and image 3. One view info serves both passes, so the second
  // must overwrite what the first left.
  for (const auto& [value, text, image] :
       {std::tuple{Variant(1), "<one>", 0}, std::tuple{Variant(std::string("1")), "<none>", 3}}) {
    data->EditValueToDrawValue(nullptr, value, info);
    EXPECT_EQ(info.Text, text);
    EXPECT_EQ(info.ImageIndex, image);
  }
}

TEST_F(ImageComboBoxTest, MultiLineTextWrapsALongDescriptionAndThePopupTakesTheEditorsWidth) {
  AddItem("a long description that cannot stand on one line in a list as narrow as this editor", Variant(1));
  AddItem("short", Variant(2));
  P()->SetImages(images_);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(combo_->IsPopupVisible());
  // This pointer is used again after the popup has closed and reopened, so the test relies on the
  // list box staying the same object.
  auto* list = dynamic_cast<TkxImageComboBoxListBox*>(combo_->GetLookupDataInterface()->GetList());
  ASSERT_NE(list, nullptr);
  const Integer oneLine = list->GetItemHeight(1);
  EXPECT_GE(oneLine, 16 + 2) << "at least the image and 2";
  const TRect e = combo_->PopupWindow()->ViewInfo()->GetClientExtent();
  // Without wrapping the list's preferred width is a lower bound, to which the popup's own borders
  // on the left and right are added.
  EXPECT_GE(combo_->PopupWindow()->Width(), list->GetPreferredListWidth() + e.Left + e.Right);
  // The popup is closed first, so that the next F4 lays it out anew with wrapping on.
  driver_->PressKey(VK_ESCAPE);

  P()->SetMultiLineText(true);
  driver_->PressKey(VK_F4);
  ASSERT_TRUE(combo_->IsPopupVisible());
  list->GetHeight(2);
  EXPECT_GT(list->GetItemHeight(0), oneLine) << "the long description wraps and its row grows";
  EXPECT_EQ(list->GetItemHeight(1), oneLine);
  // With wrapping the width is no longer a minimum but exactly the editor's, and long text costs
  // height instead.
  const TRect owner = combo_->GetPopupOwnerBounds();
  EXPECT_EQ(combo_->PopupWindow()->Width(), owner.Right - owner.Left);
}

TEST_F(ImageComboBoxTest, TheTextAreaShowsTheImageBesideTheDescriptionOrCentredWithout) {
  P()->SetImages(images_);
  AddItem("one", Variant(1));
  combo_->AssignEditValue(Variant(1));
  driver_->Settle();
  // The view info is fetched once and read after each repaint, so it must be updated in place and
  // not replaced.
  const auto* info = dynamic_cast<const TkxImageComboBoxViewInfo*>(combo_->GetViewInfo());
  ASSERT_NE(info, nullptr);
  const TRect client = info->ClientRect;
  for (const bool descriptions : {true, false}) {
    P()->SetShowDescriptions(descriptions);
    combo_->Invalidate();
    driver_->Settle();
    const TRect image = info->ImageRect;
    EXPECT_EQ(image.Right - image.Left, 16);
    // Centred means halving what is left after a margin of 2 on each side and the image. In a
    // client area 100 wide that is 2 + (100 - 4 - 16) / 2 = 42, which leaves 42 on the right as
    // well.
    if (descriptions) EXPECT_EQ(image.Left, client.Left + 2) << "at the left, the text beside it";
    else EXPECT_EQ(image.Left, client.Left + 2 + (client.Right - client.Left - 4 - 16) / 2) << "centred";
    EXPECT_EQ(info->Text, descriptions ? "one" : "");
    // The probe is the middle of the image, 8 being half its width. Every image is pure red, so
    // red there proves that an image was painted.
    EXPECT_EQ(driver_->Pixel(combo_, image.Left + 8, (image.Top + image.Bottom) / 2), COLORREF(0x0000FF));
  }
  // No item has the value 5 and no default image index was set, so the index is -1.
  combo_->AssignEditValue(Variant(5));
  driver_->Settle();
  EXPECT_EQ(info->ImageIndex, -1) << "the default image";
}

// The items' values keep their types through a form image; a Null value is not written.
TEST_F(ImageComboBoxTest, TheFormImageKeepsTheItemsAndTheirExactValues) {
  // The reader creates components by class name, so the class must be registered before the form
  // is read back.
  RegisterClasses({TkxImageComboBox::StaticClass()});
  combo_->SetName("C");
  AddItem("number", Variant(1));
  AddItem("text", Variant(std::string("1")));
  AddItem("none", Null());
  std::string written = FormImageText(form_);
  EXPECT_EQ(written.find("Value = Null"), std::string::npos) << written;
  // "object F:" is 9 characters long. The form read back gets a name of its own, since the first
  // form is still alive.
  written.replace(written.find("object F:"), 9, "object G:");
  auto* read = dynamic_cast<TkxImageComboBox*>(ReadForm(written)->FindComponent("C"));
  ASSERT_NE(read, nullptr);
  const TkxImageComboBoxItems* items = read->Properties()->ImageItems();
  ASSERT_EQ(items->Count(), 3);
  // The third item is the telling one: its value was left out of the text and must still read back
  // as Null.
  for (Integer i = 0; i < 3; ++i) {
    EXPECT_EQ(items->Items(i)->Description(), P()->ImageItems()->Items(i)->Description());
    EXPECT_TRUE(VarSameTypeAndValue(items->Items(i)->Value(), P()->ImageItems()->Items(i)->Value())) << i;
  }
}

TEST_F(ImageComboBoxTest, TheFilterHelperAndTheRegistration) {
  TkxRegisteredClasses& registry = GetEditPropertiesRegistry();
  const Integer entry = registry.IndexOfClass(ClassOf<TkxImageComboBoxProperties>());
  ASSERT_GE(entry, 0);
  EXPECT_EQ(registry.GetEntryText(entry),
            "ImageComboBox|Represents an editor displaying the list of images and text strings within the dropdown "
            "window");
  EXPECT_EQ(GetFilterEditsController()->FindHelper(ClassOf<TkxImageComboBoxProperties>()),
            ClassOf<TkxFilterImageComboBoxHelper>());
  TkxFilterImageComboBoxHelper helper;
  // The last argument adds 0x6000 to the operators and changes nothing else: 0x606 becomes 0x6606.
  EXPECT_EQ(helper.GetSupportedFilterOperators(P(), nullptr, false), 0x606u);
  EXPECT_EQ(helper.GetSupportedFilterOperators(P(), nullptr, true), 0x6606u);
  // Both switches start at the opposite of what is expected, so the checks pass only if
  // InitializeProperties sets them.
  TkxImageComboBoxProperties filter(nullptr);
  filter.SetShowDescriptions(false);
  filter.SetImmediateDropDown(false);
  helper.InitializeProperties(&filter, P(), false);
  EXPECT_EQ(filter.DropDownListStyle(), lsFixedList);
  EXPECT_TRUE(filter.ImmediateDropDown());
  EXPECT_TRUE(filter.ShowDescriptions());
}

}  // namespace
}  // namespace uitest
