/*
 * Reads and changes what a window carries: its numbered values and extra bytes, its text and its
 * properties. The 8-bit and wide forms of the numbered values meet in Get and Set, which differ by
 * a flag only where the window procedure is concerned. Text is not touched here but asked of the
 * window procedure by message. Properties live in a list on the window, and their wide calls
 * convert the name and go through the 8-bit ones.
 */
#include "platform/user/windows/window_data.h"

#include <algorithm>
#include <cstring>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/user/windows/atom_table.h"
#include "platform/user/messages/message_conversion.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/visible_region.h"
#include "platform/user/windows/window_links.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

// Besides unknown handles this refuses windows without a parent, which shuts out the roots of the
// window tree.
Window* Checked(HWND hwnd) {
  Window* w = W(hwnd);
  if (w == nullptr || w->parent == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return w;
}

bool ExtraInRange(const Window* w, int index) {
  // The sign is tested first, as a negative index would become a huge size_t. With 8 extra bytes
  // and an 8-byte LONG_PTR only index 0 passes.
  if (index >= 0 && std::size_t(index) + sizeof(LONG_PTR) <= w->extra.size()) return true;
  SetLastError(ERROR_INVALID_INDEX);
  return false;
}

LONG_PTR Get(HWND hwnd, int index, bool unicode) {
  Window* w = Checked(hwnd);
  if (w == nullptr) return 0;
  if (index >= 0) {
    if (!ExtraInRange(w, index)) return 0;
    LONG_PTR v;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
  }
  switch (index) {
    // The value depends on the caller's text kind as well as the window's, so both flags are
    // passed.
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(ProcValueFor(w->proc, w->unicode, unicode));
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    // One index, two meanings: a child answers with its parent, any other window with its owner,
    // or null if it has none.
    case GWLP_HWNDPARENT:
      if (w->IsChild()) return reinterpret_cast<LONG_PTR>(w->parent->handle);
      return reinterpret_cast<LONG_PTR>(w->owner ? w->owner->handle : nullptr);
    case GWLP_ID: return w->id;
    // Goes through a signed 32-bit value so that the top bit is extended: style 0x80000000 comes
    // back as a negative number, as a 32-bit LONG would.
    case GWL_STYLE: return LONG_PTR(std::int32_t(w->style));
    case GWL_EXSTYLE: return LONG_PTR(std::int32_t(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

LONG_PTR ChangeStyle(HWND hwnd, int index, DWORD value) {
  Window* w = W(hwnd);
  const DWORD old = index == GWL_STYLE ? w->style : w->exStyle;
  STYLESTRUCT ss{old, value};
  // The window procedure gets the address of ss and may alter styleNew, so the style stored below
  // is read from ss and not from value.
  SendFrom(hwnd, WM_STYLECHANGING, WPARAM(index), reinterpret_cast<LPARAM>(&ss), false);
  // The handler may have destroyed the window, so the old pointer can't be used until the handle
  // has been looked up again.
  if ((w = W(hwnd)) == nullptr) return 0;
  (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
  // The new style is in place and the layout marked as changed before WM_STYLECHANGED, so its
  // handler sees the finished state.
  LayoutChanged();
  SendFrom(hwnd, WM_STYLECHANGED, WPARAM(index), reinterpret_cast<LPARAM>(&ss), false);
  return LONG_PTR(std::int32_t(old));
}

LONG_PTR Set(HWND hwnd, int index, LONG_PTR value, bool unicode) {
  Window* w = Checked(hwnd);
  if (w == nullptr) return 0;
  // Only the procedure is bound to the window's own thread; the other values may be set from any
  // thread.
  if (w->thread != GetCurrentThreadId() && index == GWLP_WNDPROC) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  // Taken before the change and in the caller's text kind, so a subclassing caller gets a previous
  // procedure it can pass messages on to.
  const LONG_PTR old = Get(hwnd, index, unicode);
  if (index >= 0) {
    if (ExtraInRange(w, index)) std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
  }
  switch (index) {
    case GWLP_WNDPROC: {
      // The text kind is stored along with the procedure, so replacing the procedure can also
      // change what IsWindowUnicode answers.
      const ResolvedProc p = ResolveProc(reinterpret_cast<WNDPROC>(value), unicode);
      w->proc = p.proc;
      w->unicode = p.unicode;
      return old;
    }
    case GWL_STYLE:
    case GWL_EXSTYLE: return ChangeStyle(hwnd, index, DWORD(value));
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_ID: w->id = value; return old;
    case GWLP_USERDATA: w->userData = value; return old;
    case GWLP_HWNDPARENT: {
      Window* owner = W(reinterpret_cast<HWND>(value));
      // An owner is raised to its top-level window: given a button inside a dialog, the dialog
      // becomes the owner. Null clears the owner, and a child window is left as it was.
      if (!w->IsChild()) w->owner = owner ? TopLevelOf(owner) : nullptr;
      return old;
    }
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

// Splits a property name into one of two forms: an atom with an empty key, or atom 0 with the
// case-folded text. Callers must rule out null first, as it would count as atom 0 and then be
// folded as text.
std::string PropertyKey(const char* name, ATOM& atom) {
  atom = IS_INTRESOURCE(name) ? ATOM(std::uintptr_t(name)) : 0;
  return atom ? std::string() : FoldName(name);
}

// A property set by atom is found by its name and the other way round, so both forms are compared.
// Gives the end of the list when nothing matches.
std::vector<WindowProperty>::iterator FindProperty(Window* w, const char* name) {
  ATOM atom;
  const std::string key = PropertyKey(name, atom);
  if (atom != 0) {
    const std::string atomName = AtomTable::Instance().Name(atom);
    const std::string folded = FoldName(atomName);
    return std::find_if(w->properties.begin(), w->properties.end(), [&](const WindowProperty& p) {
      // Properties stored by atom have an empty name, so an atom without a name would match them
      // wrongly if the empty case weren't excluded.
      return p.atom == atom || (!folded.empty() && p.name == folded);
    });
  }
  return std::find_if(w->properties.begin(), w->properties.end(), [&](const WindowProperty& p) {
    return p.name == key || (p.atom != 0 && FoldName(AtomTable::Instance().Name(p.atom)) == key);
  });
}

std::string PropertyNameA(const char16_t* name) {
  return IS_INTRESOURCE(name) ? std::string() : Utf16ToCp874(name);
}

// The result may point into converted, so the callers keep that string in a local until their
// 8-bit call is done. A null name passes through as null and is refused there.
const char* PropertyArg(const char16_t* name, const std::string& converted) {
  return IS_INTRESOURCE(name) ? reinterpret_cast<const char*>(name) : converted.c_str();
}

}  // namespace

}  // namespace user

using namespace user;

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) { return Get(hwnd, index, false); }
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) { return Get(hwnd, index, true); }
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) { return Set(hwnd, index, value, false); }
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) { return Set(hwnd, index, value, true); }

BOOL IsWindowUnicode(HWND hwnd) {
  Window* w = W(hwnd);
  return w != nullptr && w->unicode;
}

BOOL SetWindowTextA(HWND hwnd, const char* text) {
  if (Checked(hwnd) == nullptr) return FALSE;
  // Sent as a message so that the window procedure, a subclassing one included, decides what
  // becomes of the text; its zero answer means failure.
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

BOOL SetWindowTextW(HWND hwnd, const char16_t* text) {
  if (Checked(hwnd) == nullptr) return FALSE;
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
  if (buffer == nullptr || size <= 0 || Checked(hwnd) == nullptr) return 0;
  // Leaves a valid empty string in the buffer even if the window procedure writes nothing. The
  // size test above makes sure there is room for it.
  buffer[0] = '\0';
  return int(SendMessageA(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextW(HWND hwnd, char16_t* buffer, int size) {
  if (buffer == nullptr || size <= 0 || Checked(hwnd) == nullptr) return 0;
  buffer[0] = u'\0';
  return int(SendMessageW(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
  return Checked(hwnd) ? int(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

int GetWindowTextLengthW(HWND hwnd) {
  return Checked(hwnd) ? int(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL SetPropA(HWND hwnd, const char* name, HANDLE value) {
  Window* w = Checked(hwnd);
  if (w == nullptr || name == nullptr) return FALSE;
  // Searching first keeps one entry per name: setting "Foo" and then "FOO" replaces the value, and
  // the entry keeps the form it was first stored in.
  auto it = FindProperty(w, name);
  if (it != w->properties.end()) {
    it->value = value;
    return TRUE;
  }
  ATOM atom;
  std::string key = PropertyKey(name, atom);
  w->properties.push_back({std::move(key), atom, value});
  return TRUE;
}

HANDLE GetPropA(HWND hwnd, const char* name) {
  // Uses W and not Checked, so a window without a parent can be asked too.
  Window* w = W(hwnd);
  if (w == nullptr || name == nullptr) return nullptr;
  auto it = FindProperty(w, name);
  return it == w->properties.end() ? nullptr : it->value;
}

HANDLE RemovePropA(HWND hwnd, const char* name) {
  Window* w = W(hwnd);
  if (w == nullptr || name == nullptr) return nullptr;
  auto it = FindProperty(w, name);
  if (it == w->properties.end()) return nullptr;
  // Saved first, because erasing the entry invalidates the iterator.
  HANDLE value = it->value;
  w->properties.erase(it);
  return value;
}

BOOL SetPropW(HWND hwnd, const char16_t* name, HANDLE value) {
  const std::string a = PropertyNameA(name);
  return SetPropA(hwnd, PropertyArg(name, a), value);
}

HANDLE GetPropW(HWND hwnd, const char16_t* name) {
  const std::string a = PropertyNameA(name);
  return GetPropA(hwnd, PropertyArg(name, a));
}

HANDLE RemovePropW(HWND hwnd, const char16_t* name) {
  const std::string a = PropertyNameA(name);
  return RemovePropA(hwnd, PropertyArg(name, a));
}
