/*
 * Keeps the output device classes in one list, in registration order, and finds them by name.
 * Registering and unregistering a class also update the streaming registry.
 */
#include "report/core/hooks/rp_device_classes.h"

#include <algorithm>

#include "platform/classes/type_info/class_registry.h"
#include "platform/core/strings/ansi_strings.h"

namespace {

std::vector<TrpDeviceClassEntry>& DeviceClassList() {
  static std::vector<TrpDeviceClassEntry> list;
  return list;
}

}  // namespace

void RegisterDeviceClass(TClass Class, std::string_view DeviceName) {
  if (Class == nullptr) return;
  auto& list = DeviceClassList();
  // The class is the key, not the name: registering it again under another name keeps the first
  // name.
  if (std::any_of(list.begin(), list.end(), [Class](const auto& e) { return e.DeviceClass == Class; })) return;
  RegisterClass(Class);
  list.push_back({DeviceName.empty() ? Class->ClassName() : std::string(DeviceName), Class});
}

void UnRegisterDeviceClass(TClass Class) {
  if (Class == nullptr) return;
  UnRegisterClass(Class);
  std::erase_if(DeviceClassList(), [Class](const auto& e) { return e.DeviceClass == Class; });
}

// Appends to List and keeps what the caller already had in it.
void GetDeviceClasses(std::vector<TrpDeviceClassEntry>& List) {
  const auto& list = DeviceClassList();
  List.insert(List.end(), list.begin(), list.end());
}

// When two classes share a name, the one registered first is found.
TClass GetDeviceClassByName(std::string_view Name) {
  for (const auto& entry : DeviceClassList())
    if (SameText(entry.DeviceName, Name)) return entry.DeviceClass;
  return nullptr;
}

void FreeDeviceClasses() { DeviceClassList().clear(); }
