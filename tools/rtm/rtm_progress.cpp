#include "tools/rtm/rtm_progress.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/pages/rp_device.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/producer/rp_producer.h"

PR_IMPLEMENT_CLASS(TRtmProgress)

namespace {

constexpr UInt64 kRtmProgressQuietMs = 3000;
constexpr UInt64 kRtmProgressEveryMs = 1000;
constexpr UInt64 kRtmNoLineMs = std::numeric_limits<UInt64>::max();

// The processor time of the process: a run that waits for processors beside busy ones is no
// longer for it, and tests of other things never see progress lines.
UInt64 RtmProcessMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<UInt64>(now.tv_sec) * 1000 + static_cast<UInt64>(now.tv_nsec) / 1000000;
}

// Writes Line to standard error.  False when its reader has gone: the write's SIGPIPE is taken
// here, so that a closed progress pipe stops the lines, not the run.
bool RtmWriteLine(const std::string& Line) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const ssize_t written = write(STDERR_FILENO, Line.data(), Line.size());
  const bool readerGone = written < 0 && errno == EPIPE;
  if (readerGone) {
    const timespec now{};
    sigtimedwait(&pipeSignal, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return !readerGone;
}

// PR_RTM_PROGRESS_SECONDS as milliseconds, else the default.
UInt64 RtmQuietMs() {
  const char* seconds = std::getenv("PR_RTM_PROGRESS_SECONDS");
  if (seconds == nullptr || *seconds == '\0') return kRtmProgressQuietMs;
  return static_cast<UInt64>(StrToIntDef(seconds, 3)) * 1000;
}

}  // namespace

TRtmProgress::TRtmProgress(TrpPublisher* Publisher, TrpProducer* Producer, bool WriteLines,
                           std::function<void()> Wake)
    : TrpCommunicator(nullptr),
      publisher_(Publisher),
      producer_(Producer),
      nextLineMs_(WriteLines ? RtmQuietMs() : kRtmNoLineMs),
      wake_(std::move(Wake)),
      signals_([this](int Signal) {
        if (signalled_.exchange(true)) EndBySignal(Signal);
        // The page being laid out stops at its next object, not only the next page.
        if (producer_ != nullptr) producer_->RequestCancel();
        if (wake_) wake_();
      }) {
  EventMask().set(kEventPublisherReceivedPage);
  publisher_->AddEventNotify(this);
}

TRtmProgress::~TRtmProgress() { publisher_->RemoveEventNotify(this); }

void TRtmProgress::Finished() const {
  ThrowIfInterrupted();
  if (wroteLine_) RtmWriteLine("rtm: " + IntToStr(lastPage_) + " pages done\n");
}

void TRtmProgress::ThrowIfInterrupted(const std::string& NotMade) const {
  if (signalled_ && !keptWhole_) throw ERtmInterrupted(NotMade.empty() ? "interrupted" : "interrupted; " + NotMade);
}

void TRtmProgress::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCommunicator::EventNotify(Sender, EventID, Params);
  if (EventID != kEventPublisherReceivedPage || Sender != publisher_) return;
  if (signalled_) return Interrupt();
  if (const TrpPage* page = PageOfEvent(Params)) Report(*page);
}

void TRtmProgress::Report(const TrpPage& Page) {
  if (!Page.Calculation()) lastPage_ = std::max(lastPage_, Page.AbsolutePageNo());
  const UInt64 now = RtmProcessMs();
  if (now < nextLineMs_) return;
  nextLineMs_ = now + kRtmProgressEveryMs;
  const std::string page = "rtm: page " + IntToStr(Page.AbsolutePageNo());
  std::string line;
  if (Page.Calculation())
    line = page + " counted (first pass)\n";
  else if (publisher_->LastPageSeen())   // a first pass counted the pages
    line = page + " of " + IntToStr(publisher_->AbsolutePageCount()) + " done\n";
  else
    line = page + " done\n";
  wroteLine_ = RtmWriteLine(line);
  // A reader that went away gets no more lines.
  if (!wroteLine_) nextLineMs_ = kRtmNoLineMs;
}

void TRtmProgress::Interrupt() {
  if (cancelled_) return;
  cancelled_ = true;
  // The report stops as its cancel dialog stops it; an archive has nothing to cancel.
  if (producer_ == nullptr) ThrowIfInterrupted();
  producer_->Cancel();
}
