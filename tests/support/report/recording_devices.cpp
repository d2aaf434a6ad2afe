/*
 * Records what a report device is sent, as lines of text or as page dumps, for tests to compare.
 * The job and page overrides also call TrpDevice, so the job state that decides whether a page
 * counts as output is the base class's own. RecordAllPages runs a recording device through one
 * request to a publisher.
 */
#include "tests/support/report/recording_devices.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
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
  // Called last, so the hook sees the device after the base class has ended the job.
  if (OnEnded) OnEnded(this);
}

void TrpRecordingDevice::CancelJob() {
  calls_.push_back("CancelJob");
  TrpDevice::CancelJob();
}

bool TrpRecordingDevice::Outputs() const { return JobRunning() && !JobCancelled() && PageWanted() && !DiscardPage(); }

void TrpRecordingDevice::ReceivePage(TrpPage* Page) {
  TrpDevice::ReceivePage(Page);
  // Settled after the base class took the page and before OnReceived, so a hook that cancels or
  // detaches cannot change what is recorded for this page.
  const bool output = Outputs();
  calls_.push_back("Page " + IntToStr(Page->AbsolutePageNo()) + (output ? " output" : " skipped"));
  if (output) outputPages_.push_back(Page->AbsolutePageNo());
  if (OnReceived) OnReceived(this, Page);
}

bool TrpRecordingDevice::Draw(TrpDrawCommand* DrawCommand) {
  calls_.push_back("Draw " + IntToStr(DrawCommand->Left()) + " " + IntToStr(DrawCommand->Top()));
  return true;
}

bool TrpRecordingDevice::Redraw(TrpDrawCommand* DrawCommand) {
  calls_.push_back("Redraw " + IntToStr(DrawCommand->Left()) + " " + IntToStr(DrawCommand->Top()));
  return true;
}

void TrpRecordingDevice::ClearRecord() {
  calls_.clear();
  outputPages_.clear();
}

void TrpPageDumpDevice::ReceivePage(TrpPage* Page) {
  TrpDevice::ReceivePage(Page);
  // The same test as TrpRecordingDevice::Outputs; a change to one belongs in the other.
  if (!JobRunning() || JobCancelled() || !PageWanted() || DiscardPage()) return;
  dump_ += "-- page " + IntToStr(Page->AbsolutePageNo()) + "\n" + DumpPage(Page);
}

std::vector<Integer> RecordAllPages(TrpPublisher* Publisher) {
  TrpRecordingDevice device;
  TrpPageRequest request;
  device.SetPageRequest(&request);
  device.SetPublisher(Publisher);
  device.RequestPages();
  // Detached before the local device goes; the page numbers are returned as a copy.
  device.SetPublisher(nullptr);
  return device.OutputPages();
}
