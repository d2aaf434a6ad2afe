// Band generation through the fake page engine: fitting and moving whole, dynamic bands and their
// sections, print positions, invisible bands, ZOrder, overflow and partial continuations, the page
// record and pages regenerated from the cache; the stretchable's placement on the page.
#include "report/core/bands/rp_custom_band.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/bands/rp_page_break.h"
#include "report/core/reports/rp_report.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/hooks/rp_report_classes.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "band_generation_fixture.h"

namespace reporttest {

PR_IMPLEMENT_CLASS(TGenBand)

namespace {

TEST_F(BandGenerationTest, AStaticBandMovesWholeUnlessItsHeightIsLeft) {
  // The page bottom is 287000; the first band leaves 19999 or 20000.
  for (Integer left : {19999, 20000}) {
    SCOPED_TRACE(left);
    NewReport();
    NewObject(NewBand(277000 - left), "A", 0, 1000);
    NewObject(NewBand(20000), "B", 0, 1000);
    const auto pages = Run();
    if (left == 19999)
      EXPECT_EQ(pages, (std::vector<std::string>{Box("A", 10000, 1000), Box("B", 10000, 1000)}));
    else
      EXPECT_EQ(pages, (std::vector<std::string>{Box("A", 10000, 1000) + Box("B", 287000 - 20000, 1000)}));
  }
}

TEST_F(BandGenerationTest, ADynamicBandWhoseStretchersPrintNothingSkipsTheLaterSections) {
  TGenBand* band = NewBand(30000, phDynamic);
  auto* empty = NewObject<TContentStretchable>(band, "Memo", 0, 5000);
  empty->SetStretch(true);
  auto* below = NewObject(band, "Below", 25000, 1000);
  below->SetShiftWithParent(true);
  Integer belowPrinted = 0;
  below->OnPrint = [&belowPrinted](TObject*) { ++belowPrinted; };
  NewObject(NewBand(1000), "Next", 0, 1000);
  const auto pages = Run();
  EXPECT_EQ(band->GetSpaceUsed(), 0);
  EXPECT_EQ(belowPrinted, 0);
  EXPECT_EQ(pages, std::vector<std::string>{Box("Next", 10000, 1000)});
  // With content, the band grows by it and the bottom-anchored object follows: 25000 - 30000 + 8000.
  empty->ContentHeight = 8000;
  const auto grown = Run();
  EXPECT_EQ(grown, std::vector<std::string>{Box("Memo", 10000, 8000) + Box("Below", 10000 + 3000, 1000) +
                                            Box("Next", 10000 + 8000, 1000)});
}

TEST_F(BandGenerationTest, PrintPositionsAheadPassedAndBelowThePage) {
  NewObject(NewBand(150000), "Top", 0, 1000);
  TGenBand* positioned = NewBand(10000);
  NewObject(positioned, "P", 0, 1000);
  // Ahead of the page: it prints there.
  positioned->SetPrintPosition(200000);
  EXPECT_EQ(Run(), std::vector<std::string>{Box("Top", 10000, 1000) + Box("P", 200000, 1000)});
  // Passed: exactly one break, then where the next page allows (its print position).
  positioned->SetPrintPosition(100000);
  EXPECT_EQ(Run(), (std::vector<std::string>{Box("Top", 10000, 1000), Box("P", 100000, 1000)}));
  // At the page bottom: the run is cancelled.
  positioned->SetPrintPosition(287000);
  try {
    Engine()->Run(20);
    FAIL() << "no error";
  } catch (const EPrintError& e) {
    EXPECT_EQ(e.Message(), LoadMessageText(1023) + "\n\n" + LoadMessageText(415) + ".");
  }
}

TEST_F(BandGenerationTest, AnInvisibleBandDrawsNothingButFiresItsPrintEvents) {
  TGenBand* band = NewBand(10000);
  NewObject(band, "Hidden", 0, 1000);
  band->SetVisible(false);
  std::vector<std::string> events;
  band->BeforePrint = [&events](TObject*) { events.push_back("before"); };
  band->AfterPrint = [&events](TObject*) { events.push_back("after"); };
  band->BeforeGenerate = [&events](TObject*) { events.push_back("generate"); };
  EXPECT_EQ(Run(), std::vector<std::string>{""});
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(band->GetCount(), 0);
}

TEST_F(BandGenerationTest, ObjectsPrintInZOrderWhateverTheirSection) {
  TGenBand* band = NewBand(20000, phDynamic);
  auto* below = NewObject(band, "Below", 15000, 1000);
  below->SetShiftWithParent(true);
  auto* memo = NewObject<TContentStretchable>(band, "Memo", 0, 5000);
  memo->SetStretch(true);
  memo->ContentHeight = 5000;
  NewObject(band, "Static", 2000, 1000);
  // Sections: Static (1), Memo (2), Below (4); ZOrder: Below 0, Memo 1, Static 2.  The band shrinks
  // to the memo's 5000, so Below moves up by 15000.
  EXPECT_EQ(Run(), std::vector<std::string>{Box("Below", 10000, 1000) + Box("Memo", 10000, 5000) +
                                            Box("Static", 12000, 1000)});
  EXPECT_EQ(band->Section(1), std::vector<TrpComponent*>{band->Objects(2)});
  EXPECT_EQ(band->Section(2), std::vector<TrpComponent*>{memo});
  EXPECT_EQ(band->Section(4), std::vector<TrpComponent*>{below});
}

TEST_F(BandGenerationTest, AnOverflowReprintsReprintOnOverFlowObjectsAPartialContinuationDoesNot) {
  TGenBand* band = NewBand(20000, phDynamic);
  auto* again = NewObject(band, "Again", 0, 1000);
  again->SetReprintOnOverFlow(true);
  NewObject(band, "Once", 1000, 1000);
  auto* memo = NewObject<TContentStretchable>(band, "Memo", 2000, 1000);
  memo->SetStretch(true);
  memo->ContentHeight = 277000 - 2000 + 5000;  // 5000 beyond the first page
  // On page 2 the memo continues below what the static section printed again.
  EXPECT_EQ(Run(), (std::vector<std::string>{
                       Box("Again", 10000, 1000) + Box("Once", 11000, 1000) + Box("Memo", 12000, 275000),
                       Box("Again", 10000, 1000) + Box("Memo", 11000, 5000)}));

  // A static object that does not fit leaves the band partial: the rest continues on page 2
  // moved up by the unfinished object's top, and nothing before it prints again.
  NewReport();
  NewObject(NewBand(260000), "Filler", 0, 1000);
  TGenBand* partial = NewBand(40000);
  auto* first = NewObject(partial, "First", 0, 1000);
  first->SetReprintOnOverFlow(true);
  NewObject(partial, "Late", 30000, 1000);
  // The static band of 40000 does not fit below 270000: it moves whole.  Make it dynamic.
  partial->SetPrintHeight(phDynamic);
  EXPECT_EQ(Run(), (std::vector<std::string>{Box("Filler", 10000, 1000) + Box("First", 270000, 1000),
                                             Box("Late", 10000, 1000)}));
}

TEST_F(BandGenerationTest, TheRecordHoldsEachFieldAtItsOffsetAndPagesRegenerateFromTheCache) {
  TGenBand* band = NewBand(10000);
  band->SetCurrentListIndex(3);
  band->SetCurrentObjectIndex(7);
  band->SetOverFlow(true);
  band->SetPartialGeneration(true);
  band->SetPartialAdjustment(-12345);
  band->SetPrintPositionBreak(true);
  band->SetPrintingSection(true);
  report_->PageCache()->InitFromList({band});
  report_->PageCache()->SavePage(0);
  std::vector<Byte> record(kCustomBandRecordSize);
  band->ReadCacheRecord(0, record.data());
  Integer value = 0;
  std::memcpy(&value, &record[0], 4);
  EXPECT_EQ(value, 3);
  std::memcpy(&value, &record[4], 4);
  EXPECT_EQ(value, 7);
  std::memcpy(&value, &record[12], 4);
  EXPECT_EQ(value, -12345);
  EXPECT_EQ(std::vector<Byte>(record.begin() + 8, record.begin() + 10), (std::vector<Byte>{1, 1}));
  EXPECT_EQ(std::vector<Byte>(record.begin() + 16, record.begin() + 18), (std::vector<Byte>{1, 1}));
  band->SetCurrentListIndex(0);
  band->SetCurrentObjectIndex(0);
  band->SetOverFlow(false);
  band->SetPartialGeneration(false);
  band->SetPartialAdjustment(0);
  band->SetPrintPositionBreak(false);
  band->SetPrintingSection(false);
  report_->PageCache()->RestorePage(0);
  EXPECT_EQ(band->GetCurrentListIndex(), 3);
  EXPECT_EQ(band->GetCurrentObjectIndex(), 7);
  EXPECT_TRUE(band->GetOverFlow() && band->GetPartialGeneration());
  EXPECT_EQ(band->GetPartialAdjustment(), -12345);
  EXPECT_TRUE(band->GetPrintPositionBreak() && band->GetPrintingSection());

  // Six dynamic bands with an object at their top and one 150000 below: every second band is cut
  // after its first object and continues on the next page.
  NewReport();
  for (int i = 0; i < 6; ++i) {
    TGenBand* tall = NewBand(200000, phDynamic);
    NewObject(tall, "B" + std::to_string(i) + "a", 0, 1000);
    NewObject(tall, "B" + std::to_string(i) + "b", 150000, 1000);
  }
  const auto first = Run();
  ASSERT_GE(first.size(), 4u);
  Engine()->Regenerate(3);
  EXPECT_EQ(Engine()->Dumps(), first);
}

TEST_F(BandGenerationTest, AStretchableMayExceedThePageBottomByOneThousandth) {
  for (Integer excess : {1, 2}) {
    SCOPED_TRACE(excess);
    NewReport();
    NewObject(NewBand(267000), "Filler", 0, 1000);
    auto* fixed = NewObject<TContentStretchable>(NewBand(10000), "Fixed", 0, 10000 + excess);
    EXPECT_FALSE(fixed->CanStretch());
    const auto pages = Run();
    if (excess == 1) {
      EXPECT_EQ(pages, std::vector<std::string>{Box("Filler", 10000, 1000) + Box("Fixed", 277000, 10001)});
    } else {
      ASSERT_EQ(pages.size(), 2u);
      EXPECT_EQ(pages[0], Box("Filler", 10000, 1000));
    }
  }
}

TEST_F(BandGenerationTest, AStopPositionEndsTheStretchableAndItsOverflowRestartsAtTheBand) {
  TGenBand* band = NewBand(20000);
  auto* memo = NewObject<TContentStretchable>(band, "Memo", 5000, 1000);
  memo->SetStretch(true);
  memo->SetOverFlowOffset(3000);  // not used with a stop position
  ASSERT_EQ(band->PrintHeight(), phDynamic);
  band->SetPrintHeight(phStatic);
  EXPECT_FALSE(memo->CanStretch());
  memo->SetStopPosition(100000);
  EXPECT_TRUE(memo->CanStretch());
  memo->ContentHeight = 85000 + 60000;
  EXPECT_EQ(Run(), (std::vector<std::string>{Box("Memo", 15000, 85000), Box("Memo", 15000, 60000)}));
  EXPECT_EQ(memo->PageBottom(), 100000);
}

TEST_F(BandGenerationTest, ShiftersGoBelowTheirTargetAndPrintInZOrder) {
  TGenBand* band = NewBand(20000, phDynamic);
  auto* target = NewObject<TContentStretchable>(band, "Target", 2000, 1000);
  auto* early = NewObject<TContentStretchable>(band, "Early", 0, 1000);
  auto* late = NewObject<TContentStretchable>(band, "Late", 0, 2000);
  late->SetShiftRelativeTo(target);   // attached first
  early->SetShiftRelativeTo(target);
  EXPECT_TRUE(target->Stretch());
  target->ContentHeight = 4000;
  target->SetBottomOffset(500);
  NewObject(NewBand(1000), "Next", 0, 1000);
  // The shifters start below the target's content and its bottom offset; the band ends below the
  // lower one.
  EXPECT_EQ(Run(), std::vector<std::string>{Box("Target", 12000, 4000) + Box("Early", 16500, 1000) +
                                            Box("Late", 16500, 2000) + Box("Next", 18500, 1000)});
}

TEST_F(BandGenerationTest, AVisiblePageBreakSplitsTheBand) {
  TGenBand* band = NewBand(30000);
  NewObject(band, "Before", 0, 1000);
  auto* pageBreak = NewObject<TrpPageBreak>(band, "", 5000, 100);
  NewObject(band, "After", 8000, 1000);
  NewObject(NewBand(1000), "Next", 0, 1000);
  // On page 2 the rest of the band moves up by the break's top.
  EXPECT_EQ(Run(), (std::vector<std::string>{Box("Before", 10000, 1000),
                                             Box("After", 13000, 1000) + Box("Next", 40000, 1000)}));
  // Invisible, it breaks nothing, and a break it left pending is dropped.
  pageBreak->SetVisible(false);
  pageBreak->SetOverFlow(true);
  pageBreak->Generate();
  EXPECT_FALSE(pageBreak->OverFlow());
  EXPECT_EQ(Run(), std::vector<std::string>{Box("Before", 10000, 1000) + Box("After", 18000, 1000) +
                                            Box("Next", 40000, 1000)});
}

TEST_F(BandGenerationTest, APageBreakStretchesWithATargetAndStaysOutOfRegions) {
  TGenBand* band = NewBand(30000, phDynamic);
  auto* pageBreak = NewObject<TrpPageBreak>(band, "", 0, 100);
  auto* memo = NewObject<TContentStretchable>(band, "Memo", 0, 1000);
  EXPECT_FALSE(pageBreak->Stretch());
  EXPECT_TRUE(pageBreak->ParentWidth());
  pageBreak->SetShiftRelativeTo(memo);
  EXPECT_TRUE(pageBreak->Stretch());
  pageBreak->SetShiftRelativeTo(nullptr);
  EXPECT_FALSE(pageBreak->Stretch());
  auto* region = NewObject<TTestRegion>(band, "Region", 0, 1000);
  pageBreak->SetRegion(region);
  EXPECT_EQ(pageBreak->Region(), nullptr);
}

}  // namespace
}  // namespace reporttest
