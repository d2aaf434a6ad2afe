// The band engines: the detail band printed record by record (print count, bands per record, print
// position, bands that cannot fit, stretching continuations) and across left-to-right columns.
// The page is A4 with 10 mm margins: bands print from 10000 down to 287000 (less the footers).
#include "report/output/engine/rp_band_engines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/classes/lists/tstrings.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/reports/rp_group.h"
#include "report/core/types/rp_exceptions.h"
#include "report/output/engine/rp_engine.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

std::string BandBox(const std::string& Text, Integer Top, Integer Height = 1000, Integer Left = 11000) {
  return "TTestDrawBox " + IntToStr(Left) + " " + IntToStr(Top) + " 5000 " + IntToStr(Height) + " " + Text + "\n";
}

class BandEngineTest : public uitest::UiTest {
 protected:
  // Records R1 .. R<Records> and a detail band of Height printing field 1.
  TrpDetailBand* DetailReport(Integer Records, Integer Height) {
    std::vector<std::string> lines;
    for (Integer n = 1; n <= Records; ++n) lines.push_back("R" + IntToStr(n));
    report_->SetData(lines);
    auto* detail = report_->AddBand<TrpDetailBand>(Height);
    report_->AddText(detail, "", 1, 0, 1000);
    return detail;
  }
  // The report's failure text (what follows "Cannot generate report." and two line breaks).
  std::string Failure() {
    try {
      report_->Request(psAll);
    } catch (const EPrintError& e) {
      const std::string text = e.Message();
      return text.substr(text.find("\n\n") + 2);
    }
    return "no failure";
  }

  std::unique_ptr<TEngineReport> report_ = std::make_unique<TEngineReport>();
};

TEST_F(BandEngineTest, PrintCountAndBandsPerRecordCountPrintsAPage) {
  TrpDetailBand* detail = DetailReport(7, 20000);
  detail->SetPrintCount(5);
  EXPECT_EQ(report_->Request(psAll), "-- page 1 1/1 first final\n" + BandBox("R1", 10000) + BandBox("R2", 30000) +
                                         BandBox("R3", 50000) + BandBox("R4", 70000) + BandBox("R5", 90000) +
                                         "-- page 2 2/2 last final\n" + BandBox("R6", 10000) + BandBox("R7", 30000));
  report_ = std::make_unique<TEngineReport>();
  detail = DetailReport(2, 20000);
  detail->SetBandsPerRecord(2);
  EXPECT_EQ(report_->Request(psAll), "-- page 1 1/1 first last final\n" + BandBox("R1", 10000) + BandBox("R1", 30000) +
                                         BandBox("R2", 50000) + BandBox("R2", 70000));
}

TEST_F(BandEngineTest, APrintPositionAboveTheBandWaitsForTheNextPageOnce) {
  report_->AddText(report_->AddBand<TrpTitleBand>(100000), "Title", 0, 0, 1000);
  TrpDetailBand* detail = DetailReport(2, 20000);
  detail->SetPrintPosition(50000);
  EXPECT_EQ(report_->Request(psAll), "-- page 1 1/1 first final\n" + BandBox("Title", 10000) +
                                         "-- page 2 2/2 last final\n" + BandBox("R1", 50000) + BandBox("R2", 70000));
}

TEST_F(BandEngineTest, BandsThatCannotPrintFailTheReport) {
  // A print position at the available bottom.
  TrpDetailBand* detail = DetailReport(2, 20000);
  detail->SetPrintPosition(287000);
  EXPECT_EQ(Failure(), "The band's print position lies below the printable area of the page.");
  // A static band taller than the page: the fifth page gives up.
  report_ = std::make_unique<TEngineReport>();
  DetailReport(2, 300000);
  EXPECT_EQ(Failure(), "Static height detail band cannot fit on page");
  EXPECT_EQ(report_->Engine()->PagesGenerated(), 5);
  // A dynamic band whose object never fits prints nothing on any page: it gives up likewise
  // instead of making pages for good.
  report_ = std::make_unique<TEngineReport>();
  detail = DetailReport(2, 20000);
  detail->SetPrintHeight(phDynamic);
  report_->AddText(detail, "Tall", 0, 2000, 290000);
  EXPECT_EQ(Failure(), "Dynamic height detail band cannot fit on page");
  EXPECT_EQ(report_->Engine()->PagesGenerated(), 5);
}

// Every band kind in the page's printable height (277 mm) and one millimetre over it (named Tall),
// beside one record of a detail band without height: the report ends, printing when the band fits
// and failing with the band named when no page can hold it (footers that fill the page leave the
// detail band no room).
TEST_F(BandEngineTest, EveryBandKindTallerThanThePageEndsTheReport) {
  using Add = std::function<TrpBand*(TEngineReport&)>;
  const auto columnBand = [](TrpBandType Type) {
    return [Type](TEngineReport& Report) -> TrpBand* {
      Report.Report()->SetColumns(2);
      Report.Report()->SetColumnWidth(90000);
      return Report.Report()->GetBand(Type, 0);
    };
  };
  const std::vector<std::tuple<const char*, Add, const char*>> cases = {
      {"title", [](TEngineReport& R) -> TrpBand* { return R.AddBand<TrpTitleBand>(0); }, "title band Tall cannot fit on page"},
      {"summary", [](TEngineReport& R) -> TrpBand* { return R.AddBand<TrpSummaryBand>(0); }, "summary band Tall cannot fit on page"},
      {"header", [](TEngineReport& R) -> TrpBand* { return R.AddBand<TrpHeaderBand>(0); }, "header band Tall cannot fit on page"},
      {"footer", [](TEngineReport& R) -> TrpBand* { return R.AddBand<TrpFooterBand>(0); },
       "detail band cannot fit on page above the footers Tall"},
      {"group header", [](TEngineReport& R) { return R.AddGroup(1, 0, 0)->HeaderBand(); }, "group header band Tall cannot fit on page"},
      {"group footer", [](TEngineReport& R) { return R.AddGroup(1, 0, 0)->FooterBand(); }, "group footer band Tall cannot fit on page"},
      {"column header", columnBand(btColumnHeader), "column header band Tall cannot fit on page"},
      {"column footer", columnBand(btColumnFooter),
       "column header band rpColumnHeaderBand1 cannot fit on page above the footers Tall"},
  };
  for (const auto& [kind, add, failure] : cases) {
    for (const Integer over : {0, 1000}) {
      SCOPED_TRACE(std::string(kind) + (over != 0 ? " one millimetre over" : " fitting"));
      report_ = std::make_unique<TEngineReport>();
      report_->SetData({"R1"});
      report_->AddBand<TrpDetailBand>(0);
      TrpBand* tall = add(*report_);
      tall->SetName("Tall");
      tall->SetHeightMM(277000 + over);
      EXPECT_EQ(Failure(), over == 0 ? "no failure" : "Static height " + std::string(failure));
      EXPECT_LE(report_->Engine()->PagesGenerated(), 6);
    }
  }
}

// Nested group headers reprinted on every page (the default) that together pass the page: the
// fourth never fits below the other three, and no record ever prints.  The report ends naming them.
TEST_F(BandEngineTest, GroupHeadersReprintedTallerThanThePageEndTheReport) {
  report_->SetData({"a,b,c,d,R1", "a,b,c,d,R2"});
  report_->AddText(report_->AddBand<TrpDetailBand>(5000), "", 5, 0, 1000);
  for (Integer field = 1; field <= 4; ++field) {
    TrpBand* header = report_->AddGroup(field, 70000, 0)->HeaderBand();
    header->SetName("Level" + IntToStr(field));
    report_->AddText(header, header->Name(), field, 0, 1000);
  }
  EXPECT_EQ(Failure(), "Static height group header band Level4 cannot fit on page below the reprinted group headers "
                       "Level1, Level2, Level3");
  EXPECT_EQ(report_->Engine()->PagesGenerated(), 3);
}

TEST_F(BandEngineTest, AStretchingTextContinuesWithTheStaticTierAgain) {
  TrpDetailBand* detail = DetailReport(1, 20000);
  detail->SetPrintHeight(phDynamic);
  report_->AddText(detail, "Again", 0, 0, 1000)->SetReprintOnOverFlow(true);
  auto* stretch = report_->AddObject<TStretchText>(detail, "S", 2000, 1000);
  stretch->SetStretch(true);
  stretch->ContentHeight = 400000;
  // Page 1 takes 275000 of the text (from 12000 to 287000), page 2 the remaining 125000, right
  // below the static text printed again.
  EXPECT_EQ(report_->Request(psAll), "-- page 1 1/1 first final\n" + BandBox("R1", 10000) + BandBox("Again", 10000) +
                                         BandBox("S", 12000, 275000) + "-- page 2 2/2 last final\n" +
                                         BandBox("Again", 10000) + BandBox("S", 11000, 125000));
}

TEST_F(BandEngineTest, LeftToRightColumnsFillRowsWithTheirHeadersAndFooters) {
  TrpDetailBand* detail = DetailReport(5, 100000);
  detail->SetColumnTraversal(ctLeftToRight);
  report_->Report()->SetColumns(3);
  report_->Report()->SetColumnWidth(60000);
  // Two columns and more bring their column header and footer bands.
  for (auto [type, caption] : {std::pair{btColumnHeader, "CH"}, std::pair{btColumnFooter, "CF"}}) {
    TrpBand* band = report_->Report()->GetBand(type, 0);
    band->SetHeightMM(5000);
    report_->AddText(band, caption, 0, 0, 1000);
  }
  // Rows at 15000 and 115000 (below the column headers); a third would pass the footers at 282000.
  // Every column's footer prints at the page's end, the third's (no second row) too.
  EXPECT_EQ(report_->Request(psAll),
            "-- page 1 1/1 first last final\n" + BandBox("CH", 10000) + BandBox("R1", 15000) +
                BandBox("CH", 10000, 1000, 71000) + BandBox("R2", 15000, 1000, 71000) +
                BandBox("CH", 10000, 1000, 131000) + BandBox("R3", 15000, 1000, 131000) + BandBox("R4", 115000) +
                BandBox("R5", 115000, 1000, 71000) + BandBox("CF", 282000) + BandBox("CF", 282000, 1000, 71000) +
                BandBox("CF", 282000, 1000, 131000));
}

TEST_F(BandEngineTest, AColumnWithoutAPositionFails) {
  TrpDetailBand* detail = DetailReport(5, 100000);
  detail->SetColumnTraversal(ctLeftToRight);
  report_->Report()->SetColumns(3);
  report_->Report()->SetColumnWidth(60000);
  report_->Report()->ColumnPositions()->Add("10000");
  report_->Report()->ColumnPositions()->Add("70000");
  EXPECT_EQ(Failure(), "Unable to find position for column 3..");
}

TEST_F(BandEngineTest, OnlyADetailBandTakesADetailEngine) {
  TrpVerticalBandEngine engine(nullptr);
  TrpHeaderBand header(nullptr);
  EXPECT_THROW(
      {
        try {
          engine.SetBand(&header);
        } catch (const EDuvudiDuzoderError& e) {
          EXPECT_EQ(e.Message(), "TrpDetailBandEngine.SetBand: Band must be a TrpDetailBand.");
          throw;
        }
      },
      EDuvudiDuzoderError);
}

}  // namespace
