/*
 * Registers the printer output device class when the unit initialises and unregisters the same
 * class when it finalises.
 */
#include "report/output/printer_device/rp_printer_device_unit.h"

#include "report/core/seams/rp_device_classes.h"
#include "report/output/printer_device/rp_printer_output_device.h"

const Unit rpPrnDevUnit = {"rpPrnDev", [] { RegisterDeviceClass<TrpPrinterOutputDevice>(); },
                           [] { UnRegisterDeviceClass(TrpPrinterOutputDevice::StaticClass()); }};
