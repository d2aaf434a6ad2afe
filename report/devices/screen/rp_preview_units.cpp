/*
 * Ties the screen device to the registries and to the output library through one Unit record
 * holding a start-up and an exit function.
 */
#include "report/devices/screen/rp_preview_units.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/output/draw_commands/rp_command_bitmap.h"
#include "report/devices/screen/rp_screen_command_bitmap.h"
#include "report/devices/screen/rp_screen_device.h"

const Unit rpScreenDeviceUnit = {"rpScreenDevice",
                                 [] {
                                   RegisterClass(TrpScreenDevice::StaticClass());
                                   RegisterDeviceClass<TrpScreenDevice>();
                                   SetCommandBitmapHook(DrawCommandOnScreenPage);
                                 },
                                 [] {
                                   // Undone in the reverse order of start-up: the hook goes first,
                                   // since DrawCommandOnScreenPage creates a TrpScreenDevice and
                                   // should not be reachable once the class is unregistered.
                                   SetCommandBitmapHook(nullptr);
                                   UnRegisterDeviceClass(TrpScreenDevice::StaticClass());
                                   UnRegisterClass(TrpScreenDevice::StaticClass());
                                 }};
