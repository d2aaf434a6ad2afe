/*
 * Keeps one input context for each window that asks, and answers the Imm calls from that table
 * under a single lock. A context is made on first use and found again by window or by handle until
 * the window is freed. Taking a window off its context only marks it as detached; the context and
 * its state remain. Changes of association, open status or focus lead to TellDisplayIfFocused,
 * which informs the backend only when the focused window's ability to compose differs from what
 * was last told.
 */
#include "platform/shims/libraries/input_method.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/user/input/focus.h"
#include "platform/user/system/backend.h"
#include "platform/user/windows/window_free_listeners.h"
#include "platform/user/windows/window_tree.h"

namespace {

struct InputContext {
  HWND window;
  std::u16string result;
  bool open = true;
  DWORD conversion = IME_CMODE_ALPHANUMERIC;
  DWORD sentence = 0;
};

// Contexts by window and by handle value.  A window's entries go when the window is freed (the
// window layer tells, ForgetWindow); context handles are never reused, so a handle of a freed
// window is unknown from then on.  The window layer frees a window on its own thread, so the table
// is guarded.
struct Contexts {
  // Recursive because locked calls nest: ImmAssociateContext calls ImmGetContext, and
  // TellDisplayIfFocused reaches it again through ime::Composes.
  std::recursive_mutex mutex;
  std::unordered_map<HWND, HIMC> byWindow;
  std::unordered_map<HIMC, InputContext> byHandle;
  // Such a window keeps its byWindow entry, so its own handle can still be found and put back.
  std::unordered_set<HWND> detached;   // windows taken off their context
  std::uintptr_t made = 0;             // contexts made so far
  bool textInputOpen = true;           // what the display was last told
};

// Never destroyed: windows are freed (and forgotten here) while the program's statics go at exit.
Contexts& Table() {
  static Contexts& contexts = *new Contexts;
  return contexts;
}

using TableLock = std::lock_guard<std::recursive_mutex>;

void ForgetWindow(HWND hwnd) {
  Contexts& t = Table();
  const TableLock lock(t.mutex);
  const auto it = t.byWindow.find(hwnd);
  if (it == t.byWindow.end()) return;
  // The handle is read through the iterator, so this must come before the byWindow entry is
  // erased.
  t.byHandle.erase(it->second);
  t.byWindow.erase(it);
  t.detached.erase(hwnd);
}

// The caller must hold the table's lock. The pointer survives later insertions, since
// unordered_map does not move its elements, but not the freeing of the window.
InputContext* ContextOf(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  Contexts& t = Table();
  auto it = t.byWindow.find(hwnd);
  if (it == t.byWindow.end()) {
    // Registered once, with the first context; before that there is nothing to forget.
    static const bool listening = (user::AddWindowFreeListener(&ForgetWindow), true);
    (void)listening;
    // The counter only goes up, so the values are 0x40000, 0x40004, 0x40008 and so on, and none of
    // them is null.
    const auto handle = reinterpret_cast<HIMC>(0x40000 + 4 * t.made++);
    it = t.byWindow.emplace(hwnd, handle).first;
    t.byHandle.emplace(handle, InputContext{hwnd, {}});
  }
  return &t.byHandle.at(it->second);
}

InputContext* LiveContext(HIMC context) {
  auto it = Table().byHandle.find(context);
  return it != Table().byHandle.end() && IsWindow(it->second.window) ? &it->second : nullptr;
}

// Tells the display when the keyboard's window is `hwnd` and whether it composes changed.
void TellDisplayIfFocused(HWND hwnd) {
  const TableLock lock(Table().mutex);
  if (hwnd == nullptr || GetFocus() != hwnd) return;
  const bool open = ime::Composes(hwnd);
  // Repeated focus or status calls that change nothing stop here and do not reach the backend.
  if (open == Table().textInputOpen) return;
  Table().textInputOpen = open;
  user::CurrentBackend().TextInputChanged(open);
}

}  // namespace

HIMC ImmGetContext(HWND hwnd) {
  const TableLock lock(Table().mutex);
  // ContextOf comes first because it creates the entry that at() then relies on.
  return ContextOf(hwnd) != nullptr && Table().detached.count(hwnd) == 0 ? Table().byWindow.at(hwnd) : nullptr;
}

HIMC ImmAssociateContext(HWND hwnd, HIMC context) {
  const TableLock lock(Table().mutex);
  if (ContextOf(hwnd) == nullptr) return nullptr;
  // Taken before the detached set changes; it is null when the window was already detached.
  HIMC previous = ImmGetContext(hwnd);
  const HIMC own = Table().byWindow.at(hwnd);
  if (context == nullptr)
    Table().detached.insert(hwnd);
  else if (context == own)
    Table().detached.erase(hwnd);
  TellDisplayIfFocused(hwnd);
  return previous;
}

BOOL ImmGetOpenStatus(HIMC context) {
  const TableLock lock(Table().mutex);
  const InputContext* c = LiveContext(context);
  return c != nullptr && c->open;
}

BOOL ImmSetOpenStatus(HIMC context, BOOL open) {
  const TableLock lock(Table().mutex);
  InputContext* c = LiveContext(context);
  if (c == nullptr) return FALSE;
  c->open = open != FALSE;
  TellDisplayIfFocused(c->window);
  return TRUE;
}

BOOL ImmGetConversionStatus(HIMC context, DWORD* conversion, DWORD* sentence) {
  const TableLock lock(Table().mutex);
  const InputContext* c = LiveContext(context);
  if (c == nullptr) return FALSE;
  if (conversion != nullptr) *conversion = c->conversion;
  if (sentence != nullptr) *sentence = c->sentence;
  return TRUE;
}

BOOL ImmSetConversionStatus(HIMC context, DWORD conversion, DWORD sentence) {
  const TableLock lock(Table().mutex);
  InputContext* c = LiveContext(context);
  if (c == nullptr) return FALSE;
  c->conversion = conversion;
  c->sentence = sentence;
  return TRUE;
}

BOOL ImmReleaseContext(HWND hwnd, HIMC context) {
  const TableLock lock(Table().mutex);
  const Contexts& t = Table();
  auto it = t.byWindow.find(hwnd);
  // Nothing is released: the answer only says whether the handle belongs to this live window,
  // detached or not.
  return it != t.byWindow.end() && it->second == context && IsWindow(hwnd);
}

LONG ImmGetCompositionStringW(HIMC context, DWORD index, void* buffer, DWORD bufferBytes) {
  const TableLock lock(Table().mutex);
  const Contexts& t = Table();
  auto it = t.byHandle.find(context);
  if (it == t.byHandle.end() || !IsWindow(it->second.window)) return IMM_ERROR_GENERAL;
  if (index != GCS_RESULTSTR) return 0;
  const std::u16string& result = it->second.result;
  const std::size_t size = result.size() * sizeof(char16_t);
  // A zero buffer size asks for the length, in bytes and without a terminator: 3 code units give
  // 6.
  if (bufferBytes == 0) return LONG(size);
  if (buffer == nullptr) return IMM_ERROR_GENERAL;
  // Rounded down to whole code units: a 5-byte buffer takes 4 bytes of a 6-byte result.
  const std::size_t copied = std::min<std::size_t>(size, bufferBytes / sizeof(char16_t) * sizeof(char16_t));
  std::memcpy(buffer, result.data(), copied);
  return LONG(copied);
}

namespace ime {

bool SetImeResultString(HWND hwnd, std::u16string text) {
  const TableLock lock(Table().mutex);
  InputContext* context = ContextOf(hwnd);
  if (context == nullptr) return false;
  context->result = std::move(text);
  return true;
}

bool RestoreContext(HWND hwnd) {
  const TableLock lock(Table().mutex);
  if (ContextOf(hwnd) == nullptr) return false;
  // Passing the window's own handle removes the detached mark and tells the display if the window
  // has the focus.
  ImmAssociateContext(hwnd, Table().byWindow.at(hwnd));
  return true;
}

// A detached or dead window yields a null context, which no table entry has, so the answer is
// false.
bool Composes(HWND hwnd) { return ImmGetOpenStatus(ImmGetContext(hwnd)) != FALSE; }

void FocusArrived(HWND hwnd) { TellDisplayIfFocused(hwnd); }

bool TextInputOpen() {
  const TableLock lock(Table().mutex);
  return Table().textInputOpen;
}

}  // namespace ime
