// The toolbar framework's item model: every button, menu entry, separator and embedded control is
// an item, and items form a tree (each owns its ordered subitems; a toolbar's or popup menu's
// invisible root item holds the top level).  Items know no windows: whatever shows them is a view
// (views/rp_tb_view.h) that registers a change handler with the item whose subitems it shows, and
// every change reaches the views through that handler:
//   icAdded / icRemoving      a subitem was inserted at Index / the one at Index is about to leave
//   icRelinked                LinkSubitems changed (views show another item's subitems)
//   icBeginUpdate/EndUpdate   a batch of list changes begins / ends
//   icRepaint                 Item looks different; icRepaintAndResize: it needs a new layout too
//   icSubmenuImages           SubMenuImages changed
// Handlers are counted: adding one twice needs two removals.  A handler may remove itself or others
// while it is called; no other handler is skipped for it.
//
// Options inherit down the tree (EffectiveOptions = the parent's without tboDefault, less
// MaskOptions, plus Options); checking an item of a radio group (GroupIndex <> 0) unchecks its
// siblings of that group.  Destroying an item frees its subitems (last first) and takes it out of
// its parent.  Index errors and double insertion raise ETBItemError (65090, 65091) and leave the
// list as it was.  The subitem list holds each child once, none nil, each with its parent link back
// to this item: checked (without NDEBUG) at the end of every insertion and removal.
//
// Clicks chosen in a menu run later: PostClick queues them on the thread's click queue
// (rp_tb_click_queue.h), which calls Click from the ordinary message loop; a queued item that is
// freed meanwhile is not called.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/component.h"
#include "platform/classes/components/event.h"
#include "platform/classes/type_info/enum_set.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/res_string.h"
#include "platform/ui/actions/action_link.h"
#include "platform/ui/actions/shortcuts.h"
#include "platform/ui/pictures/custom_image_list.h"

class TBasicAction;
class TControl;
class TCustomImageList;
class TrpTBCustomItem;
class TrpTBCustomItemActionLink;
class TrpTBImageChangeLink;
class TrpTBItemViewer;
class TrpTBPopupWindow;
class TrpTBView;
struct TMessage;
struct TrpTBPopupPositionRec;

PR_DECLARE_EXCEPTION(ETBItemError, Exception);

inline constexpr TResStringRec STBItemIndexOutOfRange = {65090, "Toolbar item index out of range"};
inline constexpr TResStringRec STBItemAlreadyInserted = {65091, "Toolbar item already inserted"};

PR_ENUM(TrpTBItemDisplayMode, nbdmDefault, nbdmTextOnly, nbdmTextOnlyInMenus, nbdmImageAndText)
PR_ENUM(TrpTBItemOption, tboDefault, tboDropdownArrow, tboImageAboveCaption, tboLongHintInMenuOnly, tboNoAutoHint,
        tboNoRotation, tboSameWidth, tboShowHint, tboToolbarStyle, tboToolbarSize)
using TrpTBItemOptions = TSet<TrpTBItemOption>;
PR_ENUM(TrpTBChangeKind, icAdded, icRemoving, icRelinked, icBeginUpdate, icEndUpdate, icRepaint, icRepaintAndResize,
        icSubmenuImages)

// Behaviour flags a class gives its items (bit values as the framework stores them).
using TrpTBItemStyle = Word;
inline constexpr TrpTBItemStyle tsSubmenu = 0x0001, tsSelectable = 0x0002, tsSeparator = 0x0004,
                                tsClickThrough = 0x0010, tsSplitButton = 0x0020, tsNoKeyOpen = 0x0040,
                                tsRedrawOnSelect = 0x0800, tsRedrawOnHover = 0x1000, tsStretch = 0x2000;

using TrpTBItemChangedProc =
    Event<void(TrpTBCustomItem* Sender, TrpTBChangeKind Kind, Integer Index, TrpTBCustomItem* Item)>;
using TrpTBPopupEvent = Event<void(TrpTBCustomItem* Sender, bool FromLink)>;
using TrpTBSelectEvent = Event<void(TrpTBCustomItem* Sender, TrpTBItemViewer* Viewer, bool Selecting)>;
// Makes the viewer an item shows itself through in a view.
using TrpTBItemViewerClass = TrpTBItemViewer* (*)(TrpTBView* View, TrpTBCustomItem* Item);
// Makes the window an item's popup shows in.
using TrpTBPopupWindowClass = TrpTBPopupWindow* (*)(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem,
                                                    bool ADesignMode);

class TrpTBCustomItem : public TComponent {
  PR_CLASS(TrpTBCustomItem, TComponent)

 public:
  explicit TrpTBCustomItem(TComponent* AOwner);
  ~TrpTBCustomItem() override;

  // --- subitems ---
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  TrpTBCustomItem* GetItem(Integer Index) const;
  TrpTBCustomItem* Parent() const { return parent_; }
  void Add(TrpTBCustomItem* Item);
  void InsertAt(Integer Index, TrpTBCustomItem* Item);
  void RemoveAt(Integer Index);
  void RemoveItem(TrpTBCustomItem* Item);
  Integer IndexOfItem(TrpTBCustomItem* Item) const;
  void MoveItem(Integer CurIndex, Integer NewIndex);
  void BeginSubitemsUpdate();
  void EndSubitemsUpdate();

  // --- change notification ---
  void AddChangeHandler(const TrpTBItemChangedProc& Handler);
  void RemoveChangeHandler(const TrpTBItemChangedProc& Handler);
  void NotifyViews(TrpTBChangeKind Kind, Integer Index, TrpTBCustomItem* Item);
  // Tells the parent's views that this item needs repainting (and a new layout when NeedResize).
  virtual void NotifyChange(bool NeedResize);

  // --- properties ---
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value);
  bool Checked() const { return checked_; }
  void SetChecked(bool Value);
  TrpTBItemDisplayMode DisplayMode() const { return displayMode_; }
  void SetDisplayMode(TrpTBItemDisplayMode Value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);
  Integer GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(Integer Value);
  Integer ImageIndex() const { return imageIndex_; }
  void SetImageIndex(Integer Value);
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* SubMenuImages() const { return subMenuImages_; }
  void SetSubMenuImages(TCustomImageList* Value);
  TrpTBCustomItem* LinkSubitems() const { return linkSubitems_; }
  void SetLinkSubitems(TrpTBCustomItem* Value);
  TrpTBItemOptions Options() const { return options_; }
  void SetOptions(TrpTBItemOptions Value);
  TrpTBItemOptions MaskOptions() const { return maskOptions_; }
  void SetMaskOptions(TrpTBItemOptions Value);
  bool InheritOptions() const { return inheritOptions_; }
  void SetInheritOptions(bool Value);
  TrpTBItemOptions EffectiveOptions() const { return effectiveOptions_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool Value);
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
  TrpTBCustomItemActionLink* ActionLink() const { return actionLink_.get(); }
  TrpTBItemStyle ItemStyle() const { return itemStyle_; }
  // Only on a root item: the toolbar or popup menu that owns it.
  TComponent* ParentComponent() const { return parentComponent_; }
  void SetRootParentComponent(TComponent* Value) { parentComponent_ = Value; }
  // The stored-tests of the published properties: a value the action link supplies (the link
  // reports the property linked) is left out of the stream.
  bool IsAutoCheckStored();
  bool IsCaptionStored();
  bool IsCheckedStored();
  bool IsEnabledStored();
  bool IsHelpContextStored();
  bool IsHintStored();
  bool IsImageIndexStored();
  bool IsShortCutStored();
  bool IsVisibleStored();
  bool IsOnClickStored();

  // Plain fields: writing them notifies nobody.
  bool AutoCheck = false;
  Integer HelpContext = 0;
  std::string Hint;
  TShortCut ShortCut = 0;
  TNotifyEvent OnClick;
  TrpTBPopupEvent OnPopup;
  TrpTBSelectEvent OnSelect;

  // --- behaviour ---
  virtual void Click();
  virtual void DoPopup(TrpTBCustomItem* Sender, bool FromLink);
  virtual void EnabledChanged();
  // The toolbar view whose hidden items a chevron item's popup shows; none for other items.
  virtual TrpTBView* ChevronSourceView() { return nullptr; }
  virtual TrpTBItemViewerClass GetItemViewerClass(TrpTBView* View);
  // True when a view must replace Viewer by one of the item's current viewer class.
  virtual bool ViewerNeedsRecreate(TrpTBItemViewer*) { return false; }
  virtual void InitiateAction();

  // --- popups (views/rp_tb_popup_open.cpp, views/rp_tb_modal_handler.cpp) ---
  // Makes, places and shows the popup window of this item's subitems (of the chevron source's
  // items for a chevron); with an UpperView it becomes UpperView's popped window.  Alignment is
  // kPopupAlignLeft/Right/Center for a popup at ScreenPoint.  A failure frees the window.
  virtual TrpTBPopupWindow* CreatePopup(TrpTBView* UpperView, TrpTBItemViewer* UpperViewer, bool AsSubmenu,
                                        bool SelectFirst, bool DesignMode, TPoint ScreenPoint, Byte Alignment);
  virtual TrpTBPopupWindowClass GetPopupWindowClass();
  // Moves the proposal in Placement onto the monitor (views/rp_tb_popup_placement.h).
  virtual void GetPopupPosition(TrpTBView* UpperView, TrpTBPopupWindow* PopupWindow,
                                TrpTBPopupPositionRec& Placement);
  // Runs this item's subitems as a popup menu at a screen point, returns when the menu closed
  // (a chosen item's Click is queued to run afterwards).
  void PopupMenuAt(Integer X, Integer Y, bool TrackRightButton, Byte Alignment);
  void RunPopupMenu(bool SelectFirst, bool TrackRightButton, TPoint ScreenPoint, Byte Alignment);
  // Runs the menu loop on the popup MakePopup opens, frees the popup (also when the loop fails)
  // and performs the loop's exit action.
  void RunPopupLoop(const std::function<TrpTBPopupWindow*()>& MakePopup, bool TrackRightButton);

  // --- shortcuts ---
  // The text after Caption's first tab, else ShortCut's text, else "".
  std::string ShortCutText() const;
  // Depth-first search (following LinkSubitems up to 25 links); TopParent: the direct subitem that
  // leads to the match, none when the match is a direct subitem.
  TrpTBCustomItem* FindShortCutItem(TShortCut AShortCut, TrpTBCustomItem*& TopParent);
  // Runs the popup events on the way down and clicks the item owning the key's shortcut; true
  // when one was clicked.
  bool ExecuteShortCut(const TMessage& KeyMessage);

  // --- streaming ---
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

 protected:
  void SetItemStyle(TrpTBItemStyle Value) { itemStyle_ = Value; }
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual TClass GetActionLinkClass() const;
  virtual void ActionChange(TObject* Sender, bool CheckDefaults);

 private:
  struct ChangeHandlerEntry;

  void UpdateEffectiveOptions();
  void UncheckGroupSiblings();
  void DoActionChange(TObject* Sender);
  void ImagesChanged(TObject* Sender);
  // Swaps an image list reference; true when the image size may have changed.
  bool SwapImageList(TCustomImageList*& Field, std::unique_ptr<TrpTBImageChangeLink>& Link, TCustomImageList* Value);
  void CheckIndex(Integer Index, Integer Limit) const;
  void AssertSubitemsSound() const;
  friend struct TrpTBItemTestDoor;   // tests break the tree on purpose to see the check fire

  std::vector<TrpTBCustomItem*> items_;
  TrpTBCustomItem* parent_ = nullptr;
  TComponent* parentComponent_ = nullptr;
  std::unique_ptr<std::vector<ChangeHandlerEntry>> changeHandlers_;
  std::unique_ptr<TrpTBCustomItemActionLink> actionLink_;
  std::unique_ptr<TrpTBImageChangeLink> imagesLink_;
  std::unique_ptr<TrpTBImageChangeLink> subMenuImagesLink_;
  TCustomImageList* images_ = nullptr;
  TCustomImageList* subMenuImages_ = nullptr;
  TrpTBCustomItem* linkSubitems_ = nullptr;
  std::string caption_;
  TrpTBItemDisplayMode displayMode_ = nbdmDefault;
  TrpTBItemOptions options_;
  TrpTBItemOptions maskOptions_;
  TrpTBItemOptions effectiveOptions_;
  TrpTBItemStyle itemStyle_ = tsSelectable | tsRedrawOnSelect | tsRedrawOnHover;
  Integer groupIndex_ = 0;
  Integer imageIndex_ = -1;
  bool checked_ = false;
  bool enabled_ = true;
  bool inheritOptions_ = true;
  bool visible_ = true;
};

// Queues a later Click of Item on the thread's click queue (runs from the message loop).
void PostClick(TrpTBCustomItem* Item);

// LinkSubitems when set, else Item itself (one step, not followed further).
TrpTBCustomItem* ResolveLinkedItems(TrpTBCustomItem* Item);

// The invisible root of a toolbar or popup menu.
class TrpTBRootItem : public TrpTBCustomItem {
  PR_CLASS(TrpTBRootItem, TrpTBCustomItem)

 public:
  using TrpTBCustomItem::TrpTBCustomItem;
};

// Layout breaks rows at a separator and selection skips it; a blank one takes its room but draws
// nothing.
class TrpTBSeparatorItem : public TrpTBCustomItem {
  PR_CLASS(TrpTBSeparatorItem, TrpTBCustomItem)

 public:
  explicit TrpTBSeparatorItem(TComponent* AOwner);
  bool Blank() const { return blank_; }
  void SetBlank(bool Value);
  TrpTBItemViewerClass GetItemViewerClass(TrpTBView* View) override;

 private:
  bool blank_ = false;
};

// An item that shows a control in its place.  The item frees the control with itself unless
// DontFreeControl is set or the control belongs to an ancestor form; a control freed elsewhere
// leaves the item.
class TrpTBControlItem : public TrpTBCustomItem {
  PR_CLASS(TrpTBControlItem, TrpTBCustomItem)

 public:
  explicit TrpTBControlItem(TComponent* AOwner);
  // The item of AControl, which it asks to be told of the control's freeing first.
  static TrpTBControlItem* CreateControlItem(TComponent* AOwner, TControl* AControl);
  ~TrpTBControlItem() override;
  TControl* Control() const { return control_.get(); }
  void SetControl(TControl* Value);
  bool DontFreeControl = false;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::unique_ptr<TControl, TObjectDeleter> control_;
};

// How an item follows its action: a property is linked while the item's value equals the
// action's, so a value set on the item itself breaks the link for that property.
class TrpTBCustomItemActionLink : public TActionLink {
  PR_CLASS(TrpTBCustomItemActionLink, TActionLink)

 public:
  using TActionLink::TActionLink;
  bool IsAutoCheckLinked() override;
  bool IsCaptionLinked() override;
  bool IsCheckedLinked() override;
  bool IsEnabledLinked() override;
  bool IsHelpContextLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsShortCutLinked() override;
  bool IsVisibleLinked() override;
  bool IsOnExecuteLinked() override;
  void SetAutoCheck(bool Value) override;
  void SetCaption(const std::string& Value) override;
  void SetChecked(bool Value) override;
  void SetEnabled(bool Value) override;
  void SetHelpContext(Integer Value) override;
  void SetHint(const std::string& Value) override;
  void SetImageIndex(Integer Value) override;
  void SetShortCut(TShortCut Value) override;
  void SetVisible(bool Value) override;
  void SetOnExecute(const TNotifyEvent& Value) override;

 protected:
  void AssignClient(TObject* AClient) override;

 private:
  TrpTBCustomItem* client_ = nullptr;
};

// An image list's change link that remembers the list's image size, so that a change of the list
// tells whether the size changed.
class TrpTBImageChangeLink : public TChangeLink {
 public:
  Integer LastWidth = -1;
  Integer LastHeight = -1;
  void Remember(TCustomImageList* List);
};

// What a toolbar or popup menu answers: the root item of its items.
class IrpTBItemContainer {
 public:
  virtual TrpTBCustomItem* RootItem() = 0;

 protected:
  ~IrpTBItemContainer() = default;
};
