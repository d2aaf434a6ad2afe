// The view layout on items of fixed sizes: shown separators, the chevron's hiding order, the empty
// view, shared menu widths, wrapping at row breaks, scrolled popups and mirrored vertical columns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/panel.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

// A viewer that measures its item's fixed size.
template <class Base>
class SizedViewer : public Base {
 public:
  SizedViewer(TrpTBView* View, TrpTBCustomItem* Item, TPoint Size) : Base(View, Item), size_(Size) {}
  // The canvas goes unused, so the sizes that reach the layout are the numbers given in the tests,
  // whatever the font.
  void MeasureSize(TCanvas*, Integer& Width, Integer& Height) override {
    Width = size_.X;
    Height = size_.Y;
  }

 private:
  TPoint size_;
};

class SizedItem : public TrpTBCustomItem {
 public:
  SizedItem(Integer Width, Integer Height) : TrpTBCustomItem(nullptr), size_{Width, Height} {}
  TrpTBItemViewerClass GetItemViewerClass(TrpTBView*) override { return &Make; }

 private:
  // The viewer class is a plain function pointer with no room for a captured size, so the size is
  // read back from the item. The unchecked cast holds because GetItemViewerClass of this same
  // class is what hands out Make.
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item) {
    return new SizedViewer<TrpTBItemViewer>(View, Item, static_cast<SizedItem*>(Item)->size_);
  }
  TPoint size_;
};

class SizedSeparator : public TrpTBSeparatorItem {
 public:
  SizedSeparator() : TrpTBSeparatorItem(nullptr) {}
  TrpTBItemViewerClass GetItemViewerClass(TrpTBView*) override { return &Make; }

 private:
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item) {
    return new SizedViewer<TrpTBSeparatorItemViewer>(View, Item, TPoint{6, 6});
  }
};

// A view whose chevron item (when given) ends its viewers.
class LayoutView : public TrpTBView {
 public:
  // The source item is attached in the body rather than passed to the base: while the base is
  // being constructed, a virtual call can't reach the ChevronItem override, and chevron_ isn't set
  // yet.
  LayoutView(TrpTBCustomItem* Source, bool InToolbar, TrpTBCustomItem* Chevron = nullptr, TControl* Host = nullptr)
      : TrpTBView(nullptr, nullptr, nullptr, Host, InToolbar, false, true), chevron_(Chevron) {
    AttachSourceItem(Source);
  }
  // Lays out with Commit and answers the total size.
  TPoint Layout(TrpTBViewAxis AAxis, Integer Wrap, Integer Limit, Integer Chevron, Integer* Rows = nullptr) {
    TPoint content{0, 0}, total{0, 0};
    Integer rows = 0;
    ComputeLayout(true, AAxis, Wrap, Limit, Chevron, content, total, rows);
    if (Rows != nullptr) *Rows = rows;
    // ComputeLayout hands the content size back through a reference; storing it lets a test read
    // it from the view afterwards.
    ContentSize = content;
    return total;
  }

 protected:
  TrpTBCustomItem* ChevronItem() override { return chevron_; }

 private:
  TrpTBCustomItem* chevron_;
};

class ViewLayoutTest : public uitest::UiTest {
 protected:
  ViewLayoutTest() : root_(std::make_unique<TrpTBRootItem>(nullptr)) {}
  TrpTBCustomItem* Add(Integer Width, Integer Height, const std::string& Caption = "") {
    auto* item = new SizedItem(Width, Height);
    item->SetCaption(Caption);
    root_->Add(item);
    return item;
  }
  TrpTBCustomItem* AddSeparator() {
    auto* item = new SizedSeparator();
    root_->Add(item);
    return item;
  }
  // "A" for a placed item, "-" for a placed separator, nothing for a hidden one.
  static std::string Shown(TrpTBView& View) {
    // Walks the viewers in order, so a placed chevron comes last, as in "AB>". A placed item with
    // an empty caption adds nothing to the string.
    std::string s;
    for (Integer i = 0; i < View.ViewerCount(); ++i) {
      TrpTBItemViewer* viewer = View.Viewers(i);
      if (!viewer->Placed) continue;
      s += (viewer->Item()->ItemStyle() & tsSeparator) != 0 ? "-" : viewer->Item()->Caption();
    }
    return s;
  }
  // Takes index 0 each time and relies on a freed item leaving the root; otherwise Count would not
  // fall and the loop would not end.
  void ClearItems() {
    while (root_->Count() > 0) FreeObject(root_->GetItem(0));
  }
  static TRect BoundsOf(TrpTBView& View, TrpTBCustomItem* Item) { return View.FindViewerOf(Item)->Bounds; }
  // Owned by the fixture, so it outlives the views that the tests keep on their stacks.
  std::unique_ptr<TrpTBRootItem> root_;
};

TEST_F(ViewLayoutTest, SeparatorsNeverLeadTrailOrDouble) {
  struct Case {
    const char* items;   // letters are 20 x 20 buttons, '-' separators
    const char* shown;
  };
  const Case cases[] = {{"A--B", "A-B"}, {"-A-B-", "A-B"}, {"--", ""}, {"A-", "A"}};
  for (const Case& c : cases) {
    // The root is shared by all rounds. The previous round's view is already destroyed here, so no
    // view watches the old items go.
    ClearItems();
    for (const char* p = c.items; *p != '\0'; ++p) {
      if (*p == '-') AddSeparator();
      else Add(20, 20, std::string(1, *p));
    }
    LayoutView view(root_.get(), true);
    view.Layout(vaHorizontal, 0, 0, 0);
    EXPECT_EQ(Shown(view), c.shown) << c.items;
  }
}

TEST_F(ViewLayoutTest, ChevronHidesTheLowestPrioritiesAndStandsAtTheLimit) {
  SizedItem chevron(12, 22);
  chevron.SetCaption(">");
  std::vector<TrpTBCustomItem*> items;
  for (const char* name : {"A", "B", "C", "D", "E"}) items.push_back(Add(30, 22, name));
  LayoutView view(root_.get(), true, &chevron);
  // The item raised last ranks highest, so raising from E back to A leaves A at the top and E as
  // the first to be hidden.
  for (auto it = items.rbegin(); it != items.rend(); ++it) view.RaisePriority(view.FindViewerOf(*it));
  chevron.SetEnabled(false);
  // The chevron's 12 pixels come off the limit of 100 first. A and B take 60 of the remaining 88;
  // C would reach 90, so it is hidden although it would fit within 100.
  view.Layout(vaHorizontal, 0, 100, 12);
  EXPECT_EQ(Shown(view), "AB>");
  for (size_t i = 2; i < items.size(); ++i) EXPECT_TRUE(view.FindViewerOf(items[i])->BeyondEdge);
  // The chevron is aligned to the limit, 100 - 12 = 88, and leaves a gap after B, which ends at
  // 60.
  EXPECT_EQ(BoundsOf(view, &chevron), (TRect{88, 0, 100, 22}));
  EXPECT_TRUE(chevron.Enabled());
  // The chevron's popup mirrors the toolbar: it shows what is hidden there.
  LayoutView popup(root_.get(), false);
  popup.MirroredView = &view;
  popup.Layout(vaHorizontal, 0, 0, 0);
  EXPECT_EQ(Shown(popup), "CDE");
  // Everything fits: no chevron, nothing beyond the edge.
  view.Layout(vaHorizontal, 0, 150, 12);
  // Five items of 30 make exactly 150, so a row that just reaches the limit counts as fitting and
  // gives up no room to the chevron.
  EXPECT_EQ(Shown(view), "ABCDE");
  EXPECT_FALSE(view.FindViewerOf(items[4])->BeyondEdge);
}

TEST_F(ViewLayoutTest, ChevronKeepsOneButtonAndNoStraySeparators) {
  SizedItem chevron(12, 22);
  chevron.SetCaption(">");
  Add(30, 22, "A");
  AddSeparator();
  Add(30, 22, "B");
  LayoutView view(root_.get(), true, &chevron);
  view.RaisePriority(view.FindViewerOf(root_->GetItem(0)));   // A above B
  // All three need 30 + 6 + 30 = 66 pixels. Beside the chevron only 28 are left, less than A's 30,
  // yet A stays because one button is kept.
  view.Layout(vaHorizontal, 0, 40, 12);
  EXPECT_EQ(Shown(view), "A>");   // B hidden, its separator with it
  // The view stays attached while its items are freed and replaced, so its viewers have to follow
  // the root's changes before the next layout.
  ClearItems();
  Add(200, 22, "W");
  view.Layout(vaHorizontal, 0, 100, 12);
  EXPECT_EQ(Shown(view), "W>");   // a single long button stays
}

TEST_F(ViewLayoutTest, EmbeddedControlsFollowTheirPlaceAndHideOutOfSight) {
  TForm* form = NewForm("Bar");
  form->SetClientWidth(300);
  form->SetClientHeight(40);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 50, 20);
  auto* foreign = new TPanel(form);   // not on the host: never shown
  SizedItem chevron(12, 22);
  chevron.SetCaption(">");
  Add(30, 22, "A");
  root_->Add(TrpTBControlItem::CreateControlItem(nullptr, panel));
  root_->Add(TrpTBControlItem::CreateControlItem(nullptr, foreign));
  LayoutView view(root_.get(), true, &chevron, form);
  view.Layout(vaHorizontal, 0, 0, 0);
  EXPECT_EQ(Shown(view), "A");   // control items show no caption here
  EXPECT_EQ(panel->BoundsRect(), (TRect{30, 1, 80, 21}));   // centred across the 22-pixel row
  EXPECT_FALSE(view.Viewers(2)->Placed);
  view.RaisePriority(view.Viewers(0));   // A above the panel
  chevron.SetEnabled(true);
  // The row needs 30 + 50 = 80 pixels and the limit is 60, so the panel, ranked below A, goes.
  view.Layout(vaHorizontal, 0, 60, 12);
  EXPECT_TRUE(view.Viewers(1)->BeyondEdge);
  // The hidden panel is moved to the client area's far corner, (300, 40), where the form clips it.
  // The chevron was enabled just before the layout, so the disabled state checked next comes from
  // the layout itself.
  EXPECT_EQ(panel->BoundsRect(), (TRect{300, 40, 350, 60}));   // out of sight, its size kept
  EXPECT_FALSE(chevron.Enabled());   // only a control was hidden
}

TEST_F(ViewLayoutTest, EmptyViewHasTheDefaultContentSize) {
  LayoutView view(root_.get(), true);
  const TPoint total = view.Layout(vaHorizontal, 0, 0, 0);
  EXPECT_EQ(view.ContentSize, (TPoint{23, 22}));
  // The total is checked only against a lower bound, so anything the view adds around its content
  // doesn't matter here.
  EXPECT_GE(total.X, 23);
  EXPECT_GE(total.Y, 22);
}

TEST_F(ViewLayoutTest, MenuItemsShareTheWidestWidthAndToolbarItemsKeepTheirs) {
  TrpTBCustomItem* a = Add(80, 18, "a");
  TrpTBCustomItem* b = Add(120, 18, "b");
  TrpTBCustomItem* c = Add(100, 18, "c");
  TrpTBCustomItem* tool = Add(40, 22, "t");
  tool->SetOptions(TrpTBItemOptions{tboToolbarStyle, tboToolbarSize});
  TrpTBCustomItem* after = Add(90, 18, "d");
  LayoutView view(root_.get(), false);
  view.Layout(vaHorizontal, 0, 0, 0);
  // The menu items are 80, 120 and 100 wide and all get 120. The toolbar-style item keeps its 40
  // and its height of 22, which puts the item after it at 54 + 22 = 76.
  EXPECT_EQ(BoundsOf(view, a), (TRect{0, 0, 120, 18}));
  EXPECT_EQ(BoundsOf(view, b), (TRect{0, 18, 120, 36}));
  EXPECT_EQ(BoundsOf(view, c), (TRect{0, 36, 120, 54}));
  EXPECT_EQ(BoundsOf(view, tool), (TRect{0, 54, 40, 76}));
  EXPECT_EQ(BoundsOf(view, after).Left, 0);
  EXPECT_EQ(BoundsOf(view, after).Top, 76);
}

TEST_F(ViewLayoutTest, SeparatorBecomesASixPixelRowBreakAcrossTheToolbar) {
  Add(40, 22, "A");
  Add(40, 22, "B");
  TrpTBCustomItem* separator = AddSeparator();
  TrpTBCustomItem* c = Add(30, 22, "C");
  Add(30, 22, "D");
  LayoutView view(root_.get(), true);
  Integer rows = 0;
  // A, B and the separator take 86 pixels; C would bring the row to 116, past the wrap width of
  // 100, so the row breaks at the separator.
  const TPoint total = view.Layout(vaHorizontal, 100, 0, 0, &rows);
  EXPECT_EQ(rows, 2);
  EXPECT_TRUE(view.Wrapped);
  // As a break the separator lies across the full wrap width, though the rows are only 80 and 60
  // wide. The second row starts at 22 + 6 = 28 and ends at 50.
  EXPECT_EQ(BoundsOf(view, separator), (TRect{0, 22, 100, 28}));
  EXPECT_NE(view.FindViewerOf(separator)->ViewerFlags & kViewerRowSeparator, 0);
  EXPECT_EQ(BoundsOf(view, c), (TRect{0, 28, 30, 50}));
  EXPECT_EQ(total, (TPoint{100, 50}));
}

TEST_F(ViewLayoutTest, TallPopupScrollsBetweenItsArrows) {
  std::vector<TrpTBCustomItem*> items;
  for (int i = 0; i < 20; ++i) items.push_back(Add(100, 20, "i"));   // 400 pixels
  LayoutView view(root_.get(), false);
  view.HeightLimit = 300;
  TPoint total = view.Layout(vaHorizontal, 0, 0, 0);
  EXPECT_EQ(total.Y, 300);
  EXPECT_TRUE(view.DownArrowShown);
  EXPECT_FALSE(view.UpArrowShown);
  EXPECT_TRUE(view.FindViewerOf(items[13])->Placed);        // ends at 280
  EXPECT_TRUE(view.FindViewerOf(items[14])->ScrolledOut);   // reaches into the arrow's 19 pixels
  view.ScrollPos = 1000;
  view.Layout(vaHorizontal, 0, 0, 0);
  // The layout writes the clamped position back: 400 pixels of items less the 300 visible leave
  // 100 to scroll. Item 19, at 380 unscrolled, then ends flush with the bottom.
  EXPECT_EQ(view.ScrollPos, 100);
  EXPECT_TRUE(view.UpArrowShown);
  EXPECT_FALSE(view.DownArrowShown);
  EXPECT_TRUE(view.FindViewerOf(items[5])->ScrolledOut);   // top 0 after scrolling, under the arrow
  EXPECT_EQ(BoundsOf(view, items[19]), (TRect{0, 280, 100, 300}));
}

TEST_F(ViewLayoutTest, VerticalColumnsAreMirroredSoTheFirstIsAtTheRight) {
  TrpTBCustomItem* a = Add(20, 20, "A");
  Add(20, 20, "B");
  TrpTBCustomItem* c = Add(20, 20, "C");
  LayoutView view(root_.get(), true);
  Integer rows = 0;
  // A and B fill 40 of the 50 pixels; C would end at 60, so it starts a second column, placed to
  // the left of the first.
  const TPoint total = view.Layout(vaVertical, 50, 0, 0, &rows);
  EXPECT_EQ(rows, 2);
  // The height is the wrap length of 50, not the 40 pixels that the longer column fills.
  EXPECT_EQ(total, (TPoint{40, 50}));
  EXPECT_EQ(BoundsOf(view, a), (TRect{20, 0, 40, 20}));
  EXPECT_EQ(BoundsOf(view, c), (TRect{0, 0, 20, 20}));
}

}  // namespace
