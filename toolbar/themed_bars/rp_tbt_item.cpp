/*
 * The published property lists, style flags, popup creation and popup placement of the themed
 * items are put into effect here. Writers that change an item's look compare first and then call
 * NotifyChange(true), while the item classes hand out the factories of their themed viewers and
 * popup windows. When a popup opens, the item passes its request to the inherited class and wraps
 * the inherited placement rule in PlaceThemedPopup. That function changes the placement record in
 * place, runs the rule and then undoes the size change, so the three steps must stay in this
 * order.
 */
#include "toolbar/themed_bars/rp_tbt_item.h"

#include <type_traits>

#include "toolbar/items/rp_tb_item_publishing.h"
#include "toolbar/themed_bars/rp_tbt_item_viewer.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_popup.h"
#include "toolbar/views/rp_tb_popup_placement.h"

namespace {

// The themed items' own properties.
template <class C>
bool PublishThemedProperty(TPublisher<C>& p, std::string_view Name) {
  using I = TrpTBTCustomItem;
  using S = TrpTBTSubmenuItem;
  // Gives true when the name was one of these properties and has been published, false when it is
  // unknown here. Each default must match the field's initial value in the class.
  if (Name == "FontSettings") p.Property(Name, &I::FontSettings, &I::SetFontSettings);
  else if (Name == "Layout") p.Property(Name, &I::Layout, &I::SetLayout).Default(tbtlAuto);
  else if (Name == "MinHeight") p.Property(Name, &I::MinHeight, &I::SetMinHeight).Default(0);
  else if (Name == "MinWidth") p.Property(Name, &I::MinWidth, &I::SetMinWidth).Default(0);
  else if (Name == "Stretch") p.Property(Name, &I::Stretch, &I::SetStretch).Default(false);
  else if (Name == "OnAdjustFont") p.Property(Name, &I::OnAdjustFont);
  else if (Name == "OnDrawImage") p.Property(Name, &I::OnDrawImage);
  else if constexpr (std::is_base_of_v<S, C>) {
    // This branch is compiled only for the submenu item and its descendants, because DropdownCombo
    // does not exist in the other item classes.
    if (Name == "AlwaysSelectFirst") p.Property(Name, &S::AlwaysSelectFirst, &S::SetAlwaysSelectFirst).Default(false);
    else if (Name == "DropdownCombo") p.Property(Name, &S::DropdownCombo, &S::SetDropdownCombo).Default(false);
    else if (Name == "ToolBoxPopup") p.Property(Name, &S::ToolBoxPopup, &S::SetToolBoxPopup).Default(false);
    else return false;
  } else {
    return false;
  }
  return true;
}

}  // namespace

PR_IMPLEMENT_CLASS(TrpTBTCustomItem)

PR_PUBLISH(TrpTBTItem) {
  PublishItemProperties(p,
                        {"Action", "AutoCheck", "Caption", "Checked", "DisplayMode", "Enabled", "FontSettings",
                         "GroupIndex", "HelpContext", "Hint", "ImageIndex", "Images", "InheritOptions", "Layout",
                         "MaskOptions", "MinHeight", "MinWidth", "Options", "ShortCut", "Stretch", "Visible",
                         "OnAdjustFont", "OnDrawImage", "OnClick", "OnSelect"},
                        [&p](std::string_view Name) { return PublishThemedProperty(p, Name); });
}

PR_PUBLISH(TrpTBTSubmenuItem) {
  PublishItemProperties(p,
                        {"Action", "AlwaysSelectFirst", "AutoCheck", "Caption", "Checked", "DisplayMode",
                         "DropdownCombo", "Enabled", "FontSettings", "GroupIndex", "HelpContext", "Hint", "ImageIndex",
                         "Images", "InheritOptions", "Layout", "LinkSubitems", "MaskOptions", "MinHeight", "MinWidth",
                         "Options", "ShortCut", "Stretch", "SubMenuImages", "ToolBoxPopup", "Visible", "OnAdjustFont",
                         "OnDrawImage", "OnClick", "OnPopup", "OnSelect"},
                        [&p](std::string_view Name) { return PublishThemedProperty(p, Name); });
}

PR_PUBLISH(TrpTBTSeparatorItem) {
  // The default of -1 equals the initial value of the field.
  p.Property("Size", &TrpTBTSeparatorItem::Size, &TrpTBTSeparatorItem::SetSize).Default(-1);
  PublishItemProperties(p, {"MaskOptions", "Options"});
}

TrpTBTCustomItem::TrpTBTCustomItem(TComponent* AOwner)
    : TrpTBCustomItem(AOwner), fontSettings_(NewObject<TFontSettings>()) {
  // The settings object stays the same for the item's whole life, since SetFontSettings assigns
  // into it. This binding is therefore what turns an edit of the settings into a new layout.
  fontSettings_->OnChange.Bind(this, &TrpTBTCustomItem::FontSettingsChanged);
}

TrpTBTCustomItem::~TrpTBTCustomItem() = default;

void TrpTBTCustomItem::FontSettingsChanged(TObject*) { NotifyChange(true); }

void TrpTBTCustomItem::SetStyleFlag(TrpTBItemStyle Flag, bool Value) {
  // Flag is expected to be a single bit. Clearing a bit that is already clear returns here and
  // causes no new layout.
  if (((ItemStyle() & Flag) != 0) == Value) return;
  SetItemStyle(Value ? ItemStyle() | Flag : ItemStyle() & ~Flag);
  NotifyChange(true);
}

TrpTBItemViewerClass TrpTBTCustomItem::GetItemViewerClass(TrpTBView*) { return TrpTBTItemViewer::Make; }

TrpTBPopupWindowClass TrpTBTCustomItem::GetPopupWindowClass() { return TrpTBTPopupWindow::Make; }

TrpTBPopupWindow* TrpTBTCustomItem::CreatePopup(TrpTBView* UpperView, TrpTBItemViewer* UpperViewer, bool AsSubmenu,
                                                bool SelectFirst, bool DesignMode, TPoint ScreenPoint,
                                                Byte Alignment) {
  // The item's own setting can only force the first entry to be selected; it cannot cancel a
  // caller's request to select it.
  return TrpTBCustomItem::CreatePopup(UpperView, UpperViewer, AsSubmenu, SelectFirst || alwaysSelectFirst_,
                                      DesignMode, ScreenPoint, Alignment);
}

void TrpTBTCustomItem::GetPopupPosition(TrpTBView* UpperView, TrpTBPopupWindow* PopupWindow,
                                        TrpTBPopupPositionRec& Placement) {
  PlaceThemedPopup(Placement, [&] { TrpTBCustomItem::GetPopupPosition(UpperView, PopupWindow, Placement); });
}

TrpTBTSubmenuItem::TrpTBTSubmenuItem(TComponent* AOwner) : TrpTBTCustomItem(AOwner) {
  // The flag is added to the inherited style bits. The viewer tests it to reserve room for an
  // arrow and to tell a button press from an opening popup.
  SetItemStyle(ItemStyle() | tsSubmenu);
}

void TrpTBTSeparatorItem::SetSize(Integer Value) {
  // Clamping comes before the comparison, so writing -5 to a separator that holds -1 counts as no
  // change.
  if (Value < -1) Value = -1;
  if (size_ == Value) return;
  size_ = Value;
  NotifyChange(true);
}

TrpTBItemViewerClass TrpTBTSeparatorItem::GetItemViewerClass(TrpTBView*) { return TrpTBTSeparatorItemViewer::Make; }

namespace {

// Moves the popup one pixel onto its item along one axis and makes it one pixel shorter.
void ShrinkAxis(Integer& ItemFar, Integer ItemNear, Integer& Pos, Integer Length) {
  // For an item from 10 to 30, a popup at 30 moves to 29. A popup 50 long at -40 ends at the
  // item's near edge and moves to -39. A popup touching neither edge keeps its position.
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
  // Both axes need the full width and height to detect a popup that ends at the item's near edge,
  // so the size is reduced only afterwards.
  Placement.BorderSize = TPoint{0, 0};
  ShrinkAxis(Placement.ItemRect.Right, Placement.ItemRect.Left, Placement.X, Placement.Width);
  ShrinkAxis(Placement.ItemRect.Bottom, Placement.ItemRect.Top, Placement.Y, Placement.Height);
  --Placement.Width;
  --Placement.Height;
}

void RestorePopupPosition(TrpTBPopupPositionRec& Placement) {
  // The submenu case changed position and border but not the size, so there is nothing to give
  // back.
  if (Placement.AsSubmenu) return;
  ++Placement.Width;
  ++Placement.Height;
}

void PlaceThemedPopup(TrpTBPopupPositionRec& Placement, const std::function<void()>& Place) {
  // The metric is read once, so that shrinking and restoring stay paired even if Place were to
  // change the theme.
  const bool overlap = CurrentTheme()->GetBoolMetric(OverlapToolbarItems);
  if (overlap) ShrinkPopupPosition(Placement);
  Place();
  if (overlap) RestorePopupPosition(Placement);
}
