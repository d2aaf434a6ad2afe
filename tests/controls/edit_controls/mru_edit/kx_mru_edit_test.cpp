// The MRU edit: confirmed texts move to the top, new ones are inserted there and the list is cut
// to MaxItemCount; the ellipsis button and its event; ShowEllipsis moving the glyph; a text set
// from code putting the previous one into the list; the registration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/mru_edit/kx_mru_edit.h"
#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/units.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

using Texts = std::vector<std::string>;

// Puts a focused MRU edit on a form and records what its properties report: deleted_ collects the
// indexes of removed items and announced_ the texts reported as new. Tests fill the list with
// SetItems, enter texts as a user does with Confirm, and compare Items() from the top down.
class MRUEditTest : public UiTest {
 protected:
  MRUEditTest() {
    user::SetWorkArea(TRect{0, 0, 1024, 768});
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(100, 100, 400, 300);
    edit_ = new TkxMRUEdit(form_);
    edit_->SetParent(form_);
    edit_->SetBounds(8, 8, 180, 21);
    P()->SetImmediateDropDown(false);
    P()->OnDeleteLookupItem = [this](TkxCustomMRUEditProperties*, Integer AIndex) { deleted_.push_back(AIndex); };
    P()->OnNewLookupDisplayText = [this](TObject*, const std::string& AText) { announced_.push_back(AText); };
    driver_->Settle();
    // Confirm sends its keys to whatever has the focus and never sets it, so the edit is focused
    // here.
    edit_->SetFocus();
    driver_->Settle();
  }
  // The forms go while the fixture's members still exist, because the two handlers above write
  // into deleted_ and announced_. The loop relies on each deleted form leaving the Screen's list.
  // The work area set in the constructor is undone last.
  ~MRUEditTest() override {
    while (Screen->CustomFormCount() > 0) delete Screen->CustomForms(0);
    user::ResetSystemMetrics();
  }

  TkxMRUEditProperties* P() const { return edit_->Properties(); }
  Texts Items() const {
    Texts texts;
    for (Integer i = 0; i < P()->LookupItems()->Count(); ++i) texts.push_back(P()->LookupItems()->Strings(i));
    return texts;
  }
  // Filling the list this way must not fire the delete event: tests compare deleted_ afterwards
  // without clearing it first.
  void SetItems(const Texts& Texts) {
    P()->LookupItems()->Clear();
    for (const std::string& text : Texts) P()->LookupItems()->Add(text);
  }
  // Replaces the whole text by keys and presses Enter. An empty Text leaves the editor empty and
  // confirms that.
  void Confirm(const std::string& Text) {
    edit_->SelectAllText();
    driver_->PressKey(VK_DELETE);
    if (!Text.empty()) driver_->Type(Text);
    driver_->PressKey(VK_RETURN);
  }
  // Looks the button up by its ButtonIndex, as its place in the view info may differ. When there
  // is none, the test is marked as failed and the point is (0, 0).
  TPoint ButtonCentre(Integer AButtonIndex) const {
    const TkxCustomEditViewInfo* info = edit_->GetViewInfo();
    for (Integer i = 0; i < info->ButtonCount(); ++i)
      if (info->Button(i).ButtonIndex == AButtonIndex) {
        const TRect r = info->Button(i).Bounds;
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
      }
    ADD_FAILURE() << "no button " << AButtonIndex;
    return TPoint{};
  }

  TForm* form_ = nullptr;
  TkxMRUEdit* edit_ = nullptr;
  std::vector<Integer> deleted_;
  Texts announced_;
};

TEST_F(MRUEditTest, ConfirmedTextsMoveToTheTopAndTheListIsCut) {
  P()->SetMaxItemCount(3);
  SetItems({"A", "B", "C"});
  Confirm("D");
  EXPECT_EQ(Items(), (Texts{"D", "A", "B"}));
  // D on top makes four items, D, A, B and C, so the one at index 3, C, goes.
  EXPECT_EQ(deleted_, std::vector<Integer>{3});
  EXPECT_FALSE(announced_.empty());
  // Only the first announcement is compared, so further ones do not fail the test.
  EXPECT_EQ(announced_.front(), "D");

  announced_.clear();
  deleted_.clear();
  Confirm("B");
  // B moves up from index 2 and pushes D and A down by one. The count stays at 3, so nothing is
  // cut.
  EXPECT_EQ(Items(), (Texts{"B", "D", "A"}));
  EXPECT_TRUE(announced_.empty()) << "a listed text is not new";
  EXPECT_TRUE(deleted_.empty());

  // B is on top already and an empty text is never listed, so both leave the order alone.
  for (const std::string unchanged : {"B", ""}) {
    Confirm(unchanged);
    EXPECT_EQ(Items(), (Texts{"B", "D", "A"})) << "'" << unchanged << "'";
  }
}

TEST_F(MRUEditTest, LoweringMaxItemCountDeletesFromTheEndAndNegativeIsZero) {
  SetItems({"1", "2", "3", "4", "5"});
  P()->SetMaxItemCount(2);
  // Items go from the end, so each reported index is still the last one at that moment: 4, 3, then
  // 2.
  EXPECT_EQ(deleted_, (std::vector<Integer>{4, 3, 2}));
  EXPECT_EQ(Items(), (Texts{"1", "2"}));
  P()->SetMaxItemCount(-4);
  EXPECT_EQ(P()->MaxItemCount(), 0);
}

TEST_F(MRUEditTest, TheEllipsisFiresItsOwnClickAndTheDropDownButtonOpensTheList) {
  SetItems({"A", "B"});
  std::vector<TObject*> senders;
  Integer baseClicks = 0;
  P()->OnButtonClick = NotifyEvent([&senders](TObject* Sender) { senders.push_back(Sender); });
  // The cast reaches the base class's own OnButtonClick, which the derived event of the same name
  // hides. It has to stay silent for both buttons.
  static_cast<TkxCustomEditProperties*>(P())->OnButtonClick = [&baseClicks](TObject*, Integer) { ++baseClicks; };
  driver_->ClickAt(edit_, ButtonCentre(1));
  EXPECT_EQ(senders, std::vector<TObject*>{edit_});
  // Moves the test clock on, so the two clicks stand well apart in time.
  clock_.Advance(1000);
  driver_->ClickAt(edit_, ButtonCentre(0));
  EXPECT_TRUE(edit_->IsPopupVisible());
  EXPECT_EQ(senders.size(), 1u) << "the drop-down button fires no click";
  EXPECT_EQ(baseClicks, 0);
}

// The glyph belongs to the ellipsis button, index 1, while that is shown, and to the drop-down
// button, index 0, while it is hidden. ButtonGlyph follows it. Showing the ellipsis again moves it
// back, and a null glyph returns both buttons to their standard kinds.
TEST_F(MRUEditTest, WithoutTheEllipsisTheGlyphMovesToTheDropDownButton) {
  TBitmap glyph;
  glyph.SetSize(8, 8);
  P()->SetButtonGlyph(&glyph);
  EXPECT_EQ(P()->Buttons()->Items(1)->Kind(), bkGlyph);
  EXPECT_EQ(P()->Buttons()->Items(0)->Kind(), bkDown);
  P()->SetShowEllipsis(false);
  EXPECT_FALSE(P()->Buttons()->Items(1)->Visible());
  EXPECT_EQ(P()->Buttons()->Items(0)->Kind(), bkGlyph);
  EXPECT_TRUE(P()->Buttons()->Items(0)->HasGlyph());
  EXPECT_EQ(P()->ButtonGlyph(), P()->Buttons()->Items(0)->Glyph());
  P()->SetShowEllipsis(true);
  EXPECT_TRUE(P()->Buttons()->Items(1)->Visible());
  EXPECT_EQ(P()->Buttons()->Items(1)->Kind(), bkGlyph);
  P()->SetButtonGlyph(nullptr);
  EXPECT_EQ(P()->Buttons()->Items(1)->Kind(), bkEllipsis);
  EXPECT_EQ(P()->Buttons()->Items(0)->Kind(), bkDown);
}

TEST_F(MRUEditTest, ATextSetFromCodePutsThePreviousOneIntoTheList) {
  edit_->SetText("first");
  edit_->SetText("second");
  edit_->SetText("third");
  // Each SetText lists the text it replaces, newest first. The empty text before "first" is not
  // listed, and "third" is still in the editor, so three calls leave two items.
  EXPECT_EQ(Items(), (Texts{"second", "first"}));
}

TEST_F(MRUEditTest, ThePropertiesAreRegisteredWithTheTextEditorsFilterHelper) {
  TkxRegisteredClasses& registry = GetEditPropertiesRegistry();
  const Integer entry = registry.IndexOfClass(ClassOf<TkxMRUEditProperties>());
  // Asserted because the index is used on the next line; a class that is not registered gives a
  // negative one.
  ASSERT_GE(entry, 0);
  EXPECT_EQ(registry.GetEntryText(entry),
            "MRUEdit|Represents a text editor displaying the list of most recently used items (MRU) within a "
            "dropdown window");
  EXPECT_EQ(GetFilterEditsController()->FindHelper(ClassOf<TkxMRUEditProperties>()),
            ClassOf<TkxFilterTextEditHelper>());
  EXPECT_TRUE(P()->ExactLookup());
  EXPECT_TRUE(P()->Buttons()->Items(1)->Default());
}

}  // namespace
}  // namespace uitest
