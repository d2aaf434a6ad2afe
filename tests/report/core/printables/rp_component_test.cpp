// TrpPrintable and TrpComponent on a band: the bounds in units, anchors, parent width, clamping,
// band kinds and groups, siblings and regions.
#include "report/core/bands/rp_component.h"

#include <gtest/gtest.h>

#include "platform/classes/type_info/publisher.h"
#include "report/core/reports/rp_group.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report_test_classes.h"

namespace reporttest {
namespace {

using ComponentTest = ReportTest;

// A printable outside any band, that counts its report resets.
class TTestPrintable : public TrpPrintable {
  PR_CLASS(TTestPrintable, TrpPrintable)

 public:
  explicit TTestPrintable(TComponent* AOwner) : TrpPrintable(AOwner) {}
  TrpDesigner* GetReportDesigner() const override { return nullptr; }
  Integer GetLanguageIndex() const override { return 0; }
  void Generate() override {}
  void ResetReport() override { ++resets; }
  // Keeps the names in call order and does not pass them to the base class.
  void PropertyChanging(const std::string& PropertyName) override { announced.push_back(PropertyName); }
  Integer resets = 0;
  std::vector<std::string> announced;
};

PR_IMPLEMENT_CLASS(TTestPrintable)

TEST_F(ComponentTest, ANewPrintableIs65By17ScreenPixelsInInches) {
  // The stored bounds are thousandths of a millimetre, 25400 to the inch. At 96 pixels per inch,
  // 65 pixels are 65 * 25400 / 96 = 17197.9, stored as 17198, and 17 pixels are 4497.9, stored as
  // 4498.
  TTestComponent* c = NewComponent(band_);
  EXPECT_EQ(c->mmWidth(), 17198);
  EXPECT_EQ(c->mmHeight(), 4498);
  EXPECT_EQ(c->spWidth(), 65);
  EXPECT_EQ(c->spHeight(), 17);
  EXPECT_EQ(c->Units(), utInches);
  c->SetmmLeft(25400);
  EXPECT_FLOAT_EQ(c->Left(), 1.0f);
  // 0.5208 * 25400 = 13228.3, so the fraction is lost when stored. Changing the units afterwards
  // alters just the reading, 13.228 mm, and not the stored value.
  c->SetLeft(0.5208f);
  EXPECT_EQ(c->mmLeft(), 13228);
  c->SetUnits(utMillimeters);
  EXPECT_FLOAT_EQ(c->Left(), 13.228f);
}

TEST_F(ComponentTest, WritingTheSameLeftStillAnnouncesAMoveAndResets) {
  TTestPrintable p(nullptr);
  p.SetLeft(1.0f);
  // The repeated value still counts: the second write gives a second announcement and a second
  // reset.
  p.SetLeft(1.0f);
  EXPECT_EQ(p.announced, (std::vector<std::string>{"MoveBounds", "MoveBounds"}));
  EXPECT_EQ(p.resets, 2);
  p.SetWidth(1.0f);
  EXPECT_EQ(p.announced.back(), "ResizeBounds");
  // A component on a band stores (and announces) a left that differs only.
  TTestComponent* c = NewComponent(band_);
  c->SetLeft(1.0f);
  // The first write really moved the component and was announced, so the log is emptied before the
  // same value is written again.
  c->Announced.clear();
  c->SetLeft(1.0f);
  EXPECT_TRUE(c->Announced.empty());
}

TEST_F(ComponentTest, OppositeAnchorsAreRefusedWithoutNotice) {
  TTestComponent* c = NewComponent(band_);
  c->SetAnchors({atRight, atBottom});
  c->Announced.clear();
  // Emptied along with the announcement log, so that the checks after the loop see just what the
  // refused calls caused.
  report_->TakeResets();
  for (TrpAnchors opposite : {TrpAnchors{atLeft, atRight}, TrpAnchors{atTop, atBottom}}) {
    c->SetAnchors(opposite);
    EXPECT_EQ(c->Anchors(), (TrpAnchors{atRight, atBottom}));
  }
  EXPECT_TRUE(c->Announced.empty());
  EXPECT_EQ(report_->TakeResets(), 0);
  // Shifting with the parent is the bottom anchor under another name. Turning it off swaps bottom
  // for top and leaves the right anchor alone.
  EXPECT_TRUE(c->GetShiftWithParent());
  c->SetShiftWithParent(false);
  EXPECT_EQ(c->Anchors(), (TrpAnchors{atRight, atTop}));
}

TEST_F(ComponentTest, AnchorsFollowTheBandsGrowth) {
  TrpPageDef* page = report_->PrinterSetup()->PageDef();
  // The fixture's margins of 6000 on each side leave 112000 - 12000 = 100000.
  page->SetmmWidth(112000);   // printable 100000
  band_->SetHeightMM(50000);
  TTestComponent* movesWithCorner = NewComponent(band_);
  TTestComponent* stays = NewComponent(band_);
  TTestComponent* spans = NewComponent(band_);
  movesWithCorner->SetAnchors({atRight, atBottom});
  for (TTestComponent* c : {movesWithCorner, stays, spans}) c->SetBounds(30000, 20000, 10000, 5000);
  spans->SetParentWidth(true);
  EXPECT_EQ(spans->mmLeft(), 0);
  EXPECT_EQ(spans->mmWidth(), 100000);

  page->SetmmWidth(132000);   // printable 120000
  band_->SetHeightMM(60000);
  // The band grew by 20000 in width and 10000 in height, and a component anchored right and bottom
  // moves by the same amounts: 30000 + 20000 and 20000 + 10000.
  EXPECT_EQ(movesWithCorner->mmLeft(), 50000);
  EXPECT_EQ(movesWithCorner->mmTop(), 30000);
  EXPECT_EQ(stays->mmLeft(), 30000);
  EXPECT_EQ(stays->mmTop(), 20000);
  EXPECT_EQ(spans->mmWidth(), 120000);
  // While it spans, its left and width are the band's.
  spans->SetmmLeft(5000);
  // The write has no effect while the component takes its parent's width.
  spans->SetmmWidth(5000);
  EXPECT_EQ(spans->mmLeft(), 0);
  EXPECT_EQ(spans->mmWidth(), 120000);
}

TEST_F(ComponentTest, BoundsAreClampedToTheBand) {
  TTestComponent* c = NewComponent(band_);
  struct Case {
    Integer value, left;
  };
  // The left is limited to the band's width of 200000, without subtracting the component's own
  // width, so 250000 becomes 200000 and the component then starts at the band's right edge.
  for (const Case& k : {Case{-5, 0}, Case{150000, 150000}, Case{250000, 200000}}) {
    c->SetmmLeft(k.value);
    EXPECT_EQ(c->mmLeft(), k.left) << k.value;
  }
  c->SetmmTop(-1);
  c->SetmmWidth(-1);
  c->SetmmHeight(-1);
  EXPECT_EQ(c->mmTop(), 0);
  EXPECT_EQ(c->mmWidth(), 0);
  EXPECT_EQ(c->mmHeight(), 0);
  // Beyond the band's height only while designed.
  c->SetmmTop(20000);
  EXPECT_EQ(c->mmTop(), 20000);
  // The design state brings in the upper limit: 30000 comes back as the band's height, whereas the
  // 20000 written before it was kept.
  c->IncludeState(kStateDesign);
  c->SetmmTop(30000);
  EXPECT_EQ(c->mmTop(), band_->mmHeight());
}

TEST_F(ComponentTest, TheBandSaysTheKindAndTheGroupNumber) {
  TTestGroupFooterBand* footer = nullptr;
  for (int i = 0; i < 3; ++i) {
    // The groups and footers are owned by the form, which the fixture frees, so the test does not
    // delete them.
    auto* group = new TrpGroup(form_);
    group->SetReport(report_);
    footer = new TTestGroupFooterBand(form_);
    group->SetFooterBand(footer);
  }
  TTestComponent* c = NewComponent(footer);
  EXPECT_EQ(c->BandType(), btGroupFooter);
  // Group numbers count from zero, so the footer of the third group gives 2. A band that belongs
  // to no group gives -1, as checked after the move.
  EXPECT_EQ(c->GroupNo(), 2);
  // Changing the band moves the component between the lists: it leaves the footer's objects and
  // becomes the first one of the detail band.
  c->SetBand(band_);
  EXPECT_EQ(c->BandType(), btDetail);
  EXPECT_EQ(c->GroupNo(), -1);
  EXPECT_EQ(footer->ObjectCount(), 0);
  EXPECT_EQ(band_->IndexOfObject(c), 0);
  // A component joining a band gets the report's unique user name.
  EXPECT_EQ(c->GetUserName(), "stComponent1");   // TTe cut as Trp would be
}

TEST_F(ComponentTest, SiblingsShareTheParentAndAFreedRegionIsForgotten) {
  TTestComponent* first = NewComponent(band_);
  TTestComponent* second = NewComponent(band_);
  // The region stands third in the band and its member fourth. The sibling checks rely on this
  // order of creation.
  auto* region = NewComponent<TTestRegion>(band_);
  TTestComponent* inside = NewComponent(band_);
  inside->SetRegion(region);
  inside->SetRegion(first);   // not a region: ignored
  EXPECT_EQ(inside->Region(), region);
  EXPECT_EQ(inside->GetParent(), region);
  EXPECT_EQ(first->GetNextSibling(), second);
  EXPECT_EQ(region->GetNextSibling(), nullptr);   // the next is inside the region
  EXPECT_EQ(inside->GetNextSibling(), nullptr);   // last of the band
  // The position is counted within the parent, here the region, and not within the band, where
  // three objects come before it.
  EXPECT_EQ(inside->ParentIndex(), 0);
  // The member survives the region's destruction and falls back to the band as its parent.
  FreeObject(region);
  EXPECT_EQ(inside->Region(), nullptr);
  EXPECT_EQ(inside->GetParent(), band_);
  auto* group = new TrpGroup(form_);
  inside->SetResetGroup(group);
  // The component registers with its reset group for notifications, which is how it learns to drop
  // the pointer when the group is freed.
  EXPECT_EQ(group->GetEventNotifyCount(), 1);
  FreeObject(group);
  EXPECT_EQ(inside->ResetGroup(), nullptr);
  TTestComponent loose(nullptr);
  EXPECT_EQ(loose.GetNextSibling(), nullptr);
  EXPECT_EQ(loose.Index(), -1);
}

TEST_F(ComponentTest, OldStreamsHeldScreenPixelsAndShiftWithParent) {
  // The old ShiftWithParent property arrives as an anchor: the default left and top become left
  // and bottom.
  uitest::ReadFormImageText(
      "object Band: TTestDetailBand\n"
      "  object Old: TTestComponent\n"
      "    mmLeft = 96\n"
      "    mmTop = 48\n"
      "    ShiftWithParent = True\n"
      "  end\n"
      "end\n",
      band_);
  ASSERT_EQ(band_->ObjectCount(), 1);
  TrpComponent* old = band_->Objects(0);
  EXPECT_EQ(old->Anchors(), (TrpAnchors{atLeft, atBottom}));
  // For this version the stored numbers are taken as pixels at 96 per inch: 96 * 25400 / 96 =
  // 25400 and 48 * 25400 / 96 = 12700.
  old->ConvertVersion(2000);
  EXPECT_EQ(old->mmLeft(), 25400);
  EXPECT_EQ(old->mmTop(), 12700);
}

}  // namespace
}  // namespace reporttest
