// The classic look: item sizes for the font and images, and painted toolbars and menus probed at
// the pixels each part of the look owns (edges, the checked dither, embossed text, images, the
// highlight row, the check mark, the submenu arrow, etched separators).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/ui/pictures/png_image.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

// Each test fills one item tree, lays one or more views over it and reads back sizes or painted
// pixels. Viewer bounds become usable once the layout has been validated, which Paint does first.
class ClassicViewerTest : public uitest::UiTest {
 protected:
  ClassicViewerTest() : root_(std::make_unique<TrpTBRootItem>(nullptr)), images_(std::make_unique<TImageList>(nullptr)) {
    // The size is set before the picture is added, so that the 16 by 16 red square goes in as a
    // single image; its plain colour lets a test count the image's pixels.
    images_->SetSize(16, 16);
    TBitmap red;
    red.SetSize(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(TRect{0, 0, 16, 16});
    images_->Add(&red, nullptr);
    // The toolbar font is shared beyond this fixture, and a test changes its height. The copy
    // taken here is put back in the destructor, so later tests measure with the original font.
    savedFont_.Assign(ToolbarFont());
  }
  ~ClassicViewerTest() override { ToolbarFont()->Assign(&savedFont_); }
  // Without an item given, a plain one is made, so a test passes its own object when it needs
  // another class, such as a submenu or a split button.
  TrpTBCustomItem* Add(const std::string& Caption, TrpTBCustomItem* Item = nullptr) {
    if (Item == nullptr) Item = new TrpTBCustomItem(nullptr);
    Item->SetCaption(Caption);
    root_->Add(Item);
    return Item;
  }
  TPoint Measure(TrpTBView& View, TrpTBCustomItem* Item) {
    // The one-pixel bitmap is never drawn on; it provides a canvas on which the view's item font
    // can be measured.
    TBitmap surface;
    surface.SetSize(1, 1);
    surface.Canvas()->Font()->Assign(View.ItemFont());
    Integer w = 0, h = 0;
    View.FindViewerOf(Item)->MeasureSize(surface.Canvas(), w, h);
    return TPoint{w, h};
  }
  // Lays View out and paints it on a button-face bitmap.
  void Paint(TrpTBView& View, TBitmap& Target) {
    View.ValidateLayout();
    // The bitmap becomes just large enough for the furthest right and bottom bounds of the
    // viewers, so probes inside any viewer's bounds fall on it.
    TPoint size{0, 0};
    for (Integer i = 0; i < View.ViewerCount(); ++i) {
      size.X = std::max(size.X, View.Viewers(i)->Bounds.Right);
      size.Y = std::max(size.Y, View.Viewers(i)->Bounds.Bottom);
    }
    Target.SetSize(size.X, size.Y);
    Target.Canvas()->Brush()->SetColor(View.InToolbar ? clBtnFace : clMenu);
    // The whole surface is filled on every call, so a second Paint into the same bitmap shows
    // nothing left over from the first.
    Target.Canvas()->FillRect(TRect{0, 0, size.X, size.Y});
    View.DrawAll(Target.Canvas());
    // The picture is kept for a look: testing's temporary folder, "toolbar_classic_<test>.png".
    TPngImage png;
    png.Assign(&Target);
    png.SaveToFile(testing::TempDir() + "toolbar_classic_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  }
  // How many pixels of R have Color.
  static int Count(TBitmap& Target, const TRect& R, TColor Color) {
    // System colours are resolved before comparing, since a pixel read back is a plain RGB value.
    // Right and Bottom are exclusive, as in the bounds.
    const COLORREF wanted = ColorToRGB(Color);
    int n = 0;
    for (Integer y = R.Top; y < R.Bottom; ++y)
      for (Integer x = R.Left; x < R.Right; ++x)
        if (ColorToRGB(Target.Canvas()->Pixels(x, y)) == wanted) ++n;
    return n;
  }
  static TColor At(TBitmap& Target, Integer X, Integer Y) { return Target.Canvas()->Pixels(X, Y); }
  static void ExpectColor(TBitmap& Target, Integer X, Integer Y, TColor Color, const char* What) {
    EXPECT_EQ(ColorToRGB(At(Target, X, Y)), ColorToRGB(Color)) << What << " at " << X << "," << Y;
  }
  std::unique_ptr<TrpTBRootItem> root_;
  std::unique_ptr<TImageList> images_;
  TFont savedFont_;
};

TEST_F(ClassicViewerTest, ToolbarAndMenuSizes) {
  TrpTBCustomItem* imageOnly = Add("");
  imageOnly->SetImages(images_.get());
  imageOnly->SetImageIndex(0);
  TrpTBView toolbar(nullptr, nullptr, root_.get(), nullptr, true, false, false);
  // The 16-pixel image gains 7 in width and 6 in height.
  EXPECT_EQ(Measure(toolbar, imageOnly), (TPoint{23, 22}));
  auto* separator = new TrpTBSeparatorItem(nullptr);
  // The view was made before this item joined the tree, and the next line relies on it having a
  // viewer for the newcomer.
  root_->Add(separator);
  EXPECT_EQ(Measure(toolbar, separator), (TPoint{6, 6}));

  // The height is fixed before the menu view is made, so the row sizes below can be worked out
  // from 13.
  ToolbarFont()->SetHeight(13);
  TrpTBCustomItem* plain = Add("Open");
  TrpTBView menu(nullptr, nullptr, root_.get(), nullptr, false, false, false);
  const TPoint withImage = Measure(menu, imageOnly);
  const TPoint without = Measure(menu, plain);
  EXPECT_EQ(withImage.Y, 19);   // 13 + 4, at least the image's 16 + 3
  EXPECT_EQ(without.Y, 17);
  // Caption + column (19, as high as the row) + 6 + room for the arrow (the row height).
  EXPECT_EQ(withImage.X, 19 + 6 + 19);
  // 2 * 13 / 3 = 8.67, rounded up to 9. The separator asks for no width of its own.
  EXPECT_EQ(Measure(menu, separator), (TPoint{0, 9}));   // ceil(2 * 13 / 3)
}

TEST_F(ClassicViewerTest, ToolbarButtonsShowHotPushedCheckedAndEmbossedStates) {
  TrpTBCustomItem* hot = Add("Hot");
  TrpTBCustomItem* checked = Add("Check");
  checked->SetChecked(true);
  TrpTBCustomItem* disabled = Add("Off");
  disabled->SetEnabled(false);
  TrpTBCustomItem* image = Add("");
  image->SetImages(images_.get());
  image->SetImageIndex(0);
  TrpTBView view(nullptr, nullptr, root_.get(), nullptr, true, false, false);
  view.SetHot(view.FindViewerOf(hot));
  TBitmap target;
  Paint(view, target);
  // These bounds are read once and used again after the later paints, which works because pushing
  // or disabling a button does not change its size.
  const TRect h = view.FindViewerOf(hot)->Bounds;
  ExpectColor(target, h.Left, h.Top, clBtnHighlight, "raised edge, top left");
  ExpectColor(target, h.Right - 1, h.Bottom - 1, clBtnShadow, "raised edge, bottom right");
  const TRect c = view.FindViewerOf(checked)->Bounds;
  ExpectColor(target, c.Left, c.Top, clBtnShadow, "sunken edge of a checked button");
  ExpectColor(target, c.Right - 1, c.Bottom - 1, clBtnHighlight, "sunken edge, bottom right");
  // The dither: neighbours inside alternate face and highlight.
  const TColor a = At(target, c.Left + 1, c.Top + 1), b = At(target, c.Left + 2, c.Top + 1);
  // Which of the two neighbours is the light one depends on how the pattern falls, so the test
  // asks that they differ and that one is the highlight.
  EXPECT_NE(ColorToRGB(a), ColorToRGB(b));
  EXPECT_TRUE(ColorToRGB(a) == ColorToRGB(clBtnHighlight) || ColorToRGB(b) == ColorToRGB(clBtnHighlight));
  const TRect d = view.FindViewerOf(disabled)->Bounds;
  EXPECT_GT(Count(target, d, clBtnShadow), 0) << "embossed caption: shadow";
  EXPECT_GT(Count(target, d, clBtnHighlight), 0) << "embossed caption: highlight moved by one";
  EXPECT_EQ(Count(target, d, clBtnText), 0);
  const TRect i = view.FindViewerOf(image)->Bounds;
  ExpectColor(target, (i.Left + i.Right) / 2, (i.Top + i.Bottom) / 2, clRed, "the image, centred");
  EXPECT_EQ(Count(target, i, clRed), 16 * 16);

  // Pushed: the hot button's edge turns sunken.
  view.MouseCaptured = view.MouseOnHot = true;
  // Both flags are needed for a pushed look: the mouse is held by the view and is over the hot
  // button. The two edge colours then change places.
  Paint(view, target);
  ExpectColor(target, h.Left, h.Top, clBtnShadow, "pushed edge, top left");
  ExpectColor(target, h.Right - 1, h.Bottom - 1, clBtnHighlight, "pushed edge, bottom right");
  // A disabled image is not drawn in its colours.
  image->SetEnabled(false);
  Paint(view, target);
  EXPECT_EQ(Count(target, i, clRed), 0);
}

TEST_F(ClassicViewerTest, MenuRowsShowHighlightCheckMarkArrowAndSeparator) {
  TrpTBCustomItem* hot = Add("Hot");
  TrpTBCustomItem* checked = Add("Checked");
  checked->SetChecked(true);
  auto* separator = new TrpTBSeparatorItem(nullptr);
  root_->Add(separator);
  TrpTBCustomItem* submenu = Add("More", new TrpTBTSubmenuItem(nullptr));
  TrpTBView view(nullptr, nullptr, root_.get(), nullptr, false, false, false);
  view.SetHot(view.FindViewerOf(hot));
  TBitmap target;
  Paint(view, target);
  // Flat menus mark the hot row with a colour of their own, so the expected one is picked by the
  // same setting.
  const TColor highlight = FlatMenusEnabled() ? clMenuHighlight : clHighlight;
  const TRect h = view.FindViewerOf(hot)->Bounds;
  ExpectColor(target, h.Right - 2, (h.Top + h.Bottom) / 2, highlight, "highlighted row");
  ExpectColor(target, h.Left, (h.Top + h.Bottom) / 2, highlight, "no image: highlight from the left edge");
  EXPECT_GT(Count(target, h, clHighlightText), 0) << "caption in the highlight's text colour";
  const TRect c = view.FindViewerOf(checked)->Bounds;
  // The check box is a square as wide as the row is high; the count below leaves out its sunken
  // edge by going one pixel in on each side.
  const Integer column = c.Bottom - c.Top;
  ExpectColor(target, c.Left, c.Top, clBtnShadow, "checked box: sunken");
  EXPECT_GT(Count(target, TRect{c.Left + 1, c.Top + 1, c.Left + column - 1, c.Bottom - 1}, clBtnText), 5)
      << "check mark";
  const TRect s = view.FindViewerOf(separator)->Bounds;
  // The etched line is two pixels thick about the middle: for a separator 9 high, 9 / 2 - 1 = 3,
  // so the dark row is 3 and the light one 4.
  const Integer y = s.Top + (s.Bottom - s.Top) / 2 - 1;
  ExpectColor(target, s.Left + 12, y, clBtnShadow, "etched line, dark");
  ExpectColor(target, s.Left + 12, y + 1, clBtnHighlight, "etched line, light");
  ExpectColor(target, s.Left + 11, y, clMenu, "inset by 12");
  const TRect m = view.FindViewerOf(submenu)->Bounds;
  const Integer rowHeight = m.Bottom - m.Top;
  // The arrow has a square at the right end of the row, again as wide as the row is high.
  EXPECT_GT(Count(target, TRect{m.Right - rowHeight, m.Top, m.Right, m.Bottom}, clMenuText), 3) << "submenu arrow";
}

class SplitItem : public TrpTBCustomItem {
 public:
  // The two bits are added to the style the base class set, so its other bits stay.
  SplitItem() : TrpTBCustomItem(nullptr) { SetItemStyle(ItemStyle() | tsSubmenu | tsSplitButton); }
};

TEST_F(ClassicViewerTest, SplitButtonPushesItsArrowPartWhileItsMenuIsOpen) {
  TrpTBCustomItem* split = Add("Split", new SplitItem());
  TrpTBView view(nullptr, nullptr, root_.get(), nullptr, true, false, false);
  TrpTBItemViewer* viewer = view.FindViewerOf(split);
  view.SetHot(viewer);
  view.SetPopped(viewer, nullptr, nullptr);   // its menu is open, the mouse is not held
  TBitmap target;
  Paint(view, target);
  const TRect r = viewer->Bounds;
  // The arrow part starts 11 pixels from the right, and its sunken edge ends at Right - 3, two
  // pixels short of the item's bounds.
  const Integer arrowLeft = r.Right - 11;
  ExpectColor(target, r.Left, r.Top, clBtnHighlight, "button part: raised");
  ExpectColor(target, arrowLeft, r.Top, clBtnShadow, "arrow part: sunken");
  ExpectColor(target, r.Right - 3, r.Bottom - 1, clBtnHighlight, "arrow part: sunken, bottom right");
  // The arrow is drawn in the font colour, centred in the arrow part.
  EXPECT_GT(Count(target, TRect{arrowLeft, r.Top, r.Right - 2, r.Bottom}, clBtnText), 3);
  // The view is told that nothing is open before it goes out of scope, so it is not destroyed with
  // a menu still marked as popped.
  view.SetPopped(nullptr, nullptr, nullptr);
}

TEST_F(ClassicViewerTest, RowBreakSeparatorDrawsAcrossTheToolbar) {
  Add("A");
  auto* separator = new TrpTBSeparatorItem(nullptr);
  root_->Add(separator);
  Add("B");
  TrpTBView view(nullptr, nullptr, root_.get(), nullptr, true, false, false);
  TBitmap target;
  Paint(view, target);
  TRect s = view.FindViewerOf(separator)->Bounds;
  // For a separator 6 wide the line is at 6 / 2 - 1 = 2 from its left.
  ExpectColor(target, s.Left + (s.Right - s.Left) / 2 - 1, s.Top + 4, clBtnShadow, "ordinary: vertical line");
  ExpectColor(target, s.Left + (s.Right - s.Left) / 2 - 1, s.Top + 3, clBtnFace, "shortened by 4");
  view.WrapLength = 1;   // every group on its own row
  // The old arrangement has to be dropped for the new wrap length to count, since Paint merely
  // validates the layout.
  view.InvalidateLayout();
  Paint(view, target);
  // The separator has moved to a row of its own, so its bounds are read again.
  s = view.FindViewerOf(separator)->Bounds;
  // Without this flag the separator would still be a vertical line and the probes below would test
  // the wrong shape, so the test stops here.
  ASSERT_NE(view.FindViewerOf(separator)->ViewerFlags & kViewerRowSeparator, 0);
  ExpectColor(target, 0, s.Top + 2, clBtnShadow, "row break: horizontal line from the left");
  ExpectColor(target, s.Right - 1, s.Top + 2, clBtnShadow, "row break: to the right");
}

}  // namespace
