/*
 * Captures the text drawn on a screen device's page image. The device's before and after events
 * bracket each page: the first empties the list and attaches the log to the image, the second
 * detaches it, and TakeRun fills the list in between.
 */
#include "tests/support/report/screen_runs.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/ui/graphics/canvas.h"
#include "report/devices/screen/rp_screen_device.h"

PR_IMPLEMENT_CLASS(TScreenRunsListener)

TScreenRunsListener::TScreenRunsListener(TrpScreenDevice* Device) : TrpCommunicator(nullptr), device_(Device) {
  EventMask().set(kEventBeforeDrawPage);
  EventMask().set(kEventAfterDrawPage);
  Device->AddEventNotify(this);
}

void TScreenRunsListener::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCommunicator::EventNotify(Sender, EventID, Params);
  if (Sender != device_) return;
  // Each page drawn has an image of its own: the listener is set on it for the drawing alone.
  const HDC image = device_->Canvas()->Handle();
  if (EventID == kEventBeforeDrawPage) {
    // Emptied at the start of a page, not at its end, so the runs stay readable until the next
    // page is drawn.
    runs_.clear();
    gdi::SetTextCapture(image, &log_);
  } else if (EventID == kEventAfterDrawPage) {
    gdi::SetTextCapture(image, nullptr);
    ++pagesDrawn_;
  }
}

void TScreenRunsListener::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCommunicator::Notify(Sender, Operation);
  // With device_ null, EventNotify returns at its sender check and does not touch the freed
  // device's canvas.
  if (Sender == device_ && Operation == kNotifyRemove) device_ = nullptr;
}

std::vector<std::string> TScreenRunsListener::Texts() const {
  std::vector<std::string> texts;
  for (const ScreenRun& run : runs_) texts.push_back(run.Text);
  return texts;
}

bool TScreenRunsListener::RunLog::TakeRun(const gdi::CapturedRun& Run) {
  // The width is the last entry of Run.X, so 6, 12, 18 gives 18; a run with no entries gets 0.
  runs_.push_back({Utf16ToUtf8(Run.Text), Run.Left, Run.Top, Run.X.empty() ? 0 : Run.X.back(),
                   int(Run.Font.Metrics().tmHeight)});
  return false;
}
