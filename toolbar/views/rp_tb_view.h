// A view: the subitems of one item shown in one window (a toolbar's items, a submenu's entries).
// For each shown subitem it keeps a viewer (rp_tb_item_viewer.h) and mirrors the item tree through
// every change: the viewers stay in the items' order, a leading item's viewers first, the window
// buttons' and the chevron's last (new viewers go before those, never after).  With KeepsPriority
// the view also keeps a priority order of the subitems' viewers, highest first: a toolbar too
// short for all its items hides the lowest ones behind its chevron.  New items take the top
// priority, items read from a stream the lowest.
//
// The root view of a menu chain (follow UpperView to the end) records what the menu loop does when
// it ends (ExitAction).  Layout, popups, drawing, navigation and accessibility belong to their own
// layers, which fill in the virtual operations.
#pragma once

#include <memory>
#include <vector>

#include "platform/classes/components/component.h"
#include "platform/classes/type_info/enum_set.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/ui/controls/control_types.h"
#include "platform/user/windows/user_types.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/views/rp_tb_item_viewer.h"

class TCanvas;
class TControl;
class TFont;
class TrpTBViewAccObject;
struct TMessage;

PR_ENUM(TrpTBViewAxis, vaHorizontal, vaVertical, vaFloating)
PR_ENUM(TrpTBDoneKind, dkNone, dkClose, dkClick, dkKeyMenu, dkHelp)
PR_ENUM(TrpTBViewTimer, tkOpenSubmenu, tkCloseSubmenu, tkScrollUp, tkScrollDown)
using TrpTBViewTimers = TSet<TrpTBViewTimer>;

// ViewState bits.
inline constexpr Byte vfModalLoop = 0x01, vfMouseInside = 0x02, vfPaintInOrder = 0x04, vfFlipped = 0x08,
                      vfSkipNextMouseUp = 0x10, vfAccelsVisible = 0x20, vfHoverOpens = 0x40, vfSkipAnimation = 0x80;
// ViewStyle bits.
inline constexpr Byte sfMenuBar = 0x01, sfHideAccels = 0x02, sfForceHints = 0x04;

// What the menu loop does when it ends: dkClick clicks Item (Value: the click came from a popup),
// dkKeyMenu sends the key Value to Wnd, dkHelp shows help context Value.
struct TrpTBExitAction {
  TrpTBDoneKind Kind = dkNone;
  TrpTBCustomItem* Item = nullptr;
  HWND Wnd = nullptr;
  Integer Value = 0;
};

// The window timers of popup views: identifier 9000 + the timer's ordinal.
inline constexpr UINT_PTR kViewTimerBase = 9000;

// A view made with a SourceItem mirrors it at once.  A descendant whose ChevronItem, LeadingItem
// or WindowButtonsItem answer something passes none and calls AttachSourceItem from its own
// constructor, once those answers are in place.
class TrpTBView : public TComponent {
  PR_CLASS(TrpTBView, TComponent)

 public:
  TrpTBView(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* ASourceItem, TControl* AHostControl,
            bool AInToolbar, bool ADesignMode, bool AKeepsPriority);
  ~TrpTBView() override;

  // --- mirroring ---
  TrpTBCustomItem* SourceItem() const { return sourceItem_; }
  TrpTBCustomItem* ItemsContainer() const { return itemsContainer_; }
  TrpTBView* UpperView() const { return upperView_; }
  TControl* HostControl() const { return hostControl_; }
  Integer ViewerCount() const { return static_cast<Integer>(viewers_.size()); }
  TrpTBItemViewer* Viewers(Integer Index) const { return viewers_.at(static_cast<size_t>(Index)).get(); }
  // The viewers in order, as a list of their own (a walk that may free viewers walks this copy).
  std::vector<TrpTBItemViewer*> ViewerList() const;
  // Highest priority first; empty without KeepsPriority.
  const std::vector<TrpTBItemViewer*>& PriorityOrder() const { return priorityOrder_; }
  Integer LeadingInternalCount() const { return leadingInternalCount_; }
  Integer TrailingInternalCount() const { return trailingInternalCount_; }
  void RelinkItems();
  void RebuildViewers();
  void RecreateViewer(Integer Index);
  // ETBItemError 65092 when Item has no viewer here.
  TrpTBItemViewer* FindViewerOf(TrpTBCustomItem* Item) const;
  Integer IndexOfViewer(TrpTBItemViewer* Viewer) const;
  bool KeepsPriority() const { return keepsPriority_; }
  void SetKeepsPriority(bool Value);
  bool NewViewersFirst = true;

  // --- layout entry points ---
  // Lays the viewers out for AAxis (Axis is that for the duration).  Without Commit only the sizes
  // are answered; with it the viewers, embedded controls and the chevron's Enabled are updated and
  // the answer says whether any viewer's Bounds, Placed or row-break flag changed.  TotalSize grows
  // from what the caller passes.  Lengths are pixels along the axis; 0 means no limit / no wrap.
  bool ComputeLayout(bool Commit, TrpTBViewAxis AAxis, Integer AWrapLength, Integer ALengthLimit,
                     Integer AChevronLength, TPoint& AContentSize, TPoint& TotalSize, Integer& RowCount);
  virtual void InvalidateLayout();
  void UpdateLayout();
  void ValidateLayout();
  void UpdateIfIdle();
  void BeginUpdate();
  void EndUpdate();
  void InvalidateLayoutDeep();
  bool LayoutValid() const { return layoutValid_; }
  Integer UpdateCount() const { return updateCount_; }
  // The control of every control item hidden behind the chevron that is a window control.
  void CollectControls(std::vector<TControl*>& List);
  virtual void ContentMargins(TrpTBViewAxis AAxis, TRect& Margins);
  virtual TFont* ItemFont();
  // InitiateAction of every viewer's item (their actions update the items).
  void UpdateItemActions();

  // --- hot viewer and popups ---
  TrpTBItemViewer* HotViewer() const { return hotViewer_; }
  void SetHot(TrpTBItemViewer* Viewer) { SetHotViewer(Viewer, false); }
  // The old hot viewer hears SelectionLost, the new one SelectionGained; both are repainted.
  void SetHotViewer(TrpTBItemViewer* Viewer, bool ViaMouse);
  TrpTBItemViewer* ViewerAtPoint(TPoint Point);

  // --- mouse and keyboard (rp_tb_navigation.cpp) ---
  // Chooses the hot viewer from the mouse at ScreenPoint (none: the mouse is not over the view).
  void TrackMouse(const TPoint* ScreenPoint, bool Force);
  void CaptureMouse() { MouseCaptured = true; }
  void ReleaseMouse();
  // Opens the hot viewer's popup or clicks it; else cancels the menu loop.
  void ExecuteHot(bool Allow);
  // Navigation keys; a handled Key becomes 0.
  void HandleViewKey(Word& Key, TShiftState Shift);
  void SelectNext(bool Forward);
  // The next Placed or ScrolledOut selectable viewer with a visible item after From (from an end
  // when none), wrapping around; none when nothing qualifies.
  TrpTBItemViewer* StepSelectable(TrpTBItemViewer* From, bool Forward);
  TrpTBItemViewer* FirstSelectableForPopup() { return StepSelectable(nullptr, true); }
  // The viewer whose accelerator (else, unless PrimaryOnly, first letter) is Character, enabled
  // items first, searching after From; Unique: a disabled match, or no other enabled one shares it.
  TrpTBItemViewer* FindAccelViewer(TrpTBItemViewer* From, char Character, bool PrimaryOnly, bool& Unique);
  void ScrollBy(bool Down);
  void ScrollHotIntoView();
  void ShowSelectedHelp();
  // Opens the hot viewer's popup (selecting its first item when SelectFirst) unless it is open;
  // whether a popup is open afterwards (rp_tb_popup_open.cpp).
  virtual bool OpenPopup(bool SelectFirst);
  // A view timer went off (the menu loop's part, rp_tb_modal_handler.cpp).
  void TimerFired(TrpTBViewTimer Kind);
  // Runs the menu loop on this toolbar view: Flags bit 0 the loop starts with the button down on
  // the hot viewer, bit 1 the hot viewer is executed at once, bit 2 (with bit 1) only opened.
  void EnterMenuMode(Integer Flags);
  // Tells accessibility clients that the hot viewer has the focus.
  void AnnounceFocus();
  bool TopLevel() const { return upperView_ == nullptr && !InPopup; }
  TrpTBItemViewer* PoppedViewer() const { return poppedViewer_; }
  TrpTBView* PoppedView() const { return poppedView_; }
  TComponent* PoppedWindow() const { return poppedWindow_.get(); }
  // Records the popup that Viewer's item opened from this view (the popup layer calls it).
  void SetPopped(TrpTBItemViewer* Viewer, TrpTBView* View, TComponent* Window);
  void ClosePoppedChain();
  void DismissPopups();
  void ArmTimer(TrpTBViewTimer Kind, UINT Milliseconds);
  void DisarmTimer(TrpTBViewTimer Kind);
  void DisarmAllTimers();
  TrpTBViewTimers ActiveTimers() const { return activeTimers_; }

  // --- priorities ---
  void RaisePriority(TrpTBItemViewer* Viewer);
  TrpTBItemViewer* TopPriorityViewer();
  // Triggers the first shown, selectable, enabled and visible viewer whose item is the default
  // (tboDefault): what a double click on the item that opened this menu does.
  void ExecuteDefaultItem();
  TrpTBView* MirroredView = nullptr;

  // --- exit actions (written on the root view) ---
  TrpTBView* RootView();
  void QueueCancel();
  void QueueClick(TrpTBItemViewer* Viewer);
  void QueueHelp(Integer Context);
  void QueueKeyMenu(HWND Window, Integer Character);
  HWND ModalCaptureWindow() { return RootView()->CaptureWnd; }
  TrpTBExitAction ExitAction;
  HWND CaptureWnd = nullptr;

  // --- accessibility (toolbar/accessibility/) ---
  // Made on first use when accessibility is available (InitializeOleAcc), else null; the view
  // holds a reference and cuts the object off when it is destroyed.
  TrpTBViewAccObject* ViewAccObject();
  // WM_GETOBJECT asking for the client object while accessibility is available: Message.Result
  // carries the object to the client; true.  False leaves the message to the default handling.
  bool HandleGetObject(TMessage& Message);
  // Called by the object's destructor.
  void ForgetAccObject() { accObject_ = nullptr; }
  // Cuts the object off and drops the view's reference (the view is going).
  void CutOffAccObject();

  // --- painting ---
  void DrawAll(TCanvas* Canvas);
  void DrawViewer(TrpTBItemViewer* Viewer, TCanvas* Canvas, bool Offscreen);
  void InvalidateViewer(TrpTBItemViewer* Viewer);
  void SetAccelsVisible(bool Show);
  // DT_HIDEPREFIX when accelerator underlines are hidden now, else 0.
  UINT PrefixFlags() const;

  // --- state ---
  bool InPopup = false;
  bool InToolbar = false;
  bool DesignMode = false;
  bool MouseCaptured = false;
  bool MouseOnHot = false;
  bool HotByMouse = false;
  bool Wrapped = false;          // the last layout wrapped a row
  bool DownArrowShown = false;   // popup views: scroll arrows are shown
  bool UpArrowShown = false;
  TrpTBViewAxis Axis = vaHorizontal;
  Byte ViewState = 0;
  Byte ViewStyle = 0;
  TPoint ContentSize{0, 0};
  Integer LengthLimit = 0;
  Integer WrapLength = 0;
  Integer HeightLimit = 0;
  Integer ChevronLength = 0;
  Integer ScrollPos = 0;
  TRect MonitorBounds{0, 0, 0, 0};
  void SetStateFlags(Byte Flags) { ViewState = Flags; }

 protected:
  virtual void FitWindow(Integer, Integer) {}
  // Computes and applies the layout with the view's own limits, sizes the window and repaints it
  // off-screen when anything moved.
  virtual void DoUpdateLayout(TPoint& Size);
  virtual TrpTBCustomItem* ChevronItem() { return nullptr; }
  virtual TrpTBCustomItem* WindowButtonsItem() { return nullptr; }
  virtual TrpTBCustomItem* LeadingItem() { return nullptr; }
  // The window that runs the view's timers: a popup window with a handle (none here).
  virtual HWND TimerWindow() { return nullptr; }
  void AttachSourceItem(TrpTBCustomItem* Item);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SetLayoutValid(bool Value) { layoutValid_ = Value; }
  // Whether the mouse at ScreenPoint (null: the current message's position) is over Viewer.
  bool MouseOver(TrpTBItemViewer* Viewer, const TPoint* ScreenPoint);

 private:
  void ItemsChanged(TrpTBCustomItem* Sender, TrpTBChangeKind Kind, Integer Index, TrpTBCustomItem* Item);
  void SourceItemChanged(TrpTBCustomItem* Sender, TrpTBChangeKind Kind, Integer Index, TrpTBCustomItem* Item);
  TrpTBItemChangedProc ItemsHandler();
  TrpTBItemChangedProc SourceHandler();
  TrpTBItemViewer* CreateViewer(TrpTBCustomItem* Item, size_t Index);
  void ViewerDestroying(TrpTBItemViewer* Viewer);
  void ItemAdded(Integer Index, TrpTBCustomItem* Item);
  void ItemRemoving(TrpTBCustomItem* Item);
  void FreeViewers();
  void ReleaseViewer(TrpTBItemViewer* Viewer);
  // The modal-loop steps of a hot viewer change (SetHotViewer).
  void ReturnUpperToPopped();
  void FollowOpenPopup(TrpTBItemViewer* Viewer, bool ViaMouse);
  void OpenOnHover(TrpTBItemViewer* Viewer, bool ViaMouse);
  // Paints the host window's client area through an off-screen bitmap and validates it.
  void RepaintHostOffscreen();
  // The brush and the item font with its colour for drawing Viewer; Embossed for a disabled item.
  void PrepareCanvas(TrpTBItemViewer* Viewer, TCanvas* Canvas, bool IsHot, bool& Embossed);

  bool HoldsViewer(const TrpTBItemViewer* Viewer) const;
  // The viewer list's invariants (the header's opening), checked without NDEBUG at the end of every
  // change of the list.
  void AssertViewersSound() const;
  friend struct TrpTBViewTestDoor;   // tests break the list on purpose to see the check fire

  TrpTBView* upperView_;
  TrpTBCustomItem* sourceItem_;
  TControl* hostControl_;
  TrpTBCustomItem* itemsContainer_ = nullptr;
  std::vector<std::unique_ptr<TrpTBItemViewer, TObjectDeleter>> viewers_;   // owned, in the order above
  std::vector<TrpTBItemViewer*> priorityOrder_;   // the subitems' viewers of viewers_, highest first
  Integer leadingInternalCount_ = 0;
  Integer trailingInternalCount_ = 0;
  TrpTBItemViewer* hotViewer_ = nullptr;
  TrpTBItemViewer* poppedViewer_ = nullptr;
  TrpTBView* poppedView_ = nullptr;
  std::unique_ptr<TComponent, TObjectDeleter> poppedWindow_;
  TrpTBViewTimers activeTimers_;
  TrpTBViewAccObject* accObject_ = nullptr;   // one counted reference
  const TPoint* trackedPoint_ = nullptr;   // the mouse position TrackMouse is working with
  Integer updateCount_ = 0;
  bool keepsPriority_;
  bool layoutValid_ = false;
};

inline constexpr TResStringRec STBViewerNotFound = {65092,
                                                    "An item viewer associated the specified item could not be found"};

// The framework's item font: the system's menu font.
TFont* ToolbarFont();
// Fills ToolbarFont from the system's menu font; nothing changes when the system cannot say.
void LoadMenuFont();
