/*
 * Keeps the process's list of window classes and answers for them by name, atom or window. A
 * registration is checked, copied into a WindowClass with its names in code page 874, given an
 * atom by Register and appended to the list. Lookup turns a name into an atom through the atom
 * table, and the atom then picks the record. The wide calls convert their text and share this
 * 8-bit path, while the calls that take a window reach the class through the window itself.
 */
#include "platform/user/windows/window_class.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/user/windows/atom_table.h"
#include "platform/user/windows/text_copy.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

// The vector holds pointers, so when it grows the records stay where they are and a WindowClass*
// kept elsewhere remains valid. The mutex guards the list.
struct ClassList {
  std::mutex mutex;
  std::vector<std::unique_ptr<WindowClass>> classes;
};

// Built on the first call, so a class can be registered even while other statics are still being
// initialised.
ClassList& Classes() {
  static ClassList list;
  return list;
}

// Must not be asked for atom 0: unregistered records stay in the list with that value and would
// match. Find filters it out.
WindowClass* FindByAtom(ATOM atom) {
  ClassList& list = Classes();
  std::lock_guard lock(list.mutex);
  for (auto& c : list.classes)
    if (c->atom == atom) return c.get();
  return nullptr;
}

// Registers a class from the fields common to both forms.
ATOM Register(std::unique_ptr<WindowClass> c) {
  // Negative sizes have to be refused here, because the conversion to size_t below would turn -1
  // into an enormous allocation.
  if (c->name.empty() || c->proc == nullptr || c->classExtraBytes < 0 || c->windowExtraBytes < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Has to come before the lock below: Find takes the same mutex through FindByAtom, and a
  // std::mutex can't be locked twice by one thread.
  if (WindowClass::Find(c->name.c_str()) != nullptr) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  c->atom = AtomTable::Instance().Add(c->name);
  // Fixes the size of the class extra bytes, zeroed; the range checks of GetClassLongPtrA and
  // SetClassLongPtrA go by this vector's size.
  c->extra.assign(std::size_t(c->classExtraBytes), std::byte{0});
  // Read out now because c is empty once it has been moved into the list.
  const ATOM atom = c->atom;
  ClassList& list = Classes();
  std::lock_guard lock(list.mutex);
  list.classes.push_back(std::move(c));
  return atom;
}

// A stale handle and a window without a class end alike: the last error is set and nullptr comes
// back, so callers only return 0.
WindowClass* ClassOfWindow(HWND hwnd) {
  Window* w = W(hwnd);
  if (w == nullptr || w->windowClass == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return w->windowClass;
}

}  // namespace

WindowClass* WindowClass::Find(const char* nameOrAtom) {
  if (nameOrAtom == nullptr) return nullptr;
  // A pointer whose value fits in 16 bits is an atom and must not be read as text; other pointers
  // are looked up as names.
  const ATOM atom = IS_INTRESOURCE(nameOrAtom) ? ATOM(std::uintptr_t(nameOrAtom))
                                                : AtomTable::Instance().Find(nameOrAtom);
  // Atom 0 means the name has no atom, hence no class. Stopping here also keeps unregistered
  // records from being found.
  return atom == 0 ? nullptr : FindByAtom(atom);
}

WindowClass* WindowClass::Find(const char16_t* nameOrAtom) {
  // Null and atoms hold no text to convert, so the pointer value passes unchanged to the 8-bit
  // form, which tells them apart.
  if (nameOrAtom == nullptr || IS_INTRESOURCE(nameOrAtom))
    return Find(reinterpret_cast<const char*>(nameOrAtom));
  // The converted string is a temporary that lives until the call returns, which is long enough
  // because the result points to the class and not to the text.
  return Find(Utf16ToCp874(nameOrAtom).c_str());
}

}  // namespace user

using namespace user;

namespace {

// Registrations need a class name given as text, not as an atom.
template <class WndClassEx> bool NamesItsClass(const WndClassEx* wc) {
  // Null is tested at both levels before anything is read, so callers may dereference wc once this
  // has returned true.
  if (wc != nullptr && wc->lpszClassName != nullptr && !IS_INTRESOURCE(wc->lpszClassName)) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

// The class record of a registration; the names arrive already in code page 874.
template <class WndClassEx>
std::unique_ptr<WindowClass> NewClass(const WndClassEx& wc, std::string name, std::string menuName) {
  auto c = std::make_unique<WindowClass>();
  c->name = std::move(name);
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->classExtraBytes = wc.cbClsExtra;
  c->windowExtraBytes = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->smallIcon = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  c->menuName = std::move(menuName);
  return c;
}

}  // namespace

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!NamesItsClass(wc)) return 0;
  // A null or integer menu name is stored as an empty string; an integer can't be read as
  // characters.
  const bool namedMenu = wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName);
  return Register(NewClass(*wc, wc->lpszClassName, namedMenu ? wc->lpszMenuName : ""));
}

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!NamesItsClass(wc)) return 0;
  const bool namedMenu = wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName);
  auto c = NewClass(*wc, Utf16ToCp874(wc->lpszClassName), namedMenu ? Utf16ToCp874(wc->lpszMenuName) : "");
  // Set before Register takes the record over, so the class is already marked wide when it enters
  // the list.
  c->unicode = true;
  return Register(std::move(c));
}

BOOL UnregisterClassA(const char* className, HINSTANCE) {
  WindowClass* c = WindowClass::Find(className);
  if (c == nullptr) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Live windows still point to this record, so the class keeps its name and atom until the count
  // is back to zero.
  if (c->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  // The record stays (windows never outlive it); only its name and atom stop finding it.
  c->atom = 0;
  // With the atom at 0, a later registration of the same name passes the duplicate check and gets
  // a record of its own.
  c->name.clear();
  return TRUE;
}

BOOL UnregisterClassW(const char16_t* className, HINSTANCE instance) {
  if (className == nullptr || IS_INTRESOURCE(className))
    return UnregisterClassA(reinterpret_cast<const char*>(className), instance);
  return UnregisterClassA(Utf16ToCp874(className).c_str(), instance);
}

BOOL GetClassInfoExA(HINSTANCE, const char* className, WNDCLASSEXA* wc) {
  WindowClass* c = WindowClass::Find(className);
  if (c == nullptr || wc == nullptr) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wc = WNDCLASSEXA{sizeof(WNDCLASSEXA), c->style, c->proc, c->classExtraBytes, c->windowExtraBytes,
                    c->instance, c->icon, c->cursor, c->background, nullptr, c->name.c_str(), c->smallIcon};
  // Find returns only records with a nonzero atom, so the atom doubles as a true result.
  return c->atom;
}

BOOL GetClassInfoExW(HINSTANCE instance, const char16_t* className, WNDCLASSEXW* wc) {
  WindowClass* c = WindowClass::Find(className);
  WNDCLASSEXA a{};
  // Asks by the stored name, whether the caller gave a name or an atom, and lets the 8-bit form
  // fill in the fields common to both.
  if (c == nullptr || wc == nullptr || !GetClassInfoExA(instance, c->name.c_str(), &a)) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // A class that keeps both kinds of procedure shows its wide one here; otherwise this is the same
  // procedure the 8-bit form reports.
  WNDPROC proc = c->wideProc != nullptr ? c->wideProc : a.lpfnWndProc;
  *wc = WNDCLASSEXW{sizeof(WNDCLASSEXW), a.style, proc, a.cbClsExtra, a.cbWndExtra, a.hInstance,
                    a.hIcon, a.hCursor, a.hbrBackground, nullptr, className, a.hIconSm};
  return c->atom;
}

int GetClassNameA(HWND hwnd, char* buffer, int size) {
  WindowClass* c = ClassOfWindow(hwnd);
  return c == nullptr ? 0 : CopyTextOut(c->name, buffer, size);
}

int GetClassNameW(HWND hwnd, char16_t* buffer, int size) {
  WindowClass* c = ClassOfWindow(hwnd);
  return c == nullptr ? 0 : CopyTextOut(Cp874ToUtf16(c->name), buffer, size);
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
  WindowClass* c = ClassOfWindow(hwnd);
  if (c == nullptr) return 0;
  if (index >= 0) {
    // The whole value must fit. With 16 extra bytes and an 8-byte LONG_PTR, index 8 is the last
    // one accepted (8 + 8 = 16), and 9 is refused.
    if (std::size_t(index) + sizeof(LONG_PTR) > c->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    ULONG_PTR v;
    // Copied bytewise because the index need not be a multiple of the value's alignment.
    std::memcpy(&v, c->extra.data() + index, sizeof v);
    return v;
  }
  switch (index) {
    case GCL_STYLE: return c->style;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_CBCLSEXTRA: return ULONG_PTR(c->classExtraBytes);
    case GCL_CBWNDEXTRA: return ULONG_PTR(c->windowExtraBytes);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c->smallIcon);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c->background);
    case GCW_ATOM: return c->atom;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  WindowClass* c = ClassOfWindow(hwnd);
  if (c == nullptr) return 0;
  // Read before the change, since the previous value is the result. For an index out of range this
  // call has already set the last error and given 0.
  const ULONG_PTR old = GetClassLongPtrA(hwnd, index);
  if (index >= 0) {
    if (std::size_t(index) + sizeof(LONG_PTR) <= c->extra.size())
      std::memcpy(c->extra.data() + index, &value, sizeof value);
    return old;
  }
  switch (index) {
    case GCL_STYLE: c->style = UINT(value); break;
    case GCLP_WNDPROC: c->proc = reinterpret_cast<WNDPROC>(value); break;
    case GCLP_HICON: c->icon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: c->smallIcon = reinterpret_cast<HICON>(value); break;
    case GCLP_HCURSOR: c->cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HBRBACKGROUND: c->background = reinterpret_cast<HBRUSH>(value); break;
    // The extra byte counts, module handle and atom can be read but not changed, so they land here
    // too.
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  return old;
}

DWORD GetClassLongA(HWND hwnd, int index) { return DWORD(GetClassLongPtrA(hwnd, index)); }

DWORD SetClassLongA(HWND hwnd, int index, LONG value) { return DWORD(SetClassLongPtrA(hwnd, index, value)); }

namespace user {

WNDCLASSEXA ClassRecord(const char* name, WNDPROC proc, UINT style, int windowExtraBytes) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = windowExtraBytes;
  wc.lpszClassName = name;
  return wc;
}

bool EnsureClassRegistered(const WNDCLASSEXA& wc, WNDPROC wideProc) {
  // Registers only when the lookup fails, so repeated calls leave the existing record's style,
  // procedure and sizes alone.
  if (WindowClass::Find(wc.lpszClassName) == nullptr && RegisterClassExA(&wc) == 0) return false;
  // Looked up again because registering returns an atom and not the record. A null wideProc leaves
  // one set earlier in place.
  if (wideProc != nullptr) WindowClass::Find(wc.lpszClassName)->wideProc = wideProc;
  return true;
}

}  // namespace user
