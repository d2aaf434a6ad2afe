#include "report/core/printables/rp_component_registry.h"

#include <memory>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TrpRegComponent)
PR_IMPLEMENT_CLASS(TrpRegList)

TrpRegList::~TrpRegList() {
  for (Integer i = Count() - 1; i >= 0; --i) FreeObject(Objects(i));
}

void TrpRegList::DeleteEntry(Integer Index) {
  TObject* entry = Objects(Index);
  Delete(Index);
  FreeObject(entry);
}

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
std::unique_ptr<TrpRegList, TObjectDeleter> gRegistry;

void RegisterWithRegistry(TClass ComponentClass, const std::string& ToolbarName, Integer ToolbarPosition,
                          Integer HintMessage, const std::string& Hint, Cardinal Instance) {
  const std::string& name = ComponentClass->ClassName();
  if (gRegistry == nullptr) gRegistry.reset(new TrpRegList);
  const Integer index = gRegistry->IndexOf(name);
  if (index >= 0) {
    gRegistry->DeleteEntry(index);
    UnRegisterClass(ComponentClass);
  }
  std::unique_ptr<TrpRegComponent, TObjectDeleter> entry(
      new TrpRegComponent(ComponentClass, ToolbarName, ToolbarPosition, HintMessage, Hint, Instance));
  RegisterClass(ComponentClass);
  gRegistry->AddObject(name, entry.get());
  entry.release();   // the list's now
}

void UnregisterFromRegistry(TClass ComponentClass) {
  if (ComponentClass == nullptr) return;
  UnRegisterClass(ComponentClass);
  if (gRegistry == nullptr) return;
  const Integer index = gRegistry->IndexOf(ComponentClass->ClassName());
  if (index < 0) return;
  UnRegisterClass(ComponentClass);
  gRegistry->DeleteEntry(index);
}

void InitializeComponentRegistry() {
  gRegisterHook = RegisterWithRegistry;
  gUnregisterHook = UnregisterFromRegistry;
}

void FinalizeComponentRegistry() {
  gRegisterHook = nullptr;
  gUnregisterHook = nullptr;
  gRegistry.reset();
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

TrpRegList* ReportComponentRegistry() { return gRegistry.get(); }

const Unit rpCmpRegUnit = {"rpCmpReg", InitializeComponentRegistry, FinalizeComponentRegistry};
