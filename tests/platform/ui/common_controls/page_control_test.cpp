// Page controls: the first page shows and fills the area below the tabs, a click on a tab shows its
// page (OnChange only for the user's choice), the tab's picture comes from Images by the page's
// ImageIndex, pages move and leave (the active one handing over to its neighbour).
#include <memory>
#include <string>

#include "platform/gdi/objects/geometry.h"
#include "platform/ui/common_controls/page_control.h"
#include "platform/ui/common_controls/tab_sheet.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class PageControlTest : public UiTest {
 protected:
  void SetUp() override {
    form_ = NewForm("PagesForm");
    pages_ = new TPageControl(form_);
    pages_->SetParent(form_);
    pages_->SetBounds(10, 10, 300, 200);
    pages_->OnChange = [this](TObject*) { ++changes_; };
    for (const char* caption : {"General", "Dates", "Totals"}) AddPage(caption);
    driver_->Settle();
  }

  TTabSheet* AddPage(const std::string& caption) {
    auto* page = new TTabSheet(form_);
    page->SetPageControl(pages_);
    page->SetCaption(caption);
    return page;
  }

  TPoint TabCentre(Integer index) {
    const TRect tab = pages_->TabRect(index);
    return TPoint{(tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2};
  }

  TForm* form_ = nullptr;
  TPageControl* pages_ = nullptr;
  int changes_ = 0;
};

TEST_F(PageControlTest, FirstPageShowsBelowTheTabsAndAClickShowsAnother) {
  ASSERT_EQ(pages_->PageCount(), 3);
  TTabSheet* general = pages_->Pages(0);
  TTabSheet* dates = pages_->Pages(1);
  EXPECT_EQ(pages_->ActivePage(), general);
  EXPECT_TRUE(general->Visible());
  EXPECT_FALSE(dates->Visible());
  EXPECT_EQ(general->BoundsRect(), pages_->DisplayRect());
  EXPECT_EQ(pages_->DisplayRect().Top, TPageControl::TabHeight + 4);
  // Tabs stand left to right, each as wide as its caption needs.
  EXPECT_LT(pages_->TabRect(1).Right, pages_->TabRect(2).Left + 1);
  EXPECT_EQ(pages_->IndexOfTabAt(TabCentre(2).X, TabCentre(2).Y), 2);
  EXPECT_EQ(pages_->IndexOfTabAt(150, 150), -1);

  driver_->ClickAt(pages_, TabCentre(1));
  EXPECT_EQ(pages_->ActivePage(), dates);
  EXPECT_TRUE(dates->Visible());
  EXPECT_FALSE(general->Visible());
  EXPECT_EQ(dates->BoundsRect(), pages_->DisplayRect());
  EXPECT_EQ(changes_, 1);
  // The active tab again, and a choice made by code: no change event.
  driver_->ClickAt(pages_, TabCentre(1));
  pages_->SetActivePageIndex(2);
  EXPECT_EQ(pages_->ActivePageIndex(), 2);
  EXPECT_EQ(changes_, 1);
  // A page of another page control is refused.
  TPageControl other(nullptr);
  TTabSheet stranger(nullptr);
  stranger.SetPageControl(&other);
  pages_->SetActivePage(&stranger);
  EXPECT_EQ(pages_->ActivePageIndex(), 2);
  stranger.SetPageControl(nullptr);
}

TEST_F(PageControlTest, TabShowsTheImageOfItsImageIndexOnly) {
  TCustomImageList images(nullptr, 5, 5);
  TBitmap red;
  red.SetWidth(5);
  red.SetHeight(5);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect(TRect{0, 0, 5, 5});
  ASSERT_EQ(images.AddMasked(&red, clWhite), 0);
  pages_->SetImages(&images);
  TTabSheet* dates = pages_->Pages(1);
  // The picture stands 6 pixels into the tab, vertically centred.
  const TRect tab = pages_->TabRect(1);
  const TPoint image{tab.Left + 6 + 2, (tab.Top + tab.Bottom) / 2};
  driver_->Settle();
  EXPECT_NE(driver_->Pixel(pages_, image.X, image.Y), COLORREF(clRed));
  dates->SetImageIndex(0);
  driver_->Settle();
  EXPECT_EQ(driver_->Pixel(pages_, image.X, image.Y), COLORREF(clRed));
  // An index the list lacks draws nothing, as -1 does.
  dates->SetImageIndex(4);
  driver_->Settle();
  EXPECT_NE(driver_->Pixel(pages_, image.X, image.Y), COLORREF(clRed));
  pages_->SetImages(nullptr);
}

TEST_F(PageControlTest, PagesMoveAndTheActivePageHandsOverWhenItLeaves) {
  TTabSheet* general = pages_->Pages(0);
  TTabSheet* totals = pages_->Pages(2);
  totals->SetPageIndex(0);
  EXPECT_EQ(totals->PageIndex(), 0);
  EXPECT_EQ(general->PageIndex(), 1);
  EXPECT_LT(pages_->TabRect(0).Left, pages_->TabRect(1).Left);
  totals->SetPageIndex(7);   // no such place: stays
  EXPECT_EQ(totals->PageIndex(), 0);
  // General (active, index 1) freed: the page now at its index shows.
  FreeObject(general);
  ASSERT_EQ(pages_->PageCount(), 2);
  EXPECT_EQ(pages_->ActivePage(), pages_->Pages(1));
  EXPECT_TRUE(pages_->Pages(1)->Visible());
  // The last page active and leaving: the new last one shows.
  FreeObject(pages_->Pages(1));
  EXPECT_EQ(pages_->ActivePage(), totals);
  FreeObject(totals);
  EXPECT_EQ(pages_->ActivePage(), nullptr);
  EXPECT_EQ(pages_->ActivePageIndex(), -1);
  // A page control freed before its pages' owner takes its pages along.
  AddPage("Again");
  FreeObject(pages_);
  driver_->Settle();
}

}  // namespace
}  // namespace uitest
