// TrpRasterDevice: the base of the devices that draw on a canvas (printer, screen); it adds
// nothing to TrpDevice.
#pragma once

#include "report/core/pages/rp_device.h"

class TrpRasterDevice : public TrpDevice {
  PR_CLASS(TrpRasterDevice, TrpDevice)

 public:
  explicit TrpRasterDevice(TComponent* AOwner) : TrpDevice(AOwner) {}
};
