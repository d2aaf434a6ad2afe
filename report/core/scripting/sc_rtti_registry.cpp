/*
 * Keeps one process-wide list of descriptions and finds the one that fits a class. GetRTTI tries
 * the remembered answers, then an entry with the class's own name, then entries for its ancestors,
 * and remembers the outcome. A change to the list drops every remembered answer, because one entry
 * can decide the result for many descendant classes. The public operations take the lock, and the
 * two search helpers rely on it being held.
 */
#include "report/core/scripting/sc_rtti_registry.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/strings/ansi_strings.h"
#include "report/core/scripting/sc_base_descriptions.h"

namespace {

struct TscRTTIRegistryState {
  std::mutex Lock;
  std::vector<std::pair<std::string, TscRTTIClass>> Entries;  // registration order
  // Answers of GetRTTI since the entries last changed (nil answers too).
  std::unordered_map<TClass, TscRTTIClass> Answers;
};

TscRTTIRegistryState& RTTIRegistry() {
  static TscRTTIRegistryState state;
  return state;
}

// The pointer returned leads into Entries, so it is valid only until the list changes and must not
// be used after the lock is released.
const std::pair<std::string, TscRTTIClass>* RTTIEntryNamed(const TscRTTIRegistryState& State, std::string_view Key) {
  for (const auto& entry : State.Entries) {
    if (SameText(entry.first, Key)) return &entry;
  }
  return nullptr;
}

TscRTTIClass FindRTTI(const TscRTTIRegistryState& State, TClass Class) {
  if (const auto* exact = RTTIEntryNamed(State, Class->ClassName())) return exact->second;
  TscRTTIClass candidate = nullptr;
  for (const auto& [key, description] : State.Entries) {
    if (!Class->InheritsFrom(description->RefClass())) continue;
    // If TscTObjectRTTI and TscTComponentRTTI both fit, the second wins in either registration
    // order: it replaces the first when it comes later, and is kept when it comes earlier.
    if (candidate == nullptr || description->InheritsFrom(candidate)) candidate = description;
  }
  return candidate;
}

}  // namespace

void TscRTTIClassRegistry::Register(TscRTTIClass Description) {
  TscRTTIRegistryState& state = RTTIRegistry();
  std::lock_guard lock(state.Lock);
  const std::string& key = Description->RefClass()->ClassName();
  // Leaving here keeps the remembered answers, which still hold because the list has not changed.
  if (RTTIEntryNamed(state, key) != nullptr) return;
  state.Entries.emplace_back(key, Description);
  state.Answers.clear();
}

void TscRTTIClassRegistry::Unregister(TscRTTIClass Description) {
  TscRTTIRegistryState& state = RTTIRegistry();
  std::lock_guard lock(state.Lock);
  const std::string& key = Description->RefClass()->ClassName();
  std::erase_if(state.Entries, [&key](const auto& entry) { return SameText(entry.first, key); });
  state.Answers.clear();
}

TscRTTIClass TscRTTIClassRegistry::GetRTTI(TClass Class) {
  // Checked first because FindRTTI calls through Class.
  if (Class == nullptr) return nullptr;
  TscRTTIRegistryState& state = RTTIRegistry();
  std::lock_guard lock(state.Lock);
  if (const auto found = state.Answers.find(Class); found != state.Answers.end()) return found->second;
  const TscRTTIClass description = FindRTTI(state, Class);
  state.Answers.emplace(Class, description);
  return description;
}

Integer TscRTTIClassRegistry::Count() {
  TscRTTIRegistryState& state = RTTIRegistry();
  std::lock_guard lock(state.Lock);
  return static_cast<Integer>(state.Entries.size());
}

void RegisterRTTIClass(TscRTTIClass Description) { TscRTTIClassRegistry::Register(Description); }

void UnregisterRTTIClass(TscRTTIClass Description) { TscRTTIClassRegistry::Unregister(Description); }

TscRTTIClass GetRTTI(TClass Class) { return TscRTTIClassRegistry::GetRTTI(Class); }

const Unit rpRTTIUnit = {"rpRTTI",
                         [] {
                           RegisterRTTIClass(&TscTObjectRTTI::Class());
                           RegisterRTTIClass(&TscTComponentRTTI::Class());
                         },
                         [] {
                           UnregisterRTTIClass(&TscTObjectRTTI::Class());
                           UnregisterRTTIClass(&TscTComponentRTTI::Class());
                         }};
