#include "report/devices/printer/rp_printer_device_unit.h"

#include "report/core/hooks/rp_device_classes.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/pages/rp_publisher.h"
#include "report/devices/printer/rp_printer_output_device.h"

namespace {

// A section that prints as a job of its own: a printer device of Owner's on top of the publisher's
// printer stack, so that the section's pages reach it and not the run's own printer device.
TObject* StartSectionPrintJob(TComponent* Owner, TrpPrinterSetup* Setup, TObject* Publisher) {
  auto* device = new TrpPrinterOutputDevice(Owner);
  device->SetJoinsStack(true);
  device->ApplyPrinterSetup(Setup);
  device->SetPublisher(dynamic_cast<TrpPublisher*>(Publisher));
  device->StartJob();
  return device;
}

void EndSectionPrintJob(TObject* Job) {
  auto* device = dynamic_cast<TrpPrinterOutputDevice*>(Job);
  if (device == nullptr) return;
  device->EndJob();
  FreeObject(device);
}

}  // namespace

const Unit rpPrnDevUnit = {"rpPrnDev",
                           [] {
                             RegisterDeviceClass<TrpPrinterOutputDevice>();
                             SetStartPrintJobHook(StartSectionPrintJob);
                             SetEndPrintJobHook(EndSectionPrintJob);
                           },
                           [] {
                             SetEndPrintJobHook(nullptr);
                             SetStartPrintJobHook(nullptr);
                             UnRegisterDeviceClass(TrpPrinterOutputDevice::StaticClass());
                           }};
