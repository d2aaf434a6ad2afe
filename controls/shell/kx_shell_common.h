// The shell controls' shared vocabulary: item-ID lists (building, copying, comparing), asking
// folders for names and attributes, whether a folder item has children, details interfaces, file
// times, the shell's context menu, the view filter, the dummy icons and the shell library's entry
// points bound at start-up.
//
// Every list a routine here returns comes from ShellAllocator() and belongs to the caller, who
// gives it back with PidlFree.  Lists are byte runs (an item may start at any address); every
// routine reads item counts byte by byte.  Shell failures give empty answers (empty text, nil
// list, false), except ShellDesktopFolder, which raises the OLE error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/classes/lists/list.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/runtime/units.h"
#include "platform/os/files/file_time.h"
#include "platform/shims/shell/shell_interfaces.h"
#include "platform/shims/shell/shell_library.h"
#include "platform/user/windows/user_types.h"

using ItemIdList = ITEMIDLIST;
using PItemIdList = LPITEMIDLIST;

// What a view shows: bit 1 non-folders, 2 folders, 4 hidden items.
using ShellViewFilter = std::uint8_t;
inline constexpr ShellViewFilter svfNonFolders = 1, svfFolders = 2, svfHidden = 4;

// The shell's task allocator, fetched on first use (at start-up, on the interface thread) and kept
// until the unit's shut-down.
IMalloc* ShellAllocator();

// Item-ID lists; nil is accepted where the behaviour says so.
PItemIdList PidlNewEmpty();
// The item after `item`; nil for nil or for the terminator.
PItemIdList PidlNextItem(LPCITEMIDLIST item);
// The last non-empty item; the list itself when it is empty; nil for nil.
PItemIdList PidlLastItem(LPCITEMIDLIST list);
// 0 for nil; -1 for more than 260 items.
int PidlItemCount(LPCITEMIDLIST list);
// The items' bytes without the terminator; 0 for nil.
int PidlByteSize(LPCITEMIDLIST list);
PItemIdList PidlClone(LPCITEMIDLIST list);
// The first item alone; nil for nil or for an empty list.
PItemIdList PidlCloneFirst(LPCITEMIDLIST list);
// Without the last item (one item gives the empty list); nil for nil.
PItemIdList PidlCloneParent(LPCITEMIDLIST list);
// Both nil: nil; one nil: a copy of the other; else the items of both.
PItemIdList PidlJoin(LPCITEMIDLIST first, LPCITEMIDLIST second);
// The same pointer, or both with the same bytes.
bool PidlSame(LPCITEMIDLIST a, LPCITEMIDLIST b);
// True for a prefix of byte size 0, or when the list begins with the prefix's bytes.
bool PidlStartsWith(LPCITEMIDLIST prefix, LPCITEMIDLIST list);
void PidlFree(LPCITEMIDLIST list);
// The pointers of the TList's lists in an array from the allocator (nil for a nil TList); the
// lists are not copied.  Given back with ShellAllocator()->Free.
LPCITEMIDLIST* PidlListToArray(const TList* lists);

// The desktop folder; a failing SHGetDesktopFolder raises EOleSysError.
TInterfacePtr<IShellFolder> ShellDesktopFolder();
// The text of a name record; a STRRET_WSTR text is given back to the allocator.
std::u16string StrRetToText(STRRET& name, LPCITEMIDLIST item);
// GetDisplayNameOf with SHGDN_INFOLDER; empty when it fails.
std::u16string ShellItemName(IShellFolder* folder, LPCITEMIDLIST item);
// The file-system path of an absolute list; empty for nil or a virtual item.
std::u16string PidlFileSystemPath(LPCITEMIDLIST list);
bool PidlIsValid(LPCITEMIDLIST list);
// Whether the item has children the flags (SHCONTF_) would list.
bool ShellItemHasChildren(IShellFolder* parent, LPCITEMIDLIST absolute, DWORD enumFlags);
// The first of the folder's details interfaces that answers; E_NOINTERFACE when none does.
HRESULT ShellDetailsSource(IShellFolder* folder, LPCITEMIDLIST item, TInterfacePtr<IShellDetails>& details);
// The local date and time of a UTC file time, to the DOS time's two seconds; -1 outside the DOS
// range (before 1980, after 2107).
TDateTime ShellFileTimeToDateTime(const FILETIME& time);
// Shows the folder's context menu for the items (relative lists) at the screen point and runs
// the command chosen.  Nothing happens for a nil folder or no items.
void ShellContextMenuShow(HWND owner, IShellFolder* folder, const TList* items, TPoint point);
bool ShellItemPassesFilter(ShellViewFilter filter, SFGAOF attributes);
DWORD ShellFilterToEnumFlags(ShellViewFilter filter);
// The display text of an absolute list: for parsing its path, or the in-folder names from the
// desktop joined with "\"; otherwise the plain name of its last item.
std::u16string PidlDisplayText(LPCITEMIDLIST list, bool forParsing);

// The system icon indexes of a plain file, a folder and an open folder, each looked up once.
int DummyFileIconIndex();
int DummyFolderIconIndex();
int DummyOpenFolderIconIndex();

// The shell library's entry points bound at the unit's start-up; each may be nil.
struct TkxShell32EntryPoints {
  SHGetFolderLocationProc SHGetFolderLocation = nullptr;
  SHChangeNotifyRegisterProc SHChangeNotifyRegister = nullptr;
  SHChangeNotifyDeregisterProc SHChangeNotifyDeregister = nullptr;
  SHGetPathFromIDListAProc SHGetPathFromIDListA = nullptr;
  SHGetPathFromIDListWProc SHGetPathFromIDListW = nullptr;
};
const TkxShell32EntryPoints& Shell32EntryPoints();

// The unit: OLE set up, the shell library loaded and its entry points bound; undone at shut-down.
extern const Unit kxShellCommonUnit;
