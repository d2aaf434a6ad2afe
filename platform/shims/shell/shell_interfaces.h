// The shell namespace's interfaces, on the class library's reference-counted IInterface in the
// manner of ole_interfaces.h: IMalloc (the task allocator), IEnumIDList, IShellFolder,
// IShellFolder2, IShellDetails, IContextMenu, IContextMenu2 and IQueryInfo.
//
// Interfaces handed out travel in a TInterfacePtr<I>& out-parameter.  The calls that take an
// interface identifier (BindToObject, CreateViewObject, GetUIObjectOf) answer the object as an
// IInterface, which the caller turns into the interface it asked for with Supports<I>; an object
// that offers none answers E_NOINTERFACE.  Item-ID lists handed out belong to the caller (give
// them back with the allocator's Free); lists handed in are borrowed.  Names are UTF-16.
//
// This platform's folders offer neither IShellFolder2 nor IShellDetails; the two are declared for
// callers that ask whether a folder has them.
#pragma once

#include <cstddef>

#include "platform/classes/components/interface.h"
#include "platform/shims/shell/shell_types.h"

class IMalloc : public IInterface {
 public:
  virtual void* Alloc(std::size_t size) = 0;
  virtual void* Realloc(void* block, std::size_t size) = 0;
  virtual void Free(void* block) = 0;
  // The size of a block, or (std::size_t)-1 for null.
  virtual std::size_t GetSize(void* block) = 0;

 protected:
  ~IMalloc() = default;
};

class IEnumIDList : public IInterface {
 public:
  // Up to `count` child items (relative lists) from the current position; *fetched is how many.
  // S_OK when `count` came, else S_FALSE.
  virtual HRESULT Next(ULONG count, LPITEMIDLIST* items, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(TInterfacePtr<IEnumIDList>& clone) = 0;

 protected:
  ~IEnumIDList() = default;
};

class IShellFolder : public IInterface {
 public:
  // The list of the item a display name names, relative to this folder; `*attributes` (when
  // given) goes in as the SFGAO_ bits asked for and comes back as those the item has.
  virtual HRESULT ParseDisplayName(HWND owner, void* bindContext, const char16_t* displayName, ULONG* eaten,
                                   LPITEMIDLIST* item, ULONG* attributes) = 0;
  // The children that pass the SHCONTF_ flags; S_FALSE (and no enumerator) when there are none
  // to list because the folder cannot be read.
  virtual HRESULT EnumObjects(HWND owner, DWORD flags, TInterfacePtr<IEnumIDList>& enumerator) = 0;
  // The folder of a descendant (a relative list of one or more items).
  virtual HRESULT BindToObject(LPCITEMIDLIST item, void* bindContext, const IID& iid,
                               TInterfacePtr<IInterface>& object) = 0;
  virtual HRESULT BindToStorage(LPCITEMIDLIST item, void* bindContext, const IID& iid,
                                TInterfacePtr<IInterface>& object) = 0;
  // The HRESULT's low word: negative, zero or positive as item 1 sorts before, with or after item 2.
  virtual HRESULT CompareIDs(LPARAM column, LPCITEMIDLIST item1, LPCITEMIDLIST item2) = 0;
  virtual HRESULT CreateViewObject(HWND owner, const IID& iid, TInterfacePtr<IInterface>& object) = 0;
  // `*attributes` goes in as the bits asked for and comes back as those every item has.
  virtual HRESULT GetAttributesOf(UINT count, const LPCITEMIDLIST* items, ULONG* attributes) = 0;
  virtual HRESULT GetUIObjectOf(HWND owner, UINT count, const LPCITEMIDLIST* items, const IID& iid,
                                UINT* reserved, TInterfacePtr<IInterface>& object) = 0;
  virtual HRESULT GetDisplayNameOf(LPCITEMIDLIST item, DWORD flags, STRRET* name) = 0;
  // Renames a child; `*newItem` (when given) becomes its new relative list.
  virtual HRESULT SetNameOf(HWND owner, LPCITEMIDLIST item, const char16_t* name, DWORD flags,
                            LPITEMIDLIST* newItem) = 0;

 protected:
  ~IShellFolder() = default;
};

struct SHELLDETAILS {
  int fmt;
  int cxChar;
  STRRET str;
};

class IShellDetails : public IInterface {
 public:
  virtual HRESULT GetDetailsOf(LPCITEMIDLIST item, UINT column, SHELLDETAILS* details) = 0;
  virtual HRESULT ColumnClick(UINT column) = 0;

 protected:
  ~IShellDetails() = default;
};

class IShellFolder2 : public IShellFolder {
 public:
  virtual HRESULT GetDefaultColumn(DWORD reserved, ULONG* sort, ULONG* display) = 0;
  virtual HRESULT GetDefaultColumnState(UINT column, DWORD* flags) = 0;
  virtual HRESULT GetDetailsOf(LPCITEMIDLIST item, UINT column, SHELLDETAILS* details) = 0;

 protected:
  ~IShellFolder2() = default;
};

class IContextMenu : public IInterface {
 public:
  // Adds the commands to `menu` from position `index` on, numbered from `firstCommand` up to
  // `lastCommand`; the HRESULT's low word is the highest offset used plus one.
  virtual HRESULT QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT lastCommand, UINT flags) = 0;
  virtual HRESULT InvokeCommand(const CMINVOKECOMMANDINFO* info) = 0;
  virtual HRESULT GetCommandString(UINT_PTR command, UINT type, UINT* reserved, char* name, UINT size) = 0;

 protected:
  ~IContextMenu() = default;
};

class IContextMenu2 : public IContextMenu {
 public:
  // WM_INITMENUPOPUP, WM_DRAWITEM and WM_MEASUREITEM of the menu while it is shown.
  virtual HRESULT HandleMenuMsg(UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~IContextMenu2() = default;
};

class IQueryInfo : public IInterface {
 public:
  // The tip text, from the task allocator.
  virtual HRESULT GetInfoTip(DWORD flags, char16_t** tip) = 0;
  virtual HRESULT GetInfoFlags(DWORD* flags) = 0;

 protected:
  ~IQueryInfo() = default;
};
