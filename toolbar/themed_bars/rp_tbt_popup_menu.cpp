#include "toolbar/themed_bars/rp_tbt_popup_menu.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_popup.h"
#include "toolbar/views/rp_tb_popup_placement.h"

PR_IMPLEMENT_CLASS(TrpTBTRootItem)
PR_IMPLEMENT_CLASS(TrpTBTPopupMenu)

namespace {

bool NoArea(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// Below the control, else above it when that fits, then inside the monitor; right-aligned
// (Alignment 1) with the control's right edge.
void PlaceBelowControl(const TRect& Control, TrpTBPopupPositionRec& P) {
  const TRect& m = P.MonitorBounds;
  P.ItemRect = Control;
  if (P.Y + P.Height > m.Bottom && Control.Top - P.Height >= m.Top) P.Y = Control.Top - P.Height;
  if (P.Y < m.Top) P.Y = m.Top;
  else if (P.Y + P.Height > m.Bottom) P.Y = m.Bottom - P.Height;
  if (P.Alignment == kPopupAlignRight) P.X = Control.Right - P.Width;
  if (P.X + P.Width > m.Right) P.X = m.Right - P.Width;
  if (P.X < m.Left) P.X = m.Left;
}

// ThemedItems answers Items as a TrpTBTRootItem.
TClass ThemedRootItemClass(TClass RootItemClass) {
  if (!RootItemClass->InheritsFrom(ClassOf<TrpTBTRootItem>())) RaiseInvalidCast();
  return RootItemClass;
}

}  // namespace

TrpTBPopupWindowClass TrpTBTRootItem::GetPopupWindowClass() { return TrpTBTPopupWindow::Make; }

void TrpTBTRootItem::GetPopupPosition(TrpTBView* UpperView, TrpTBPopupWindow* PopupWindow,
                                      TrpTBPopupPositionRec& Placement) {
  if (NoArea(ExcludeRect)) TrpTBRootItem::GetPopupPosition(UpperView, PopupWindow, Placement);
  else PlaceBelowControl(ExcludeRect, Placement);
  PlaceThemedPopup(Placement, [&] { TrpTBRootItem::GetPopupPosition(UpperView, PopupWindow, Placement); });
}

TrpTBPopupWindow* TrpTBTRootItem::CreatePopupEx(bool SelectFirstItem, const TRect& ControlRect, Byte Alignment) {
  const TRect saved = ExcludeRect;
  ExcludeRect = ControlRect;
  ScopeExit restore([this, saved] { ExcludeRect = saved; });
  TrpTBPopupWindow* window = CreatePopup(nullptr, nullptr, false, SelectFirstItem, false,
                                         TPoint{ControlRect.Left, ControlRect.Bottom}, Alignment);
  if (auto* themed = dynamic_cast<TrpTBTPopupWindow*>(window)) themed->ExcludeRect = ControlRect;
  return window;
}

void TrpTBTRootItem::PopupEx(bool SelectFirstItem, bool TrackRightButton, const TRect& ControlRect, Byte Alignment) {
  RunPopupLoop([&] { return CreatePopupEx(SelectFirstItem, ControlRect, Alignment); }, TrackRightButton);
}

TrpTBTPopupMenu::TrpTBTPopupMenu(TComponent* AOwner) : TrpTBTPopupMenu(AOwner, GetRootItemClass()) {}

TrpTBTPopupMenu::TrpTBTPopupMenu(TComponent* AOwner, TClass RootItemClass)
    : TrpTBPopupMenu(AOwner, ThemedRootItemClass(RootItemClass)) {}

void TrpTBTPopupMenu::PopupEx(const TRect& ControlRect) {
  SetPopupPoint(TPoint{ControlRect.Left, ControlRect.Bottom});
  ThemedItems()->PopupEx(false, TrackButton() == tbRightButton, ControlRect, static_cast<Byte>(Alignment()));
}
