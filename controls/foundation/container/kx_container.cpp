/*
 * Implements a control that frames an optional inner window control with a border, shadow and
 * background. Mouse, focus, size, style and enabled changes lead to RefreshContainer, either with
 * the mouse point or through RefreshStateFromCursor, which looks the point up. RefreshContainer
 * recalculates viewInfo_, then places and colours the inner control, sets the window region,
 * invalidates and starts hot tracking; Paint draws from the stored viewInfo_. Colour and font live
 * in the style and are copied to the control, with internalSetting_ telling the copy from a change
 * made outside. Further flags stop refreshes from running inside one another.
 */
#include "controls/foundation/container/kx_container.h"

#include <algorithm>

#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "controls/foundation/controls/kx_parent_image.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/non_client.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/windows/window_region.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

PR_PUBLISH(TkxContainer) {
  // Set through ApplyDragKind, not SetDragKind, so that a value set by this property reaches the
  // inner control too.
  p.Property("DragKind", &TkxContainer::DragKind, &TkxContainer::ApplyDragKind).Default(dkDrag);
  p.Property("FakeStyleController", &TkxContainer::FakeStyleController, &TkxContainer::SetFakeStyleController)
      .Stored(false);
}

namespace {

constexpr int kFillColorProperty = 3802;

}  // namespace

// --- Life cycle ---

TkxContainer::TkxContainer(TComponent* AOwner) : TkxControl(AOwner) {
  // Calls made from a constructor do not reach overrides in a derived class. A class that
  // overrides these class getters therefore has to call RecreateStylesAndViewInfo once its own
  // construction has begun.
  styles_.reset(GetContainerStylesClass()(this, GetContainerStyleClass()));
  styles_->SetChangeHandler([this](TObject* Sender) { ContainerStyleChanged(Sender); });
  activeStyle_ = GetStyle();
  viewInfo_.reset(GetViewInfoClass()());
  LookAndFeel()->SetMaster(GetStyle()->LookAndFeel());
  TControlStyle style = ControlStyle();
  style.Include(csCaptureMouse);
  style.Include(csSetCaption);
  SetControlStyle(style);
  SetTabStop(true);
  // Run internally so that a HandleColorChange set off by these setters does not write the
  // starting colour into the style.
  SetInternally([this] {
    SetParentColor(UsesParentColorByDefault() && !IsInPlaceMode() && !GetStyle()->IsValueAssigned(csvColor));
    if (!ParentColor()) SetColor(clWindow);
  });
  ResetInnerControlBounds();
  // Cleared last: up to here Resize and ContainerStyleChanged skip their refresh, which would work
  // on a half-built container.
  creating_ = false;
}

// The master and the change handler are let go before the old styles are destroyed, so that the
// look and feel does not keep a link to them and they cannot call back. The same links are then
// made to the new styles.
void TkxContainer::RecreateStylesAndViewInfo() {
  LookAndFeel()->SetMaster(nullptr);
  styles_->SetChangeHandler(nullptr);
  styles_.reset(GetContainerStylesClass()(this, GetContainerStyleClass()));
  styles_->SetChangeHandler([this](TObject* Sender) { ContainerStyleChanged(Sender); });
  // The old pointer came from the styles just destroyed, so it must be renewed together with the
  // state it was chosen for. cstNormal fits, because SelectStyleForState answers GetStyle() for
  // it.
  activeStyle_ = GetStyle();
  activeStyleState_ = TkxContainerStateFlags{cstNormal};
  viewInfo_.reset(GetViewInfoClass()());
  LookAndFeel()->SetMaster(GetStyle()->LookAndFeel());
}

// destroying_ is set before the parts are taken down, so that a refresh or scroll-bar update set
// off on the way stops at IsDestroying(). The change handler and the master are cleared before
// styles_ goes, for the same reason as in RecreateStylesAndViewInfo.
TkxContainer::~TkxContainer() {
  StopMouseLeaveTracking(this);
  destroying_ = true;
  if (innerControl_ != nullptr) innerControl_->RemoveFreeNotification(this);
  innerControl_ = nullptr;
  viewInfo_.reset();
  styles_->SetChangeHandler(nullptr);
  LookAndFeel()->SetMaster(nullptr);
  styles_.reset();
}

bool TkxContainer::IsDestroying() const { return destroying_ || ComponentState().Contains(csDestroying); }

// The container keeps a plain pointer to the inner control and asks to be told when it is freed;
// Notification then comes back here with null. The request to the former control is withdrawn
// first, so that its end no longer concerns this container.
void TkxContainer::SetInnerControl(TWinControl* AControl) {
  if (AControl == innerControl_) return;
  if (innerControl_ != nullptr) innerControl_->RemoveFreeNotification(this);
  innerControl_ = AControl;
  if (innerControl_ != nullptr) innerControl_->FreeNotification(this);
}

void TkxContainer::Notification(TComponent* AComponent, TOperation Operation) {
  TkxControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == innerControl_) SetInnerControl(nullptr);
}

// Locks nest: after two calls with true it takes two with false before AlignControls clips
// children again. An unlock with no lock open is ignored, so the count stays at 0 or above.
void TkxContainer::LockChildAlignment(bool Lock) {
  if (Lock) ++childAlignmentLock_;
  else if (childAlignmentLock_ > 0) --childAlignmentLock_;
}

// While Setter runs, HandleColorChange and CMFontChanged take a change as the container's own and
// just refresh. Outside it they carry the new value into the style, so copying a style value to
// the control without this would write it straight back.
void TkxContainer::SetInternally(const std::function<void()>& Setter) {
  const ScopedValue<bool> internal(internalSetting_, true);
  Setter();
}

void TkxContainer::CreateHandle() {
  TkxControl::CreateHandle();
  // Posted, not called, so that the refresh waits until the message loop runs and the work around
  // the handle's creation is done.
  PostMessageA(WindowHandle(), KXM_CONTAINERREFRESH, 0, 0);
}

void TkxContainer::CreateParams(TCreateParams& Params) {
  TkxControl::CreateParams(Params);
  // With these class styles Windows would invalidate the whole window at a size change. Resize
  // leads to RefreshContainer, which does its own invalidating and can spare the area of the inner
  // control.
  Params.WindowClass.style &= ~(CS_VREDRAW | CS_HREDRAW);
}

// The window is created without a caption, and the text is then handed straight to DefWindowProcA.
// That stores it in the window without a WM_SETTEXT going through this control's own message
// handling.
void TkxContainer::CreateWindowHandle(const TCreateParams& Params) {
  TCreateParams params = Params;
  params.Caption.clear();
  TkxControl::CreateWindowHandle(params);
  if (WindowHandle() != nullptr)
    DefWindowProcA(WindowHandle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Params.Caption.c_str()));
}

void TkxContainer::Loaded() {
  TkxControl::Loaded();
  // ContainerStyleChanged returns at once during loading, so the style values that were read in
  // take effect here, in one pass.
  ContainerStyleChanged(GetStyle());
}

void TkxContainer::Resize() {
  TkxControl::Resize();
  if (creating_) return;
  // A resize can arrive while RefreshStateFromCursor is running. With the guard still set the next
  // call would return at once and leave viewInfo_ with the old size.
  cursorRefreshGuard_ = false;
  RefreshStateFromCursor(false);
}

// --- Styles and state ---

TkxContainerStyle* TkxContainer::SelectStyleForState() {
  // The first match wins: a focused container under the mouse carries both cstFocused and cstHot
  // and gets the focused style. cstHot counts only when the normal style has HotTrack on.
  const TkxContainerStateFlags state = viewInfo_->ContainerState;
  if (state.Contains(cstDisabled)) return GetStyleDisabled();
  if (state.Contains(cstFocused)) return GetStyleFocused();
  if (GetStyle()->HotTrack() && state.Contains(cstHot)) return GetStyleHot();
  return GetStyle();
}

// The style is chosen again only when ContainerState differs from the state of the last choice.
// Code that changes the state must therefore store it in viewInfo_ before asking for the style, as
// ComputeStateAndBorderStyle does.
TkxContainerStyle* TkxContainer::GetActiveStyle() {
  if (viewInfo_->ContainerState != activeStyleState_) {
    activeStyleState_ = viewInfo_->ContainerState;
    activeStyle_ = SelectStyleForState();
  }
  return activeStyle_;
}

void TkxContainer::ContainerStyleChanged(TObject*) {
  if (creating_ || ComponentState().Contains(csLoading)) return;
  RefreshStateFromCursor(false);
  TkxContainerStyle* normal = GetStyle();
  // The style is the source here, and the control's Color and Font follow it. A container that
  // uses its parent's colour keeps it unless the style has a colour assigned.
  SetInternally([&] {
    if (!ParentColor() || normal->IsValueAssigned(csvColor)) SetColor(normal->GetBackgroundColor());
    SetFont(normal->Font());
  });
  // With ParentFont left on, the next font change of the parent would replace the assigned font.
  if (normal->IsValueAssigned(csvFont)) SetParentFont(false);
}

bool TkxContainer::IsStylePropertySupported(const std::string& Name, bool CheckPublished) {
  if (CheckPublished && !GetStyle()->IsStateStylePropertyPublished(Name)) return false;
  const Integer index = GetStyle()->FindStyleValue(Name);
  // A name that is no style value has no bit in the mask and so counts as supported.
  return index < 0 || (GetUnsupportedStyleValues() & StyleValueBit(index)) == 0;
}

bool TkxContainer::IsNativeStyle() {
  return CanUseNativeTheme(GetStyle()->LookAndFeel()->NativeStyle(), GetNativeThemeObjectType());
}

bool TkxContainer::HasShadow() { return GetActiveStyle()->Shadow() && !IsNativeStyle(); }

bool TkxContainer::NeedsWindowRegion() { return !(viewInfo_->NativeStyle && viewInfo_->BorderStyle != cbsNone); }

Integer TkxContainer::GetNativeState() {
  // The order decides when several hold: a focused read-only container answers 6, not 5, and the
  // hot state is looked at last.
  if (!Enabled()) return 4;
  if (IsReadOnlyState()) return 6;
  if (Focused()) return 5;
  return viewInfo_->ContainerState.Contains(cstHot) ? 2 : 1;
}

// --- The view info ---

void TkxContainer::ComputeStateAndBorderStyle(TPoint P, bool AllowHot) {
  TkxContainerStateFlags state;
  if (!Enabled()) state = {cstDisabled};
  else if (IsDesigning()) state = {cstNormal};
  else {
    // cstHot is added to the focused or normal state and does not replace it. Disabled containers
    // and those in the designer never get it.
    state = Focused() ? TkxContainerStateFlags{cstFocused} : TkxContainerStateFlags{cstNormal};
    const TRect hot = GetHotTrackBounds();
    if (AllowHot && PtInRect(&hot, P)) state.Include(cstHot);
  }
  viewInfo_->ContainerState = state;
  // GetActiveStyle picks by the state stored on the line before, so the two cannot change places.
  // With the native style the border comes from the normal style and so does not vary with the
  // state.
  TkxContainerBorderStyle border = viewInfo_->NativeStyle ? GetStyle()->BorderStyle() : GetActiveStyle()->BorderStyle();
  // The two flat looks have the shape of a single border. What sets them apart is their colour,
  // for which ComputeColors asks the style again, since this value no longer tells them from
  // cbsSingle.
  if (border == cbsUltraFlat || border == cbsOffice11) border = cbsSingle;
  viewInfo_->BorderStyle = border;
}

bool TkxContainer::IsBorderHighlighted(TkxContainerStyle* Active) {
  // An enabled container in the designer counts as highlighted, though it never gets the hot or
  // focused state there.
  const TkxContainerStateFlags state = viewInfo_->ContainerState;
  return state.Contains(cstFocused) || (state.Contains(cstHot) && Active->HotTrack()) ||
         (IsDesigning() && Enabled());
}

void TkxContainer::ComputeColors() {
  TkxContainerStyle* active = GetActiveStyle();
  if (viewInfo_->SkinPainter != nullptr) {
    viewInfo_->BorderColor = viewInfo_->SkinPainter->GetSkinContainerBorderColor();
  } else {
    const TkxContainerBorderStyle style = active->BorderStyle();
    if (style != cbsUltraFlat && style != cbsOffice11) viewInfo_->BorderColor = active->BorderColor();
    else if (!IsBorderHighlighted(active)) viewInfo_->BorderColor = clBtnShadow;
    else viewInfo_->BorderColor = style == cbsOffice11 ? Office11Color21 : clHighlight;
  }
  viewInfo_->BackgroundColor = active->GetColor();
  // The theme's fill colour replaces the style's for a disabled native container, unless the
  // disabled style has a colour of its own. If the theme has no answer, the colour set above
  // stays.
  if (viewInfo_->NativeStyle && !Enabled() && !GetStyleDisabled()->IsValueAssigned(csvColor)) {
    COLORREF fill = 0;
    if (kdUxTheme::GetThemeColor(OpenThemeOfType(viewInfo_->ThemedType), viewInfo_->NativePart,
                                 viewInfo_->NativeState, kFillColorProperty, fill) == S_OK)
      viewInfo_->BackgroundColor = TColor(fill);
  }
}

void TkxContainer::CalculateViewInfo(TPoint P, bool AllowHot) {
  TkxContainerViewInfo& info = *viewInfo_;
  // NativeStyle and SkinPainter are renewed first because the steps below read them from
  // viewInfo_.
  info.NativeStyle = IsNativeStyle();
  info.SkinPainter = GetStyle()->LookAndFeel()->SkinPainter();
  // Taken before ComputeStateAndBorderStyle overwrites BorderStyle. The hot-track test in there
  // still uses the border of the last calculation, so when the border gets narrower the point was
  // tested against bounds that no longer hold, and the test is made once more.
  const Integer previousWidth = GetContainerBorderWidth(info.BorderStyle);
  ComputeStateAndBorderStyle(P, AllowHot);
  if (!info.NativeStyle && GetContainerBorderWidth(info.BorderStyle) < previousWidth)
    ComputeStateAndBorderStyle(P, AllowHot);   // the hot-track bounds depend on the border
  if (info.NativeStyle) {
    info.ThemedType = GetNativeThemeObjectType();
    info.NativePart = GetNativePart();
    info.NativeState = GetNativeState();
  }
  info.Bounds = GetControlLocalRect(this);
  // BorderRect is Bounds moved inwards by the extent of each side: 100 by 20 with an extent of 2
  // all round gives 2, 2, 98, 18. ClientRect, where the inner control is placed, is the same
  // rectangle.
  const TRect extent = GetBorderExtent();
  info.BorderRect = TRect{info.Bounds.Left + extent.Left, info.Bounds.Top + extent.Top,
                          info.Bounds.Right - extent.Right, info.Bounds.Bottom - extent.Bottom};
  info.ClientRect = info.BorderRect;
  info.BorderWidth = info.SkinPainter != nullptr ? 1 : GetContainerBorderWidth(info.BorderStyle);
  info.Edges = GetActiveStyle()->Edges();
  info.Shadow = HasShadow();
  ComputeColors();
}

TRect TkxContainer::GetBorderExtent() {
  TkxContainerStyle* active = GetActiveStyle();
  const bool native = IsNativeStyle();
  // A skin switches the transparent border off. A native container counts as having no border when
  // its normal style says cbsNone, whatever the active style says.
  return ContainerBorderExtent({
      .TransparentBorder = active->TransparentBorder() && GetStyle()->LookAndFeel()->SkinPainter() == nullptr,
      .NoBorder = !active->HasBorder() || (native && GetStyle()->BorderStyle() == cbsNone),
      .Native = native,
      .BorderWidth = GetContainerBorderWidth(viewInfo_->BorderStyle),
      .Edges = active->Edges(),
      .Shadow = HasShadow(),
  });
}

// The painted border: the border rectangle grown by the border width on the sides in Edges.  The
// 3-pixel shadow joins it in the window region (UpdateWindowRegion).
TRect TkxContainer::GetVisibleBounds() {
  return GrowRectOnEdges(viewInfo_->BorderRect, GetContainerBorderWidth(viewInfo_->BorderStyle),
                         GetActiveStyle()->Edges());
}

// Reads Shadow, BorderStyle and Edges from viewInfo_, so during CalculateViewInfo it works at
// first with the values of the previous calculation.
TRect TkxContainer::GetHotTrackBounds() {
  TRect r = GetControlLocalRect(this);
  if (IsInPlaceMode()) return r;
  if (viewInfo_->Shadow) {
    r.Right -= kxContainerShadowSize;
    r.Bottom -= kxContainerShadowSize;
  }
  TkxContainerStyle* normal = GetStyle();
  if (normal->HasBorder()) {
    if (viewInfo_->NativeStyle) {
      if (normal->TransparentBorder() && normal->BorderStyle() == cbsNone) InflateRect(&r, -2, -2);
    } else if (normal->TransparentBorder()) {
      const Integer w = GetContainerBorderWidth(viewInfo_->BorderStyle);
      // A border width of 1 takes one pixel off each side, a width of 2 takes none.
      InflateRect(&r, w - 2, w - 2);
      r = ShrinkRectOnMissingEdges(r, w, viewInfo_->Edges);
    }
  } else if (normal->TransparentBorder()) {
    InflateRect(&r, -2, -2);
  }
  // A control too low for the cuts would turn the rectangle upside down: a height of 3 with 2 off
  // the top and bottom gives Top 2 and Bottom 1. It becomes a rectangle of no height, in which
  // PtInRect finds no point.
  if (r.Bottom < r.Top) r = TRect{r.Left, 0, r.Right, 0};
  return r;
}

// --- Refreshing ---

bool TkxContainer::RefreshContainer(TPoint P, Integer, TShiftState Shift, bool) {
  // refreshLocked_ is set while AdjustInnerControlBounds moves the inner control, so a refresh set
  // off by that move ends here and does not recurse.
  if (refreshLocked_ || IsDestroying()) return true;
  viewInfoCalculated_ = true;
  // The container can turn hot only with no mouse button or shift key held. HotTrack is asked of
  // the style that was active before this calculation.
  CalculateViewInfo(P, Shift.Empty() && GetActiveStyle()->HotTrack());
  // The three calls below use the rectangles, colours and shadow just calculated, so they must
  // come after CalculateViewInfo.
  AdjustInnerControlBounds();
  SyncInnerControlAppearance();
  UpdateWindowRegion();
  if (HandleAllocated()) {
    const TRect local = GetControlLocalRect(this);
    // The inner control covers BorderRect, so that part is left out of the invalidated area when
    // there is one.
    InvalidateRectExceptInner(WindowHandle(), local, innerControl_ != nullptr ? viewInfo_->BorderRect : TRect{},
                              false);
  }
  if (viewInfo_->ContainerState.Contains(cstHot)) StartHotTracking();
  return true;
}

bool TkxContainer::RefreshStateFromCursor(bool IsMouseEvent) {
  if (!HandleAllocated() || IsDestroying() || cursorRefreshGuard_) return false;
  const ScopedValue<bool> guard(cursorRefreshGuard_, true);
  const TPoint screen = ReadCursorScreenPos();
  HWND under = WindowFromPoint(screen);
  // (-1, -1) stands for a cursor over some other window, including one that covers this container.
  // IsChild lets the inner control and the scroll bars count as the container itself.
  TPoint p{-1, -1};
  if (under == WindowHandle() || IsChild(WindowHandle(), under)) p = ScreenToClient(screen);
  return RefreshContainer(p, 0, GetCurrentShiftState(), IsMouseEvent);
}

void TkxContainer::StartHotTracking() { StartMouseLeaveTracking(this, GetHotTrackBounds(), this); }

void TkxContainer::HandleMouseLeave() {
  DoMouseLeave(nullptr);
  StopMouseLeaveTracking(this);
}

void TkxContainer::AdjustInnerControlBounds() {
  if (innerControl_ == nullptr) return;
  const TRect client = viewInfo_->ClientRect;
  if (innerControl_->BoundsRect() == client) return;
  const ScopedValue<bool> locked(refreshLocked_, true);
  innerControl_->SetBounds(client.Left, client.Top, client.Width(), client.Height());
}

void TkxContainer::SyncInnerControlAppearance() {
  if (innerControl_ == nullptr) return;
  innerControl_->SetColor(viewInfo_->BackgroundColor);
  innerControl_->SetFont(GetActiveStyle()->GetEffectiveFont());
}

void TkxContainer::UpdateWindowRegion() {
  // The shape includes the shadow, so it has to be set again whenever the visible bounds or the
  // shadow change; RefreshContainer does so on each pass.
  if (HandleAllocated())
    UpdateWindowShapeRegion(WindowHandle(), GetVisibleBounds(), !NeedsWindowRegion(), TRect{}, viewInfo_->Shadow);
}

void TkxContainer::ClipCanvasToShape() {
  HRGN region = CreateContainerShapeRegion(GetVisibleBounds(), !NeedsWindowRegion(), viewInfo_->Shadow, TRect{});
  if (region != nullptr) KxCanvas()->SetClipRegion(std::make_unique<TkxRegion>(region), roIntersect);
}

void TkxContainer::Paint() {
  TkxCanvas& canvas = *KxCanvas();
  const TRect local = GetControlLocalRect(this);
  if (!RectVisible(canvas.GetHandle(), &local)) return;
  // In a paint copy the control is drawn on a canvas that its own window region does not clip, so
  // the same shape is put on the canvas.
  if (ControlState().Contains(csPaintCopy)) ClipCanvasToShape();
  // A paint can come before the first refresh, when viewInfo_ holds no calculated rectangles yet.
  if (!viewInfoCalculated_) RefreshStateFromCursor(false);
  if (viewInfo_->SkinPainter != nullptr) {
    // With a skin, the parent's image is drawn in the frame between Bounds and BorderRect before
    // the border. The push and pop keep the excluded interior from applying to PaintTo as well.
    canvas.PushClipRegion();
    canvas.ExcludeClipRect(viewInfo_->BorderRect);
    DrawParentImage(this, &canvas, viewInfo_->Bounds);
    canvas.PopClipRegion();
  }
  viewInfo_->PaintTo(canvas);
}

// --- Inner control clipping ---

TkxInnerControlClip TkxContainer::CalcInnerControlBounds(const TRect& R, TControl* AControl) {
  // The clip is in the child's own coordinates. With R from 0 to 100 and a child from -5 to 110,
  // 115 wide, Left becomes 5 and Right 115 - 10 = 105, which leaves the 100 pixels inside R. A
  // child that does not stick out gets the default clip.
  const TRect local = GetControlLocalRect(AControl);
  const TRect b = AControl->BoundsRect();
  TRect clip = local;
  if (b.Left < R.Left) clip.Left = R.Left - b.Left;
  if (b.Top < R.Top) clip.Top = R.Top - b.Top;
  if (b.Right > R.Right) clip.Right -= b.Right - R.Right;
  if (b.Bottom > R.Bottom) clip.Bottom -= b.Bottom - R.Bottom;
  return clip == local ? TkxInnerControlClip{} : TkxInnerControlClip{false, clip};
}

void TkxContainer::AlignControls(TControl* AControl, TRect& Rect) {
  if (UsesStandardAlignment()) return TkxControl::AlignControls(AControl, Rect);
  // Without standard alignment a child is not moved here but cut to Rect by a window clip. The
  // container's own scroll controls are left out, as is everything while LockChildAlignment holds.
  if (childAlignmentLock_ > 0 || (AControl != nullptr && IsOwnScrollControl(AControl))) return;
  if (AControl == nullptr) return TkxControl::AlignControls(nullptr, Rect);
  auto* windowed = dynamic_cast<TWinControl*>(AControl);
  // The clip is put on a window, so a child without a handle has nothing to take it.
  if (creating_ || windowed == nullptr || !windowed->HandleAllocated()) return;
  const TkxInnerControlClip clip = CalcInnerControlBounds(Rect, AControl);
  if (AControl != innerControl_) return ApplyWindowClip(windowed, clip);
  // Only the inner control's own clip is remembered: another child's would stand in for it.
  if (clip == lastInnerClip_) return;
  ApplyWindowClip(windowed, clip);
  lastInnerClip_ = clip;
}

// --- Scroll-bar emulation ---

TRect TkxContainer::ScrollBarRectToClient(const TRect& ScreenRect) {
  const TPoint p = ScreenToClient(TPoint{ScreenRect.Left, ScreenRect.Top});
  if (p.X < 0 || p.Y < 0 || ScreenRect.Width() > Width() || ScreenRect.Height() > Height()) return TRect{};
  // Right and Bottom hold a width and a height here, not edges: a bar 17 wide and 60 high at 80, 0
  // gives 80, 0, 17, 60. UpdateScrollBarFromInner hands the four on to SetBounds in that sense,
  // and an empty answer hides the bar.
  return TRect{p.X, p.Y, ScreenRect.Width(), ScreenRect.Height()};
}

bool TkxContainer::GetScrollBarEnabled(TkxControlScrollBar* ScrollBar, const SCROLLBARINFO& Info) {
  return ScrollBar->Parent() != nullptr && ScrollBar->Parent()->Enabled() &&
         (Info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) == 0;
}

bool TkxContainer::GetInnerScrollBarInfo(Integer Kind, SCROLLBARINFO& Info) {
  if (IsDestroying() || Parent() == nullptr || !HandleAllocated() || innerControl_ == nullptr ||
      !innerControl_->HandleAllocated())
    return false;
  return QueryScrollBarInfo(innerControl_->WindowHandle(), Kind == kxScrollBarHorizontal ? OBJID_HSCROLL : OBJID_VSCROLL,
                            Info);
}

bool TkxContainer::IsInnerScrollBarVisible(const SCROLLBARINFO& Info) {
  return (Info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) == 0;
}

void TkxContainer::SetScrollBarVisible(TkxControlScrollBar* ScrollBar, bool Visible) {
  ScrollBar->SetVisible(Visible);
  if (!Visible) return;
  ScrollBar->SetCtl3D(false);
  ScrollBar->BringToFront();
}

void TkxContainer::UpdateScrollBarFromInner(TkxControlScrollBar* ScrollBar) {
  SCROLLBARINFO info{};
  const Integer kind = ScrollBar == HScrollBar() ? kxScrollBarHorizontal : kxScrollBarVertical;
  if (!GetInnerScrollBarInfo(kind, info) || !IsInnerScrollBarVisible(info)) return SetScrollBarVisible(ScrollBar, false);
  ScrollBar->SetEnabled(GetScrollBarEnabled(ScrollBar, info));
  const TRect r = ScrollBarRectToClient(info.rcScrollBar);
  ScrollBar->SetBounds(r.Left, r.Top, r.Right, r.Bottom);
  SetScrollBarVisible(ScrollBar, r.Right > 0 && r.Bottom > 0);
}

void TkxContainer::UpdateScrollBars(bool KeepBars) {
  if (innerControl_ == nullptr || !NeedsScrollBars() || IsDestroying() || !IsScrollBarEmulationEnabled() ||
      HScrollBar() == nullptr)
    return;
  const ScopedValue<bool> calculating(scrollBarsCalculating_, true);
  for (TkxControlScrollBar* bar : {HScrollBar(), VScrollBar()}) {
    // With KeepBars the bars keep their place and visibility, and only range, page and position
    // are read again.
    if (!KeepBars) UpdateScrollBarFromInner(bar);
    if (!bar->Visible() || !innerControl_->HandleAllocated()) continue;
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(innerControl_->WindowHandle(), bar == HScrollBar() ? SB_HORZ : SB_VERT, &si);
    // Keeps the page from exceeding the maximum when there is nothing to scroll: nMax 5 with nPage
    // 10 gives a page of 5, and a negative nMax gives 0.
    if (si.nMax < Integer(si.nPage)) si.nPage = UINT(std::max(si.nMax, 0));
    bar->SetScrollParams(si.nMin, si.nMax, si.nPos, Integer(si.nPage), true);
  }
  const bool gripVisible = HScrollBar()->Visible() && VScrollBar()->Visible() && innerControl_->HandleAllocated() &&
                           dynamic_cast<IkxContainerInnerControl*>(innerControl_) != nullptr;
  const TRect grip = gripVisible ? GetInnerSizeGripRect(innerControl_) : TRect{};
  // The corner between the two bars belongs to the inner control's non-client area, so it is asked
  // to repaint just that region, and only when the corner has appeared or moved. SendMessageA
  // returns after the message is handled, so the region can be deleted right away.
  if (gripVisible && (!sizeGripVisible_ || grip != sizeGripRect_)) {
    HRGN region = CreateRectRgn(grip.Left, grip.Top, grip.Right, grip.Bottom);
    SendMessageA(innerControl_->WindowHandle(), WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    DeleteObject(region);
  }
  sizeGripVisible_ = gripVisible;
  sizeGripRect_ = grip;
}

void TkxContainer::PostUpdateScrollBars() {
  // Posted, so that the update runs after the message now being handled; Dispatch turns it into
  // UpdateScrollBars(false).
  if (!IsDestroying() && HandleAllocated() && innerControl_ != nullptr)
    PostMessageA(WindowHandle(), KXM_CONTAINERUPDATESCROLLBARS, 0, 0);
}

// --- Focus ---

bool TkxContainer::Focused() const {
  if (IsDesigning() || ControlState().Contains(csDestroyingHandle)) return false;
  if (TkxControl::Focused()) return true;
  return innerControl_ != nullptr && innerControl_->Focused();
}

void TkxContainer::SetFocus() {
  if (IsDesigning() || IsContainerFocused()) return;
  TkxControl::SetFocus();
  // The base call may already have moved the focus on through WMSetFocus, or a handler may have
  // sent it elsewhere. It is passed to the inner control only if the container's window still has
  // it.
  if (innerControl_ == nullptr || !innerControl_->HandleAllocated() || GetFocus() != WindowHandle()) return;
  FocusInnerControl();
  if (TCustomForm* form = GetParentForm(this)) form->FocusControl(innerControl_);
}

void TkxContainer::FocusInnerControl() {
  if (innerControl_ != nullptr) innerControl_->SetFocus();
}

void TkxContainer::GetTabOrderList(std::vector<TWinControl*>& List) {
  TkxControl::GetTabOrderList(List);
  if (UsesStandardAlignment() || innerControl_ == nullptr || !CanFocus()) return;
  TCustomForm* form = GetParentForm(this);
  if (form == nullptr || form->ActiveControl() == this || form->ActiveControl() != innerControl_) return;
  // While the inner control is the form's active control it takes the container's place, so that
  // the search for the next tab stop starts from the right position. It is erased first so as not
  // to be listed twice: A, container, inner, B becomes A, inner, B.
  List.erase(std::remove(List.begin(), List.end(), innerControl_), List.end());
  std::replace(List.begin(), List.end(), static_cast<TWinControl*>(this), innerControl_);
}

bool TkxContainer::MayFocus() { return !(innerControl_ != nullptr && innerControl_->Focused()); }

bool TkxContainer::CanFocusOnClick() {
  // A click on the frame must not take the focus away from an inner control that already has it.
  return TkxControl::CanFocusOnClick() &&
         !(innerControl_ != nullptr && innerControl_->HandleAllocated() && innerControl_->Focused()) &&
         !innerMouseDown_;
}

void TkxContainer::DoFocusChanged() {
  TkxControl::DoFocusChanged();
  RefreshStateFromCursor(false);
}

void TkxContainer::KeyDown(Word& Key, TShiftState Shift) {
  // An event handler run by the base class may free this container. The link tells, and no member
  // may be touched once it is no longer alive; the mouse handlers and WMSetFocus follow the same
  // rule.
  const TkxScopedObjectLink link(this);
  TkxControl::KeyDown(Key, Shift);
  if (link.Alive()) HandleTabKey(Key, Shift);
}

void TkxContainer::HandleTabKey(Word& Key, TShiftState Shift) {
  if (Key != VK_TAB || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || !Focused() || !TabKeyMovesFocus()) return;
  TCustomForm* form = GetParentForm(this);
  if (form == nullptr) return;
  // Cleared before the focus moves, so that the Tab counts as used up and is not handled a second
  // time.
  Key = 0;
  form->SelectNext(form->ActiveControl(), !Shift.Contains(ssShift), true);
  // The search can end at the container itself, for instance when it is the sole tab stop; the
  // focus then goes back to the inner control.
  if (HandleAllocated() && GetFocus() == WindowHandle()) FocusInnerControl();
}

// --- What the inner control repeats ---

void TkxContainer::SetDragMode(TDragMode Value) {
  TkxControl::SetDragMode(Value);
  if (innerControl_ != nullptr) innerControl_->SetDragMode(Value);
}

void TkxContainer::DragCanceled() {
  TkxControl::DragCanceled();
  if (innerControl_ != nullptr) innerControl_->DragCanceled();
}

void TkxContainer::Invalidate() {
  TkxControl::Invalidate();
  if (innerControl_ != nullptr) innerControl_->Invalidate();
}

void TkxContainer::Update() {
  TkxControl::Update();
  if (innerControl_ != nullptr) innerControl_->Update();
}

void TkxContainer::ApplyDragKind(TDragKind Value) {
  SetDragKind(Value);
  if (innerControl_ != nullptr) innerControl_->SetDragKind(Value);
}

TDragImageList* TkxContainer::GetDragImages() {
  return innerControl_ != nullptr ? innerControl_->GetDragImages() : TkxControl::GetDragImages();
}

void TkxContainer::HandleCursorChange() {
  TkxControl::HandleCursorChange();
  if (innerControl_ != nullptr) innerControl_->SetCursor(Cursor());
}

void TkxContainer::HandleColorChange() {
  if (internalSetting_) {
    TkxControl::HandleColorChange();
    RefreshStateFromCursor(false);
    return;
  }
  // A colour set from outside becomes the style's colour, and the refresh is left to the style's
  // change handler. ContainerStyleChanged sets Color internally, so that round ends in the branch
  // above.
  GetStyle()->SetColor(Color());
}

TkxLookAndFeel* TkxContainer::GetLookAndFeel() { return GetStyle()->LookAndFeel(); }

TRect TkxContainer::GetContentBounds() { return viewInfo_->ClientRect; }

void TkxContainer::AdjustClientRect(TRect& Rect) {
  if (!IsDestroying()) Rect = viewInfo_->ClientRect;
}

void TkxContainer::HandleEnabledChange() {
  for (Integer i = 0; i < ControlCount(); ++i)
    if (auto* bar = dynamic_cast<TkxScrollBar*>(Controls(i))) bar->SetEnabled(Enabled());
  RefreshStateFromCursor(false);
}

void TkxContainer::CallInnerControlDefaultWndProc(TMessage& Message) {
  if (InnerDefaultWndProc) InnerDefaultWndProc(Message);
}

bool TkxContainer::HandleInnerControlMessage(TMessage& Message) {
  if (Message.Msg != WM_CONTEXTMENU) return false;
  // The container answers the context menu for its inner control. True, for a message that is done
  // with, is returned only if that gave a result other than 0.
  Message.Result = Perform(WM_CONTEXTMENU, Message.WParam, Message.LParam);
  return Message.Result != 0;
}

bool TkxContainer::HandleInnerControlKeyMessage(TMessage& Message) {
  if (Message.Msg != CN_KEYDOWN && Message.Msg != CN_SYSKEYDOWN) return false;
  if (!IsPopupMenuShortCutOf(this, Message)) return false;
  Message.Result = 1;
  return true;
}

// --- Mouse ---

void TkxContainer::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const TkxScopedObjectLink link(this);
  TkxControl::MouseDown(Button, Shift, X, Y);
  if (link.Alive()) RefreshContainer(TPoint{X, Y}, MouseButtonToContainerButton(Button), Shift, true);
}

void TkxContainer::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const TkxScopedObjectLink link(this);
  TkxControl::MouseUp(Button, Shift, X, Y);
  if (link.Alive()) RefreshContainer(TPoint{X, Y}, MouseButtonToContainerButton(Button), Shift, true);
}

void TkxContainer::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  const TkxScopedObjectLink link(this);
  TkxControl::MouseMove(Shift, X, Y);
  if (!link.Alive()) return;
  RefreshContainer(TPoint{X, Y}, 0, Shift, true);
  StartHotTracking();
}

void TkxContainer::DoMouseEnter(TControl* AControl) {
  TkxControl::DoMouseEnter(AControl);
  RefreshStateFromCursor(true);
  StartHotTracking();
}

void TkxContainer::DoMouseLeave(TControl* AControl) {
  TkxControl::DoMouseLeave(AControl);
  RefreshStateFromCursor(true);
  // Comes after the refresh, because a refresh that finds the container still hot starts the
  // tracking again.
  StopMouseLeaveTracking(this);
}

void TkxContainer::DoContextPopup(TPoint MousePos, bool& Handled) {
  // Windows reports a menu asked for by keyboard at (-1, -1), which is no place to test. A click
  // where no menu is allowed is marked as handled, so the base class is not asked to show one.
  if ((MousePos.X == -1 && MousePos.Y == -1) || AllowsContextPopupAt(MousePos))
    TkxControl::DoContextPopup(MousePos, Handled);
  else
    Handled = true;
}

// --- Messages ---

void TkxContainer::PassKeyToInner(TMessage& Message) {
  // innerControl_ must be set; WndProc tests it before calling.
  Message.Result = innerControl_->Perform(Message.Msg, Message.WParam, Message.LParam);
}

void TkxContainer::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS:
      if (!Visible()) return;
      break;
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case CN_KEYDOWN: case CN_KEYUP: case CN_CHAR:
      // Keys that reach the container's window go to the inner control instead, and the base class
      // does not see them here.
      if (innerControl_ != nullptr) return PassKeyToInner(Message);
      break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK:
      // The drag starts in place of the normal click handling, so MouseDown is not reached through
      // this message.
      if (DragMode() == dmAutomatic && !IsDesigning()) return BeginAutoDrag();
      break;
    default: break;
  }
  TkxControl::WndProc(Message);
}

void TkxContainer::WMSetFocus(TMessage& Message) {
  const bool windows = HandleAllocated() && innerControl_ != nullptr && innerControl_->HandleAllocated();
  if (IsDestroying() || !windows) return TkxControl::Dispatch(Message);
  // In WM_SETFOCUS, WParam is the window that loses the focus. Passing the focus on in this case
  // would send it straight back to the control that just gave it up.
  if (reinterpret_cast<HWND>(Message.WParam) == innerControl_->WindowHandle()) {
    Message.Result = 0;   // focus handed back by the inner control
    return;
  }
  const TkxScopedObjectLink link(this);
  TkxControl::Dispatch(Message);
  // Tested again because handlers run by the Dispatch above may have removed the inner control or
  // freed the container.
  if (link.Alive() && innerControl_ != nullptr && innerControl_->CanFocus()) innerControl_->SetFocus();
}

void TkxContainer::WMKillFocus(TMessage& Message) {
  // In WM_KILLFOCUS, WParam is the window that gains the focus. The base class is not told, since
  // Focused() still holds when the inner control has the focus.
  if (innerControl_ != nullptr && innerControl_->HandleAllocated() &&
      reinterpret_cast<HWND>(Message.WParam) == innerControl_->WindowHandle()) {
    Message.Result = 0;   // focus passing on to the inner control
    return;
  }
  TkxControl::Dispatch(Message);
}

void TkxContainer::WMSetCursor(TMessage& Message) {
  if (innerControl_ != nullptr && reinterpret_cast<HWND>(Message.WParam) == WindowHandle() &&
      LOWORD(Message.LParam) == HTCLIENT) {
    const TPoint p = ScreenToClient(ReadCursorScreenPos());
    // Cursor() is meant for the content, and HandleCursorChange gives it to the inner control too;
    // over the frame around ClientRect the arrow is shown. The result 1 ends the search for a
    // cursor.
    if (!PtInRect(&viewInfo_->ClientRect, p)) {
      ::SetCursor(Screen->Cursors(crArrow));
      Message.Result = 1;
      return;
    }
  }
  TkxControl::Dispatch(Message);
}

void TkxContainer::WMWindowPosChanging(TMessage& Message) {
  if (IsDestroying()) {
    Message.Result = 0;
    return;
  }
  TkxControl::Dispatch(Message);
  // If the container's own window still holds the focus at this point, the form is told to focus
  // the inner control, as SetFocus does.
  if (HandleAllocated() && GetFocus() == WindowHandle() && innerControl_ != nullptr &&
      innerControl_->HandleAllocated() && innerControl_->CanFocus())
    if (TCustomForm* form = GetParentForm(this)) form->FocusControl(innerControl_);
}

void TkxContainer::CMFontChanged(TMessage& Message) {
  if (internalSetting_) {
    TkxControl::Dispatch(Message);
    // The font came from the style, so there is nothing to write back; the inner control's place
    // and the scroll bars are brought up to date.
    AdjustInnerControlBounds();
    UpdateScrollBars(false);
    RefreshStateFromCursor(false);
    return;
  }
  TkxContainerStyle* normal = GetStyle();
  // SetFont may mark csvFont as assigned. The mark is removed if it was not there before, so a
  // font set on the control does not by itself make the style's font an assigned value.
  const bool wasAssigned = (normal->AssignedValues() & StyleValueBit(csvFont)) != 0;
  normal->SetFont(Font());
  if (!wasAssigned) normal->ExcludeAssignedValue(csvFont);
  TkxControl::Dispatch(Message);
}

void TkxContainer::CMParentColorChanged(TMessage& Message) {
  TkxContainerStyle* normal = GetStyle();
  // Noted before the base class runs, because a new parent colour can pass through
  // HandleColorChange into the style and be marked as assigned. A colour that came from the parent
  // must not keep that mark.
  const bool wasAssigned = (normal->AssignedValues() & StyleValueBit(csvColor)) != 0;
  TkxControl::Dispatch(Message);
  if (!wasAssigned || ParentColor()) normal->ExcludeAssignedValue(csvColor);
  if (normal->GetColor() != Color()) ContainerStyleChanged(normal);
  if (ShowsParentBackground() && !ParentColor()) Invalidate();
}

void TkxContainer::CMParentFontChanged(TMessage& Message) {
  TkxContainerStyle* normal = GetStyle();
  // The mark for the font is treated as the one for the colour in CMParentColorChanged.
  const bool wasAssigned = (normal->AssignedValues() & StyleValueBit(csvFont)) != 0;
  TkxControl::Dispatch(Message);
  if (!ParentFont()) normal->ReloadFont();
  if (!wasAssigned || ParentFont()) normal->ExcludeAssignedValue(csvFont);
}

void TkxContainer::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS: return WMSetFocus(Message);
    case WM_KILLFOCUS: return WMKillFocus(Message);
    // Paint draws the border inside the client area, so there is no system frame to draw.
    case WM_NCPAINT: Message.Result = 0; return;
    case WM_SETCURSOR: return WMSetCursor(Message);
    case WM_WINDOWPOSCHANGING: return WMWindowPosChanging(Message);
    case WM_WINDOWPOSCHANGED:
      TkxControl::Dispatch(Message);
      // The parent's background seen through the container depends on its position, so a mere move
      // needs a refresh too. The base class goes first, so that the new position is in effect.
      if (!IsDestroying() && ShowsParentBackground()) RefreshStateFromCursor(false);
      return;
    case CM_CTL3DCHANGED:
    case CM_SYSCOLORCHANGE:
      TkxControl::Dispatch(Message);
      RefreshStateFromCursor(false);
      return;
    case CM_ENABLEDCHANGED:
      TkxControl::Dispatch(Message);
      HandleEnabledChange();
      return;
    case CM_FONTCHANGED: return CMFontChanged(Message);
    case CM_PARENTCOLORCHANGED: return CMParentColorChanged(Message);
    case CM_PARENTFONTCHANGED: return CMParentFontChanged(Message);
    // These two were posted and arrive later, when the handle or the inner control may be gone;
    // the functions they call check for that themselves.
    case KXM_CONTAINERREFRESH: RefreshStateFromCursor(false); return;
    case KXM_CONTAINERUPDATESCROLLBARS: UpdateScrollBars(false); return;
    default: return TkxControl::Dispatch(Message);
  }
}
