// The sub-report: the rules of its settings, its child report and default bands, a child report
// flowing over parent pages, a fixed box, drill-down keys and clicks, section page numbers, the
// language passed down, streams and the drill-down link read back, user names over the report
// tree, the page record, and freeing in every order.
#include "platform/classes/type_info/publisher.h"
#include "report/core/reports/rp_sub_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bands/band_generation_fixture.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/os/system/environment.h"
#include "report/core/bands/rp_band_kinds.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/messages/rp_language_module.h"
#include "report/core/messages/rp_resource_manager.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/core/types/rp_messages.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/scoped_units.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/scoped_messages.h"

namespace reporttest {
namespace {

class SubReportTest : public BandGenerationTest {
 protected:
  SubReportTest() {
    previousBandEngine_ = SetVerticalBandEngineClass(TFakeBandEngine::StaticClass());
    TFakeBandEngine::RecordCount = 0;
  }
  ~SubReportTest() override { SetVerticalBandEngineClass(previousBandEngine_); }
  // A sub-report on a new dynamic band (or the one given), with a child report whose detail band prints one 10 mm
  // line "L<record>" per record.
  TrpSubReport* NewSubReport(TrpPrintBehaviorType behavior = pbChild, Integer height = 10000,
                             TrpBand* band = nullptr) {
    if (band == nullptr) band = NewBand(height, phDynamic);
    auto* sub = NewObject<TrpSubReport>(band, "Sub", 0, height);
    sub->SetPrintBehavior(behavior);
    sub->CreateReport(report_);
    auto* detail = new TrpDetailBand(form_);
    detail->SetReport(sub->GetReport());
    detail->SetHeightMM(10000);
    NewObject(detail, "L#", 0, 1000);
    return sub;
  }
  // Reads Bytes into Report; its one sub-report (nil, and a failure, when it has another number).
  static TrpSubReport* ReadTheSubReport(const std::string& Bytes, TrpReport* Report) {
    TMemoryStream stream;
    stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
    stream.SetPosition(0);
    stream.ReadComponent(Report);
    std::vector<TrpComponent*> subReports;
    Report->GetSubReports(subReports);
    EXPECT_EQ(subReports.size(), 1u);
    return subReports.size() == 1 ? dynamic_cast<TrpSubReport*>(subReports[0]) : nullptr;
  }
  static std::vector<std::string> Lines(const std::string& page) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(page.substr(start, end - start));
    return lines;
  }
  ScopedUnits units_{rpBandsUnit};
  TClass previousBandEngine_;
};

TEST_F(SubReportTest, TheRulesOfItsSettings) {
  TrpSubReport* sub = NewSubReport();
  TrpChildReport* child = sub->GetReport();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->Parent(), sub);
  EXPECT_EQ(child->ParentReport(), report_);
  EXPECT_TRUE(sub->Stretch());
  EXPECT_EQ(child->DefaultBands(), (TSet<TrpBandType>{btTitle, btDetail, btSummary}));
  // NewPrintJob on pbChild: pbSection and nothing else.
  auto* drill = NewObject(sub->Band(), "Drill", 0, 1000);
  sub->SetDrillDownComponent(drill);
  sub->SetNewPrintJob(true);
  EXPECT_EQ(sub->PrintBehavior(), pbSection);
  EXPECT_TRUE(sub->Stretch());
  EXPECT_EQ(sub->GetDrillDownComponent(), drill);
  EXPECT_EQ(child->DefaultBands(), (TSet<TrpBandType>{btTitle, btDetail, btSummary}));
  // Refused under pbSection: a shift target, ParentWidth off; ResetPageNo only there.
  sub->SetPrintBehavior(pbSection);
  EXPECT_EQ(sub->GetDrillDownComponent(), nullptr);
  EXPECT_FALSE(sub->Stretch());
  EXPECT_EQ(child->DefaultBands(), (TSet<TrpBandType>{btHeader, btDetail, btFooter}));
  auto* target = NewObject<TContentStretchable>(sub->Band(), "Target", 0, 1000);
  sub->SetShiftRelativeTo(target);
  EXPECT_EQ(sub->ShiftRelativeTo(), nullptr);
  sub->SetParentWidth(false);
  EXPECT_TRUE(sub->ParentWidth());
  sub->SetResetPageNo(false);
  EXPECT_FALSE(sub->ResetPageNo());
  // Into a region pbSection becomes pbFixed, and is refused there.
  auto* region = NewObject<TTestRegion>(sub->Band(), "Region", 0, 1000);
  sub->SetRegion(region);
  EXPECT_EQ(sub->PrintBehavior(), pbFixed);
  sub->SetPrintBehavior(pbSection);
  EXPECT_EQ(sub->PrintBehavior(), pbFixed);
  sub->SetResetPageNo(true);
  EXPECT_FALSE(sub->ResetPageNo());
  sub->SetDrillDownComponent(drill);
  EXPECT_EQ(sub->GetDrillDownComponent(), nullptr);
  // A second create keeps the child.
  sub->CreateReport(report_);
  EXPECT_EQ(sub->GetReport(), child);
}

// A child report's page engine that notes, each time it is reset while Main is set, the child
// report Main names as the active one.
class TResetSamplingEngine : public TFakePageEngine {
  PR_CLASS(TResetSamplingEngine, TFakePageEngine)

 public:
  using TFakePageEngine::TFakePageEngine;
  static inline TrpReport* Main = nullptr;
  static inline std::vector<TrpCustomReport*> ActiveAtReset;
  void Reset() override {
    if (Main != nullptr && Report() != Main) ActiveAtReset.push_back(Main->ActiveChildReport());
    TFakePageEngine::Reset();
  }
};

PR_IMPLEMENT_CLASS(TResetSamplingEngine)

TEST_F(SubReportTest, AChildFlowsOverThreeParentPagesWithNoLineLostOrRepeated) {
  SetPageEngineClass(TResetSamplingEngine::StaticClass());
  TResetSamplingEngine::ActiveAtReset.clear();
  TrpSubReport* sub = NewSubReport();
  TrpChildReport* child = sub->GetReport();
  NewObject(NewBand(1000), "After", 0, 1000);
  TFakeBandEngine::RecordCount = 60;
  // For the whole measurement of the sub-report's space the main report names the child report as
  // the active one: while a child page generates, and before, when the sub-report resets the child's
  // engine for a child run (sampled while the sub-report's band generates, between its events).
  std::vector<TrpCustomReport*> active;
  child->Engine()->OnPageComplete = [&](TObject*) { active.push_back(report_->ActiveChildReport()); };
  sub->Band()->BeforeGenerate = [this](TObject*) { TResetSamplingEngine::Main = report_; };
  sub->Band()->AfterGenerate = [](TObject*) { TResetSamplingEngine::Main = nullptr; };
  const auto pages = Run();
  ASSERT_FALSE(active.empty());
  EXPECT_EQ(active, std::vector<TrpCustomReport*>(active.size(), child));
  const std::vector<TrpCustomReport*>& atReset = TResetSamplingEngine::ActiveAtReset;
  ASSERT_FALSE(atReset.empty());
  EXPECT_EQ(atReset, std::vector<TrpCustomReport*>(atReset.size(), child));
  EXPECT_EQ(report_->ActiveChildReport(), nullptr);
  ASSERT_EQ(pages.size(), 3u);
  std::vector<std::string> seen;
  std::vector<std::size_t> perPage;
  for (const std::string& page : pages) {
    std::size_t count = 0;
    for (const std::string& line : Lines(page)) {
      const std::size_t at = line.rfind(" L");
      if (at == std::string::npos) continue;
      seen.push_back(line.substr(at + 2));
      ++count;
    }
    perPage.push_back(count);
  }
  std::vector<std::string> expected;
  for (int i = 1; i <= 60; ++i) expected.push_back(std::to_string(i));
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(perPage, (std::vector<std::size_t>{27, 27, 6}));
  // Lines are placed within the sub-report: its left (11000) plus the line's own 1000.
  EXPECT_EQ(Lines(pages[1]).front(), "TTestDrawBox 12000 10000 5000 1000 L28");
  EXPECT_EQ(Lines(pages[2]).back(), Box("After", 70000, 1000).substr(0, Box("After", 70000, 1000).size() - 1));
}

TEST_F(SubReportTest, AFixedBoxTallerThanItsPlaceMovesWholeAndShowsTheFirstChildPage) {
  NewObject(NewBand(250000), "Filler", 0, 1000);
  NewSubReport(pbFixed, 50000);
  NewSubReport(pbFixed, 30000);
  TFakeBandEngine::RecordCount = 20;
  const auto pages = Run();
  ASSERT_EQ(pages.size(), 2u);
  std::vector<std::string> second = Lines(pages[1]);
  // Five lines of the first box, three of the second, each from record 1.
  ASSERT_EQ(second.size(), 8u);
  EXPECT_EQ(second[0], "TTestDrawBox 12000 10000 5000 1000 L1");
  EXPECT_EQ(second[4], "TTestDrawBox 12000 50000 5000 1000 L5");
  EXPECT_EQ(second[5], "TTestDrawBox 12000 60000 5000 1000 L1");
}

// With TraverseAllData a fixed box goes on with the child's data in a box of the same size on the
// following pages, until the child's data ends.
TEST_F(SubReportTest, AFixedBoxTraversingAllDataContinuesOnTheNextPagesAndEnds) {
  for (const TrpPrintHeightType height : {phDynamic, phStatic}) {
  SCOPED_TRACE(height);
  report_->FreeBandsAndGroups();
  TrpSubReport* sub = NewSubReport(pbFixed, 30000, NewBand(40000, height));
  sub->SetTraverseAllData(true);
  NewObject(NewBand(1000), "After", 0, 1000);
  TFakeBandEngine::RecordCount = 7;
  report_->SetPageLimit(10);  // a box that never ends fails the test instead of running on
  const auto pages = Run();
  std::vector<std::vector<std::string>> boxes;
  for (const std::string& page : pages) {
    boxes.emplace_back();
    for (const std::string& line : Lines(page))
      if (const std::size_t at = line.rfind(" L"); at != std::string::npos) boxes.back().push_back(line.substr(at + 2));
  }
  EXPECT_EQ(boxes, (std::vector<std::vector<std::string>>{{"1", "2", "3"}, {"4", "5", "6"}, {"7"}}));
  // Each box starts at its design place on its page.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(Lines(pages[1]).front(), "TTestDrawBox 12000 10000 5000 1000 L4");
  }
}

TEST_F(SubReportTest, DrillDownKeysClicksAndCollapsedInstances) {
  // Three records of a parent detail band: three instances, each child printing three lines.
  auto* detail = new TrpDetailBand(form_);
  detail->SetReport(report_);
  TrpSubReport* sub = NewSubReport(pbChild, 10000, detail);
  auto* drill = NewObject(detail, "Drill", 0, 1000);
  sub->SetDrillDownComponent(drill);
  TFakeBandEngine::RecordCount = 3;
  const auto commandCount = [this] { return Engine()->GetPage()->GetDrawCommandCount(); };
  // Collapsed: only the drill-down component's boxes print, each with its instance's key.
  ASSERT_EQ(Run().size(), 1u);
  ASSERT_EQ(commandCount(), 3);
  TrpPage* page = Engine()->GetPage();
  EXPECT_EQ(page->GetDrawCommands(0)->ExpansionKey(), "       0");
  EXPECT_EQ(page->GetDrawCommands(2)->ExpansionKey(), "       2");
  // A click expands the third instance; a second click collapses it again.
  TrpDrawCommand* third = page->GetDrawCommands(2);
  third->OnClick(third);
  EXPECT_TRUE(third->RedrawPage());
  EXPECT_EQ(sub->ExpansionCount(), 1);
  Run();
  EXPECT_EQ(commandCount(), 6);
  TrpDrawCommand* again = nullptr;
  for (Integer i = 0; i < commandCount(); ++i) {
    TrpDrawCommand* command = Engine()->GetPage()->GetDrawCommands(i);
    if (command->Component() == drill && command->ExpansionKey() == "       2") again = command;
  }
  ASSERT_NE(again, nullptr);
  again->OnClick(again);
  EXPECT_EQ(sub->ExpansionCount(), 0);
  Run();
  EXPECT_EQ(commandCount(), 3);
  // ExpandAll prints every instance and unhooks the component.
  sub->SetExpandAll(true);
  Run();
  EXPECT_EQ(commandCount(), 12);
  EXPECT_FALSE(static_cast<bool>(drill->OnDrawCommandClick));
}

TEST_F(SubReportTest, AKeepTogetherChildGivesThePageUpAndRestartsAlwaysInOnePass) {
  NewObject(NewBand(200000), "Filler", 0, 1000);
  TrpSubReport* sub = NewSubReport();
  sub->SetKeepTogether(true);
  sub->GetReport()->SetPassSetting(psTwoPass);
  TFakeBandEngine::RecordCount = 10;  // 100000: more than the 77000 left on page 1
  const auto pages = Run();
  EXPECT_EQ(sub->GetReport()->PassSetting(), psOnePass);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], Box("Filler", 10000, 1000));
  const auto lines = Lines(pages[1]);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.front(), "TTestDrawBox 12000 10000 5000 1000 L1");
  EXPECT_EQ(lines.back(), "TTestDrawBox 12000 100000 5000 1000 L10");
}

TEST_F(SubReportTest, ASectionAfterContentStartsOnTheNextPageAndTakesWholePages) {
  NewObject(NewBand(1000), "Before", 0, 1000);
  TrpSubReport* sub = NewSubReport(pbSection);
  NewObject(NewBand(1000), "After", 0, 1000);
  TFakeBandEngine::RecordCount = 40;  // the child's own A4 pages: 27 lines, then 13
  const auto pages = Run();
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0], Box("Before", 10000, 1000));
  const auto first = Lines(pages[1]);
  ASSERT_EQ(first.size(), 27u);
  EXPECT_EQ(first.front(), "TTestDrawBox 11000 10000 5000 1000 L1");
  const auto second = Lines(pages[2]);
  ASSERT_EQ(second.size(), 13u);
  EXPECT_EQ(second.back(), "TTestDrawBox 11000 130000 5000 1000 L40");
  EXPECT_EQ(pages[3], Box("After", 10000, 1000));
  EXPECT_EQ(sub->Count(), 1);
}

TEST_F(SubReportTest, SectionPagesCarryTheChildsNumbersOrWithoutResetPageNoTheParents) {
  NewObject(NewBand(1000), "Before", 0, 1000);
  TrpSubReport* sub = NewSubReport(pbSection);
  NewObject(NewBand(1000), "After", 0, 1000);
  report_->SetPassSetting(psTwoPass);  // the parent's page count is known in the second pass
  TFakeBandEngine::RecordCount = 40;   // two child pages on parent pages 2 and 3
  struct Numbers {
    Integer pageNo, pageCount;
    bool operator==(const Numbers&) const = default;
  };
  std::vector<Numbers> numbers;
  Engine()->OnPageComplete = [&](TObject*) {
    if (Engine()->SecondPass()) numbers.push_back({Engine()->GetPage()->PageNo(), Engine()->GetPage()->PageCount()});
  };
  const auto sectionNumbers = [&](bool resetPageNo) {
    sub->SetResetPageNo(resetPageNo);
    numbers.clear();
    EXPECT_EQ(Run().size(), 4u);
    return std::vector<Numbers>(numbers.begin() + 1, numbers.begin() + 3);
  };
  // The child report numbers its own pages 1 and 2; the parent's count was 4 when they were made.
  const std::vector<Numbers> own = sectionNumbers(true);
  EXPECT_EQ(own[0].pageNo, 1);
  EXPECT_EQ(own[1].pageNo, 2);
  EXPECT_EQ(sectionNumbers(false), (std::vector<Numbers>{{2, 4}, {3, 4}}));
  // The parent's pages keep theirs either way.
  EXPECT_EQ(numbers.front(), (Numbers{1, 4}));
  EXPECT_EQ(numbers.back(), (Numbers{4, 4}));
}

TEST_F(SubReportTest, AReportWithASubReportStreamsToTheSameBytesAgain) {
  RegisterClasses({TFixedPrintable::StaticClass(), TGenBand::StaticClass(), TrpSubReport::StaticClass(),
                   TrpChildReport::StaticClass(), TrpReport::StaticClass()});
  TrpSubReport* sub = NewSubReport();
  sub->SetName("SubReport1");
  sub->SetTraverseAllData(true);
  sub->SetExpandAll(true);
  sub->GetReport()->SetName("ChildReport1");
  sub->Band()->SetName("Band1");
  sub->GetReport()->Bands(0)->SetName("ChildDetail1");
  sub->GetReport()->Bands(0)->Objects(0)->SetName("Line1");
  report_->SetName("Report1");
  const std::string first = ComponentBytes(report_);
  auto* otherForm = new TTestForm(nullptr);
  auto* copy = new TrpReport(otherForm);
  TrpSubReport* read = ReadTheSubReport(first, copy);
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->GetReport(), nullptr);
  EXPECT_EQ(read->GetReport()->ParentReport(), copy);
  EXPECT_TRUE(read->TraverseAllData() && read->ExpandAll());
  EXPECT_EQ(ComponentBytes(copy), first);
  FreeObject(otherForm);
}

TEST_F(SubReportTest, ChildReportsTakeTheLanguageOfTheReportThatHoldsThem) {
  TempFolder systemFolder;
  ScopedEnv configHome{"XDG_CONFIG_HOME", systemFolder.Path()};
  const ScopedMessages messages;
  std::ofstream(GetSystemDirectory() + "/viZivud.deu", std::ios::binary)
      << TrpLanguageModule::Compose({{kReportMessageBase + 18, "Seite"}});
  RegisterResourceModule("viZivud");
  TrpSubReport* outer = NewSubReport();
  auto* childBand = new TGenBand(form_);
  childBand->SetReport(outer->GetReport());
  auto* inner = NewObject<TrpSubReport>(childBand, "Inner", 0, 1000);
  inner->CreateReport(report_);
  // A language without a module is refused: the report keeps its own.
  report_->SetLanguage(lgFrench);
  EXPECT_EQ(report_->Language(), lgDefault);
  report_->SetLanguage(lgGerman);
  report_->LanguageChanged();
  EXPECT_EQ(LoadMessageText(18), "Seite");
  for (TrpSubReport* sub : {outer, inner}) {
    EXPECT_EQ(sub->GetReport()->Language(), lgGerman);
    EXPECT_EQ(sub->GetReport()->LanguageIndex(), static_cast<Integer>(lgGerman));
  }
  // Being read, a report whose language has no module falls back to the default, and so do the texts.
  report_->TComponent::IncludeState(csLoading);
  report_->SetLanguage(lgFrench);
  report_->TComponent::ExcludeState(csLoading);
  EXPECT_EQ(report_->Language(), lgDefault);
  EXPECT_EQ(LoadMessageText(18), "Page");
}

TEST_F(SubReportTest, TheDrillDownLinkReadsBackToTheCopysOwnComponent) {
  RegisterClasses({TFixedPrintable::StaticClass(), TGenBand::StaticClass(), TrpSubReport::StaticClass(),
                   TrpChildReport::StaticClass(), TrpReport::StaticClass()});
  // A report without an owner owns what is made for it, so its stream names the link plainly.
  auto* original = new TrpReport(nullptr);
  const auto make = [original](TClass cls) { return CreateReportComponent(original, cls); };
  auto* band = dynamic_cast<TGenBand*>(make(TGenBand::StaticClass()));
  band->SetReport(original);
  auto* sub = dynamic_cast<TrpSubReport*>(make(TrpSubReport::StaticClass()));
  sub->SetBand(band);
  sub->CreateReport(original);
  auto* drill = dynamic_cast<TrpComponent*>(make(TFixedPrintable::StaticClass()));
  drill->SetBand(band);
  sub->SetDrillDownComponent(drill);
  const std::string bytes = ComponentBytes(original);
  auto* copy = new TrpReport(nullptr);
  TrpSubReport* read = ReadTheSubReport(bytes, copy);
  ASSERT_NE(read, nullptr);
  TrpComponent* readDrill = read->GetDrillDownComponent();
  EXPECT_NE(readDrill, nullptr);
  EXPECT_NE(readDrill, drill);
  EXPECT_EQ(ComponentBytes(copy), bytes);
  if (readDrill != nullptr) {
    EXPECT_EQ(readDrill->Name(), drill->Name());
    EXPECT_EQ(readDrill->Band(), read->Band());
    // The link is two-way in the copy too: its component freed, the sub-report lets go.
    delete readDrill;
    EXPECT_EQ(read->GetDrillDownComponent(), nullptr);
  }
  FreeObject(copy);
  FreeObject(original);
}

TEST_F(SubReportTest, SubReportUserNamesAreNumberedOverTheWholeTree) {
  TrpSubReport* outer = NewSubReport();
  outer->SetUserName("SubReport1");
  auto* childBand = new TGenBand(form_);
  childBand->SetReport(outer->GetReport());
  auto* inner = NewObject<TrpSubReport>(childBand, "Inner", 0, 1000);
  inner->CreateReport(report_);
  inner->SetUserName("SubReport3");
  // Asked of either report, a new sub-report takes the lowest number free in the tree.
  auto* added = new TrpSubReport(form_);
  EXPECT_EQ(report_->GetUniqueUserName(added), "SubReport2");
  EXPECT_EQ(outer->GetReport()->GetUniqueUserName(added), "SubReport2");
  added->SetBand(childBand);
  added->CreateReport(report_);
  added->SetUserName("SubReport2");
  EXPECT_EQ(report_->GetUniqueUserName(new TrpSubReport(form_)), "SubReport4");
}

TEST_F(SubReportTest, TheKeyOfANestedInstanceNamesItsEnclosingInstance) {
  TrpSubReport* outer = NewSubReport();
  auto* childBand = new TGenBand(form_);
  childBand->SetReport(outer->GetReport());
  auto* inner = NewObject<TrpSubReport>(childBand, "Inner", 0, 1000);
  inner->CreateReport(report_);
  // Counts through the page record: the outer's second instance, the inner's third.
  const auto withCount = [this](TrpSubReport* sub, Integer count) {
    report_->PageCache()->InitFromList({sub});
    report_->PageCache()->SavePage(0);
    std::vector<Byte> record(kSubReportRecordSize);
    sub->ReadCacheRecord(0, record.data());
    std::memcpy(&record[12], &count, 4);
    sub->WriteCacheRecord(0, record.data());
    report_->PageCache()->RestorePage(0);
  };
  withCount(outer, 1);
  withCount(inner, 2);
  EXPECT_EQ(outer->CurrentExpansionKey(), "       1");
  EXPECT_EQ(inner->CurrentExpansionKey(), "       1|       2");
}

TEST_F(SubReportTest, ThePageRecordHoldsEachFieldAtItsOffset) {
  TrpSubReport* sub = NewSubReport();
  TFakeBandEngine::RecordCount = 60;
  Engine()->Run(1);  // the parent stops after its first page: a child run under way
  report_->PageCache()->InitFromList({sub});
  report_->PageCache()->SavePage(0);
  std::vector<Byte> record(kSubReportRecordSize);
  sub->ReadCacheRecord(0, record.data());
  Integer requested = 0, pageCount = 0, answer = 0;
  std::memcpy(&requested, &record[32], 4);
  std::memcpy(&pageCount, &record[36], 4);
  std::memcpy(&answer, &record[24], 4);
  EXPECT_EQ(record[8], 1);   // OverFlow
  EXPECT_EQ(record[16], 1);  // child run
  EXPECT_EQ(record[28], 0);  // not finished
  EXPECT_EQ(requested, 2);
  EXPECT_EQ(pageCount, 1);
  EXPECT_EQ(answer, 1);
  sub->SetOverFlow(false);
  sub->ResetChildState();
  report_->PageCache()->RestorePage(0);
  std::vector<Byte> again(kSubReportRecordSize);
  report_->PageCache()->SavePage(1);
  sub->ReadCacheRecord(1, again.data());
  EXPECT_EQ(again, record);
}

TEST_F(SubReportTest, FreedInEveryOrder) {
  for (int order = 0; order < 3; ++order) {
    SCOPED_TRACE(order);
    NewReport();
    TrpSubReport* sub = NewSubReport();
    auto* drill = NewObject(sub->Band(), "Drill", 0, 1000);
    sub->SetDrillDownComponent(drill);
    TFakeBandEngine::RecordCount = 3;
    Run();
    if (order == 1) {
      delete drill;
      EXPECT_EQ(sub->GetDrillDownComponent(), nullptr);
    } else if (order == 2) {
      delete sub;
      EXPECT_FALSE(static_cast<bool>(drill->OnDrawCommandClick));
    }
    FreeObject(report_);
    report_ = nullptr;
  }
  NewReport();
}

}  // namespace
}  // namespace reporttest
