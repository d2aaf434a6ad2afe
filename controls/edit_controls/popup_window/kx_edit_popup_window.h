// The editor popup window (unit kxDropDownEdit): TkxCustomEditPopupWindow is the window every
// drop-down editor shows its list or control in, attached to the editor that opened it
// (a TkxCustomDropDownEdit), and TkxCustomEditPopupWindowViewInfo its geometry and painting: the
// frame (by EditPopupBorderStyle, one pixel when native), an optional sunken client edge, an
// optional 3-pixel shadow at the right and bottom, and the optional system panel, a strip on the
// side away from the editor holding a sizing grip at the outer corner (GripCorner: 0 top-left,
// 1 top-right, 2 bottom-left, 3 bottom-right) and a close button at the other end.
//
// The editor writes the settings before each showing, sizes (FitSizeToControls) and places
// (ComputePopupPosition) the window with SizingLocked set; the window then keeps the grip in the
// corner away from the editor and, with a shadow, moves a popup above the editor 3 pixels down so
// that its frame touches the editor.  The user resizes a sizeable popup by dragging the grip or
// the two edges that meet at it: only an outline moves (a window of the platform showing the
// nested rings of DrawFocusRect), and the window takes the outline's rectangle once, at mouse-up.
// A resize keeps the minimum size, one pixel of horizontal overlap with the editor and the work
// area of the monitor under the mouse.  The close button closes through the editor's HidePopup(0)
// when the close query allows.
#pragma once

#include "controls/editors/framework/kx_edit_styles.h"
#include "controls/foundation/container/kx_custom_popup_window.h"
#include "controls/foundation/looks/kx_painter.h"
#include "platform/gdi/objects/geometry.h"

class TkxCustomDropDownEdit;

class TkxCustomEditPopupWindowViewInfo : public TkxContainerViewInfo {
  PR_CLASS(TkxCustomEditPopupWindowViewInfo, TkxContainerViewInfo)

 public:
  TkxCustomEditPopupWindowViewInfo() = default;
  static TkxContainerViewInfo* Create() { return new TkxCustomEditPopupWindowViewInfo(); }

  // Shadow, frame, separator, client edge, grip and close button, then the content and the panel
  // strip in clBtnFace.
  void PaintBackgroundAndBorder(TkxCanvas& Canvas) override;
  // ClientRect, the panel area, the close button's theme state, the grip and close rectangles.
  virtual void Calculate();
  // Draws the frame inside R and leaves R inside it.
  virtual void DrawBorder(TkxCanvas& Canvas, TRect& R);
  // The extents of the content area on each side (as left, top, right, bottom); stores the panel
  // height and the edge zone.
  virtual TRect CalculateClientExtent();
  virtual TRect GetClientExtent() { return CalculateClientExtent(); }
  // The default panel height, or SystemPanelMinHeight when that is positive and larger.
  virtual Integer GetSystemPanelHeight();
  // Whether (X, Y) starts a resize, and in which directions (-1 the left or top edge, +1 the right
  // or bottom edge, 0 none).
  virtual bool IsSizingPlace(Integer X, Integer Y, Integer& AHorzDirection, Integer& AVertDirection);

  // 1 native; else by style: default 0, single 1, frame 3-D 4, flat 2.
  Integer BorderWidth() const;
  // 0 without a client edge; else 2 native; else default 0, single 2, frame 3-D 2, flat 1.
  Integer ClientEdgeWidth() const;
  // The larger of SM_CYHSCROLL and SM_CYSIZE and, with the panel shown and the "Window" visual
  // style usable, of the themed close button's and size box's heights.
  Integer GetDefaultPanelHeight() const;
  bool GripOnLeft() const { return GripCorner == 0 || GripCorner == 2; }
  bool GripOnTop() const { return GripCorner == 0 || GripCorner == 1; }
  bool IsCloseButtonThemed() const { return CloseButtonNativeState != 0; }

  TkxEditPopupBorderStyle EditPopupBorderStyle = epbsDefault;
  bool ClientEdge = false;
  bool CloseButton = false;
  bool AllowResize = false;
  bool SystemPanel = false;
  Integer SystemPanelMinHeight = 0;
  Byte GripCorner = 3;
  TkxButtonState CloseButtonState = kxbsNormal;
  // 0 when drawn without visual styles, else the theme state of CloseButtonState.
  Integer CloseButtonNativeState = 0;
  TkxLookAndFeelKind LookAndFeelKind = lfStandard;
  // The area inside the frame: the content and the system panel.
  TRect PanelRect;
  TRect GripHitRect;
  TRect GripDrawRect;
  TRect CloseButtonRect;
  Integer EdgeZone = 0;
  // 0 when the panel is not shown.
  Integer PanelHeight = 0;

 protected:
  void DrawGrip(TkxCanvas& Canvas);
  void DrawCloseButton(TkxCanvas& Canvas);
  // One pixel of classic 3-D edge on all four sides inside R; R then shrinks by 1.
  static void DrawEdgeRing(TkxCanvas& Canvas, TRect& R, bool Sunken, bool Outer);

 private:
  void CalculateGripRects();
  void CalculateCloseButtonRect();
};

// The frame of the popup editor's window: frame 3-D without native style is two raised edges, an
// clInactiveBorder ring and a clBtnFace ring.
class TkxPopupEditPopupWindowViewInfo : public TkxCustomEditPopupWindowViewInfo {
  PR_CLASS(TkxPopupEditPopupWindowViewInfo, TkxCustomEditPopupWindowViewInfo)

 public:
  static TkxContainerViewInfo* Create() { return new TkxPopupEditPopupWindowViewInfo(); }
  void DrawBorder(TkxCanvas& Canvas, TRect& R) override;
};

class TkxCustomEditPopupWindow : public TkxCustomPopupWindow {
  PR_CLASS(TkxCustomEditPopupWindow, TkxCustomPopupWindow)

 public:
  explicit TkxCustomEditPopupWindow(TkxCustomDropDownEdit* AEdit);
  static TkxCustomEditPopupWindow* Create(TkxCustomDropDownEdit* AEdit) { return new TkxCustomEditPopupWindow(AEdit); }
  ~TkxCustomEditPopupWindow() override;

  TkxCustomDropDownEdit* Edit() const;
  TkxCustomEditPopupWindowViewInfo* ViewInfo() const {
    return static_cast<TkxCustomEditPopupWindowViewInfo*>(PopupViewInfo());
  }

  // --- Settings the editor writes before each showing ---
  bool SizingLocked = false;
  bool FitToContent = false;
  TkxEditPopupBorderStyle EditPopupBorderStyle = epbsDefault;
  bool ShowClientEdge = false;
  bool ShowCloseButton = false;
  Integer MinimumWidth = 0;
  Integer MinimumHeight = 0;
  bool UseNativeStyle = false;
  Integer PreferredWidth = 0;
  Integer PreferredHeight = 0;
  bool ShowShadow = false;
  bool AllowResize = false;
  bool ShowSystemPanel = false;
  Integer SystemPanelMinHeight() const { return ViewInfo()->SystemPanelMinHeight; }
  void SetSystemPanelMinHeight(Integer Value) { ViewInfo()->SystemPanelMinHeight = Value; }

  // Sets GripCorner from where the base placed the popup; with a shadow a popup above the editor
  // moves 3 pixels down.
  TPoint ComputePopupPosition() override;
  // Width and Height from the content or the preferred size, never below the minimum size.
  void FitSizeToControls() override;
  bool CanAdjustToWorkArea() override;
  // With AllowResize, a new size, SizingLocked off: the size is raised to the minimum and, with a
  // lookup list in the popup, offered to the lookup.  Always True.
  bool CanResize(Integer& NewWidth, Integer& NewHeight) override;
  TkxContainerViewInfoClass GetViewInfoClass() override { return &TkxCustomEditPopupWindowViewInfo::Create; }
  // Without the editor's window visible the prepared content is released, and the request ends
  // as a cancelled one (the editor's HidePopup handling runs): nothing is shown.
  void ShowPopup(TWinControl* AFocusControl) override;
  // Reason 4 for mrOk, 3 for mrCancel, 0 otherwise, to the editor's HidePopup.
  void CloseByModalResult() override;
  void DoClosing() override;
  void DoClosed() override;

  virtual void RecalculateViewInfo();
  // WM_CHAR with the character to the window that has the keyboard focus.
  virtual void SendCharToFocus(char Ch);
  // The extents plus, with AllowResize and ShowSystemPanel, the close button, the grip and 10.
  virtual TSize GetMinimumSize();
  // The largest content size the work area leaves beside the editor.
  TSize GetMaxContentSize();
  // The view info again for the window's size, the content placed, the window repainted.
  void Relayout();
  // The window's shape: the local rectangle, less the shadow's strips; above the editor the strip
  // along the bottom under the editor is left out.
  void UpdateWindowShape();
  bool IsResizing() const { return resizing_; }
  // Where the resize outline shows (screen coordinates, without the shadow); empty when none.
  TRect OutlineRect() const { return outlineRect_; }
  // The window rectangle the resize in progress would give (screen coordinates).
  TRect ResizeRect() const { return resizeRect_; }

  void Dispatch(TMessage& Message) override;

 protected:
  void AdjustClientRect(TRect& Rect) override;
  void CreateParams(TCreateParams& Params) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DoMouseLeave(TControl* AControl) override;
  void Resize() override;

  // Copies the settings into the view info.
  void CopySettingsToViewInfo();
  // The popup opens next to the editor's popup owner bounds, in its parent's coordinates.
  void TakeOwnerRect();

 private:
  void SetCloseButtonState(TkxButtonState State);
  void UpdateSizingCursor(Integer X, Integer Y);
  void ResizeTo(Integer X, Integer Y);
  // Erases the outline at outlineRect_ and, for a non-empty R, draws it there.
  void DrawResizeOutline(const TRect& R);
  void EndResizing();

  bool resizing_ = false;
  Integer horzDirection_ = 0, vertDirection_ = 0;
  TPoint grab_{};
  TRect outlineRect_{};
  TRect resizeRect_{};
};
