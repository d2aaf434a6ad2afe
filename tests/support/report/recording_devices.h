// Devices for report tests: each keeps what it received, in order.
//
// TrpRecordingDevice writes one line per call: "StartJob", "EndJob", "CancelJob", "Draw <Left>
// <Top>" and "Redraw <Left> <Top>" for a command and, for each page, "Page <AbsolutePageNo>" followed by " output" when it would output the page (job running,
// not cancelled, wanted, not discarded) or " skipped".  OutputPages lists the numbers of the pages
// output.  Hooks run inside ReceivePage and EndJob (to ask for a next copy, detach, ...).
// TrpPageDumpDevice keeps the page dump (page_dump.h) of every page it outputs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "report/core/pages/rp_device.h"

class TrpRecordingDevice : public TrpDevice {
  PR_CLASS(TrpRecordingDevice, TrpDevice)

 public:
  explicit TrpRecordingDevice(TComponent* AOwner = nullptr) : TrpDevice(AOwner) {}

  void StartJob() override;
  void EndJob() override;
  void CancelJob() override;
  void ReceivePage(TrpPage* Page) override;
  bool Draw(TrpDrawCommand* DrawCommand) override;
  bool Redraw(TrpDrawCommand* DrawCommand) override;
  bool RequiresFinalPages() const override { return requiresFinalPages_; }
  void SetRequiresFinalPages(bool Value) { requiresFinalPages_ = Value; }

  const std::vector<std::string>& Calls() const { return calls_; }
  const std::vector<Integer>& OutputPages() const { return outputPages_; }
  void ClearRecord();

  std::function<void(TrpRecordingDevice*, TrpPage*)> OnReceived;
  std::function<void(TrpRecordingDevice*)> OnEnded;

 protected:
  // Whether the page just received is to be output.
  bool Outputs() const;

 private:
  bool requiresFinalPages_ = true;
  std::vector<std::string> calls_;
  std::vector<Integer> outputPages_;
};

class TrpPageDumpDevice : public TrpDevice {
  PR_CLASS(TrpPageDumpDevice, TrpDevice)

 public:
  explicit TrpPageDumpDevice(TComponent* AOwner = nullptr) : TrpDevice(AOwner) {}
  static std::string DeviceTypeName() { return "PageDump"; }
  std::string DeviceName() const override { return DeviceTypeName(); }

  void ReceivePage(TrpPage* Page) override;
  // The dumps of the pages output, each headed by "-- page <AbsolutePageNo>".
  const std::string& Dump() const { return dump_; }

 private:
  std::string dump_;
};

// Asks Publisher for all its pages onto a recording device of its own; answers the numbers of the
// pages it output.
std::vector<Integer> RecordAllPages(TrpPublisher* Publisher);
