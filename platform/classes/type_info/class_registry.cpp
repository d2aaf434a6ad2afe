/*
 * Keeps a process-wide table from names to classes, so that a class can be found by its name at
 * run time. A class may have several entries, its own name and aliases, but a name, compared
 * without case, belongs to one class. The public functions take the table's mutex, while
 * Registry's own Find and Add do not and expect the caller to hold it.
 */
#include "platform/classes/type_info/class_registry.h"

#include <mutex>
#include <string>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/core/strings/format.h"
#include "platform/classes/components/persistent.h"
#include "platform/core/strings/ansi_strings.h"

namespace {

struct Entry {
  std::string name;
  TClass cls;
};

struct Registry {
  std::mutex mutex;
  std::vector<Entry> entries;

  TClass Find(std::string_view name) const {
    for (const Entry& e : entries)
      if (SameText(e.name, name)) return e.cls;
    return nullptr;
  }
  void Add(TClass cls, std::string_view name) {
    const TClass existing = Find(name);
    // Registering the same pair again is harmless; the same name for another class throws.
    if (existing == cls) return;
    if (existing != nullptr)
      throw EFilerError(Format(classes_text::kDuplicateClass, {name}));
    entries.push_back({std::string(name), cls});
  }
};

Registry& TheRegistry() {
  // Built on first use, so a registration made during static initialisation finds it ready.
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterClass(TClass AClass) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  for (TClass c = AClass; c != nullptr; c = c->ClassParent()) {
    // Climbs from the class through its ancestors, up to and including TPersistent, and stops
    // early at one already registered. It uses r.Find because GetClass would lock the mutex a
    // second time.
    if (r.Find(c->ClassName()) == c) break;
    r.Add(c, c->ClassName());
    if (c == TPersistent::StaticClass()) break;
  }
}

void RegisterClasses(std::initializer_list<TClass> AClasses) {
  for (TClass c : AClasses) RegisterClass(c);
}

void RegisterClassAlias(TClass AClass, std::string_view Alias) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.Add(AClass, Alias);
}

void UnRegisterClass(TClass AClass) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  // Removes the class's aliases along with its own name; its ancestors stay registered.
  std::erase_if(r.entries, [AClass](const Entry& e) { return e.cls == AClass; });
}

void UnRegisterClasses(std::initializer_list<TClass> AClasses) {
  for (TClass c : AClasses) UnRegisterClass(c);
}

std::vector<TClass> RegisteredClasses() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::vector<TClass> classes;
  for (const Entry& e : r.entries)
    if (e.name == e.cls->ClassName()) classes.push_back(e.cls);
  return classes;
}

TClass GetClass(std::string_view AClassName) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.Find(AClassName);
}

TClass FindClass(std::string_view ClassName) {
  TClass cls = GetClass(ClassName);
  if (cls == nullptr) throw EClassNotFound(Format(classes_text::kClassNotFound, {ClassName}));
  return cls;
}
