/*
 * Maps the name of an abstract dialog class to the form class that shows it, in one list searched
 * from the front. Registering first removes any earlier entry, so a name has at most one form.
 */
#include "report/core/hooks/rp_dialog_registry.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/core/strings/ansi_strings.h"

namespace {

// (abstract class name, form class), used from the interface thread only.
std::vector<std::pair<std::string, TClass>>& DialogClasses() {
  static std::vector<std::pair<std::string, TClass>> entries;
  return entries;
}

std::vector<std::pair<std::string, TClass>>::iterator DialogEntryOf(TClass AbstractClass) {
  auto& entries = DialogClasses();
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (SameText(entry->first, AbstractClass->ClassName())) return entry;
  }
  return entries.end();
}

}  // namespace

TClass GetDialogClass(TClass AbstractClass) {
  if (AbstractClass == nullptr) return nullptr;
  const auto entry = DialogEntryOf(AbstractClass);
  return entry == DialogClasses().end() ? nullptr : entry->second;
}

void RegisterDialogClass(TClass AbstractClass, TClass FormClass) {
  // The old form leaves the streaming registry before the new one enters; in the reverse order,
  // registering the same form again would end with it unregistered.
  UnregisterDialogClass(AbstractClass);
  RegisterClass(FormClass);
  DialogClasses().emplace_back(AbstractClass->ClassName(), FormClass);
}

void UnregisterDialogClass(TClass AbstractClass) {
  if (AbstractClass == nullptr) return;
  const auto entry = DialogEntryOf(AbstractClass);
  if (entry == DialogClasses().end()) return;
  // The form class is read through the iterator, so this must come before the erase that
  // invalidates it.
  UnRegisterClass(entry->second);
  DialogClasses().erase(entry);
}
