// Navigation on a bar: the key table, accelerator search (shared accelerators cycle, a unique one
// is reported unique), presses that are dragged off or back on, and scrolling the hot item into a
// tall popup's view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/forms/form.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

class ViewNavigationTest : public uitest::UiTest {
 protected:
  ViewNavigationTest() : root_(std::make_unique<TrpTBRootItem>(nullptr)) {}
  TrpTBCustomItem* Add(const std::string& Caption) {
    auto* item = new TrpTBCustomItem(nullptr);
    item->SetCaption(Caption);
    root_->Add(item);
    return item;
  }
  static std::string HotCaption(TrpTBView& View) {
    return View.HotViewer() != nullptr ? View.HotViewer()->Item()->Caption() : "(none)";
  }
  std::unique_ptr<TrpTBRootItem> root_;
};

TEST_F(ViewNavigationTest, KeysOnAHorizontalBar) {
  Add("A");
  TrpTBCustomItem* off = Add("B");
  off->SetEnabled(false);   // disabled items are reachable
  TrpTBCustomItem* hidden = Add("H");
  hidden->SetVisible(false);
  Add("C");
  TrpTBView bar(nullptr, nullptr, root_.get(), nullptr, true, false, false);
  bar.SetHot(bar.Viewers(0));
  struct Step {
    Word key;
    TShiftState shift;
    const char* hot;
  };
  const Step steps[] = {{VK_TAB, {}, "B"},       {VK_TAB, {}, "C"},        {VK_TAB, {}, "A"},   // wraps, skips H
                        {VK_TAB, {ssShift}, "C"}, {VK_HOME, {}, "A"},       {VK_END, {}, "C"},
                        {VK_LEFT, {}, "B"},       {VK_RIGHT, {}, "C"},      {VK_RIGHT, {}, "A"},
                        {VK_DOWN, {}, "A"}};   // opens the hot item's popup; the hot item stays
  for (const Step& step : steps) {
    Word key = step.key;
    bar.HandleViewKey(key, step.shift);
    EXPECT_EQ(key, 0) << step.key;
    EXPECT_EQ(HotCaption(bar), step.hot) << "after key " << step.key;
  }
  EXPECT_EQ(bar.ExitAction.Kind, dkNone);
  for (Word cancel : {VK_MENU, VK_F10, VK_ESCAPE}) {
    bar.ExitAction = {};
    Word key = cancel;
    bar.HandleViewKey(key, {});
    EXPECT_EQ(bar.ExitAction.Kind, dkClose) << cancel;
  }
  Word other = 'X';
  bar.HandleViewKey(other, {});
  EXPECT_EQ(other, 'X');   // not a navigation key: left for the caller
  // Return clicks the hot item; on a disabled one it ends the loop without a click.
  bar.SetHot(bar.Viewers(0));
  Word enter = VK_RETURN;
  bar.HandleViewKey(enter, {});
  EXPECT_EQ(bar.ExitAction.Kind, dkClick);
  EXPECT_EQ(bar.ExitAction.Item, root_->GetItem(0));
  bar.SetHot(bar.FindViewerOf(off));
  enter = VK_RETURN;
  bar.HandleViewKey(enter, {});
  EXPECT_EQ(bar.ExitAction.Kind, dkClose);
}

TEST_F(ViewNavigationTest, SharedAcceleratorsCycleAndAUniqueOneIsUnique) {
  Add("&Open");
  Add("&Save");
  Add("&Other");
  Add("Copy");
  Add("&Delete")->SetEnabled(false);
  Add("&Ok")->SetVisible(false);
  Add("Ne&twork");
  TrpTBView menu(nullptr, nullptr, root_.get(), nullptr, false, false, false);
  struct Case {
    int from;   // viewer index, -1 for none
    char character;
    bool primaryOnly;
    const char* found;
    bool unique;
  };
  const Case cases[] = {
      {-1, 'o', false, "&Open", false},   // first of two
      {0, 'o', false, "&Other", false},   // the next one, not executed
      {2, 'O', false, "&Open", false},    // around again, either case
      {-1, 't', false, "Ne&twork", true}, // the explicit accelerator ...
      {-1, 'n', false, "(none)", false},  // ... and not its first letter
      {-1, 's', false, "&Save", true},    // unique: executes
      {-1, 'c', false, "Copy", true},     // first letter of a caption without accelerator
      {-1, 'c', true, "(none)", false},   // ... not when only accelerators count
      {-1, 'd', false, "&Delete", true},  // disabled matches are unique: hot, no click
      {-1, 'z', false, "(none)", false},
  };
  for (const Case& c : cases) {
    bool unique = !c.unique;
    TrpTBItemViewer* found =
        menu.FindAccelViewer(c.from < 0 ? nullptr : menu.Viewers(c.from), c.character, c.primaryOnly, unique);
    EXPECT_EQ(found != nullptr ? found->Item()->Caption() : "(none)", c.found) << c.character << " from " << c.from;
    EXPECT_EQ(unique, c.unique) << c.character << " from " << c.from;
  }
}

TEST_F(ViewNavigationTest, APressDraggedOffDoesNotClickDraggedBackOnClicks) {
  TForm* form = NewForm("Bar");
  TrpTBCustomItem* button = Add("Press");
  Add("Other");
  TrpTBView bar(nullptr, nullptr, root_.get(), form, true, false, false);
  bar.ValidateLayout();
  TrpTBItemViewer* viewer = bar.FindViewerOf(button);
  const TRect r = viewer->Bounds;
  const TPoint on = form->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  const TPoint off = form->ClientToScreen(TPoint{r.Left + 2, r.Bottom + 20});
  for (bool back : {false, true}) {
    bar.ExitAction = {};
    bar.TrackMouse(&on, true);
    ASSERT_EQ(bar.HotViewer(), viewer);
    ASSERT_TRUE(bar.MouseOnHot);
    bool downOnMenu = false;
    viewer->HandleMouseDown({ssLeft}, 3, 3, downOnMenu);
    EXPECT_TRUE(bar.MouseCaptured);
    bar.TrackMouse(&off, true);
    EXPECT_EQ(bar.HotViewer(), viewer);   // held: the hot item stays
    EXPECT_FALSE(bar.MouseOnHot);
    if (back) bar.TrackMouse(&on, true);
    viewer->HandleMouseUp(3, 3, false);
    EXPECT_FALSE(bar.MouseCaptured);
    EXPECT_EQ(bar.ExitAction.Kind, back ? dkClick : dkClose) << back;
  }
}

class NoKeyOpenItem : public TrpTBCustomItem {
 public:
  NoKeyOpenItem() : TrpTBCustomItem(nullptr) { SetItemStyle(ItemStyle() | tsNoKeyOpen); }
};

// A bar that records the popups it is asked to open.
class OpeningBar : public TrpTBView {
 public:
  explicit OpeningBar(TrpTBCustomItem* Source) : TrpTBView(nullptr, nullptr, Source, nullptr, true, false, false) {}
  bool OpenPopup(bool SelectFirst) override {
    opened.push_back(HotViewer()->Item()->Caption() + (SelectFirst ? "+" : ""));
    return false;
  }
  std::vector<std::string> opened;
};

TEST_F(ViewNavigationTest, WithAMenuOpenTheBarOpensTheNewHotItemsMenu) {
  Add("File");
  auto* edit = new NoKeyOpenItem();
  edit->SetCaption("Edit");
  root_->Add(edit);
  Add("View");
  OpeningBar bar(root_.get());
  bar.SetHot(bar.Viewers(0));
  Word key = VK_RIGHT;
  bar.HandleViewKey(key, {});
  EXPECT_TRUE(bar.opened.empty());   // outside the menu loop nothing opens
  bar.ViewState |= vfModalLoop | vfHoverOpens;
  for (int i = 0; i < 3; ++i) {
    key = VK_RIGHT;
    bar.HandleViewKey(key, {});
  }
  // Arrowing onto an item that does not open by keys (Edit) leaves it closed; by keys the new
  // menu's first item is selected.
  EXPECT_EQ(bar.opened, (std::vector<std::string>{"View+", "File+"}));
  EXPECT_EQ(HotCaption(bar), "Edit");
}

TEST_F(ViewNavigationTest, HomeAndEndScrollATallPopup) {
  for (int i = 0; i < 30; ++i) Add("Item " + std::to_string(i));
  TrpTBView popup(nullptr, nullptr, root_.get(), nullptr, false, false, false);
  popup.ValidateLayout();
  const Integer rowHeight = popup.Viewers(0)->Bounds.Bottom - popup.Viewers(0)->Bounds.Top;
  popup.HeightLimit = rowHeight * 10;
  popup.UpdateLayout();
  ASSERT_TRUE(popup.DownArrowShown);
  Word key = VK_END;
  popup.HandleViewKey(key, {});
  EXPECT_EQ(HotCaption(popup), "Item 29");
  EXPECT_TRUE(popup.HotViewer()->Placed);
  EXPECT_TRUE(popup.UpArrowShown);
  EXPECT_FALSE(popup.DownArrowShown);
  key = VK_HOME;
  popup.HandleViewKey(key, {});
  EXPECT_EQ(HotCaption(popup), "Item 0");
  EXPECT_TRUE(popup.HotViewer()->Placed);
  EXPECT_EQ(popup.ScrollPos, 0);
  popup.ScrollBy(true);   // one step: the first hidden item shows above the down arrow
  EXPECT_GT(popup.ScrollPos, 0);
}

}  // namespace
