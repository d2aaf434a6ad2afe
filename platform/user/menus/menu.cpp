// The menu calls over the menu table: building items from MF_ flags or MENUITEMINFO records,
// finding them by command or position, and the state calls.
#include "platform/user/menus/menu.h"

#include <cstddef>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/user/menus/menu_table.h"
#include "platform/user/windows/text_copy.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_table.h"

namespace user {

namespace {

// The type and state masks share no bit, so GetMenuState can OR both into one word. MF_POPUP and
// MF_BYPOSITION are in neither: a sub-menu is known by the item's subMenu field, and the
// addressing flag is never stored.
constexpr UINT kTypeFlags = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK |
                            MFT_RADIOCHECK | MFT_RIGHTORDER | MF_RIGHTJUSTIFY;
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kEnableFlags = MF_GRAYED | MF_DISABLED;
constexpr UINT kAppend = 0xFFFFFFFF;         // InsertMenu's position for "at the end"
constexpr UINT kNoDefault = 0xFFFFFFFF;      // SetMenuDefaultItem's item for "none"

std::string ItemText(const char* text) { return text != nullptr ? std::string(text) : std::string(); }
std::string ItemText(const char16_t* text) {
  return text != nullptr ? Utf16ToCp874(text) : std::string();
}

// Item text is stored as code page 874 bytes, so the narrow form copies it directly. The wide form
// converts first, which makes size count UTF-16 units rather than bytes.
template <typename Char>
int CopyItemText(const std::string& text, Char* buffer, int size) {
  if constexpr (sizeof(Char) == 1) {
    return CopyTextOut(text, buffer, size);
  } else {
    return CopyTextOut(Cp874ToUtf16(text), buffer, size);
  }
}

// Must measure in the same units that CopyItemText writes, since callers size their buffers from
// this answer.
template <typename Char>
std::size_t TextLength(const std::string& text) {
  if constexpr (sizeof(Char) == 1) return text.size();
  else return Cp874ToUtf16(text).size();
}

bool IsByPosition(UINT flags) { return (flags & MF_BYPOSITION) != 0; }

// A sub-menu may hang under `menu` when it is live and does not already contain `menu`.
bool AcceptableSubMenu(const Menu& menu, HMENU sub) {
  const Menu* record = LiveMenu(sub);
  if (record == nullptr) return false;
  if (MenuReaches(*record, menu.handle)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

// Uses Find and returns quietly on an unknown handle, so an item whose sub-menu was destroyed
// earlier does no harm, and a sub-menu reached through two items is destroyed once.
void DestroyMenuTree(HMENU handle) {
  Menu* menu = MenuTable::Instance().Find(handle);
  if (menu == nullptr) return;
  // The items are moved out first because Remove drops the record that owns them, and the handle
  // leaves the table before the recursion, so the walk cannot come back to this menu.
  std::vector<MenuItem> items = std::move(menu->items);
  MenuTable::Instance().Remove(handle);
  for (const MenuItem& item : items)
    if (item.subMenu != nullptr) DestroyMenuTree(item.subMenu);
}

// An item as AppendMenu / InsertMenu / ModifyMenu describe it.
template <typename Char>
std::optional<MenuItem> ItemFromFlags(const Menu& menu, UINT flags, UINT_PTR newItem, const Char* text) {
  MenuItem item;
  item.type = flags & kTypeFlags;
  item.state = flags & kStateFlags;
  // For a popup newItem is the sub-menu's handle, so the id stored here is just the low 32 bits of
  // that handle; GetMenuItemID answers -1 for such items instead of showing it.
  item.id = UINT(newItem);
  if (flags & MF_POPUP) {
    item.subMenu = reinterpret_cast<HMENU>(newItem);
    if (!AcceptableSubMenu(menu, item.subMenu)) return std::nullopt;
  }
  // The order of the tests sets the precedence: bitmap, then owner-draw, then separator. In the
  // first two cases text is a handle or the owner's value cast to a pointer and must not be read
  // as characters.
  if (flags & MF_BITMAP)
    item.typeBitmap = reinterpret_cast<HBITMAP>(const_cast<Char*>(text));
  else if (flags & MF_OWNERDRAW)
    item.data = reinterpret_cast<ULONG_PTR>(text);
  else if (!(flags & MF_SEPARATOR))
    item.text = ItemText(text);
  return item;
}

// Where an item named for insertion goes: its menu and index (the end when -1 or past the end).
std::optional<MenuItemRef> InsertionPoint(Menu& menu, UINT position, bool byPosition) {
  // The index is clamped to the item count, so position 9 in a menu of 5 items gives index 5, the
  // end, which is still a valid place to insert.
  if (byPosition) return MenuItemRef{&menu, std::min<std::size_t>(position == kAppend ? menu.items.size() : position,
                                                                  menu.items.size())};
  // By command, the result may lie in a sub-menu, and the new item then goes into that sub-menu,
  // just before the item found.
  return FindMenuItem(menu, position, false);
}

// The item named by `position` (by position or, through sub-menus, by command), or nullopt (the
// error set).
std::optional<MenuItemRef> FindItem(HMENU handle, UINT position, bool byPosition) {
  Menu* menu = LiveMenu(handle);
  if (menu == nullptr) return std::nullopt;
  return FindMenuItem(*menu, position, byPosition);
}

// The same, named as the MF_ flags say.
std::optional<MenuItemRef> ItemAt(HMENU handle, UINT position, UINT flags) {
  return FindItem(handle, position, IsByPosition(flags));
}

// Where an item named for insertion into `handle` goes, or nullopt (the error set).
std::optional<MenuItemRef> InsertionPointIn(HMENU handle, UINT position, bool byPosition) {
  Menu* menu = LiveMenu(handle);
  if (menu == nullptr) return std::nullopt;
  return InsertionPoint(*menu, position, byPosition);
}

// Inserting shifts the later items and may reallocate the vector, so item references taken before
// this call must not be used after it.
void InsertItemAt(const MenuItemRef& at, const MenuItem& item) {
  at.menu->items.insert(at.menu->items.begin() + std::ptrdiff_t(at.index), item);
}

// Sub-menus are checked against the menu that will hold the item, which an item named by command
// may find deep inside the one the call names: only that check keeps menus from containing
// themselves.
template <typename Char>
BOOL Insert(HMENU handle, UINT position, UINT flags, UINT_PTR newItem, const Char* text) {
  // The place is found first because the item is validated against the menu that will hold it. The
  // menu is changed only once both steps have succeeded.
  std::optional<MenuItemRef> at = InsertionPointIn(handle, position, IsByPosition(flags));
  if (!at) return FALSE;
  std::optional<MenuItem> item = ItemFromFlags(*at->menu, flags, newItem, text);
  if (!item) return FALSE;
  InsertItemAt(*at, *item);
  return TRUE;
}

template <typename Char>
BOOL Modify(HMENU handle, UINT position, UINT flags, UINT_PTR newItem, const Char* text) {
  std::optional<MenuItemRef> at = ItemAt(handle, position, flags);
  if (!at) return FALSE;
  std::optional<MenuItem> item = ItemFromFlags(*at->menu, flags, newItem, text);
  if (!item) return FALSE;
  // The old sub-menu is noted before the item is overwritten. It is destroyed only after it is
  // detached, and only if the new item names a different one, so changing just the text or flags
  // of a popup keeps its sub-menu alive.
  const HMENU oldSub = at->Item().subMenu;
  // The whole record is replaced: check mark bitmaps, the item bitmap and item data do not carry
  // over from the old item. SetInfo is the call that keeps unnamed fields.
  at->Item() = *item;
  if (oldSub != nullptr && oldSub != item->subMenu) DestroyMenuTree(oldSub);
  return TRUE;
}

BOOL Take(HMENU handle, UINT position, UINT flags, bool destroySubMenu) {
  std::optional<MenuItemRef> at = ItemAt(handle, position, flags);
  if (!at) return FALSE;
  // Has to be read before the erase, after which the same index names the following item or
  // nothing.
  const HMENU sub = at->Item().subMenu;
  at->menu->items.erase(at->menu->items.begin() + std::ptrdiff_t(at->index));
  if (destroySubMenu && sub != nullptr) DestroyMenuTree(sub);
  return TRUE;
}

// --- MENUITEMINFO ---

template <typename Info>
bool ValidInfoSize(const Info* info) {
  // Two sizes are accepted: the full record and the shorter layout that ends just before hbmpItem.
  // The other calls here read cbSize again to tell whether that last field exists.
  if (info != nullptr && (info->cbSize == sizeof(Info) || info->cbSize == offsetof(Info, hbmpItem))) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

template <typename Info>
bool ApplyInfo(const Menu& menu, MenuItem& item, const Info& info) {
  // Checked before the first field is written, so a refused sub-menu leaves the item as it was. A
  // null hSubMenu passes and detaches the current one.
  if ((info.fMask & MIIM_SUBMENU) && info.hSubMenu != nullptr && !AcceptableSubMenu(menu, info.hSubMenu))
    return false;
  // MIIM_TYPE sets the type and its content together, with dwTypeData read as a bitmap handle or
  // as text depending on fType. MIIM_FTYPE and MIIM_STRING below set the two parts separately.
  if (info.fMask & MIIM_TYPE) {
    item.type = info.fType & kTypeFlags;
    if (info.fType & MFT_BITMAP)
      item.typeBitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
    else if (!(info.fType & (MFT_SEPARATOR | MFT_OWNERDRAW)))
      item.text = ItemText(info.dwTypeData);
  }
  if (info.fMask & MIIM_FTYPE) item.type = info.fType & kTypeFlags;
  if (info.fMask & MIIM_STRING) item.text = ItemText(info.dwTypeData);
  if (info.fMask & MIIM_STATE) item.state = info.fState & kStateFlags;
  if (info.fMask & MIIM_ID) item.id = info.wID;
  // The previous sub-menu is only unlinked here, not destroyed, unlike in Modify; its handle stays
  // live.
  if (info.fMask & MIIM_SUBMENU) item.subMenu = info.hSubMenu;
  if (info.fMask & MIIM_CHECKMARKS) {
    item.checkedMark = info.hbmpChecked;
    item.uncheckedMark = info.hbmpUnchecked;
  }
  if (info.fMask & MIIM_DATA) item.data = info.dwItemData;
  // With the shorter record, hbmpItem lies past the end of the caller's memory, so the bit is
  // ignored.
  if ((info.fMask & MIIM_BITMAP) && info.cbSize == sizeof(Info)) item.itemBitmap = info.hbmpItem;
  return true;
}

template <typename Info>
void CopyText(const MenuItem& item, Info& info) {
  using Char = std::remove_pointer_t<decltype(info.dwTypeData)>;
  // A null buffer is a length query, letting the caller allocate cch + 1 characters and ask again.
  if (info.dwTypeData == nullptr) {
    info.cch = UINT(TextLength<Char>(item.text));
    return;
  }
  // cch is both input and output: the buffer's capacity is read from it before the result replaces
  // it.
  info.cch = UINT(CopyItemText(item.text, info.dwTypeData, int(info.cch)));
}

template <typename Info>
void FillInfo(const MenuItem& item, Info& info) {
  if (info.fMask & (MIIM_TYPE | MIIM_FTYPE)) info.fType = item.type;
  // For separators and owner-drawn items dwTypeData and cch are left untouched.
  if (info.fMask & MIIM_TYPE) {
    if (item.type & MFT_BITMAP)
      info.dwTypeData = reinterpret_cast<decltype(info.dwTypeData)>(item.typeBitmap);
    else if (!(item.type & (MFT_SEPARATOR | MFT_OWNERDRAW)))
      CopyText(item, info);
  } else if (info.fMask & MIIM_STRING) {
    CopyText(item, info);
  }
  // The fields whose mask bits are not set keep whatever the caller had in them.
  if (info.fMask & MIIM_STATE) info.fState = item.state;
  if (info.fMask & MIIM_ID) info.wID = item.id;
  if (info.fMask & MIIM_SUBMENU) info.hSubMenu = item.subMenu;
  if (info.fMask & MIIM_CHECKMARKS) {
    info.hbmpChecked = item.checkedMark;
    info.hbmpUnchecked = item.uncheckedMark;
  }
  if (info.fMask & MIIM_DATA) info.dwItemData = item.data;
  if ((info.fMask & MIIM_BITMAP) && info.cbSize == sizeof(Info)) info.hbmpItem = item.itemBitmap;
}

template <typename Info>
BOOL InsertInfo(HMENU handle, UINT position, BOOL byPosition, const Info* info) {
  // The handle is tested before the record, so when both are bad the menu's error is the one
  // reported.
  if (LiveMenu(handle) == nullptr || !ValidInfoSize(info)) return FALSE;
  std::optional<MenuItemRef> at = InsertionPointIn(handle, position, byPosition != 0);
  if (!at) return FALSE;
  // Starts from a default item, so fields that fMask does not name keep the defaults of MenuItem.
  MenuItem item;
  if (!ApplyInfo(*at->menu, item, *info)) return FALSE;
  InsertItemAt(*at, item);
  return TRUE;
}

template <typename Info>
BOOL GetInfo(HMENU handle, UINT position, BOOL byPosition, Info* info) {
  if (LiveMenu(handle) == nullptr || !ValidInfoSize(info)) return FALSE;
  std::optional<MenuItemRef> at = FindItem(handle, position, byPosition != 0);
  if (!at) return FALSE;
  FillInfo(at->Item(), *info);
  return TRUE;
}

template <typename Info>
BOOL SetInfo(HMENU handle, UINT position, BOOL byPosition, const Info* info) {
  if (LiveMenu(handle) == nullptr || !ValidInfoSize(info)) return FALSE;
  std::optional<MenuItemRef> at = FindItem(handle, position, byPosition != 0);
  if (!at) return FALSE;
  // Works on a copy that is stored only after ApplyInfo accepts it. Since the copy starts from the
  // current item, fields outside fMask survive.
  MenuItem changed = at->Item();
  if (!ApplyInfo(*at->menu, changed, *info)) return FALSE;
  at->Item() = changed;
  return TRUE;
}

template <typename Char>
int GetString(HMENU handle, UINT position, Char* buffer, int size, UINT flags) {
  std::optional<MenuItemRef> at = ItemAt(handle, position, flags);
  if (!at) return 0;
  // A null buffer asks for the length alone, in characters of the caller's width. A result of 0
  // can mean a missing item or an empty text.
  if (buffer == nullptr) return int(TextLength<Char>(at->Item().text));
  return CopyItemText(at->Item().text, buffer, size);
}

// Changes the `mask` bits of an item's state to `bits`; the previous bits, or -1.
DWORD ChangeState(HMENU handle, UINT position, UINT flags, UINT mask, UINT bits) {
  std::optional<MenuItemRef> at = ItemAt(handle, position, flags);
  if (!at) return DWORD(-1);
  // Only bits inside mask are reported or changed. With state 0x0009 (checked and grayed), mask
  // 0x0003 and bits 0, the answer is 0x0001 and the state becomes 0x0008: enabled, still checked.
  const UINT previous = at->Item().state & mask;
  at->Item().state = (at->Item().state & ~mask) | (bits & mask);
  return previous;
}

// The search stops at the first item marked default. If that one is grayed or disabled and
// GMDI_USEDISABLED is not given, the answer is none; later items are not tried.
std::optional<std::size_t> DefaultIndex(const Menu& menu, UINT flags) {
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    const MenuItem& item = menu.items[i];
    if (!(item.state & MFS_DEFAULT)) continue;
    if ((item.state & kEnableFlags) && !(flags & GMDI_USEDISABLED)) return std::nullopt;
    return i;
  }
  return std::nullopt;
}

}  // namespace

}  // namespace user

using namespace user;

HMENU CreateMenu() { return MenuTable::Instance().Add(false); }
HMENU CreatePopupMenu() { return MenuTable::Instance().Add(true); }

// LiveMenu is what makes a bad handle fail, since DestroyMenuTree ignores one. An item elsewhere
// that still names this menu is not edited; it keeps a handle that no longer resolves.
BOOL DestroyMenu(HMENU menu) {
  if (LiveMenu(menu) == nullptr) return FALSE;
  DestroyMenuTree(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return MenuTable::Instance().Find(menu) != nullptr; }

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item, const char* text) {
  // MF_BYPOSITION is forced on so that kAppend is read as a position and not looked up as a
  // command id.
  return Insert(menu, kAppend, flags | MF_BYPOSITION, item, text);
}
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, const char16_t* text) {
  return Insert(menu, kAppend, flags | MF_BYPOSITION, item, text);
}
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, const char* text) {
  return Insert(menu, position, flags, item, text);
}
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, const char16_t* text) {
  return Insert(menu, position, flags, item, text);
}
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item, const char* text) {
  return Modify(menu, position, flags, item, text);
}
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, const char16_t* text) {
  return Modify(menu, position, flags, item, text);
}
// Both calls take the item out of its menu; the last argument alone decides whether its sub-menu
// dies with it. After RemoveMenu the caller has to keep the sub-menu's handle to destroy it later.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return Take(menu, position, flags, false); }
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return Take(menu, position, flags, true); }

// The narrow and wide calls share one template, and the type of dwTypeData in the record selects
// whether text is converted.
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
  return InsertInfo(menu, item, byPosition, info);
}
BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
  return InsertInfo(menu, item, byPosition, info);
}
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info) {
  return GetInfo(menu, item, byPosition, info);
}
BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info) {
  return GetInfo(menu, item, byPosition, info);
}
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
  return SetInfo(menu, item, byPosition, info);
}
BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info) {
  return SetInfo(menu, item, byPosition, info);
}

int GetMenuItemCount(HMENU menu) {
  const Menu* record = LiveMenu(menu);
  return record != nullptr ? int(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::optional<MenuItemRef> at = ItemAt(menu, UINT(position), MF_BYPOSITION);
  // The answer -1 covers both a missing item and one that opens a sub-menu.
  return at && at->Item().subMenu == nullptr ? at->Item().id : UINT(-1);
}

HMENU GetSubMenu(HMENU menu, int position) {
  // Null means either no such item or an item without a sub-menu; callers that must tell them
  // apart need another call.
  std::optional<MenuItemRef> at = ItemAt(menu, UINT(position), MF_BYPOSITION);
  return at ? at->Item().subMenu : nullptr;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::optional<MenuItemRef> at = ItemAt(menu, item, flags);
  if (!at) return UINT(-1);
  const MenuItem& found = at->Item();
  const UINT bits = found.type | found.state;
  if (found.subMenu == nullptr) return bits;
  // Find is used because the sub-menu may have been destroyed on its own; it then counts as having
  // 0 items.
  const Menu* sub = MenuTable::Instance().Find(found.subMenu);
  const UINT count = sub != nullptr ? UINT(sub->items.size()) : 0;
  // Only the low byte of the flags survives, making room for the count. A checked item whose
  // sub-menu has 3 items gives 0x0300 | 0x0008 | 0x0010 = 0x0318, while flags such as MF_DEFAULT
  // (0x1000) are cut off.
  return (count << 8) | ((bits | MF_POPUP) & 0xFF);
}

int GetMenuStringA(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
  return GetString(menu, item, buffer, size, flags);
}
int GetMenuStringW(HMENU menu, UINT item, char16_t* buffer, int size, UINT flags) {
  return GetString(menu, item, buffer, size, flags);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  // flags serves twice, naming how to find the item and carrying the new bit. The mask keeps
  // MF_BYPOSITION out of the state, and leaving out MF_CHECKED unchecks the item.
  return ChangeState(menu, item, flags, MF_CHECKED, flags);
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  // A result of 0 means the item was enabled before, not that the call failed; a missing item
  // gives -1, which is nonzero.
  return BOOL(ChangeState(menu, item, flags, kEnableFlags, flags));
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  std::optional<MenuItemRef> from = ItemAt(menu, first, flags);
  std::optional<MenuItemRef> to = ItemAt(menu, last, flags);
  std::optional<MenuItemRef> chosen = ItemAt(menu, check, flags);
  if (!from || !to || !chosen) return FALSE;
  // By command, the three lookups may end in different sub-menus, so they must agree on one menu
  // before their indexes can be compared. The range must also be in order and include the chosen
  // item, or nothing is changed.
  if (from->menu != to->menu || to->menu != chosen->menu || from->index > to->index ||
      chosen->index < from->index || chosen->index > to->index) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (std::size_t i = from->index; i <= to->index; ++i) {
    MenuItem& item = from->menu->items[i];
    const bool on = i == chosen->index;
    // Check mark and radio type move together: for items 2 to 5 with 3 chosen, item 3 gains both
    // bits and items 2, 4 and 5 lose both.
    item.state = on ? item.state | MFS_CHECKED : item.state & ~MFS_CHECKED;
    item.type = on ? item.type | MFT_RADIOCHECK : item.type & ~MFT_RADIOCHECK;
  }
  return TRUE;
}

BOOL SetMenuDefaultItem(HMENU handle, UINT item, UINT byPosition) {
  Menu* menu = LiveMenu(handle);
  if (menu == nullptr) return FALSE;
  // Stays empty when the default is being cleared. An empty optional equals no index, so the loop
  // below then removes the mark from every item.
  std::optional<std::size_t> index;
  if (item != kNoDefault) {
    std::optional<MenuItemRef> at = FindMenuItem(*menu, item, byPosition != 0);
    if (!at) return FALSE;
    if (at->menu != menu) {   // a command found in a sub-menu is not this menu's item
      SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
      return FALSE;
    }
    index = at->index;
  }
  // Runs over the whole menu, not just the chosen item, to keep at most one default per menu.
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    UINT& state = menu->items[i].state;
    state = index == i ? state | MFS_DEFAULT : state & ~MFS_DEFAULT;
  }
  return TRUE;
}

UINT GetMenuDefaultItem(HMENU handle, UINT byPosition, UINT flags) {
  const Menu* menu = LiveMenu(handle);
  if (menu == nullptr) return UINT(-1);
  const std::optional<std::size_t> index = DefaultIndex(*menu, flags);
  if (!index) return UINT(-1);
  const MenuItem& item = menu->items[*index];
  // A sub-menu's own default takes precedence, found by the same rules at each level. If it has
  // none, or its handle is stale, the answer falls back to this menu's item.
  if ((flags & GMDI_GOINTOPOPUPS) && item.subMenu != nullptr && IsMenu(item.subMenu)) {
    const UINT inner = GetMenuDefaultItem(item.subMenu, byPosition, flags);
    if (inner != UINT(-1)) return inner;
  }
  // With byPosition and GMDI_GOINTOPOPUPS together, a position that came from the recursion counts
  // within the sub-menu where the default was found, not within this menu.
  return byPosition ? UINT(*index) : item.id;
}

BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags) {
  // The window is only checked for existence; the change itself depends on the menu handle alone.
  if (W(hwnd) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Compared with -1 because the previous bits are 0 for an item that was not highlighted, which
  // is still a success.
  return ChangeState(menu, item, flags, MF_HILITE, flags) != DWORD(-1);
}
