// Opening popups: an item makes its popup window, places it beside the item that opened it (or at
// a point) and shows it; a view opens its hot viewer's popup.
#include <memory>
#include <utility>

#include "platform/core/runtime/scope_exit.h"
#include "platform/shims/ole/accessible.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/graphics/colors.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/support/rp_tb_monitors.h"
#include "toolbar/support/rp_tb_win_events.h"
#include "toolbar/views/rp_tb_popup_placement.h"
#include "toolbar/views/rp_tb_popup_window.h"

namespace {

// Edges that meet count as empty, so an all-zero MonitorBounds that was never filled in does too.
bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// One corner is converted and the size added: bounds 10..60 in a client area that starts at screen
// X 200 give 210..260.
TRect ScreenBoundsOf(TrpTBView* View, TrpTBItemViewer* Viewer) {
  const TRect& b = Viewer->Bounds;
  const TPoint topLeft = View->HostControl()->ClientToScreen(TPoint{b.Left, b.Top});
  return TRect{topLeft.X, topLeft.Y, topLeft.X + b.Right - b.Left, topLeft.Y + b.Bottom - b.Top};
}

// The first position tried, before the placement rule moves it onto the monitor.
TPoint ProposedPosition(TrpTBView* UpperView, TrpTBView* ChevronSource, bool AsSubmenu, const TRect& IR,
                        TPoint ScreenPoint, Byte Alignment, TPoint Border, TPoint Size) {
  const Integer W = Size.X;
  if (UpperView == nullptr) {
    // For a popup 200 wide at X 500, right alignment proposes X 300, centre 400 and left 500.
    if (Alignment == kPopupAlignRight) return TPoint{ScreenPoint.X - W, ScreenPoint.Y};
    if (Alignment == kPopupAlignCenter) return TPoint{ScreenPoint.X - W / 2, ScreenPoint.Y};
    return ScreenPoint;
  }
  // Moving back by the frame puts the submenu's content, not its frame, against the item: an item
  // with right edge 300 and top 50 gives (297, 47) for a 3-pixel frame.
  if (AsSubmenu) return TPoint{IR.Right - Border.X, IR.Top - Border.Y};
  // A chevron list follows the axis of the toolbar it extends, even when another view opens it.
  const TrpTBView* axisView = ChevronSource != nullptr ? ChevronSource : UpperView;
  if (axisView->Axis == vaVertical) return TPoint{IR.Left - W, IR.Top};
  if (ChevronSource != nullptr) return TPoint{IR.Right - W, IR.Bottom};
  // A non-zero SM_MENUDROPALIGNMENT is the system setting that lines drop-down menus up with the
  // right edge of their item.
  return TPoint{GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0 ? IR.Right - W : IR.Left, IR.Bottom};
}

// The popup behaves as a piece of the source toolbar: with InToolbar set, OpenPopup opens its
// items' popups as drop-downs instead of submenus. MirroredView is a plain reference, hence the
// request to be told when the source view is freed.
void MakeChevronPopup(TrpTBPopupWindow* Window, TrpTBView* ChevronSource) {
  TrpTBPopupView* view = Window->View();
  view->MirroredView = ChevronSource;
  ChevronSource->FreeNotification(view);
  view->InToolbar = true;
  view->ViewStyle |= ChevronSource->ViewStyle & sfForceHints;
  Window->SetColor(clBtnFace);
}

bool menuSoundPlayedBefore = false;

// Shows the popup with the "MenuPopup" sound when one is assigned: the sound before the window,
// except the first time in the process, when the sound (slow to load) follows the painted window.
void ShowWithMenuSound(TrpTBPopupWindow* Window, bool WithSound) {
  if (!WithSound || !SoundEventAssigned("MenuPopup")) return Window->SetVisible(true);
  // exchange answers the old value while setting the flag, so the first call with a sound falls
  // through to the window-first order and later ones return here. Calls that leave above do not
  // use up that first time.
  if (std::exchange(menuSoundPlayedBefore, true)) {
    PlayMenuSound("MenuPopup");
    return Window->SetVisible(true);
  }
  Window->SetVisible(true);
  // Update paints now rather than when the message loop next runs, so the content is visible while
  // the sound loads.
  Window->Update();
  PlayMenuSound("MenuPopup");
}

}  // namespace

TrpTBPopupWindowClass TrpTBCustomItem::GetPopupWindowClass() {
  return [](TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem, bool ADesignMode) {
    return new TrpTBPopupWindow(AOwner, AUpperView, AItem, ADesignMode);
  };
}

void TrpTBCustomItem::GetPopupPosition(TrpTBView* UpperView, TrpTBPopupWindow* PopupWindow,
                                       TrpTBPopupPositionRec& Placement) {
  bool flipped = false;
  PlacePopup(UpperView, Placement, flipped);
  // The flag outlives this call: a submenu opened later from this view reads it as Opposite and
  // tries the left side first, so a chain keeps its direction.
  if (flipped) PopupWindow->View()->ViewState |= vfFlipped;
}

TrpTBPopupWindow* TrpTBCustomItem::CreatePopup(TrpTBView* UpperView, TrpTBItemViewer* UpperViewer, bool AsSubmenu,
                                               bool SelectFirst, bool DesignMode, TPoint ScreenPoint,
                                               Byte Alignment) {
  // Both popup handlers run before the window and its view are made, so the view starts from the
  // items as the handlers leave them. A linked source item is told first, then this item.
  if (ResolveLinkedItems(this) != this) ResolveLinkedItems(this)->DoPopup(this, true);
  DoPopup(this, false);
  TrpTBView* chevronSource = ChevronSourceView();
  TrpTBCustomItem* shown = chevronSource != nullptr ? chevronSource->SourceItem() : this;
  TrpTBPopupWindow* window = GetPopupWindowClass()(nullptr, UpperView, shown, DesignMode);
  // The window is made without an owner, so until Dismiss this guard is what frees it when a later
  // step throws.
  ScopeExit freeOnFailure([window] { FreeObject(window); });
  TrpTBPopupView* view = window->View();
  if (chevronSource != nullptr) MakeChevronPopup(window, chevronSource);

  TrpTBPopupPositionRec placement;
  placement.AsSubmenu = AsSubmenu;
  placement.Alignment = Alignment;
  placement.Opposite = UpperView != nullptr && (UpperView->ViewState & vfFlipped) != 0;
  if (UpperView != nullptr) {
    // The viewer's bounds are read next, so a pending layout has to be settled first.
    UpperView->ValidateLayout();
    placement.ItemRect = ScreenBoundsOf(UpperView, UpperViewer);
    // Taking over the upper view's monitor keeps a chain of menus on one screen; the item's own
    // rectangle decides when the upper view has none.
    placement.MonitorBounds = UpperView->MonitorBounds;
    if (IsEmptyRect(placement.MonitorBounds)) GetMonitorRectOfRect(placement.ItemRect, false, placement.MonitorBounds);
  } else {
    // A popup at a point gets an item rectangle of zero size, so the same placement rule serves
    // both cases.
    placement.ItemRect = TRect{ScreenPoint.X, ScreenPoint.Y, ScreenPoint.X, ScreenPoint.Y};
    GetMonitorRectOfPoint(ScreenPoint, false, placement.MonitorBounds);
  }
  view->MonitorBounds = placement.MonitorBounds;
  window->GetNCSize(placement.BorderSize);
  const TRect& mb = placement.MonitorBounds;
  // A chevron list wraps at the monitor's width, while other popups are limited in height: 1080
  // pixels less two 3-pixel frames leave 1074 for content.
  if (chevronSource != nullptr) view->WrapLength = mb.Right - mb.Left - 2 * placement.BorderSize.X;
  else view->HeightLimit = mb.Bottom - mb.Top - 2 * placement.BorderSize.Y;
  if (SelectFirst) view->SetHot(view->FirstSelectableForPopup());
  view->UpdateLayout();

  // The size is read after the layout; before it, the window still has the constructor's 320 x
  // 240, which says nothing about the content.
  const TPoint size{window->Width(), window->Height()};
  const TPoint at = ProposedPosition(UpperView, chevronSource, AsSubmenu, placement.ItemRect, ScreenPoint, Alignment,
                                     placement.BorderSize, size);
  placement.X = at.X;
  placement.Y = at.Y;
  placement.Width = size.X;
  placement.Height = size.Y;
  GetPopupPosition(UpperView, window, placement);
  // Has to be set before the window shows, because ShouldAnimate reads it then.
  window->SlideFlags = placement.SlideFlags;
  window->SetBounds(placement.X, placement.Y, placement.Width, placement.Height);

  if (UpperView != nullptr) {
    UpperView->SetPopped(UpperViewer, view, window);
    if (UpperView->InToolbar) {
      UpperView->ViewState |= vfHoverOpens;
      UpperView->InvalidateViewer(UpperViewer);
      // Repaints the toolbar at once, so the button's new state is on screen before the popup
      // appears.
      if (UpperView->HostControl() != nullptr) UpperView->HostControl()->Update();
    }
  }
  view->ViewState |= vfPaintInOrder;
  ShowWithMenuSound(window, placement.PlaySound);
  freeOnFailure.Dismiss();
  // Accessibility clients hear of the menu once it is shown and before any focus inside it;
  // DestroyWindowHandle sends the matching end event.
  CallNotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, window->WindowHandle(), OBJID_CLIENT, CHILDID_SELF);
  if (view->HotViewer() != nullptr) view->AnnounceFocus();
  return window;
}

// Pending hover timers are disarmed first so they cannot open or close a popup behind this call.
// If the hot viewer's popup is already open, it stays and the answer is true. Otherwise the old
// chain closes, even when the hot item is disabled or has no submenu and nothing replaces it.
bool TrpTBView::OpenPopup(bool SelectFirst) {
  DisarmTimer(tkCloseSubmenu);
  DisarmTimer(tkOpenSubmenu);
  TrpTBItemViewer* hot = HotViewer();
  if (hot != PoppedViewer()) {
    ClosePoppedChain();
    if (hot != nullptr && hot->Item()->Enabled() && (hot->Item()->ItemStyle() & tsSubmenu) != 0)
      hot->Item()->CreatePopup(this, hot, !InToolbar, SelectFirst, false, TPoint{0, 0}, kPopupAlignLeft);
  }
  return PoppedViewer() != nullptr;
}
