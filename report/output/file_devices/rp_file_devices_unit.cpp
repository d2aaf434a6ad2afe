/*
 * Ties the three file device classes to the unit's start-up and exit steps, one captureless lambda
 * for each, so a class added to the first list needs its counterpart in the second.
 */
#include "report/output/file_devices/rp_file_devices_unit.h"

#include "report/core/hooks/rp_device_classes.h"
#include "report/output/file_devices/rp_archive_device.h"
#include "report/output/file_devices/rp_report_text_file_device.h"
#include "report/output/file_devices/rp_text_file_device.h"

// The extern declaration in the included header gives this const external linkage; without it
// other sources could not link to it.
const Unit rpFilDevUnit = {"rpFilDev",
                           [] {
                             RegisterDeviceClass<TrpTextFileOutputDevice>();
                             RegisterDeviceClass<TrpReportTextFileDevice>();
                             RegisterDeviceClass<TrpArchiveOutputDevice>();
                           },
                           [] {
                             UnRegisterDeviceClass(TrpTextFileOutputDevice::StaticClass());
                             UnRegisterDeviceClass(TrpReportTextFileDevice::StaticClass());
                             UnRegisterDeviceClass(TrpArchiveOutputDevice::StaticClass());
                           }};
