// The lookup of a text editor (unit kxTextEdit): the properties' LookupItems, which item is current,
// finding an item from typed text (incremental search) and moving through the items by key or
// wheel.  The editor talks to it only through IkxTextEditLookupData; keys are integer variants
// holding an item index, -1 for none.
//
// Drop-down editors show the items in a list box in their popup: a lookup whose GetListBoxClass
// names a class makes that list on InitializeVisualArea, keeps its item count, highlight and
// bounds, and while it is shown Go moves only the highlight.  The text editor names none, and
// without a list every operation takes its no-list branch: the current key moves at once, the
// visual area has no size and the mouse is never over it.  The list belongs to the popup that
// parents it; the lookup never frees it and forgets it when the popup frees it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/foundation/classes/kx_interfaced_persistent.h"
#include "platform/core/runtime/types.h"
#include "platform/core/variant/variant.h"
#include "platform/gdi/objects/geometry.h"

class TComponent;
class TObject;
class TWinControl;
class TkxCustomEdit;
class TkxCustomEditListBox;
class TkxCustomTextEditProperties;

using TkxLookupNotifyEvent = std::function<void(TObject* Sender)>;
// Makes a list box owned by AOwner.
using TkxEditListBoxClass = TkxCustomEditListBox* (*)(TComponent* AOwner);

// Directions of Go.
enum TkxLookupGoDirection : Integer { lgFirst, lgLast, lgNext, lgPrevious, lgPageUp, lgPageDown };

// Identifier {F49C5F08-7758-4362-A360-1DF02354E708}.
class IkxTextEditLookupData : public IInterface {
 public:
  // Whether the visual area may take NewSize (which the lookup may adjust) within the limits.
  virtual bool CanResizeVisualArea(TSize& NewSize, Integer MaxHeight, Integer MaxWidth) = 0;
  // The list's highlight follows the current key (not while the editor asks for editing).
  virtual void SyncListToCurrentKey() = 0;
  virtual TObject* GetObject() = 0;
  virtual void ListClosed() = 0;
  virtual void ListOpened(const std::string& AFindText) = 0;
  virtual bool ContainsText(const std::string& AText) = 0;
  // The list box; null without one.
  virtual TWinControl* GetList() = 0;
  virtual void GetCurrentKey(Variant& Key) = 0;
  // Item Key's text; empty outside the items.
  virtual void GetDisplayText(const Variant& Key, std::string& Text) = 0;
  virtual TkxLookupNotifyEvent GetOnCurrentKeyChanged() = 0;
  virtual TkxLookupNotifyEvent GetOnSelectItem() = 0;
  virtual TSize GetVisualAreaPreferredSize() = 0;
  virtual void Go(TkxLookupGoDirection ADirection, bool ACircular) = 0;
  virtual void InitializeVisualArea(TWinControl* AParent) = 0;
  virtual bool IsEmpty() = 0;
  virtual bool IsMouseOverList(const TPoint& ScreenPoint) = 0;
  // The first item from the start (or after the current one) that begins with AText, ignoring
  // case: AText takes the item's own letters, ATail the rest of the item.
  virtual bool Locate(std::string& AText, std::string& ATail, bool AFromCurrent) = 0;
  virtual void SetVisualAreaBounds(const TRect& Bounds) = 0;
  virtual void UpdateList() = 0;
  // Confirms the highlighted item.
  virtual void SelectItem() = 0;
  virtual void SetCurrentKey(const Variant& Key) = 0;
  virtual void SetOnCurrentKeyChanged(TkxLookupNotifyEvent Value) = 0;
  virtual void SetOnSelectItem(TkxLookupNotifyEvent Value) = 0;
  // The current key follows the editor's text (the text is not changed).
  virtual void SyncFromText() = 0;

 protected:
  ~IkxTextEditLookupData() = default;
};

// What a lookup tells the editor that owns it: while a text it selected is applied, the editor
// does not synchronise the lookup from its text again.
class IkxLookupOwner {
 public:
  virtual void SetIncrementalSearchTyping(bool Value) = 0;

 protected:
  ~IkxLookupOwner() = default;
};

class TkxCustomTextEditLookupData : public TkxInterfacedPersistent, public IkxTextEditLookupData {
  PR_CLASS(TkxCustomTextEditLookupData, TkxInterfacedPersistent)

 public:
  // AOwner: the editor.
  explicit TkxCustomTextEditLookupData(TPersistent* AOwner);
  ~TkxCustomTextEditLookupData() override;

  Integer _AddRef() override { return TkxInterfacedPersistent::_AddRef(); }
  Integer _Release() override { return TkxInterfacedPersistent::_Release(); }

  // --- The items ---
  virtual void GetItem(Integer AIndex, std::string& Text);
  virtual Integer GetItemCount();
  // The list box class; null: no list.
  virtual TkxEditListBoxClass GetListBoxClass() { return nullptr; }
  // The highlight follows the list's ItemIndex (the list's item-selected handler).
  virtual void SyncItemIndexFromList();
  // The list's item count follows GetItemCount.
  virtual void UpdateListItemCount();
  // Makes the list when there is none and a class is named, then sets it up on AParent: the
  // editor style's colour and font, the item count, the highlight; then follows the text.
  virtual void CreateListBox(TWinControl* AParent);
  virtual void RefreshList() { UpdateListItemCount(); }
  // AExact with the properties' exact lookup: a whole item, else a prefix as Locate.  Not found:
  // the current key is reset in free text always, in tesListAssisted for an exact search or an
  // empty text, in tesListOnly for an exact search.
  virtual bool LocateText(std::string& AText, std::string& ATail, bool AFromCurrent, bool AExact);
  // The first index whose item equals AText ignoring case; -1 when none.
  Integer FindItem(const std::string& AText);
  // -1 up to the last index; other values are ignored.
  void SetCurrentIndex(Integer AIndex);
  // The highlighted index; -1 up to the last index.
  void SetListItemIndex(Integer AIndex);
  void DoSelectItem();
  Integer CurrentIndex() const { return currentKey_; }
  Integer ItemIndex() const { return itemIndex_; }
  TkxCustomEdit* GetEdit() const;
  TkxCustomTextEditProperties* GetActiveProperties() const;

  // --- IkxTextEditLookupData ---
  bool CanResizeVisualArea(TSize&, Integer, Integer) override { return true; }
  void SyncListToCurrentKey() override;
  TObject* GetObject() override { return this; }
  void ListClosed() override {}
  void ListOpened(const std::string&) override {}
  bool ContainsText(const std::string& AText) override { return FindItem(AText) != -1; }
  TWinControl* GetList() override;
  void GetCurrentKey(Variant& Key) override { Key = Variant(currentKey_); }
  void GetDisplayText(const Variant& Key, std::string& Text) override;
  TkxLookupNotifyEvent GetOnCurrentKeyChanged() override { return OnCurrentKeyChanged; }
  TkxLookupNotifyEvent GetOnSelectItem() override { return OnSelectItem; }
  TSize GetVisualAreaPreferredSize() override { return TSize{0, 0}; }
  void Go(TkxLookupGoDirection ADirection, bool ACircular) override;
  void InitializeVisualArea(TWinControl* AParent) override { CreateListBox(AParent); }
  bool IsEmpty() override { return GetItemCount() == 0; }
  bool IsMouseOverList(const TPoint& ScreenPoint) override;
  bool Locate(std::string& AText, std::string& ATail, bool AFromCurrent) override {
    return LocateText(AText, ATail, AFromCurrent, false);
  }
  void SetVisualAreaBounds(const TRect& Bounds) override;
  void UpdateList() override { RefreshList(); }
  void SelectItem() override;
  void SetCurrentKey(const Variant& Key) override;
  void SetOnCurrentKeyChanged(TkxLookupNotifyEvent Value) override { OnCurrentKeyChanged = std::move(Value); }
  void SetOnSelectItem(TkxLookupNotifyEvent Value) override { OnSelectItem = std::move(Value); }
  void SyncFromText() override;

  // Kept and answered; the lookup itself does not fire it.
  TkxLookupNotifyEvent OnCurrentKeyChanged;
  // An item was selected (the text editor applies it).
  TkxLookupNotifyEvent OnSelectItem;

 private:
  bool IsOwnerRequestingEditing() const;
  bool OwnerAgreesToEdit() const;
  std::string OwnerText() const;
  TkxCustomEditListBox* List() const;
  bool IsListVisible() const;

  class TListWatch;
  Integer currentKey_ = -1;
  Integer itemIndex_ = -1;
  // Holds the list and forgets it when its owner frees it.
  std::unique_ptr<TListWatch> listWatch_;
};
