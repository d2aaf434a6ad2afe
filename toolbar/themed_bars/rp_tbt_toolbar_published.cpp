// The themed toolbar's published properties: the dockable window's, the toolbar's and its own, in
// the order the component writer writes them (names in alphabetical order, then the events).
// Storage rules: DockPos, DockRow, DockMode, MenuBar, ShrinkMode and the rest of the switches are
// written only when they differ from their defaults, ChevronHint only when it is not the default
// text, LastDock only while not docked, Width and Height only on a form (the dockable window's
// table), CurrentDock and Hint never.
#include "platform/ui/controls/control_publishing.h"
#include "toolbar/themed_bars/rp_tbt_toolbar.h"

// Registers each property with its accessors and its storage rule. A Default value does not set
// anything; it is what the writer compares with, so it must equal what a new toolbar starts with.
// If the two drift apart, a value equal to the declared default is left out of the form and comes
// back as the constructor's value. The aliases name the class from which an accessor is taken.
PR_PUBLISH(TrpTBTToolbar) {
  using W = TrpTBCustomDockableWindow;
  using T = TrpTBCustomToolbar;
  using B = TrpTBTToolbar;
  p.Property("ActivateParent", &W::ActivateParent, &W::SetActivateParent).Default(true);
  // The shared helpers stand where their property's name falls in the alphabet, so a new entry has
  // to be put in by name and not at the end.
  PublishAlign(p);
  PublishAnchors(p);
  p.Property("AutoResize", &W::AutoResize, &W::SetAutoResize).Default(true);
  p.Property("BorderStyle", &W::BorderStyle, &W::SetBorderStyle).Default(bsSingle);
  PublishCaption(p);
  p.Property("ChevronHint", &T::ChevronHint, &T::SetChevronHint).Stored(&T::IsChevronHintStored);
  p.Property("ChevronMoveItems", &T::ChevronMoveItems, &T::SetChevronMoveItems).Default(true);
  p.Property("ChevronPriorityForNewItems", &T::ChevronPriorityForNewItems, &T::SetChevronPriorityForNewItems)
      .Default(tbcpHighest);
  p.Property("CloseButton", &W::CloseButton, &W::SetCloseButton).Default(true);
  p.Property("CloseButtonWhenDocked", &W::CloseButtonWhenDocked, &W::SetCloseButtonWhenDocked).Default(false);
  // Matches the constructor, which sets clNone; a toolbar that derives its colour therefore writes
  // none.
  p.Property("Color", &TControl::Color, &TControl::SetColor).Type(ColorTypeInfo()).Default(clNone);
  p.Property("CurrentDock", &W::CurrentDock, &W::SetCurrentDock).Stored(false);
  // Matches the constructor's SetDblClickUndock(false).
  p.Property("DblClickUndock", &W::DblClickUndock, &W::SetDblClickUndock).Default(false);
  p.Property("DefaultDock", &W::DefaultDock, &W::SetDefaultDock);
  // All four sides form the default, so the set is written once a side is missing.
  p.Property("DockableTo", &W::DockableTo, &W::SetDockableTo)
      .Default(TrpTBDockableTo{dpTop, dpBottom, dpLeft, dpRight});
  // Letter case is ignored in the order: DockableTo precedes DockMode, although a capital M sorts
  // before a small a by character code.
  p.Property("DockMode", &W::DockMode, &W::SetDockMode).Default(dmCanFloat);
  p.Property("DockPos", &W::DockPos, &W::SetDockPos).Default(-1);
  p.Property("DockRow", &W::DockRow, &W::SetDockRow).Default(0);
  p.Property("DragHandleStyle", &W::DragHandleStyle, &W::SetDragHandleStyle).Default(dhSingle);
  p.Property("FloatingMode", &W::FloatingMode, &W::SetFloatingMode).Default(fmOnTopOfParentForm);
  PublishFont(p);
  p.Property("FullSize", &W::FullSize, &W::SetFullSize).Default(false);
  p.Property("HideWhenInactive", &W::HideWhenInactive, &W::SetHideWhenInactive).Default(true);
  p.Property("Images", &T::Images, &T::SetImages);
  // Without a setter the collection can be reached through the property but not replaced.
  p.Property("Items", &T::Items, nullptr);
  // Matches the field's initial itAuto; change both together.
  p.Property("ItemTransparency", &B::ItemTransparency, &B::SetItemTransparency).Default(itAuto);
  p.Property("LastDock", &W::LastDock, &W::SetLastDock).Stored(&W::IsLastDockStored);
  // No default or storage rule is declared here, as with DefaultDock and Images.
  p.Property("LinkSubitems", &T::LinkSubitems, &T::SetLinkSubitems);
  p.Property("MenuBar", &T::MenuBar, &T::SetMenuBar).Default(false);
  p.Property("Options", &T::Options, &T::SetOptions).Default(TrpTBItemOptions{});
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  p.Property("ProcessShortCuts", &T::ProcessShortCuts, &T::SetProcessShortCuts).Default(false);
  p.Property("Resizable", &W::Resizable, &W::SetResizable).Default(true);
  p.Property("ShowCaption", &W::ShowCaption, &W::SetShowCaption).Default(true);
  PublishShowHint(p);
  p.Property("ShrinkMode", &T::ShrinkMode, &T::SetShrinkMode).Default(tbsmChevron);
  p.Property("SmoothDrag", &W::SmoothDrag, &W::SetSmoothDrag).Default(true);
  // The setter turns a negative value into 0, so a negative distance read from a form ends up as
  // the default and is not written again.
  p.Property("SnapDistance", &B::SnapDistance, &B::SetSnapDistance).Default(0);
  p.Property("Stretch", &W::Stretch, &W::SetStretch).Default(false);
  p.Property("SystemFont", &T::SystemFont, &T::SetSystemFont).Default(true);
  PublishTabOrder(p);
  p.Property("UpdateActions", &T::UpdateActions, &T::SetUpdateActions).Default(true);
  p.Property("UseLastDock", &W::UseLastDock, &W::SetUseLastDock).Default(true);
  PublishVisible(p);
  // The events follow in an alphabetical run of their own and carry neither a default nor a
  // storage rule.
  p.Property("OnClose", &W::OnClose);
  p.Property("OnCloseQuery", &W::OnCloseQuery);
  p.Property("OnContextPopup", &TControl::OnContextPopup);
  p.Property("OnDragDrop", &TControl::OnDragDrop);
  p.Property("OnDragOver", &TControl::OnDragOver);
  p.Property("OnDockChanged", &W::OnDockChanged);
  p.Property("OnDockChanging", &W::OnDockChanging);
  p.Property("OnDockChangingHidden", &W::OnDockChangingHidden);
  PublishMouseEvents(p);
  p.Property("OnMove", &W::OnMove);
  p.Property("OnRecreated", &W::OnRecreated);
  p.Property("OnRecreating", &W::OnRecreating);
  p.Property("OnResize", &TControl::OnResize);
  p.Property("OnShortCut", &T::OnShortCut);
  p.Property("OnVisibleChanged", &W::OnVisibleChanged);
}
