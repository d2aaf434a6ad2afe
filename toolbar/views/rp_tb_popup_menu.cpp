/*
 * Hands the work of a class-library popup menu over to one root toolbar item: properties,
 * shortcuts and child streaming all go to items_. Popup stores the point and opens the root item's
 * popup there. The root item's click comes back through RootItemPopup, which raises the menu's own
 * popup event.
 */
#include "toolbar/views/rp_tb_popup_menu.h"

#include "platform/classes/type_info/publisher.h"

// Images replaces the class library's menu images in place: it is the root item's SubMenuImages,
// which the items' popups show.
PR_PUBLISH(TrpTBPopupMenu) {
  using M = TrpTBPopupMenu;
  p.Property("Images", &M::Images, &M::SetImages);
  p.Property("Items", &M::Items, nullptr);
  p.Property("LinkSubitems", &M::LinkSubitems, &M::SetLinkSubitems);
  p.Property("Options", &M::Options, &M::SetOptions).Default(TrpTBItemOptions{});
}

TrpTBPopupMenu::TrpTBPopupMenu(TComponent* AOwner) : TrpTBPopupMenu(AOwner, GetRootItemClass()) {}

TrpTBPopupMenu::TrpTBPopupMenu(TComponent* AOwner, TClass RootItemClass)
    : TPopupMenu(AOwner), items_(CreateInstance<TrpTBRootItem>(RootItemClass)) {
  items_->SetRootParentComponent(this);
  items_->OnClick.Bind(this, &TrpTBPopupMenu::RootItemPopup);
}

// reset() clears items_ before it deletes the root item, so a call back into the menu during that
// deletion finds Items() null.
TrpTBPopupMenu::~TrpTBPopupMenu() { items_.reset(); }

// Handlers see the menu as the sender in place of its internal root item; another sender passes
// through unchanged.
void TrpTBPopupMenu::RootItemPopup(TObject* Sender) { DoPopup(Sender == items_.get() ? this : Sender); }

void TrpTBPopupMenu::Popup(Integer X, Integer Y) {
  SetPopupPoint(TPoint{X, Y});
  items_->PopupMenuAt(X, Y, TrackButton() == tbRightButton, static_cast<Byte>(Alignment()));
}

bool TrpTBPopupMenu::IsShortCut(TMessage& Message) { return items_->ExecuteShortCut(Message); }

void TrpTBPopupMenu::GetChildren(TGetChildProc Proc, TComponent* Root) { items_->GetChildren(Proc, Root); }

void TrpTBPopupMenu::SetChildOrder(TComponent* Child, Integer Order) { items_->SetChildOrder(Child, Order); }
