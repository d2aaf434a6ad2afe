// Why an rtm run that was cancelled wrote nothing: a run without a page says the report made none
// (and why), one cancelled after its pages (a template's event) says so, never "made no page".
#include "tools/rtm/rtm_run_outcome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "report/core/reports/rp_report.h"

namespace {

TEST(RtmRunOutcome, ACancelledRunSaysItMadeNoPageOnlyWhenItMadeNone) {
  const std::string notMade = "out.pdf was not written";
  EXPECT_EQ(TRtmRunOutcome::NoPageMessage(notMade, "", 0), "");   // no run cancelled yet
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
  for (const auto& c : cases) EXPECT_EQ(TRtmRunOutcome::NoPageMessage(notMade, "", c.pagesMade), c.expected);
}

}  // namespace
