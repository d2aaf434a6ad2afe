/*
 * Resolves component references by name and keeps those that cannot be resolved yet in one
 * process-wide list. A reference is searched first from its lookup root, then through the
 * registered finders, which supply the top-level component its first name may mean.
 * GlobalFixupReferences runs that search for the waiting entries, and sets the property and drops
 * the entry when a fitting target turns up. Finders and entries share one mutex, and entries hold
 * raw pointers, so RemoveFixups must run before an object they mention goes away.
 */
#include "platform/classes/filers/reference_fixups.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/classes/components/component.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/core/strings/ansi_strings.h"

namespace {

struct PendingFixup {
  TPersistent* instance;
  const TPropInfo* prop;
  TComponent* component;
  TComponent* lookupRoot;
  std::string reference;
};

struct FixupRegistry {
  std::recursive_mutex mutex;   // setters run under it and may remove fixups
  std::vector<TFindGlobalComponent> finders;
  std::vector<PendingFixup> pending;
};

FixupRegistry& TheFixupRegistry() {
  static FixupRegistry registry;
  return registry;
}

}  // namespace

void RegisterFindGlobalComponentProc(TFindGlobalComponent Proc) {
  FixupRegistry& r = TheFixupRegistry();
  std::lock_guard lock(r.mutex);
  if (std::find(r.finders.begin(), r.finders.end(), Proc) == r.finders.end()) r.finders.push_back(Proc);
}

void UnregisterFindGlobalComponentProc(TFindGlobalComponent Proc) {
  FixupRegistry& r = TheFixupRegistry();
  std::lock_guard lock(r.mutex);
  std::erase(r.finders, Proc);
}

TComponent* FindGlobalComponent(const std::string& Name) {
  // The finders are called from a copy, so one that registers or unregisters finders cannot
  // invalidate this loop.
  std::vector<TFindGlobalComponent> finders;
  {
    FixupRegistry& r = TheFixupRegistry();
    std::lock_guard lock(r.mutex);
    finders = r.finders;
  }
  for (TFindGlobalComponent find : finders)
    if (TComponent* found = find(Name)) return found;
  return nullptr;
}

TComponent* FindNestedComponent(TComponent* Root, std::string_view NamePath) {
  if (NamePath.empty() || Root == nullptr) return nullptr;
  TComponent* current = Root;
  while (!NamePath.empty()) {
    const std::size_t dot = NamePath.find('.');
    const std::string_view name = NamePath.substr(0, dot);
    TComponent* found = current->FindComponent(name);
    // Tried only after the lookup fails, so a component really named "Owner" wins over the
    // keyword.
    if (found == nullptr && SameText(name, "Owner")) found = current;
    if (found == nullptr) return nullptr;
    current = found;
    // "Panel1.Button1" leaves "Button1" for the next round; without a dot the path becomes empty
    // and the loop ends.
    NamePath = dot == std::string_view::npos ? std::string_view{} : NamePath.substr(dot + 1);
  }
  return current;
}

TComponent* ResolveComponentReference(TComponent* LookupRoot, const std::string& Reference) {
  if (TComponent* found = FindNestedComponent(LookupRoot, Reference)) return found;
  const std::size_t dot = Reference.find('.');
  // For "Form2.Button1" the finders get "Form2", and "Button1" is then followed from the form they
  // return.
  TComponent* global = FindGlobalComponent(Reference.substr(0, dot));
  if (global == nullptr || dot == std::string::npos) return global;
  return FindNestedComponent(global, std::string_view(Reference).substr(dot + 1));
}

void AddGlobalFixup(TPersistent* Instance, const TPropInfo* Prop, TComponent* Component, TComponent* LookupRoot,
                    std::string Reference) {
  FixupRegistry& r = TheFixupRegistry();
  std::lock_guard lock(r.mutex);
  r.pending.push_back({Instance, Prop, Component, LookupRoot, std::move(Reference)});
}

void GlobalFixupReferences() {
  FixupRegistry& r = TheFixupRegistry();
  std::lock_guard lock(r.mutex);
  for (std::size_t i = 0; i < r.pending.size();) {
    // A copy, because the entry is erased before its fields are used for the setter.
    const PendingFixup f = r.pending[i];
    TComponent* target = ResolveComponentReference(f.lookupRoot, f.reference);
    // A target of the wrong class is treated like a missing one: the entry keeps waiting.
    if (target == nullptr || !target->InheritsFrom(f.prop->PropType->ClassType())) {
      ++i;
      continue;
    }
    // Erased before the setter runs, so a nested call from the setter cannot apply the same fixup
    // again.
    r.pending.erase(r.pending.begin() + static_cast<std::ptrdiff_t>(i));
    SetObjectProp(f.instance, f.prop, target);
    i = 0;   // the setter may have changed the list
  }
}

void RemoveFixups(const TPersistent* Instance) {
  FixupRegistry& r = TheFixupRegistry();
  std::lock_guard lock(r.mutex);
  if (r.pending.empty()) return;
  std::erase_if(r.pending, [Instance](const PendingFixup& f) {
    return f.instance == Instance || static_cast<const TPersistent*>(f.component) == Instance ||
           static_cast<const TPersistent*>(f.lookupRoot) == Instance;
  });
}

int GlobalFixupCount() {
  FixupRegistry& r = TheFixupRegistry();
  std::lock_guard lock(r.mutex);
  return static_cast<int>(r.pending.size());
}
