// The records, flags and identifiers of the shell namespace: item-ID lists, name records (STRRET),
// the attribute (SFGAO_), enumeration (SHCONTF_), naming (SHGDN_) and special-folder (CSIDL_)
// numbers, context-menu records and change notifications.
//
// An item-ID list is a run of items, each a 16-bit little-endian byte count (the two count bytes
// included) and that many bytes less two of data, ended by a 16-bit zero.  Lists and the texts of
// STRRET_WSTR records that the shell hands out come from its task allocator (SHGetMalloc,
// shell_namespace.h) and are given back to it by the receiver.
#pragma once

#include <cstdint>

#include "platform/shims/ole/ole_types.h"
#include "platform/user/windows/user_types.h"

struct SHITEMID {
  std::uint16_t cb;    // the item's size in bytes, these two included; 0 ends the list
  std::uint8_t abID[1];
};
struct ITEMIDLIST {
  SHITEMID mkid;
};
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

using SFGAOF = ULONG;
inline constexpr SFGAOF SFGAO_CANCOPY = 0x1, SFGAO_CANMOVE = 0x2, SFGAO_CANLINK = 0x4, SFGAO_CANRENAME = 0x10,
                        SFGAO_CANDELETE = 0x20, SFGAO_HASPROPSHEET = 0x40, SFGAO_DROPTARGET = 0x100,
                        SFGAO_LINK = 0x10000, SFGAO_SHARE = 0x20000, SFGAO_READONLY = 0x40000,
                        SFGAO_HIDDEN = 0x80000, SFGAO_FILESYSANCESTOR = 0x10000000, SFGAO_FOLDER = 0x20000000,
                        SFGAO_FILESYSTEM = 0x40000000, SFGAO_HASSUBFOLDER = 0x80000000,
                        SFGAO_REMOVABLE = 0x2000000, SFGAO_COMPRESSED = 0x4000000, SFGAO_BROWSABLE = 0x8000000,
                        SFGAO_NONENUMERATED = 0x100000, SFGAO_NEWCONTENT = 0x200000, SFGAO_GHOSTED = 0x8000,
                        SFGAO_VALIDATE = 0x1000000;

inline constexpr DWORD SHCONTF_FOLDERS = 32, SHCONTF_NONFOLDERS = 64, SHCONTF_INCLUDEHIDDEN = 128;

inline constexpr DWORD SHGDN_NORMAL = 0, SHGDN_INFOLDER = 1, SHGDN_FOREDITING = 0x1000,
                       SHGDN_FORADDRESSBAR = 0x4000, SHGDN_FORPARSING = 0x8000;

inline constexpr UINT STRRET_WSTR = 0, STRRET_OFFSET = 1, STRRET_CSTR = 2;
struct STRRET {
  UINT uType;
  union {
    char16_t* pOleStr;   // STRRET_WSTR: from the task allocator, freed by the receiver
    UINT uOffset;        // STRRET_OFFSET: ANSI text at this offset into the item
    char cStr[260];      // STRRET_CSTR: ANSI text up to its zero
  };
};

// Special folders (SHGetSpecialFolderLocation).
inline constexpr int CSIDL_DESKTOP = 0, CSIDL_INTERNET = 1, CSIDL_PROGRAMS = 2, CSIDL_CONTROLS = 3,
                     CSIDL_PRINTERS = 4, CSIDL_PERSONAL = 5, CSIDL_FAVORITES = 6, CSIDL_STARTUP = 7,
                     CSIDL_RECENT = 8, CSIDL_SENDTO = 9, CSIDL_BITBUCKET = 10, CSIDL_STARTMENU = 11,
                     CSIDL_MYDOCUMENTS = 12, CSIDL_MYMUSIC = 13, CSIDL_MYVIDEO = 14, CSIDL_DESKTOPDIRECTORY = 16,
                     CSIDL_DRIVES = 17, CSIDL_NETWORK = 18, CSIDL_NETHOOD = 19, CSIDL_FONTS = 20,
                     CSIDL_TEMPLATES = 21, CSIDL_APPDATA = 26, CSIDL_LOCAL_APPDATA = 28, CSIDL_HISTORY = 34,
                     CSIDL_PROGRAM_FILES = 38, CSIDL_MYPICTURES = 39, CSIDL_PROFILE = 40,
                     CSIDL_COMMON_DOCUMENTS = 46;

// SHGetFileInfoA flags beyond the icon ones of shell_icons.h.
inline constexpr UINT SHGFI_ICON = 0x100, SHGFI_DISPLAYNAME = 0x200, SHGFI_TYPENAME = 0x400,
                      SHGFI_ATTRIBUTES = 0x800, SHGFI_OPENICON = 0x2, SHGFI_SHELLICONSIZE = 0x4,
                      SHGFI_PIDL = 0x8, SHGFI_USEFILEATTRIBUTES = 0x10, SHGFI_LINKOVERLAY = 0x8000,
                      SHGFI_SELECTED = 0x10000, SHGFI_ATTR_SPECIFIED = 0x20000, SHGFI_OVERLAYINDEX = 0x40;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1, FILE_ATTRIBUTE_HIDDEN = 0x2, FILE_ATTRIBUTE_DIRECTORY = 0x10,
                       FILE_ATTRIBUTE_NORMAL = 0x80;

// Context menus.
inline constexpr UINT CMF_NORMAL = 0, CMF_DEFAULTONLY = 1, CMF_EXPLORE = 4, CMF_CANRENAME = 0x10;
inline constexpr UINT GCS_VERBA = 0, GCS_HELPTEXTA = 1, GCS_VALIDATEA = 2;
struct CMINVOKECOMMANDINFO {
  DWORD cbSize;          // 36, as the 32-bit record
  DWORD fMask;
  HWND hwnd;
  const char* lpVerb;    // a verb text, or a command offset in its low word (MAKEINTRESOURCE)
  const char* lpParameters;
  const char* lpDirectory;
  int nShow;
  DWORD dwHotKey;
  HANDLE hIcon;
};

// IQueryInfo::GetInfoTip flags.
inline constexpr DWORD QITIPF_DEFAULT = 0;

// Change notification: events (SHCNE_), what the items are (SHCNF_) and the registration sources
// (SHCNRF_).
inline constexpr LONG SHCNE_RENAMEITEM = 0x1, SHCNE_CREATE = 0x2, SHCNE_DELETE = 0x4, SHCNE_MKDIR = 0x8,
                      SHCNE_RMDIR = 0x10, SHCNE_ATTRIBUTES = 0x800, SHCNE_UPDATEDIR = 0x1000,
                      SHCNE_UPDATEITEM = 0x2000, SHCNE_RENAMEFOLDER = 0x20000, SHCNE_ALLEVENTS = 0x7FFFFFFF;
inline constexpr UINT SHCNF_IDLIST = 0;
inline constexpr int SHCNRF_InterruptLevel = 0x1, SHCNRF_ShellLevel = 0x2, SHCNRF_RecursiveInterrupt = 0x1000,
                     SHCNRF_NewDelivery = 0x8000;
struct SHChangeNotifyEntry {
  LPCITEMIDLIST pidl;
  BOOL fRecursive;
};

// Interface identifiers the shell's callers pass.
inline constexpr IID IID_IShellFolder{0x000214E6, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IContextMenu{0x000214E4, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IContextMenu2{0x000214F4, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IShellDetails{0x000214EC, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IQueryInfo{0x00021500, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDropTarget{0x00000122, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDataObject{0x0000010E, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

inline constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002);
