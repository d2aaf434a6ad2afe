// The region: the order its children generate in, keep-together, moving up the children left for
// the next page, its children's bands and notifications, the frame and its page record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/pen.h"
#include "report/components/memo/rp_memo.h"
#include "report/components/memo/rp_memo_rtti.h"
#include "report/components/region/rp_region.h"
#include "report/components/region/rp_region_rtti.h"
#include "report/text/rp_custom_text.h"
#include "report/text/rp_plain_text.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/printables/rp_font.h"
#include "report/core/reports/rp_group.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// A4's 297 mm less margins of 10 mm above and below, in thousandths of a millimetre.
constexpr Integer kRegionTestPageBody = 277000;

// A region that keeps the design notifications it sends.
class TNotingRegion : public TrpRegion {
 public:
  using TrpRegion::TrpRegion;
  // Notes the call first and then passes it on, so the region behaves as it would without the
  // recording.
  void DesignNotify(Integer Code, Integer Value, TObject* Object) override {
    Notes.emplace_back(Code, Value, Object);
    TrpRegion::DesignNotify(Code, Value, Object);
  }
  std::vector<std::tuple<Integer, Integer, TObject*>> Notes;
};

// The lines of the page log without the page headers, one list per page.
std::vector<std::vector<std::string>> PageLines(const std::string& log) {
  // Keeps the line of each drawing command, frames included, so that whole pages can be compared.
  // Lines before the first page marker are dropped.
  std::vector<std::vector<std::string>> pages;
  std::size_t at = 0;
  while (at < log.size()) {
    const std::size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end - at);
    at = end == std::string::npos ? log.size() : end + 1;
    if (line.rfind("-- page", 0) == 0) pages.emplace_back();
    else if (!pages.empty()) pages.back().push_back(line);
  }
  return pages;
}

// A page line's field (0 the class name, 1 Left, 2 Top, ...; 5 the text to the end).
std::string Field(const std::string& line, int index) {
  // Moves past one blank for each field skipped. In "TrpDrawText 2000 10000 40000 5000 Heading"
  // field 2 is "10000" and field 5 "Heading".
  std::size_t from = 0;
  for (int i = 0; i < index && from != std::string::npos; ++i) from = line.find(' ', from) + 1;
  if (index >= 5) return line.substr(from);
  return line.substr(from, line.find(' ', from) - from);
}

// Appends the lines of a dumped memo text (joined by the escaped "\r\n").
void SplitEscapedLines(const std::string& text, std::vector<std::string>& lines) {
  // With <= an empty text still adds one empty line. The escaped break is four characters long,
  // and after the last piece the step of 4 goes past the end and stops the loop.
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t stop = std::min(text.find("\\r\\n", from), text.size());
    lines.push_back(text.substr(from, stop - from));
    from = stop + 4;
  }
}

// The helpers put a child into the region's band first and then into the region. Tops are measured
// from the band, which for a region at top 0 is the same as from the region.
class RegionTest : public uitest::UiTest {
 protected:
  RegionTest() {
    InitializeUnits(ReportComponentsUnits());
    InitializeUnits({rpMemoUnit, rpRegionUnit});
  }

  template <class T = TrpRegion>
  T* NewRegion(TrpBand* band, Integer top = 0, Integer height = 30000) {
    auto* region = new T(report_->Report()->Owner());
    region->SetBand(band);
    region->SetBounds(1000, top, 100000, height);
    return region;
  }
  TrpLabel* NewLabel(TrpCustomRegion* region, const std::string& caption, Integer top) {
    auto* label = new TrpLabel(report_->Report()->Owner());
    label->SetBand(region->Band());
    // Switched off before the bounds are set, so the label keeps its 40 by 5 mm whatever its
    // caption.
    label->SetAutoSize(false);
    label->SetCaption(caption);
    label->SetBounds(2000, top, 40000, 5000);
    label->SetRegion(region);
    return label;
  }
  TrpMemo* NewMemo(TrpCustomRegion* region, Integer lines, Integer top) {
    auto* memo = new TrpMemo(report_->Report()->Owner());
    memo->SetBand(region->Band());
    memo->SetBounds(2000, top, 60000, 5000);
    memo->SetRegion(region);
    // The tests that build on this helper set the region's own stretching themselves.
    memo->SetStretch(true);
    std::string text;
    for (Integer i = 1; i <= lines; ++i) text += "Line " + std::to_string(i) + "\r\n";
    memo->SetText(text);
    return memo;
  }
  static Integer LineHeight(TrpCustomMemo* memo) {
    Integer height = 0;
    // Leading is passed as 0, so this holds for memos without leading, as NewMemo makes them.
    TrpPlainText::CalcLineHeight(memo->Font(), 0, kRegionTestPageBody, memo->GetPrinter(), height);
    return height;
  }

  std::unique_ptr<TEngineReport> report_ = std::make_unique<TEngineReport>();
};

TEST_F(RegionTest, TheStaticChildGeneratesFirstAndPrintsOnceWhileTheMemoContinues) {
  report_->SetData({"1"});
  TrpRegion* region = NewRegion(report_->AddBand<TrpDetailBand>(40000));
  region->SetStretch(true);
  // Created before the label on purpose: if the children generated in the order they were added,
  // the memo would come first and the check of the order below would fail.
  TrpMemo* memo = NewMemo(region, 150, 6000);
  TrpLabel* label = NewLabel(region, "Heading", 0);
  std::vector<std::string> order;
  memo->OnPrint = [&](TObject*) { order.push_back("memo"); };
  label->OnPrint = [&](TObject*) { order.push_back("label"); };
  const auto pages = PageLines(report_->Request(psAll));
  ASSERT_GE(pages.size(), 2u);
  ASSERT_GE(order.size(), 2u);
  // Compares the first two calls alone, because the memo prints again on each page it continues
  // on.
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 2), (std::vector<std::string>{"label", "memo"}));
  int labels = 0;
  std::vector<std::string> memoLines;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    ASSERT_FALSE(pages[p].empty());
    EXPECT_EQ(Field(pages[p][0], 0), "TrpDrawShape") << "the frame on every page, first";
    for (const std::string& line : pages[p]) {
      const std::string text = Field(line, 5);
      // The label is told from the memo by its text; the other text commands are pieces of the
      // memo, collected page after page.
      if (text == "Heading") ++labels;
      else if (Field(line, 0) == "TrpDrawText") SplitEscapedLines(text, memoLines);
    }
  }
  // The region goes on for at least two pages, yet its static child must not print again with it.
  EXPECT_EQ(labels, 1);
  std::vector<std::string> expected;
  for (int i = 1; i <= 150; ++i) expected.push_back("Line " + std::to_string(i));
  EXPECT_EQ(memoLines, expected) << "every line once, in order";
}

// A child anchored to a stretching region's bottom keeps its designed gap (3 mm) below the
// region's lowest stretching child, however far that one grew.
TEST_F(RegionTest, ABottomAnchoredChildKeepsItsGapBelowTheLowestStretchable) {
  report_->SetData({"1"});
  auto* band = report_->AddBand<TrpDetailBand>(40000);
  // Lets the band grow with the region, whose memo becomes higher than designed.
  band->SetPrintHeight(phDynamic);
  TrpRegion* region = NewRegion(band);
  region->SetStretch(true);
  NewMemo(region, 12, 2000);                             // designed from 2 to 7 mm
  TrpLabel* footer = NewLabel(region, "Footer", 10000);  // 3 mm below it
  footer->SetAnchors(TrpAnchors{atLeft, atBottom});
  const auto pages = PageLines(report_->Request(psAll));
  ASSERT_EQ(pages.size(), 1u);
  Integer memoTop = -1, memoHeight = -1, footerTop = -1;
  for (const std::string& line : pages[0]) {
    if (Field(line, 0) != "TrpDrawText") continue;
    if (Field(line, 5) == "Footer") {
      footerTop = std::stoi(Field(line, 2));
    } else if (Field(line, 5).rfind("Line 1", 0) == 0) {
      memoTop = std::stoi(Field(line, 2));
      memoHeight = std::stoi(Field(line, 4));
    }
  }
  ASSERT_GE(memoTop, 0);
  EXPECT_GT(memoHeight, 5000) << "the memo grew";
  // The designed gap is 10000 - (2000 + 5000) = 3000, now measured from the bottom of the grown
  // memo.
  EXPECT_EQ(footerTop, memoTop + memoHeight + 3000);
}

TEST_F(RegionTest, AKeptTogetherRegionLeavesNoTraceAndStartsWholeOnTheNextPage) {
  // Builds the same report twice. The one with the region hidden shows what the first page looks
  // like when nothing of the region was tried there.
  auto build = [&](bool withRegion) {
    report_ = std::make_unique<TEngineReport>();
    report_->SetData({"1"});
    // A group header: content the page holds before the region (a title would come before the
    // page's column starts, which the engine does not count).
    TrpGroup* group = report_->AddGroup(1, 5000, 0);
    // Keeps the header off the second page, so that page starts with the region's frame.
    group->SetReprintOnSubsequentPage(false);
    TrpBand* header = group->HeaderBand();
    report_->AddText(header, "Title", 0, 0, 5000);
    TrpRegion* region = NewRegion(report_->AddBand<TrpDetailBand>(40000));
    region->SetStretch(true);
    region->SetKeepTogether(true);
    NewLabel(region, "Heading", 0);
    // The 30 lines are more than the first page's room for 20 but fit on a page of their own, so
    // keeping together has to move the region, and one move is enough.
    TrpMemo* memo = NewMemo(region, 30, 6000);
    // Room for 20 lines below the heading on the first page.
    header->SetHeightMM(kRegionTestPageBody - 6000 - 20 * LineHeight(memo) - LineHeight(memo) / 2);
    if (!withRegion) region->SetVisible(false);
  };
  build(false);
  // The pages are copied out as strings here, since the next build replaces the report.
  const auto without = PageLines(report_->Request(psAll));
  build(true);
  const auto pages = PageLines(report_->Request(psAll));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], without[0]) << "the first attempt left nothing on the first page";
  ASSERT_GE(pages[1].size(), 3u);
  EXPECT_EQ(Field(pages[1][0], 0), "TrpDrawShape");
  EXPECT_EQ(Field(pages[1][1], 5), "Heading");
  const std::string memoText = Field(pages[1][2], 5);
  EXPECT_EQ(memoText.rfind("Line 1\\r\\n", 0), 0u);
  EXPECT_NE(memoText.find("Line 30"), std::string::npos) << "whole on the second page";
}

TEST_F(RegionTest, ChildrenLeftForTheNextPageMoveUpByTheSmallestDistance) {
  report_->SetData({"1"});
  TrpBand* detail = report_->AddBand<TrpDetailBand>(100000);
  TrpRegion* region = NewRegion(detail, 0, 100000);
  region->SetStretch(true);
  NewLabel(region, "A", 0);
  NewLabel(region, "C", 60000);
  // Added after C although it lies higher, so the distance to move up must be the smallest among
  // the children left and not that of the first one found.
  NewLabel(region, "B", 50000);
  // Room for A only.
  report_->AddBand<TrpHeaderBand>(kRegionTestPageBody - 40000);
  const std::string log = report_->Request(psAll);
  const auto pages = PageLines(log);
  ASSERT_EQ(pages.size(), 2u);
  // The top margin plus the header's height: 10000 + 237000 = 247000, where the region starts on
  // each page.
  const Integer bodyTop = 10000 + (kRegionTestPageBody - 40000);
  std::vector<std::pair<std::string, Integer>> secondPage;
  for (const std::string& line : pages[1])
    if (Field(line, 0) == "TrpDrawText") secondPage.emplace_back(Field(line, 5), std::stoi(Field(line, 2)));
  // B lay 50 mm below the region's top, so both move up by 50 mm: B from 50000 to 0 and C from
  // 60000 to 10000. Their distance of 10 mm stays.
  EXPECT_EQ(secondPage, (std::vector<std::pair<std::string, Integer>>{{"C", bodyTop + 10000}, {"B", bodyTop}}))
      << "moved up by B's distance from the region's top";
  EXPECT_EQ(region->CacheRecordSize(), 20);
  // The page records bring the move-up back: the second page generated again is the same.
  EXPECT_EQ(PageLines(report_->Request(psSinglePage, {2})).back(), pages[1]);
}

TEST_F(RegionTest, ChildrenJoinTheRegionsBandAndLeaveItWithANotification) {
  TrpBand* detail = report_->AddBand<TrpDetailBand>(40000);
  auto* title = report_->AddBand<TrpTitleBand>(10000);
  auto* region = NewRegion<TNotingRegion>(detail);
  auto* before = new TrpLabel(report_->Report()->Owner());
  before->SetBand(detail);
  // Puts this label behind the region in the band's order, so there is something the region's
  // child has to be inserted in front of.
  before->BringToFront();
  auto* label = new TrpLabel(report_->Report()->Owner());
  label->SetBand(title);
  label->SetRegion(region);
  EXPECT_EQ(label->Band(), detail) << "moved from the title band";
  EXPECT_EQ(detail->IndexOfObject(label), detail->IndexOfObject(region) + 1) << "right after the region";
  // The child now follows the region directly in the band, yet the next sibling is the first
  // object that is not the region's own.
  EXPECT_EQ(region->GetNextSibling(), before);

  auto* memo = new TrpMemo(report_->Report()->Owner());
  memo->SetBand(detail);
  memo->SetStretch(true);
  EXPECT_FALSE(region->Stretch());
  memo->SetRegion(region);
  EXPECT_TRUE(region->Stretch()) << "a stretching child stretches the region";

  // Forgets what adding the children sent, so the comparison below sees just the removal.
  region->Notes.clear();
  label->SetRegion(nullptr);
  EXPECT_EQ(region->GetObjectCount(), 1);
  EXPECT_EQ(label->Region(), nullptr);
  EXPECT_EQ(region->Notes, (decltype(region->Notes){{1153, kRegionChildRemoved, label}}));
  region->Notes.clear();
  // The memo takes itself out of the region while it is destroyed, so the region keeps no pointer
  // to it.
  delete memo;
  EXPECT_EQ(region->GetObjectCount(), 0);
  EXPECT_TRUE(region->Notes.empty()) << "none for a child being destroyed";

  // Its description reaches the children by index.
  label->SetRegion(region);
  const TscRTTIClass description = GetRTTI(TrpRegion::StaticClass());
  ASSERT_EQ(description, &TscTrpCustomRegionRTTI::Class());
  const std::unique_ptr<TscParamList> params = description->GetParams("Objects");
  Integer index = 0;
  TObject* result = nullptr;
  // The list is given the addresses of these locals: the call reads the index through the first
  // and writes the child found through the second. Index 0 is the label, the one child left.
  params->SetValuePointer(0, &index);
  params->SetValuePointer(1, &result);
  EXPECT_TRUE(description->CallMethod(region, "Objects", params.get(), 0));
  EXPECT_EQ(result, label);
}

TEST_F(RegionTest, TheFrameSitsHalfAPenInsideAndGrowsByHalfAPen) {
  TrpRegion* region = NewRegion(report_->AddBand<TrpDetailBand>(40000));
  region->Pen()->SetWidth(2);
  // Placed by hand, 10 mm wide and 5 mm high, so the drawing command can be filled without running
  // a report.
  region->SetPrintRect(TRect{20000, 30000, 30000, 35000});
  TrpDrawShape shape(nullptr);
  region->PropertiesToDrawCommand(&shape);
  const Integer half = ToMMThousandths(2, utScreenPixels, 0, nullptr) / 2;
  // With a half of 0 the comparison below would hold even if the pen were ignored.
  EXPECT_GT(half, 0);
  // Left and top move in by half the pen's width, while width and height grow by the same half.
  EXPECT_EQ((std::vector<Integer>{shape.Left(), shape.Top(), shape.Width(), shape.Height()}),
            (std::vector<Integer>{20000 + half, 30000 + half, 10000 + half, 5000 + half}));
  EXPECT_EQ(shape.ShapeType(), stRectangle);
  EXPECT_EQ(shape.XCornerRound(), 1250);
  EXPECT_EQ(shape.Pen()->Width(), 2);

  // A clear brush makes the region transparent, and back.
  region->Brush()->SetStyle(bsClear);
  EXPECT_TRUE(region->Transparent());
  // Transparency and brush style follow each other: turning transparency off has to replace the
  // clear style with a solid one.
  region->SetTransparent(false);
  EXPECT_EQ(region->Brush()->Style(), bsSolid);
}

}  // namespace
