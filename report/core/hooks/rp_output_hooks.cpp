/*
 * Routes the report core's printer, publisher, drawing and print job requests to callbacks kept in
 * one process-wide struct. A setter swaps its callback in and hands back the old one; passing an
 * empty function clears it. The forwarding functions test the callback before calling it and
 * otherwise give a neutral result, except background printing, which throws. Nothing here locks,
 * so replacing a hook must not overlap with a call on another thread.
 */
#include "report/core/hooks/rp_output_hooks.h"

#include <utility>

#include "platform/classes/components/component.h"
#include "report/core/types/rp_exceptions.h"

namespace {

struct Hooks {
  TrpGlobalPrinterHook globalPrinter;
  TrpSetupPrinterHook setupPrinter;
  TrpPublisherDevicesHook publisherDevices;
  TrpStartPrintJobHook startPrintJob;
  TrpEndPrintJobHook endPrintJob;
  TrpDeviceDrawHook deviceDraw;
  TrpBackgroundPrintHook backgroundPrint;
};

Hooks& TheHooks() {
  static Hooks hooks;
  return hooks;
}

}  // namespace

TrpGlobalPrinterHook SetGlobalPrinterHook(TrpGlobalPrinterHook Hook) {
  return std::exchange(TheHooks().globalPrinter, std::move(Hook));
}
TrpSetupPrinterHook SetSetupPrinterHook(TrpSetupPrinterHook Hook) {
  return std::exchange(TheHooks().setupPrinter, std::move(Hook));
}
TrpPublisherDevicesHook SetPublisherDevicesHook(TrpPublisherDevicesHook Hook) {
  return std::exchange(TheHooks().publisherDevices, std::move(Hook));
}
TrpStartPrintJobHook SetStartPrintJobHook(TrpStartPrintJobHook Hook) {
  return std::exchange(TheHooks().startPrintJob, std::move(Hook));
}
TrpEndPrintJobHook SetEndPrintJobHook(TrpEndPrintJobHook Hook) {
  return std::exchange(TheHooks().endPrintJob, std::move(Hook));
}
TrpDeviceDrawHook SetDeviceDrawHook(TrpDeviceDrawHook Hook) {
  return std::exchange(TheHooks().deviceDraw, std::move(Hook));
}
TrpBackgroundPrintHook SetBackgroundPrintHook(TrpBackgroundPrintHook Hook) {
  return std::exchange(TheHooks().backgroundPrint, std::move(Hook));
}

TObject* GetGlobalPrinter() {
  // A reference, so the test and the call use the stored function itself without copying it.
  const auto& hook = TheHooks().globalPrinter;
  return hook ? hook() : nullptr;
}

TObject* SetupPrinter(TObject* Printer, TrpPrinterSetup* Setup) {
  const auto& hook = TheHooks().setupPrinter;
  return hook ? hook(Printer, Setup) : nullptr;
}

void GetPublisherDevices(TObject* Publisher, std::vector<TObject*>& Devices) {
  const auto& hook = TheHooks().publisherDevices;
  // Without a publisher or a hook, Devices stays as it came in, including entries it already held.
  if (Publisher != nullptr && hook) hook(Publisher, Devices);
}

TObject* StartPrintJob(TComponent* Owner, TrpPrinterSetup* Setup, TObject* Publisher) {
  const auto& hook = TheHooks().startPrintJob;
  return hook ? hook(Owner, Setup, Publisher) : nullptr;
}

void EndPrintJob(TObject* Job) {
  const auto& hook = TheHooks().endPrintJob;
  // StartPrintJob may answer nil, and that result can be passed here unchanged.
  if (Job != nullptr && hook) hook(Job);
}

bool DrawOnDevice(TrpDevice* Device, TrpDrawCommand* Command, bool Redraw) {
  const auto& hook = TheHooks().deviceDraw;
  return Device != nullptr && hook && hook(Device, Command, Redraw);
}

void PrintInBackgroundThread(TComponent* Producer, TrpPageRequest* Request, const std::string& DeviceType,
                             const std::string& ArchiveFileName, const std::string& TextFileName) {
  const auto& hook = TheHooks().backgroundPrint;
  // A job dropped silently would look printed, so this case raises. The message reads the class
  // name through Producer, which therefore must not be nil even when no hook is set.
  if (!hook)
    throw EBackgroundPrintError("TrpBackgroundPrintManager.Print: Background printing not supported for " +
                                Producer->ClassName());
  hook(Producer, Request, DeviceType, ArchiveFileName, TextFileName);
}
