/*
 * Enters the viewer and the screen device in the class and device registries and installs the
 * command bitmap hook when the unit starts, and undoes these steps in reverse order when it ends.
 */
#include "report/preview/rp_preview_units.h"

#include "platform/classes/class_registry.h"
#include "report/core/seams/rp_device_classes.h"
#include "report/output/pages/rp_command_bitmap.h"
#include "report/preview/rp_screen_command_bitmap.h"
#include "report/preview/rp_screen_device.h"
#include "report/preview/rp_viewer.h"

const Unit rpScreenDeviceUnit = {"rpScreenDevice",
                                 [] {
                                   RegisterClasses({TrpViewer::StaticClass(), TrpScreenDevice::StaticClass()});
                                   RegisterDeviceClass<TrpScreenDevice>();
                                   SetCommandBitmapHook(DrawCommandOnScreenPage);
                                 },
                                 [] {
                                   // The hook goes first, so that DrawCommandOnScreenPage is no
                                   // longer called while the classes it may need leave the
                                   // registries.
                                   SetCommandBitmapHook(nullptr);
                                   UnRegisterDeviceClass(TrpScreenDevice::StaticClass());
                                   UnRegisterClasses({TrpViewer::StaticClass(), TrpScreenDevice::StaticClass()});
                                 }};
