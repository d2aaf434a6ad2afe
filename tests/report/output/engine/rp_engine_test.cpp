// The page engine: page loops of reports built in code, compared as page logs (engine_reports.h).
// The page is A4 with 10 mm margins: bands print from 10000 down to 287000 (less the footers).
#include "platform/classes/lists/tstrings.h"
#include "report/core/pages/rp_page_request.h"
#include "report/output/engine/rp_engine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/numbers/int_text.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/types/rp_exceptions.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/report/recording_devices.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// The log split into its pages (each with its heading line).
std::vector<std::string> LogPages(const std::string& Log) {
  std::vector<std::string> pages;
  for (std::size_t at = 0; at < Log.size();) {
    std::size_t next = Log.find("-- page ", at + 1);
    if (next == std::string::npos) next = Log.size();
    pages.push_back(Log.substr(at, next - at));
    at = next;
  }
  return pages;
}

// The heading lines of the log.
std::string Headings(const std::string& Log) {
  std::string headings;
  for (const std::string& page : LogPages(Log)) headings += page.substr(0, page.find('\n') + 1);
  return headings;
}

std::string Box(const std::string& Text, Integer Top, Integer Height = 1000) {
  return "TTestDrawBox 11000 " + IntToStr(Top) + " 5000 " + IntToStr(Height) + " " + Text + "\n";
}

class PageEngineTest : public uitest::UiTest {
 protected:
  // Records "G<n / PerGroup>,R<n>" for n from 1; a header of 10000 and a detail band of
  // DetailHeight printing field 2: with 50000, five records a page.
  void ListReport(Integer Records, Integer DetailHeight = 50000, Integer PerGroup = 1000) {
    std::vector<std::string> lines;
    for (Integer n = 1; n <= Records; ++n) lines.push_back("G" + IntToStr((n - 1) / PerGroup + 1) + ",R" + IntToStr(n));
    report_->SetData(lines);
    header_ = report_->AddBand<TrpHeaderBand>(10000);
    report_->AddText(header_, "Header", 0, 0, 1000);
    detail_ = report_->AddBand<TrpDetailBand>(DetailHeight);
    report_->AddText(detail_, "", 2, 0, 1000);
  }

  std::unique_ptr<TEngineReport> report_ = std::make_unique<TEngineReport>();
  TrpBand* header_ = nullptr;
  TrpBand* detail_ = nullptr;
};

TEST_F(PageEngineTest, OnePageWithTitleHeaderAndSummary) {
  report_->AddText(report_->AddBand<TrpTitleBand>(3000), "Title", 0, 0, 1000);
  report_->AddText(report_->AddBand<TrpHeaderBand>(2000), "Header", 0, 0, 1000);
  report_->AddText(report_->AddBand<TrpSummaryBand>(4000), "Summary", 0, 0, 1000);
  // The title prints first, the header below it; the empty detail band takes no room.
  EXPECT_EQ(report_->Request(psAll),
            "-- page 1 1/1 first last final\n" + Box("Title", 10000) + Box("Header", 13000) + Box("Summary", 15000));
  EXPECT_EQ(report_->DeviceDump(), "-- page 1\n" + Box("Title", 10000) + Box("Header", 13000) + Box("Summary", 15000));
}

TEST_F(PageEngineTest, FiveRecordsAPageAfterTheHeader) {
  ListReport(7);
  const std::string log = report_->Request(psAll);
  EXPECT_EQ(LogPages(log), (std::vector<std::string>{
                               "-- page 1 1/1 first final\n" + Box("Header", 10000) + Box("R1", 20000) +
                                   Box("R2", 70000) + Box("R3", 120000) + Box("R4", 170000) + Box("R5", 220000),
                               "-- page 2 2/2 last final\n" + Box("Header", 10000) + Box("R6", 20000) + Box("R7", 70000),
                           }));
}

TEST_F(PageEngineTest, ACancelAskedForWhileAPageIsLaidOutStopsItAtTheNextObject) {
  // Ten boxes on one page; the fourth asks the run to cancel as it prints (a signal's watcher would
  // ask from its own thread): none after it is laid out, and no page is handed on.
  TrpBand* detail = report_->AddBand<TrpDetailBand>(50000);
  std::vector<std::string> printed;
  for (Integer n = 1; n <= 10; ++n) {
    TFieldText* box = report_->AddText(detail, "B" + IntToStr(n), 0, n * 1000, 1000);
    box->OnPrint = [this, &printed, n](TObject*) {
      printed.push_back("B" + IntToStr(n));
      if (n == 4) report_->Report()->RequestCancel();
    };
  }
  EXPECT_EQ(report_->Request(psAll), "");
  EXPECT_EQ(printed, (std::vector<std::string>{"B1", "B2", "B3", "B4"}));
  EXPECT_TRUE(report_->Report()->Cancelled());
  EXPECT_TRUE(report_->Engine()->StopFlag());
}

TEST_F(PageEngineTest, ACancelAskedForWhileAChildReportLaysOutItsPageStopsItWithinTheChild) {
  // The request is made to the run's report, as rtm's signal watcher makes it; the child report's
  // objects take it: none after the child's fourth box is laid out, and no page is handed on.
  TrpBand* detail = report_->AddBand<TrpDetailBand>(50000);
  auto* sub = report_->AddObject<TrpSubReport>(detail, "Sub", 2000, 1000);
  sub->CreateReport(report_->Report());
  TrpBand* childDetail = report_->AddBand<TrpDetailBand>(50000, sub->GetReport());
  std::vector<std::string> printed;
  for (Integer n = 1; n <= 10; ++n) {
    TFieldText* box = report_->AddText(childDetail, "C" + IntToStr(n), 0, n * 1000, 1000);
    box->OnPrint = [this, &printed, n](TObject*) {
      printed.push_back("C" + IntToStr(n));
      if (n == 4) report_->Report()->RequestCancel();
    };
  }
  EXPECT_EQ(report_->Request(psAll), "");
  EXPECT_EQ(printed, (std::vector<std::string>{"C1", "C2", "C3", "C4"}));
  EXPECT_TRUE(report_->Report()->Cancelled());
  EXPECT_TRUE(sub->GetReport()->Engine()->StopFlag());
}

TEST_F(PageEngineTest, TwoPassReportAskedForPageThreeGeneratesNoPageTwice) {
  ListReport(25);
  report_->Report()->SetPassSetting(psTwoPass);
  const std::string log = report_->Request(psSinglePage, {3});
  const std::vector<std::string> pages = LogPages(log);
  ASSERT_EQ(Headings(log), "-- page 3 3/3\n-- page 3 3/5 final\n");
  EXPECT_EQ(pages[0].substr(pages[0].find('\n')), pages[1].substr(pages[1].find('\n')));
  EXPECT_NE(pages[1].find(Box("R11", 20000)), std::string::npos);
  // Five pages in the first pass, page 3 alone in the second.
  EXPECT_EQ(report_->Engine()->PagesGenerated(), 6);
  EXPECT_EQ(Headings(report_->DeviceDump()), "-- page 3\n");
}

TEST_F(PageEngineTest, PageSettingsChooseThePagesDrawn) {
  struct Case {
    TrpPageSettingType setting;
    std::vector<Integer> pages;
    bool cachePages;
    std::string drawn;    // log headings
    std::string output;   // the device's pages
  };
  const std::vector<Case> cases = {
      {psSinglePage, {50}, false, "-- page 4 4/4 last final\n", "-- page 4\n"},
      {psFirstPage, {}, false, "-- page 1 1/1 first final\n", "-- page 1\n"},
      {psLastPage, {}, false, "-- page 4 4/4 last final\n", "-- page 4\n"},
      {psLastPage, {}, true,
       "-- page 1 1/1 first final\n-- page 2 2/2 final\n-- page 3 3/3 final\n-- page 4 4/4 last final\n", "-- page 4\n"},
      {psPageList, {2, 4}, false, "-- page 2 2/2 final\n-- page 4 4/4 last final\n", "-- page 2\n-- page 4\n"},
      {psPageList, {2, 4}, true, "-- page 1 1/1 first final\n-- page 2 2/2 final\n-- page 3 3/3 final\n-- page 4 4/4 last final\n",
       "-- page 2\n-- page 4\n"},
      // A page range ends (generated as every page) while the device, as the protocol says, takes
      // no page of it.
      {psPageRange, {}, false,
       "-- page 1 1/1 first final\n-- page 2 2/2 final\n-- page 3 3/3 final\n-- page 4 4/4 last final\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.setting) + (c.cachePages ? " cached" : ""));
    report_ = std::make_unique<TEngineReport>();
    ListReport(18);
    report_->Report()->SetCachePages(c.cachePages);
    report_->Report()->Publisher()->SetCachePages(c.cachePages);
    std::string log;
    if (c.setting == psPageList) {
      log = report_->Request(psPageList, {2, 4});
    } else if (c.setting == psSinglePage) {
      log = report_->Request(psSinglePage, {c.pages[0]});
    } else {
      log = report_->Request(c.setting);
    }
    EXPECT_EQ(Headings(log), c.drawn);
    EXPECT_EQ(Headings(report_->DeviceDump()), c.output);
  }
}

TEST_F(PageEngineTest, PageLimitEndsTheReportOnItsLastPage) {
  ListReport(60);
  report_->Report()->SetPageLimit(5);
  EXPECT_EQ(Headings(report_->Request(psAll)),
            "-- page 1 1/1 first final\n-- page 2 2/2 final\n-- page 3 3/3 final\n-- page 4 4/4 final\n"
            "-- page 5 5/5 last final\n");
}

TEST_F(PageEngineTest, AReportWithoutDataPrintsItsBandsWithoutTheDetail) {
  ListReport(0);
  report_->Report()->SetNoDataBehaviors(TrpNoDataBehaviors{ndBlankReport});
  report_->AddText(report_->AddBand<TrpSummaryBand>(4000), "Summary", 0, 0, 1000);
  EXPECT_EQ(report_->Request(psAll), "-- page 1 1/1 first last final\n" + Box("Header", 10000) + Box("Summary", 20000));
}

TEST_F(PageEngineTest, PageBottomNeedsAReport) {
  TrpEngine engine(nullptr);
  EXPECT_THROW(
      {
        try {
          engine.GetPageBottom();
        } catch (const EPrintError& e) {
          EXPECT_EQ(e.Message(), "TrpEngine.GetPageBottom: No Report assigned to this engine.");
          throw;
        }
      },
      EPrintError);
}

// --- groups, pages and events ----------------------------------------------------------------------

class GroupReportTest : public PageEngineTest {
 protected:
  // Records "<group>,R<n>" in the group sizes given (groups "A", "B", ...); a group on field 1
  // whose header prints "GH" and the group, whose footer prints "GF" and the record it sees.
  TrpGroup* GroupReport(const std::vector<Integer>& Sizes, Integer HeaderHeight = 10000, Integer FooterHeight = 0) {
    std::vector<std::string> lines;
    Integer n = 0;
    for (std::size_t g = 0; g < Sizes.size(); ++g)
      for (Integer i = 0; i < Sizes[g]; ++i) lines.push_back(std::string(1, static_cast<char>('A' + g)) + ",R" + IntToStr(++n));
    report_->SetData(lines);
    header_ = report_->AddBand<TrpHeaderBand>(10000);
    report_->AddText(header_, "Header", 0, 0, 1000);
    detail_ = report_->AddBand<TrpDetailBand>(50000);
    report_->AddText(detail_, "", 2, 0, 1000);
    TrpGroup* group = report_->AddGroup(1, HeaderHeight, FooterHeight);
    report_->AddText(group->HeaderBand(), "GH", 1, 0, 1000);
    if (FooterHeight > 0) report_->AddText(group->FooterBand(), "GF", 2, 0, 1000);
    return group;
  }
};

TEST_F(GroupReportTest, FootersSeeTheLastRecordOfTheirGroupAndTheSummaryTheLastOfAll) {
  GroupReport({2, 1}, 5000, 5000);
  report_->AddText(report_->AddBand<TrpSummaryBand>(5000), "S", 2, 0, 1000);
  EXPECT_EQ(report_->Request(psAll), "-- page 1 1/1 first last final\n" + Box("Header", 10000) + Box("GHA", 20000) +
                                         Box("R1", 25000) + Box("R2", 75000) + Box("GFR2", 125000) + Box("GHB", 130000) +
                                         Box("R3", 135000) + Box("GFR3", 185000) + Box("SR3", 190000));
}

TEST_F(GroupReportTest, KeepTogetherMovesAGroupWholeOnceAndALongGroupPrintsAcross) {
  TrpGroup* group = GroupReport({4, 3, 7});
  group->SetKeepTogether(true);
  const std::vector<std::string> pages = LogPages(report_->Request(psAll));
  // The first detail of B overflows below its header: B moves whole to page 2.  C does not fit
  // below B: it moves to page 3 once and then runs on across the page break.
  EXPECT_EQ(pages, (std::vector<std::string>{
                       "-- page 1 1/1 first final\n" + Box("Header", 10000) + Box("GHA", 20000) + Box("R1", 30000) +
                           Box("R2", 80000) + Box("R3", 130000) + Box("R4", 180000),
                       "-- page 2 2/2 final\n" + Box("Header", 10000) + Box("GHB", 20000) + Box("R5", 30000) +
                           Box("R6", 80000) + Box("R7", 130000),
                       "-- page 3 3/3 final\n" + Box("Header", 10000) + Box("GHC", 20000) + Box("R8", 30000) +
                           Box("R9", 80000) + Box("R10", 130000) + Box("R11", 180000) + Box("R12", 230000),
                       "-- page 4 4/4 last final\n" + Box("Header", 10000) + Box("GHC", 20000) + Box("R13", 30000) +
                           Box("R14", 80000),
                   }));
}

TEST_F(GroupReportTest, ResetPageNoNumbersThePagesOfEachGroup) {
  TrpGroup* group = GroupReport({8, 13, 2});
  group->SetNewPage(true);
  group->SetResetPageNo(true);
  report_->Report()->SetPassSetting(psTwoPass);
  // The first pass draws the requested page (page 1) early, not final.
  EXPECT_EQ(Headings(report_->Request(psAll)),
            "-- page 1 1/1 first\n-- page 1 1/2 first final\n-- page 2 2/2 final\n-- page 3 1/3 final\n-- page 4 2/3 final\n"
            "-- page 5 3/3 final\n-- page 6 1/1 last final\n");
}

TEST_F(GroupReportTest, ASummaryOnAPageOfItsOwnCountsAmongTheLastGroupsPages) {
  // The last group's records leave less than the summary's 200 mm: the summary takes a page of its
  // own, numbered on from the group's last page and counted with it, in one column and in three
  // (every page N of M with N at most M, the last "2/2").
  for (const Integer columns : {1, 3}) {
    SCOPED_TRACE(columns);
    report_ = std::make_unique<TEngineReport>();
    TrpGroup* group = GroupReport({8, 13, 2});
    group->SetNewPage(true);
    group->SetResetPageNo(true);
    report_->AddText(report_->AddBand<TrpSummaryBand>(200000), "Summary", 0, 0, 1000);
    report_->Report()->SetColumns(columns);
    report_->Report()->SetColumnWidth(60000);
    report_->Report()->SetPassSetting(psTwoPass);
    const std::string headings = Headings(report_->Request(psAll));
    std::istringstream lines(headings);
    std::string line, last;
    while (std::getline(lines, line)) {
      Integer absolute = 0, no = 0, count = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "-- page %d %d/%d", &absolute, &no, &count), 3) << line;
      EXPECT_LE(no, count) << line;
      last = line;
    }
    EXPECT_NE(last.find(" 2/2 last final"), std::string::npos) << headings;
  }
}

TEST_F(GroupReportTest, AGeneratedPageGeneratesAgainFromTheRecordOfThePageBefore) {
  // Two groups and a stretching text of 120000 per record: twelve pages.
  std::vector<std::string> lines;
  for (Integer n = 1; n <= 24; ++n) lines.push_back("G" + IntToStr((n - 1) / 8) + ",H" + IntToStr((n - 1) / 3) + ",R" + IntToStr(n));
  report_->SetData(lines);
  report_->AddText(report_->AddBand<TrpHeaderBand>(10000), "Header", 0, 0, 1000);
  detail_ = report_->AddBand<TrpDetailBand>(20000);
  detail_->SetPrintHeight(phDynamic);
  report_->AddText(detail_, "", 3, 0, 1000);
  auto* stretch = report_->AddObject<TStretchText>(detail_, "S", 2000, 1000);
  stretch->SetStretch(true);
  stretch->ContentHeight = 120000;
  for (Integer field : {1, 2}) {
    TrpGroup* group = report_->AddGroup(field, 5000, 5000);
    report_->AddText(group->HeaderBand(), "GH", field, 0, 1000);
    report_->AddText(group->FooterBand(), "GF", 3, 0, 1000);
  }
  const std::vector<std::string> pages = LogPages(report_->Request(psAll));
  ASSERT_EQ(pages.size(), 12u);
  const auto dump = [](const std::string& Page) { return Page.substr(Page.find('\n') + 1); };
  for (Integer k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    const Integer made = report_->Engine()->PagesGenerated();
    const std::string again = report_->Request(psSinglePage, {k});
    // The same page, now numbered with the final count.
    EXPECT_EQ(Headings(again), "-- page " + IntToStr(k) + " " + IntToStr(k) + "/12" + (k == 1 ? " first" : "") +
                                   (k == 12 ? " last" : "") + " final\n");
    EXPECT_EQ(dump(again), dump(pages[static_cast<std::size_t>(k - 1)]));
    // Only page k was made again, from the record of page k - 1.
    EXPECT_EQ(report_->Engine()->PagesGenerated(), made + 1);
  }
}

TEST_F(PageEngineTest, HeaderAndFooterWithoutPrintOnLastPageLeaveTheLastPage) {
  for (bool footer : {false, true}) {
    SCOPED_TRACE(footer);
    report_ = std::make_unique<TEngineReport>();
    ListReport(7);
    auto* bottom = report_->AddBand<TrpFooterBand>(7000);
    report_->AddText(bottom, "Footer", 0, 0, 1000);
    dynamic_cast<TrpPageBand*>(footer ? static_cast<TrpBand*>(bottom) : header_)->SetPrintOnLastPage(false);
    const std::vector<std::string> pages = LogPages(report_->Request(psAll));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find(Box("Header", 10000)), std::string::npos);
    EXPECT_NE(pages[0].find(Box("Footer", 280000)), std::string::npos);
    if (footer)
      EXPECT_EQ(pages[1], "-- page 2 2/2 last final\n" + Box("Header", 10000) + Box("R6", 20000) + Box("R7", 70000));
    else  // what was below the header moves up by its height
      EXPECT_EQ(pages[1], "-- page 2 2/2 last final\n" + Box("R6", 10000) + Box("R7", 60000) + Box("Footer", 280000));
  }
}

TEST_F(PageEngineTest, TwoPassRunSendsItsEventsInOrder) {
  ListReport(7);
  report_->Report()->SetPassSetting(psTwoPass);
  TEventLog log({13, 14, 16, 17, 18, 20, 21, 22, 91, 134, 135});
  report_->Report()->AddEventNotify(&log);
  report_->Request(psAll);
  report_->Report()->RemoveEventNotify(&log);
  EXPECT_EQ(log.Codes, (std::vector<Integer>{134, 135, 20, 91, 13, 21, 17, 21, 17, 14, 16,  // first pass
                                             91, 22, 13, 21, 17, 21, 17, 18}));           // second pass
}

// The report's pipeline events answer the engine's run start: once a run, each before the code the
// report sends for it, and before the first pass starts.
TEST_F(PageEngineTest, PipelineEventsFireOnceARunInOrder) {
  ListReport(7);
  TEventLog log({20, 91, 134, 135});
  static constexpr Integer kBeforeHandler = -1, kAfterHandler = -2;
  report_->Report()->BeforeOpenDataPipelines = [&log](TObject*) { log.Codes.push_back(kBeforeHandler); };
  report_->Report()->AfterOpenDataPipelines = [&log](TObject*) { log.Codes.push_back(kAfterHandler); };
  report_->Report()->AddEventNotify(&log);
  report_->Request(psAll);
  report_->Report()->RemoveEventNotify(&log);
  EXPECT_EQ(log.Codes, (std::vector<Integer>{kBeforeHandler, 134, kAfterHandler, 135, 20, 91}));
}

// Whether a report prints to a device follows the devices its pages go to, whatever DeviceType
// says; before any is attached, DeviceType decides.
TEST_F(PageEngineTest, PrintingToADeviceFollowsThePublishersDevices) {
  TrpReport* report = report_->Report();
  report->SetDeviceType("Screen");
  EXPECT_FALSE(report->IsPrintingToDevice());
  std::unique_ptr<TrpPageDumpDevice, TObjectDeleter> device(NewObject<TrpPageDumpDevice>(nullptr));
  device->SetPublisher(report->Publisher());
  EXPECT_TRUE(report->IsPrintingToDevice());
  device->SetPublisher(nullptr);
  EXPECT_FALSE(report->IsPrintingToDevice());
}

// A new archive file name drops what the devices had been asked for: their pages came from the
// old archive.
TEST_F(PageEngineTest, ANewArchiveFileNameResetsTheDevicesRequests) {
  TrpReport* report = report_->Report();
  std::unique_ptr<TrpPageDumpDevice, TObjectDeleter> device(NewObject<TrpPageDumpDevice>(nullptr));
  device->SetPublisher(report->Publisher());
  device->PageRequest()->SetPageSetting(psSinglePage);
  device->PageRequest()->PageList()->Add("3");
  report->SetArchiveFileName("other.raf");
  EXPECT_EQ(device->PageRequest()->PageList()->Count(), 0);
  device->SetPublisher(nullptr);
}

}  // namespace
