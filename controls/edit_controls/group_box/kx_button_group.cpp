#include "controls/edit_controls/group_box/kx_button_group.h"

#include <algorithm>

#include "platform/classes/publisher.h"
#include "platform/core/scope_exit.h"
#include "platform/core/scoped_value.h"
#include "platform/ui/control_messages.h"
#include "platform/ui/font.h"
#include "platform/user/virtual_keys.h"

PR_IMPLEMENT_CLASS(TkxButtonGroupItems)
PR_IMPLEMENT_CLASS(TkxCustomButtonGroupProperties)
PR_IMPLEMENT_CLASS(TkxCustomButtonGroup)

PR_PUBLISH(TkxButtonGroupItem) {
  using I = TkxButtonGroupItem;
  p.Property("Caption", &I::Caption, &I::SetCaption);
  p.Property("Tag", &I::Tag, &I::SetTag).Default(0);
}

namespace {

constexpr Integer kButtonGroupItemAdded = 0, kButtonGroupItemDeleted = 1, kButtonGroupItemChanged = 2;

TkxButtonGroupItems* ButtonGroupItemsOf(TCollection* Collection) {
  return dynamic_cast<TkxButtonGroupItems*>(Collection);
}

}  // namespace

// --- TkxButtonGroupItem ---

TkxButtonGroupItem::TkxButtonGroupItem(TCollection* Collection) : TCollectionItem(Collection) {}

TkxButtonGroupItem::~TkxButtonGroupItem() = default;

void TkxButtonGroupItem::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxButtonGroupItem*>(Source);
  if (source == nullptr) return TCollectionItem::Assign(Source);
  SetCaption(source->caption_);
  SetEnabled(source->enabled_);
  tag_ = source->tag_;
}

void TkxButtonGroupItem::SetCaption(const std::string& Value) {
  if (caption_ == Value) return;
  caption_ = Value;
  if (auto* items = ButtonGroupItemsOf(Collection())) items->NotifyItem(Index(), kButtonGroupItemChanged);
}

void TkxButtonGroupItem::SetEnabled(bool Value) {
  if (enabled_ == Value) return;
  enabled_ = Value;
  if (auto* items = ButtonGroupItemsOf(Collection())) items->NotifyItem(Index(), kButtonGroupItemChanged);
}

// --- TkxButtonGroupItems ---

TkxButtonGroupItems::TkxButtonGroupItems(TkxCustomButtonGroupProperties* AOwner, TClass AItemClass)
    : TOwnedCollection(AOwner, AItemClass), ownerProperties_(AOwner) {}

TkxButtonGroupItems::~TkxButtonGroupItems() {
  destroying_ = true;
  Clear();
}

void TkxButtonGroupItems::NotifyItem(Integer AIndex, Integer AAction) {
  if (ownerProperties_ == nullptr || destroying_ || ownerProperties_->AreChangesLocked()) return;
  notification_ = TkxButtonGroupItemNotification{AIndex, AAction, true};
  const ScopeExit done([this] { notification_.Notifying = false; });
  ownerProperties_->Changed();
}

void TkxButtonGroupItems::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  TOwnedCollection::Notify(Item, Action);
  // An item joins from its base constructor: it is reported once the collection's update (Add's
  // own) is over, through Update; a deleted item is reported here with its former index.
  if (Action == cnDeleting) NotifyItem(Item->Index(), kButtonGroupItemDeleted);
}

TkxButtonGroupItem* TkxButtonGroupItems::Add() {
  TCollectionItem* item = nullptr;
  {
    const ScopedValue<bool> adding(adding_, true);
    BeginUpdate();
    const ScopeExit endUpdate([this] { EndUpdate(); });
    item = TCollection::Add();
  }
  NotifyItem(item->Index(), kButtonGroupItemAdded);
  return static_cast<TkxButtonGroupItem*>(item);
}

void TkxButtonGroupItems::Update(TCollectionItem* Item) {
  if (ownerProperties_ == nullptr || destroying_ || adding_) return;
  if (Item != nullptr) return NotifyItem(Item->Index(), kButtonGroupItemChanged);
  if (!ownerProperties_->AreChangesLocked()) ownerProperties_->Changed();
}

// --- TkxCustomButtonGroupProperties ---

TkxCustomButtonGroupProperties::TkxCustomButtonGroupProperties(TPersistent* AOwner)
    : TkxCustomGroupBoxProperties(AOwner) {
  CreateItems(std::make_unique<TkxButtonGroupItems>(this, TkxButtonGroupItem::StaticClass()));
}

TkxCustomButtonGroupProperties::~TkxCustomButtonGroupProperties() {
  BeginUpdate();
  items_.reset();
  EndUpdate(false);
}

void TkxCustomButtonGroupProperties::SetColumns(Integer Value) {
  Value = std::max<Integer>(Value, 1);
  if (columns_ == Value) return;
  columns_ = Value;
  Changed();
}

void TkxCustomButtonGroupProperties::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  Changed();
}

Integer TkxCustomButtonGroupProperties::GetColumnCount() const {
  const Integer n = items_->Count();
  Integer columns = std::min(columns_, n);
  if (n <= 0) return columns;
  columns = std::max<Integer>(columns, 1);
  const Integer rows = (n + columns - 1) / columns;
  return (n + rows - 1) / rows;
}

TkxTextFlags TkxCustomButtonGroupProperties::GetCaptionFlags(bool AForGivenWidth) const {
  constexpr TkxTextFlags kSingleLine = 609, kWrapped = 1697;
  return AForGivenWidth && wordWrap_ ? kWrapped : kSingleLine;
}

Integer TkxCustomButtonGroupProperties::GetRowCount() const {
  const Integer columns = GetColumnCount();
  return columns > 0 ? (columns + items_->Count() - 1) / columns : 0;
}

void TkxCustomButtonGroupProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomButtonGroupProperties*>(Source);
  if (source == nullptr) return TkxCustomGroupBoxProperties::Assign(Source);
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(); });
  TkxCustomGroupBoxProperties::Assign(Source);
  SetColumns(source->columns_);
  items_->Assign(source->items_.get());
  SetWordWrap(source->wordWrap_);
}

std::unique_ptr<TkxCustomEditProperties> TkxCustomButtonGroupProperties::CreateInstanceOfSameClass() const {
  std::unique_ptr<TkxCustomEditProperties> instance = TkxCustomGroupBoxProperties::CreateInstanceOfSameClass();
  if (auto* group = dynamic_cast<TkxCustomButtonGroupProperties*>(instance.get())) {
    for (const char* caption : {"A", "B", "C"}) group->Items()->Add()->SetCaption(caption);
    group->SetColumns(3);
  }
  return instance;
}

// --- Layout ---

TkxButtonGroupLayout CalculateButtonGroupLayout(Integer ACount, Integer AColumns, const TRect& ABounds,
                                                const TRect& AClientExtent, Integer ALeftOffset, Integer AWidthAdjust,
                                                Integer AColumnGap) {
  TkxButtonGroupLayout layout;
  if (ACount <= 0 || AColumns <= 0) return layout;
  layout.Columns = AColumns;
  layout.Rows = (AColumns + ACount - 1) / AColumns;
  const Integer width = ABounds.Right - ABounds.Left, height = ABounds.Bottom - ABounds.Top;
  const Integer columnWidth =
      (width + AWidthAdjust - AClientExtent.Left - AClientExtent.Right - (AColumns - 1) * AColumnGap) / AColumns;
  const Integer freeHeight = height - AClientExtent.Top - AClientExtent.Bottom;
  const Integer rowHeight = freeHeight / layout.Rows;
  const Integer firstTop = ABounds.Top + AClientExtent.Top + (freeHeight % layout.Rows) / 2;
  for (Integer i = 0; i < ACount; ++i) {
    const Integer column = i / layout.Rows, row = i % layout.Rows;
    const Integer left = ABounds.Left + AClientExtent.Left + (columnWidth + AColumnGap) * column + ALeftOffset;
    const Integer top = firstTop + rowHeight * row;
    layout.Cells.push_back(TPoint{column, row});
    layout.Bounds.push_back(TRect{left, top, left + columnWidth, top + rowHeight});
  }
  return layout;
}

// --- TkxCustomButtonGroup ---

TkxCustomButtonGroup::TkxCustomButtonGroup(TComponent* AOwner, bool AIsInplace,
                                           TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomGroupBox(AOwner, AIsInplace, APropertiesClass) {
  SetAutoSize(false);
  SetTabStop(true);
  creating_ = false;
}

TkxCustomButtonGroup::~TkxCustomButtonGroup() { SyncButtonCount(0); }

Integer TkxCustomButtonGroup::IndexOfButton(const TWinControl* AButton) const {
  const auto found = std::find(buttons_.begin(), buttons_.end(), AButton);
  return found == buttons_.end() ? -1 : Integer(found - buttons_.begin());
}

Integer TkxCustomButtonGroup::FocusedButtonIndex() const {
  for (Integer i = 0; i < ButtonCount(); ++i)
    if (buttons_[std::size_t(i)]->Focused()) return i;
  return -1;
}

bool TkxCustomButtonGroup::Focused() const {
  if (TkxCustomGroupBox::Focused()) return true;
  if (creating_) return false;
  return std::any_of(buttons_.begin(), buttons_.end(), [](TWinControl* b) { return b->Focused(); });
}

void TkxCustomButtonGroup::SyncButtonCount(Integer ACount) {
  const TkxButtonGroupItemNotification& note = ActiveProperties()->Items()->Notification();
  if (note.Notifying && ACount > 0) {
    if (note.Action == 0 && ButtonCount() < ACount) {
      TWinControl* button = CreateButton();
      buttons_.insert(buttons_.begin() + std::min<Integer>(note.ItemIndex, ButtonCount()), button);
      InitializeButton(button);
      return;
    }
    if (note.Action == 1 && note.ItemIndex >= 0 && note.ItemIndex < ButtonCount()) {
      TWinControl* button = buttons_[std::size_t(note.ItemIndex)];
      buttons_.erase(buttons_.begin() + note.ItemIndex);
      delete button;
      return;
    }
  }
  while (ButtonCount() > ACount) {
    TWinControl* button = buttons_.back();
    buttons_.pop_back();
    delete button;
  }
  while (ButtonCount() < ACount) {
    TWinControl* button = CreateButton();
    buttons_.push_back(button);
    InitializeButton(button);
  }
}

void TkxCustomButtonGroup::InitializeButton(TWinControl* AButton) {
  AButton->SetParentShowHint(false);
  AButton->SetParent(this);
  AButton->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) { KeyDown(Key, Shift); };
}

void TkxCustomButtonGroup::GetButtonMetrics(Integer& ALeftOffset, Integer& AWidthAdjust, Integer& AColumnGap) const {
  ALeftOffset = 0;
  AWidthAdjust = 0;
  AColumnGap = 0;
}

void TkxCustomButtonGroup::UpdateButtons() {
  TkxButtonGroupItems* items = ActiveProperties()->Items();
  SyncButtonCount(items->Count());
  for (Integer i = 0; i < ButtonCount(); ++i)
    buttons_[std::size_t(i)]->SetEnabled(Enabled() && items->Items(i)->Enabled());
  RefreshStateFromCursor(false);
  for (TWinControl* button : buttons_) button->SetCursor(Cursor());
}

void TkxCustomButtonGroup::UpdateButtonStyles() {
  TkxContainerStyle* style = GetActiveStyle();
  for (TWinControl* button : buttons_) {
    button->SetColor(style->Color());
    button->Font()->Assign(GetStyle()->GetEffectiveFont());
    button->Font()->SetColor(style->GetEffectiveFont()->Color());
  }
}

void TkxCustomButtonGroup::PlaceButtons() {
  std::unique_ptr<TkxCustomEditViewData> viewData = CreateViewData();
  Integer leftOffset = 0, widthAdjust = 0, gap = 0;
  GetButtonMetrics(leftOffset, widthAdjust, gap);
  const TkxButtonGroupLayout layout =
      CalculateButtonGroupLayout(ButtonCount(), ActiveProperties()->GetColumnCount(), GetControlLocalRect(this),
                                 viewData->GetClientExtent(nullptr, *GetViewInfo()), leftOffset, widthAdjust, gap);
  for (Integer i = 0; i < ButtonCount() && i < Integer(layout.Bounds.size()); ++i)
    buttons_[std::size_t(i)]->SetBoundsRect(layout.Bounds[std::size_t(i)]);
}

bool TkxCustomButtonGroup::RefreshContainer(TPoint P, Integer Button, TShiftState Shift, bool IsMouseEvent) {
  const bool result = TkxCustomGroupBox::RefreshContainer(P, Button, Shift, IsMouseEvent);
  if (result) {
    PlaceButtons();
    UpdateButtonStyles();
  }
  return result;
}

void TkxCustomButtonGroup::PropertiesChanged(TObject* Sender) {
  TkxCustomGroupBox::PropertiesChanged(Sender);
  if (!ComponentState().Contains(csReading)) UpdateButtons();
}

void TkxCustomButtonGroup::ContainerStyleChanged(TObject* Sender) {
  TkxCustomGroupBox::ContainerStyleChanged(Sender);
  if (!creating_) UpdateButtons();
}

void TkxCustomButtonGroup::Loaded() {
  TkxCustomGroupBox::Loaded();
  UpdateButtons();
}

void TkxCustomButtonGroup::CreateHandle() {
  TkxCustomGroupBox::CreateHandle();
  UpdateButtons();
}

void TkxCustomButtonGroup::DoEditKeyDown(Word& Key, TShiftState Shift) {
  const Integer focused = FocusedButtonIndex();
  if (focused < 0) return;
  const Integer rows = ActiveProperties()->GetRowCount();
  if (rows > 0) {
    const Integer column = focused / rows, row = focused % rows;
    const Integer inColumn = std::min(rows, ButtonCount() - column * rows);
    Integer target = -1;
    switch (Key) {
      case VK_LEFT:
        if (column > 0) target = focused - rows;
        break;
      case VK_UP:
        if (row > 0) target = focused - 1;
        break;
      case VK_RIGHT:
        if (focused + rows < ButtonCount()) target = focused + rows;
        break;
      case VK_DOWN:
        if (row < inColumn - 1) target = focused + 1;
        break;
      default: break;
    }
    if (Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN) {
      if (target >= 0 && buttons_[std::size_t(target)]->CanFocus()) buttons_[std::size_t(target)]->SetFocus();
      Key = 0;
    }
  }
  TkxCustomGroupBox::DoEditKeyDown(Key, Shift);
}

void TkxCustomButtonGroup::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_ENABLEDCHANGED || Message.Msg == CM_CURSORCHANGED) {
    TkxCustomGroupBox::Dispatch(Message);
    return UpdateButtons();
  }
  TkxCustomGroupBox::Dispatch(Message);
}
