// The dockable window: the base of every toolbar.  It lives in one of three places: docked in a
// dock, floating in a tool window of its own (TrpTBFloatingWindowParent), or on its form.  Every
// change of place goes through SetParent, which keeps the window handle (and whatever is bound to
// it) and fires OnDockChanging, OnRecreating, OnRecreated and OnDockChanged in that order.
//
// Docked, the window has a 2-pixel frame and, when its dock allows dragging, a drag handle at its
// start along the dock (hit code 2000) with an optional close button in it (hit code 2001).
// Floating windows follow their form: they hide while it is minimised, hidden or handle-less and
// while the application is minimised (or inactive, with HideWhenInactive), and sit in the z-order
// right above it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/forms/form.h"
#include "toolbar/docking/rp_tb_dock.h"
#include "toolbar/support/rp_tb_hook.h"
#include "toolbar/themes/rp_tbt_theme.h"

class TrpTBFloatingWindowParent;

PR_ENUM(TrpTBDockMode, dmCanFloat, dmCannotFloat, dmCannotFloatOrChangeDocks)
PR_ENUM(TrpTBFloatingMode, fmOnTopOfParentForm, fmOnTopOfAllForms)
PR_ENUM(TrpTBShrinkMode, tbsmNone, tbsmWrap, tbsmChevron)
PR_ENUM_TYPEINFO(TrpTBDragHandleStyle, dhDouble, dhNone, dhSingle)
// Floating sizing: from the corners too (dwsCornerSizing), and with the cursor kept on the screen
// while sizing (dwsClipCursorWhenSizing).  Both on for dockable windows, both off for toolbars.
enum TrpTBDockableWindowStyle { dwsCornerSizing, dwsClipCursorWhenSizing };
using TrpTBDockableWindowStyles = TSet<TrpTBDockableWindowStyle>;

using TrpTBDockChangingEvent = Event<void(TObject* Sender, bool Floating, TrpTBDock* DockingTo)>;

// Hit codes of the docked drag handle (and frame) and of the docked close button.
inline constexpr LRESULT HT_TB2k_Border = 2000;
inline constexpr LRESULT HT_TB2k_Close = 2001;

class TrpTBCustomDockableWindow : public TCustomControl {
  PR_CLASS(TrpTBCustomDockableWindow, TCustomControl)

 public:
  explicit TrpTBCustomDockableWindow(TComponent* AOwner);
  ~TrpTBCustomDockableWindow() override;

  bool ActivateParent() const { return activateParent_; }
  void SetActivateParent(bool Value) { activateParent_ = Value; }
  bool AutoResize() const { return autoResize_; }
  void SetAutoResize(bool Value);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle Value);
  bool CloseButton() const { return closeButton_; }
  void SetCloseButton(bool Value);
  bool CloseButtonWhenDocked() const { return closeButtonWhenDocked_; }
  void SetCloseButtonWhenDocked(bool Value);
  TrpTBDock* CurrentDock() const { return currentDock_; }
  // Ignored while loading; a dock docks the window there, nullptr puts it on its parent form.
  void SetCurrentDock(TrpTBDock* Value);
  bool DblClickUndock() const { return dblClickUndock_; }
  void SetDblClickUndock(bool Value) { dblClickUndock_ = Value; }
  TrpTBDock* DefaultDock() const { return defaultDock_; }
  void SetDefaultDock(TrpTBDock* Value);
  TrpTBDockableTo DockableTo() const { return dockableTo_; }
  void SetDockableTo(TrpTBDockableTo Value) { dockableTo_ = Value; }
  TrpTBDockMode DockMode() const { return dockMode_; }
  void SetDockMode(TrpTBDockMode Value) { dockMode_ = Value; }
  Integer DockPos() const { return dockPos_; }
  void SetDockPos(Integer Value);
  Integer DockRow() const { return dockRow_; }
  void SetDockRow(Integer Value);
  TrpTBDragHandleStyle DragHandleStyle() const { return dragHandleStyle_; }
  void SetDragHandleStyle(TrpTBDragHandleStyle Value);
  TrpTBFloatingMode FloatingMode() const { return floatingMode_; }
  void SetFloatingMode(TrpTBFloatingMode Value);
  bool FullSize() const { return fullSize_; }
  void SetFullSize(bool Value);
  bool HideWhenInactive() const { return hideWhenInactive_; }
  void SetHideWhenInactive(bool Value) { hideWhenInactive_ = Value; }
  TrpTBDock* LastDock() const { return lastDock_; }
  void SetLastDock(TrpTBDock* Value);
  bool Resizable() const { return resizable_; }
  void SetResizable(bool Value);
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool Value);
  bool SmoothDrag() const { return smoothDrag_; }
  void SetSmoothDrag(bool Value) { smoothDrag_ = Value; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool Value);
  bool UseLastDock() const { return useLastDock_; }
  void SetUseLastDock(bool Value);
  // Storage rules: LastDock is streamed only while not docked (docked, the dock is the parent),
  // Width and Height only on a form (docked or floating, the content decides the size).
  bool IsLastDockStored() const { return !docked_; }
  bool IsWidthAndHeightStored() const { return !docked_ && !floating_; }

  TNotifyEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnDockChanged;
  TrpTBDockChangingEvent OnDockChanging;
  TrpTBDockChangingEvent OnDockChangingHidden;
  TNotifyEvent OnMove;
  TNotifyEvent OnRecreated;
  TNotifyEvent OnRecreating;
  TNotifyEvent OnVisibleChanged;

  bool Docked() const { return docked_; }
  bool Floating() const { return floating_; }
  // Floats the window in a tool window of its own, or (False) puts it on its form.
  void SetFloating(bool Value);
  TPoint FloatingPosition() const { return floatingPosition_; }
  void SetFloatingPosition(TPoint Value);
  TrpTBFloatingWindowParent* FloatingParent() const;
  Integer EffectiveDockRow() const { return effectiveDockRow_; }
  Integer EffectiveDockPos() const { return effectiveDockPos_; }
  Integer ShrunkLength() const { return shrunkLength_; }
  Integer CrossSize() const { return crossSize_; }
  bool InactiveCaption() const { return inactiveCaption_; }
  bool CloseButtonPushed() const { return closeButtonPushed_; }
  bool CloseButtonHot() const { return closeButtonHot_; }
  // Set while a drop that asked for a row of its own is being arranged.
  bool DragNewRow = false;

  // Docked non-client size: (4, 4) plus the drag handle along the dock when it allows dragging.
  virtual void GetDockedNCAreaSize(TSize& Size);
  virtual bool CanDockTo(TrpTBDock* ADock);
  // Whether P (client coordinates) lies on content: a visible, not transparent child control.
  virtual void IsPointOnContent(TPoint P, bool& OnContent);
  // The size the content needs on Dock or floating; Update applies the layout to the window.
  virtual void CalcSize(bool Update, TrpTBDockType DockType, bool AFloating, TrpTBDock* Dock, TSize& Size) = 0;
  virtual void DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip);
  // The client size of the content.
  virtual void GetBaseSize(TSize& Size) = 0;
  // The docked close button in window coordinates.
  virtual void GetDockedCloseButtonRect(bool LeftRight, TRect& R);
  virtual void GetMinShrinkSize(Integer& MinLength);
  virtual void GetMinMaxSize(Integer& MinClientWidth, Integer& MinClientHeight, Integer& MaxClientWidth,
                             Integer& MaxClientHeight);
  virtual TrpTBShrinkMode GetShrinkMode();
  // Called before a size change that no arrangement issued.
  virtual void SizeChanging(Integer NewWidth, Integer NewHeight);
  virtual void GetFloatingBorderSize(TSize& Size);
  // Resize hooks: HandleType is the HT sizing code (HTLEFT..HTBOTTOMRIGHT).  Sizing may adjust the
  // proposed bounds of the floating window; ApplySizing runs just before they are applied.
  virtual void SizingStarting(Integer HandleType);
  virtual void Sizing(TRect& NewRect, const TRect& OrigRect);
  virtual void ApplySizing();
  virtual void SizingEnded();

  void SetParent(TWinControl* AParent) override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  // Asks for a fresh size (held back while size updates are disabled, loading or without parent).
  void UpdateSize();
  void ChangeSize(Integer AWidth, Integer AHeight);
  void BeginSizeUpdate() { ++sizeUpdateDisable_; }
  void EndSizeUpdate();
  void DoMove();
  // OnCloseQuery, then Hide and OnClose.
  void Close();
  // Docked: floats (when allowed); floating: back to LastDock, else to row 0 of DefaultDock.
  void DoubleClick();
  bool IsMovable();
  // The modal drag by the handle, empty area or floating caption: (InitX, InitY) is the grab point
  // in client coordinates.  Ends on the left button (drops), Escape or another left press (keeps
  // the last live result, or the start in outline mode).  Ctrl held suppresses docking.
  void BeginMoving(Integer InitX, Integer InitY);
  // The modal resize of a Resizable floating window; SizeHandle 0..7 is HTLEFT..HTBOTTOMRIGHT - 10.
  void BeginSizing(Integer SizeHandle);
  // XORs the old outline away and the new one in (nullptr: none); a dock outline is one pixel
  // thick, a floating one as thick as the floating border.
  void DrawDraggingOutline(HDC DC, const TRect* NewRect, bool OldDocking, bool NewDocking, const TRect* OldRect);
  bool LiveDragging() const { return liveDragging_; }
  // Floating only: shifts the floating window into the work area of its monitor; FloatingPosition
  // follows it.
  void MoveOnScreen(bool OnlyIfFullyOffscreen);
  TCustomForm* GetToolWindowParentForm();
  // The same; EInvalidOperation "Control '%s' has no parent window" when there is none.
  TCustomForm* ValidToolWindowParentForm();
  TrpTBDockableWindowStyles DockableWindowStyles() const { return dockableWindowStyles_; }
  bool ShouldBeVisible();
  void UpdateVisibility();
  void UpdateTopmostFlag();

  void Dispatch(TMessage& Message) override;

 protected:
  virtual bool IsChildTransparent(TControl* Control);
  virtual void DockChangingHidden(bool AFloating, TrpTBDock* DockingTo);
  // The class of the floating window made for this window (the themed toolbar has its own).
  virtual TClass GetFloatingWindowParentClass();
  virtual void LoadedComplete() {}
  void ResetShrunkLength() { shrunkLength_ = 0; }
  void SetDockableWindowStyles(TrpTBDockableWindowStyles Value) { dockableWindowStyles_ = Value; }

  void CreateParams(TCreateParams& Params) override;
  // "SavedAtRunTime", written (True) only outside the designer.
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  bool HasParent() const override;
  TComponent* GetParentComponent() const override;

 private:
  friend class TrpTBDock;
  friend class TrpTBDockArranger;
  friend class TrpTBFloatingWindowParent;
  friend class TrpTBDockableMover;
  friend class TrpTBDockableSizer;
  static void FloatingWindowsHook(TrpTBHookProcType Kind, HWND Wnd, WPARAM WParam, LPARAM LParam);

  void ChangePlace(TWinControl* AParent, TrpTBDock* NewDock, bool ToFloat);
  void ReparentKeepingHandle(TWinControl* AParent, TrpTBDock* NewDock);
  void SetStateFromParent();
  void LeaveDock(TrpTBDock* OldDock);
  void ArriveInDock(TrpTBDock* NewDock);
  void UpdateFloatingWindowList();
  void FollowFloatingParent();
  TrpTBFloatingWindowParent* PrepareFloatingParent(TCustomForm* Form);
  Integer DragHandleSize() const;
  Integer GripOffset() const;
  void ArrangeDockIfDocked();
  void RecalcNCAreaIfDocked();
  void ShowingChanged();
  void PlaceFloatingParent(bool Show);
  bool FloatingHiddenByForm();
  void DrawGrips(HDC DC, HBRUSH Brush, bool LeftRight, Integer Across, Integer L);
  void DrawDockedCloseButton(HDC DC, bool LeftRight);
  void NCCalcSize(TMessage& Message);
  void NCHitTest(TMessage& Message);
  void NCMouseMove(TMessage& Message);
  void NCLButtonDown(TMessage& Message);
  void LButtonDown(TMessage& Message);
  void ContextMenu(TMessage& Message);
  void SetCursorMessage(TMessage& Message);
  void EraseBackground(TMessage& Message);
  void SetCloseButtonHot(bool Value);
  void SetCloseButtonPushed(bool Value);

  TrpTBDock* currentDock_ = nullptr;
  TrpTBDock* defaultDock_ = nullptr;
  TrpTBDock* lastDock_ = nullptr;
  // The floating parent made for this window, its only way to float: the window frees it once it
  // has left it (or before it moves in).
  std::unique_ptr<TrpTBFloatingWindowParent, TObjectDeleter> preparedFloatingParent_;
  TrpTBDockableTo dockableTo_{dpTop, dpBottom, dpLeft, dpRight};
  TPoint floatingPosition_{0, 0};
  Integer dockPos_ = -1;
  Integer dockRow_ = 0;
  Integer effectiveDockRow_ = -1;
  Integer effectiveDockPos_ = 0;
  Integer shrunkLength_ = 0;
  Integer crossSize_ = 0;
  Integer arrangeBoundsCount_ = 0;
  Integer sizeUpdateDisable_ = 0;
  Integer moveEventDisable_ = 0;
  Integer hideCount_ = 0;
  TrpTBDockableWindowStyles dockableWindowStyles_{dwsCornerSizing, dwsClipCursorWhenSizing};
  TFormBorderStyle borderStyle_ = bsSingle;
  TrpTBDockMode dockMode_ = dmCanFloat;
  TrpTBDragHandleStyle dragHandleStyle_ = dhSingle;
  TrpTBFloatingMode floatingMode_ = fmOnTopOfParentForm;
  bool activateParent_ = true;
  bool autoResize_ = true;
  bool closeButton_ = true;
  bool closeButtonWhenDocked_ = false;
  bool dblClickUndock_ = true;
  bool fullSize_ = false;
  bool hideWhenInactive_ = true;
  bool resizable_ = true;
  bool showCaption_ = true;
  bool smoothDrag_ = true;
  bool stretch_ = false;
  bool useLastDock_ = true;
  bool docked_ = false;
  bool floating_ = false;
  bool sizeUpdatePending_ = false;
  bool inactiveCaption_ = false;
  bool savedAtRunTime_ = false;
  bool liveDragging_ = false;
  bool closeButtonPushed_ = false;
  bool closeButtonHot_ = false;
};

// The windows hosted by floating windows, in the order they floated.
const std::vector<TrpTBCustomDockableWindow*>& FloatingWindows();
// For an MDI child, the MDI form that lists it; otherwise the form itself.
TCustomForm* GetMDIParent(TCustomForm* Form);
// Among the thread's visible, enabled top-level windows other than Skip and the application's
// window: the first one that is not topmost, else the first topmost one, else none.
HWND FindTopLevelWindow(HWND Skip);
void RecalcNCArea(TWinControl* Control);
// Repaints the parts What (twrd* bits) of a visible floating window's frame.
void RedrawNCArea(TrpTBFloatingWindowParent* FloatingWindow, Integer What);
void InvalidateAll(TWinControl* Control);
// A modal capture loop for a button in the non-client area: SetPushed follows the cursor; true
// when the left button was released over ButtonRect (window coordinates).
// The capture loop of moving and sizing: Moved(screen point) for every mouse move to a new place,
// CtrlChanged (when given) for a change of the Ctrl state; Escape, a lost capture, WM_QUIT (posted
// again) and a left press end it.  True when the left button was released.
bool RunDragLoop(HWND Wnd, TPoint Start, const std::function<void(TPoint)>& Moved,
                 const std::function<void()>& CtrlChanged);
bool TrackButtonPress(HWND Wnd, const TRect& ButtonRect, const std::function<void(bool Pushed)>& SetPushed);
