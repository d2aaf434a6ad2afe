// TCustomListView: a list of items over the SysListView32 window class, in owner-data mode (the
// only mode built here: OwnerData is always on).  The list holds a count of items (Items()->Count);
// whenever the window needs an item's caption, image, sub items or cut and overlay states, the list
// fills one TListItem for that index through OwnerDataFetch, whose base runs OnData.  The window
// asks once per column; the requests for one row that follow each other with no other message to
// the list between them (a row painted, or LVM_GETITEMA then LVM_GETITEMTEXTA) are answered from
// one fetch, so a row is fetched once per paint.  The window keeps the selection, focus and drop
// highlight.
//
// Columns (report style) are the list's own records, put into the window when it is made and on
// every change outside a BeginUpdate / EndUpdate pair (then once at the end).  ViewStyle, IconOptions
// (AutoArrange), ShowColumnHeaders, ColumnClick, MultiSelect, HideSelection and ReadOnly become the
// window's styles.  The window's notifications become the virtual operations: LVN_ITEMCHANGED ->
// Change (OnChange) and, for a selection change, OnSelectItem; LVN_BEGINLABELEDIT -> CanEdit
// (OnEditing; never with ReadOnly); LVN_ENDLABELEDIT with a text -> Edit (OnEdited may change the
// text); LVN_COLUMNCLICK -> ColumnClick (OnColumnClick); NM_DBLCLK -> DblClick; WM_CONTEXTMENU ->
// DoContextPopup.  Descendants see every notification first through CNNotify.
#pragma once

#include <memory>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/classes/lists/string_list.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/controls/win_control.h"
#include "platform/window_classes/common_controls/list_view_window.h"

class TCustomListView;

PR_ENUM(TViewStyle, vsIcon, vsSmallIcon, vsList, vsReport)
PR_ENUM(TItemChange, ctText, ctImage, ctState)

// One item as the list asks for it: filled by OwnerDataFetch for one index, then read.
class TListItem : public TPersistent {
  PR_CLASS(TListItem, TPersistent)

 public:
  TListItem(TCustomListView* AOwner, int AIndex);

  TCustomListView* ListView() const { return owner_; }
  int Index() const { return index_; }
  AnsiString Caption;
  int ImageIndex = -1;
  int OverlayIndex = -1;
  bool Cut = false;
  TStringList* SubItems() const { return subItems_.get(); }

  // The window's states of the item.
  bool Selected() const;
  void SetSelected(bool Value);
  bool Focused() const;
  void SetFocused(bool Value);
  bool DropTarget() const;
  void SetDropTarget(bool Value);
  void MakeVisible(bool PartialOK);
  bool EditCaption();
  // The item's cell, icon or label (LVIR_) in client coordinates; empty when the index is not held.
  TRect DisplayRect(int Code) const;
  void Update();

 private:
  friend class TCustomListView;
  void Reset(int AIndex);

  TCustomListView* owner_;
  int index_;
  std::unique_ptr<TStringList> subItems_;
};

// The item count of an owner-data list; Item(i) is the list's one fetched item for index i.
class TListItems {
 public:
  explicit TListItems(TCustomListView* AOwner) : owner_(AOwner) {}
  int Count() const { return count_; }
  void SetCount(int Value);
  TListItem* Item(int Index) const;
  void Clear() { SetCount(0); }
  void BeginUpdate();
  void EndUpdate();

 private:
  TCustomListView* owner_;
  int count_ = 0;
  int updateCount_ = 0;
};

class TListColumn {
 public:
  AnsiString Caption;
  int Width = 50;
  TAlignment Alignment = taLeftJustify;
  int ImageIndex = -1;
};

class TListColumns {
 public:
  explicit TListColumns(TCustomListView* AOwner) : owner_(AOwner) {}
  int Count() const { return int(columns_.size()); }
  TListColumn* Items(int Index) const { return columns_[std::size_t(Index)].get(); }
  TListColumn* Add();
  void Clear();
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  // Puts changed columns into the window (outside an update).
  void Changed();

 private:
  TCustomListView* owner_;
  std::vector<std::unique_ptr<TListColumn>> columns_;
  int updateCount_ = 0;
};

PR_ENUM(TIconArrangement, iaTop, iaLeft)

class TIconOptions : public TPersistent {
  PR_CLASS(TIconOptions, TPersistent)

 public:
  explicit TIconOptions(TCustomListView* AOwner) : owner_(AOwner) {}
  bool AutoArrange() const { return autoArrange_; }
  void SetAutoArrange(bool Value);
  TIconArrangement Arrangement() const { return arrangement_; }
  void SetArrangement(TIconArrangement Value) { arrangement_ = Value; }

 private:
  TCustomListView* owner_;
  bool autoArrange_ = false;
  TIconArrangement arrangement_ = iaTop;
};

using TLVOwnerDataEvent = Event<void(TObject* Sender, TListItem* Item)>;
using TLVChangeEvent = Event<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVSelectItemEvent = Event<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVEditingEvent = Event<void(TObject* Sender, TListItem* Item, bool& AllowEdit)>;
using TLVEditedEvent = Event<void(TObject* Sender, TListItem* Item, AnsiString& S)>;
using TLVColumnClickEvent = Event<void(TObject* Sender, TListColumn* Column)>;

class TCustomListView : public TWinControl {
  PR_CLASS(TCustomListView, TWinControl)

 public:
  explicit TCustomListView(TComponent* AOwner);
  ~TCustomListView() override;

  TListItems* Items() const { return items_.get(); }
  TListColumns* Columns() const { return columns_.get(); }
  TIconOptions* IconOptions() const { return iconOptions_.get(); }
  bool OwnerData() const { return true; }

  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle Value);
  bool ShowColumnHeaders() const { return !HasStyle(LVS_NOCOLUMNHEADER); }
  void SetShowColumnHeaders(bool Value) { SetStyleBit(LVS_NOCOLUMNHEADER, !Value); }
  bool ColumnClick() const { return !HasStyle(LVS_NOSORTHEADER); }
  void SetColumnClick(bool Value) { SetStyleBit(LVS_NOSORTHEADER, !Value); }
  bool MultiSelect() const { return !HasStyle(LVS_SINGLESEL); }
  void SetMultiSelect(bool Value) { SetStyleBit(LVS_SINGLESEL, !Value); }
  bool HideSelection() const { return !HasStyle(LVS_SHOWSELALWAYS); }
  void SetHideSelection(bool Value) { SetStyleBit(LVS_SHOWSELALWAYS, !Value); }
  bool ReadOnly() const { return !HasStyle(LVS_EDITLABELS); }
  void SetReadOnly(bool Value) { SetStyleBit(LVS_EDITLABELS, !Value); }
  TCustomImageList* SmallImages() const { return smallImages_; }
  void SetSmallImages(TCustomImageList* Value);
  TCustomImageList* LargeImages() const { return largeImages_; }
  void SetLargeImages(TCustomImageList* Value);

  // The first selected item (nil for none); selecting one item deselects the others.
  TListItem* Selected() const;
  void SetSelected(TListItem* Value);
  int SelCount() const;
  TListItem* ItemFocused() const;
  void SetItemFocused(TListItem* Value);
  // The next item after `StartItem` (nil: from the start) with the LVNI_ states; nil for none.
  TListItem* GetNextItem(TListItem* StartItem, UINT States) const;
  TListItem* GetItemAt(int X, int Y) const;
  TListItem* DropTarget() const;
  bool IsEditing() const;

  TLVOwnerDataEvent OnData;
  TLVChangeEvent OnChange;
  TLVSelectItemEvent OnSelectItem;
  TLVEditingEvent OnEditing;
  TLVEditedEvent OnEdited;
  TLVColumnClickEvent OnColumnClick;

  void Dispatch(TMessage& Message) override;
  void WndProc(TMessage& Message) override;
  LRESULT Send(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0) const;

 protected:
  // Fills the item for its index; the base runs OnData.  Answers whether it was filled.
  virtual bool OwnerDataFetch(TListItem* Item);
  virtual void Change(TListItem* Item, TItemChange Change);
  virtual bool CanEdit(TListItem* Item);
  virtual void Edit(const LVITEMA& Item);
  virtual void ColumnClick(TListColumn* Column);
  // After ViewStyle changed.
  virtual void ViewStyleChanged() {}
  // WM_NOTIFY from the window; descendants handle the codes they want first.
  virtual void CNNotify(TMessage& Message);
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;

 private:
  friend class TListItem;
  friend class TListItems;
  friend class TListColumns;
  friend class TIconOptions;
  bool HasStyle(DWORD Bit) const { return (styleBits_ & Bit) != 0; }
  void SetStyleBit(DWORD Bit, bool On);
  void ApplyStyle();
  void PutColumns();
  // The one fetched item for an index (refilled on every call); nil for an index not held.
  TListItem* Fetch(int Index) const;
  void AnswerDisplayInfo(NMLVDISPINFOA& Info);
  void ItemChanged(const NMLISTVIEW& Info);

  std::unique_ptr<TListItems> items_;
  std::unique_ptr<TListColumns> columns_;
  std::unique_ptr<TIconOptions> iconOptions_;
  std::unique_ptr<TListItem> fetched_;
  int displayed_ = -1;   // the index fetched_ answers display requests for; -1 none
  TViewStyle viewStyle_ = vsIcon;
  DWORD styleBits_ = LVS_EDITLABELS | LVS_SHOWSELALWAYS;
  TCustomImageList* smallImages_ = nullptr;
  TCustomImageList* largeImages_ = nullptr;
};
