/*
 * Lets the user pick one value out of a list of items, shown as child radio buttons or painted by
 * the view classes without them. The properties translate between an edit value and an item index,
 * and outside loading and design time the checked button is the current index. A click passes
 * CNCommand, SetChecked and ButtonChecked to reach ApplyEditValue, which stores the value and
 * notifies. A value set by the program enters at ApplyEditValue and checks its button through
 * InternalSetChecked, which does not report back, so the two directions do not loop. During
 * loading an index is merely stored, and SyncAfterLoading applies it once the items are there.
 */
#include "controls/edit_controls/radio_group/kx_radio_group.h"

#include <algorithm>

#include "controls/edit_controls/combo_box/kx_combo_box.h"
#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/edit_controls/kx_filer_variants.h"
#include "controls/editors/framework/kx_edit_data_binding.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/kx_classes.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/controls/kx_control_publishing.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/container/kx_container_publishing.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/controls/message.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/window_classes/standard_controls/button_window.h"

PR_IMPLEMENT_CLASS(TkxRadioGroupItems)
PR_IMPLEMENT_CLASS(TkxCustomRadioGroupProperties)
PR_IMPLEMENT_CLASS(TkxCustomRadioGroupButton)
PR_IMPLEMENT_CLASS(TkxCustomRadioGroup)
PR_IMPLEMENT_CLASS(TkxFilterRadioGroupHelper)
PR_IMPLEMENT_CLASS(TkxRadioGroupButtonViewInfo)
PR_IMPLEMENT_CLASS(TkxCustomRadioGroupViewInfo)
PR_IMPLEMENT_CLASS(TkxCustomRadioGroupViewData)

PR_PUBLISH(TkxRadioGroupItem) {}

PR_PUBLISH(TkxRadioGroupProperties) {
  using P = TkxRadioGroupProperties;
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("Columns", &P::Columns, &P::SetColumns).Default(1);
  p.Property("DefaultCaption", &P::DefaultCaption, &P::SetDefaultCaption).Stored(&P::IsDefaultCaptionStored);
  p.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(false);
  p.Property("Items", &P::Items, &P::SetItems);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("WordWrap", &P::WordWrap, &P::SetWordWrap).Default(false);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
}

PR_PUBLISH(TkxRadioGroup) {
  using E = TkxRadioGroup;
  PublishAlign(p);
  p.Property("Alignment", &E::Alignment, &E::SetAlignment).Default(alTopLeft);
  PublishAnchors(p);
  PublishBiDiMode(p);
  PublishCaption(p);
  PublishConstraints(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground).Default(true);
  PublishParentBiDiMode(p);
  PublishParentColor(p, true);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishKxPopupMenu(p);
  p.Property("Properties", &E::Properties, &E::SetProperties);
  // Assigning this while the form loads just stores the number; SyncAfterLoading applies it, so it
  // does not matter whether the items have been read yet.
  p.Property("ItemIndex", &E::ItemIndex, &E::SetItemIndex).Default(-1);
  PublishShowHint(p);
  PublishContainerStyles(p);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  p.Property("Transparent", &E::Transparent, &E::SetTransparent).Default(false);
  PublishVisible(p);
  PublishClickEvents(p);
  p.Property("OnContextPopup", &TControl::OnContextPopup);
  PublishDragEvents(p);
  p.Property("OnEditing", &E::OnEditing);
  PublishFocusEvents(p);
}

namespace {

constexpr ThemedObjectType kRadioGroupThemeType = 0;   // "Button"
constexpr int kRadioGroupThemePart = 2;

// The look-and-feel kind a radio group's buttons take from the style of its drawn buttons.
TkxLookAndFeelKind RadioButtonKindOfStyle(TkxEditButtonStyle AStyle) {
  // Styles without a look-and-feel kind of their own are drawn as lfStandard.
  switch (AStyle) {
    case btsFlat: return lfFlat;
    case btsUltraFlat: return lfUltraFlat;
    case btsOffice11: return lfOffice11;
    default: return lfStandard;
  }
}

TkxButtonState RadioButtonStateOf(TkxEditButtonState AState) {
  switch (AState) {
    case ebsDisabled: return kxbsDisabled;
    case ebsPressed: return kxbsPressed;
    case ebsSelected: return kxbsHot;
    default: return kxbsNormal;
  }
}

// Registration and unregistration below share this one table, so what is registered at the start
// is exactly what is taken out at the end.
const TkxEditorUnitClasses kRadioGroupUnitClasses = {ClassOf<TkxRadioGroup>(), ClassOf<TkxRadioGroupProperties>(),
                                                     ClassOf<TkxFilterRadioGroupHelper>(), &sRadioGroupRegistryText};

}  // namespace

const Unit kxRadioGroupUnit = {"kxRadioGroup", [] { RegisterEditorUnitClasses(kRadioGroupUnitClasses); },
                               [] { UnregisterEditorUnitClasses(kRadioGroupUnitClasses); }};

// --- TkxRadioGroupItem ---

void TkxRadioGroupItem::Assign(TPersistent* Source) {
  // Copied straight into the field, without SetValue's notification, before the inherited part is
  // assigned. A source of another class leaves the value as it is.
  if (auto* source = dynamic_cast<TkxRadioGroupItem*>(Source)) value_ = source->value_;
  TkxButtonGroupItem::Assign(Source);
}

void TkxRadioGroupItem::SetValue(const Variant& Value) {
  if (VarSameTypeAndValue(Value, value_)) return;
  value_ = Value;
  // An item outside such a collection has nobody to tell, so its value changes silently.
  if (auto* items = dynamic_cast<TkxButtonGroupItems*>(Collection())) items->NotifyItem(Index(), 2);
}

void TkxRadioGroupItem::DefineProperties(TFiler* Filer) {
  TkxButtonGroupItem::DefineProperties(Filer);
  // The value is a Variant that is not published, so it is streamed by hand. A null value is not
  // written, and reading goes through SetValue, so the collection hears of it.
  Filer->DefineProperty(
      "Value", [this](TReader* Reader) { SetValue(ReadFilerVariant(Reader)); },
      [this](TWriter* Writer) { WriteFilerVariant(Writer, value_); }, !value_.IsNull());
}

// --- TkxCustomRadioGroupProperties ---

TkxCustomRadioGroupProperties::TkxCustomRadioGroupProperties(TPersistent* AOwner)
    : TkxCustomButtonGroupProperties(AOwner),
      defaultCaption_(LoadResStringOrReplacement(&sRadioGroupDefaultCaption)) {
  // RadioItem treats the entries as radio items, so the collection has to be of this class from
  // the start.
  CreateItems(std::make_unique<TkxRadioGroupItems>(this));
}

// The caption is written to the form only when it differs from the resource text; an untouched one
// keeps following the resource.
bool TkxCustomRadioGroupProperties::IsDefaultCaptionStored() const {
  return defaultCaption_ != LoadResStringOrReplacement(&sRadioGroupDefaultCaption);
}

void TkxCustomRadioGroupProperties::DefineProperties(TFiler* Filer) {
  TkxCustomButtonGroupProperties::DefineProperties(Filer);
  Filer->DefineProperty(
      "DefaultValue", [this](TReader* Reader) { SetDefaultValue(ReadFilerVariant(Reader)); },
      [this](TWriter* Writer) { WriteFilerVariant(Writer, defaultValue_); }, !defaultValue_.IsNull());
}

void TkxCustomRadioGroupProperties::SetDefaultValue(const Variant& Value) {
  if (VarSameTypeAndValue(Value, defaultValue_)) return;
  defaultValue_ = Value;
  Changed();
}

// An item without a value of its own is matched by caption, any other by type and value, and the
// first match wins. With item 0 "Yes" without a value and item 1 "No" with the integer 0, the
// string "Yes" gives 0, the integer 0 gives 1, and the string "0" gives -1. A null edit value
// matches no item and gives -1.
Integer TkxCustomRadioGroupProperties::EditValueToItemIndex(const Variant& AValue) const {
  for (Integer i = 0; i < Items()->Count(); ++i) {
    const TkxRadioGroupItem* item = RadioItem(i);
    if (item->Value().IsNull()) {
      if (!AValue.IsNull() && VarToStr(AValue) == item->Caption()) return i;
    } else if (VarSameTypeAndValue(AValue, item->Value())) {
      return i;
    }
  }
  return -1;
}

// The way back from EditValueToItemIndex: an item without a value stands for its caption. An index
// outside the list, -1 included, gives the default value, and if that value belongs to an item,
// translating it again yields that item and not -1.
Variant TkxCustomRadioGroupProperties::ItemIndexToEditValue(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= Items()->Count()) return defaultValue_;
  const TkxRadioGroupItem* item = RadioItem(AIndex);
  return item->Value().IsNull() ? Variant(item->Caption()) : item->Value();
}

Integer TkxCustomRadioGroupProperties::GetColumnCount() const {
  // No more columns than items, but at least one: 4 columns with 3 items give 3, and an empty list
  // gives 1.
  return std::max<Integer>(std::min(Columns(), Items()->Count()), 1);
}

void TkxCustomRadioGroupProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomRadioGroupProperties*>(Source);
  if (source == nullptr) return TkxCustomButtonGroupProperties::Assign(Source);
  BeginUpdate();
  // Ends the update also when an assignment throws, so the properties cannot stay locked.
  const ScopeExit endUpdate([this] { EndUpdate(); });
  TkxCustomButtonGroupProperties::Assign(Source);
  defaultCaption_ = source->defaultCaption_;
  SetDefaultValue(source->defaultValue_);
}

TClass TkxCustomRadioGroupProperties::GetEditClass() const { return ClassOf<TkxRadioGroup>(); }

bool TkxCustomRadioGroupProperties::AreEditValuesEqual(const Variant& V1, const Variant& V2) const {
  // Values count as equal when they select the same item. Two values that match no item are
  // therefore equal too, since both give -1.
  return EditValueToItemIndex(V1) == EditValueToItemIndex(V2);
}

void TkxCustomRadioGroupProperties::FormatDisplayText(const Variant& Value, bool, bool, std::string& Text) const {
  const Integer index = EditValueToItemIndex(Value);
  Text = index >= 0 ? RadioItem(index)->Caption() : defaultCaption_;
}

void TkxCustomRadioGroupProperties::PrepareValue(const Variant& Source, Variant& Dest, bool) const {
  // The display value of a radio group is the item index, -1 for no match; DisplayValueToEditValue
  // turns it back.
  Dest = Variant(int(EditValueToItemIndex(Source)));
}

TkxCustomEditViewDataClass TkxCustomRadioGroupProperties::GetViewDataClass() const {
  return &TkxCustomRadioGroupViewData::Create;
}
TkxEditViewInfoClass TkxCustomRadioGroupProperties::GetViewInfoClass() const {
  return &TkxCustomRadioGroupViewInfo::Create;
}

// --- Drawing without the button windows ---

void TkxRadioGroupButtonViewInfo::CalcGlyphBounds(TSize AGlyphSize, TAlignment AAlignment, bool APaintingCopy) {
  TkxGroupBoxButtonViewInfo::CalcGlyphBounds(AGlyphSize, AAlignment, APaintingCopy);
  // The same one-pixel indent that TkxRadioButton::Paint gives a non-native button outside a cell,
  // so the copy lines up with the real button.
  if (APaintingCopy && !Data.NativeStyle) OffsetRect(&GlyphRect, 1, 0);
}

// Draws one glyph clipped to its button, so a large glyph cannot run into the neighbour. The theme
// is used when CalculateButtonThemeState found a state; a state of 0 falls through to the painter,
// where a skin takes precedence over the button style.
void TkxCustomRadioGroupViewInfo::PaintButtonGlyph(TkxCanvas& Canvas, TkxGroupBoxButtonViewInfo& AButton) {
  Canvas.PushClipRegion();
  Canvas.IntersectClipRect(AButton.Bounds);
  if (AButton.Data.NativeStyle && AButton.Data.NativeState != 0) {
    const RECT r = AButton.GlyphRect;
    kdUxTheme::DrawThemeBackground(OpenThemeOfType(kRadioGroupThemeType), Canvas.GetHandle(), AButton.Data.NativePart,
                                   AButton.Data.NativeState, r, nullptr);
  } else {
    const TkxLookAndFeelPainterClass painter =
        SkinPainter != nullptr ? SkinPainter : PainterClassOfKind(RadioButtonKindOfStyle(AButton.Data.Style));
    const bool transparent = AButton.Data.Transparent || HasTransparentBackground();
    // The focus argument is false here because PaintButtonCaption draws the focus frame itself.
    painter->PaintRadioButton(Canvas, AButton.GlyphRect.Left, AButton.GlyphRect.Top,
                              RadioButtonStateOf(AButton.Data.State), AButton.ButtonIndex == CheckedIndex, false,
                              transparent ? clDefault : BackgroundColor,
                              Edit != nullptr && Edit->ComponentState().Contains(csDesigning));
  }
  Canvas.PopClipRegion();
}

// Repeats the layout of the button windows, so that a painted group looks like a live one. With
// the glyph ending at 20 the caption starts at 23 in native style, gaining a pixel above and
// below, and at 25 otherwise, losing one at the right.
void TkxCustomRadioGroupViewInfo::PaintButtonCaption(TkxCanvas& Canvas, TkxGroupBoxButtonViewInfo& AButton) {
  if (Font != nullptr) Canvas.SetFont(Font);
  Canvas.GetFont()->SetColor(TextColor);
  TRect r = AButton.Bounds;
  if (ButtonAlignment == taRightJustify) r.Left = AButton.GlyphRect.Right;
  else r.Right = AButton.GlyphRect.Left;
  if (AButton.Data.NativeStyle) r = TRect{r.Left + 3, r.Top - 1, r.Right, r.Bottom + 1};
  else r = TRect{r.Left + 5, r.Top, r.Right - 1, r.Bottom};
  if (PaintingCopy) OffsetRect(&r, 0, -1);
  Canvas.GetBrush()->SetStyle(bsClear);
  Canvas.DrawText(AButton.Data.Caption, r, ButtonTextFlags, true);
  Canvas.GetBrush()->SetStyle(bsSolid);
  // The frame belongs to the checked button of a focused group outside a cell; an empty caption
  // has no text to frame.
  if (IsInplace || !Focused || AButton.ButtonIndex != CheckedIndex || AButton.Data.Caption.empty()) return;
  TRect focus = r;
  Canvas.CalcTextRect(AButton.Data.Caption, focus, ButtonTextFlags);
  InflateRect(&focus, 1, 1);
  focus.Bottom += 1;
  Canvas.SetBrushColor(BackgroundColor);
  Canvas.DrawFocusRect(focus);
}

bool TkxCustomRadioGroupViewInfo::ButtonNeedsBackground(const TkxGroupBoxButtonViewInfo& AButton) const {
  // The background has to be painted first whenever something can show through the button, which
  // includes a theme part that is partly transparent. The cast is needed because
  // HasTransparentBackground is not const.
  return AButton.Data.Transparent || const_cast<TkxCustomRadioGroupViewInfo*>(this)->HasTransparentBackground() ||
         (AButton.Data.NativeStyle && AButton.Data.BackgroundPartiallyTransparent);
}

void TkxCustomRadioGroupViewData::Calculate(TCanvas* Canvas, const TRect& ABounds, TPoint P, Integer Button,
                                            TShiftState Shift, TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  // The cast holds because GetViewInfoClass of the properties creates this class of view info; a
  // class derived from the properties has to keep the pair matched.
  auto& info = static_cast<TkxCustomRadioGroupViewInfo&>(AViewInfo);
  // Set ahead of the inherited calculation, so that the layout made there can already see it.
  info.ButtonAlignment = taRightJustify;
  TkxButtonGroupViewData::Calculate(Canvas, ABounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  info.GlyphSize = GetEditStyle()->LookAndFeel()->GetPainterClass()->GetRadioButtonGlyphSize();
  info.BackgroundColor = GetEditStyle()->Color();
}

void TkxCustomRadioGroupViewData::EditValueToDrawValue(TCanvas*, const Variant& AEditValue,
                                                       TkxCustomEditViewInfo& AViewInfo) {
  auto& info = static_cast<TkxCustomRadioGroupViewInfo&>(AViewInfo);
  const auto* properties = static_cast<TkxCustomRadioGroupProperties*>(Properties());
  // With HideText the first item is shown as checked whatever the value is, so the picture does
  // not depend on the value. checkedIndex_ has to be set before the loop, because
  // CalculateButtonThemeState compares each button with it.
  checkedIndex_ = HideText ? 0 : properties->EditValueToItemIndex(AEditValue);
  info.CheckedIndex = checkedIndex_;
  for (Integer i = 0; i < info.ButtonCount(); ++i) CalculateButtonThemeState(info.GroupButton(i));
}

void TkxCustomRadioGroupViewData::GetButtonMetrics(bool, TCanvas* Canvas, TkxButtonGroupButtonMetrics& AMetrics) const {
  AMetrics = TkxButtonGroupButtonMetrics{};
  AMetrics.LeftOffset = IsInplace ? 1 : 6;
  AMetrics.LayoutWidthAdjust = IsInplace ? -2 : -6;
  // Without a canvas just the offset and the width adjustment are given, and the other metrics
  // keep their defaults. In place the margins are smaller, to fit a cell.
  if (Canvas == nullptr) return;
  const TSize glyph = GetEditStyle()->LookAndFeel()->GetPainterClass()->GetRadioButtonGlyphSize();
  const bool native = IsNativeButton(GetEditStyle()->LookAndFeel());
  AMetrics.GlyphWidth = glyph.cx;
  AMetrics.GlyphHeight = glyph.cy;
  AMetrics.GlyphTextGap = native ? 5 : 7;
  AMetrics.WrapTextGap = native ? 1 : 3;
  AMetrics.ExtraWidth = IsInplace ? 1 : 6;
  AMetrics.WrapWidthAdjust = IsInplace ? -5 : -6;
}

void TkxCustomRadioGroupViewData::CalculateButtonThemeState(TkxGroupBoxButtonViewInfo& AButton) {
  TkxEditButtonViewInfoData& data = AButton.Data;
  const HTHEME theme = data.NativeStyle ? OpenThemeOfType(kRadioGroupThemeType) : nullptr;
  // No theme, or no native style: part and state become 0, which is the sign for PaintButtonGlyph
  // to use the painter.
  if (theme == nullptr) {
    data.NativePart = data.NativeState = 0;
    data.BackgroundPartiallyTransparent = false;
    return;
  }
  static constexpr Integer kRadioThemeStates[] = {4, 1, 3, 2};   // disabled, normal, pressed, hot
  data.NativePart = kRadioGroupThemePart;
  // The button state is the index into the table, so the table has to follow the order of that
  // enumeration. The checked button uses the second group of four: pressed is 3 unchecked and 7
  // checked.
  data.NativeState = kRadioThemeStates[data.State] + (AButton.ButtonIndex == checkedIndex_ ? 4 : 0);
  data.BackgroundPartiallyTransparent =
      kdUxTheme::IsThemeBackgroundPartiallyTransparent(theme, data.NativePart, data.NativeState) != FALSE;
}

// --- TkxCustomRadioGroupButton ---

TkxCustomRadioGroupButton::TkxCustomRadioGroupButton(TComponent* AOwner)
    : TkxRadioButton(AOwner), group_(static_cast<TkxCustomRadioGroup*>(AOwner)) {}

TkxCustomRadioGroupButton::~TkxCustomRadioGroupButton() = default;

bool TkxCustomRadioGroupButton::IsGroupInplace() { return group_->IsInPlaceMode(); }

bool TkxCustomRadioGroupButton::IsNativeStyle() {
  // The group's style decides, not the button's own look and feel, so all buttons of a group
  // agree.
  return TkxButtonGroupViewData::IsNativeButton(group_->GetStyle()->LookAndFeel());
}

bool TkxCustomRadioGroupButton::UsesNativeParentBackground() { return group_->UsesParentBackground(); }

bool TkxCustomRadioGroupButton::IsTransparentOverParent() {
  return group_->Transparent() && !group_->IsInPlaceMode();
}

bool TkxCustomRadioGroupButton::HasParentBackground() {
  // A background handler of the group counts as a parent background too. Paint then gives the
  // painter no solid colour, and the inherited FillBackground leaves the picture alone.
  return TkxRadioButton::HasParentBackground() || group_->GetViewInfo()->HasBackgroundHandler();
}

void TkxCustomRadioGroupButton::FillBackground() {
  // The offset shifts the group's background into the button's coordinates: for a button at (6,
  // 20) the group's origin lies at (-6, -20), so the piece behind the button appears in it. The
  // inherited fill runs when the call returns false.
  if (!group_->GetViewInfo()->RunBackgroundHandlerAt(*KxCanvas(), TPoint{-Left(), -Top()}))
    TkxRadioButton::FillBackground();
}

bool TkxCustomRadioGroupButton::CanFocus() { return group_->CanFocus() && TkxRadioButton::CanFocus(); }

// Checks or unchecks on behalf of the group. The flag keeps SetChecked from calling ButtonChecked,
// which would apply the value a second time, and it is restored even when an exception leaves the
// call.
void TkxCustomRadioGroupButton::InternalSetChecked(bool Value) {
  const ScopedValue<bool> internal(internalCheck_, true);
  SetChecked(Value);
}

void TkxCustomRadioGroupButton::SetChecked(bool Value) {
  if (Value == Checked()) return;
  // The setter's own click is suppressed because ApplyEditValue raises the group's Click once for
  // the whole change.
  SetClicksDisabled(true);
  TkxRadioButton::SetChecked(Value);
  SetClicksDisabled(false);
  // Unchecking is not reported. When the user picks another item, the newly checked button alone
  // speaks for the change, so the group gets one new value and no empty one in between.
  if (Value && !internalCheck_) group_->ButtonChecked(this);
}

void TkxCustomRadioGroupButton::Click() {
  TkxRadioButton::Click();
  group_->ButtonClicked();
}

void TkxCustomRadioGroupButton::DoEnter() {
  group_->RefreshStateFromCursor(false);
  // Calls the platform's DoEnter directly, passing over TkxRadioButton's, which would check the
  // button without asking the group. In place, entering must not alter the value, and a mouse
  // press leaves the checking to its click.
  if (Checked() || group_->IsInPlaceMode() || focusingByMouse_) return TRadioButton::DoEnter();
  TRadioButton::DoEnter();
  // Reached by a keyboard or program focus change: the button is checked only if the group may be
  // edited, and SetChecked then reports it through ButtonChecked.
  if (group_->RequestEditing()) SetChecked(true);
}

void TkxCustomRadioGroupButton::DoExit() {
  TkxRadioButton::DoExit();
  group_->RefreshStateFromCursor(false);
}

void TkxCustomRadioGroupButton::KeyPress(char& Key) {
  TkxRadioButton::KeyPress(Key);
  // Clearing Key swallows the character, so a group that may not be modified does not react to it.
  if ((Key == '\b' || Key == ' ') && !group_->CanModifyValue()) Key = 0;
}

void TkxCustomRadioGroupButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const ScopedValue<bool> byMouse(focusingByMouse_, true);
  TkxRadioButton::MouseDown(Button, Shift, X, Y);
}

void TkxCustomRadioGroupButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // With automatic dragging a press on a button drags the group as a whole. The message ends
      // here, so the button is neither pressed nor checked.
      if (group_->DragMode() == dmAutomatic && !group_->ComponentState().Contains(csDesigning)) {
        group_->BeginDrag(false);
        return;
      }
      if (Message.Msg == WM_LBUTTONDOWN) {
        // The focus can move while this message is handled, before MouseDown is called, so the
        // flag that DoEnter reads has to be set this early as well.
        const ScopedValue<bool> byMouse(focusingByMouse_, true);
        return TkxRadioButton::Dispatch(Message);
      }
      return TkxRadioButton::Dispatch(Message);
    case WM_GETDLGCODE:
      // The inherited handling fills in the result first, and the flags are added to it; in the
      // other order they could be overwritten.
      TkxRadioButton::Dispatch(Message);
      // Ctrl+Tab is not claimed, so it stays free for the form even when the group wants the Tab
      // key.
      if (group_->WantsTab() && !GetCurrentShiftState().Contains(ssCtrl)) Message.Result |= DLGC_WANTTAB;
      if (group_->IsInPlaceMode()) Message.Result |= DLGC_WANTARROWS;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TkxRadioButton::Dispatch(Message);
      // WParam is the window at the other end of the focus change. When that is the group's own
      // window, the focus stays within the control and nothing is reported. A button or group
      // being destroyed is not called either.
      if (!ComponentState().Contains(csDestroying) && !group_->ComponentState().Contains(csDestroying) &&
          HWND(Message.WParam) != (group_->HandleAllocated() ? group_->WindowHandle() : nullptr))
        group_->ButtonFocusChanged();
      return;
    case CN_COMMAND: return CNCommand(Message);
    default: return TkxRadioButton::Dispatch(Message);
  }
}

void TkxCustomRadioGroupButton::WndProc(TMessage& Message) {
  // The group sees key messages before the button does, and one it handles goes no further.
  // DefaultHandler offers it the remaining messages again, just before the platform's default
  // handling.
  if (group_->HandleInnerControlKeyMessage(Message)) return;
  TkxRadioButton::WndProc(Message);
}

void TkxCustomRadioGroupButton::DefaultHandler(TMessage& Message) {
  if (group_->HandleInnerControlMessage(Message)) return;
  TkxRadioButton::DefaultHandler(Message);
}

bool TkxCustomRadioGroupButton::ExecuteAction(TBasicAction* Action) {
  // The button tries the action first, and the group's data binding is asked only if the button
  // did not take it.
  return TkxRadioButton::ExecuteAction(Action) || group_->DataBinding()->ExecuteEditAction(Action);
}

bool TkxCustomRadioGroupButton::UpdateAction(TBasicAction* Action) {
  return TkxRadioButton::UpdateAction(Action) || group_->DataBinding()->UpdateEditAction(Action);
}

// Handles the click notification of the button window. A button already checked passes it on; an
// unchecked one needs the group to be modifiable and to enter editing, and otherwise the click is
// dropped and the check stays where it was. Notifications arriving while one is being handled are
// ignored.
void TkxCustomRadioGroupButton::CNCommand(TMessage& Message) {
  if (clickLock_) return;
  const Word code = HIWORD(Message.WParam);
  if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return TkxRadioButton::Dispatch(Message);
  const ScopedValue<bool> locked(clickLock_, true);
  try {
    if (Checked() || (group_->CanModifyValue() && group_->RequestEditing())) TkxRadioButton::Dispatch(Message);
  } catch (...) {
    // Exceptions are reported here and do not travel out through the window procedure. clickLock_
    // is still set at this point, so clicks arriving while the message is shown are ignored.
    if (Application != nullptr) Application->HandleException(this);
  }
}

// --- TkxCustomRadioGroup ---

TkxCustomRadioGroup::TkxCustomRadioGroup(TComponent* AOwner, bool AIsInplace,
                                         TkxCustomEditPropertiesClass APropertiesClass,
                                         TkxEditDataBindingClass ADataBindingClass)
    : TkxCustomButtonGroup(AOwner, AIsInplace, APropertiesClass, ADataBindingClass) {
  TControlStyle style = ControlStyle();
  const bool parentBackground = style.Contains(csParentBackground);
  style = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable};
  // The inherited style set is replaced as a whole, and the parent background flag is the one
  // member carried over.
  if (parentBackground) style.Include(csParentBackground);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 185, 105);
}

TWinControl* TkxCustomRadioGroup::CreateButton() {
  // The button casts its owner to TkxCustomRadioGroup, so the owner has to be the group. As
  // master, the group's look and feel passes later changes on to the button.
  auto* button = new TkxCustomRadioGroupButton(this);
  button->LookAndFeel()->SetMaster(GetStyle()->LookAndFeel());
  return button;
}

bool TkxCustomRadioGroup::IsStreamingOrUpdating() const {
  const TComponentState state = ComponentState();
  return state.Contains(csLoading) || state.Contains(csReading) || state.Contains(csUpdating);
}

// In these states the index lives in storedItemIndex_ and not in the checked buttons, which may
// not exist yet or may not match the items.
bool TkxCustomRadioGroup::KeepsItemIndex() const {
  return IsStreamingOrUpdating() || ComponentState().Contains(csDesigning);
}

void TkxCustomRadioGroup::ButtonClicked() {
  if (!IsStreamingOrUpdating()) Click();
}

Integer TkxCustomRadioGroup::ItemIndex() const {
  if (KeepsItemIndex()) return storedItemIndex_;
  for (Integer i = 0; i < ButtonCount(); ++i)
    if (RadioButton(i)->Checked()) return i;
  return -1;
}

void TkxCustomRadioGroup::SetItemIndex(Integer Value) {
  if (IsStreamingOrUpdating()) {
    storedItemIndex_ = Value;
    return;
  }
  // With 3 buttons, 5 becomes 2 and -7 becomes -1; without buttons the result is -1. The index
  // then goes through the edit value, so -1 applies the default value.
  Value = std::clamp<Integer>(Value, -1, ButtonCount() - 1);
  Variant value;
  DisplayValueToEditValue(Variant(int(Value)), value, false);
  ApplyEditValue(value, false);
}

void TkxCustomRadioGroup::DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  EditValue = ActiveProperties()->ItemIndexToEditValue(DisplayValue.IsNull() ? -1 : DisplayValue.AsInteger());
}

void TkxCustomRadioGroup::InternalSetEditValue(const Variant& Value) { ApplyEditValue(Value, false); }

// Every change of value comes through here. AForced is true when a button was checked directly:
// ItemIndex already gives the new index then, and the comparison alone would take the change for
// none. Change events stay locked meanwhile, and the unlocking runs also when something throws.
void TkxCustomRadioGroup::ApplyEditValue(const Variant& Value, bool AForced) {
  LockChangeEvents(true);
  const ScopeExit unlock([this] {
    LockChangeEvents(false);
    RefreshStateFromCursor(false);
  });
  TkxCustomButtonGroup::InternalSetEditValue(Value);
  const Integer index = ActiveProperties()->EditValueToItemIndex(Value);
  if (AForced || index != ItemIndex()) {
    CheckButton(index, AForced);
    SetEditModified(true);
    Click();
    NotifyChange();
  } else if (!UserAction()) {
    SetModifiedAfterEnter(false);
  }
}

// Brings the check, the focus and the stored index to AIndex. When forced, the button is already
// checked and only the other two steps remain. An index beyond the last button checks and focuses
// nothing.
void TkxCustomRadioGroup::CheckButton(Integer AIndex, bool AForced) {
  // True when the focus is in one of the buttons and not on the group's own window. It is read
  // before the check changes, because the focus should follow the check only in that case.
  const bool focusWithin = Focused() && HandleAllocated() && GetFocus() != WindowHandle();
  if (!AForced) {
    if (AIndex < 0) {
      const Integer checked = ItemIndex();
      // For no selection the current button has to be unchecked by hand; when another one is
      // checked, the platform's radio button clears its siblings.
      if (checked >= 0) RadioButton(checked)->InternalSetChecked(false);
    } else if (AIndex < ButtonCount()) {
      RadioButton(AIndex)->InternalSetChecked(true);
    }
  }
  if (AIndex >= 0 && AIndex < ButtonCount() && focusWithin && RadioButton(AIndex)->CanFocus())
    RadioButton(AIndex)->SetFocus();
  // Stored last: at design time ItemIndex reads this field, and an earlier assignment would hide
  // the button that still has to be unchecked above.
  if (KeepsItemIndex()) storedItemIndex_ = AIndex;
}

// Entry point for a check that did not come from the group itself. With the focus in the group it
// counts as a user action, and ImmediatePost may then post the value at once, provided that
// editing is active and the input passes validation.
void TkxCustomRadioGroup::ButtonChecked(TkxCustomRadioGroupButton* AButton) {
  if (IsStreamingOrUpdating()) return;
  LockChangeEvents(true);
  const ScopeExit unlock([this] { LockChangeEvents(false); });
  const bool focused = Focused();
  if (focused) SetUserAction(true);
  Variant value;
  DisplayValueToEditValue(Variant(int(IndexOfButton(AButton))), value, false);
  ApplyEditValue(value, true);
  SetUserAction(false);
  if (focused && ActiveProperties()->ImmediatePost() && IsEditingActive() && ValidateInput(false))
    InternalPostEditValue(false);
}

void TkxCustomRadioGroup::Loaded() {
  TkxCustomButtonGroup::Loaded();
  SyncAfterLoading();
}

void TkxCustomRadioGroup::Updated() {
  TkxCustomButtonGroup::Updated();
  SyncAfterLoading();
}

// Runs when loading or updating ends, with change events and clicks locked so that setting up the
// start value raises neither. The default value goes in first, for a group without data storage,
// and the stored index then has the last word.
void TkxCustomRadioGroup::SyncAfterLoading() {
  LockChangeEvents(true);
  LockClick(true);
  if (!HasDataStorage()) AssignEditValueQuietly(ActiveProperties()->DefaultValue());
  SetItemIndex(storedItemIndex_);
  LockClick(false);
  LockChangeEvents(false, false);
  UpdateButtons();
}

void TkxCustomRadioGroup::UpdateButtons() {
  const Integer remembered = ItemIndex();
  TkxCustomButtonGroup::UpdateButtons();
  if (IsStreamingOrUpdating()) return;
  // Rebuilding the buttons can lose the check, so the index read beforehand is applied again as
  // long as a button with that number still exists.
  if (ItemIndex() != remembered && remembered < ButtonCount()) SetItemIndex(remembered);
  const bool wordWrap = ActiveProperties()->WordWrap();
  for (Integer i = 0; i < ButtonCount(); ++i) {
    // Button i belongs to item i, so the inherited call above must have brought the number of
    // buttons in line with the items.
    RadioButton(i)->SetCaption(ActiveProperties()->RadioItem(i)->Caption());
    RadioButton(i)->SetWordWrap(wordWrap);
  }
}

void TkxCustomRadioGroup::GetTabOrderList(std::vector<TWinControl*>& List) {
  TkxCustomButtonGroup::GetTabOrderList(List);
  // The enabled buttons stand in for the group's window in the tab order, so Tab lands on a button
  // and not on the frame around it.
  List.erase(std::remove(List.begin(), List.end(), static_cast<TWinControl*>(this)), List.end());
  if ((TabStop() || Focused()) && ItemIndex() >= 0)
    for (Integer i = 0; i < ButtonCount(); ++i)
      if (RadioButton(i)->Enabled()) List.push_back(RadioButton(i));
}

void TkxCustomRadioGroup::SetFocus() {
  const Integer checked = ItemIndex();
  // The focus goes to the checked button, so arriving from elsewhere does not change the
  // selection; entering another button could check it.
  if (checked >= 0 && RadioButton(checked)->CanFocus()) return RadioButton(checked)->SetFocus();
  TkxCustomButtonGroup::SetFocus();
}

bool TkxCustomRadioGroup::IsContainerFocused() {
  for (Integer i = 0; i < ButtonCount(); ++i)
    if (RadioButton(i)->Focused()) return false;
  return TkxCustomButtonGroup::IsContainerFocused();
}

void TkxCustomRadioGroup::PrepareForClick(std::unique_ptr<TkxCustomEditData>& EditData) {
  TkxCustomButtonGroup::PrepareForClick(EditData);
  if (ButtonCount() == 0) return;
  const Integer checked = ItemIndex();
  // With nothing checked the first button takes the focus. In place this does not check it,
  // because DoEnter leaves the value alone there.
  TkxCustomRadioGroupButton* button = RadioButton(checked >= 0 ? checked : 0);
  if (button->CanFocus()) button->SetFocus();
}

void TkxCustomRadioGroup::SetDragMode(TDragMode Value) {
  TkxCustomButtonGroup::SetDragMode(Value);
  // The mouse meets the buttons before the group, so they need the same drag mode for a drag to
  // start on them.
  for (Integer i = 0; i < ButtonCount(); ++i) RadioButton(i)->SetDragMode(Value);
}

void TkxCustomRadioGroup::ApplyDragKind(TDragKind Value) {
  TkxCustomButtonGroup::ApplyDragKind(Value);
  for (Integer i = 0; i < ButtonCount(); ++i) RadioButton(i)->SetDragKind(Value);
}

bool TkxCustomRadioGroup::IsOwnScrollControl(TControl* AControl) {
  return TkxCustomButtonGroup::IsOwnScrollControl(AControl) ||
         IndexOfButton(dynamic_cast<TWinControl*>(AControl)) >= 0;
}

void TkxCustomRadioGroup::ParentBackgroundChanged() {
  TkxCustomButtonGroup::ParentBackgroundChanged();
  for (Integer i = 0; i < ButtonCount(); ++i) RadioButton(i)->SetParentBackground(ParentBackground());
}

void TkxCustomRadioGroup::UpdateButtonStyles() {
  TkxCustomButtonGroup::UpdateButtonStyles();
  const TkxCustomEditViewInfo* info = GetViewInfo();
  if (info->ButtonCount() > 0) {
    // All buttons share one style, so the first one drawn speaks for the whole group.
    const TkxLookAndFeelKind kind = RadioButtonKindOfStyle(info->Button(0).Data.Style);
    for (Integer i = 0; i < ButtonCount(); ++i) RadioButton(i)->LookAndFeel()->SetKind(kind);
  }
  const TColor disabledColor = GetStyleDisabled()->GetEffectiveFont()->Color();
  for (Integer i = 0; i < ButtonCount(); ++i) {
    // Set after the inherited call, so the colour of the disabled style replaces whatever font
    // colour that call gave the disabled buttons.
    if (!RadioButton(i)->Enabled()) RadioButton(i)->Font()->SetColor(disabledColor);
    RadioButton(i)->SetTransparent(Transparent());
  }
}

void TkxCustomRadioGroup::Resize() {
  TkxCustomButtonGroup::Resize();
  // A background taken from the parent can change everywhere with the size, so the designer
  // repaints the whole control and not just the newly exposed strip.
  if (ComponentState().Contains(csDesigning) && UsesParentBackground() && HandleAllocated())
    InvalidateControlRect(this, GetControlLocalRect(this), true);
}

void TkxCustomRadioGroup::CMDialogChar(TMessage& Message) {
  // The accelerator is the one in the group's caption. It moves the focus to the first button and
  // is reported as handled even if that button cannot take the focus.
  if (ButtonCount() == 0 || !IsAccel(MessageCharCode(Message), Caption()) || !CanFocus())
    return TkxCustomButtonGroup::Dispatch(Message);
  if (RadioButton(0)->CanFocus()) RadioButton(0)->SetFocus();
  Message.Result = 1;
}

void TkxCustomRadioGroup::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGCHAR: return CMDialogChar(Message);
    case CM_CTL3DCHANGED:
      TkxCustomButtonGroup::Dispatch(Message);
      RefreshStateFromCursor(false);
      return;
    default: return TkxCustomButtonGroup::Dispatch(Message);
  }
}

// --- TkxFilterRadioGroupHelper ---

void TkxFilterRadioGroupHelper::InitializeProperties(TkxCustomEditProperties* AProperties,
                                                     TkxCustomEditProperties* AEditProperties, bool AHasButtons) const {
  TkxFilterComboBoxHelper::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* combo = dynamic_cast<TkxCustomComboBoxProperties*>(AProperties);
  auto* group = dynamic_cast<TkxCustomRadioGroupProperties*>(AEditProperties);
  if (combo == nullptr || group == nullptr) return;
  combo->SetDropDownListStyle(lsFixedList);
  combo->SetDefaultValuesProvider(nullptr);
  combo->Items()->Clear();
  // The combo box lists the captions in the order of the items, so its item index is also the
  // radio group's. GetFilterValue and SetFilterValue depend on this. The list is cleared first, so
  // that repeated initialization does not add the captions twice.
  for (Integer i = 0; i < group->Items()->Count(); ++i) combo->Items()->Add(group->RadioItem(i)->Caption());
}

void TkxFilterRadioGroupHelper::GetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties,
                                               std::string& DisplayText, Variant& Value) const {
  auto* combo = dynamic_cast<TkxCustomComboBox*>(AEdit);
  auto* group = dynamic_cast<TkxCustomRadioGroupProperties*>(AEditProperties);
  if (group == nullptr) return;
  const Integer index = combo != nullptr ? combo->GetItemIndex() : -1;
  // No choice in the combo box, an editor of another class, or an index past the end all stand for
  // the default value and its caption.
  if (index < 0 || index >= group->Items()->Count()) {
    Value = group->DefaultValue();
    DisplayText = group->DefaultCaption();
    return;
  }
  Value = group->RadioItem(index)->Value();
  DisplayText = group->RadioItem(index)->Caption();
}

void TkxFilterRadioGroupHelper::SetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties,
                                               const Variant& AValue) const {
  auto* combo = dynamic_cast<TkxCustomComboBox*>(AEdit);
  auto* group = dynamic_cast<TkxCustomRadioGroupProperties*>(AEditProperties);
  if (combo == nullptr || group == nullptr) return;
  Variant index;
  // PrepareValue gives the item index for the value. A value matching no item gives -1, which
  // leaves the combo box without a selected item.
  group->PrepareValue(AValue, index, false);
  combo->SetItemIndex(index.AsInteger());
}
