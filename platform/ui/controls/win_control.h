// TWinControl: a control with a window of its own, which can hold other controls, take the focus
// and receive keys.
//
// The window is made on demand (Handle) from CreateParams: a window class named after the
// control's class, registered once, whose procedure binds the new window to the control; a
// control that wraps a standard window class (CreateSubClass) keeps that class's procedure as
// DefWndProc, where unhandled messages go.  RecreateWnd destroys and recreates the window with
// the current properties.  Children: windowed children are child windows; graphic children are
// painted by this control into its own window (PaintControls) and get their mouse messages from it.
//
// Keyboard: the application offers every key message first to the control as CN_KEYDOWN /
// CN_CHAR (the dialog keys: Tab, arrows, Enter and Escape go to the form as CM_DIALOGKEY unless
// the control wants them), then the window gets WM_KEYDOWN / WM_CHAR, which run KeyDown /
// KeyPress (the form first when its KeyPreview is set).  Reflection: WM_COMMAND, WM_NOTIFY,
// WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR*, WM_HSCROLL and WM_VSCROLL that a child window sends
// its parent go back to the child's control as CN_ + the message.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/controls/control.h"
#include "platform/ui/controls/ime_mode.h"

class TBrush;
struct TAccDescription;
struct TAccItem;

struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  Integer X = 0;
  Integer Y = 0;
  Integer Width = 0;
  Integer Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  WNDCLASSEXA WindowClass{};
  std::string WinClassName;
};

using TBorderWidth = Integer;

class TWinControl : public TControl {
  PR_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  // Freed (FreeObject, `delete`, or an owner or parent freeing it as a component) while it
  // handles a message, or a component inside it (one it owns or a control on it, at any depth) is
  // busy (BusyWithin: a control handling a message, a timer's OnTimer, a string grid's handler),
  // or a handler of its own runs (InsideOwnHandler: a string grid's), the control waits for them
  // all, so that their code goes on with it whole: it posts nothing while one runs (a nested
  // message loop there would only handle the release and have it posted again), and goes after
  // HandlersReturnedIn.  A control whose window is not made yet (a form never shown) makes it,
  // hidden, to wait on; one that can have none (no form or window above it) waits only for its own
  // messages, as a graphic control does, and otherwise refuses as a plain owner does
  // (TComponent::DefersFree) or goes at once.  Not while an owner or parent of its own is being
  // destroyed (they take it at once).
  bool DefersFree() override;
  // The outermost handler of Component (one whose InsideOwnHandler or HandlingMessage has just
  // turned false) has returned: each control at it or above it (its owners and parents, at any
  // depth) that waits to be freed, and within which no handler runs any more, goes on with its
  // free (HandlersReturned): a windowed control posts its window CM_RELEASE, once, and goes when
  // that comes; a control without a window goes at once.
  static void HandlersReturnedIn(TComponent* Component);
  bool HandlerRunsWithin() const override;

  // The window.
  HWND Handle();
  HWND WindowHandle() const { return handle_; }
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded();
  HWND ParentWindow() const { return parentWindow_; }
  void SetParentWindow(HWND Value);
  WNDPROC DefWndProc() const { return defWndProc_; }
  void SetDefWndProc(WNDPROC Value) { defWndProc_ = Value; }
  bool Showing() const { return showing_; }
  void DestroyHandle();
  void RecreateWnd();
  // Takes the window from the control without destroying it, for a change of parent that must
  // keep it (leaving a parent destroys a control's window); AttachHandle gives it back.  The
  // window stays bound to the control throughout.
  HWND DetachHandle();
  void AttachHandle(HWND Handle) { handle_ = Handle; }
  void UpdateControlState();

  // Children.
  Integer ControlCount() const { return Integer(controls_.size() + winControls_.size()); }
  TControl* Controls(Integer Index) const;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(const TControl* Control) const;
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false);
  TControl* FindChildControl(std::string_view ControlName) const;
  void Broadcast(TMessage& Message);
  void NotifyControls(UINT Msg);

  // Focus and tab order.
  virtual bool CanFocus();
  virtual bool Focused() const;
  virtual void SetFocus();
  Integer TabOrder() const;
  void SetTabOrder(Integer Value);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool Value);
  void SelectFirst();
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);
  // The windowed descendants in tab order, depth first.
  virtual void GetTabOrderList(std::vector<TWinControl*>& List);

  // What a screen reader learns of the control (control_accessibility.h).  DescribeAccessible
  // refines what its class, caption and label said.  The items are its parts without a window of
  // their own (platform/shims/accessibility/accessible_item.h): here its visible controls without a
  // window that a reader knows by role and caption (labels); Bounds in client coordinates.
  // DoAccessibleItemAction runs an item's default action, DoAccessibleAction the control's own
  // (the one DescribeAccessible names), each later than the reader asked for it.
  virtual void DescribeAccessible(TAccDescription& Description);
  virtual Integer AccessibleItemCount();
  virtual bool DescribeAccessibleItem(Integer Index, TAccItem& Item);
  // The place of the item that has the focus, -1: none (the control itself).  Here the first item
  // whose state says focused, each described in turn: a control with many items answers directly.
  virtual Integer FocusedAccessibleItem();
  virtual void DoAccessibleItemAction(Integer Index);
  virtual void DoAccessibleAction();
  // The name a reader hears for a control that has no label to be named by (a form's body text,
  // an outline beside a page): used when no label names it; empty: none.  Code page 874.
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(const std::string& Value) { accessibleName_ = Value; }
  // More of the control than its name, told after it (the find panel's controls: the place a
  // search found last); a change is announced (EVENT_OBJECT_DESCRIPTIONCHANGE), which a reader
  // speaks while the control has the focus.  Empty: none.  Code page 874.
  const std::string& AccessibleDescription() const { return accessibleDescription_; }
  void SetAccessibleDescription(const std::string& Value);

  // Alignment.
  void AlignControl(TControl* AControl);
  void DisableAlign();
  void EnableAlign();
  void Realign();
  bool AlignDisabled() const { return alignLevel_ != 0; }
  // Mirrors the children left to right within the client area (each child's Left becomes
  // ClientWidth - Left - Width; left and right alignment and anchors swap), for a right-to-left
  // layout; with AllLevels the windowed children flip theirs too.  Nothing without children.
  virtual void FlipChildren(bool AllLevels);
  TBorderWidth BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(TBorderWidth Value);

  // Painting.
  TBrush* Brush() const { return brush_.get(); }
  // Whether the control shows its parent's background behind what it paints (csParentBackground
  // in ControlStyle); a change repaints the control.
  bool ParentBackground() const { return ControlStyle().Contains(csParentBackground); }
  void SetParentBackground(bool Value);
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool Value) { doubleBuffered_ = Value; }
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool Value);
  bool ParentCtl3D() const { return parentCtl3D_; }
  bool IsCtl3DStored() const { return !parentCtl3D_; }
  void SetParentCtl3D(bool Value);
  void PaintTo(HDC DC, Integer X, Integer Y);
  // The window's border as PaintTo draws it around (0, 0, Width, Height) of DC (WS_EX_CLIENTEDGE:
  // the sunken edge; WS_BORDER: the outer edge in one colour; else nothing), then DC's drawing
  // moved to the corner inside the border and clipped to what the border leaves.
  void PaintBorderTo(HDC DC);
  void PaintControls(HDC DC, TControl* First);
  void Invalidate() override;
  void Repaint() override;
  void Update() override;

  TRect ClientRect() override;
  void SetParent(TWinControl* AParent) override;
  TPoint ClientOrigin() const override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, Integer Order) override;

  // The input method's mode the control asks for while it has the focus (imDisable: the window
  // is taken off its input context, so nothing is composed for it; imClose / imOpen close or open
  // the context; the other modes open it in their conversion mode; imDontCare leaves it as it
  // is), applied when the focus arrives and at once while the control has it.  ImeName is kept
  // and streamed (win_control_ime.cpp).
  TImeMode ImeMode() const { return imeMode_; }
  void SetImeMode(TImeMode Value);
  const std::string& ImeName() const { return imeName_; }
  void SetImeName(const std::string& Value) { imeName_ = Value; }

  // Docking (control_dock.cpp): whether dock drags may drop controls here.
  bool DockSite() const { return dockSite_; }
  void SetDockSite(bool Value) { dockSite_ = Value; }
  // Where Client may dock: InfluenceRect (screen; the site's window rectangle at first) must
  // hold MousePos and CanDock stay true.  OnGetSiteInfo may change both.
  virtual void GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock);
  // A dock drag over the site (X, Y client coordinates): accepted unless OnDockOver refuses.
  virtual void DockOver(TDragDockObject* Source, Integer X, Integer Y, TDragState State, bool& Accept);
  // The drop: the dragged control docks at the object's DockRect (or DropAlign), then OnDockDrop.
  virtual void DockDrop(TDragDockObject* Source, Integer X, Integer Y);
  // Asked when Client, docked here, is about to dock into NewTarget: OnUnDock may refuse.
  virtual bool DoUnDock(TWinControl* NewTarget, TControl* Client);

  TDockOverEvent OnDockOver;
  TDockDropEvent OnDockDrop;
  TGetSiteInfoEvent OnGetSiteInfo;
  TUnDockEvent OnUnDock;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  void DefaultHandler(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void WndProc(TMessage& Message) override;
  // The window procedure bound to this control's window: WindowProc with exceptions handed to
  // the application.
  void MainWndProc(TMessage& Message);

  // Key processing steps, public for the form's key preview and the application.
  bool DoKeyDown(TMessage& Message);
  bool DoKeyPress(TMessage& Message);
  bool DoKeyUp(TMessage& Message);

 protected:
  virtual void CreateParams(TCreateParams& Params);
  // Makes Params.WindowClass wrap an existing window class (its procedure becomes DefWndProc).
  void CreateSubClass(TCreateParams& Params, const char* ControlClassName);
  virtual void CreateHandle();
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& Params);
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  virtual void UpdateShowing();
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  virtual void AdjustClientRect(TRect& Rect);
  virtual void PaintWindow(HDC DC);
  void PaintHandler(TMessage& Message);
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  virtual void DoEnter();
  virtual void DoExit();
  virtual bool IsMenuKey(TMessage& Message);
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void AdjustSize() override;
  void ReadState(TReader* Reader) override;
  void Loaded() override;
  void RemoveFocus(bool Removing);
  // Applies ImeMode to the window's input context and tells the display (the focus arrived).
  void SetIme();
  void UpdateBounds();
  // Where a window asks for its rectangle (SetWindowPos) after SetBounds.
  void SetWindowToBounds();
  // Recreates the window when its styles cannot change in place.
  void RecreateWndIfAllocated() {
    if (HandleAllocated()) RecreateWnd();
  }
  void InvalidateFrame();
  TWinControl* DoFindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);

  // Message handlers of this class.
  void WMPaint(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMPrintClient(TMessage& Message);
  void WMReflect(TMessage& Message);
  bool IsControlMouseMsg(TMessage& Message);
  void WMKeyDown(TMessage& Message);
  void WMKeyUp(TMessage& Message);
  void WMChar(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void WMSize(TMessage& Message);
  void WMMove(TMessage& Message);
  void WMWindowPosChanging(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  void WMNCDestroy(TMessage& Message);
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void WMSysCommand(TMessage& Message);
  void CNKeyDown(TMessage& Message);
  void CNChar(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void CMShowingChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMCtl3DChanged(TMessage& Message);
  void CMParentCtl3DChanged(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  void CMShowHintChanged(TMessage& Message);
  void CMBiDiModeChanged(TMessage& Message);
  void CMCursorChanged(TMessage& Message);
  void CMDialogKey(TMessage& Message);
  void CMDialogChar(TMessage& Message);
  void CMEnter(TMessage& Message);
  void CMExit(TMessage& Message);
  void CMFocusChanged(TMessage& Message);
  void CMInvalidate(TMessage& Message);
  void CMRecreateWnd(TMessage& Message);
  // CM_RELEASE that HandlersReturnedIn posted (or a form's Release) came: the control frees itself.
  void ReleaseArrived();

 private:
  friend LRESULT InitWndProc(HWND, UINT, WPARAM, LPARAM);
  friend class TControl;
  void Insert(TControl* AControl);
  void Remove(TControl* AControl);
  void DoAlignControls(TControl* AControl);
  void BindHandle(HWND Handle);
  // Posts CM_RELEASE (once) when a free waits and no handler runs within any more.
  void HandlersReturned() override;
  // The window a free waits on: the control's own, made (hidden) when it has none yet and its top
  // parent is a top-level window or lies in one; false when it can have none (a child control
  // with no parent window above it) or its parent's windows are being destroyed.
  bool MakeWindowToWaitOn();
  // WindowProc, with an exception passed to the application.
  void HandleMessage(TMessage& Message);
  std::vector<TControl*>& ListOf(TControl* Control);
  HWND PrecedingWindow(TWinControl* Control) const;
  void FixupTabList();
  void PositionAligned(TControl* Control, TAlign Align, TRect& Rect);

  HWND handle_ = nullptr;
  HWND parentWindow_ = nullptr;
  bool releasePosted_ = false;   // CM_RELEASE is on its way: the control goes when it comes

  WNDPROC defWndProc_ = nullptr;
  WNDPROC objectInstance_ = nullptr;
  std::vector<TControl*> controls_;      // graphic children, bottom first
  std::vector<TWinControl*> winControls_;   // windowed children, bottom first
  std::vector<TWinControl*> tabList_;    // windowed children in tab order
  std::unique_ptr<TBrush> brush_;
  TBorderWidth borderWidth_ = 0;
  Integer alignLevel_ = 0;
  bool showing_ = false;
  bool tabStop_ = false;
  bool ctl3D_ = true;
  bool parentCtl3D_ = true;
  bool doubleBuffered_ = false;
  bool inAlign_ = false;
  bool dockSite_ = false;
  TImeMode imeMode_ = imDontCare;
  std::string imeName_;
  std::string accessibleName_;
  std::string accessibleDescription_;
  Integer readingTabOrder_ = -1;   // a streamed TabOrder waits for Loaded
};

// Offers a system command (WM_SYSCOMMAND with Message's parameters) to the visible, enabled
// controls under a showing Container that take menu events (csMenuEvents), depth first: a control
// that does not answer, or does not take them, has its own children asked.  True when one answered
// non-zero.  This is how Alt+letter reaches menu bars that are controls of a form.
bool SendMenuEvent(TWinControl* Container, const TMessage& Message);
