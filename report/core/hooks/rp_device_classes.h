// The device class registry: the output devices (printer, files, archive, PDF, screen) by the
// names the producer's DeviceType chooses among.  Device units register their classes at start-up;
// the list keeps registration order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/components/object.h"

struct TrpDeviceClassEntry {
  std::string DeviceName;
  TClass DeviceClass = nullptr;
};

// Registers Class for component streaming and lists it under DeviceName (its class name when
// empty); nil is ignored, and so is a class already listed.
void RegisterDeviceClass(TClass Class, std::string_view DeviceName = {});
// Unregisters Class from streaming and takes it off the list; nil is ignored.
void UnRegisterDeviceClass(TClass Class);
// One entry per registered class, in registration order.
void GetDeviceClasses(std::vector<TrpDeviceClassEntry>& List);
// The class registered under Name (letter case ignored); nil when none is.
TClass GetDeviceClassByName(std::string_view Name);
// Empties the list (the unit's finalisation).
void FreeDeviceClasses();

// Registers a device class under the name its DeviceTypeName() answers.
template <class T>
void RegisterDeviceClass() {
  RegisterDeviceClass(T::StaticClass(), T::DeviceTypeName());
}
