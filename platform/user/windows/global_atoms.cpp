/*
 * Keeps reference counts over the shared atom table, which alone assigns the numbers. The entry
 * points first split off integer atoms; the wide forms then convert their text and join the narrow
 * path through AddString or FindString. An entry in the counts map exists only while its count is
 * above zero, so its presence alone means the atom is held.
 */
#include "platform/user/windows/global_atoms.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/user/windows/atom_table.h"
#include "platform/user/messages/message_ids.h"

namespace {

constexpr std::size_t kMaxAtomName = 255;

struct GlobalReferences {
  std::mutex mutex;
  std::unordered_map<ATOM, unsigned> counts;   // string atoms holding references
};

GlobalReferences& References() {
  static GlobalReferences references;
  return references;
}

bool IsIntegerAtom(const void* name) { return IS_INTRESOURCE(name); }

// A null name also arrives here, as value 0, so the string functions are not given one.
ATOM IntegerAtom(const void* name) {
  const auto value = std::uintptr_t(name);
  if (value == 0 || value >= kFirstRegisteredMessage) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return ATOM(value);
}

ATOM AddString(const char* name) {
  const std::size_t length = std::strlen(name);
  // The length is checked before Add, because a name once added keeps its number for good.
  const ATOM atom = length <= kMaxAtomName ? user::AtomTable::Instance().Add(name) : 0;
  if (atom == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  GlobalReferences& r = References();
  std::lock_guard lock(r.mutex);
  ++r.counts[atom];
  return atom;
}

ATOM FindString(const char* name) {
  const ATOM atom = user::AtomTable::Instance().Find(name);
  GlobalReferences& r = References();
  std::lock_guard lock(r.mutex);
  // A class or message name can be in the atom table without a global reference, so having a
  // number is not enough.
  if (atom != 0 && r.counts.contains(atom)) return atom;
  SetLastError(ERROR_FILE_NOT_FOUND);
  return 0;
}

std::string NameA(const char16_t* name) { return Utf16ToCp874(name); }

}  // namespace

ATOM GlobalAddAtomA(const char* name) {
  if (IsIntegerAtom(name)) return IntegerAtom(name);
  return AddString(name);
}

ATOM GlobalAddAtomW(const char16_t* name) {
  if (IsIntegerAtom(name)) return IntegerAtom(name);
  return AddString(NameA(name).c_str());
}

ATOM GlobalFindAtomA(const char* name) {
  if (IsIntegerAtom(name)) return IntegerAtom(name);
  return FindString(name);
}

ATOM GlobalFindAtomW(const char16_t* name) {
  if (IsIntegerAtom(name)) return IntegerAtom(name);
  return FindString(NameA(name).c_str());
}

ATOM GlobalDeleteAtom(ATOM atom) {
  if (atom != 0 && atom < kFirstRegisteredMessage) return 0;
  GlobalReferences& r = References();
  std::lock_guard lock(r.mutex);
  auto it = r.counts.find(atom);
  if (it == r.counts.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return atom;
  }
  // After two adds, the first delete leaves 1 and the name is still found; the second erases the
  // entry.
  if (--it->second == 0) r.counts.erase(it);
  return 0;
}
