#include "tests/support/report/recording_devices.h"

#include "platform/classes/publisher.h"
#include "platform/core/int_text.h"
#include "report/core/seams/rp_page.h"
#include "tests/support/report/page_dump.h"

PR_IMPLEMENT_CLASS(TrpRecordingDevice)
PR_IMPLEMENT_CLASS(TrpPageDumpDevice)

void TrpRecordingDevice::StartJob() {
  calls_.push_back("StartJob");
  TrpDevice::StartJob();
}

void TrpRecordingDevice::EndJob() {
  calls_.push_back("EndJob");
  TrpDevice::EndJob();
  if (OnEnded) OnEnded(this);
}

void TrpRecordingDevice::CancelJob() {
  calls_.push_back("CancelJob");
  TrpDevice::CancelJob();
}

bool TrpRecordingDevice::Outputs() const { return JobRunning() && !JobCancelled() && PageWanted() && !DiscardPage(); }

void TrpRecordingDevice::ReceivePage(TrpPage* Page) {
  TrpDevice::ReceivePage(Page);
  const bool output = Outputs();
  calls_.push_back("Page " + IntToStr(Page->AbsolutePageNo()) + (output ? " output" : " skipped"));
  if (output) outputPages_.push_back(Page->AbsolutePageNo());
  if (OnReceived) OnReceived(this, Page);
}

void TrpRecordingDevice::ClearRecord() {
  calls_.clear();
  outputPages_.clear();
}

void TrpPageDumpDevice::ReceivePage(TrpPage* Page) {
  TrpDevice::ReceivePage(Page);
  if (!JobRunning() || JobCancelled() || !PageWanted() || DiscardPage()) return;
  dump_ += "-- page " + IntToStr(Page->AbsolutePageNo()) + "\n" + DumpPage(Page);
}
