#include "toolbar/themed_bars/rp_tbt_item.h"

#include "platform/classes/type_info/publisher.h"
#include "toolbar/themed_bars/rp_tbt_item_viewer.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_popup.h"
#include "toolbar/views/rp_tb_popup_placement.h"

PR_IMPLEMENT_CLASS(TrpTBTItem)

PR_PUBLISH(TrpTBTCustomItem) {
  p.Property("FontSettings", &TrpTBTCustomItem::FontSettings, &TrpTBTCustomItem::SetFontSettings);
  p.Property("Layout", &TrpTBTCustomItem::Layout, &TrpTBTCustomItem::SetLayout).Default(tbtlAuto);
  p.Property("MinHeight", &TrpTBTCustomItem::MinHeight, &TrpTBTCustomItem::SetMinHeight).Default(0);
  p.Property("MinWidth", &TrpTBTCustomItem::MinWidth, &TrpTBTCustomItem::SetMinWidth).Default(0);
  p.Property("Stretch", &TrpTBTCustomItem::Stretch, &TrpTBTCustomItem::SetStretch).Default(false);
}

PR_PUBLISH(TrpTBTSubmenuItem) {
  p.Property("AlwaysSelectFirst", &TrpTBTSubmenuItem::AlwaysSelectFirst, &TrpTBTSubmenuItem::SetAlwaysSelectFirst)
      .Default(false);
  p.Property("DropdownCombo", &TrpTBTSubmenuItem::DropdownCombo, &TrpTBTSubmenuItem::SetDropdownCombo).Default(false);
  p.Property("ToolBoxPopup", &TrpTBTSubmenuItem::ToolBoxPopup, &TrpTBTSubmenuItem::SetToolBoxPopup).Default(false);
}

PR_PUBLISH(TrpTBTSeparatorItem) {
  p.Property("Size", &TrpTBTSeparatorItem::Size, &TrpTBTSeparatorItem::SetSize).Default(-1);
}

TrpTBTCustomItem::TrpTBTCustomItem(TComponent* AOwner)
    : TrpTBCustomItem(AOwner), fontSettings_(NewObject<TFontSettings>()) {
  fontSettings_->OnChange.Bind(this, &TrpTBTCustomItem::FontSettingsChanged);
}

TrpTBTCustomItem::~TrpTBTCustomItem() = default;

void TrpTBTCustomItem::FontSettingsChanged(TObject*) { NotifyChange(true); }

void TrpTBTCustomItem::SetStyleFlag(TrpTBItemStyle Flag, bool Value) {
  if (((ItemStyle() & Flag) != 0) == Value) return;
  SetItemStyle(Value ? ItemStyle() | Flag : ItemStyle() & ~Flag);
  NotifyChange(true);
}

TrpTBItemViewerClass TrpTBTCustomItem::GetItemViewerClass(TrpTBView*) { return TrpTBTItemViewer::Make; }

TrpTBPopupWindowClass TrpTBTCustomItem::GetPopupWindowClass() { return TrpTBTPopupWindow::Make; }

TrpTBPopupWindow* TrpTBTCustomItem::CreatePopup(TrpTBView* UpperView, TrpTBItemViewer* UpperViewer, bool AsSubmenu,
                                                bool SelectFirst, bool DesignMode, TPoint ScreenPoint,
                                                Byte Alignment) {
  return TrpTBCustomItem::CreatePopup(UpperView, UpperViewer, AsSubmenu, SelectFirst || alwaysSelectFirst_,
                                      DesignMode, ScreenPoint, Alignment);
}

void TrpTBTCustomItem::GetPopupPosition(TrpTBView* UpperView, TrpTBPopupWindow* PopupWindow,
                                        TrpTBPopupPositionRec& Placement) {
  PlaceThemedPopup(Placement, [&] { TrpTBCustomItem::GetPopupPosition(UpperView, PopupWindow, Placement); });
}

TrpTBTSubmenuItem::TrpTBTSubmenuItem(TComponent* AOwner) : TrpTBTCustomItem(AOwner) {
  SetItemStyle(ItemStyle() | tsSubmenu);
}

void TrpTBTSeparatorItem::SetSize(Integer Value) {
  if (Value < -1) Value = -1;
  if (size_ == Value) return;
  size_ = Value;
  NotifyChange(true);
}

TrpTBItemViewerClass TrpTBTSeparatorItem::GetItemViewerClass(TrpTBView*) { return TrpTBTSeparatorItemViewer::Make; }

namespace {

// Moves the popup one pixel onto its item along one axis and makes it one pixel shorter.
void ShrinkAxis(Integer& ItemFar, Integer ItemNear, Integer& Pos, Integer Length) {
  const Integer oldFar = ItemFar;
  --ItemFar;
  if (Pos == oldFar) --Pos;
  else if (ItemNear >= Pos + Length) ++Pos;
}

}  // namespace

void ShrinkPopupPosition(TrpTBPopupPositionRec& Placement) {
  if (Placement.AsSubmenu) {
    Placement.X += Placement.BorderSize.X;
    Placement.Y += Placement.BorderSize.Y;
    Placement.BorderSize = TPoint{0, 0};
    return;
  }
  Placement.BorderSize = TPoint{0, 0};
  ShrinkAxis(Placement.ItemRect.Right, Placement.ItemRect.Left, Placement.X, Placement.Width);
  ShrinkAxis(Placement.ItemRect.Bottom, Placement.ItemRect.Top, Placement.Y, Placement.Height);
  --Placement.Width;
  --Placement.Height;
}

void RestorePopupPosition(TrpTBPopupPositionRec& Placement) {
  if (Placement.AsSubmenu) return;
  ++Placement.Width;
  ++Placement.Height;
}

void PlaceThemedPopup(TrpTBPopupPositionRec& Placement, const std::function<void()>& Place) {
  const bool overlap = CurrentTheme()->GetBoolMetric(OverlapToolbarItems);
  if (overlap) ShrinkPopupPosition(Placement);
  Place();
  if (overlap) RestorePopupPosition(Placement);
}
