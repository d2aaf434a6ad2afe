// Registry handles and calls over the root files (see registry.h).
#include "platform/os/system/registry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/environment.h"
#include "platform/os/paths/path.h"
#include "platform/os/system/registry_file.h"

struct RegistryHandle {
  RegistryFile* file;  // the store the key was opened in
  std::size_t root;    // index into kRootFiles
  std::string path;    // the key's names from the root, '\' between them
  REGSAM access;
  // What became of the changes made through the key since it was last closed or flushed: the
  // batch of the latest, and the first failure of an earlier batch.
  std::shared_ptr<RegistryBatch> batch;
  DWORD lost = ERROR_SUCCESS;
};

namespace {

constexpr const char* kRootFiles[] = {"classes-root.registry", "current-user.registry",
                                      "local-machine.registry"};
constexpr std::uintptr_t kFirstRoot = 0x80000000;

struct Registry {
  std::mutex mutex;   // taken before a file's own mutex, never after it
  std::string folder;   // "" until set: the default
  std::unordered_map<HKEY, std::unique_ptr<RegistryHandle>> handles;   // the open keys, owned
  std::map<std::string, std::unique_ptr<RegistryFile>> files;
  bool ending = false;   // the process is ending: every file writes each change at once
};

void WriteKeptAtExit();

// Never destroyed: the exit handler writes from it, and what runs after that handler at the
// process's end (an exit handler registered before the store's first use, such as the one that
// frees the application's forms, or a static object's destructor) may still use the registry.
Registry& State() {
  static Registry* const registry = [] {
    auto* made = new Registry;
    std::atexit(&WriteKeptAtExit);
    return made;
  }();
  return *registry;
}

// A process that ends normally (a return from main, exit, Halt) writes what its open keys keep:
// the closes that would have written it never come.  A change made after this (by a later exit
// handler or a static object's destructor) is written at once.  Everything the writes use outlives
// the exit handlers: state built before the store's (and so destroyed after this handler runs) or
// never destroyed (the save lock's hook, the live temporaries, the signal-end registry).
void WriteKeptAtExit() {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  r.ending = true;
  for (auto& [path, file] : r.files) file->StopKeeping();
}

std::string DefaultFolder() { return ResolvePath(AppDataFolder() + "/Quendry/Registry"); }

// What a call works on: the root's file, the key's path and the rights of the handle.
struct Target {
  RegistryFile* file = nullptr;
  std::size_t root = 0;
  std::string path;
  REGSAM access = 0;
  HKEY handle = nullptr;   // the opened key; null for a root
};

RegistryFile& FileOf(Registry& r, std::size_t root) {
  const std::string folder = r.folder.empty() ? DefaultFolder() : r.folder;
  std::unique_ptr<RegistryFile>& file = r.files[folder + "/" + kRootFiles[root]];
  if (!file) {
    file = std::make_unique<RegistryFile>(folder + "/" + kRootFiles[root]);
    if (r.ending) file->StopKeeping();
  }
  return *file;
}

bool IsRoot(HKEY key) {
  const auto value = reinterpret_cast<std::uintptr_t>(key);
  return value >= kFirstRoot && value < kFirstRoot + std::size(kRootFiles);
}

// Resolves a handle; ERROR_INVALID_HANDLE for one that is neither a root nor open, and
// ERROR_ACCESS_DENIED when it lacks `needed`.
DWORD Resolve(HKEY key, REGSAM needed, Target& target) {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  if (IsRoot(key)) {
    const std::size_t root = reinterpret_cast<std::uintptr_t>(key) - kFirstRoot;
    target = {&FileOf(r, root), root, {}, KEY_ALL_ACCESS, nullptr};
  } else if (r.handles.contains(key)) {
    target = {key->file, key->root, key->path, key->access, key};
  } else {
    return ERROR_INVALID_HANDLE;
  }
  return (target.access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

std::string JoinPath(std::string path, std::string_view subKey) {
  for (std::string_view name : SplitKeyPath(subKey)) {
    if (!path.empty()) path += '\\';
    path += name;
  }
  return path;
}

HKEY NewHandle(const Target& parent, std::string_view subKey, REGSAM access) {
  auto owned = std::make_unique<RegistryHandle>(
      RegistryHandle{parent.file, parent.root, JoinPath(parent.path, subKey), access, nullptr, ERROR_SUCCESS});
  const HKEY handle = owned.get();
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  r.handles.emplace(handle, std::move(owned));
  return handle;
}

// The opened key answers for `batch` when it is closed or flushed.  A batch it answered for before
// has been written by now (only the latest is ever kept): its failure, if any, is remembered.
void JoinBatch(HKEY key, const std::shared_ptr<RegistryBatch>& batch) {
  if (batch == nullptr) return;
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  const auto found = r.handles.find(key);
  if (found == r.handles.end()) return;
  RegistryHandle& handle = *found->second;
  if (handle.batch != nullptr && handle.batch != batch && handle.lost == ERROR_SUCCESS)
    handle.lost = handle.file->FlushBatch(handle.batch);
  handle.batch = batch;
}

// What became of the changes made through a key (written now when they are still kept); the key
// answers for none afterwards.
DWORD ReportChanges(RegistryFile& file, std::shared_ptr<RegistryBatch> batch, DWORD lost) {
  const DWORD latest = file.FlushBatch(batch);
  return lost != ERROR_SUCCESS ? lost : latest;
}

// A change made through an opened key is kept until the key is closed or flushed; one made through
// a root is written at once, with every change kept before it.
DWORD ChangeThrough(const Target& target, RegistryFile::Change change) {
  std::shared_ptr<RegistryBatch> batch;
  if (const DWORD error = target.file->Keep(std::move(change), &batch); error != ERROR_SUCCESS) return error;
  if (target.handle == nullptr) return target.file->FlushBatch(batch);
  JoinBatch(target.handle, batch);
  return ERROR_SUCCESS;
}

// The data as a query hands it out: texts with their terminating null.
std::string QueryBytes(const RegistryValue& value) {
  if (value.type == REG_SZ || value.type == REG_EXPAND_SZ) return value.data + '\0';
  return value.data;
}

// The data as it is kept: texts end at their first null.
std::string StoredBytes(DWORD type, const void* data, DWORD size) {
  std::string bytes(static_cast<const char*>(data), size);
  if (type == REG_SZ || type == REG_EXPAND_SZ) bytes.resize(std::min(bytes.find('\0'), bytes.size()));
  return bytes;
}

// Runs `read` on the key of a handle (ERROR_KEY_DELETED when it is gone).
DWORD ReadKey(HKEY key, REGSAM needed, const std::function<DWORD(const RegistryKey&)>& read) {
  Target target;
  if (const DWORD error = Resolve(key, needed, target); error != ERROR_SUCCESS) return error;
  return target.file->Read([&](const RegistryKey& root) {
    const RegistryKey* found = FindKey(root, target.path);
    return found ? read(*found) : ERROR_KEY_DELETED;
  });
}

// `change` runs on the key of a handle (ERROR_KEY_DELETED when it is gone), now and again when
// the change is made on another process's tree: it holds copies of what it needs.
DWORD ChangeKey(HKEY key, REGSAM needed, std::function<DWORD(RegistryKey&, bool&)> change) {
  Target target;
  if (const DWORD error = Resolve(key, needed, target); error != ERROR_SUCCESS) return error;
  return ChangeThrough(target, [path = target.path, change = std::move(change)](RegistryKey& root, bool& changed) {
    RegistryKey* found = FindKey(root, path);
    return found ? change(*found, changed) : ERROR_KEY_DELETED;
  });
}

}  // namespace

DWORD RegOpenKeyEx(HKEY key, std::string_view subKey, REGSAM access, HKEY& result) {
  Target target;
  if (const DWORD error = Resolve(key, 0, target); error != ERROR_SUCCESS) return error;
  const DWORD error = target.file->Read([&](const RegistryKey& root) {
    const RegistryKey* parent = FindKey(root, target.path);
    if (!parent) return ERROR_KEY_DELETED;
    return FindKey(*parent, subKey) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
  if (error == ERROR_SUCCESS) result = NewHandle(target, subKey, access);
  return error;
}

DWORD RegCreateKeyEx(HKEY key, std::string_view subKey, REGSAM access, HKEY& result, DWORD* disposition) {
  Target target;
  const REGSAM needed = SplitKeyPath(subKey).empty() ? 0 : KEY_CREATE_SUB_KEY;
  if (const DWORD error = Resolve(key, needed, target); error != ERROR_SUCCESS) return error;
  if (SplitKeyPath(target.path).size() + SplitKeyPath(subKey).size() > kMaxRegistryKeyDepth) return ERROR_BADKEY;
  // The keys made are kept as any change is, through a root too: they go out with the new key's
  // changes (and the parent's, when it is an opened key), at its close or flush.
  std::shared_ptr<RegistryBatch> batch;
  const DWORD error = target.file->Keep(
      [path = target.path, names = std::string(subKey)](RegistryKey& root, bool& changed) {
        RegistryKey* current = FindKey(root, path);
        if (!current) return ERROR_KEY_DELETED;
        for (std::string_view name : SplitKeyPath(names)) {
          bool created = false;
          current = &current->ObtainSubkey(name, created);
          changed = changed || created;
        }
        return ERROR_SUCCESS;
      },
      &batch);
  if (error != ERROR_SUCCESS) return error;
  if (disposition) *disposition = batch != nullptr ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  result = NewHandle(target, subKey, access);
  JoinBatch(result, batch);
  if (target.handle != nullptr) JoinBatch(target.handle, batch);
  return ERROR_SUCCESS;
}

DWORD RegCloseKey(HKEY key) {
  if (IsRoot(key)) return ERROR_SUCCESS;
  std::unique_ptr<RegistryHandle> handle;
  {
    Registry& r = State();
    std::lock_guard lock(r.mutex);
    const auto found = r.handles.find(key);
    if (found == r.handles.end()) return ERROR_INVALID_HANDLE;
    handle = std::move(found->second);
    r.handles.erase(found);
  }
  return ReportChanges(*handle->file, std::move(handle->batch), handle->lost);
}

DWORD RegFlushKey(HKEY key) {
  Target target;
  if (const DWORD error = Resolve(key, 0, target); error != ERROR_SUCCESS) return error;
  const DWORD flushed = target.file->Flush();
  if (target.handle == nullptr) return flushed;
  std::shared_ptr<RegistryBatch> batch;
  DWORD lost = ERROR_SUCCESS;
  {
    Registry& r = State();
    std::lock_guard lock(r.mutex);
    const auto found = r.handles.find(key);
    if (found == r.handles.end()) return ERROR_INVALID_HANDLE;
    batch = std::move(found->second->batch);
    lost = std::exchange(found->second->lost, ERROR_SUCCESS);
  }
  const DWORD own = ReportChanges(*target.file, std::move(batch), lost);
  return own != ERROR_SUCCESS ? own : flushed;
}

DWORD RegQueryValueEx(HKEY key, std::string_view name, DWORD* type, void* data, DWORD* size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  return ReadKey(key, KEY_QUERY_VALUE, [&](const RegistryKey& found) {
    const RegistryValue* value = found.FindValue(name);
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->type;
    if (!size) return ERROR_SUCCESS;
    const std::string bytes = QueryBytes(*value);
    const auto needed = static_cast<DWORD>(bytes.size());
    const bool fits = *size >= needed;
    *size = needed;
    if (!data) return ERROR_SUCCESS;
    if (!fits) return ERROR_MORE_DATA;
    std::memcpy(data, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
  });
}

DWORD RegSetValueEx(HKEY key, std::string_view name, DWORD type, const void* data, DWORD size) {
  if (!data && size) return ERROR_INVALID_PARAMETER;
  return ChangeKey(key, KEY_SET_VALUE,
                   [name = std::string(name), type, bytes = StoredBytes(type, data, data ? size : 0)](
                       RegistryKey& found, bool& changed) {
                     const RegistryValue* old = found.FindValue(name);
                     changed = !old || old->type != type || old->data != bytes;
                     if (changed) found.SetValue(name, type, bytes);
                     return ERROR_SUCCESS;
                   });
}

DWORD RegDeleteValue(HKEY key, std::string_view name) {
  return ChangeKey(key, KEY_SET_VALUE, [name = std::string(name)](RegistryKey& found, bool& changed) {
    changed = found.RemoveValue(name);
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

DWORD RegDeleteKey(HKEY key, std::string_view subKey) {
  if (SplitKeyPath(subKey).empty()) return ERROR_INVALID_PARAMETER;
  return ChangeKey(key, 0, [subKey = std::string(subKey)](RegistryKey& found, bool& changed) {
    const auto names = SplitKeyPath(subKey);
    RegistryKey* parent = &found;
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
      if (!(parent = parent->FindSubkey(names[i]))) return ERROR_FILE_NOT_FOUND;
    const RegistryKey* victim = parent->FindSubkey(names.back());
    if (!victim) return ERROR_FILE_NOT_FOUND;
    if (!victim->subkeys.empty()) return ERROR_ACCESS_DENIED;
    changed = parent->RemoveSubkey(names.back());
    return ERROR_SUCCESS;
  });
}

DWORD RegEnumKeyEx(HKEY key, DWORD index, std::string& name) {
  return ReadKey(key, KEY_ENUMERATE_SUB_KEYS, [&](const RegistryKey& found) {
    if (index >= found.subkeys.size()) return ERROR_NO_MORE_ITEMS;
    name = found.subkeys[index]->name;
    return ERROR_SUCCESS;
  });
}

DWORD RegEnumValue(HKEY key, DWORD index, std::string& name, DWORD* type) {
  return ReadKey(key, KEY_QUERY_VALUE, [&](const RegistryKey& found) {
    if (index >= found.values.size()) return ERROR_NO_MORE_ITEMS;
    name = found.values[index].name;
    if (type) *type = found.values[index].type;
    return ERROR_SUCCESS;
  });
}

DWORD RegQueryInfoKey(HKEY key, RegKeyInfo& info) {
  return ReadKey(key, KEY_QUERY_VALUE, [&](const RegistryKey& found) {
    info = RegKeyInfo();
    info.subKeys = static_cast<DWORD>(found.subkeys.size());
    info.values = static_cast<DWORD>(found.values.size());
    for (const auto& subkey : found.subkeys)
      info.maxSubKeyLength = std::max(info.maxSubKeyLength, static_cast<DWORD>(subkey->name.size()));
    for (const RegistryValue& value : found.values) {
      info.maxValueNameLength = std::max(info.maxValueNameLength, static_cast<DWORD>(value.name.size()));
      info.maxValueLength = std::max(info.maxValueLength, static_cast<DWORD>(QueryBytes(value).size()));
    }
    return ERROR_SUCCESS;
  });
}

void SetRegistryFolder(std::string_view nativeFolder) {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  r.folder = std::string(nativeFolder);
}

std::string RegistryFolder() {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  return r.folder.empty() ? DefaultFolder() : r.folder;
}
