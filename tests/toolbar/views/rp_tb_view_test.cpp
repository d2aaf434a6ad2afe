// Views and item viewers: mirroring the item tree through every change, the trailing chevron,
// priorities, exit actions, viewer lookup and what a viewer decides about its item's look and hint.
#include "toolbar/views/rp_tb_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/shims/ole/accessible.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/pictures/bitmap.h"
#include <stdexcept>
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/themed_bars/rp_tbt_item.h"

namespace {

// A toolbar-like view with a chevron at its end; its layout places every viewer in a row of
// 10-pixel cells and hides those beyond LengthLimit (the real layout arrives with the layout layer).
class ChevronView : public TrpTBView {
 public:
  // The base gets no source item, and AttachSourceItem runs in the body instead. By then chevron_
  // is set and the virtual ChevronItem() reaches this class's override, which it would not do
  // while the base constructor is still running.
  ChevronView(TrpTBCustomItem* Source, TrpTBCustomItem* Chevron)
      : TrpTBView(nullptr, nullptr, nullptr, nullptr, true, false, true), chevron_(Chevron) {
    AttachSourceItem(Source);
  }
  // Counts the runs of DoUpdateLayout, so a test can compare it before and after a call to see
  // whether that call laid the view out again.
  Integer layouts = 0;

 protected:
  TrpTBCustomItem* ChevronItem() override { return chevron_; }
  // Gives the viewer at index i the cell from 10*i to 10*i+10 and marks it as placed, whatever the
  // state of its item. With two items and the chevron, the cells start at 0, 10 and 20 and Size
  // becomes 30 x 10. The painting test picks its sample pixels from these cells.
  void DoUpdateLayout(TPoint& Size) override {
    ++layouts;
    Integer x = 0;
    for (Integer i = 0; i < ViewerCount(); ++i) {
      TrpTBItemViewer* viewer = Viewers(i);
      viewer->Bounds = TRect{x, 0, x + 10, 10};
      viewer->Placed = true;
      x += 10;
    }
    Size = TPoint{x, 10};
    SetLayoutValid(true);
  }

 private:
  TrpTBCustomItem* chevron_;
};

// Reads the caption from the item, not from the viewer, because a viewer's Caption() can be
// shorter: "Print\tCtrl+P" on the item is "Print" on its viewer.
std::vector<std::string> Captions(const std::vector<TrpTBItemViewer*>& Viewers) {
  std::vector<std::string> captions;
  for (TrpTBItemViewer* viewer : Viewers) captions.push_back(viewer->Item()->Caption());
  return captions;
}

// The root and the chevron belong to the fixture, while each test creates its views as locals. So
// the views are destroyed first and do not outlive the items they mirror.
class ToolbarViewTest : public uitest::UiTest {
 protected:
  ToolbarViewTest() : root_(std::make_unique<TrpTBRootItem>(nullptr)), chevron_(std::make_unique<TrpTBTSubmenuItem>(nullptr)) {
    chevron_->SetCaption(">>");
  }
  // A null Item stands for a plain TrpTBTItem. The caption is set before Add, so a view that is
  // already attached meets the item with its final text.
  TrpTBCustomItem* AddItem(TrpTBCustomItem* Parent, const std::string& Caption, TrpTBCustomItem* Item = nullptr) {
    if (Item == nullptr) Item = new TrpTBTItem(nullptr);
    Item->SetCaption(Caption);
    Parent->Add(Item);
    return Item;
  }
  std::vector<std::string> ViewerCaptions(TrpTBView& View) {
    std::vector<TrpTBItemViewer*> viewers;
    for (Integer i = 0; i < View.ViewerCount(); ++i) viewers.push_back(View.Viewers(i));
    return Captions(viewers);
  }
  std::unique_ptr<TrpTBRootItem> root_;
  std::unique_ptr<TrpTBTSubmenuItem> chevron_;
};

TEST_F(ToolbarViewTest, ViewersMirrorTheItemsAndStayBeforeTheChevron) {
  AddItem(root_.get(), "a");
  ChevronView view(root_.get(), chevron_.get());
  // The chevron is not a child of root_. The view appends its viewer itself, and
  // TrailingInternalCount counts it apart from those of the subitems.
  EXPECT_EQ(ViewerCaptions(view), (std::vector<std::string>{"a", ">>"}));
  EXPECT_EQ(view.TrailingInternalCount(), 1);
  TrpTBCustomItem* b = AddItem(root_.get(), "b");
  auto* first = new TrpTBTItem(nullptr);
  first->SetCaption("first");
  // Inserted at the front of the list but added last. The priorities checked below therefore
  // follow the time of adding (a, then b, then first), not the position in the list.
  root_->InsertAt(0, first);
  EXPECT_EQ(ViewerCaptions(view), (std::vector<std::string>{"first", "a", "b", ">>"}));
  // New items take the top priority, the newest first; the chevron has none.
  EXPECT_EQ(Captions(view.PriorityOrder()), (std::vector<std::string>{"first", "b", "a"}));
  // Takes "b" from index 2 to index 0, so first, a, b becomes b, first, a.
  root_->MoveItem(2, 0);
  EXPECT_EQ(ViewerCaptions(view), (std::vector<std::string>{"b", "first", "a", ">>"}));
  // The item is freed without being removed first. The view must drop both its viewer and its
  // priority entry, or one of the lists would keep a pointer to a dead viewer.
  FreeObject(b);
  EXPECT_EQ(ViewerCaptions(view), (std::vector<std::string>{"first", "a", ">>"}));
  EXPECT_EQ(Captions(view.PriorityOrder()), (std::vector<std::string>{"first", "a"}));
  TrpTBCustomItem* separator = AddItem(root_.get(), "sep", new TrpTBTSeparatorItem(nullptr));
  EXPECT_NE(dynamic_cast<TrpTBSeparatorItemViewer*>(view.FindViewerOf(separator)), nullptr);
  EXPECT_EQ(view.IndexOfViewer(nullptr), -1);
  try {
    // The root is the container and not one of its own subitems, so it has no viewer. FindViewerOf
    // throws for an item it can't find, while IndexOfViewer answers -1; ADD_FAILURE is reached
    // only if nothing is thrown.
    view.FindViewerOf(root_.get());
    ADD_FAILURE();
  } catch (const ETBItemError& e) {
    EXPECT_EQ(e.Message(), "An item viewer associated the specified item could not be found");
  }
}

TEST_F(ToolbarViewTest, LinkedSubitemsAndFreedSourcesAreMirrored) {
  TrpTBCustomItem* menu = AddItem(root_.get(), "menu");
  AddItem(menu, "m1");
  // Declared before the view, so it is destroyed after the view that shows its items.
  TrpTBRootItem shared(nullptr);
  AddItem(&shared, "s1");
  AddItem(&shared, "s2");
  TrpTBView view(nullptr, nullptr, menu, nullptr, false, false, false);
  EXPECT_TRUE(view.InPopup);
  EXPECT_EQ(ViewerCaptions(view), std::vector<std::string>{"m1"});
  // The link replaces what the view shows but leaves the menu's own "m1" in place, which is why
  // "m1" is back once the link is cleared.
  menu->SetLinkSubitems(&shared);
  EXPECT_EQ(view.ItemsContainer(), &shared);
  EXPECT_EQ(ViewerCaptions(view), (std::vector<std::string>{"s1", "s2"}));
  EXPECT_TRUE(view.PriorityOrder().empty());   // no priorities without KeepsPriority
  menu->SetLinkSubitems(nullptr);
  EXPECT_EQ(ViewerCaptions(view), std::vector<std::string>{"m1"});
  // Frees the view's own source while the view lives on: it has to let go of the source and of the
  // viewers, and end up empty.
  FreeObject(menu);
  EXPECT_EQ(view.SourceItem(), nullptr);
  EXPECT_EQ(view.ViewerCount(), 0);
}

TEST_F(ToolbarViewTest, RaisingAHiddenViewersPriorityLaysOutAgain) {
  AddItem(root_.get(), "a");
  AddItem(root_.get(), "b");
  ChevronView view(root_.get(), chevron_.get());
  // Lays the view out once, so the count taken next is a baseline and a later increase can only
  // come from the calls under test.
  view.ValidateLayout();
  const Integer layouts = view.layouts;
  TrpTBItemViewer* a = view.FindViewerOf(root_->GetItem(0));
  // Items that were there when the view was attached rank in list order, unlike items added later,
  // which go to the top.
  EXPECT_EQ(Captions(view.PriorityOrder()), (std::vector<std::string>{"a", "b"}));
  TrpTBItemViewer* b = view.FindViewerOf(root_->GetItem(1));
  view.RaisePriority(b);
  EXPECT_EQ(Captions(view.PriorityOrder()), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(view.layouts, layouts);   // placed and laid out: no new layout
  // Set by hand, because the layout of ChevronView places every viewer and never puts one beyond
  // the edge.
  a->BeyondEdge = true;
  // One call has three effects, checked below: "a" moves to the front of the priorities, the view
  // is laid out once more, and a click on the item is queued as the exit action.
  a->Trigger(true);                    // a used item hidden behind the chevron comes back
  EXPECT_EQ(Captions(view.PriorityOrder()), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(view.layouts, layouts + 1);
  EXPECT_EQ(view.ExitAction.Kind, dkClick);
  EXPECT_EQ(view.ExitAction.Item, root_->GetItem(0));
  EXPECT_EQ(view.TopPriorityViewer(), a);
}

TEST_F(ToolbarViewTest, ExitActionsGoToTheRootView) {
  TrpTBCustomItem* menu = AddItem(root_.get(), "menu");
  TrpTBCustomItem* entry = AddItem(menu, "entry");
  TrpTBView bar(nullptr, nullptr, root_.get(), nullptr, true, false, false);
  auto* popup = new TrpTBView(nullptr, &bar, menu, nullptr, false, false, false);
  // The popup is handed over both as the popped view and as the popped window. From here on the
  // bar closes and frees it, so the test does not delete it.
  bar.SetPopped(bar.FindViewerOf(menu), popup, popup);
  EXPECT_EQ(popup->RootView(), &bar);
  popup->QueueClick(popup->FindViewerOf(entry));
  EXPECT_EQ(bar.ExitAction.Kind, dkClick);
  EXPECT_EQ(bar.ExitAction.Item, entry);
  EXPECT_EQ(bar.ExitAction.Value, 1);   // from a popup
  popup->QueueHelp(77);
  // Each queued action replaces the one before. Value depends on the kind: 1 for the click from a
  // popup, the given number 77 for help.
  EXPECT_EQ(bar.ExitAction.Kind, dkHelp);
  EXPECT_EQ(bar.ExitAction.Value, 77);
  popup->QueueCancel();
  EXPECT_EQ(bar.ExitAction.Kind, dkClose);
  // All three calls were made on the popup, yet its own action is still empty: a popup passes them
  // up to its root view and keeps nothing.
  EXPECT_EQ(popup->ExitAction.Kind, dkNone);
  // Removing the item whose popup is open closes the popup first.
  root_->RemoveItem(menu);
  EXPECT_EQ(bar.PoppedView(), nullptr);
  // RemoveItem only took the menu out of the list, so it still has to be freed here.
  FreeObject(menu);
}

TEST_F(ToolbarViewTest, HintTexts) {
  TrpTBCustomItem* menu = AddItem(root_.get(), "&Tools", new TrpTBTSubmenuItem(nullptr));
  TrpTBCustomItem* item = AddItem(root_.get(), "");
  TrpTBView bar(nullptr, nullptr, root_.get(), nullptr, true, false, false);
  TrpTBItemViewer* viewer = bar.FindViewerOf(item);
  // Automatic hints come from the caption without its "&" and its trailing dots or colon, with the
  // shortcut in brackets if hintShortCuts is on. A Hint counts only up to the "|": "Opens a
  // file|..." gives "Opens a file", while "|long only" has nothing before the bar and falls back
  // to the caption, giving "Open (F2)". With no caption there is no hint, even with a shortcut.
  const struct {
    const char* caption;
    const char* hint;
    TShortCut shortCut;
    TrpTBItemOptions options;
    bool hintShortCuts;
    const char* result;
  } cases[] = {
      {"&Open...", "", scCtrl | 'O', {}, true, "Open (Ctrl+O)"},
      {"&Open...", "", scCtrl | 'O', {}, false, "Open"},
      {"Name:", "", 0, {}, true, "Name"},
      {"Open", "Opens a file|Opens a file from the disk", 0, {}, true, "Opens a file"},
      {"Open", "", 0, {tboNoAutoHint}, true, ""},
      {"Open", "|long only", VK_F2, {}, true, "Open (F2)"},
      {"", "", VK_F2, {}, true, ""},
  };
  // All rows share one item and one viewer, so each row sets every property and nothing carries
  // over from the row before.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " / " + c.hint);
    item->SetCaption(c.caption);
    item->Hint = c.hint;
    item->ShortCut = c.shortCut;
    item->SetOptions(c.options);
    Application->SetHintShortCuts(c.hintShortCuts);
    EXPECT_EQ(viewer->HintText(), c.result);
  }
  // The setting belongs to the global Application object, so it is switched back on for whatever
  // runs afterwards.
  Application->SetHintShortCuts(true);
  // A plain submenu item showing its caption gets no automatic hint; a split button does.
  EXPECT_EQ(bar.FindViewerOf(menu)->HintText(), "");
}

TEST_F(ToolbarViewTest, ViewersDecideImagesCaptionsAndRoles) {
  TrpTBCustomItem* item = AddItem(root_.get(), "Print\tCtrl+P");
  item->SetImageIndex(3);
  // Two views mirror the same item, one as a toolbar and one as a menu, so each display mode is
  // judged in both places at once.
  TrpTBView bar(nullptr, nullptr, root_.get(), nullptr, true, false, false);
  TrpTBView menu(nullptr, nullptr, root_.get(), nullptr, false, false, false);
  TrpTBItemViewer* onBar = bar.FindViewerOf(item);
  TrpTBItemViewer* inMenu = menu.FindViewerOf(item);
  EXPECT_EQ(onBar->Caption(), "Print");
  // By default the bar shows the image alone and the menu shows both. nbdmTextOnly drops the image
  // in both, nbdmTextOnlyInMenus drops it in the menu only, and nbdmImageAndText adds the caption
  // on the bar.
  const struct {
    TrpTBItemDisplayMode mode;
    bool barImage, menuImage, barCaption, menuCaption;
  } cases[] = {
      {nbdmDefault, true, true, false, true},
      {nbdmTextOnly, false, false, true, true},
      {nbdmTextOnlyInMenus, true, false, false, true},
      {nbdmImageAndText, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    item->SetDisplayMode(c.mode);
    EXPECT_EQ(onBar->ShowsImage(), c.barImage);
    EXPECT_EQ(inMenu->ShowsImage(), c.menuImage);
    EXPECT_EQ(onBar->ShowsCaption(), c.barCaption);
    EXPECT_EQ(inMenu->ShowsCaption(), c.menuCaption);
  }
  EXPECT_EQ(onBar->AccessibleRole(), ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(inMenu->AccessibleRole(), ROLE_SYSTEM_MENUITEM);
  // The item still has nbdmImageAndText from the last row above, so the bar shows a caption that
  // can be rotated.
  bar.Axis = vaVertical;
  EXPECT_TRUE(onBar->CaptionRotated());
  item->SetOptions({tboNoRotation});
  EXPECT_FALSE(onBar->CaptionRotated());
  EXPECT_TRUE(onBar->PointInButtonPart(0, 0));
  EXPECT_FALSE(dynamic_cast<TrpTBItemViewer*>(bar.FindViewerOf(item)) == nullptr);
}

TEST_F(ToolbarViewTest, TheToolbarFontIsTheMenuFont) {
  TFont* font = ToolbarFont();
  ASSERT_NE(font, nullptr);
  // Spoils the shared font on purpose. LoadMenuFont must refill this same object, since the
  // pointer taken above is compared with the view's font below.
  font->SetName("Changed");
  LoadMenuFont();
  EXPECT_NE(font->Name(), "Changed");
  TrpTBView bar(nullptr, nullptr, root_.get(), nullptr, true, false, false);
  EXPECT_EQ(bar.ItemFont(), font);
  // Starts from 9 on every side, so a side that ContentMargins leaves unset would show up, also
  // where the expected margin is 0.
  TRect margins{9, 9, 9, 9};
  bar.ContentMargins(vaFloating, margins);
  EXPECT_EQ(margins, (TRect{4, 2, 4, 1}));
  bar.ContentMargins(vaHorizontal, margins);
  EXPECT_EQ(margins, (TRect{0, 0, 0, 0}));
}

}  // namespace

namespace {

// A viewer that fills its area with one colour per state and records the order it was drawn in.
class PaintingViewer : public TrpTBItemViewer {
 public:
  using TrpTBItemViewer::TrpTBItemViewer;
  // Has the shape of a viewer factory, so PaintingItem can return its address and the view can
  // create this viewer without knowing the class.
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item) { return new PaintingViewer(View, Item); }
  // The caption is recorded before the throw, so a failing viewer is listed too but draws nothing.
  // painted is used without a check and must be set before any drawing.
  void PaintViewer(TCanvas* Canvas, const TRect& Area, bool IsHot, bool, bool) override {
    painted->push_back(Item()->Caption());
    if (Item()->Caption() == "fails") throw std::runtime_error("paint failed");
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(IsHot ? clBlue : clRed);
    Canvas->FillRect(Area);
  }
  static inline std::vector<std::string>* painted = nullptr;
};

class PaintingItem : public TrpTBCustomItem {
 public:
  using TrpTBCustomItem::TrpTBCustomItem;
  TrpTBItemViewerClass GetItemViewerClass(TrpTBView*) override { return &PaintingViewer::Make; }
};

TEST_F(ToolbarViewTest, ViewersPaintInTheirBoundsHotOneLast) {
  std::vector<std::string> painted;
  PaintingViewer::painted = &painted;
  // The chevron is no PaintingItem, so its viewer adds nothing to painted; the expected list holds
  // only these items.
  for (const char* caption : {"a", "b", "fails"}) AddItem(root_.get(), caption, new PaintingItem(nullptr));
  ChevronView view(root_.get(), chevron_.get());
  TBitmap target;
  target.SetSize(60, 10);
  TCanvas* canvas = target.Canvas();
  canvas->Brush()->SetColor(clWhite);
  canvas->FillRect(TRect{0, 0, 60, 10});
  view.SetHot(view.Viewers(0));
  root_->GetItem(2)->SetVisible(false);   // a viewer without a layout place is not drawn
  // Cleared by hand, because this view's layout also places viewers of invisible items.
  view.FindViewerOf(root_->GetItem(2))->Placed = false;
  view.DrawAll(canvas);
  // "a" comes first in the list but is drawn last because it is hot.
  EXPECT_EQ(painted, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(canvas->Pixels(5, 5), clBlue);    // a: hot
  EXPECT_EQ(canvas->Pixels(15, 5), clRed);    // b
  EXPECT_EQ(canvas->Pixels(25, 5), clWhite);  // not placed: untouched
  // Through an off-screen bitmap the result is the same.
  canvas->Brush()->SetColor(clWhite);
  // Wipes the earlier picture, so red at x = 15 can only come from the next DrawViewer call.
  canvas->FillRect(TRect{0, 0, 60, 10});
  view.Viewers(1)->ViewerFlags |= kViewerDrawOffscreen;
  view.DrawViewer(view.Viewers(1), canvas, false);
  EXPECT_EQ(canvas->Pixels(15, 5), clRed);
  // x = 9 is the last pixel of the cell to the left: the bitmap must be copied to 10..20 only,
  // without spilling over.
  EXPECT_EQ(canvas->Pixels(9, 5), clWhite);
  // The flag holds for one drawing; DrawViewer clears it.
  EXPECT_EQ(view.Viewers(1)->ViewerFlags & kViewerDrawOffscreen, 0);
  // A failing paint leaves the canvas as it was: later drawing is not clipped to the viewer.
  view.FindViewerOf(root_->GetItem(2))->Placed = true;
  EXPECT_THROW(view.DrawViewer(view.FindViewerOf(root_->GetItem(2)), canvas, false), std::runtime_error);
  canvas->Brush()->SetColor(clLime);
  canvas->FillRect(TRect{0, 0, 60, 10});
  // The failed viewer covers 20..30, so x = 55 turns lime only if its clipping was undone when the
  // exception passed through.
  EXPECT_EQ(canvas->Pixels(55, 5), clLime);
  // The static pointer refers to a local vector of this test and must not outlive it.
  PaintingViewer::painted = nullptr;
}

}  // namespace

namespace {

TEST_F(ToolbarViewTest, SelectionIsToldAndTheDefaultItemRuns) {
  TrpTBCustomItem* plain = AddItem(root_.get(), "plain");
  TrpTBCustomItem* chosen = AddItem(root_.get(), "chosen");
  std::vector<std::string> selections;
  for (TrpTBCustomItem* item : {plain, chosen})
    item->OnSelect = [&](TrpTBCustomItem* sender, TrpTBItemViewer*, bool selecting) {
      selections.push_back((selecting ? "+" : "-") + sender->Caption());
    };
  ChevronView view(root_.get(), chevron_.get());
  // The second argument marks the change as made by the mouse. SetHot below selects without the
  // mouse and so resets HotByMouse.
  view.SetHotViewer(view.FindViewerOf(plain), true);
  EXPECT_TRUE(view.HotByMouse);
  view.SetHot(view.FindViewerOf(chosen));
  EXPECT_FALSE(view.HotByMouse);
  // The old item is told that it lost the selection before the new one is told that it gained it.
  EXPECT_EQ(selections, (std::vector<std::string>{"+plain", "-plain", "+chosen"}));

  view.ValidateLayout();
  view.ExecuteDefaultItem();
  EXPECT_EQ(view.ExitAction.Kind, dkNone);   // no default item
  chosen->SetOptions({tboDefault});
  view.ExecuteDefaultItem();
  EXPECT_EQ(view.ExitAction.Kind, dkClick);
  EXPECT_EQ(view.ExitAction.Item, chosen);
  // Running the default item counts as using it: "chosen" was behind "plain" and is now in front.
  EXPECT_EQ(view.PriorityOrder().front()->Item(), chosen);
  // A freed hot item leaves no hot viewer behind.
  FreeObject(chosen);
  EXPECT_EQ(view.HotViewer(), nullptr);
}

}  // namespace

namespace {

TEST_F(ToolbarViewTest, ItemsReadFromAStreamTakeTheLowestPriority) {
  // The reader creates objects from the class names in the text, so these classes must be
  // registered before it runs.
  RegisterClasses({TrpTBRootItem::StaticClass(), TrpTBTItem::StaticClass()});
  AddItem(root_.get(), "added");
  ChevronView view(root_.get(), chevron_.get());
  AddItem(root_.get(), "newest");
  // Reads into the existing root_, so the streamed item joins the two already there, at index 2,
  // while the view is attached.
  uitest::ReadFormImageText("object Root: TrpTBRootItem\n"
                            "  object Streamed: TrpTBTItem\n"
                            "  end\n"
                            "end\n",
                            root_.get());
  ASSERT_EQ(root_->Count(), 3);
  TrpTBCustomItem* streamed = root_->GetItem(2);
  EXPECT_EQ(streamed->Name(), "Streamed");
  EXPECT_EQ(view.PriorityOrder().size(), 3u);
  EXPECT_EQ(view.PriorityOrder().front()->Item()->Caption(), "newest");
  // An item added in code would have gone to the front. The streamed one goes behind "newest" and
  // "added", so loading does not push aside items already ranked.
  EXPECT_EQ(view.PriorityOrder().back()->Item(), streamed);
  EXPECT_EQ(view.Viewers(view.ViewerCount() - 1)->Item(), chevron_.get());   // still before the chevron
}

}  // namespace

namespace {

TEST_F(ToolbarViewTest, FreeingAPopupsSourceClosesThePopupThroughItsUpperView) {
  TrpTBCustomItem* opener = AddItem(root_.get(), "opener");
  auto* shown = new TrpTBTItem(nullptr);   // what the popup shows: no item of the bar
  AddItem(shown, "entry");
  TrpTBView bar(nullptr, nullptr, root_.get(), nullptr, true, false, false);
  auto* popup = new TrpTBView(nullptr, &bar, shown, nullptr, false, false, false);
  bar.SetPopped(bar.FindViewerOf(opener), popup, popup);
  // The freed item is not among the bar's items, so the bar can learn of it only through the
  // popup. The popup is gone after this line and must not be touched.
  FreeObject(shown);   // the popup hears of it and its upper view closes (frees) it
  EXPECT_EQ(bar.PoppedView(), nullptr);
  EXPECT_EQ(bar.PoppedWindow(), nullptr);
  EXPECT_EQ(bar.PoppedViewer(), nullptr);
}

}  // namespace
