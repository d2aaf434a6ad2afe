#include "report/core/printables/rp_component_registry.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TrpRegComponent)
PR_IMPLEMENT_CLASS(TrpRegList)

TrpRegComponent::TrpRegComponent(TClass ComponentClass, const std::string& ToolbarName, Integer ToolbarPosition,
                                 Integer HintMessage, const std::string& Hint, Cardinal Instance)
    : instance_(Instance),
      componentClass_(ComponentClass),
      toolbarPosition_(ToolbarPosition),
      toolbarName_(ToolbarName),
      hint_(Hint),
      hintMessage_(HintMessage) {}

namespace {

using TRegisterHook = void (*)(TClass, const std::string&, Integer, Integer, const std::string&, Cardinal);
using TUnregisterHook = void (*)(TClass);

TRegisterHook gRegisterHook = nullptr;
TUnregisterHook gUnregisterHook = nullptr;
TrpRegList* gRegistry = nullptr;

// Frees the entry of line Index and deletes the line.
void DeleteRegistryEntry(Integer Index) {
  TObject* entry = gRegistry->Objects(Index);
  gRegistry->Delete(Index);
  FreeObject(entry);
}

void RegisterWithRegistry(TClass ComponentClass, const std::string& ToolbarName, Integer ToolbarPosition,
                          Integer HintMessage, const std::string& Hint, Cardinal Instance) {
  const std::string& name = ComponentClass->ClassName();
  if (gRegistry == nullptr) gRegistry = new TrpRegList;
  const Integer index = gRegistry->IndexOf(name);
  if (index >= 0) {
    DeleteRegistryEntry(index);
    UnRegisterClass(ComponentClass);
  }
  auto* entry = new TrpRegComponent(ComponentClass, ToolbarName, ToolbarPosition, HintMessage, Hint, Instance);
  RegisterClass(ComponentClass);
  gRegistry->AddObject(name, entry);
}

void UnregisterFromRegistry(TClass ComponentClass) {
  if (ComponentClass == nullptr) return;
  UnRegisterClass(ComponentClass);
  if (gRegistry == nullptr) return;
  const Integer index = gRegistry->IndexOf(ComponentClass->ClassName());
  if (index < 0) return;
  UnRegisterClass(ComponentClass);
  DeleteRegistryEntry(index);
}

void InitializeComponentRegistry() {
  gRegisterHook = RegisterWithRegistry;
  gUnregisterHook = UnregisterFromRegistry;
}

void FinalizeComponentRegistry() {
  gRegisterHook = nullptr;
  gUnregisterHook = nullptr;
  if (gRegistry == nullptr) return;
  for (Integer i = gRegistry->Count() - 1; i >= 0; --i) FreeObject(gRegistry->Objects(i));
  FreeObject(gRegistry);
  gRegistry = nullptr;
}

}  // namespace

void RegisterReportComponent(TClass ComponentClass, const std::string& ToolbarName, Integer ToolbarPosition,
                             Integer HintMessage, const std::string& Hint, Cardinal Instance) {
  if (gRegisterHook == nullptr) throw EComponentError("Unable to register component classes.");
  gRegisterHook(ComponentClass, ToolbarName, ToolbarPosition, HintMessage, Hint, Instance);
}

void UnregisterReportComponent(TClass ComponentClass) {
  if (gUnregisterHook == nullptr) throw EComponentError("Unable to unregister component classes.");
  gUnregisterHook(ComponentClass);
}

TrpRegList* ReportComponentRegistry() { return gRegistry; }

const Unit rpCmpRegUnit = {"rpCmpReg", InitializeComponentRegistry, FinalizeComponentRegistry};
