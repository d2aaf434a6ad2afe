#include "tools/rtm/rtm_run_outcome.h"

#include <atomic>
#include <string>

#include "report/core/reports/rp_report.h"

namespace {

std::atomic<bool> dataWithoutRecords{false};
std::atomic<bool> runCancelled{false};

}  // namespace

void TRtmRunOutcome::Watch(TrpReport* Report) {
  Report->OnNoData = [](TObject*, TObject*, bool&, TObject*, bool&) { dataWithoutRecords = true; };
  Report->OnCancel = [](TObject*) { runCancelled = true; };
}

std::string TRtmRunOutcome::NoPageMessage(const std::string& NotMade, const std::string& Data,
                                          bool CriteriaAcceptedNone, Integer PagesMade) {
  if (!runCancelled) return std::string();
  if (PagesMade == 0) return WhyNoPage(NotMade, Data, CriteriaAcceptedNone);
  return "the report's run was cancelled after " + std::to_string(PagesMade) + (PagesMade == 1 ? " page" : " pages") +
         ", so " + NotMade;
}

std::string TRtmRunOutcome::WhyNoPage(const std::string& NotMade, const std::string& Data, bool CriteriaAcceptedNone) {
  std::string message = "the report made no page, so " + NotMade;
  if (dataWithoutRecords)
    message += std::string(CriteriaAcceptedNone ? ": the search criteria accepted no record" : ": its data has no record to print") +
               (Data.empty() ? std::string() : " (" + Data + ")") +
               ", and its NoDataBehaviors make no page without data (ndBlankReport would print one)";
  return message;
}
