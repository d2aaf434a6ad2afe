// A folder for the shell tests that passes every IShellFolder call to a real folder; a test's
// folder derives from it and overrides only the calls it changes.  Interface is IShellFolder or
// IShellFolder2 (whose own calls the deriving folder answers).
#pragma once

#include "platform/shims/ole/ole_interfaces.h"
#include "platform/shims/shell/shell_interfaces.h"

template <class Interface>
class TForwardingShellFolder : public TOleInterfacedObject<Interface> {
 public:
  explicit TForwardingShellFolder(IShellFolder* real) : real_(real) {}

  HRESULT ParseDisplayName(HWND w, void* b, const char16_t* n, ULONG* e, LPITEMIDLIST* i, ULONG* a) override {
    return real_->ParseDisplayName(w, b, n, e, i, a);
  }
  HRESULT EnumObjects(HWND w, DWORD flags, TInterfacePtr<IEnumIDList>& enumerator) override {
    return real_->EnumObjects(w, flags, enumerator);
  }
  HRESULT BindToObject(LPCITEMIDLIST i, void* b, const IID& iid, TInterfacePtr<IInterface>& o) override {
    return real_->BindToObject(i, b, iid, o);
  }
  HRESULT BindToStorage(LPCITEMIDLIST i, void* b, const IID& iid, TInterfacePtr<IInterface>& o) override {
    return real_->BindToStorage(i, b, iid, o);
  }
  HRESULT CompareIDs(LPARAM c, LPCITEMIDLIST a, LPCITEMIDLIST b) override { return real_->CompareIDs(c, a, b); }
  HRESULT CreateViewObject(HWND w, const IID& iid, TInterfacePtr<IInterface>& o) override {
    return real_->CreateViewObject(w, iid, o);
  }
  HRESULT GetAttributesOf(UINT n, const LPCITEMIDLIST* i, ULONG* a) override { return real_->GetAttributesOf(n, i, a); }
  HRESULT GetUIObjectOf(HWND w, UINT n, const LPCITEMIDLIST* i, const IID& iid, UINT* r,
                        TInterfacePtr<IInterface>& o) override {
    return real_->GetUIObjectOf(w, n, i, iid, r, o);
  }
  HRESULT GetDisplayNameOf(LPCITEMIDLIST item, DWORD flags, STRRET* name) override {
    return real_->GetDisplayNameOf(item, flags, name);
  }
  HRESULT SetNameOf(HWND w, LPCITEMIDLIST i, const char16_t* n, DWORD f, LPITEMIDLIST* o) override {
    return real_->SetNameOf(w, i, n, f, o);
  }

 protected:
  IShellFolder* Real() const { return real_.get(); }

 private:
  TInterfacePtr<IShellFolder> real_;
};
