#include "tools/rtm/rtm_run_outcome.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/window_classes/edit/edit_units.h"
#include "report/core/reports/rp_report.h"
#include "report/output/file_devices/rp_report_text_file_device.h"

namespace {

std::atomic<bool> dataWithoutRecords{false};
std::atomic<bool> runCancelled{false};
std::atomic<bool> runWhole{false};
// Written by the run's thread (a background copy's worker), taken by the command's: the texts a
// report-text file left out, and the texts a box did not show (a number printed as the fill mark, a
// text of a box lower than one line).
std::mutex unplacedLock;
std::vector<std::string> unplacedTexts;
std::vector<std::string> unshownTexts;

// A text as one line of a message: each of its line breaks a blank, and a text longer than 60 bytes
// cut before the cluster at its 60th byte and followed by "...".
std::string Excerpt(const std::string& Text) {
  constexpr int kExcerptBytes = 60;
  std::string line;
  for (std::size_t i = 0; i < Text.size(); ++i)
    if (!(Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n'))
      line += Text[i] == '\r' || Text[i] == '\n' ? ' ' : Text[i];
  if (static_cast<int>(line.size()) <= kExcerptBytes) return line;
  return line.substr(0, static_cast<std::size_t>(edit::ClusterStart(line, kExcerptBytes))) + "...";
}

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
  // A run's cancel is told before its printing completes (the report forgets it then): each report
  // keeps its own, since a background copy runs on a thread of its own.
  auto cancelled = std::make_shared<bool>(false);
  Report->OnCancel = [cancelled](TObject*) { runCancelled = *cancelled = true; };
  Report->OnPrintingComplete = [Report, cancelled](TObject*) {
    KeepUnplacedTexts(Report);
    if (!std::exchange(*cancelled, false)) runWhole = true;
  };
  Report->OnHiddenNumber = [](TObject*, TComponent* Component, Integer Page, const std::string& Value) {
    const std::lock_guard<std::mutex> hold(unplacedLock);
    unshownTexts.push_back("page " + std::to_string(Page) + ": " + Component->Name() + " prints ### for " + Value +
                           ", which its box cannot show whole (widen the box, or set AutoSize = True)");
  };
  Report->OnTextTooLow = [](TObject*, TComponent* Component, Integer Page, const std::string& Value) {
    const std::lock_guard<std::mutex> hold(unplacedLock);
    unshownTexts.push_back("page " + std::to_string(Page) + ": " + Component->Name() + " prints nothing of " +
                           Excerpt(Value) + ": its box is lower than one line of its font (make it higher)");
  };
}

std::vector<std::string> TRtmRunOutcome::TakeUnshownTexts() {
  const std::lock_guard<std::mutex> hold(unplacedLock);
  return std::exchange(unshownTexts, {});
}

bool TRtmRunOutcome::RanWhole() { return runWhole; }

void TRtmRunOutcome::Forget() {
  dataWithoutRecords = false;
  runCancelled = false;
  runWhole = false;
  TakeUnplacedTexts();
  TakeUnshownTexts();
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
