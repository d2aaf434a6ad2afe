// Why an rtm run that was cancelled wrote nothing: a run without a page says the report made none
// (and why), one cancelled after its pages (a template's event) says so, never "made no page".
#include "tools/rtm/rtm_run_outcome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "report/core/reports/rp_report.h"

namespace {

// Each case starts from what no run told, and leaves the process so.
class RtmRunOutcome : public ::testing::Test {
 protected:
  RtmRunOutcome() { TRtmRunOutcome::Forget(); }
  ~RtmRunOutcome() override { TRtmRunOutcome::Forget(); }
};

TEST_F(RtmRunOutcome, ACancelledRunSaysItMadeNoPageOnlyWhenItMadeNone) {
  const std::string notMade = "out.pdf was not written";
  EXPECT_EQ(TRtmRunOutcome::NoPageMessage(notMade, "", false, 0), "");   // no run cancelled yet
  const auto report = std::make_unique<TrpReport>(nullptr);
  TRtmRunOutcome::Watch(report.get());
  report->OnCancel(report.get());
  const struct {
    Integer pagesMade;
    const char* expected;
  } cases[] = {
      {0, "the report made no page, so out.pdf was not written"},
      {1, "the report's run was cancelled after 1 page, so out.pdf was not written"},
      {3, "the report's run was cancelled after 3 pages, so out.pdf was not written"},
  };
  for (const auto& c : cases) EXPECT_EQ(TRtmRunOutcome::NoPageMessage(notMade, "", false, c.pagesMade), c.expected);
}

// Data whose records the search criteria all refused is named as the user gave it, with that cause.
TEST_F(RtmRunOutcome, DataWithoutRecordsSaysWhetherTheCriteriaRefusedThem) {
  const auto report = std::make_unique<TrpReport>(nullptr);
  TRtmRunOutcome::Watch(report.get());
  bool unused = false;
  report->OnNoData(report.get(), nullptr, unused, nullptr, unused);
  const std::string head = "the report made no page, so out.pdf was not written: ";
  const std::string tail = " (Employees: data/staff.csv), and its NoDataBehaviors make no page without data "
                           "(ndBlankReport would print one)";
  EXPECT_EQ(TRtmRunOutcome::WhyNoPage("out.pdf was not written", "Employees: data/staff.csv", false),
            head + "its data has no record to print" + tail);
  EXPECT_EQ(TRtmRunOutcome::WhyNoPage("out.pdf was not written", "Employees: data/staff.csv", true),
            head + "the search criteria accepted no record" + tail);
}

}  // namespace
