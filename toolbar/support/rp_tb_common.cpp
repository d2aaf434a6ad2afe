/*
 * Gathers the small services the toolbar code leans on: caption markers, pointer lists and the
 * user's menu settings. The caption helpers are single passes that build a new string. The lists
 * own their vector but not the items in it, and a null list stands for an empty one. The settings
 * are asked of the system on each call, and a failed query yields a chosen default instead of an
 * error; only the registry's menu delay is kept between calls.
 */
#include "toolbar/support/rp_tb_common.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/registry.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/keyboard_layout.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/system/char_next.h"
#include "platform/user/system/sound.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

constexpr Integer kDefaultMenuShowDelay = 400;

// The system's lead-byte table (code page 874 has none, so this never holds here).
bool IsLeadByte(char C) { return IsDBCSLeadByte(static_cast<BYTE>(C)) != FALSE; }

// Parses the whole of Text as a signed decimal integer.
std::optional<Integer> ParseInteger(std::string_view Text) {
  // from_chars takes a leading minus but neither a plus sign nor blanks. Text left over, as in
  // "400ms", and a value too large for Integer both count as no number.
  Integer value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (error != std::errc{} || end != Text.data() + Text.size() || Text.empty()) return std::nullopt;
  return value;
}

void QuickSort(std::vector<void*>& List, size_t L, size_t R, const TrpTBListSortCompare& Compare, void* UserData) {
  // Recurses into the left part and loops over the right one, so the depth stays small.
  while (L < R) {
    // Holds the item itself, not its index, because the swaps may move it. The scans below have no
    // bounds check: they rely on Compare being consistent and returning 0 for the pivot against
    // itself. With 3, 1, 2 the pivot is 1; the first pass swaps 3 and 1, and the loop goes on with
    // 3, 2.
    void* pivot = List[(L + R) / 2];
    size_t i = L;
    size_t j = R;
    do {
      while (Compare(List[i], pivot, UserData) < 0) ++i;
      while (Compare(List[j], pivot, UserData) > 0) --j;
      if (i <= j) {
        std::swap(List[i], List[j]);
        ++i;
        if (j == 0) break;  // unsigned: j would pass below L
        --j;
      }
    } while (i <= j);
    if (L < j) QuickSort(List, L, j, Compare, UserData);
    L = i;
  }
}

}  // namespace

std::string StripAccelChars(std::string_view S) {
  std::string result;
  result.reserve(S.size());
  for (size_t i = 0; i < S.size(); ++i) {
    if (IsLeadByte(S[i]) && i + 1 < S.size()) {
      result += S[i++];   // a double-byte character goes whole
    } else if (S[i] == '&') {
      ++i;  // the marker goes; the character after it stays, even a second "&"
      // A marker at the very end has no character after it, so it is dropped and nothing is read
      // past the end.
      if (i == S.size()) break;
    }
    result += S[i];
  }
  return result;
}

// StripAccelChars undoes this: "A&B" becomes "A&&B" and comes back as "A&B".
std::string EscapeAccelChars(std::string_view S) {
  std::string result;
  result.reserve(S.size());
  for (size_t i = 0; i < S.size(); ++i) {
    if (IsLeadByte(S[i]) && i + 1 < S.size()) result += S[i++];
    else if (S[i] == '&') result += '&';
    result += S[i];
  }
  return result;
}

char FindAccelChar(std::string_view S) {
  char found = '\0';
  for (size_t i = 0; i < S.size(); ++i) {
    if (S[i] != '&') continue;
    ++i;
    if (i == S.size()) return '\0';
    // A later marker overrides an earlier one, so "&Save &As" gives 'A'. The character keeps its
    // case.
    if (S[i] != '&') found = S[i];
  }
  return found;
}

std::string StripTrailingPunctuation(std::string_view S) {
  // Only one ending goes, and the size checks keep a lone ":" or "..." from becoming empty:
  // "Name:..." gives "Name:".
  if (S.size() >= 2 && S.back() == ':') return std::string(S.substr(0, S.size() - 1));
  if (S.size() >= 4 && S.ends_with("...")) return std::string(S.substr(0, S.size() - 3));
  return std::string(S);
}

bool ListAdd(TrpTBPointerList& List, void* Item) {
  if (List == nullptr) List = std::make_unique<std::vector<void*>>();
  if (std::find(List->begin(), List->end(), Item) != List->end()) return false;
  List->push_back(Item);
  return true;
}

bool ListAddFirst(TrpTBPointerList& List, void* Item) {
  if (List == nullptr) List = std::make_unique<std::vector<void*>>();
  if (std::find(List->begin(), List->end(), Item) != List->end()) return false;
  List->insert(List->begin(), Item);
  return true;
}

void ListRemove(TrpTBPointerList& List, void* Item) {
  if (List == nullptr) return;
  std::erase(*List, Item);
  // Frees the vector with its last item, so code walking the list must not hold a reference to it
  // across a removal.
  if (List->empty()) List.reset();
}

void SortList(std::vector<void*>& List, const TrpTBListSortCompare& Compare, void* UserData) {
  if (List.size() > 1) QuickSort(List, 0, List.size() - 1, Compare, UserData);
}

Integer ReadMenuShowDelayFromRegistry() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", KEY_QUERY_VALUE, key) != ERROR_SUCCESS)
    return kDefaultMenuShowDelay;
  char buffer[32] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  const DWORD status = RegQueryValueEx(key, "MenuShowDelay", &type, buffer, &size);
  RegCloseKey(key);
  if (status == ERROR_FILE_NOT_FOUND) return kDefaultMenuShowDelay;
  if (status != ERROR_SUCCESS || type != REG_SZ) return 0;
  // Registry text need not end with a zero, hence the bounded length. A value that does not fit
  // the buffer has already returned 0 above.
  return ParseInteger(std::string_view(buffer, strnlen(buffer, sizeof buffer))).value_or(0);
}

Integer GetMenuShowDelay() {
  static std::optional<Integer> registryDelay;
  Integer delay = 0;
  if (SystemParametersInfoA(SPI_GETMENUSHOWDELAY, 0, &delay, 0) == FALSE) {
    // Reached only when the system call fails; a later change in the registry is then not seen
    // until the next run.
    if (!registryDelay) registryDelay = ReadMenuShowDelayFromRegistry();
    delay = *registryDelay;
  }
  return std::max<Integer>(delay, 0);
}

bool SoundEventAssigned(std::string_view EventName) {
  HKEY key = nullptr;
  const std::string path = "AppEvents\\Schemes\\Apps\\.Default\\" + std::string(EventName) + "\\.Current";
  if (RegOpenKeyEx(HKEY_CURRENT_USER, path, KEY_QUERY_VALUE, key) != ERROR_SUCCESS) return false;
  char buffer[8] = {};
  DWORD size = sizeof buffer;
  const DWORD status = RegQueryValueEx(key, "", nullptr, buffer, &size);
  RegCloseKey(key);
  // Only whether the text is empty matters, so a small buffer will do: a path too long for it is
  // proof enough that a sound is assigned.
  if (status == ERROR_MORE_DATA) return true;
  return status == ERROR_SUCCESS && buffer[0] != '\0';
}

bool PlayMenuSound(const char* EventName) {
  if (!SoundEventAssigned(EventName)) return false;
  // The result is ignored, so the caller gets true even when SND_NOSTOP made the call give way to
  // a sound already playing.
  PlaySoundA(EventName, nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
  return true;
}

bool FlatMenusEnabled() {
  BOOL flat = FALSE;
  return SystemParametersInfoA(SPI_GETFLATMENU, 0, &flat, 0) != FALSE && flat != FALSE;
}

bool AccelUnderlinesAlwaysShown() {
  BOOL cues = FALSE;
  // A failed query counts as cues on, so the underlines stay visible.
  return SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &cues, 0) == FALSE || cues != FALSE;
}

// GetActiveWindow looks only at the calling thread's windows, so this has to be asked on the
// interface thread.
bool HasActiveWindow() { return GetActiveWindow() != nullptr; }

bool IsWindowChainEnabled(HWND Wnd) {
  // The walk ends at the first window without WS_CHILD, because GetParent would return the owner
  // of a popup, which is not part of the chain. A null Wnd counts as enabled.
  for (; Wnd != nullptr; Wnd = (GetWindowLongPtrA(Wnd, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(Wnd) : nullptr)
    if (!IsWindowEnabled(Wnd)) return false;
  return true;
}

bool SameMethod(const TEventBase& A, const TEventBase& B) { return A.Method() == B.Method(); }

std::string GetAltKeyName() {
  const UINT scanCode = MapVirtualKeyA(VK_MENU, MAPVK_VK_TO_VSC);
  if (scanCode == 0) return "Alt";
  char name[256] = {};
  // GetKeyNameText expects the layout of a key message's LParam, with the scan code in bits 16 to
  // 23.
  if (GetKeyNameTextA(static_cast<LONG>(scanCode << 16), name, sizeof name) <= 0) return "Alt";
  return name;
}
