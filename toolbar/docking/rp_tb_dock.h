// Docks: windowed strips along one edge of their parent that hold dockable windows in rows.
//
// A dock keeps every window that belongs to it (DockList: docked ones and floating ones that will
// return here) and the ones that currently show on it (DockVisibleList).  ArrangeToolbars gives
// every shown window its row, position, length and bounds: rows are numbered from the dock's top
// (left on a left or right dock), positions in pixels from the start of the client area along the
// dock.  The dock then takes the sum of its row thicknesses (a bottom dock keeps its bottom edge,
// a right dock its right edge).  Bound lines are one-pixel lines in the non-client area.
#pragma once

#include <vector>

#include "platform/classes/type_info/enum_set.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/strings/res_string.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/controls/custom_control.h"

class TrpTBCustomDockableWindow;

PR_ENUM(TrpTBDockPosition, dpTop, dpBottom, dpLeft, dpRight)
using TrpTBDockableTo = TSet<TrpTBDockPosition>;
PR_ENUM(TrpTBDockBoundLinesValues, blTop, blBottom, blLeft, blRight)
using TrpTBDockBoundLines = TSet<TrpTBDockBoundLinesValues>;
// 0 not docked, 1 floating, 2 on a top or bottom dock, 3 on a left or right dock.
PR_ENUM(TrpTBDockType, dtNotDocked, dtFloating, dtTopBottom, dtLeftRight)

using TrpTBInsertRemoveEvent = Event<void(TObject* Sender, bool Inserting, TrpTBCustomDockableWindow* Bar)>;
using TrpTBRequestDockEvent = Event<void(TObject* Sender, TrpTBCustomDockableWindow* Bar, bool& Accept)>;

inline constexpr TResStringRec STBDockParentNotAllowed = {
    65094, "A TTBDock control cannot be placed inside a tool window or another TTBDock"};
inline constexpr TResStringRec STBDockCannotChangePosition = {
    65095, "Cannot change Position of a TTBDock if it already contains controls"};

// A source of a background image shared by docks and the windows on them.  No concrete one ships;
// a user class supplies it.
class TrpTBBasicBackground : public TComponent {
  PR_CLASS(TrpTBBasicBackground, TComponent)

 public:
  using TComponent::TComponent;
  // Paints into DC; DrawRect is the part of the image that lies under the dock's client area.
  virtual void Draw(HDC DC, const TRect& DrawRect) = 0;
  virtual HPALETTE GetPalette() = 0;
  // Proc is called whenever the image changes.
  virtual void RegisterChanges(TNotifyEvent Proc) = 0;
  virtual void SysColorChanged() = 0;
  virtual void UnregisterChanges(TNotifyEvent Proc) = 0;
  virtual bool UsingBackground() = 0;
};

class TrpTBDock : public TCustomControl {
  PR_CLASS(TrpTBDock, TCustomControl)

 public:
  explicit TrpTBDock(TComponent* AOwner);
  ~TrpTBDock() override;

  bool AllowDrag() const { return allowDrag_; }
  void SetAllowDrag(bool Value);
  TrpTBBasicBackground* Background() const { return background_; }
  void SetBackground(TrpTBBasicBackground* Value);
  bool BackgroundOnToolbars() const { return backgroundOnToolbars_; }
  void SetBackgroundOnToolbars(bool Value);
  TrpTBDockBoundLines BoundLines() const { return boundLines_; }
  void SetBoundLines(TrpTBDockBoundLines Value);
  bool FixAlign() const { return fixAlign_; }
  void SetFixAlign(bool Value);
  bool LimitToOneRow() const { return limitToOneRow_; }
  void SetLimitToOneRow(bool Value) { limitToOneRow_ = Value; }
  TrpTBDockPosition Position() const { return position_; }
  // EInvalidOperation (65095) when the dock already holds controls and the value differs.
  void SetPosition(TrpTBDockPosition Value);
  // EInvalidOperation (65094) for a dockable window or another dock as the parent.
  void SetParent(TWinControl* AParent) override;

  TrpTBInsertRemoveEvent OnInsertRemoveBar;
  TrpTBRequestDockEvent OnRequestDock;

  // Whether Bar may be dragged on and into this dock.
  virtual bool GetAllowDrag(TrpTBCustomDockableWindow* Bar);
  virtual void DrawBackground(HDC DC, const TRect& DrawRect);
  virtual bool HasUsableBackground();
  // Gives every shown window its row, position, length and bounds, then sizes the dock.
  virtual void ArrangeToolbars();

  // Arrangements asked for between the two run once, at the last EndUpdate.
  void BeginUpdate() { ++disableArrange_; }
  void EndUpdate();
  void ChangeDockList(bool Insert, TrpTBCustomDockableWindow* Bar);
  void ToolbarVisibilityChanged(TrpTBCustomDockableWindow* Bar, bool ForceRemove);
  bool ToolbarVisibleOnDock(TrpTBCustomDockableWindow* Bar);
  bool HasVisibleToolbars();
  Integer ToolbarCount() const { return Integer(dockVisibleList_.size()); }
  TrpTBCustomDockableWindow* GetToolbar(Integer Index) const { return dockVisibleList_.at(size_t(Index)); }
  const std::vector<TrpTBCustomDockableWindow*>& DockList() const { return dockList_; }
  void CommitPositions();
  Integer GetHighestRow(bool Effective);
  Integer GetRowThickness(Integer Row, bool& FullSizeRow);
  Integer GetRowThicknessExcept(Integer Row, TrpTBCustomDockableWindow* Except);
  Integer GetDesignModeRowOf(Integer XY);
  void ChangeDockSize(Integer NewWidth, Integer NewHeight);
  // Performs Message on the floating, showing, enabled menu-event windows of DockList until one
  // answers non-zero.
  void RelayMsgToFloatingBars(TMessage& Message);
  // Alt alone or F10 (SC_KEYMENU with no character) on a form that shows no menu bar: the first
  // toolbar docked here with an item to select takes the keyboard as a menu bar would (arrows move
  // along it, Enter runs the item, Escape leaves).  Result 1 when one did.
  void KeyMenuWithoutMenuBar(TMessage& Message);
  void InvalidateBackgrounds();
  Integer NonClientWidth() const { return nonClientWidth_; }
  Integer NonClientHeight() const { return nonClientHeight_; }
  // Paints the bound lines and the frame around the client area (onto DC, or the window's own DC
  // clipped to the update region Clip when DrawToDC is false).
  void DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip);

  // Drag state, set by the moving of dockable windows.
  TrpTBCustomDockableWindow* DraggingBar = nullptr;
  bool KeepDraggedIndex = false;
  bool DraggedBarSqueezed = false;
  bool CommitNewPositions = false;

  void Dispatch(TMessage& Message) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Loaded() override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;

 private:
  friend class TrpTBDockArranger;
  friend class TrpTBCustomDockableWindow;
  void BackgroundChanged(TObject* Sender);
  TNotifyEvent BackgroundHandler();
  void RecalcOwnNCArea();
  void EraseWithBackground(TMessage& Message);
  void NCCalcSize(TMessage& Message);
  void NCPaint(TMessage& Message);

  std::vector<TrpTBCustomDockableWindow*> dockList_;
  std::vector<TrpTBCustomDockableWindow*> dockVisibleList_;
  TrpTBBasicBackground* background_ = nullptr;
  TrpTBDockBoundLines boundLines_;
  TrpTBDockPosition position_ = dpTop;
  Integer disableArrange_ = 0;
  Integer nonClientWidth_ = 0;
  Integer nonClientHeight_ = 0;
  bool arrangeNeeded_ = false;
  bool allowDrag_ = true;
  bool backgroundOnToolbars_ = true;
  bool fixAlign_ = false;
  bool limitToOneRow_ = false;
};

TrpTBDockType GetDockTypeOf(TrpTBDock* Control, bool Floating);
