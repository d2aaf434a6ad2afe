/*
 * Builds native menus from a tree of items and carries the user's choices back to those items.
 * Handle fills the native menu on demand; a change arrives at MenuChanged, which either rewrites
 * one entry or destroys the handle so that the next Handle call builds it anew. Popup shows the
 * menu and dispatches the command it returns, while messages sent during the menu loop reach
 * WndProc through the popup menu's own window. Shortcuts are searched in the item tree and need no
 * native menu. InstallMenuHooks opens popups and shortcuts to the control layer.
 */
#include "platform/ui/menus/menu.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/host/application_hooks.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/controls/hints.h"
#include "platform/ui/host/menu_hooks.h"
#include "platform/ui/menus/menu_item_paint.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/menus/track_popup_menu.h"

PR_PUBLISH(TMenu) {}

PR_PUBLISH(TMainMenu) {
  p.Property("Images", &TMenu::Images, &TMenu::SetImages);
  p.Property("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw).Default(false);
}

// The defaults named here equal the initial values of the members in menu.h; the two have to be
// kept in step.
PR_PUBLISH(TPopupMenu) {
  p.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
  p.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  p.Property("Images", &TMenu::Images, &TMenu::SetImages);
  p.Property("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw).Default(false);
  p.Property("TrackButton", &TPopupMenu::TrackButton, &TPopupMenu::SetTrackButton).Default(tbRightButton);
  p.Property("OnChange", &TMenu::OnChange);
  p.Property("OnPopup", &TPopupMenu::OnPopup);
}

namespace {

// The entry of an item: its type, state, id, sub-menu and text.
struct TMenuEntry {
  MENUITEMINFOA info{};
  std::string text;

  TMenuEntry(const TMenuItem& Item, HMENU SubMenu) {
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_DATA;
    // A line takes precedence over owner drawing; the radio and break flags are then added to
    // whichever type was chosen.
    info.fType = Item.IsLine() ? MFT_SEPARATOR : Item.IsOwnerDraw() ? MFT_OWNERDRAW : MFT_STRING;
    if (Item.RadioItem()) info.fType |= MFT_RADIOCHECK;
    if (Item.Break() == mbBreak) info.fType |= MFT_MENUBREAK;
    if (Item.Break() == mbBarBreak) info.fType |= MFT_MENUBARBREAK;
    if (Item.Checked()) info.fState |= MFS_CHECKED;
    if (!Item.Enabled()) info.fState |= MFS_GRAYED;
    if (Item.Default()) info.fState |= MFS_DEFAULT;
    info.wID = Item.Command();
    info.hSubMenu = SubMenu;
    // The entry carries the item's address, so the item has to outlive its native entry.
    info.dwItemData = reinterpret_cast<ULONG_PTR>(&Item);
    text = Item.Caption();
    if (Item.ShortCut() != scNone) text += "\t" + ShortCutToText(Item.ShortCut());
    // This points into the text member, so the entry must stay alive, uncopied and with its text
    // unchanged until the menu call has read it.
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
  }
};

// The place of Item's entry among its parent's visible items.
UINT EntryPosition(const TMenuItem& Item) {
  // Hidden items have no native entry, so only visible siblings count: with A, hidden B and C,
  // item C has MenuIndex 2 but position 1.
  UINT position = 0;
  const TMenuItem* parent = Item.Parent();
  for (Integer i = 0; i < Item.MenuIndex(); ++i)
    if (parent->Items(i)->Visible()) ++position;
  return position;
}

void ForgetHandles(TMenuItem& Item, void (*Forget)(TMenuItem&)) {
  Forget(Item);
  for (Integer i = 0; i < Item.Count(); ++i) ForgetHandles(*Item.Items(i), Forget);
}

}  // namespace

// --- TMenu ---

TMenu::TMenu(TComponent* AOwner)
    : TComponent(AOwner), items_(std::make_unique<TMenuItem>(nullptr)), imageChangeLink_(std::make_unique<TChangeLink>()) {
  items_->menu_ = this;
  items_->OnChange.Bind(this, &TMenu::MenuChanged);
  imageChangeLink_->OnChange.Bind(this, &TMenu::ImageListChange);
}

TMenu::~TMenu() {
  // The native menu goes first because dropping it walks items_ to clear their handles.
  DestroyMenuHandle();
  SetLinkedImageList(*this, *imageChangeLink_, images_, nullptr);
  // Freed here rather than by member destruction, so the items go while the menu's other members
  // still exist.
  items_.reset();
}

void TMenu::SetImages(TCustomImageList* Value) {
  if (SetLinkedImageList(*this, *imageChangeLink_, images_, Value)) MenuChanged(this, nullptr, true);
}

void TMenu::SetOwnerDraw(bool Value) {
  if (ownerDraw_ == Value) return;
  ownerDraw_ = Value;
  MenuChanged(this, nullptr, true);
}

void TMenu::ImageListChange(TObject*) { MenuChanged(this, nullptr, true); }

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == images_) {
    LinkedImageListRemoved(*imageChangeLink_, images_, AComponent);
    MenuChanged(this, nullptr, true);
  }
}

HMENU TMenu::Handle() {
  if (handle_ == nullptr) {
    handle_ = CreateMenuHandle();
    // The root needs the handle too: UpdateEntry reads it from an item's parent, and without it
    // changes to top-level entries would be skipped.
    items_->handle_ = handle_;
    FillEntries(handle_, *items_);
  }
  return handle_;
}

HMENU TMenu::CreateMenuHandle() { return CreatePopupMenu(); }

void TMenu::FillEntries(HMENU Menu, TMenuItem& Item) {
  for (Integer i = 0; i < Item.Count(); ++i) {
    TMenuItem& item = *Item.Items(i);
    if (!item.Visible()) continue;
    if (item.Count() > 0) {
      // The sub-menu is made and filled before the entry is inserted, since the entry carries its
      // handle.
      item.handle_ = CreatePopupMenu();
      FillEntries(item.handle_, item);
    }
    const TMenuEntry entry(item, item.handle_);
    // Inserting at the current entry count appends; i would not do as a position, because it also
    // counts hidden items.
    InsertMenuItemA(Menu, static_cast<UINT>(GetMenuItemCount(Menu)), TRUE, &entry.info);
  }
}

void TMenu::UpdateEntry(TMenuItem& Item) {
  // The root has no entry, a parent not yet built will read the item's state when it is filled,
  // and a hidden item has nothing to rewrite.
  if (Item.Parent() == nullptr || Item.Parent()->handle_ == nullptr || !Item.Visible()) return;
  TMenuEntry entry(Item, Item.handle_);
  // With these bits masked out the call leaves the entry's sub-menu and item data as they are.
  entry.info.fMask &= ~(MIIM_SUBMENU | MIIM_DATA);
  SetMenuItemInfoA(Item.Parent()->handle_, EntryPosition(Item), TRUE, &entry.info);
}

void TMenu::DestroyMenuHandle() {
  if (handle_ == nullptr) return;
  DestroyMenu(handle_);   // its sub-menus go with it
  handle_ = nullptr;
  // Every item's copy of a destroyed handle has to be cleared, or a search by handle could match a
  // stale value.
  ForgetHandles(*items_, [](TMenuItem& item) { item.handle_ = nullptr; });
}

void TMenu::MenuChanged(TObject*, TMenuItem* Source, bool Rebuild) {
  // Without a Source there is no single entry to rewrite, so the whole handle is dropped even when
  // Rebuild is false.
  if (Rebuild || Source == nullptr) DestroyMenuHandle();
  else UpdateEntry(*Source);
  // Runs last, so a handler that asks for Handle gets a menu that already reflects the change.
  OnChange(this, Source, Rebuild);
}

namespace {

// Depth first, each item before its own items.
TMenuItem* FindIn(TMenuItem* Item, UINT_PTR Value, TFindItemKind Kind) {
  bool found = false;
  switch (Kind) {
    case fkCommand: found = Item->Command() == Value; break;
    // The null test keeps a search for 0 from matching items that have no handle; the shortcut
    // case guards scNone in the same way.
    case fkHandle: found = Item->Handle() != nullptr && reinterpret_cast<UINT_PTR>(Item->Handle()) == Value; break;
    case fkShortCut: found = Item->ShortCut() != scNone && Item->ShortCut() == Value; break;
  }
  // When several items share a value, the first in this order wins.
  if (found) return Item;
  for (Integer i = 0; i < Item->Count(); ++i)
    if (TMenuItem* inner = FindIn(Item->Items(i), Value, Kind)) return inner;
  return nullptr;
}

enum class TClickResult { Disabled, Clicked, ShortCutMoved };

}  // namespace

TMenuItem* TMenu::FindItem(UINT_PTR Value, TFindItemKind Kind) const { return FindIn(items_.get(), Value, Kind); }

bool TMenu::DispatchCommand(Word ACommand) {
  TMenuItem* item = FindItem(ACommand, fkCommand);
  if (item == nullptr) return false;
  item->Click();
  return true;
}

bool TMenu::DispatchPopup(HMENU AHandle) {
  TMenuItem* item = FindItem(reinterpret_cast<UINT_PTR>(AHandle), fkHandle);
  if (item == nullptr) return false;
  // Actions update before the click, so the click handler sees their result and has the last word
  // on the sub-menu's items.
  if (!ComponentState().Contains(csDesigning)) item->InitiateActions();
  item->Click();
  return true;
}

bool TMenu::IsShortCut(TMessage& Message) {
  const TShortCut shortCut = ShortCutOfKeyMessage(Message);
  if (shortCut == scNone) return false;
  TMenuItem* shortCutItem = nullptr;
  // Clicks the item's parents from the root down, then the item, each only while enabled.
  auto click = [&](auto& self, TMenuItem* item) -> TClickResult {
    // The lambda is handed itself as self so that it can recurse. Any result other than Clicked
    // from a parent ends the chain before this item is touched.
    TClickResult result = item->Parent() != nullptr ? self(self, item->Parent()) : TClickResult::Clicked;
    if (result != TClickResult::Clicked) return result;
    if (!item->Enabled()) return TClickResult::Disabled;
    try {
      if (!ComponentState().Contains(csDesigning)) item->InitiateActions();
      item->Click();
      // Only a parent's click is tested: it may have given the shortcut away, and the item found
      // would then be the wrong one to click. A change made by the item's own click does not
      // restart the search.
      if (item != shortCutItem && shortCutItem->ShortCut() != shortCut) return TClickResult::ShortCutMoved;
    } catch (...) {
      // Without an application the exception goes on to the caller. With one it is reported and
      // the item still counts as clicked, so the chain continues down to the next item.
      if (ApplicationHooks().HandleException == nullptr) throw;
      ApplicationHooks().HandleException(this);
    }
    return TClickResult::Clicked;
  };
  TClickResult result;
  do {
    result = TClickResult::Disabled;
    // Each round searches afresh. If a parent's click has taken the shortcut from every item, this
    // gives nullptr, the loop ends and the answer is false.
    shortCutItem = FindItem(shortCut, fkShortCut);
    if (shortCutItem != nullptr) result = click(click, shortCutItem);
  } while (result == TClickResult::ShortCutMoved);
  return shortCutItem != nullptr;
}

void TMenu::GetChildren(TGetChildProc Proc, TComponent* Root) { items_->GetChildren(Proc, Root); }

void TMenu::SetChildOrder(TComponent* Child, Integer Order) { items_->SetChildOrder(Child, Order); }

// --- TMainMenu ---

HMENU TMainMenu::CreateMenuHandle() { return CreateMenu(); }

// --- TPopupMenu ---

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {
  // Binding the root's click lets OnPopup adjust the items before a shortcut acts on one, although
  // no menu is shown.
  Items()->OnClick.Bind(this, &TPopupMenu::DoPopup);
  TWndMethod method;
  method.Bind(this, &TPopupMenu::WndProc);
  // TrackPopupMenu needs a window to send its notifications to, and this one brings them to
  // WndProc.
  SetWindowHandle(AllocateHWnd(method));
}

TPopupMenu::~TPopupMenu() { DeallocateHWnd(WindowHandle()); }

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  if (popupComponent_ == Value) return;
  // The free notification guards against a dangling pointer: when the component is freed,
  // Notification sets popupComponent_ to nullptr.
  if (popupComponent_ != nullptr) popupComponent_->RemoveFreeNotification(this);
  popupComponent_ = Value;
  if (popupComponent_ != nullptr) popupComponent_->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TMenu::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == popupComponent_) popupComponent_ = nullptr;
}

void TPopupMenu::DoPopup(TObject*) { OnPopup(this); }

void TPopupMenu::Popup(Integer X, Integer Y) {
  // Indexed by TPopupAlignment, so the order has to follow paLeft, paRight, paCenter.
  static constexpr UINT kAlignments[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
  popupPoint_ = TPoint{X, Y};
  // Comes after popupPoint_ is set, so the handler can read the point, and before Handle is
  // called, so items it adds or hides are right in the menu shown.
  DoPopup(this);
  Items()->InitiateActions();
  const UINT flags = kAlignments[alignment_] | (trackButton_ == tbRightButton ? TPM_RIGHTBUTTON : TPM_LEFTBUTTON) |
                     TPM_RETURNCMD;
  // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND; 0 means that
  // nothing was chosen.
  const auto command = static_cast<Word>(TrackPopupMenu(Handle(), flags, X, Y, 0, WindowHandle(), nullptr));
  if (command != 0) DispatchCommand(command);
}

// The menu loop's notifications: a sub-menu opening lets its item's actions update and clicks
// it; the highlighted item's hint becomes the application's.
void TPopupMenu::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_INITMENUPOPUP: {
      const auto menu = reinterpret_cast<HMENU>(Message.WParam);
      // The root is left out because Popup has already run DoPopup and the actions' update for it.
      if (menu != Items()->Handle()) DispatchPopup(menu);
      return;
    }
    case WM_MEASUREITEM:
      // An entry that is not handled here breaks out to DefWindowProcA below; WM_DRAWITEM works
      // the same way.
      if (MeasureMenuEntry(*reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam))) {
        Message.Result = TRUE;
        return;
      }
      break;
    case WM_DRAWITEM:
      if (DrawMenuEntry(*reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam))) {
        Message.Result = TRUE;
        return;
      }
      break;
    case WM_MENUSELECT: {
      const TMenuItem* item = HIWORD(Message.WParam) == MENU_NO_ITEM ? nullptr : FindItem(LOWORD(Message.WParam), fkCommand);
      // When no item matches, an empty hint is sent, so the previous item's hint does not linger.
      if (ApplicationHooks().SetHint != nullptr)
        ApplicationHooks().SetHint(item != nullptr ? GetLongHint(item->Hint()) : "");
      return;
    }
  }
  Message.Result = DefWindowProcA(WindowHandle(), Message.Msg, Message.WParam, Message.LParam);
}

// --- the control layer's hooks ---

namespace {

bool PopupMenuHook(TComponent* Menu, TControl* Control, TPoint ScreenPos) {
  auto* menu = dynamic_cast<TPopupMenu*>(Menu);
  if (menu == nullptr || !menu->AutoPopup()) return false;
  // Set before Popup, so that an OnPopup handler can tell which control asked.
  menu->SetPopupComponent(Control);
  menu->Popup(ScreenPos.X, ScreenPos.Y);
  // Popup runs the menu loop itself, so this is reached only after the menu has closed and the
  // chosen item was clicked.
  return true;
}

bool IsShortCutHook(TComponent* Menu, TMessage& Message) {
  // The cast is to TMenu, since main menus come this way as well; a null or unrelated component
  // answers false.
  auto* menu = dynamic_cast<TMenu*>(Menu);
  return menu != nullptr && menu->IsShortCut(Message);
}

}  // namespace

void InstallMenuHooks() {
  TMenuHooks hooks;
  hooks.Popup = &PopupMenuHook;
  hooks.IsShortCut = &IsShortCutHook;
  SetMenuHooks(hooks);
}
