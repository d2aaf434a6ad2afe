// TProGridButton; see pro_grid_button.h.
#include "grid/controls/pro_grid_button.h"

#include <cmath>
#include <string>

#include "grid/foundation/text/theme_api.h"
#include "grid/foundation/text/windows_version.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/message_ids.h"

// Implements a windowless button that can push, toggle or belong to a group, and paints it in a
// flat, classic or visual-style look. The mouse handlers and SetDown change state_, down_,
// dragging_ and mouseInControl_; painting turns these into a face, an offset and a choice of
// glyph. Buttons with the same non-zero group index under one parent keep in step through a
// broadcast message. Hovering follows the enter and leave messages, which UpdateTracking also
// sends to the button itself to settle the flag. The shade and the derived disabled picture are
// prepared ahead of painting.
PR_PUBLISH(TProGridButtonActionLink) {}

PR_PUBLISH(TProGridButton) {
  PublishAction(p);
  PublishAnchors(p);
  PublishBiDiMode(p);
  PublishConstraints(p);
  // A Default only tells the form writer which value it may leave out. It has to equal the value a
  // new button starts with, or a left-out property would read back differently.
  p.Property("AllowAllUp", &TProGridButton::AllowAllUp, &TProGridButton::SetAllowAllUp).Default(false);
  p.Property("AutoThemeAdapt", &TProGridButton::AutoThemeAdapt, &TProGridButton::SetAutoThemeAdapt).Default(false);
  p.Property("AutoXPStyle", &TProGridButton::AutoXPStyle, &TProGridButton::SetAutoXPStyle).Default(false);
  p.Property("BorderColor", &TProGridButton::BorderColor, &TProGridButton::SetBorderColor)
      .Type(ColorTypeInfo()).Default(clNone);
  p.Property("BorderDownColor", &TProGridButton::BorderDownColor, &TProGridButton::SetBorderDownColor)
      .Type(ColorTypeInfo()).Default(clNone);
  p.Property("BorderHotColor", &TProGridButton::BorderHotColor, &TProGridButton::SetBorderHotColor)
      .Type(ColorTypeInfo()).Default(clNone);
  PublishCaption(p);
  p.Property("ColorTo", &TProGridButton::ColorTo, &TProGridButton::SetColorTo).Type(ColorTypeInfo()).Default(clNone);
  p.Property("ColorChecked", &TProGridButton::ColorChecked, &TProGridButton::SetColorChecked)
      .Type(ColorTypeInfo()).Default(TColor(0x808080));
  p.Property("ColorCheckedTo", &TProGridButton::ColorCheckedTo, &TProGridButton::SetColorCheckedTo)
      .Type(ColorTypeInfo()).Default(clNone);
  p.Property("ColorDown", &TProGridButton::ColorDown, &TProGridButton::SetColorDown)
      .Type(ColorTypeInfo()).Default(TColor(14210002));
  p.Property("ColorDownTo", &TProGridButton::ColorDownTo, &TProGridButton::SetColorDownTo)
      .Type(ColorTypeInfo()).Default(clNone);
  p.Property("ColorHot", &TProGridButton::ColorHot, &TProGridButton::SetColorHot)
      .Type(ColorTypeInfo()).Default(TColor(13289415));
  p.Property("ColorHotTo", &TProGridButton::ColorHotTo, &TProGridButton::SetColorHotTo)
      .Type(ColorTypeInfo()).Default(clNone);
  p.Property("Down", &TProGridButton::Down, &TProGridButton::SetDown).Default(false);
  p.Property("DropDownButton", &TProGridButton::DropDownButton, &TProGridButton::SetDropDownButton).Default(false);
  PublishEnabled(p);
  p.Property("Flat", &TProGridButton::Flat, &TProGridButton::SetFlat).Default(true);
  PublishFont(p);
  p.Property("Glyph", &TProGridButton::Glyph, &TProGridButton::SetGlyph);
  p.Property("GlyphDisabled", &TProGridButton::GlyphDisabled, &TProGridButton::SetGlyphDisabled);
  p.Property("GlyphDown", &TProGridButton::GlyphDown, &TProGridButton::SetGlyphDown);
  p.Property("GlyphHot", &TProGridButton::GlyphHot, &TProGridButton::SetGlyphHot);
  p.Property("GroupIndex", &TProGridButton::GroupIndex, &TProGridButton::SetGroupIndex).Default(0);
  p.Property("Layout", &TProGridButton::Layout, &TProGridButton::SetLayout).Default(blGlyphLeft);
  p.Property("Margin", &TProGridButton::Margin, &TProGridButton::SetMargin).Default(-1);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishParentBiDiMode(p);
  PublishPopupMenu(p);
  p.Property("Rounded", &TProGridButton::Rounded, &TProGridButton::SetRounded).Default(false);
  p.Property("Shaded", &TProGridButton::Shaded, &TProGridButton::SetShaded).Default(true);
  p.Property("ShowCaption", &TProGridButton::ShowCaption, &TProGridButton::SetShowCaption).Default(true);
  PublishShowHint(p);
  p.Property("Spacing", &TProGridButton::Spacing, &TProGridButton::SetSpacing).Default(4);
  p.Property("Style", &TProGridButton::Style, &TProGridButton::SetStyle).Default(tasButton);
  p.Property("Transparent", &TProGridButton::Transparent, &TProGridButton::SetTransparent).Default(true);
  PublishVisible(p);
  PublishClickEvents(p);
  PublishMouseEvents(p);
  p.Property("OnDropDown", &TProGridButton::OnDropDown);
  p.Property("OnMouseEnter", &TProGridButton::OnMouseEnter);
  p.Property("OnMouseLeave", &TProGridButton::OnMouseLeave);
}

namespace {

// Shared by the hit test in MouseDown, the separator in PaintFlatFace and the space PaintButton
// takes from the content. On a button 23 wide the clickable strip starts at x = 11.
constexpr Integer kDropDownWidth = 12;
constexpr Integer kGradientBands = 16;
constexpr Integer kRoundCorner = 8;
constexpr TColor kShadeGrey = TColor(0x808080);

// Each pixel of Bitmap (its own copy) replaced by F(pixel).
template <typename F>
void MapPixels(TBitmap* Bitmap, F Map) {
  TCanvas* canvas = Bitmap->Canvas();
  for (Integer y = 0; y < Bitmap->Height(); ++y)
    for (Integer x = 0; x < Bitmap->Width(); ++x) canvas->SetPixels(x, y, Map(ColorToRGB(canvas->Pixels(x, y))));
}

TColor DisabledGrey(COLORREF Pixel) {
  // Halves the mean brightness and adds 96, which keeps the result between 96 and 223: black gives
  // 96, white gives 255 / 2 + 96 = 223.
  const Integer grey = (Integer(GetRValue(Pixel)) + GetGValue(Pixel) + GetBValue(Pixel)) / 3 / 2 + 96;
  return TColor(RGB(grey, grey, grey));
}

Integer RoundHalfEven(double Value) { return Integer(std::nearbyint(Value)); }

// Every glyph is drawn without its transparent colour (its bottom-left pixel).
void AssignGlyph(TBitmap* Glyph, TBitmap* Value) {
  Glyph->Assign(Value);
  Glyph->SetTransparent(true);
}

}  // namespace

void DrawButtonGradient(TCanvas* Canvas, TColor From, TColor To, TColor Border, Integer N, const TRect& R,
                        bool Horizontal) {
  // N divides both the colour step and the band size below, so zero becomes a single band.
  if (N == 0) N = 1;
  const COLORREF from = ColorToRGB(From), to = ColorToRGB(To);
  // The difference is signed, so a channel may also fall. Since i stops at N - 1, the first band
  // is exactly From and the last is one step short of To: 0 to 160 in 16 bands runs 0, 10, up to
  // 150.
  const auto channel = [N](Integer i, BYTE a, BYTE b) { return BYTE(a + RoundHalfEven(double(i) * (b - a) / N)); };
  const double band = double(Horizontal ? R.Width() : R.Height()) / N;
  for (Integer i = 0; i < N; ++i) {
    const TColor color = TColor(RGB(channel(i, GetRValue(from), GetRValue(to)),
                                    channel(i, GetGValue(from), GetGValue(to)),
                                    channel(i, GetBValue(from), GetBValue(to))));
    Canvas->Brush()->SetColor(color);
    Canvas->Pen()->SetColor(color);
    // The extra pixel of length closes gaps left by rounding. With a height of 22 and 16 bands, a
    // band is 1.375 and the length 2: the bands start at 0, 1, 3, 4, and the one at 1 reaches as
    // far as 3.
    const Integer start = RoundHalfEven(i * band), length = RoundHalfEven(band) + 1;
    if (Horizontal)
      Canvas->Rectangle(R.Left + start, R.Top, R.Left + start + length, R.Bottom);
    else
      Canvas->Rectangle(R.Left, R.Top + start, R.Right, R.Top + start + length);
  }
  if (Border == clNone) return;
  // The outline comes last and with a clear brush, so that Rectangle leaves the bands visible
  // inside it.
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Pen()->SetColor(Border);
  Canvas->Rectangle(R);
}

TProGridButton::TProGridButton(TComponent* AOwner)
    : TGraphicControl(AOwner),
      glyph_(std::make_unique<TBitmap>()),
      glyphHot_(std::make_unique<TBitmap>()),
      glyphDown_(std::make_unique<TBitmap>()),
      glyphDisabled_(std::make_unique<TBitmap>()),
      shade_(std::make_unique<TBitmap>()) {
  SetBounds(0, 0, 23, 22);
  // csClickEvents is left out because MouseUp and Dispatch call Click and DblClick themselves,
  // under their own conditions. csCaptureMouse keeps the moves coming while a held button's
  // pointer is outside.
  SetControlStyle({csCaptureMouse, csDoubleClicks});
  SetParentFont(true);
  SetColor(clBtnFace);
  // Drawing a bitmap may make its context, which it reports as a change: not one to repaint for.
  glyph_->OnChange = [this](TObject*) {
    if (!painting_) Invalidate();
  };
}

TProGridButton::~TProGridButton() = default;

bool TProGridButton::Designing() const { return ComponentState().Contains(csDesigning); }

// ---- settings ----

void TProGridButton::SetGroupIndex(Integer Value) {
  if (groupIndex_ == Value) return;
  groupIndex_ = Value;
  UpdateExclusive();
}

void TProGridButton::SetAllowAllUp(bool Value) {
  if (allowAllUp_ == Value) return;
  allowAllUp_ = Value;
  // The broadcast carries the new setting to the rest of the group: ButtonPressed copies it from
  // the sender.
  UpdateExclusive();
}

void TProGridButton::SetDown(bool Value) {
  // A plain button outside a group cannot stay down, so a request for that is turned into a
  // release.
  if (groupIndex_ == 0 && style_ == tasButton) Value = false;
  if (style_ == tasCheck) {
    down_ = Value;
    Repaint();
    return;
  }
  // A down group button refuses to be released unless AllowAllUp is on, which keeps one of the
  // group down. The release caused by another button going down therefore bypasses this setter, in
  // ButtonPressed.
  if (Value == down_ || (down_ && !allowAllUp_)) return;
  down_ = Value;
  if (Value) {
    // Only a change from stUp is invalidated here. After a click the state is stPressed, and
    // MouseUp does the repainting.
    if (state_ == stUp) Invalidate();
    state_ = stExclusive;
    UpdateExclusive();
  } else {
    state_ = stUp;
    Repaint();
  }
}

void TProGridButton::SetStyle(TProGridButtonStyle Value) {
  style_ = Value;
  Invalidate();
}

void TProGridButton::SetGlyph(TBitmap* Value) {
  AssignGlyph(glyph_.get(), Value);
  // Only an empty disabled glyph is derived from the main one, so a picture already set through
  // SetGlyphDisabled is kept.
  if (glyphDisabled_->Empty() && !glyph_->Empty()) {
    AssignGlyph(glyphDisabled_.get(), glyph_.get());
    MapPixels(glyphDisabled_.get(), DisabledGrey);
  }
  Invalidate();
}

void TProGridButton::SetGlyphHot(TBitmap* Value) { AssignGlyph(glyphHot_.get(), Value); }
void TProGridButton::SetGlyphDown(TBitmap* Value) { AssignGlyph(glyphDown_.get(), Value); }
void TProGridButton::SetGlyphDisabled(TBitmap* Value) { AssignGlyph(glyphDisabled_.get(), Value); }

void TProGridButton::SetShaded(bool Value) {
  shaded_ = Value;
  // During loading the glyph may not have been read yet; Loaded makes the shade once all
  // properties are in.
  if (Value && !ComponentState().Contains(csLoading)) MakeShade();
}

void TProGridButton::SetAutoThemeAdapt(bool Value) {
  autoThemeAdapt_ = Value;
  if (Value) ThemeAdapt();
}

// Generates setters that ignore an unchanged value, which avoids a needless repaint.
#define PR_SET_AND_INVALIDATE(Setter, field, Type) \
  void TProGridButton::Setter(Type Value) {        \
    if (field == Value) return;                    \
    field = Value;                                 \
    Invalidate();                                  \
  }
PR_SET_AND_INVALIDATE(SetLayout, layout_, TButtonLayout)
PR_SET_AND_INVALIDATE(SetSpacing, spacing_, Integer)
PR_SET_AND_INVALIDATE(SetFlat, flat_, bool)
PR_SET_AND_INVALIDATE(SetShowCaption, showCaption_, bool)
PR_SET_AND_INVALIDATE(SetRounded, rounded_, bool)
PR_SET_AND_INVALIDATE(SetDropDownButton, dropDownButton_, bool)
PR_SET_AND_INVALIDATE(SetColorTo, colorTo_, TColor)
PR_SET_AND_INVALIDATE(SetColorChecked, colorChecked_, TColor)
PR_SET_AND_INVALIDATE(SetColorCheckedTo, colorCheckedTo_, TColor)
PR_SET_AND_INVALIDATE(SetBorderColor, borderColor_, TColor)
#undef PR_SET_AND_INVALIDATE

void TProGridButton::SetMargin(Integer Value) {
  // -1, the published default, is the lowest value accepted; anything below it leaves the margin
  // as it was.
  if (margin_ == Value || Value < -1) return;
  margin_ = Value;
  Invalidate();
}

void TProGridButton::SetDropDownMenu(TPopupMenu* Value) {
  dropDownMenu_ = Value;
  // The menu is not owned. Asking for its free notification lets Notification clear the pointer
  // when the menu is destroyed, so MouseDown does not open a dead one.
  if (Value != nullptr) Value->FreeNotification(this);
}

void TProGridButton::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == dropDownMenu_) dropDownMenu_ = nullptr;
}

void TProGridButton::Loaded() {
  inherited::Loaded();
  if (shaded_) MakeShade();
  if (autoThemeAdapt_) ThemeAdapt();
}

// The glyph's shape in grey on the glyph's transparent colour (its bottom-left pixel).
void TProGridButton::MakeShade() {
  if (glyph_->Empty()) return;
  AssignGlyph(shade_.get(), glyph_.get());
  // The key is read from the glyph rather than from the copy, because the copy's pixels are
  // overwritten as MapPixels goes along.
  const COLORREF key = ColorToRGB(glyph_->Canvas()->Pixels(0, glyph_->Height() - 1));
  MapPixels(shade_.get(), [key](COLORREF Pixel) { return Pixel == key ? TColor(key) : kShadeGrey; });
}

// ---- colour schemes ----

TProGridButton::TColorScheme TProGridButton::GetXPColorScheme() {
  // The cast relies on TColorScheme having the same numeric values as CurrentColorScheme returns.
  return static_cast<TColorScheme>(VerUZED::CurrentColorScheme());
}

void TProGridButton::ApplyColorScheme(TColorScheme Scheme) {
  struct Colors {
    TColor color, colorTo;
  };
  // Colour and gradient end of each scheme's face; the three styled schemes share the rest.
  static constexpr Colors kFaces[] = {
      {clBtnFace, clNone}, {0xFDEADA, 0xE4AE88}, {0xCFF0EA, 0x8CC0B1}, {0xECE2E1, 0xB39698}};
  // Scheme indexes the table directly, so the rows must stay in the order of the enumerators. The
  // values are in COLORREF order, blue in the high byte: 0xFDEADA is red DA, green EA, blue FD.
  SetColor(kFaces[Scheme].color);
  colorTo_ = kFaces[Scheme].colorTo;
  if (Scheme == csClassicScheme) {
    colorHot_ = 0xEED2C1, colorHotTo_ = clNone, colorDown_ = 0xE2B598, colorDownTo_ = clNone;
    colorChecked_ = 0xE8E6E1, colorCheckedTo_ = clNone, borderDownColor_ = borderHotColor_ = 0xC56A31;
  } else {
    colorHot_ = 0xCCF4FF, colorHotTo_ = 0x91D0FF, colorDown_ = 0x4E91FE, colorDownTo_ = 0x8ED3FF;
    colorChecked_ = 0x8ED3FF, colorCheckedTo_ = 0x55ADFF, borderDownColor_ = borderHotColor_ = 0;
  }
  // The fields are written directly instead of through their setters, so the one Invalidate below
  // covers the whole scheme.
  borderColor_ = clNone;
  rounded_ = false;
  flat_ = true;
  Invalidate();
}

// ---- groups and tracking ----

void TProGridButton::UpdateExclusive() {
  // Group 0 means no group, and without a parent there are no siblings to tell.
  if (groupIndex_ == 0 || Parent() == nullptr) return;
  TMessage message{CM_BUTTONPRESSED, WPARAM(groupIndex_), LPARAM(this), 0};
  Parent()->Broadcast(message);
}

void TProGridButton::ButtonPressed(TMessage& Message) {
  if (Integer(Message.WParam) != groupIndex_) return;
  auto* sender = reinterpret_cast<TControl*>(Message.LParam);
  auto* button = dynamic_cast<TProGridButton*>(sender);
  // The broadcast also comes back to its sender, which must not release itself.
  if (button == nullptr || button == this) return;
  if (button->Down() && down_) {
    // Written directly because SetDown would refuse the release while AllowAllUp is off. A linked
    // action is unchecked as well, so that it agrees with the button.
    down_ = false;
    state_ = stUp;
    if (auto* action = dynamic_cast<TCustomAction*>(Action())) action->SetChecked(false);
    Invalidate();
  }
  allowAllUp_ = button->AllowAllUp();
}

// Hot exactly while the cursor is over the button: the leave or enter handler settles it.
void TProGridButton::UpdateTracking() {
  if (!flat_ || !Enabled()) return;
  TPoint cursor{};
  GetCursorPos(&cursor);
  const bool elsewhere = FindDragTarget(cursor, true) != this;
  // The flag is first set to the opposite of the truth, because MouseEntered and MouseLeft act
  // only on a change. With the cursor over the button it becomes false, and the enter message then
  // sets it to true and repaints.
  mouseInControl_ = elsewhere;
  Perform(elsewhere ? CM_MOUSELEAVE : CM_MOUSEENTER, 0, 0);
}

// ---- mouse ----

void TProGridButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  // A press on the arrow strip opens the drop-down and returns before dragging_ is set, so the
  // matching MouseUp neither toggles nor clicks. The pressed and hot looks are removed first, so
  // the button is drawn at rest while the menu is open.
  if (dropDownButton_ && X >= ClientWidth() - kDropDownWidth) {
    state_ = stUp;
    mouseInControl_ = false;
    Repaint();
    OnDropDown(this);
    if (dropDownMenu_ != nullptr) {
      const TPoint corner = ClientToScreen(TPoint{0, Height()});
      dropDownMenu_->Popup(corner.X, corner.Y);
    }
    return;
  }
  if (!down_) {
    state_ = stPressed;
    Invalidate();
  }
  // A check button shows pressed even when it is already down, a case the test above passes over.
  if (style_ == tasCheck) {
    state_ = stPressed;
    Repaint();
  }
  dragging_ = true;
}

void TProGridButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  if (dragging_) {
    // The state is worked out afresh on each move while the button is held. A button that is up
    // shows pressed inside and up outside; a down one stays stExclusive, and a down check button
    // stays stPressed.
    TState state = down_ ? stExclusive : stUp;
    if (Inside(X, Y)) state = down_ ? stExclusive : stPressed;
    if (style_ == tasCheck && down_) state = stPressed;
    if (state != state_) {
      state_ = state;
      Invalidate();
    }
  } else if (!mouseInControl_) {
    UpdateTracking();
  }
}

void TProGridButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (!dragging_) return;
  dragging_ = false;
  const bool inside = Inside(X, Y);
  if (groupIndex_ == 0) {
    state_ = stUp;
    // Cleared for now; UpdateTracking at the end sets it again if the cursor is still over the
    // button.
    mouseInControl_ = false;
    if (style_ == tasCheck) {
      SetDown(!down_);
      // SetDown leaves state_ alone for a check button. Painting turns stUp back into stPressed
      // while down_ is set.
      state_ = stUp;
    }
    if (inside) Invalidate();
  } else if (inside) {
    SetDown(!down_);
    // SetDown does not repaint when it goes down from stPressed, nor when it refuses a release, so
    // both cases are redrawn here.
    if (down_) Repaint();
  } else {
    if (down_) state_ = stExclusive;
    Repaint();
  }
  // Click runs after the toggle, so its handler reads the new Down value. Tracking is settled
  // last, since the handler may have changed where the cursor is or whether the button is enabled.
  if (inside) Click();
  UpdateTracking();
}

// ---- messages ----

void TProGridButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_BUTTONPRESSED: return ButtonPressed(Message);
    case CM_DIALOGCHAR: return ClickOnAccelerator(Message);
    case CM_MOUSEENTER: return MouseEntered(Message);
    case CM_MOUSELEAVE: return MouseLeft(Message);
    case WM_THEMECHANGED:
    case CM_SYSFONTCHANGED:
      // Colours are adapted before the message is passed on, and only when the button is set to
      // follow the theme.
      if (autoThemeAdapt_) ThemeAdapt();
      return inherited::Dispatch(Message);
    case CM_ENABLEDCHANGED:
      inherited::Dispatch(Message);
      // Does nothing for a button just disabled; for one just enabled it finds out whether the
      // cursor is already over it.
      UpdateTracking();
      return Repaint();
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
    case CM_SYSCOLORCHANGE:
      inherited::Dispatch(Message);
      return Invalidate();
    case WM_LBUTTONDBLCLK:
      inherited::Dispatch(Message);
      // The event is raised only when the button is down once the inherited handling has run.
      if (down_) DblClick();
      return;
    default: return inherited::Dispatch(Message);
  }
}

void TProGridButton::MouseEntered(TMessage& Message) {
  inherited::Dispatch(Message);
  // The hot look waits while another control holds the mouse capture, so dragging elsewhere does
  // not light up buttons on the way. OnMouseEnter is raised regardless of these conditions.
  if (flat_ && !mouseInControl_ && Enabled() && DragMode() != dmAutomatic && GetCaptureControl() == nullptr) {
    mouseInControl_ = true;
    Repaint();
  }
  OnMouseEnter(this);
}

void TProGridButton::MouseLeft(TMessage& Message) {
  inherited::Dispatch(Message);
  // While the button is held the hot flag stays; MouseUp clears dragging_ and then settles it
  // through UpdateTracking.
  if (flat_ && mouseInControl_ && Enabled() && !dragging_) {
    mouseInControl_ = false;
    Invalidate();
  }
  OnMouseLeave(this);
}

// ---- painting ----

void TProGridButton::Paint() {
  painting_ = true;
  PaintButton();
  painting_ = false;
}

void TProGridButton::PaintButton() {
  // Brings state_ in line with Enabled at each paint. Dropping dragging_ makes a pending MouseUp
  // do nothing, and on enabling the state is rebuilt from down_, stExclusive for a down group
  // button.
  if (!Enabled()) {
    state_ = stDisabled;
    dragging_ = false;
  } else if (state_ == stDisabled) {
    state_ = down_ && groupIndex_ != 0 ? stExclusive : stUp;
  }
  // A check button that is down is drawn through the pressed path, whatever state the mouse
  // handlers left.
  if (style_ == tasCheck && down_) state_ = stPressed;
  Canvas()->SetFont(Font());
  TRect r{0, 0, Width(), Height()};
  const bool pressed = state_ == stPressed || state_ == stExclusive;
  if (!flat_) {
    if (!PaintThemed(r)) {
      // DFCS_ADJUSTRECT shrinks r to the inside of the frame, so the content is laid out clear of
      // the edges.
      DrawFrameControl(Canvas()->Handle(), &r, DFC_BUTTON,
                       DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pressed ? DFCS_PUSHED : 0));
    }
  } else {
    PaintFlatFace(r);
  }
  TPoint offset{0, 0};
  if (pressed) {
    if (state_ == stExclusive && (!flat_ || !Hot())) {
      // Undoes the one-pixel shrink at the end of PaintFlatFace, so the checked face covers the
      // normal one to its edge: for a 23 by 22 button, 1,1,22,21 becomes 0,0,23,22 again. A hot
      // flat button skips this and keeps its hot face.
      InflateRect(&r, 1, 1);
      if (colorCheckedTo_ == clNone) {
        Canvas()->Brush()->SetColor(colorChecked_);
        Canvas()->FillRect(r);
      } else {
        DrawButtonGradient(Canvas(), colorChecked_, colorCheckedTo_, down_ ? borderDownColor_ : borderColor_,
                           kGradientBands, r, false);
      }
    }
    if (!flat_ && !Designing()) offset = {1, 1};
  } else if (flat_ && Hot() && Enabled() && shaded_ && !Designing()) {
    // A hot shaded button lifts its content by one pixel, while DrawContent puts the shade lower
    // right of the glyph.
    offset = {-1, -1};
  }
  if (dropDownButton_) {
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Font()->Color());
    Canvas()->Pen()->SetColor(Font()->Color());
    // With r at 1,1,22,21 the middle is 11 and the arrow's corners are (14,10), (18,10) and
    // (16,12). Taking the strip off r.Right afterwards keeps the glyph and caption away from the
    // arrow.
    const Integer middle = r.Top + (r.Bottom - r.Top) / 2;
    const TPoint triangle[] = {{r.Right - 8, middle - 1}, {r.Right - 4, middle - 1}, {r.Right - 6, middle + 1}};
    Canvas()->Polygon(triangle, 3);
    r.Right -= kDropDownWidth;
  }
  DrawContent(r, offset);
}

// The style's push button of the parent's window, while AutoXPStyle asks and styles are active.
bool TProGridButton::PaintThemed(const TRect& R) {
  // IsThemeActive() returns the bound function, which may be null, so it is tested before being
  // called. Any failed condition returns false, and PaintButton falls back to the classic frame.
  if (!autoXPStyle_ || !IsWindowsXPOrLater() || !VerUZED::ThemeApiLoaded() || VerUZED::IsThemeActive() == nullptr ||
      !VerUZED::IsThemeActive()() || Parent() == nullptr || !Parent()->HandleAllocated())
    return false;
  // The button has no window of its own, so the theme is opened for the parent's; the handle must
  // be closed again after drawing.
  HTHEME theme = VerUZED::OpenThemeData()(Parent()->Handle(), u"button");
  if (theme == nullptr) return false;
  constexpr int kPushButton = 1, kNormal = 1, kHot = 2, kPressed = 3;
  const int state = state_ == stPressed || state_ == stExclusive ? kPressed : Hot() ? kHot : kNormal;
  const RECT rect = R;
  VerUZED::DrawThemeBackground()(theme, Canvas()->Handle(), kPushButton, state, &rect, nullptr);
  VerUZED::CloseThemeData()(theme);
  return true;
}

void TProGridButton::PaintFlatFace(TRect& R) {
  TCanvas* canvas = Canvas();
  // Leaves a one-pixel margin, which roundBorder below takes back to draw its outline around the
  // face.
  if (borderDownColor_ == clNone || rounded_) InflateRect(&R, -1, -1);
  // A face filled (or graded) in Face and framed in Pen; a pen of clNone draws in the face colour.
  const auto face = [&](TColor Face, TColor FaceTo, TColor Pen) {
    if (FaceTo != clNone) return DrawButtonGradient(canvas, Face, FaceTo, Pen, kGradientBands, R, false);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Face);
    canvas->Pen()->SetColor(Pen == clNone ? Face : Pen);
    canvas->Rectangle(R);
  };
  const auto roundBorder = [&](TColor Pen) {
    InflateRect(&R, 1, 1);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(Pen);
    canvas->RoundRect(R.Left, R.Top, R.Right, R.Bottom, kRoundCorner, kRoundCorner);
  };
  canvas->Pen()->SetWidth(1);
  if (Hot() && Enabled() && !Designing()) {
    const bool pressed = state_ == stPressed;
    TColor color = pressed ? colorDown_ : colorHot_, colorTo = pressed ? colorDownTo_ : colorHotTo_;
    TColor pen = pressed ? borderDownColor_ : borderHotColor_;
    if (style_ == tasCheck && down_ && !pressed) color = colorChecked_, colorTo = colorCheckedTo_, pen = borderDownColor_;
    // A rounded face gets no square outline, since its corners would stick out beyond the round
    // border drawn next.
    face(color, colorTo, rounded_ ? clNone : pen);
    const TColor edge = pressed ? borderDownColor_ : borderHotColor_;
    if (rounded_) roundBorder(edge);
    if (dropDownButton_) {
      canvas->Pen()->SetColor(edge);
      canvas->MoveTo(R.Right - kDropDownWidth, R.Top);
      canvas->LineTo(R.Right - kDropDownWidth, R.Bottom);
    }
  } else if (style_ == tasCheck && down_) {
    face(colorChecked_, colorCheckedTo_, borderDownColor_);
  } else {
    if (colorTo_ != clNone) {
      const TColor pen = rounded_ ? clNone : down_ ? borderDownColor_ : borderColor_;
      DrawButtonGradient(canvas, Color(), colorTo_, pen, kGradientBands, R, false);
    } else {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(Color());
      canvas->FillRect(R);
    }
    if (borderColor_ != clNone) {
      if (rounded_) {
        roundBorder(borderColor_);
      } else {
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(borderColor_);
        canvas->Rectangle(R);
      }
    }
  }
  // On return R is the area for the content. With a square border on a 23 by 22 button it goes
  // from 0,0,23,22 to 1,1,22,21.
  InflateRect(&R, -1, -1);
}

TBitmap* TProGridButton::GlyphToDraw() const {
  TBitmap* special = nullptr;
  // Disabled comes before pressed, and pressed before hot. A state without a picture of its own
  // falls back to the main glyph.
  if (!Enabled())
    special = glyphDisabled_.get();
  else if (state_ == stPressed || state_ == stExclusive)
    special = glyphDown_.get();
  else if (Hot() && !Designing())
    special = glyphHot_.get();
  return special != nullptr && !special->Empty() ? special : glyph_.get();
}

void TProGridButton::DrawContent(const TRect& R, TPoint Offset) {
  TCanvas* canvas = Canvas();
  const std::string caption = Caption();
  const UINT bidi = UINT(DrawTextBiDiModeFlags(0));
  TButtonLayout layout = layout_;
  // For right-to-left text, left and right layouts change places, so the glyph stays on the side
  // where reading starts.
  if (bidi & DT_RIGHT) {
    if (layout == blGlyphLeft) layout = blGlyphRight;
    else if (layout == blGlyphRight) layout = blGlyphLeft;
  }
  TRect text{0, 0, R.Width(), 0};
  if (!caption.empty())
    DrawTextA(canvas->Handle(), caption.c_str(), int(caption.size()), &text, DT_CALCRECT | bidi);
  else
    text = TRect{};
  // The main glyph's size is used for each state, so the content does not shift when a hot or
  // pressed picture of another size takes over.
  const TSize glyphSize = glyph_->Empty() ? TSize{0, 0} : TSize{glyph_->Width(), glyph_->Height()};
  const TButtonPlacement place = CalcButtonLayout(R, Offset, glyphSize, TSize{text.Width(), text.Height()}, layout,
                                                  margin_, spacing_);
  const bool hotLift = Hot() && shaded_ && Enabled();
  TBitmap* bitmap = GlyphToDraw();
  if (!bitmap->Empty()) {
    const TPoint at = caption.empty() ? TPoint{0, 0} : place.GlyphPos;
    // The shade is drawn first and two pixels to the lower right, so the glyph covers all but its
    // edge. A pressed button shows none.
    if (hotLift && state_ != stPressed && !shade_->Empty())
      canvas->Draw(caption.empty() ? at.X : at.X + 2, caption.empty() ? at.Y : at.Y + 2, shade_.get());
    canvas->Draw(at.X, at.Y, bitmap);
  }
  if (!showCaption_ || caption.empty()) return;
  TRect bounds = place.TextBounds;
  // The opposite of the {-1, -1} offset that PaintButton passes for a hot shaded button.
  if (state_ != stPressed && hotLift && flat_ && !Designing()) OffsetRect(&bounds, 1, 1);
  canvas->Brush()->SetStyle(bsClear);
  const UINT flags = DT_CENTER | DT_VCENTER | bidi;
  if (state_ == stDisabled) {
    // The embossed look needs this order: a highlight copy one pixel to the lower right, then the
    // shadow-coloured text over it. The changed font colour does not last, as PaintButton sets the
    // canvas font again at each paint.
    TRect raised = bounds;
    OffsetRect(&raised, 1, 1);
    canvas->Font()->SetColor(clBtnHighlight);
    DrawTextA(canvas->Handle(), caption.c_str(), int(caption.size()), &raised, flags);
    canvas->Font()->SetColor(clBtnShadow);
  }
  DrawTextA(canvas->Handle(), caption.c_str(), int(caption.size()), &bounds, flags);
}

// ---- action link ----

TClass TProGridButton::GetActionLinkClass() const { return TProGridButtonActionLink::StaticClass(); }
