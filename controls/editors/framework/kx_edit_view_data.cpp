/*
 * Turns an editor's style, properties, bounds and mouse position into the view info that describes
 * how it looks, and into the size it needs. Calculate settles state and border first, then colours
 * and border rectangle, then the buttons, and last the client rectangle that the buttons leave
 * over. Members such as Bounds, ContainerState, FocusedOrHot and the side indices carry results
 * from one step to the next, so the order of the steps matters. The size methods run the same
 * calculation on unlimited bounds and read the fixed parts from it. The visible button count and
 * the native flag are cached by ApplyPropertiesSettings, which has to run again when they change.
 */
#include "controls/editors/framework/kx_edit_view_data.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_edit_properties.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/kx_dwm_api.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/controls/size_constraints.h"

PR_IMPLEMENT_CLASS(TkxCustomEditViewData)

namespace {

constexpr ThemedObjectType kEditType = 3, kButtonType = 0, kComboBoxType = 2;
constexpr int kFillColorProperty = 3802;
// Stands for bounds without a limit. GetEditorSize passes it, and Calculate recognises it in the
// right edge to keep in-place buttons from stretching.
constexpr Integer kUnlimited = INT_MAX;

// Extent holds four margins: (0, 0, 100, 20) with margins of 2 gives (2, 2, 98, 18). Nothing is
// clamped, so large margins can turn the rectangle inside out; PlaceButton checks for that.
TRect Shrink(const TRect& R, const TRect& Extent) {
  return TRect{R.Left + Extent.Left, R.Top + Extent.Top, R.Right - Extent.Right, R.Bottom - Extent.Bottom};
}

bool IsEmptyExtent(const TRect& R) { return R.Left == 0 && R.Top == 0 && R.Right == 0 && R.Bottom == 0; }

TkxEditButtonStyle ButtonStyleOfKind(TkxLookAndFeelKind Kind) {
  switch (Kind) {
    case lfFlat: return btsFlat;
    case lfStandard: return bts3D;
    case lfUltraFlat: return btsUltraFlat;
    case lfOffice11: return btsOffice11;
  }
  // Reached for a value outside the four kinds, as the switch has no default.
  return bts3D;
}

TkxEditPopupBorderStyle PopupBorderStyleOfKind(TkxLookAndFeelKind Kind) {
  switch (Kind) {
    case lfFlat: return epbsFlat;
    case lfStandard: return epbsFrame3D;
    default: return epbsSingle;
  }
}

}  // namespace

// Splits Space in proportion to the laid-out widths and returns one gain per width. The gains add
// up to Space exactly, because the first sharing button takes what rounding leaves: widths 10, 10,
// 10 with a space of 10 give 4, 3, 3.
std::vector<Integer> ShareStretchSpace(std::span<const Integer> LaidOutWidths, std::span<const bool> Stretchable,
                                       Integer Space) {
  // Entries beyond the shorter list take no part, but the result keeps the length of the widths.
  const std::size_t count = std::min(LaidOutWidths.size(), Stretchable.size());
  std::vector<Integer> gains(LaidOutWidths.size(), 0);
  if (Space <= 0 || count == 0) return gains;
  const bool anyStretchable = std::any_of(Stretchable.begin(), Stretchable.begin() + std::ptrdiff_t(count),
                                          [](bool b) { return b; });
  // When no button is marked stretchable, all of them share.
  const auto shares = [&](std::size_t i) { return !anyStretchable || Stretchable[i]; };
  // 64 bits are needed because a width times Space can exceed 32 bits: 50000 x 50000 is
  // 2,500,000,000. Negative widths weigh nothing.
  std::int64_t total = 0;
  std::size_t first = count;
  for (std::size_t i = 0; i < count; ++i)
    if (shares(i)) {
      total += std::max<Integer>(LaidOutWidths[i], 0);
      if (first == count) first = i;
    }
  Integer left = Space;
  // The index is unsigned, so it is compared before it is lowered; the last pass handles first +
  // 1, and first itself is left for the remainder.
  for (std::size_t i = count; i-- > first + 1;) {
    if (!shares(i)) continue;
    // If all sharing widths are 0 the total is 0 too; the division is skipped and the first button
    // receives the whole space.
    const Integer gain = total > 0 ? Integer(std::int64_t(std::max<Integer>(LaidOutWidths[i], 0)) * Space / total) : 0;
    gains[i] = gain;
    left -= gain;
  }
  // The index is in range here: count is above 0, and either a marked button was found or all of
  // them share.
  gains[first] = left;
  return gains;
}

// --- Life cycle ---

TkxCustomEditViewData::TkxCustomEditViewData(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                             bool AIsInplace)
    : IsInplace(AIsInplace), properties_(AProperties), style_(AStyle) {
  // Both pointers must be valid already, since ApplyPropertiesSettings reads the properties and
  // the style's look and feel at once.
  ResetInplaceState();
  ApplyPropertiesSettings();
}

void TkxCustomEditViewData::ResetInplaceState() {
  InplaceBorderExtent = TRect{};
  Enabled = true;
}

// VisibleButtonCount later sizes the button list and numbers its entries from the end, so it must
// agree with the collection whenever Calculate runs. Call this again after a change to the buttons
// or the look.
void TkxCustomEditViewData::ApplyPropertiesSettings() {
  VisibleButtonCount = properties_->Buttons()->CountVisible();
  HorzAlignment = properties_->Alignment()->Horz();
  VertAlignment = Byte(properties_->Alignment()->Vert());
  // Must be set before the metrics, which read it for the height correction.
  NativeStyle = UsesNativeStyle(LookAndFeel());
  CalculateEditorMetrics(EditorMetrics);
}

void TkxCustomEditViewData::CalculateEditorMetrics(TkxEditMetrics& Block) const {
  const TRect offsets = GetContentOffsets();
  Block.ClientExtent = TRect{};
  Block.ContentOffsetLeft = offsets.Left;
  Block.ContentOffsetTop = offsets.Top;
  Block.ContentOffsetRight = offsets.Right;
  Block.ContentOffsetBottom = offsets.Bottom;
  // This leaves the lowest bit clear, the one that ComposePaintOptions tests.
  Block.Flags = 2;
  // Makes the horizontal total in GetMetricMargins 3 whatever the side offsets are: with offsets
  // of 1 and 1 the correction is 1.
  Block.WidthCorrection = 3 - offsets.Left - offsets.Right;
  Block.HeightCorrection = NativeStyle ? GetNativeInnerEditHeightCorrection(*properties_, IsInplace) : 0;
}

TRect TkxCustomEditViewData::GetContentOffsets() const {
  return IsInplace ? TRect{1, 1, 1, 1} : TRect{1, 1, 1, 3};
}

// --- Style access ---

TkxCustomEditStyle* TkxCustomEditViewData::EditStyle() const { return dynamic_cast<TkxCustomEditStyle*>(style_); }

TkxLookAndFeel* TkxCustomEditViewData::LookAndFeel() const { return style_->LookAndFeel(); }

// Null means that no skin is active, and the border, colour and size code branches on that.
TkxLookAndFeelPainterClass TkxCustomEditViewData::SkinPainter() const { return LookAndFeel()->SkinPainter(); }

bool TkxCustomEditViewData::UsesNativeStyle(const TkxLookAndFeel* ALookAndFeel) const {
  return CanUseNativeTheme(ALookAndFeel->NativeStyle(), kEditType);
}

// Reads the cached native flag, so ApplyPropertiesSettings must have run.
bool TkxCustomEditViewData::HasShadow() const { return style_->Shadow() && !NativeStyle; }

// The normal style: the editor's, or the one given when there is no editor.
static TkxContainerStyle* NormalStyleOf(TkxCustomEdit* Edit, TkxContainerStyle* Given) {
  // Needed because CalculateStateAndBorder replaces style_ with the editor's active style; after
  // that style_ no longer tells what the normal border is.
  return Edit != nullptr ? Edit->GetStyle() : Given;
}

// --- State ---

TkxContainerStateFlags TkxCustomEditViewData::CalculateContainerState(TCanvas*, TPoint P, Integer, TShiftState Shift,
                                                                      bool) {
  // The order sets the priority: disabled beats design mode, and design mode beats focus and
  // mouse.
  if (!Enabled) return TkxContainerStateFlags{cstDisabled};
  if (Designing) return TkxContainerStateFlags{cstNormal};
  TkxContainerStateFlags state = Focused ? TkxContainerStateFlags{cstFocused} : TkxContainerStateFlags{cstNormal};
  // Without an editor the hot area is the current Bounds less the in-place border, so Bounds must
  // be up to date.
  const TRect hot = Edit != nullptr ? Edit->GetHotTrackBounds() : Shrink(Bounds, InplaceBorderExtent);
  // A held mouse button prevents the hot state unless the editor has captured the mouse. Calculate
  // has already removed the keyboard modifiers, so Shift or Ctrl does not interfere. Hot is added
  // to normal or focused and does not replace it.
  if (PtInRect(&hot, P) && (Shift.Empty() || (Edit != nullptr && Edit->MouseCapture()))) state.Include(cstHot);
  return state;
}

Integer TkxCustomEditViewData::GetNativeState() const {
  // The first match wins, so a disabled read-only editor gives 4 and a focused read-only one gives
  // 6. ContainerState must have been calculated before the last line is reached.
  if (!Enabled) return 4;
  if (properties_->ReadOnly()) return 6;
  if (Focused) return IsDwmCompositionActive() ? 3 : 5;
  return ContainerState.Contains(cstHot) ? 2 : 1;
}

TkxEditBorderStyle TkxCustomEditViewData::GetEffectiveBorderStyle() const {
  if (IsInplace) return ebsNone;
  const TkxEditBorderStyle style = style_->BorderStyle();
  // Both styles count as a single line when widths are worked out; what sets them apart is the
  // colour, which GetBorderColor picks from the unreduced style.
  return style == ebsUltraFlat || style == ebsOffice11 ? ebsSingle : style;
}

TkxEditButtonStyle TkxCustomEditViewData::GetEffectiveButtonStyle() const {
  const TkxCustomEditStyle* edit = EditStyle();
  const TkxEditButtonStyle own = edit != nullptr ? edit->ButtonStyle() : btsDefault;
  // A button style set on the edit style overrides everything derived below.
  if (own != btsDefault) return own;
  const TkxEditBorderStyle border = style_->BorderStyle();
  // Without a border to match, the look and feel decides. The unreduced border style is used here
  // because GetEffectiveBorderStyle would turn ultra-flat and Office 11 into single. No border
  // with hot tracking goes on to the switch and gives btsSimple.
  if (IsInplace || (border == ebsNone && !style_->HotTrack())) return ButtonStyleOfKind(LookAndFeel()->Kind());
  switch (border) {
    case ebsNone: return btsSimple;
    case ebsSingle: return btsHotFlat;
    case ebsFlat: return btsFlat;
    case ebsUltraFlat: return btsUltraFlat;
    case ebsOffice11: return btsOffice11;
    default: return bts3D;
  }
}

// --- Borders ---

TRect TkxCustomEditViewData::GetBorderExtent() const {
  // In place, the border is whatever InplaceBorderExtent holds; the style's border is not
  // consulted.
  if (IsInplace) return InplaceBorderExtent;
  const bool native = UsesNativeStyle(LookAndFeel());
  // A skin switches the transparent border off and fixes the width at 1. A native editor counts as
  // borderless by its normal style, so a change of the active style does not alter that choice.
  return ContainerBorderExtent({
      .TransparentBorder = style_->TransparentBorder() && SkinPainter() == nullptr,
      .NoBorder = !style_->HasBorder() || (native && NormalStyleOf(Edit, style_)->BorderStyle() == ebsNone),
      .Native = native,
      .BorderWidth = SkinPainter() != nullptr ? 1 : GetContainerBorderWidth(GetEffectiveBorderStyle()),
      .Edges = style_->Edges(),
      .Shadow = HasShadow(),
  });
}

// Gives the margins between Bounds and the area in which buttons are laid out. It differs from
// GetBorderExtent for native editors outside a container, where the edit theme sets the margins.
TRect TkxCustomEditViewData::GetButtonAreaExtent(TCanvas* Canvas) const {
  if (IsInplace) return InplaceBorderExtent;
  if (!NativeStyle) return GetBorderExtent();
  const bool borderless = NormalStyleOf(Edit, style_)->BorderStyle() == ebsNone;
  if (!borderless) {
    const TRect box{0, 0, 100, 100};
    // If the theme does not open, content stays equal to the box and all four margins come out as
    // 0.
    TRect content = box;
    const HTHEME theme = OpenThemeOfType(kEditType);
    if (theme != nullptr)
      kdUxTheme::GetThemeBackgroundContentRect(theme, Canvas != nullptr ? Canvas->Handle() : nullptr, 1, 1, box,
                                               content);
    return TRect{content.Left, content.Top, 100 - content.Right, 100 - content.Bottom};
  }
  // A native editor without a border keeps 2 pixels free on each side if its style asks for a
  // transparent border.
  return style_->TransparentBorder() ? TRect{2, 2, 2, 2} : TRect{};
}

TRect TkxCustomEditViewData::GetClientExtent(TCanvas* Canvas, const TkxCustomEditViewInfo& AViewInfo) const {
  TRect extent = GetBorderExtent();
  // When buttons take over the view, the side margins follow the button area, so that the client
  // rectangle lines up with the buttons.
  if (properties_->ButtonsViewStyle() != bvsNormal && AViewInfo.ButtonCount() > 0) {
    const TRect area = GetButtonAreaExtent(Canvas);
    extent.Left = area.Left;
    extent.Right = area.Right;
  }
  if (HScrollBar != nullptr) extent.Bottom += HScrollBar->Height();
  if (VScrollBar != nullptr) extent.Right += VScrollBar->Width();
  // Must run after the buttons are laid out. The distance from the outer edge already includes the
  // border, hence the maximum and not a sum: with bounds 0 to 100 and a button at 80 to 98, the
  // right margin becomes 20 and not 22.
  for (const auto& button : AViewInfo.ButtonsInfo) {
    if (button->Data.LeftAlignment) extent.Left = std::max(extent.Left, button->VisibleBounds.Right - Bounds.Left);
    else extent.Right = std::max(extent.Right, Bounds.Right - button->VisibleBounds.Left);
  }
  return extent;
}

TColor TkxCustomEditViewData::GetBorderColor() const {
  const bool highlighted =
      ContainerState.Contains(cstFocused) || (ContainerState.Contains(cstHot) && style_->HotTrack());
  if (SkinPainter() != nullptr) return SkinPainter()->GetSkinContainerBorderColor();
  const TkxEditBorderStyle border = style_->BorderStyle();
  // The other border styles keep their own colour in every state; only ultra-flat and Office 11
  // borders react to focus and mouse.
  if (border != ebsUltraFlat && border != ebsOffice11) return style_->BorderColor();
  // An enabled editor in design mode shows the highlight colour as if it were hot.
  if (highlighted || (Designing && Enabled)) return GetHighlightBorderColor(border == ebsOffice11);
  return clBtnShadow;
}

// --- Calculate ---

Byte TkxCustomEditViewData::ComposePaintOptions() const {
  Byte options = OptionBits;
  // The two extra bits depend on the metrics block. As CalculateEditorMetrics fills it, the client
  // extent is zero and the lowest flag is clear, so neither bit is added.
  if (!IsEmptyExtent(EditorMetrics.ClientExtent)) options |= 4;
  if ((EditorMetrics.Flags & 1) != 0) options |= 0x10;
  return options;
}

Integer TkxCustomEditViewData::GetCapturedButtonIndex() const {
  // -1 matches no button index, so CalculateButtonStates finds no captured button without an
  // editor.
  return Edit != nullptr ? Edit->PressedCaptureIndex() : -1;
}

bool TkxCustomEditViewData::IsEditorFocused() const { return Edit != nullptr ? Edit->InternalFocused() : Focused; }

std::string TkxCustomEditViewData::MakeDisplayText(const Variant& AValue) const {
  std::string text = ValueToDisplayText(AValue);
  // The handler runs after the conversion and may rewrite the finished text.
  FireDisplayTextEvent(text);
  return text;
}

void TkxCustomEditViewData::FireDisplayTextEvent(std::string& AText) const {
  // The handler takes a non-const sender, hence the cast. A handler that changes the view data
  // does so in the middle of a const call.
  if (DisplayTextHandler) DisplayTextHandler(const_cast<TkxCustomEditViewData*>(this), AText);
}

void TkxCustomEditViewData::CalculateStateAndBorder(TCanvas* Canvas, TPoint P, Integer Button, TShiftState Shift,
                                                    TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  ContainerState = CalculateContainerState(Canvas, P, Button, Shift, IsMouseEvent);
  AViewInfo.ContainerState = ContainerState;
  FocusedOrHot = ContainerState.Contains(cstFocused) || ContainerState.Contains(cstHot);
  // 0 means no hot tracking, 1 tracking while neither hot nor focused, 2 tracking while hot or
  // focused.
  AViewInfo.HotTrackValue = Designing || IsInplace || !style_->HotTrack() ? 0 : (FocusedOrHot ? 2 : 1);
  // From here on style_ is the active style, so code that needs the normal one goes through
  // NormalStyleOf.
  if (Edit != nullptr) style_ = Edit->GetActiveStyle();
  // A native editor outside a container reports its normal border style as set; the others report
  // the reduced one.
  AViewInfo.BorderStyle =
      NativeStyle && !IsInplace ? NormalStyleOf(Edit, style_)->BorderStyle() : GetEffectiveBorderStyle();
}

void TkxCustomEditViewData::Calculate(TCanvas* Canvas, const TRect& ABounds, TPoint P, Integer Button,
                                      TShiftState Shift, TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  // The state tests ask whether Shift is empty or holds exactly the left button. A pressed Ctrl
  // would make them fail, so the modifiers go first.
  Shift.Exclude(ssShift);
  Shift.Exclude(ssAlt);
  Shift.Exclude(ssCtrl);
  // The hot rectangle of a view data without editor is made from these bounds: they are taken
  // before the state, or a fresh view data (one per layout) would never be hot.
  Bounds = ABounds;
  // Must be read before the next call overwrites BorderStyle with the new one.
  const Integer previousWidth = GetContainerBorderWidth(AViewInfo.BorderStyle);
  CalculateStateAndBorder(Canvas, P, Button, Shift, AViewInfo, IsMouseEvent);
  // When the border got narrower, say from 2 to 1, state and border are worked out again. The
  // first pass may have switched style_, and this one reads the new style from the start. A wider
  // or equal border needs no second pass.
  if (!IsInplace && !NativeStyle && GetContainerBorderWidth(AViewInfo.BorderStyle) < previousWidth)
    CalculateStateAndBorder(Canvas, P, Button, Shift, AViewInfo, IsMouseEvent);
  const TkxEditButtonsViewStyle viewStyle = properties_->ButtonsViewStyle();
  // With an unlimited width there is no leftover space to hand out, so measuring leaves in-place
  // buttons at their own width.
  StretchButtons = IsInplace ? ABounds.Right != kUnlimited && viewStyle != bvsNormal : viewStyle == bvsButtonsOnly;

  AViewInfo.SkinPainter = SkinPainter();
  // Has to be set before CalculateViewInfoGeometry, which derives the border rectangle from it.
  AViewInfo.Bounds = ABounds;
  AViewInfo.Enabled = Enabled;
  AViewInfo.Focused = Focused;
  AViewInfo.EraseBackground = Edit != nullptr && Edit->ErasesBackground();
  AViewInfo.IsInplace = IsInplace;
  AViewInfo.Selected = Selected;
  AViewInfo.PaintOptions = ComposePaintOptions();
  AViewInfo.Edges = style_->Edges();
  AViewInfo.Font = style_->DirectAccess() ? style_->Font() : style_->GetEffectiveFont();
  AViewInfo.Shadow = !IsInplace && HasShadow();
  AViewInfo.WindowHandle = WindowHandle;
  AViewInfo.Edit = Edit;

  // Comes before the buttons because FillButtonViewInfo copies the background colour set here.
  CalculateViewInfoGeometry(AViewInfo);
  CalculateButtonsViewInfo(Canvas, ABounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  // Depends on the buttons' visible rectangles, so it cannot move above the layout.
  AViewInfo.ClientRect = Shrink(ABounds, GetClientExtent(Canvas, AViewInfo));
  // An existing inner edit control reports its actual position; otherwise the client rectangle
  // stands in for it.
  AViewInfo.InnerEditRect = InnerEdit != nullptr ? InnerEdit->BoundsRect() : AViewInfo.ClientRect;
  AViewInfo.PopupBorderStyle = GetPopupBorderStyle(AViewInfo);
}

void TkxCustomEditViewData::CalculateViewInfoGeometry(TkxCustomEditViewInfo& AViewInfo) {
  AViewInfo.NativeStyle = NativeStyle;
  if (NativeStyle) {
    AViewInfo.ThemedType = kEditType;
    AViewInfo.NativePart = 1;
    // Also the state for which the disabled fill colour is looked up further down.
    AViewInfo.NativeState = GetNativeState();
  }
  const TRect extent = GetBorderExtent();
  AViewInfo.BorderRect = Shrink(AViewInfo.Bounds, extent);
  AViewInfo.BorderWidth = SkinPainter() != nullptr ? 1 : GetContainerBorderWidth(AViewInfo.BorderStyle);
  AViewInfo.HasInplaceBorderExtent = !IsEmptyExtent(InplaceBorderExtent);
  if (!IsInplace) AViewInfo.BorderColor = GetBorderColor();
  // clDefault in TextColor means no override, and the style's colour applies.
  AViewInfo.TextColor = TextColor != clDefault ? TextColor : style_->TextColor();
  AViewInfo.BackgroundColor = style_->Color();
  // The theme's disabled colour is taken only if neither the editor nor the style has a claim: the
  // editor does not use its parent's colour by default, and no colour was assigned to the style.
  if ((Edit == nullptr || !Edit->UsesParentColorByDefault()) && NativeStyle && !Enabled &&
      !style_->IsValueAssigned(csvColor)) {
    COLORREF fill = 0;
    const Integer part = IsDwmCompositionActive() ? 3 : 1;
    // On failure the style's colour set above stays in place.
    if (kdUxTheme::GetThemeColor(OpenThemeOfType(kEditType), part, AViewInfo.NativeState, kFillColorProperty, fill) ==
        S_OK)
      AViewInfo.BackgroundColor = TColor(fill);
  }
}

TkxEditPopupBorderStyle TkxCustomEditViewData::GetPopupBorderStyle(const TkxCustomEditViewInfo& AViewInfo) const {
  const TkxCustomEditStyle* edit = EditStyle();
  const TkxEditPopupBorderStyle own = edit != nullptr ? edit->PopupBorderStyle() : epbsDefault;
  // An explicit setting wins. Without an editor the answer can be epbsDefault, as nothing more is
  // resolved.
  if (own != epbsDefault || Edit == nullptr) return own;
  if (IsInplace) return PopupBorderStyleOfKind(LookAndFeel()->Kind());
  const TkxEditBorderStyle border = style_->BorderStyle();
  // A flat border gives a flat popup and the other visible borders a single line. No border and no
  // buttons gives flat; no border with buttons follows the editor's look and feel.
  if (border != ebsNone || AViewInfo.ButtonCount() == 0)
    return border == ebsNone || border == ebsFlat ? epbsFlat : epbsSingle;
  return PopupBorderStyleOfKind(Edit->GetLookAndFeel()->Kind());
}

// --- Buttons ---

void TkxCustomEditViewData::CalculateButtonsViewInfo(TCanvas* Canvas, const TRect&, TPoint P, Integer Button,
                                                     TShiftState Shift, TkxCustomEditViewInfo& AViewInfo,
                                                     bool IsMouseEvent) {
  const TkxCustomEditStyle* edit = EditStyle();
  const TkxEditButtonTransparency transparency = edit != nullptr ? edit->ButtonTransparency() : ebtNone;
  // Buttons may be hidden until the editor has focus, or until it has focus or is hot. Setting the
  // count to 0 then leaves their room to the client area.
  if (VisibleButtonCount == 0 || (!Focused && transparency == ebtHideInactive) ||
      (!FocusedOrHot && transparency == ebtHideUnselected)) {
    AViewInfo.SetButtonCount(0);
    return;
  }
  AViewInfo.SetButtonCount(VisibleButtonCount);
  AViewInfo.ReallyPressed = false;
  // Saved before the reset below, so that a button pressed earlier can stay pressed during mouse
  // events. Other recalculations forget it.
  const Integer previous = IsMouseEvent ? AViewInfo.PressedButton : -1;
  AViewInfo.PressedButton = AViewInfo.HotButton = -1;
  // -1 marks a side without buttons; PlaceButton and MarkButtonEdges rely on it.
  LeftSideLeftmostButtonIndex = LeftSideRightmostButtonIndex = -1;
  RightSideLeftmostButtonIndex = RightSideRightmostButtonIndex = -1;
  // The states need the rectangles for hit testing. The edges come last because MarkButtonEdges
  // can clear LeftAlignment, which CalculateButtonNativeInfo reads while the states are set.
  LayOutButtons(Canvas, AViewInfo);
  CalculateButtonStates(AViewInfo, P, Button, Shift, previous);
  MarkButtonEdges(AViewInfo);
}

void TkxCustomEditViewData::LayOutButtons(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo) {
  TkxEditButtons* buttons = properties_->Buttons();
  TRect r = Bounds;
  // True when the single visible button is a drop-down button.
  const bool comboLook = VisibleButtonCount == 1 && [&] {
    for (Integer i = 0; i < buttons->Count(); ++i)
      if (buttons->Items(i)->Visible()) return buttons->Items(i)->Kind() == bkDown;
    return false;
  }();
  // A native drop-down button under desktop composition is laid out in the full bounds and so
  // covers the border; the others stay inside the button area.
  if (IsInplace || !NativeStyle || !comboLook || !IsDwmCompositionActive()) r = Shrink(r, GetButtonAreaExtent(Canvas));
  AViewInfo.ButtonTextPrepared = false;
  // Runs from the last button to the first, with j over the collection and index over the visible
  // buttons. Of three buttons with the middle one hidden, j = 2 gets index 1 and j = 0 gets index
  // 0.
  Integer index = VisibleButtonCount;
  for (Integer j = buttons->Count() - 1; j >= 0; --j) {
    TkxEditButton* button = buttons->Items(j);
    if (!button->Visible()) continue;
    --index;
    // The font is selected and the text prepared once, at the first text button met and before its
    // width is measured.
    if (button->Kind() == bkText && !AViewInfo.ButtonTextPrepared && Canvas != nullptr) {
      Canvas->Font()->Assign(style_->GetEffectiveFont());
      AViewInfo.PrepareButtonText(Canvas);
      AViewInfo.ButtonTextPrepared = true;
    }
    FillButtonViewInfo(Canvas, AViewInfo, r, index, j);
  }
  // PlaceButton has cut the placed buttons from r, so its width is the space still free.
  if (StretchButtons && r.Width() > 0) StretchLaidOutButtons(AViewInfo, r.Width());
}

void TkxCustomEditViewData::FillButtonViewInfo(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TRect& R,
                                               Integer AIndex, Integer ACollectionIndex) {
  TkxEditButton* button = properties_->Buttons()->Items(ACollectionIndex);
  TkxEditButtonViewInfo& info = AViewInfo.Button(AIndex);
  const TkxCustomEditStyle* edit = EditStyle();
  const TkxEditButtonTransparency transparency = edit != nullptr ? edit->ButtonTransparency() : ebtNone;
  TkxEditButtonViewInfoData& data = info.Data;
  // Leads back to the collection item, as the view info index skips hidden buttons.
  info.ButtonIndex = ACollectionIndex;
  data.Style = GetEffectiveButtonStyle();
  data.ComboBoxStyle = VisibleButtonCount == 1 && button->Kind() == bkDown;
  data.Kind = button->Kind();
  if (data.Kind == bkText) {
    data.Caption = button->Caption();
    data.TextColor =
        SkinPainter() != nullptr ? SkinPainter()->GetSkinEditButtonTextColor(kxbsNormal) : button->TextColor();
    data.VisibleCaption = button->VisibleCaption();
  }
  data.ContentAlignment = button->ContentAlignment();
  data.Default = button->Default();
  info.Glyph = button->HasGlyph() ? button->Glyph() : nullptr;
  data.Gradient = edit != nullptr && edit->Gradient();
  data.IsInplace = IsInplace;
  data.LeftAlignment = button->LeftAlignment();
  // MarkButtonEdges sets these flags once all buttons are placed, so leftovers must be cleared
  // first.
  data.Leftmost = data.Rightmost = false;
  data.NativeStyle = NativeStyle;
  data.Stretchable = button->Stretchable();
  data.Width = button->Width();
  // A handler can supply a width where none was set; if it stays 0, GetEditButtonWidth works one
  // out from the content.
  if (data.Width == 0 && DefaultButtonWidthHandler) DefaultButtonWidthHandler(this, AIndex, data.Width);
  data.Transparent = transparency == ebtAlways || (transparency == ebtInactive && !FocusedOrHot);
  data.BackgroundColor = AViewInfo.BackgroundColor;
  // Must come last, since the width is measured from the data filled in above.
  PlaceButton(Canvas, AViewInfo, R, AIndex);
}

void TkxCustomEditViewData::PlaceButton(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TRect& R, Integer AIndex) {
  TkxEditButtonViewInfo& info = AViewInfo.Button(AIndex);
  // No room is left: the button gets empty rectangles and is not recorded as an edge button, so
  // the frame flags stay with buttons that show.
  if (R.Right <= R.Left || R.Bottom <= R.Top) {
    info.Bounds = info.VisibleBounds = TRect{};
    return;
  }
  const Integer width = GetEditButtonWidth(Canvas, info);
  // Bounds keeps the full width while VisibleBounds is cut to the room left: with 10 pixels free
  // and a width of 17, 10 are visible.
  const Integer visible = std::min(R.Width(), width);
  if (info.Data.LeftAlignment) {
    info.Bounds = TRect{R.Left, R.Top, R.Left + width, R.Bottom};
    info.VisibleBounds = TRect{R.Left, R.Top, R.Left + visible, R.Bottom};
    // Lowered by the visible part, so R ends up empty at worst and does not turn inside out.
    R.Left += visible;
    // Each further button on this side lies more to the right, so the rightmost index is
    // overwritten while the leftmost is set once. The other branch mirrors this.
    LeftSideRightmostButtonIndex = AIndex;
    if (LeftSideLeftmostButtonIndex == -1) LeftSideLeftmostButtonIndex = AIndex;
  } else {
    info.Bounds = TRect{R.Right - width, R.Top, R.Right, R.Bottom};
    info.VisibleBounds = TRect{R.Right - visible, R.Top, R.Right, R.Bottom};
    R.Right -= visible;
    RightSideLeftmostButtonIndex = AIndex;
    if (RightSideRightmostButtonIndex == -1) RightSideRightmostButtonIndex = AIndex;
  }
}

// Widens the buttons by their gains and moves their neighbours along. With right-aligned buttons
// at 60 to 80 and 80 to 100 and 60 pixels free, each gains 30: they end at 0 to 50 and 50 to 100.
void TkxCustomEditViewData::StretchLaidOutButtons(TkxCustomEditViewInfo& AViewInfo, Integer Space) {
  const Integer count = AViewInfo.ButtonCount();
  std::vector<Integer> widths;
  // A plain array is needed because std::vector<bool> packs its values and cannot back a span of
  // bool.
  std::unique_ptr<bool[]> stretchable(new bool[std::size_t(count)]);
  for (Integer i = 0; i < count; ++i) {
    widths.push_back(AViewInfo.Button(i).Bounds.Width());
    stretchable[std::size_t(i)] = AViewInfo.Button(i).Data.Stretchable;
  }
  const std::vector<Integer> gains =
      ShareStretchSpace(widths, std::span<const bool>(stretchable.get(), std::size_t(count)), Space);
  for (Integer i = count - 1; i >= 0; --i) {
    const Integer gain = gains[std::size_t(i)];
    if (gain == 0) continue;
    TkxEditButtonViewInfo& button = AViewInfo.Button(i);
    const bool left = button.Data.LeftAlignment;
    if (left) {
      button.Bounds.Right += gain;
      button.VisibleBounds.Right += gain;
    } else {
      button.Bounds.Left -= gain;
      button.VisibleBounds.Left -= gain;
    }
    // Lower indices were placed later and lie further inside on the same side, so they shift by
    // the gain; otherwise the widened button would overlap them.
    for (Integer k = 0; k < i; ++k) {
      TkxEditButtonViewInfo& before = AViewInfo.Button(k);
      if (before.Data.LeftAlignment != left) continue;
      const Integer dx = left ? gain : -gain;
      OffsetRect(&before.Bounds, dx, 0);
      OffsetRect(&before.VisibleBounds, dx, 0);
    }
  }
}

void TkxCustomEditViewData::CalculateButtonStates(TkxCustomEditViewInfo& AViewInfo, TPoint P, Integer Button,
                                                  TShiftState Shift, Integer Previous) {
  // An exact comparison: a second mouse button held together with the left one does not count as a
  // press.
  const bool leftOnly = Shift == TShiftState{ssLeft} || Shift == TShiftState{ssLeft, ssDouble};
  const bool leftEvent = Button == 1 && leftOnly;
  for (Integer i = 0; i < AViewInfo.ButtonCount(); ++i) {
    TkxEditButtonViewInfo& info = AViewInfo.Button(i);
    // Read before the new state is stored, as it tells whether the press began on this button.
    const TkxEditButtonState earlier = info.Data.State;
    TkxEditButtonState state = ebsNormal;
    const bool byEdit = IsButtonPressedByEdit(AViewInfo, i);
    // Disabled wins over everything, even over a button that the editor itself reports as pressed.
    if (!Enabled || !IsButtonEnabled(info)) {
      state = ebsDisabled;
    } else if (!byEdit && (Designing || !PtInRect(&info.VisibleBounds, P))) {
      state = ebsNormal;
    } else {
      const bool held = Shift.Contains(ssLeft);
      const bool wasPressedHeld = earlier == ebsPressed && held;
      // Covers dragging back onto a captured button: there is no new press, the left button is
      // still held, and the state had dropped to normal while the mouse was outside.
      const bool captured = Button == 0 && held && earlier == ebsNormal && i == GetCapturedButtonIndex();
      if (byEdit || leftEvent || wasPressedHeld || captured) AViewInfo.ReallyPressed = true;
      // With no mouse button held the pointer is merely hovering.
      if (!byEdit && Shift.Empty()) {
        state = ebsSelected;
        AViewInfo.HotButton = i;
      } else if (byEdit || (captured && CanPressButton(AViewInfo, i)) ||
                 (leftOnly && ((Button == 1 && CanPressButton(AViewInfo, i)) || i == Previous)) || wasPressedHeld) {
        state = ebsPressed;
        AViewInfo.PressedButton = i;
      }
    }
    // Called before the state is stored and before the native part and state are derived from it.
    if (AViewInfo.ButtonStateHandler) AViewInfo.ButtonStateHandler(&AViewInfo, i, state);
    info.Data.State = state;
    CalculateButtonNativeInfo(info);
  }
}

bool TkxCustomEditViewData::IsButtonEnabled(const TkxEditButtonViewInfo& AButton) const {
  // The lookup uses the collection index, which differs from the view info index when buttons are
  // hidden.
  return properties_->Buttons()->Items(AButton.ButtonIndex)->Enabled();
}

// The outer button of each side is an edge in any case. The inner ones are edges too, unless
// stretching makes the left and right groups meet, where no frame end is wanted.
void TkxCustomEditViewData::MarkButtonEdges(TkxCustomEditViewInfo& AViewInfo) {
  if (LeftSideLeftmostButtonIndex != -1) AViewInfo.Button(LeftSideLeftmostButtonIndex).Data.Leftmost = true;
  if (RightSideRightmostButtonIndex != -1) AViewInfo.Button(RightSideRightmostButtonIndex).Data.Rightmost = true;
  if (LeftSideRightmostButtonIndex != -1 && (!StretchButtons || RightSideLeftmostButtonIndex == -1))
    AViewInfo.Button(LeftSideRightmostButtonIndex).Data.Rightmost = true;
  if (RightSideLeftmostButtonIndex != -1 && (!StretchButtons || LeftSideLeftmostButtonIndex == -1))
    AViewInfo.Button(RightSideLeftmostButtonIndex).Data.Leftmost = true;
  // Done after the flags are set; GetClientExtent then measures all buttons from the right edge.
  if (StretchButtons)
    for (auto& button : AViewInfo.ButtonsInfo) button->Data.LeftAlignment = false;
}

void TkxCustomEditViewData::CalculateButtonNativeInfo(TkxEditButtonViewInfo& AButton) {
  TkxEditButtonViewInfoData& data = AButton.Data;
  HTHEME theme = nullptr;
  if (data.NativeStyle) theme = OpenThemeOfType(data.ComboBoxStyle ? kComboBoxType : kButtonType);
  // Zeros mark a button without theme drawing, whether native style is off or the class did not
  // open.
  if (theme == nullptr) {
    data.NativePart = data.NativeState = 0;
    data.BackgroundPartiallyTransparent = false;
    return;
  }
  // Under composition a drop-down button outside a container uses a separate part for either side,
  // 7 on the left and 6 on the right; the rest use part 1.
  data.NativePart = data.ComboBoxStyle && !IsInplace && IsDwmCompositionActive() ? (data.LeftAlignment ? 7 : 6) : 1;
  // Indexed by the button state, so the order of the entries must follow the order of that
  // enumeration.
  static constexpr Integer kThemeStates[] = {4, 1, 3, 2};   // disabled, normal, pressed, hot
  data.NativeState = kThemeStates[data.State];
  data.BackgroundPartiallyTransparent =
      kdUxTheme::IsThemeBackgroundPartiallyTransparent(theme, data.NativePart, data.NativeState) != FALSE;
}

// --- Sizes ---

void TkxCustomEditViewData::GetFixedPartSize(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TSize& FixedSize,
                                             TSize& MinContentSize) {
  const TRect& b = AViewInfo.Bounds;
  const TRect& c = AViewInfo.ClientRect;
  // Only differences are used, so unlimited bounds work as well. Bounds (0, 0, 200, 24) around a
  // client (2, 2, 178, 22) give a fixed size of 24 x 4.
  FixedSize = TSize{(c.Left - b.Left) + (b.Right - c.Right), (c.Top - b.Top) + (b.Bottom - c.Bottom)};
  MinContentSize = TSize{0, 0};
  Integer tallest = 0;
  bool fontSelected = false;
  for (const auto& info : AViewInfo.ButtonsInfo) {
    if (info->Data.Kind == bkGlyph && IsBitmapPaintable(info->Glyph)) {
      // Glyphs count for every editor, captions just for in-place ones with a canvas to measure
      // them.
      tallest = std::max(tallest, info->Glyph->Height());
    } else if (IsInplace && info->Data.Kind == bkText && !info->Data.Caption.empty() && Canvas != nullptr) {
      if (!fontSelected) {
        Canvas->Font()->Assign(style_->GetEffectiveFont());
        fontSelected = true;
      }
      tallest = std::max(tallest, Canvas->TextHeight(info->Data.VisibleCaption));
    }
  }
  // No button asks for height, so the minimum stays at 0.
  if (tallest <= 0) return;
  if (SkinPainter() == nullptr) {
    const TRect area = GetButtonAreaExtent(Canvas);
    tallest += area.Top + area.Bottom;
  }
  tallest += GetButtonContentPadding(Canvas, GetEffectiveButtonStyle(), AViewInfo.NativeStyle);
  // The fixed height is taken off because MeasureEditor adds it again. A 16-pixel glyph with area
  // margins of 4 and padding of 4 needs 24; with a fixed height of 4 the content minimum is 20.
  MinContentSize.cy = std::max(tallest - FixedSize.cy, 0);
}

void TkxCustomEditViewData::GetEditorSize(TCanvas* Canvas, TkxCustomEditViewInfo* AViewInfo, TSize& FixedSize,
                                          TSize& MinContentSize) {
  // Without a view info from the caller a temporary one is made and freed on return.
  std::unique_ptr<TkxCustomEditViewInfo> own;
  if (AViewInfo == nullptr) {
    own.reset(static_cast<TkxCustomEditViewInfo*>(properties_->GetViewInfoClass()()));
    AViewInfo = own.get();
  }
  // The mouse is placed outside at (-1, -1) with nothing pressed. The run overwrites Bounds, the
  // state and the side indices, so Calculate is needed again with real bounds before they are
  // used.
  Calculate(Canvas, TRect{0, 0, kUnlimited, kUnlimited}, TPoint{-1, -1}, 0, TShiftState{}, *AViewInfo, false);
  GetFixedPartSize(Canvas, *AViewInfo, FixedSize, MinContentSize);
}

TSize TkxCustomEditViewData::GetMetricMargins() const {
  const TkxEditMetrics& m = EditorMetrics;
  // With the metrics set above this is 3 across; the height is 4 for a standalone editor and 2 in
  // place, or 3 in place with native style and buttons.
  return TSize{m.ContentOffsetLeft + m.ContentOffsetRight + m.WidthCorrection,
               m.ContentOffsetTop + m.ContentOffsetBottom + m.HeightCorrection};
}

TSize TkxCustomEditViewData::GetContentSize(TCanvas* Canvas, const Variant& AEditValue,
                                            const TkxEditSizeProperties& ASize) {
  // The normal view measures the value itself, and so does the case without a canvas, where text
  // height cannot be taken.
  if (properties_->ButtonsViewStyle() == bvsNormal || Canvas == nullptr)
    return CalculateContentSize(Canvas, AEditValue, ASize);
  Canvas->Font()->Assign(style_->GetEffectiveFont());
  // The buttons replace the value, so one line of text sets the height; the sample has a capital
  // and a descender to span the full line.
  return TSize{0, GetMetricMargins().cy + Canvas->TextHeight("Zg")};
}

TSize TkxCustomEditViewData::MeasureEditor(TCanvas* Canvas, const Variant& AEditValue,
                                           const TkxEditSizeProperties& ASizeProperties) {
  TSize fixed{}, minContent{};
  GetEditorSize(Canvas, nullptr, fixed, minContent);
  TkxEditSizeProperties content = ASizeProperties;
  // The requested width covers the whole editor, so the fixed part is taken off: 100 with 24 fixed
  // leaves 76 for the content. A negative width is passed on unchanged.
  if (ASizeProperties.Width >= 0) content.Width = std::max(ASizeProperties.Width - fixed.cx, 0);
  TSize size = GetContentSize(Canvas, AEditValue, content);
  size.cx = std::max(size.cx, minContent.cx);
  size.cy = std::max(size.cy, minContent.cy);
  TSize result{fixed.cx + size.cx, fixed.cy + size.cy};
  // A request narrower than the fixed parts is honoured: 15 with 24 fixed gives 15, not 24.
  if (ASizeProperties.Width >= 0 && ASizeProperties.Width < fixed.cx) result.cx = ASizeProperties.Width;
  if (!IsInplace && Edit != nullptr) {
    const TSizeConstraints* limits = Edit->Constraints();
    // A limit of 0 means that none is set. The minimum is applied after the maximum and so wins if
    // the two contradict each other.
    if (limits->MaxHeight() != 0) result.cy = std::min(result.cy, limits->MaxHeight());
    if (limits->MinHeight() != 0) result.cy = std::max(result.cy, limits->MinHeight());
    if (limits->MaxWidth() != 0) result.cx = std::min(result.cx, limits->MaxWidth());
    if (limits->MinWidth() != 0) result.cx = std::max(result.cx, limits->MinWidth());
  }
  return result;
}
