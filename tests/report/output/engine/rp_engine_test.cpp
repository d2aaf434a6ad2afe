// The page engine: page loops of reports built in code, compared as page logs (engine_reports.h).
#include "report/output/engine/rp_engine.h"

#include <gtest/gtest.h>

#include <string>

#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_page_bands.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

class PageEngineTest : public uitest::UiTest {
 protected:
  TEngineReport report_;
};

TEST_F(PageEngineTest, OnePageWithTitleHeaderAndSummary) {
  report_.AddText(report_.AddBand<TrpTitleBand>(3000), "Title", 0, 0, 1000);
  report_.AddText(report_.AddBand<TrpHeaderBand>(2000), "Header", 0, 0, 1000);
  report_.AddText(report_.AddBand<TrpSummaryBand>(4000), "Summary", 0, 0, 1000);
  EXPECT_EQ(report_.Request(psAll), "");
}

}  // namespace
