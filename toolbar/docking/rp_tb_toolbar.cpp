#include "toolbar/docking/rp_tb_toolbar.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/menus/menu_item.h"

PR_IMPLEMENT_CLASS(TrpTBCustomToolbar)

namespace {

// Pixels: the height of a bar's row, the blank on each side of an item's caption, an image's room.
constexpr Integer kToolbarRowHeight = 22;
constexpr Integer kToolbarItemPadding = 6;
constexpr Integer kToolbarImageRoom = 20;
constexpr Integer kToolbarMinWidth = 23;

bool ShownOnBar(TrpTBCustomItem* Item) {
  return Item->Visible() && (Item->ItemStyle() & tsSeparator) == 0;
}

// The popup menu's items for an item's children, clicking through to them.
void AddMenuItems(TMenuItem* Target, TrpTBCustomItem* Source) {
  for (Integer i = 0; i < Source->Count(); ++i) {
    TrpTBCustomItem* item = Source->GetItem(i);
    if (!item->Visible()) continue;
    auto* entry = new TMenuItem(Target);
    const bool separator = (item->ItemStyle() & tsSeparator) != 0;
    entry->SetCaption(separator ? "-" : item->Caption());
    entry->SetChecked(item->Checked());
    entry->SetEnabled(item->Enabled());
    if (item->Count() > 0) AddMenuItems(entry, item);
    else if (!separator) entry->OnClick = [item](TObject*) { item->Click(); };
    Target->Add(entry);
  }
}

}  // namespace

TrpTBCustomToolbar::TrpTBCustomToolbar(TComponent* AOwner)
    : TrpTBCustomDockableWindow(AOwner), items_(std::make_unique<TrpTBRootItem>(nullptr)) {
  items_->SetRootParentComponent(this);
  items_->AddChangeHandler(ItemsHandler());
  SetBounds(0, 0, 23, kToolbarRowHeight);
}

TrpTBCustomToolbar::~TrpTBCustomToolbar() {
  submenu_.reset();
  items_->RemoveChangeHandler(ItemsHandler());
  items_.reset();
}

void TrpTBCustomToolbar::SetMenuBar(bool Value) {
  if (menuBar_ == Value) return;
  menuBar_ = Value;
  if (ComponentState().Contains(csLoading)) return;
  SetFullSize(Value);
  SetCloseButton(!Value);
}

void TrpTBCustomToolbar::SetImages(TCustomImageList* Value) {
  images_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
  UpdateSize();
}

void TrpTBCustomToolbar::Notification(TComponent* AComponent, TOperation Operation) {
  TrpTBCustomDockableWindow::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == images_) images_ = nullptr;
}

Integer TrpTBCustomToolbar::ItemWidth(TrpTBCustomItem* Item) {
  Integer width = Canvas()->TextWidth(Item->Caption()) + 2 * kToolbarItemPadding;
  const bool withImage = images_ != nullptr && Item->ImageIndex() >= 0 && Item->DisplayMode() != nbdmTextOnly;
  if (withImage) width += kToolbarImageRoom;
  if (const auto* themed = dynamic_cast<TrpTBTCustomItem*>(Item)) width = std::max(width, themed->MinWidth());
  return width;
}

TRect TrpTBCustomToolbar::ItemRect(TrpTBCustomItem* Item) {
  Integer left = 0;
  for (Integer i = 0; i < items_->Count(); ++i) {
    TrpTBCustomItem* item = items_->GetItem(i);
    if (!ShownOnBar(item)) continue;
    const Integer width = ItemWidth(item);
    if (item == Item) return TRect{left, 0, left + width, kToolbarRowHeight};
    left += width;
  }
  return TRect{0, 0, 0, 0};
}

TrpTBCustomItem* TrpTBCustomToolbar::ItemAt(Integer X, Integer Y) {
  for (Integer i = 0; i < items_->Count(); ++i) {
    TrpTBCustomItem* item = items_->GetItem(i);
    const TRect r = ItemRect(item);
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return item;
  }
  return nullptr;
}

void TrpTBCustomToolbar::IsPointOnContent(TPoint P, bool& OnContent) {
  inherited::IsPointOnContent(P, OnContent);
  if (ItemAt(P.X, P.Y) != nullptr) OnContent = true;
}

void TrpTBCustomToolbar::GetBaseSize(TSize& Size) {
  Integer width = 0;
  for (Integer i = 0; i < items_->Count(); ++i)
    if (ShownOnBar(items_->GetItem(i))) width += ItemWidth(items_->GetItem(i));
  Size = TSize{std::max(width, kToolbarMinWidth), kToolbarRowHeight};
}

void TrpTBCustomToolbar::CalcSize(bool, TrpTBDockType, bool, TrpTBDock*, TSize& Size) { GetBaseSize(Size); }

TrpTBItemChangedProc TrpTBCustomToolbar::ItemsHandler() {
  TrpTBItemChangedProc handler;
  handler.Bind(this, &TrpTBCustomToolbar::ItemsChanged);
  return handler;
}

void TrpTBCustomToolbar::ItemsChanged(TrpTBCustomItem*, TrpTBChangeKind, Integer, TrpTBCustomItem*) {
  UpdateSize();
  Invalidate();
}

void TrpTBCustomToolbar::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(ClientRect());
  for (Integer i = 0; i < items_->Count(); ++i) {
    TrpTBCustomItem* item = items_->GetItem(i);
    if (!ShownOnBar(item)) continue;
    const TRect r = ItemRect(item);
    Integer x = r.Left + kToolbarItemPadding;
    if (images_ != nullptr && item->ImageIndex() >= 0 && item->DisplayMode() != nbdmTextOnly) {
      images_->Draw(canvas, x, r.Top + 3, item->ImageIndex(), item->Enabled());
      x += kToolbarImageRoom;
    }
    canvas->Font()->SetColor(item->Enabled() ? clBtnText : clGrayText);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(x, r.Top + (kToolbarRowHeight - canvas->TextHeight(item->Caption())) / 2, item->Caption());
    canvas->Brush()->SetStyle(bsSolid);
  }
}

void TrpTBCustomToolbar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TrpTBCustomDockableWindow::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  TrpTBCustomItem* item = ItemAt(X, Y);
  if (item == nullptr || !item->Enabled()) return;
  if ((item->ItemStyle() & tsSubmenu) != 0) ShowSubmenu(item);
  else item->Click();
}

void TrpTBCustomToolbar::ShowSubmenu(TrpTBCustomItem* Item) {
  submenu_ = std::make_unique<TPopupMenu>(nullptr);
  AddMenuItems(submenu_->Items(), Item);
  const TRect r = ItemRect(Item);
  const TPoint at = ClientToScreen(TPoint{r.Left, r.Bottom});
  submenu_->Popup(at.X, at.Y);
}
