/*
 * Implements a group box whose items appear as a grid of child button windows: the item
 * collection, the properties holding it, the layout and size calculations, and the control that
 * owns the buttons. NotifyItem records which item changed and calls the properties' Changed; when
 * PropertiesChanged runs in the control, UpdateButtons has SyncButtonCount read that record to
 * insert or free the one button concerned. CalculateButtonsViewInfo computes the button
 * rectangles, and RefreshContainer copies them onto the child windows. Layout and arrow keys both
 * number items down a column before moving to the next, so they must agree on the row count.
 */
#include "controls/edit_controls/group_box/kx_button_group.h"

#include <algorithm>

#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"

PR_IMPLEMENT_CLASS(TkxButtonGroupItems)
PR_IMPLEMENT_CLASS(TkxCustomButtonGroupProperties)
PR_IMPLEMENT_CLASS(TkxCustomButtonGroup)
PR_IMPLEMENT_CLASS(TkxButtonGroupViewInfo)
PR_IMPLEMENT_CLASS(TkxButtonGroupViewData)

PR_PUBLISH(TkxButtonGroupItem) {
  using I = TkxButtonGroupItem;
  p.Property("Caption", &I::Caption, &I::SetCaption);
  p.Property("Tag", &I::Tag, &I::SetTag).Default(0);
}

namespace {

// SyncButtonCount compares the recorded action with the literals 0 and 1, so these values cannot
// be renumbered without changing it as well.
constexpr Integer kButtonGroupItemAdded = 0, kButtonGroupItemDeleted = 1, kButtonGroupItemChanged = 2;

// Null for an item without a collection or in a collection of another type; the setters then
// change the item without reporting it.
TkxButtonGroupItems* ButtonGroupItemsOf(TCollection* Collection) {
  return dynamic_cast<TkxButtonGroupItems*>(Collection);
}

}  // namespace

// --- TkxButtonGroupItem ---

TkxButtonGroupItem::TkxButtonGroupItem(TCollection* Collection) : TCollectionItem(Collection) {}

TkxButtonGroupItem::~TkxButtonGroupItem() = default;

void TkxButtonGroupItem::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxButtonGroupItem*>(Source);
  // A source of another class, or null, is left to the base class.
  if (source == nullptr) return TCollectionItem::Assign(Source);
  SetCaption(source->caption_);
  SetEnabled(source->enabled_);
  // The tag is stored directly: unlike caption and enabled state, it does not notify the
  // collection.
  tag_ = source->tag_;
}

void TkxButtonGroupItem::SetCaption(const std::string& Value) {
  // An equal caption returns early, so repeated assignments cause no update of the group.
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
  // Set before Clear, whose deletions come back through Notify and Update: NotifyItem and Update
  // then return before touching the owner, which may itself be in its destructor.
  destroying_ = true;
  Clear();
}

void TkxButtonGroupItems::NotifyItem(Integer AIndex, Integer AAction) {
  // A change made while the owner is locked is dropped, not queued. The group then has no item
  // index to go by, and SyncButtonCount falls back to comparing counts.
  if (ownerProperties_ == nullptr || destroying_ || ownerProperties_->AreChangesLocked()) return;
  // The record is valid only during the Changed call below; the scope exit clears Notifying even
  // if Changed throws, so a later unrelated update cannot insert or free a button by a stale
  // index.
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

// Adds an item and reports it once, with its final index. Adding to three items, for example,
// records index 3 with the "added" action.
TkxButtonGroupItem* TkxButtonGroupItems::Add() {
  TCollectionItem* item = nullptr;
  {
    // Declared before endUpdate and therefore destroyed after it: adding_ is still true when
    // EndUpdate runs, so Update stays silent and the insertion is reported only by the NotifyItem
    // below.
    const ScopedValue<bool> adding(adding_, true);
    BeginUpdate();
    const ScopeExit endUpdate([this] { EndUpdate(); });
    item = TCollection::Add();
  }
  NotifyItem(item->Index(), kButtonGroupItemAdded);
  return static_cast<TkxButtonGroupItem*>(item);
}

// A non-null Item means that one item changed; null means the collection as a whole did, which is
// passed on without an item record. SyncButtonCount then adjusts by count alone.
void TkxButtonGroupItems::Update(TCollectionItem* Item) {
  if (ownerProperties_ == nullptr || destroying_ || adding_) return;
  if (Item != nullptr) return NotifyItem(Item->Index(), kButtonGroupItemChanged);
  if (!ownerProperties_->AreChangesLocked()) ownerProperties_->Changed();
}

// --- TkxCustomButtonGroupProperties ---

TkxCustomButtonGroupProperties::TkxCustomButtonGroupProperties(TPersistent* AOwner)
    : TkxCustomGroupBoxProperties(AOwner) {
  // The collection keeps a raw pointer back to these properties, which own it in turn.
  CreateItems(std::make_unique<TkxButtonGroupItems>(this, TkxButtonGroupItem::StaticClass()));
}

TkxCustomButtonGroupProperties::~TkxCustomButtonGroupProperties() {
  // The items are released between BeginUpdate and EndUpdate, while the rest of this object is
  // still intact for any call they make back to it.
  BeginUpdate();
  items_.reset();
  EndUpdate(false);
}

void TkxCustomButtonGroupProperties::SetColumns(Integer Value) {
  // Zero and negative values become 1. There is no upper limit here: the value may exceed the item
  // count, and GetColumnCount reduces it when it is used.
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

// The number of columns really filled, which can be less than columns_ because items run down the
// columns. With 4 items and columns_ = 3, rows = (4 + 3 - 1) / 3 = 2, and two rows need only (4 +
// 2 - 1) / 2 = 2 columns. Without items the result is 0.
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
  // Wrapping needs both a width to wrap to and WordWrap; with either missing the caption is
  // measured and drawn with the single-line flags.
  return AForGivenWidth && wordWrap_ ? kWrapped : kSingleLine;
}

// Rounds up, so a partly filled last column still counts: 7 items in 3 columns give (3 + 7 - 1) /
// 3 = 3 rows. The zero test guards the division when there are no items.
Integer TkxCustomButtonGroupProperties::GetRowCount() const {
  const Integer columns = GetColumnCount();
  return columns > 0 ? (columns + items_->Count() - 1) / columns : 0;
}

void TkxCustomButtonGroupProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomButtonGroupProperties*>(Source);
  if (source == nullptr) return TkxCustomGroupBoxProperties::Assign(Source);
  // Groups the base properties, columns, items and word wrap into one update; the scope exit ends
  // it even if one of the assignments throws.
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(); });
  TkxCustomGroupBoxProperties::Assign(Source);
  SetColumns(source->columns_);
  items_->Assign(source->items_.get());
  SetWordWrap(source->wordWrap_);
}

std::unique_ptr<TkxCustomEditProperties> TkxCustomButtonGroupProperties::CreateInstanceOfSameClass() const {
  std::unique_ptr<TkxCustomEditProperties> instance = TkxCustomGroupBoxProperties::CreateInstanceOfSameClass();
  // The new instance does not take its items or columns from this object: it gets A, B and C in
  // three columns, which GetColumnCount and GetRowCount turn into a single row.
  if (auto* group = dynamic_cast<TkxCustomButtonGroupProperties*>(instance.get())) {
    for (const char* caption : {"A", "B", "C"}) group->Items()->Add()->SetCaption(caption);
    group->SetColumns(3);
  }
  return instance;
}

TkxCustomEditViewDataClass TkxCustomButtonGroupProperties::GetViewDataClass() const {
  return &TkxButtonGroupViewData::Create;
}
// TkxButtonGroupViewData::Calculate casts the view info it receives to TkxButtonGroupViewInfo
// without a check, so a replacement returned here must derive from that class.
TkxEditViewInfoClass TkxCustomButtonGroupProperties::GetViewInfoClass() const {
  return &TkxButtonGroupViewInfo::Create;
}

// --- Layout ---

TkxButtonGroupLayout CalculateButtonGroupLayout(Integer ACount, Integer AColumns, const TRect& ABounds,
                                                const TRect& AClientExtent, Integer ALeftOffset, Integer AWidthAdjust,
                                                Integer AColumnGap) {
  TkxButtonGroupLayout layout;
  // Returns empty Cells and Bounds with no items or columns, which also keeps the divisions below
  // from dividing by zero.
  if (ACount <= 0 || AColumns <= 0) return layout;
  layout.Columns = AColumns;
  layout.Rows = (AColumns + ACount - 1) / AColumns;
  const Integer width = ABounds.Right - ABounds.Left, height = ABounds.Bottom - ABounds.Top;
  // Only the gaps between columns are taken off, one fewer than the columns. A width of 200 with
  // extents of 2 on both sides, no adjustment, 3 columns and a gap of 5 gives (200 - 4 - 10) / 3 =
  // 62; the remainder stays unused at the right.
  const Integer columnWidth =
      (width + AWidthAdjust - AClientExtent.Left - AClientExtent.Right - (AColumns - 1) * AColumnGap) / AColumns;
  const Integer freeHeight = height - AClientExtent.Top - AClientExtent.Bottom;
  const Integer rowHeight = freeHeight / layout.Rows;
  // Half of the height that does not divide evenly goes above the first row. A free height of 50
  // in 3 rows gives rows of 16 with 2 left over, so the grid starts 1 pixel lower.
  const Integer firstTop = ABounds.Top + AClientExtent.Top + (freeHeight % layout.Rows) / 2;
  for (Integer i = 0; i < ACount; ++i) {
    // Items fill a column from top to bottom before the next one starts: with 3 rows, item 4 is at
    // column 1, row 1. DoEditKeyDown relies on the same order.
    const Integer column = i / layout.Rows, row = i % layout.Rows;
    const Integer left = ABounds.Left + AClientExtent.Left + (columnWidth + AColumnGap) * column + ALeftOffset;
    const Integer top = firstTop + rowHeight * row;
    layout.Cells.push_back(TPoint{column, row});
    layout.Bounds.push_back(TRect{left, top, left + columnWidth, top + rowHeight});
  }
  return layout;
}

TkxEditButtonStyle ButtonGroupButtonStyle(bool AIsInplace, TkxLookAndFeelKind AKind, TkxEditBorderStyle AStyleBorder,
                                          TkxEditBorderStyle ADrawnBorder) {
  // An in-place group follows the look and feel alone; the border styles count only for a
  // standalone one.
  if (AIsInplace) {
    switch (AKind) {
      case lfFlat: return btsFlat;
      case lfUltraFlat: return btsUltraFlat;
      case lfOffice11: return btsOffice11;
      default: return bts3D;
    }
  }
  // An ultra-flat or Office 11 border set in the style wins over the border actually drawn; for
  // the others the drawn border decides.
  const TkxEditBorderStyle border =
      AStyleBorder == ebsUltraFlat || AStyleBorder == ebsOffice11 ? AStyleBorder : ADrawnBorder;
  switch (border) {
    case ebsSingle:
    case ebsThick:
    case ebsFlat: return btsFlat;
    case ebsUltraFlat: return btsUltraFlat;
    case ebsOffice11: return btsOffice11;
    default: return bts3D;
  }
}

// --- TkxButtonGroupViewInfo ---

void TkxButtonGroupViewInfo::PaintButton(TkxCanvas& Canvas, Integer AIndex) {
  // When the canvas belongs to one of the group's own child buttons, nothing is painted for this
  // cell.
  if (auto* group = dynamic_cast<TkxCustomButtonGroup*>(Edit); group != nullptr && group->IsButtonDC(Canvas.GetHandle()))
    return;
  TkxGroupBoxButtonViewInfo& button = GroupButton(AIndex);
  // Must come before the background, because GlyphRect is one of the values handed to
  // PaintBackground.
  button.CalcGlyphBounds(GlyphSize, ButtonAlignment, PaintingCopy);
  if (!PaintingCopy) {
    const bool withGlyph = ButtonNeedsBackground(button);
    PaintBackground(Canvas, button.Bounds, withGlyph, withGlyph ? TRect{} : button.GlyphRect);
  }
  PaintButtonGlyph(Canvas, button);
  PaintButtonCaption(Canvas, button);
}

// --- TkxButtonGroupViewData ---

bool TkxButtonGroupViewData::IsNativeButton(const TkxLookAndFeel* ALookAndFeel) {
  constexpr ThemedObjectType kButtonGroupThemeType = 0;   // "Button"
  return CanUseNativeTheme(ALookAndFeel->NativeStyle(), kButtonGroupThemeType);
}

TkxTextFlags TkxButtonGroupViewData::GetCaptionFlags() const {
  // GetContentSize sets this bit when it is asked to fit a given width; it is what allows the
  // wrapped flags.
  return GroupProperties()->GetCaptionFlags((OptionBits & 2) != 0);
}

void TkxButtonGroupViewData::GetButtonMetrics(bool, TCanvas*, TkxButtonGroupButtonMetrics& AMetrics) const {
  // Resets every metric to its default and uses neither the width flag nor the canvas, which is
  // why CalculateButtonsViewInfo can pass a null canvas.
  AMetrics = TkxButtonGroupButtonMetrics{};
}

void TkxButtonGroupViewData::Calculate(TCanvas* Canvas, const TRect& ABounds, TPoint P, Integer Button,
                                       TShiftState Shift, TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  TkxGroupBoxViewData::Calculate(Canvas, ABounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  // Stored after the base calculation so that painting uses the same caption flags as
  // GetContentSize.
  static_cast<TkxButtonGroupViewInfo&>(AViewInfo).ButtonTextFlags = GetCaptionFlags();
}

void TkxButtonGroupViewData::CalculateButtonsViewInfo(TCanvas*, const TRect& ABounds, TPoint P, Integer Button,
                                                      TShiftState Shift, TkxCustomEditViewInfo& AViewInfo,
                                                      bool IsMouseEvent) {
  TkxButtonGroupItems* items = GroupProperties()->Items();
  // The view info needs one entry per item before the loop below can address them by index.
  AViewInfo.SetButtonCount(items->Count());
  if (items->Count() == 0) return;
  AViewInfo.ReallyPressed = false;
  // Saved before the next line clears it. Only a mouse event carries the pressed button over to
  // CalculateButtonStates; any other recalculation starts from -1, meaning none.
  const Integer previous = IsMouseEvent ? AViewInfo.PressedButton : -1;
  AViewInfo.PressedButton = AViewInfo.HotButton = -1;

  TkxButtonGroupButtonMetrics metrics;
  GetButtonMetrics(false, nullptr, metrics);
  const TkxButtonGroupLayout layout =
      CalculateButtonGroupLayout(items->Count(), GroupProperties()->GetColumnCount(), ABounds,
                                 GetClientExtent(nullptr, AViewInfo), metrics.LeftOffset, metrics.LayoutWidthAdjust,
                                 metrics.ColumnGap);
  const TkxEditButtonStyle style = ButtonGroupButtonStyle(IsInplace, GetEditStyle()->LookAndFeel()->Kind(),
                                                          GetEditStyle()->BorderStyle(), AViewInfo.BorderStyle);
  const TkxCustomEditStyle* edit = EditStyle();
  const TkxEditButtonTransparency transparency = edit != nullptr ? edit->ButtonTransparency() : ebtNone;
  const bool hasBackground = AViewInfo.HasTransparentBackground();
  const bool native = IsNativeButton(GetEditStyle()->LookAndFeel());
  for (Integer i = 0; i < items->Count(); ++i) {
    auto& button = static_cast<TkxGroupBoxButtonViewInfo&>(AViewInfo.Button(i));
    button.ButtonIndex = i;
    button.Column = layout.Cells[std::size_t(i)].X;
    button.Row = layout.Cells[std::size_t(i)].Y;
    button.Bounds = button.VisibleBounds = layout.Bounds[std::size_t(i)];
    button.HasBackground = hasBackground;
    button.Data.Caption = button.Data.VisibleCaption = items->Items(i)->Caption();
    button.Data.Style = style;
    button.Data.NativeStyle = native;
    button.Data.BackgroundColor = AViewInfo.BackgroundColor;
    // With ebtInactive a button is transparent only while the control is neither focused nor hot.
    // Without an edit style the setting is ebtNone, so the buttons are opaque.
    button.Data.Transparent = transparency == ebtAlways || (transparency == ebtInactive && !FocusedOrHot);
  }
  CalculateButtonStates(AViewInfo, P, Button, Shift, previous);
}

void TkxButtonGroupViewData::CalculateButtonNativeInfo(TkxEditButtonViewInfo& AButton) {
  CalculateButtonThemeState(static_cast<TkxGroupBoxButtonViewInfo&>(AButton));
}

TSize TkxButtonGroupViewData::GetContentSize(TCanvas* Canvas, const Variant&, const TkxEditSizeProperties& ASize) {
  if (Canvas == nullptr) return TSize{0, 0};   // nothing to measure with
  TkxButtonGroupItems* items = GroupProperties()->Items();
  // A negative width asks for the natural size; zero already counts as a given width.
  const bool givenWidth = ASize.Width >= 0;
  if (givenWidth) OptionBits |= 2;
  Canvas->Font()->Assign(GetEditStyle()->GetEffectiveFont());
  const TRect offsets = GetContentOffsets();
  const Integer vy = offsets.Top + offsets.Bottom;
  const Integer lineHeight = Canvas->TextHeight("Zg") + vy;
  TkxButtonGroupButtonMetrics m;
  GetButtonMetrics(givenWidth, Canvas, m);
  const Integer n = items->Count();
  // An empty group is still one text line high.
  if (n == 0) return TSize{givenWidth ? ASize.Width : 0, lineHeight};
  const Integer columns = GroupProperties()->GetColumnCount(), rows = GroupProperties()->GetRowCount();
  // Natural size: all columns are as wide as the widest caption, measured without hot-key prefixes
  // because those are not drawn as text. With a widest caption of 40, text gap 4, glyph 13, two
  // columns, column gap 6 and extra width 5, the result is 57 * 2 + 6 + 5 = 125.
  if (!givenWidth) {
    Integer widest = 0;
    for (Integer i = 0; i < n; ++i)
      widest = std::max(widest, Canvas->TextWidth(StripHotKeyPrefixes(items->Items(i)->Caption())));
    return TSize{(widest + m.GlyphTextGap + m.GlyphWidth) * columns + (columns - 1) * m.ColumnGap + m.ExtraWidth,
                 rows * std::max(m.GlyphHeight, lineHeight)};
  }
  // Width left for text in one column, never below 1 so that wrapping has a usable rectangle. For
  // a width of 200, offsets of 2 + 2, two columns with a gap of 6, glyph 13 and wrap gap 4: (200 -
  // 4 - 6) / 2 - 17 = 78.
  const Integer textWidth = std::max<Integer>(
      (ASize.Width + m.WrapWidthAdjust - offsets.Left - offsets.Right - (columns - 1) * m.ColumnGap) / columns -
          m.GlyphWidth - m.WrapTextGap,
      1);
  Integer rowHeight = lineHeight;
  if (GroupProperties()->WordWrap()) {
    TkxCanvas canvas(Canvas);
    // The measuring rectangle starts with no height, so any other vertical alignment is replaced
    // by top alignment and the text extends downwards from 0.
    const TkxTextFlags flags = TkxTextFlags((GetCaptionFlags() & ~tfVerticalAlignments) | tfAlignTop);
    for (Integer i = 0; i < n; ++i) {
      TRect r{0, 0, textWidth, 0};
      canvas.CalcTextRect(items->Items(i)->Caption(), r, flags);
      rowHeight = std::max(rowHeight, r.Bottom - r.Top + vy);
    }
  }
  // The rows share one height, that of the tallest wrapped caption, matching the equal rows of
  // CalculateButtonGroupLayout.
  Integer height = rows * rowHeight;
  if (!IsInplace) {
    // GetClientExtent takes a view info, so a temporary one serves for measuring; an in-place
    // group adds no extent.
    TkxCustomEditViewInfo scratch;
    const TRect extent = GetClientExtent(Canvas, scratch);
    height += extent.Top + extent.Bottom;
  }
  return TSize{ASize.Width, height};
}

// --- TkxCustomButtonGroup ---

TkxCustomButtonGroup::TkxCustomButtonGroup(TComponent* AOwner, bool AIsInplace,
                                           TkxCustomEditPropertiesClass APropertiesClass,
                                           TkxEditDataBindingClass ADataBindingClass)
    : TkxCustomGroupBox(AOwner, AIsInplace, APropertiesClass, ADataBindingClass) {
  SetAutoSize(false);
  SetTabStop(true);
  // Cleared last: while it is true, Focused does not look at the buttons and ContainerStyleChanged
  // does not create them.
  creating_ = false;
}

// Frees the buttons while the group's own members still exist, since their destruction calls back
// into it. A count of 0 also skips the item record in SyncButtonCount.
TkxCustomButtonGroup::~TkxCustomButtonGroup() { SyncButtonCount(0); }

// Button AIndex leaves the list before it is freed: its destruction reaches the group, its parent,
// which must not find it listed any more.
void TkxCustomButtonGroup::FreeButton(Integer AIndex) {
  std::unique_ptr<TWinControl, TObjectDeleter> button = std::move(buttons_[std::size_t(AIndex)]);
  buttons_.erase(buttons_.begin() + AIndex);
  button.reset();
}

Integer TkxCustomButtonGroup::IndexOfButton(const TWinControl* AButton) const {
  const auto found =
      std::find_if(buttons_.begin(), buttons_.end(), [AButton](const auto& b) { return b.get() == AButton; });
  return found == buttons_.end() ? -1 : Integer(found - buttons_.begin());
}

Integer TkxCustomButtonGroup::FocusedButtonIndex() const {
  for (Integer i = 0; i < ButtonCount(); ++i)
    if (buttons_[std::size_t(i)]->Focused()) return i;
  return -1;
}

// The group counts as focused when either its own window or one of its child buttons has the
// focus.
bool TkxCustomButtonGroup::Focused() const {
  if (TkxCustomGroupBox::Focused()) return true;
  if (creating_) return false;
  return std::any_of(buttons_.begin(), buttons_.end(), [](const auto& b) { return b->Focused(); });
}

// Brings the button list to ACount entries. A recorded insertion or deletion touches just the
// button at that index, so the others stay with their items: deleting item 1 of 4 frees button 1,
// whereas trimming by count would free button 3.
void TkxCustomButtonGroup::SyncButtonCount(Integer ACount) {
  const TkxButtonGroupItemNotification& note = ActiveProperties()->Items()->Notification();
  if (note.Notifying && ACount > 0) {
    if (note.Action == 0 && ButtonCount() < ACount) {
      TWinControl* button = CreateButton();
      // The index is limited to the end of the list. The button is listed, and so owned, before
      // InitializeButton gives it a parent and handlers.
      buttons_.emplace(buttons_.begin() + std::min<Integer>(note.ItemIndex, ButtonCount()), button);
      InitializeButton(button);
      return;
    }
    if (note.Action == 1 && note.ItemIndex >= 0 && note.ItemIndex < ButtonCount()) {
      FreeButton(note.ItemIndex);
      return;
    }
  }
  while (ButtonCount() > ACount) FreeButton(ButtonCount() - 1);
  while (ButtonCount() < ACount) {
    TWinControl* button = CreateButton();
    buttons_.emplace_back(button);
    InitializeButton(button);
  }
}

// The handlers capture the group and the button as raw pointers, which holds because the group
// owns the button and frees it before itself.
void TkxCustomButtonGroup::InitializeButton(TWinControl* AButton) {
  AButton->SetParentShowHint(false);
  AButton->SetParent(this);
  // The button's events are the group's: keys to its key handlers, mouse and drag positions moved
  // into the group's coordinates.
  AButton->OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) { KeyDown(Key, Shift); };
  AButton->OnKeyPress = [this](TObject*, char& Key) { KeyPress(Key); };
  AButton->OnKeyUp = [this](TObject*, Word& Key, TShiftState Shift) { KeyUp(Key, Shift); };
  // Left and Top are read when the event arrives, so a button moved by PlaceButtons still reports
  // correctly: X = 5 in a button at Left 80 becomes 85. The inner-mouse-down flag covers just the
  // MouseDown call and is cleared even if that throws.
  AButton->OnMouseDown = [this, AButton](TObject*, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    SetInnerMouseDown(true);
    const ScopeExit done([this] { SetInnerMouseDown(false); });
    MouseDown(Button, Shift, X + AButton->Left(), Y + AButton->Top());
  };
  AButton->OnMouseMove = [this, AButton](TObject*, TShiftState Shift, Integer X, Integer Y) {
    MouseMove(Shift, X + AButton->Left(), Y + AButton->Top());
  };
  AButton->OnMouseUp = [this, AButton](TObject*, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    MouseUp(Button, Shift, X + AButton->Left(), Y + AButton->Top());
  };
  // Leaves the wheel unhandled, so its normal processing continues.
  AButton->OnMouseWheel = [](TObject*, TShiftState, Integer, TPoint, bool& Handled) { Handled = false; };
  AButton->OnDragDrop = [this, AButton](TObject*, TObject* Source, Integer X, Integer Y) {
    DragDrop(Source, X + AButton->Left(), Y + AButton->Top());
  };
  AButton->OnDragOver = [this, AButton](TObject*, TObject* Source, Integer X, Integer Y, TDragState State,
                                        bool& Accept) {
    DragOver(Source, X + AButton->Left(), Y + AButton->Top(), State, Accept);
  };
}

void TkxCustomButtonGroup::UpdateButtons() {
  TkxButtonGroupItems* items = ActiveProperties()->Items();
  // Must come first: the loop below pairs buttons and items by index. A button is enabled only if
  // both the group and its item are.
  SyncButtonCount(items->Count());
  for (Integer i = 0; i < ButtonCount(); ++i)
    buttons_[std::size_t(i)]->SetEnabled(Enabled() && items->Items(i)->Enabled());
  RefreshStateFromCursor(false);
  for (const auto& button : buttons_) button->SetCursor(Cursor());
}

void TkxCustomButtonGroup::UpdateButtonStyles() {
  TkxContainerStyle* style = GetActiveStyle();
  for (const auto& button : buttons_) {
    button->SetColor(style->Color());
    // The font comes from GetStyle but its colour from the active style; the colour is set second
    // because Assign copies the whole font, colour included.
    button->Font()->Assign(GetStyle()->GetEffectiveFont());
    button->Font()->SetColor(style->GetEffectiveFont()->Color());
  }
}

void TkxCustomButtonGroup::PlaceButtons() {
  const TkxCustomEditViewInfo* info = GetViewInfo();
  // Bounded by both counts, as the view info may still describe the number of items from before
  // the last SyncButtonCount.
  for (Integer i = 0; i < ButtonCount() && i < info->ButtonCount(); ++i)
    buttons_[std::size_t(i)]->SetBoundsRect(info->Button(i).Bounds);
}

// Lets PaintButton recognise a child button's device context; a null context never matches.
bool TkxCustomButtonGroup::IsButtonDC(HDC ADC) const {
  for (Integer i = 0; i < ButtonCount(); ++i)
    if (ADC != nullptr && GetButtonDC(i) == ADC) return true;
  return false;
}

void TkxCustomButtonGroup::SimulateMouseClick(TShiftState Shift, Integer X, Integer Y,
                                              std::unique_ptr<TkxCustomEditData>& EditData) {
  PrepareForClick(EditData);
  // X and Y are in the parent's coordinates, while the buttons' bounds are relative to the group.
  const TPoint p = ParentToClient(TPoint{X, Y});
  for (const auto& button : buttons_) {
    const TRect bounds = button->BoundsRect();
    if (!PtInRect(&bounds, p) || !button->HandleAllocated()) continue;
    // The message carries the button's centre, not the point clicked: (40, 10) for a button of 80
    // x 20. Without ssLeft in Shift a button-up is sent in place of a button-down.
    const LPARAM centre = MAKELPARAM(WORD(button->Width() / 2), WORD(button->Height() / 2));
    WPARAM keys = Shift.Contains(ssLeft) ? MK_LBUTTON : 0;
    if (Shift.Contains(ssShift)) keys |= MK_SHIFT;
    if (Shift.Contains(ssCtrl)) keys |= MK_CONTROL;
    SendMessageA(button->WindowHandle(), Shift.Contains(ssLeft) ? WM_LBUTTONDOWN : WM_LBUTTONUP, keys, centre);
    // Leaves at once: SendMessage has already run the click's handlers, which may have changed the
    // list being looped over.
    return;
  }
}

bool TkxCustomButtonGroup::RefreshContainer(TPoint P, Integer Button, TShiftState Shift, bool IsMouseEvent) {
  const bool result = TkxCustomGroupBox::RefreshContainer(P, Button, Shift, IsMouseEvent);
  // PlaceButtons reads its rectangles from the view info, so it follows the base refresh and runs
  // only when that reports true.
  if (result) {
    PlaceButtons();
    UpdateButtonStyles();
  }
  return result;
}

void TkxCustomButtonGroup::PropertiesChanged(TObject* Sender) {
  TkxCustomGroupBox::PropertiesChanged(Sender);
  // While the component is being read, updates are put off; Loaded then does them once for the
  // complete item list.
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
  // Without a focused button the key is not passed to the base class either.
  if (focused < 0) return;
  const Integer rows = ActiveProperties()->GetRowCount();
  if (rows > 0) {
    const Integer column = focused / rows, row = focused % rows;
    // The last column may be short: 7 buttons in 3 rows leave 7 - 2 * 3 = 1 in column 2, so Down
    // from button 6 finds no target.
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
        // A neighbour in the next column exists only if its index does. With 7 buttons in 3 rows,
        // Right goes from 3 to 6, but from 4 it would need button 7 and stays put.
        if (focused + rows < ButtonCount()) target = focused + rows;
        break;
      case VK_DOWN:
        if (row < inColumn - 1) target = focused + 1;
        break;
      default: break;
    }
    if (Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN) {
      if (target >= 0 && buttons_[std::size_t(target)]->CanFocus()) buttons_[std::size_t(target)]->SetFocus();
      // Arrow keys are consumed even at an edge or when the target cannot take the focus; the base
      // class then receives key 0.
      Key = 0;
    }
  }
  TkxCustomGroupBox::DoEditKeyDown(Key, Shift);
}

void TkxCustomButtonGroup::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_ENABLEDCHANGED || Message.Msg == CM_CURSORCHANGED) {
    // The base class handles the message first, so UpdateButtons copies the new enabled state and
    // cursor to the buttons.
    TkxCustomGroupBox::Dispatch(Message);
    return UpdateButtons();
  }
  TkxCustomGroupBox::Dispatch(Message);
}
