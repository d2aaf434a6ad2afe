// The toolbar framework's item model and bars: children and their errors, group checks, views told
// of changes, docking and menu bars, clicks, and the shared glyph list.
#include "toolbar/report/rp_toolbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/forms/form.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// Gives each test a form with a dock on it. The form is created in the initializer list because
// the dock needs it as owner and parent.
class ToolbarTest : public uitest::UiTest {
 protected:
  ToolbarTest() : form_(NewForm("BarForm")) {
    dock_ = new TrpTBTDock(form_);
    dock_->SetParent(form_);
  }
  TForm* form_;
  TrpTBTDock* dock_;
};

TEST_F(ToolbarTest, ItemsKeepTheirChildrenInOrderAndRefuseSecondParents) {
  TrpToolbar bar(nullptr);
  TrpTBTItem* first = bar.AddButton();
  TrpTBTItem* second = bar.AddButton();
  ASSERT_EQ(bar.Items()->Count(), 2);
  EXPECT_EQ(bar.Items()->GetItem(0), first);
  EXPECT_EQ(bar.Items()->GetItem(1), second);
  EXPECT_EQ(first->Parent(), bar.Items());
  // With two children the valid indexes are 0 and 1, so these are the nearest ones outside on
  // either side.
  for (Integer index : {-1, 2}) {
    try {
      bar.Items()->GetItem(index);
      // Reached only if nothing was thrown, so a silent return fails the test too.
      ADD_FAILURE() << index;
    } catch (const ETBItemError& e) {
      EXPECT_EQ(e.Message(), "Toolbar item index out of range");
    }
  }
  try {
    bar.Items()->Add(first);
    ADD_FAILURE();
  } catch (const ETBItemError& e) {
    EXPECT_EQ(e.Message(), "Toolbar item already inserted");
  }
  // An owned item freed by its owner leaves its parent.
  auto* owned = new TrpTBTItem(form_);
  bar.Items()->Add(owned);
  delete owned;
  // Only the two buttons remain, which also shows that the refused second Add of first inserted
  // nothing.
  EXPECT_EQ(bar.Items()->Count(), 2);
}

TEST_F(ToolbarTest, CheckingAnItemUnchecksItsGroupAndViewsHearOfEveryChange) {
  TrpSubMenuItem* menu = NewObject<TrpSubMenuItem>(nullptr);
  // The menu has no owner object to free it, so the pointer does.
  std::unique_ptr<TrpSubMenuItem> owner(menu);
  TrpTBTItem* a = menu->AddItem();
  TrpTBTItem* b = menu->AddItem();
  TrpTBTItem* other = menu->AddItem();
  menu->AddSeparator();
  EXPECT_EQ(menu->Count(), 4);
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  // Checked before the handler is added, so this change is not in the record.
  other->SetChecked(true);
  std::vector<TObject*> changed;
  TrpTBItemChangedProc recordChange;
  recordChange = [&](TrpTBCustomItem*, TrpTBChangeKind kind, Integer, TrpTBCustomItem* item) {
    if (kind == icRepaint || kind == icRepaintAndResize) changed.push_back(item);
  };
  menu->AddChangeHandler(recordChange);
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(other->Checked());  // group 0 is no group
  // Checking a gives the first entry. Checking b gives the second, and then a again as it loses
  // its check: the newly checked item is told before the one it replaces.
  EXPECT_EQ(changed, (std::vector<TObject*>{a, b, a}));
  changed.clear();
  b->SetCaption("B");
  b->SetCaption("B");  // no change, no notice
  b->SetImageIndex(3);
  b->SetMinWidth(70);
  b->SetVisible(false);
  b->SetDisplayMode(nbdmImageAndText);
  // Six calls, but the repeated caption is silent, which leaves five notices.
  EXPECT_EQ(changed.size(), 5u);
  // The handler writes to the local vector, which is destroyed before the menu is, so it must not
  // stay registered.
  menu->RemoveChangeHandler(recordChange);
}

TEST_F(ToolbarTest, BarsStackInTheirDockAndAMenuBarTakesItsWholeWidth) {
  auto* menu = new TrpToolbar(form_);
  menu->Init(form_);
  TrpTBTItem* file = menu->AddButton();
  file->SetCaption("File");
  menu->SetMenuBar(true);
  menu->SetCurrentDock(dock_);
  auto* tools = new TrpToolbar(form_);
  tools->Init(form_);
  TrpTBTItem* send = tools->AddButton();
  send->SetCaption("Send");
  send->SetMinWidth(70);
  tools->SetCurrentDock(dock_);
  EXPECT_EQ(menu->Parent(), dock_);
  EXPECT_EQ(menu->Width(), dock_->Width());
  EXPECT_EQ(dock_->Width(), form_->ClientWidth());
  EXPECT_EQ(tools->Top(), menu->Height());
  // The bar is as wide as its only item, whose minimum width of 70 decides.
  EXPECT_EQ(tools->ClientWidth(), 70);
  // The bars lie in separate rows, so the dock's height is the sum of both.
  EXPECT_EQ(dock_->Height(), menu->Height() + tools->Height());
  EXPECT_EQ(tools->Images(), GetToolImageList());
  EXPECT_EQ(tools->ChevronPriorityForNewItems(), tbcpLowest);

  // A click on an item runs it; a disabled one does nothing.
  int clicks = 0;
  send->OnClick = [&](TObject*) { ++clicks; };
  form_->Show();
  // The point (10, 10) lies within the 70 pixel button. The same point is clicked again after
  // disabling, so only the enabled state differs.
  driver_->ClickAt(tools, TPoint{10, 10});
  send->SetEnabled(false);
  driver_->ClickAt(tools, TPoint{10, 10});
  EXPECT_EQ(clicks, 1);
  // Out of its dock the bar goes onto its form.
  tools->SetCurrentDock(nullptr);
  EXPECT_EQ(tools->Parent(), form_);
  // The dock shrinks back to the one bar it still holds.
  EXPECT_EQ(dock_->Height(), menu->Height());
  delete tools;
}

TEST_F(ToolbarTest, GlyphsLoadOncePerNameAndMissingOnesGetABlankPicture) {
  TrpToolImageList* list = GetToolImageList();
  // The list is shared and may already hold glyphs, so the checks count from here instead of from
  // 0.
  const Integer count = list->Count();
  EXPECT_EQ(list->TryGetImageIndex("NO-SUCH-GLYPH"), -1);
  EXPECT_EQ(list->Count(), count);
  // TryGetImageIndex only looks, while GetImageIndex adds a blank picture under the missing name.
  // From then on the name is found by every lookup, and asking again adds nothing.
  const Integer index = list->GetImageIndex("NO-SUCH-GLYPH");
  EXPECT_EQ(index, count);
  EXPECT_EQ(list->GetImageIndex("NO-SUCH-GLYPH"), index);
  EXPECT_EQ(list->TryGetImageIndex("NO-SUCH-GLYPH"), index);
  EXPECT_EQ(list->IndexOfName("NO-SUCH-GLYPH"), index);
  EXPECT_EQ(list->Count(), count + 1);
}

}  // namespace
