/*
 * Turns window messages into a handful of flags, reduces those flags to one button state and
 * paints that state through the current look-and-feel painter. Dispatch is the entry point: it
 * handles drawing, hot tracking and the two drop-down messages itself and passes the rest to the
 * platform button. Mouse, keyboard and click handlers change the flags, and GetButtonState ranks
 * them for PaintContent. The menu runs from a posted message, and a second posted message resets
 * the flags after it. Colours, glyph and look-and-feel are owned helper objects that call back to
 * the button to repaint when they change.
 */
#include "controls/foundation/controls/kx_button.h"

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "controls/foundation/controls/kx_parent_image.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "controls/foundation/looks/kx_classic_painters.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_native_painter.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/actions/action_list.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/controls/control_canvas.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_from_point.h"
#include "platform/window_classes/standard_controls/button_window.h"

// A colour is stored only while its state is assigned. Reading it back goes through SetStateColor,
// which marks the state as assigned again.
PR_PUBLISH(TkxButtonColors) {
  p.Property("Default", &TkxButtonColors::Default, &TkxButtonColors::SetDefault)
      .Type(ColorTypeInfo())
      .Stored(&TkxButtonColors::DefaultStored);
  p.Property("Normal", &TkxButtonColors::Normal, &TkxButtonColors::SetNormal)
      .Type(ColorTypeInfo())
      .Stored(&TkxButtonColors::NormalStored);
  p.Property("Hot", &TkxButtonColors::Hot, &TkxButtonColors::SetHot)
      .Type(ColorTypeInfo())
      .Stored(&TkxButtonColors::HotStored);
  p.Property("Pressed", &TkxButtonColors::Pressed, &TkxButtonColors::SetPressed)
      .Type(ColorTypeInfo())
      .Stored(&TkxButtonColors::PressedStored);
  p.Property("Disabled", &TkxButtonColors::Disabled, &TkxButtonColors::SetDisabled)
      .Type(ColorTypeInfo())
      .Stored(&TkxButtonColors::DisabledStored);
}

PR_IMPLEMENT_CLASS(TkxCustomButton)

// The platform button's own properties (Action, Cancel, Caption, Constraints, Default, Enabled,
// ModalResult, TabOrder, OnClick ...) come from TButton's table.
PR_PUBLISH(TkxButton) {
  // The Default values below must match the initial values of the fields: a property equal to its
  // declared default is left out of the stored form, so the constructor has to supply it.
  p.Property("Colors", &TkxCustomButton::Colors, &TkxCustomButton::SetColors).Stored(&TkxCustomButton::ColorsStored);
  p.Property("DropDownMenu", &TkxCustomButton::DropDownMenu, &TkxCustomButton::SetDropDownMenu);
  p.Property("Glyph", &TkxCustomButton::Glyph, &TkxCustomButton::SetGlyph);
  p.Property("Kind", &TkxCustomButton::Kind, &TkxCustomButton::SetKind).Default(kxbkStandard);
  p.Property("Layout", &TkxCustomButton::Layout, &TkxCustomButton::SetLayout).Default(blGlyphLeft);
  p.Property("LookAndFeel", &TkxCustomButton::LookAndFeel, &TkxCustomButton::SetLookAndFeel);
  p.Property("Margin", &TkxCustomButton::Margin, &TkxCustomButton::SetMargin).Default(-1);
  p.Property("NumGlyphs", &TkxCustomButton::NumGlyphs, &TkxCustomButton::SetNumGlyphs).Default(1);
  p.Property("PopupAlignment", &TkxCustomButton::PopupAlignment, &TkxCustomButton::SetPopupAlignment)
      .Default(paLeft);
  p.Property("PopupMenu", &TkxCustomButton::PopupMenu, &TkxCustomButton::SetKxPopupMenu);
  p.Property("Spacing", &TkxCustomButton::Spacing, &TkxCustomButton::SetSpacing).Default(4);
  p.Property("UseSystemPaint", &TkxCustomButton::UseSystemPaint, &TkxCustomButton::SetUseSystemPaint)
      .Default(false);
  p.Property("OnDropDownMenuPopup", &TkxCustomButton::OnDropDownMenuPopup);
  p.Property("OnGetDrawParams", &TkxCustomButton::OnGetDrawParams);
}

namespace {

// The drop-down arrow part: the right-most pixels a press opens the menu from, and how far the
// button's face ends before the right edge (the two overlap by 2 pixels).
constexpr Integer kArrowPartWidth = 15;
constexpr Integer kArrowFaceCut = 13;
// The "Button" themed object type.
constexpr ThemedObjectType kButtonThemeType = 0;

bool IsDesigning(const TComponent* Component) { return Component->ComponentState().Contains(csDesigning); }

}  // namespace

// --- TkxButtonColors ---

void TkxButtonColors::Assign(TPersistent* Source) {
  // Only another colour set is copied here; any other source goes to the base class. The owning
  // button is not copied, so each set keeps repainting its own button.
  auto* source = dynamic_cast<TkxButtonColors*>(Source);
  if (source == nullptr) return TPersistent::Assign(Source);
  std::copy(std::begin(source->colors_), std::end(source->colors_), std::begin(colors_));
  assigned_ = source->assigned_;
  Changed();
}

// The fallback is a single step through the raw array. If only Default is assigned, Normal shows
// that colour, but Hot reads the Normal slot, finds clDefault there and leaves the face to the
// painter. If only Normal is assigned, every other state shows its colour.
TColor TkxButtonColors::GetEffectiveColor(TkxButtonState State) const {
  if (IsAssigned(State)) return colors_[State];
  return State == kxbsNormal ? colors_[kxbsDefault] : colors_[kxbsNormal];
}

void TkxButtonColors::SetStateColor(TkxButtonState State, TColor Value) {
  // Keeps the invariant that an unassigned state holds clDefault. GetEffectiveColor depends on it
  // when it reads the Normal slot without testing whether that state is assigned.
  if (Value == clNone || Value == clDefault) {
    colors_[State] = clDefault;
    assigned_.Exclude(State);
    return Changed();
  }
  // Unassigning was handled above, so an equal value here means the state is already assigned and
  // nothing needs repainting.
  if (colors_[State] == Value) return;
  colors_[State] = Value;
  assigned_.Include(State);
  Changed();
}

// Can only take assignments away. A state missing from Value loses its colour, and a state in
// Value that has no colour yet is dropped from the set, because there is no colour to assign. For
// example, with only Hot assigned, asking for Hot and Pressed leaves just Hot.
void TkxButtonColors::SetAssignedColors(TkxButtonAssignedColors Value) {
  if (button_ == nullptr || !IsDesigning(button_) || Value == assigned_) return;
  for (int i = kxbsDefault; i <= kxbsDisabled; ++i) {
    const auto state = TkxButtonState(i);
    if (!Value.Contains(state)) colors_[state] = clDefault;
    else if (colors_[state] == clDefault) Value.Exclude(state);
  }
  assigned_ = Value;
  Changed();
}

void TkxButtonColors::Changed() {
  if (button_ != nullptr) button_->Invalidate();
}

// --- TkxCustomButton ---

TkxCustomButton::TkxCustomButton(TComponent* AOwner)
    : TButton(AOwner),
      colors_(std::make_unique<TkxButtonColors>(this)),
      canvas_(std::make_unique<TControlCanvas>()),
      lookAndFeel_(std::make_unique<TkxLookAndFeel>(this)),
      glyph_(std::make_unique<TkxButtonGlyph>()) {
  glyph_->OnChange = [this](TObject*) { InvalidateIfShown(); };
  canvas_->SetControl(this);
  // Wraps canvas_, so it is created after it. The field order in the class also destroys the
  // wrapper before the canvas it points to.
  kxCanvas_ = std::make_unique<TkxCanvas>(canvas_.get());
  lookAndFeel_->OnChanged = [this](TkxLookAndFeel*, TkxLookAndFeelValues) { LookAndFeelChanged(); };
  // PaintContent covers the whole client area, so the control is declared opaque; together with
  // double buffering and the suppressed background erase this avoids flicker.
  SetDoubleBuffered(true);
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReflector});
}

TkxCustomButton::~TkxCustomButton() {
  // The link's destructor resets the glyph through its button pointer. The glyph is gone by the
  // time the base class is torn down, so the link has to forget the button first.
  if (auto* link = dynamic_cast<TkxButtonActionLink*>(ActionLink())) link->ButtonDestroying();
  // The tracker was given this object as its callback and must not keep it.
  StopMouseLeaveTracking(this);
  // Clears weak links to this button. HandleDropDownMessage relies on this to notice that a menu
  // item freed the button while the menu was running.
  ClearObjectLinksTo(this);
}

void TkxCustomButton::InvalidateIfShown() {
  if (HandleAllocated()) Invalidate();
}

// A menu may be both the drop-down and the context menu: its free notification stays while either
// refers to it.
void TkxCustomButton::SetDropDownMenu(TPopupMenu* Value) {
  if (dropDownMenu_ == Value) return;
  if (dropDownMenu_ != nullptr && dropDownMenu_ != PopupMenu()) dropDownMenu_->RemoveFreeNotification(this);
  dropDownMenu_ = Value;
  if (dropDownMenu_ != nullptr) dropDownMenu_->FreeNotification(this);
}

void TkxCustomButton::SetKxPopupMenu(TComponent* Value) {
  // Filtering comes before the comparison, so an unsupported component counts as no menu: it
  // removes the present menu, or does nothing if there is none.
  TComponent* menu = IsKxPopupMenu(Value) ? Value : nullptr;
  TComponent* old = PopupMenu();
  if (menu == old) return;
  if (old != nullptr && old != dropDownMenu_) old->RemoveFreeNotification(this);
  SetPopupMenu(menu);
}

void TkxCustomButton::SetKind(TkxButtonKind Value) {
  if (kind_ == Value) return;
  kind_ = Value;
  RecreateWndIfAllocated();
}

void TkxCustomButton::SetLayout(TButtonLayout Value) {
  if (layout_ == Value) return;
  layout_ = Value;
  InvalidateIfShown();
}

void TkxCustomButton::SetLookAndFeel(TkxLookAndFeel* Value) { lookAndFeel_->Assign(Value); }

void TkxCustomButton::SetMargin(Integer Value) {
  // -1 is the lowest accepted value and also the initial one. A smaller value is dropped without
  // an error, leaving the old margin in place.
  if (Value < -1 || margin_ == Value) return;
  margin_ = Value;
  InvalidateIfShown();
}

void TkxCustomButton::SetSpacing(Integer Value) {
  if (spacing_ == Value) return;
  spacing_ = Value;
  InvalidateIfShown();
}

void TkxCustomButton::SetUseSystemPaint(bool Value) {
  if (useSystemPaint_ == Value) return;
  useSystemPaint_ = Value;
  LookAndFeelChanged();
}

// With system painting requested the window is created again, which runs CreateParams and so
// decides the window style afresh. Otherwise the look affects only painting, and a repaint is
// enough.
void TkxCustomButton::LookAndFeelChanged() {
  if (useSystemPaint_) {
    RecreateWndIfAllocated();
  } else {
    InvalidateIfShown();
  }
}

void TkxCustomButton::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Both pointers are tested separately because the menu on screen can be the drop-down menu or
  // another one chosen by OnDropDownMenuPopup. Clearing shownMenu_ keeps HandleDropDownMessage
  // from restoring the alignment of a freed menu.
  if (Operation != opRemove) return;
  if (AComponent == dropDownMenu_) dropDownMenu_ = nullptr;
  if (AComponent == shownMenu_) shownMenu_ = nullptr;
}

// A skin wins over everything else. A null painter or one of any other style is returned as it is;
// only the Office 11 style is replaced. PaintContent compares the result with the WinXP painter to
// decide whether the parent's background is needed.
TkxLookAndFeelPainterClass TkxCustomButton::GetButtonPainterClass(TkxLookAndFeel* LookAndFeel) {
  if (LookAndFeel->SkinPainter() != nullptr) return LookAndFeel->SkinPainter();
  const TkxLookAndFeelPainterClass painter = LookAndFeel->GetPainterClass();
  if (painter == nullptr || painter->GetStyleCode() != pstOffice11) return painter;
  return IsThemeTypeAvailable(kButtonThemeType) ? TkxWinXPLookAndFeelPainter::Class()
                                                : TkxStandardLookAndFeelPainter::Class();
}

TSize TkxCustomButton::CalcOptimalSize() {
  TkxScreenCanvas canvas;
  canvas.SetFont(Font());
  std::string caption = StripHotKeyPrefixes(Caption());
  // A single space stands in for an empty caption, so the width is still measured from real text.
  if (caption.empty()) caption = " ";
  // With a caption 40 pixels wide, an R of 8 and a text height of 16, the result is 40 + 24 = 64
  // wide and 16 * 14 / 8 = 28 high.
  return {canvas.GetTextWidth(caption) + 3 * canvas.GetTextWidth("R"), MulDiv(canvas.GetTextHeight("Wg"), 14, 8)};
}

void TkxCustomButton::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // The button type is a number in the low style bits, not a set of flags, so the old type has to
  // be masked out before BS_OWNERDRAW is put in.
  if (!IsSystemPainted()) Params.Style = (Params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

// The normal (or disabled) image is rendered before the first paint.
void TkxCustomButton::CreateWnd() {
  // Read before the window is created, so the image is prepared for the state the button had on
  // entry.
  const bool enabled = Enabled();
  inherited::CreateWnd();
  glyph_->GetStateImageIndex(enabled ? kxbsNormal : kxbsDisabled);
}

void TkxCustomButton::DestroyWindowHandle() {
  // Sent rather than posted: the reset must run while the handle still exists, since a posted
  // message would be lost with the window and menuVisible_ would stay set in the next one.
  if (menuVisible_) SendMessageA(Handle(), KXM_DROPDOWNMENUCLOSED, 0, 0);
  inherited::DestroyWindowHandle();
}

// The button is drawn by this class: the default look is a flag of its own.
void TkxCustomButton::SetButtonStyle(bool ADefault) {
  // Giving the window a default push-button type would replace its owner-draw type, so when this
  // class paints, the flag is kept here and GetButtonState turns it into the default look.
  if (IsSystemPainted()) return inherited::SetButtonStyle(ADefault);
  if (isDefault_ == ADefault) return;
  isDefault_ = ADefault;
  if (HandleAllocated()) Refresh();
}

bool TkxCustomButton::IsHotTrackEnabled() const {
  return !IsSystemPainted() && GetPainterClass()->HotTracksButtons() && Enabled();
}

// For a button 75 pixels wide the arrow part starts at X = 60, while the face is drawn up to 62,
// so pixels 60 and 61 belong to both but a press there counts as the arrow. Other kinds have no
// arrow part.
bool TkxCustomButton::InArrowPart(Integer X) const {
  return kind_ == kxbkDropDownButton && X >= Width() - kArrowPartWidth;
}

bool TkxCustomButton::IsCursorOverButton() {
  TPoint cursor{};
  GetCursorPos(&cursor);
  // Asks which window is under the pointer instead of comparing rectangles, so a menu or another
  // window lying over the button gives false.
  return HandleAllocated() && WindowFromPoint(cursor) == Handle();
}

// The order of the tests is the priority: disabled hides everything, an open menu keeps the button
// looking pressed after the mouse is released, and hot hides the focused or default look.
TkxButtonState TkxCustomButton::GetButtonState() const {
  if (!Enabled()) return kxbsDisabled;
  if (pressed_ || menuVisible_) return kxbsPressed;
  if (hot_) return kxbsHot;
  if (focused_ || isDefault_) return kxbsDefault;
  return kxbsNormal;
}

void TkxCustomButton::ExcludeArrowPart(TRect& R) const {
  if (kind_ == kxbkDropDownButton) R.Right -= kArrowFaceCut;
}

// The arrow cut comes on top of the border. At 75 x 25 with a border of 2, the rectangle is first
// (2, 2, 73, 23), and a drop-down button then ends it at 60, just where the arrow part starts.
TRect TkxCustomButton::GetContentRect(TkxButtonState State) const {
  TRect r{0, 0, Width(), Height()};
  const Integer border = GetPainterClass()->GetButtonBorderWidth(State);
  InflateRect(&r, -border, -border);
  ExcludeArrowPart(r);
  return r;
}

void TkxCustomButton::DrawItem(TMessage& Message) {
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  // The platform button reports itself selected wherever it is pressed; arrowPressed_ filters that
  // out so a press on the arrow does not push the face in.
  pressed_ = (item.itemState & ODS_SELECTED) != 0 && !arrowPressed_;
  // At design time a Default button is drawn as if it had the focus, so that the designer shows
  // its default look.
  focused_ = (item.itemState & ODS_FOCUS) != 0 || (Default() && IsDesigning(this));
  canvas_->PaintOn(item.hDC, [this] { PaintContent(); });
  Message.Result = 1;
}

void TkxCustomButton::PaintContent() {
  if (IsSystemPainted()) return;
  const TkxLookAndFeelPainterClass painter = GetPainterClass();
  TRect r{0, 0, Width(), Height()};
  // The background is never erased, so whatever shows through a partly transparent themed face or
  // a skin has to be painted here first.
  if (painter == TkxWinXPLookAndFeelPainter::Class() && OpenThemeOfType(kButtonThemeType) != nullptr &&
      kdUxTheme::IsThemeBackgroundPartiallyTransparent(OpenThemeOfType(kButtonThemeType), 1, 1)) {
    PaintParentBackground(this, kxCanvas_.get(), r);
  } else if (lookAndFeel_->SkinPainter() != nullptr) {
    DrawParentImage(this, kxCanvas_.get(), r);
  }
  TRect arrow{};
  // A whole-button drop-down looks pressed only while its menu shows, whatever the mouse button is
  // doing. This must be settled before GetButtonState is called below.
  if (kind_ == kxbkDropDown) pressed_ = menuVisible_;
  if (kind_ == kxbkDropDownButton) {
    arrow = {r.Right - kArrowPartWidth, r.Top, r.Right, r.Bottom};
    ExcludeArrowPart(r);
    if (arrowPressed_) pressed_ = false;
  }
  const TkxButtonState state = GetButtonState();
  TFont* font = kxCanvas_->GetFont();
  kxCanvas_->SetFont(Font());
  TColor face = colors_->GetEffectiveColor(state);
  font->SetColor(painter->GetButtonGlyphColor(state, font->Color()));
  // The handler runs after the painter has chosen its colours and before anything is drawn, so its
  // changes to the face colour and font apply to the face, the caption and the arrow part.
  if (OnGetDrawParams) OnGetDrawParams(this, state, face, font);
  painter->PaintButton(*kxCanvas_, r, "", state, true, face, font->Color(), false);
  const Integer shift = state == kxbsPressed ? painter->GetPressedTextShift() : 0;
  // Reads the action's image again at each paint, so a changed image list or index shows without a
  // separate notice.
  UpdateImageInfo();
  kxCanvas_->PushClipRegion();
  {
    const ScopeExit popClip([&] { kxCanvas_->PopClipRegion(); });
    kxCanvas_->IntersectClipRect(GetContentRect(state));
    // The layout uses the default state's rectangle whatever the current state, so the image and
    // caption do not jump when border widths differ between states; only the pressed shift moves
    // them. The current state's rectangle just clips.
    glyph_->Draw(canvas_.get(), GetContentRect(kxbsDefault), {shift, shift}, Caption(), layout_, margin_, spacing_,
                 state, UINT(DrawTextBiDiModeFlags(0)), WordWrap());
  }
  if (kind_ == kxbkDropDownButton) {
    // Drawn after the face so that it covers the 2 overlapping pixels, and after the clip region
    // is popped because it lies outside the content rectangle.
    painter->PaintButton(*kxCanvas_, arrow, "", state, true, face, font->Color(), false);
    painter->PaintScrollArrow(*kxCanvas_, arrow, state, gdDown);
  }
  // Tests the real focus rather than focused_, which is also set for a Default button at design
  // time.
  if (Focused() && !menuVisible_) kxCanvas_->DrawFocusRect(painter->CalcFocusFrameRect(*kxCanvas_, ClientRect()));
}

// --- Actions ---

PR_IMPLEMENT_CLASS(TkxButtonActionLink)

TkxButtonActionLink::~TkxButtonActionLink() {
  // The glyph is reset only when the button outlives its link, for instance when its action is
  // taken away. UpdateImageInfo does nothing without an action, so the old image would otherwise
  // stay.
  if (button_ == nullptr || button_->ComponentState().Contains(csDestroying)) return;
  button_->glyph_->ImageInfo()->SetImages(nullptr);
  button_->glyph_->ImageInfo()->SetImageIndex(-1);
}

void TkxButtonActionLink::AssignClient(TObject* AClient) {
  TButtonActionLink::AssignClient(AClient);
  // A client of another class leaves button_ null, and the other methods of the link test for
  // that.
  button_ = dynamic_cast<TkxCustomButton*>(AClient);
}

void TkxButtonActionLink::SetImageIndex(Integer Value) {
  if (button_ != nullptr) button_->glyph_->ImageInfo()->SetImageIndex(Value);
}

TClass TkxCustomButton::GetActionLinkClass() const { return TkxButtonActionLink::StaticClass(); }

void TkxCustomButton::ActionChange(TObject* Sender, bool CheckDefaults) {
  inherited::ActionChange(Sender, CheckDefaults);
  UpdateImageInfo();
}

void TkxCustomButton::UpdateImageInfo() {
  // Without an action the image information is left alone, so painting does not disturb it.
  if (Action() == nullptr) return;
  auto* action = dynamic_cast<TCustomAction*>(Action());
  TCustomActionList* list = action != nullptr ? action->ActionList() : nullptr;
  glyph_->ImageInfo()->SetImages(list != nullptr ? list->Images() : nullptr);
  // An action that is not a TCustomAction has no image to offer: the list becomes null and the
  // index -1.
  glyph_->ImageInfo()->SetImageIndex(action != nullptr ? action->ImageIndex() : -1);
}

// --- Hot tracking ---

void TkxCustomButton::CMMouseEnter(TMessage& Message) {
  inherited::Dispatch(Message);
  // Entering is ignored while any window of this thread has the mouse captured, so dragging across
  // the button does not light it. MouseMove makes up for it once the capture is released.
  if (IsDesigning(this) || hot_ || !IsHotTrackEnabled() || GetCapture() != nullptr) return;
  StartMouseLeaveTracking(this, ClientRect(), this);
  hot_ = true;
  Repaint();
}

void TkxCustomButton::CMMouseLeave(TMessage& Message) {
  inherited::Dispatch(Message);
  if (IsDesigning(this)) return;
  // Tracking ends before the hot flag is tested, so it also stops when the painter no longer
  // hot-tracks or the button was disabled meanwhile.
  StopMouseLeaveTracking(this);
  if (!hot_ || !IsHotTrackEnabled()) return;
  hot_ = false;
  Invalidate();
}

// The tracker's callback goes through the same message as a platform leave, so both end in
// CMMouseLeave.
void TkxCustomButton::MouseLeave() { Perform(CM_MOUSELEAVE, 0, 0); }

void TkxCustomButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  const TRect client = ClientRect();
  // Catches up on an enter that was refused or missed, such as one during a capture. Once hot_ is
  // set this stays quiet.
  if (!hot_ && IsHotTrackEnabled() && PtInRect(&client, {X, Y}) && GetCapture() == nullptr)
    Perform(CM_MOUSEENTER, 0, 0);
}

// --- Drop-down ---

void TkxCustomButton::DoDropDown() {
  arrowPressed_ = true;
  // Posted so that the current mouse or key handling finishes before the menu starts its modal
  // loop.
  PostMessageA(Handle(), KXM_DROPDOWNMENU, 0, 0);
}

void TkxCustomButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && kind_ != kxbkStandard) {
    // A press while the menu counts as showing dismisses it instead of opening it again.
    // menuJustClosed_ carries that to Click, which then swallows the click belonging to this
    // press.
    if (menuVisible_) {
      menuJustClosed_ = true;
      menuVisible_ = false;
      pressed_ = false;
      Repaint();
    } else if (kind_ == kxbkDropDown || InArrowPart(X)) {
      DoDropDown();
    }
  }
  inherited::MouseDown(Button, Shift, X, Y);
}

void TkxCustomButton::KeyDown(Word& Key, TShiftState Shift) {
  const bool altOrShift = Shift.Contains(ssAlt) || Shift.Contains(ssShift);
  if (kind_ == kxbkDropDownButton && (Key == VK_UP || Key == VK_DOWN) && altOrShift) {
    if (!menuVisible_) DoDropDown();
    // The key is consumed even when the menu already shows, so it does not also reach the platform
    // button.
    Key = 0;
    return;
  }
  inherited::KeyDown(Key, Shift);
}

void TkxCustomButton::Click() {
  if (kind_ != kxbkStandard) {
    // A whole-button drop-down opens its menu on a click, including one from the keyboard. After a
    // dismissing press, menuVisible_ is false and menuJustClosed_ true: this click only clears the
    // flag, and the next one opens the menu.
    if (kind_ == kxbkDropDown && !menuVisible_) {
      if (!menuJustClosed_) DoDropDown();
      menuJustClosed_ = false;
      return;
    }
    if (menuJustClosed_) {
      menuJustClosed_ = false;
      return;
    }
  }
  inherited::Click();
}

bool TkxCustomButton::PopupDropDownMenu(TComponent* PopupComponent, Integer X, Integer Y) {
  return ShowPopupMenuAt(this, PopupComponent, X, Y);
}

void TkxCustomButton::DoContextPopup(TPoint MousePos, bool& Handled) {
  inherited::DoContextPopup(MousePos, Handled);
  if (Handled) return;
  const TPoint screen = ContextPopupScreenPoint(this, MousePos);
  Handled = PopupDropDownMenu(PopupMenu(), screen.X, screen.Y);
}

bool TkxCustomButton::DoDropDownMenuPopup(TPopupMenu*& Menu) {
  bool handled = false;
  if (OnDropDownMenuPopup) OnDropDownMenuPopup(this, Menu, handled);
  return handled;
}

// The menu's Popup clicks the chosen item before it returns, and the item may free this button
// (or its form and the menu with it): nothing of either is touched once the weak link reads nil.
void TkxCustomButton::HandleDropDownMessage() {
  if (kind_ == kxbkStandard) return;
  TPopupMenu* menu = dropDownMenu_;
  // The handler may replace the menu through the reference or report the request as handled; in
  // the latter case, or with no menu at all, nothing is shown and menuVisible_ stays false.
  if (DoDropDownMenuPopup(menu) || menu == nullptr) return;
  menuVisible_ = true;
  Repaint();
  const TPoint point = GetMenuPosition(menu);
  // The menu object may be used elsewhere too, so its alignment is kept here and put back by
  // finish.
  const TPopupAlignment alignment = menu->Alignment();
  menu->SetAlignment(GetMenuAlignment(point, popupAlignment_));
  menu->SetPopupComponent(this);
  shownMenu_ = menu;
  // Needed for a menu supplied by the event handler, which has no notification yet. finish removes
  // it again unless the menu is also dropDownMenu_, whose notification must stay.
  menu->FreeNotification(this);
  TkxObjectLink* self = CreateObjectLink(this);
  const auto finish = [&] {
    const bool alive = self->Ref != nullptr;
    ReleaseObjectLink(self);
    if (!alive) return false;
    if (shownMenu_ != nullptr) {
      shownMenu_->SetAlignment(alignment);
      if (shownMenu_ != dropDownMenu_) shownMenu_->RemoveFreeNotification(this);
    }
    shownMenu_ = nullptr;
    return true;
  };
  // An exception from the menu still finishes; a normal end finishes below and uses the answer.
  ScopeExit finishOnError([&] { finish(); });
  menu->Popup(point.X, point.Y);
  // Dismissed before the direct call because finish releases the weak link and must run only once.
  finishOnError.Dismiss();
  if (finish()) PostMessageA(Handle(), KXM_DROPDOWNMENUCLOSED, 0, 0);
}

TPoint TkxCustomButton::GetMenuPosition(TPopupMenu* Menu) const {
  const Integer x = popupAlignment_ == paRight ? Width() : popupAlignment_ == paCenter ? Width() / 2 : 0;
  TPoint p = ClientToScreen({x, Height()});
  const Integer menuHeight = GetPopupMenuHeight(Menu);
  // If the menu would pass the bottom of the work area it goes above. With the button's top at
  // 980, height 25, a menu of 100 and a work area ending at 1040, Y = 1005 becomes 1005 - 127 =
  // 878, so the menu ends at 978, 2 pixels above the button.
  if (GetWorkAreaAtPoint(p).Bottom < p.Y + menuHeight) p.Y -= menuHeight + Height() + 2;
  return p;
}

TPopupAlignment TkxCustomButton::GetMenuAlignment(TPoint P, TPopupAlignment Alignment) const {
  const TRect workArea = GetWorkAreaAtPoint(P);
  if (P.X <= workArea.Left) return paRight;
  if (P.X >= workArea.Right) return paLeft;
  return Alignment;
}

void TkxCustomButton::HandleMenuClosedMessage() {
  // The pointer may have moved anywhere while the menu ran, so the hot state is worked out afresh
  // from its present position.
  hot_ = IsHotTrackEnabled() && IsCursorOverButton();
  menuVisible_ = false;
  Repaint();
  // Cleared after the repaint, so that DrawItem still ignores a selected state left over from the
  // press on the arrow.
  arrowPressed_ = false;
}

void TkxCustomButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_DRAWITEM:
      // Painting uses the helper objects and virtual methods, so draw requests during destruction
      // are dropped.
      if (!ComponentState().Contains(csDestroying)) DrawItem(Message);
      return;
    case CN_MEASUREITEM: {
      auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
      item.itemWidth = UINT(Width());
      item.itemHeight = UINT(Height());
      return;
    }
    case WM_ERASEBKGND:
      Message.Result = 1;
      return;
    case CM_MOUSEENTER: return CMMouseEnter(Message);
    case CM_MOUSELEAVE: return CMMouseLeave(Message);
    case WM_CAPTURECHANGED:
      inherited::Dispatch(Message);
      // A capture suppresses enter handling, so the hot flag is recomputed when the capture
      // changes hands.
      if (!IsDesigning(this)) hot_ = IsHotTrackEnabled() && IsCursorOverButton();
      return;
    case CM_ENABLEDCHANGED:
      inherited::Dispatch(Message);
      if (!Enabled()) hot_ = false;
      return InvalidateIfShown();
    case CM_FONTCHANGED:
      inherited::Dispatch(Message);
      return InvalidateIfShown();
    case WM_LBUTTONDOWN:
      // Set before the platform button handles the press, because that may redraw the button at
      // once and DrawItem must already know that the arrow was hit.
      if (InArrowPart(MessagePos(Message).X)) arrowPressed_ = true;
      return inherited::Dispatch(Message);
    case WM_LBUTTONUP:
      arrowPressed_ = false;
      return inherited::Dispatch(Message);
    case WM_LBUTTONDBLCLK:
      // The second press of a double click is handled as an ordinary press, so quick clicking does
      // not lose every other one.
      Message.Result = Perform(WM_LBUTTONDOWN, Message.WParam, Message.LParam);
      return;
    case KXM_DROPDOWNMENU: return HandleDropDownMessage();
    case KXM_DROPDOWNMENUCLOSED: return HandleMenuClosedMessage();
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
      // The context menu's shortcuts are tried first; a key that matches one is reported as
      // handled and does not reach the button.
      if (IsPopupMenuShortCut(PopupMenu(), Message)) {
        Message.Result = 1;
        return;
      }
      return inherited::Dispatch(Message);
    default: return inherited::Dispatch(Message);
  }
}
