/*
 * Keeps a dock's window lists, frame, background and messages in step with the windows that belong
 * to it. Membership changes go through ChangeDockList and visibility changes through
 * ToolbarVisibilityChanged, which updates the visible list, asks for an arrangement and then
 * raises the insert/remove event. Bound lines need three parts to agree: SetBoundLines counts
 * them, NCCalcSize reserves their pixels and DrawNCArea paints them. The lists hold plain
 * pointers, so free notifications drop a window that dies first, and the destructor clears the
 * windows' links when the dock dies first. Dispatch routes window messages to these handlers and
 * offers menu and dialog keys to floating windows first.
 */
#include "toolbar/docking/rp_tb_dock.h"

#include <algorithm>

#include "platform/ui/controls/control_publishing.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/forms/form.h"
#include "platform/user/input/capture.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/docking/rp_tb_dockable_window.h"
#include "toolbar/docking/rp_tb_toolbar.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_messages.h"

PR_IMPLEMENT_CLASS(TrpTBBasicBackground)

PR_PUBLISH(TrpTBDock) {
  // The defaults from here on repeat the field initialisers and the constructor's values, so
  // change both together.
  p.Property("AllowDrag", &TrpTBDock::AllowDrag, &TrpTBDock::SetAllowDrag).Default(true);
  p.Property("Background", &TrpTBDock::Background, &TrpTBDock::SetBackground);
  p.Property("BackgroundOnToolbars", &TrpTBDock::BackgroundOnToolbars, &TrpTBDock::SetBackgroundOnToolbars)
      .Default(true);
  p.Property("BoundLines", &TrpTBDock::BoundLines, &TrpTBDock::SetBoundLines).Default(TrpTBDockBoundLines{});
  p.Property("Color", &TControl::Color, &TControl::SetColor).Type(ColorTypeInfo()).Default(clBtnFace);
  p.Property("FixAlign", &TrpTBDock::FixAlign, &TrpTBDock::SetFixAlign).Default(false);
  p.Property("LimitToOneRow", &TrpTBDock::LimitToOneRow, &TrpTBDock::SetLimitToOneRow).Default(false);
  p.Property("Position", &TrpTBDock::Position, &TrpTBDock::SetPosition).Default(dpTop);
  PublishPopupMenu(p);
  PublishVisible(p);
  p.Property("OnContextPopup", &TControl::OnContextPopup);
  PublishMouseEvents(p);
  p.Property("OnResize", &TControl::OnResize);
  p.Property("OnInsertRemoveBar", &TrpTBDock::OnInsertRemoveBar);
  p.Property("OnRequestDock", &TrpTBDock::OnRequestDock);
}

namespace {

// Adapter for WM_PRINT: AppData is the dock that Dispatch passes in. The target DC comes from the
// caller and there is no update region, hence the null clip.
void DrawDockNC(HWND, HDC DC, void* AppData) { static_cast<TrpTBDock*>(AppData)->DrawNCArea(true, DC, nullptr); }

// Whether a menu bar shows among the container's windowed descendants.
bool ShowsMenuBar(const TWinControl* Container) {
  for (Integer i = 0; i < Container->ControlCount(); ++i) {
    const auto* child = dynamic_cast<const TWinControl*>(Container->Controls(i));
    // Skipping a hidden container skips its whole subtree, so a visible menu bar inside a hidden
    // panel does not count.
    if (child == nullptr || !child->Showing()) continue;
    const auto* bar = dynamic_cast<const TrpTBCustomToolbar*>(child);
    if ((bar != nullptr && bar->MenuBar()) || ShowsMenuBar(child)) return true;
  }
  return false;
}

}  // namespace

TrpTBDockType GetDockTypeOf(TrpTBDock* Control, bool Floating) {
  // Floating is tested first because a floating window may still name the dock it will return to.
  if (Floating) return dtFloating;
  if (Control == nullptr) return dtNotDocked;
  return Control->Position() == dpLeft || Control->Position() == dpRight ? dtLeftRight : dtTopBottom;
}

TrpTBDock::TrpTBDock(TComponent* AOwner) : TCustomControl(AOwner) {
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  style.Include(csMenuEvents);
  style.Exclude(csCaptureMouse);
  style.Exclude(csClickEvents);
  style.Exclude(csOpaque);
  SetControlStyle(style);
  SetColor(clBtnFace);
  // Matches the initial position_ of dpTop. SetPosition returns early for an equal value, so it
  // would not set this alignment itself.
  SetAlign(alTop);
}

// The windows forget the dock while it is still one (they may outlive it, or be freed while it
// is half destroyed).
TrpTBDock::~TrpTBDock() {
  // Without this the background would keep a handler bound to a destroyed dock.
  if (background_ != nullptr) background_->UnregisterChanges(BackgroundHandler());
  for (TrpTBCustomDockableWindow* bar : dockList_) {
    // The two links are tested separately because a floating window can have this dock as its last
    // one without being docked here. The fields are written directly, so nothing asks the dying
    // dock for a new arrangement.
    if (bar->lastDock_ == this) bar->lastDock_ = nullptr;
    if (bar->currentDock_ == this) {
      bar->currentDock_ = nullptr;
      bar->docked_ = false;
    }
  }
  dockList_.clear();
  dockVisibleList_.clear();
}

// Registering and unregistering both build their handler here, so the two calls name the same
// object and method.
TNotifyEvent TrpTBDock::BackgroundHandler() {
  TNotifyEvent handler;
  handler.Bind(this, &TrpTBDock::BackgroundChanged);
  return handler;
}

void TrpTBDock::BackgroundChanged(TObject*) { InvalidateBackgrounds(); }

void TrpTBDock::SetAllowDrag(bool Value) {
  if (allowDrag_ == Value) return;
  allowDrag_ = Value;
  // Holds back arrangements while each window recalculates its frame, so that at most one runs
  // when the scope ends. The loop walks a copy, which stays valid if a call changes dockList_.
  BeginUpdate();
  ScopeExit arrange([this] { EndUpdate(); });
  for (TrpTBCustomDockableWindow* bar : std::vector(dockList_)) bar->RecalcNCAreaIfDocked();
}

void TrpTBDock::SetBackground(TrpTBBasicBackground* Value) {
  if (background_ == Value) return;
  // The old background is released completely before the new one is stored, so its changes no
  // longer repaint this dock. The free notification requested for the new one lets Notification
  // clear the pointer if it is destroyed first.
  if (background_ != nullptr) {
    background_->UnregisterChanges(BackgroundHandler());
    background_->RemoveFreeNotification(this);
  }
  background_ = Value;
  if (Value != nullptr) {
    Value->FreeNotification(this);
    Value->RegisterChanges(BackgroundHandler());
  }
  InvalidateBackgrounds();
}

void TrpTBDock::SetBackgroundOnToolbars(bool Value) {
  if (backgroundOnToolbars_ == Value) return;
  backgroundOnToolbars_ = Value;
  InvalidateBackgrounds();
}

void TrpTBDock::SetBoundLines(TrpTBDockBoundLines Value) {
  if (boundLines_ == Value) return;
  boundLines_ = Value;
  // One pixel for each line: left and right together give a width of 2, while top alone gives
  // width 0 and height 1. NCCalcSize must take away the same amounts.
  nonClientWidth_ = Integer(Value.Contains(blLeft)) + Integer(Value.Contains(blRight));
  nonClientHeight_ = Integer(Value.Contains(blTop)) + Integer(Value.Contains(blBottom));
  // The frame is recalculated first so that the arrangement works with the new client area.
  RecalcOwnNCArea();
  ArrangeToolbars();
}

void TrpTBDock::SetFixAlign(bool Value) {
  if (fixAlign_ == Value) return;
  fixAlign_ = Value;
  ArrangeToolbars();
}

void TrpTBDock::SetPosition(TrpTBDockPosition Value) {
  if (position_ == Value) return;
  if (ControlCount() > 0) throw EInvalidOperation(LoadResString(&STBDockCannotChangePosition));
  position_ = Value;
  // Indexed by the enum value, so the order must follow TrpTBDockPosition: dpLeft is 2 and picks
  // alLeft.
  static constexpr TAlign kAligns[] = {alTop, alBottom, alLeft, alRight};
  SetAlign(kAligns[Value]);
}

void TrpTBDock::SetParent(TWinControl* AParent) {
  if (dynamic_cast<TrpTBCustomDockableWindow*>(AParent) != nullptr || dynamic_cast<TrpTBDock*>(AParent) != nullptr)
    throw EInvalidOperation(LoadResString(&STBDockParentNotAllowed));
  inherited::SetParent(AParent);
}

bool TrpTBDock::GetAllowDrag(TrpTBCustomDockableWindow*) { return allowDrag_; }

// Call only after HasUsableBackground has returned true, since background_ is used here without a
// null check.
void TrpTBDock::DrawBackground(HDC DC, const TRect& DrawRect) { background_->Draw(DC, DrawRect); }

bool TrpTBDock::HasUsableBackground() { return background_ != nullptr && background_->UsingBackground(); }

void TrpTBDock::EndUpdate() {
  // Calls nest: after two BeginUpdate calls the first EndUpdate leaves the count at 1, and only
  // the second reaches 0 and may arrange.
  if (--disableArrange_ == 0 && arrangeNeeded_) ArrangeToolbars();
}

void TrpTBDock::ChangeDockList(bool Insert, TrpTBCustomDockableWindow* Bar) {
  const bool present = std::find(dockList_.begin(), dockList_.end(), Bar) != dockList_.end();
  if (Insert && !present) {
    dockList_.push_back(Bar);
    Bar->FreeNotification(this);
  } else if (!Insert && present) {
    std::erase(dockList_, Bar);
  }
  // Runs even when membership did not change, because the window's parent or visibility may have
  // changed since the last call.
  ToolbarVisibilityChanged(Bar, false);
}

void TrpTBDock::ToolbarVisibilityChanged(TrpTBCustomDockableWindow* Bar, bool ForceRemove) {
  // ForceRemove takes a window off the visible list while its parent and Visible flag still say
  // that it shows.
  const bool shown = !ForceRemove && ToolbarVisibleOnDock(Bar);
  const bool listed = std::find(dockVisibleList_.begin(), dockVisibleList_.end(), Bar) != dockVisibleList_.end();
  // Stops repeated calls from listing a window twice or raising the event without a real change.
  if (shown == listed) return;
  if (shown) dockVisibleList_.push_back(Bar);
  else std::erase(dockVisibleList_, Bar);
  ArrangeToolbars();
  OnInsertRemoveBar(this, shown, Bar);
}

bool TrpTBDock::ToolbarVisibleOnDock(TrpTBCustomDockableWindow* Bar) {
  // In the designer a hidden window still counts, so it keeps its place on the dock.
  return Bar->Parent() == this && (Bar->Visible() || ComponentState().Contains(csDesigning));
}

bool TrpTBDock::HasVisibleToolbars() {
  // Asks each member directly instead of testing dockVisibleList_, so the answer holds even before
  // that list has been brought up to date.
  return std::any_of(dockList_.begin(), dockList_.end(), [this](auto* Bar) { return ToolbarVisibleOnDock(Bar); });
}

void TrpTBDock::CommitPositions() {
  // Makes the arranged row and position the stored ones. Windows not on the visible list keep
  // their stored values.
  for (TrpTBCustomDockableWindow* bar : dockVisibleList_) {
    bar->dockRow_ = bar->effectiveDockRow_;
    bar->dockPos_ = bar->effectiveDockPos_;
  }
}

Integer TrpTBDock::GetHighestRow(bool Effective) {
  // Stays -1 for an empty dock, which makes GetDesignModeRowOf answer row 0. Floating and hidden
  // members count too.
  Integer highest = -1;
  for (TrpTBCustomDockableWindow* bar : dockList_)
    highest = std::max(highest, Effective ? bar->effectiveDockRow_ : bar->dockRow_);
  return highest;
}

Integer TrpTBDock::GetRowThickness(Integer Row, bool& FullSizeRow) {
  if (Row < 0) return 0;
  const bool leftRight = position_ == dpLeft || position_ == dpRight;
  Integer thickness = 0;
  for (TrpTBCustomDockableWindow* bar : dockList_) {
    if (!ToolbarVisibleOnDock(bar) || bar->effectiveDockRow_ != Row) continue;
    // Rows on a left or right dock stand side by side, so their thickness is a width.
    thickness = std::max(thickness, leftRight ? bar->Width() : bar->Height());
    // Written only when a shown window is found in the row, so the caller must initialise it. With
    // several windows the last one decides.
    FullSizeRow = bar->FullSize();
  }
  return thickness;
}

Integer TrpTBDock::GetRowThicknessExcept(Integer Row, TrpTBCustomDockableWindow* Except) {
  if (Row < 0) return 0;
  // Uses each window's crossSize_ rather than its current bounds, so no test of the dock's
  // orientation is needed.
  Integer thickness = 0;
  for (TrpTBCustomDockableWindow* bar : dockList_)
    if (bar != Except && ToolbarVisibleOnDock(bar) && bar->effectiveDockRow_ == Row)
      thickness = std::max(thickness, bar->crossSize_);
  return thickness;
}

Integer TrpTBDock::GetDesignModeRowOf(Integer XY) {
  const Integer highest = GetHighestRow(true);
  Integer sum = 0;
  for (Integer row = 0; row <= highest; ++row) {
    bool fullSize = false;
    const Integer thickness = GetRowThickness(row, fullSize);
    if (thickness == 0) continue;
    // With rows 26 and 30 pixels thick, XY 25 gives row 0 and XY 26 gives row 1, since 26 is not
    // greater than 26 but 56 is. XY 56 falls past both and gives 2, a new row.
    sum += thickness;
    if (sum > XY) return row;
  }
  return highest + 1;
}

void TrpTBDock::ChangeDockSize(Integer NewWidth, Integer NewHeight) {
  Integer left = Left(), top = Top();
  switch (Align()) {
    case alTop:
    case alLeft:
    case alNone: break;
    // Keeps the bottom edge fixed: top 400 and height 50 resized to 80 gives top 370, and the edge
    // stays at 450. The right-aligned case does the same with the width.
    case alBottom: top = Top() + Height() - NewHeight; break;
    case alRight: left = Left() + Width() - NewWidth; break;
    default: return;
  }
  SetBounds(left, top, NewWidth, NewHeight);
}

void TrpTBDock::RelayMsgToFloatingBars(TMessage& Message) {
  for (TrpTBCustomDockableWindow* bar : std::vector(dockList_)) {
    if (!bar->ControlStyle().Contains(csMenuEvents) || !bar->Floating() || !bar->Showing() || !bar->Enabled())
      continue;
    // Zero means not handled, so the next window is tried. If no window qualifies, Result keeps
    // the value it came in with.
    Message.Result = bar->Perform(Message.Msg, Message.WParam, Message.LParam);
    if (Message.Result != 0) return;
  }
}

void TrpTBDock::KeyMenuWithoutMenuBar(TMessage& Message) {
  // Windows uses the low four bits of a system command itself, so they are masked off: 0xF101
  // still matches SC_KEYMENU, 0xF100. A non-zero low word is a typed menu character, and a held
  // mouse capture means another interaction is under way; both are left alone.
  if ((Message.WParam & 0xFFF0) != SC_KEYMENU || LOWORD(Message.LParam) != 0 || GetCapture() != nullptr) return;
  const TCustomForm* form = GetParentForm(this);
  if (form == nullptr || ShowsMenuBar(form)) return;
  for (TrpTBCustomDockableWindow* bar : std::vector(dockList_)) {
    auto* toolbar = dynamic_cast<TrpTBCustomToolbar*>(bar);
    if (toolbar == nullptr || !ToolbarVisibleOnDock(bar) || !toolbar->TakesMenuKeys()) continue;
    // A toolbar that declines does not end the search; the next one is tried.
    if (toolbar->KeyboardOpen('\0', false)) {
      Message.Result = 1;
      return;
    }
  }
}

void TrpTBDock::InvalidateBackgrounds() {
  Invalidate();
  // Windows without a handle are skipped, as they have nothing on screen to repaint. RDW_FRAME
  // includes their borders, and RDW_NOCHILDREN leaves out the controls inside them.
  for (TrpTBCustomDockableWindow* bar : dockList_)
    if (ToolbarVisibleOnDock(bar) && bar->HandleAllocated())
      RedrawWindow(bar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_NOCHILDREN);
}

void TrpTBDock::RecalcOwnNCArea() {
  // Moves and resizes nothing: SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, which
  // reaches NCCalcSize.
  if (HandleAllocated()) SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOACTIVATE |
                                                                        SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

void TrpTBDock::DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip) {
  if (!HandleAllocated()) return;
  HDC dc = DrawToDC ? DC : GetWindowDC(Handle());
  // Only a DC obtained here is released; one passed in still belongs to the caller.
  ScopeExit release([&] {
    if (!DrawToDC) ReleaseDC(Handle(), dc);
  });
  if (!DrawToDC) ClipToUpdateRegion(Handle(), dc, Clip);
  TRect r{0, 0, Width(), Height()};
  // Lines show only while the dock has something to show or is being designed. Otherwise r stays
  // the full window, and the reserved pixels are filled with the dock colour below.
  if (!boundLines_.Empty() && (ComponentState().Contains(csDesigning) || HasVisibleToolbars())) {
    auto line = [&](int Color, Integer X1, Integer Y1, Integer X2, Integer Y2) {
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(Color));
      HGDIOBJ old = SelectObject(dc, pen);
      MoveToEx(dc, X1, Y1, nullptr);
      LineTo(dc, X2, Y2);
      SelectObject(dc, old);
      DeleteObject(pen);
    };
    // Lines run along the full window edges while r shrinks to what they leave over. LineTo omits
    // its end point, so ending at Right or Bottom stays inside the window. The highlight lines
    // come last and therefore own the corners they share with shadow lines.
    const TRect whole = r;
    if (boundLines_.Contains(blTop)) {
      line(COLOR_BTNSHADOW, whole.Left, whole.Top, whole.Right, whole.Top);
      ++r.Top;
    }
    if (boundLines_.Contains(blLeft)) {
      line(COLOR_BTNSHADOW, whole.Left, whole.Top, whole.Left, whole.Bottom);
      ++r.Left;
    }
    if (boundLines_.Contains(blBottom)) {
      line(COLOR_BTNHIGHLIGHT, whole.Left, whole.Bottom - 1, whole.Right, whole.Bottom - 1);
      --r.Bottom;
    }
    if (boundLines_.Contains(blRight)) {
      line(COLOR_BTNHIGHLIGHT, whole.Right - 1, whole.Top, whole.Right - 1, whole.Bottom);
      --r.Right;
    }
  }
  TPoint origin{0, 0};
  ::ClientToScreen(Handle(), &origin);
  TRect window{};
  GetWindowRect(Handle(), &window);
  // The client area in window coordinates, which is what a window DC uses.
  const TRect client = Bounds(origin.X - window.Left, origin.Y - window.Top, ClientWidth(), ClientHeight());
  // Equal rectangles mean the lines already cover the whole frame. A 200 by 30 dock with top and
  // bottom lines drawn has r and client both at 0, 1, 200, 29; with the lines not drawn, r is 0,
  // 0, 200, 30 and the fill goes ahead.
  if (!IsRectEmpty(&client) && EqualRect(&client, &r)) return;
  // Keeps the fill off the client area, which is painted separately.
  ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Color() == clNone ? clBtnFace : Color()));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void TrpTBDock::NCCalcSize(TMessage& Message) {
  inherited::Dispatch(Message);
  // With a non-zero WParam the message carries an NCCALCSIZE_PARAMS whose first rectangle becomes
  // the client area; otherwise LParam points to that rectangle itself.
  auto* rect = Message.WParam != 0 ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                                   : reinterpret_cast<TRect*>(Message.LParam);
  if (boundLines_.Contains(blTop)) ++rect->Top;
  if (boundLines_.Contains(blBottom)) --rect->Bottom;
  if (boundLines_.Contains(blLeft)) ++rect->Left;
  if (boundLines_.Contains(blRight)) --rect->Right;
}

void TrpTBDock::EraseWithBackground(TMessage& Message) {
  if (!HasUsableBackground()) {
    inherited::Dispatch(Message);
    return;
  }
  const auto dc = HDC(Message.WParam);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, 0, 0, ClientWidth(), ClientHeight());
  const TPoint origin = ClientOrigin();
  const TPoint parentOrigin = Parent() != nullptr ? Parent()->ClientOrigin() : origin;
  TRect aligned{0, 0, ClientWidth(), ClientHeight()};
  // Ties the image to the parent's client area instead of the dock's own corner. A dock 40 pixels
  // below the parent's client top has its rectangle moved by -40 vertically.
  OffsetRect(&aligned, parentOrigin.X - origin.X, parentOrigin.Y - origin.Y);
  DrawBackground(dc, aligned);
  RestoreDC(dc, saved);
  // Tells Windows that the background is already erased.
  Message.Result = 1;
}

void TrpTBDock::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE: return NCCalcSize(Message);
    case WM_NCPAINT:
      // WParam is the update region. The inherited handler is not called, so the frame is drawn by
      // DrawNCArea alone.
      DrawNCArea(false, nullptr, HRGN(Message.WParam));
      return;
    case WM_PRINT: return PrintWindowParts(Handle(), Message, &DrawDockNC, this);
    case WM_PRINTCLIENT: return PrintClientByPaint(this, Message);
    case WM_ERASEBKGND: return EraseWithBackground(Message);
    case WM_MOVE:
      inherited::Dispatch(Message);
      // The image offset depends on where the dock lies in its parent, so a move makes the old
      // pixels wrong.
      if (HasUsableBackground()) InvalidateBackgrounds();
      return;
    case CM_SYSCOLORCHANGE:
      inherited::Dispatch(Message);
      if (background_ != nullptr) background_->SysColorChanged();
      return;
    case WM_SYSCOMMAND:
      RelayMsgToFloatingBars(Message);
      // The keyboard fallback runs only if no floating window answered; the inherited handler is
      // not called in either case.
      if (Message.Result == 0) KeyMenuWithoutMenuBar(Message);
      return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      RelayMsgToFloatingBars(Message);
      if (Message.Result == 0) inherited::Dispatch(Message);
      return;
    default: break;
  }
  inherited::Dispatch(Message);
}

void TrpTBDock::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // At run time a resize need not repaint the whole dock. The designer keeps these styles because
  // Paint outlines the client edge, and a partial repaint would leave old outlines behind.
  if (!ComponentState().Contains(csDesigning)) Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TrpTBDock::Loaded() {
  inherited::Loaded();
  ArrangeToolbars();
}

// The inherited alignment is not run, so a request to align the children becomes a dock
// arrangement.
void TrpTBDock::AlignControls(TControl*, TRect&) { ArrangeToolbars(); }

void TrpTBDock::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Cleared directly, because SetBackground would call back into an object that is being
  // destroyed.
  if (AComponent == background_) background_ = nullptr;
  // Compared as components: a window being freed is no longer of its own class here.
  auto removed = [AComponent](TrpTBCustomDockableWindow* Bar) { return static_cast<TComponent*>(Bar) == AComponent; };
  std::erase_if(dockList_, removed);
  std::erase_if(dockVisibleList_, removed);
}

void TrpTBDock::Paint() {
  if (ComponentState().Contains(csDesigning)) {
    Canvas()->Pen()->SetColor(clBtnShadow);
    Canvas()->Pen()->SetStyle(psDot);
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->Rectangle(0, 0, ClientWidth(), ClientHeight());
    return;
  }
  // With clNone nothing is filled here, although DrawNCArea uses clBtnFace for the frame in that
  // case.
  if (Color() == clNone) return;
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}
