#include "report/devices/printer/rp_printer_device_unit.h"

#include "report/core/hooks/rp_device_classes.h"
#include "report/devices/printer/rp_printer_output_device.h"

const Unit rpPrnDevUnit = {"rpPrnDev", [] { RegisterDeviceClass<TrpPrinterOutputDevice>(); },
                           [] { UnRegisterDeviceClass(TrpPrinterOutputDevice::StaticClass()); }};
