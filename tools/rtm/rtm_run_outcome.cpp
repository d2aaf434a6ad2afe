#include "tools/rtm/rtm_run_outcome.h"

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "report/core/reports/rp_report.h"
#include "report/output/file_devices/rp_report_text_file_device.h"

namespace {

std::atomic<bool> dataWithoutRecords{false};
std::atomic<bool> runCancelled{false};
// Written by the run's thread (a background copy's worker), taken by the command's: the texts a
// report-text file left out, and the numbers printed as the fill mark.
std::mutex unplacedLock;
std::vector<std::string> unplacedTexts;
std::vector<std::string> hiddenNumbers;

// The run's devices still stand when its printing completes; they go right after.
void KeepUnplacedTexts(const TrpReport* Report) {
  const auto* text = dynamic_cast<const TrpReportTextFileDevice*>(Report->FileDevice());
  if (text == nullptr) return;
  const std::lock_guard<std::mutex> hold(unplacedLock);
  unplacedTexts.insert(unplacedTexts.end(), text->UnplacedTexts().begin(), text->UnplacedTexts().end());
}

}  // namespace

void TRtmRunOutcome::Watch(TrpReport* Report) {
  Report->OnNoData = [](TObject*, TObject*, bool&, TObject*, bool&) { dataWithoutRecords = true; };
  Report->OnCancel = [](TObject*) { runCancelled = true; };
  Report->OnPrintingComplete = [Report](TObject*) { KeepUnplacedTexts(Report); };
  Report->OnHiddenNumber = [](TObject*, TComponent* Component, Integer Page, const std::string& Value) {
    const std::lock_guard<std::mutex> hold(unplacedLock);
    hiddenNumbers.push_back("page " + std::to_string(Page) + ": " + Component->Name() + " prints ### for " + Value +
                            ", which its box cannot show whole (widen the box, or set AutoSize = True)");
  };
}

std::vector<std::string> TRtmRunOutcome::TakeHiddenNumbers() {
  const std::lock_guard<std::mutex> hold(unplacedLock);
  return std::exchange(hiddenNumbers, {});
}

void TRtmRunOutcome::Forget() {
  dataWithoutRecords = false;
  runCancelled = false;
  TakeUnplacedTexts();
  TakeHiddenNumbers();
}

std::vector<std::string> TRtmRunOutcome::TakeUnplacedTexts() {
  const std::lock_guard<std::mutex> hold(unplacedLock);
  return std::exchange(unplacedTexts, {});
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
