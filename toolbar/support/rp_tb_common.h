// The toolbar framework's support routines: accelerator and caption text helpers, integer helpers,
// pointer-list helpers and sorting, and the system's menu settings with their fall-backs.
//
// Captions are 8-bit text; the helpers skip double-byte characters whole by the system's lead-byte
// table (code page 874 has none, so every byte is one character here).  An accelerator marker is a single "&": the character after it is the key; "&&"
// stands for one literal ampersand.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/core/runtime/types.h"
#include "platform/user/windows/user_types.h"

// Deletes every marker: "&File" -> "File", "A&&B" -> "A&B".
std::string StripAccelChars(std::string_view S);
// Doubles every "&", so the text shows as given.
std::string EscapeAccelChars(std::string_view S);
// The character after the last single "&"; '\0' when there is none or S ends with it.
char FindAccelChar(std::string_view S);
// Removes one trailing ":" (from a text of at least 2 characters) or else one trailing "..." (from
// a text of at least 4); any other text comes back as it is.
std::string StripTrailingPunctuation(std::string_view S);

// A / B rounded up; A >= 0, B > 0.
inline Integer DivCeil(Integer A, Integer B) { return (A + B - 1) / B; }
inline Integer MinInt(Integer A, Integer B) { return A < B ? A : B; }

// A pointer list created on first use and freed when it becomes empty.
using TrpTBPointerList = std::unique_ptr<std::vector<void*>>;
// Appends (ListAddFirst: inserts at the front) Item unless present; true when it was added.
bool ListAdd(TrpTBPointerList& List, void* Item);
bool ListAddFirst(TrpTBPointerList& List, void* Item);
void ListRemove(TrpTBPointerList& List, void* Item);

// Compare(Item, Pivot, UserData): negative, 0 or positive as Item sorts before, with or after Pivot.
using TrpTBListSortCompare = std::function<Integer(void* Item, void* Pivot, void* UserData)>;
// Quicksort in place (not stable); lists of 0 or 1 items are not compared at all.
void SortList(std::vector<void*>& List, const TrpTBListSortCompare& Compare, void* UserData);

// Milliseconds before a submenu opens on hover: the system's setting, else the registry's
// "Control Panel\Desktop" "MenuShowDelay" (read once a run), 400 when the key or value is missing,
// 0 for any other failure or a text that is not a number; never negative.
Integer GetMenuShowDelay();
// The registry step of GetMenuShowDelay, uncached.
Integer ReadMenuShowDelayFromRegistry();
// Whether the user has a sound under "AppEvents\Schemes\Apps\.Default\<EventName>\.Current"
// ("MenuPopup", "MenuCommand"); false when the key is missing or its default value is empty.
bool SoundEventAssigned(std::string_view EventName);
// Plays the event's sound asynchronously as a system event alias, never a default sound and
// never cutting off one that plays, when the user assigned one; whether it was assigned.
bool PlayMenuSound(const char* EventName);
// Menus drawn flat (SPI_GETFLATMENU).
bool FlatMenusEnabled();
// False only when the system reports keyboard cues off (SPI_GETKEYBOARDCUES).
bool AccelUnderlinesAlwaysShown();
// The application has the active window.
bool HasActiveWindow();
// Every window from Wnd up to its top-level window is enabled.
bool IsWindowChainEnabled(HWND Wnd);
// The keyboard's name of the Alt key (as accessibility clients announce menu bar shortcuts); "Alt"
// when the keyboard cannot say.
std::string GetAltKeyName();
// Two events bound to the same method of the same object (code and data equal).
bool SameMethod(const TEventBase& A, const TEventBase& B);
