/*
 * Paints an editor's frame, background and embedded buttons from a record laid out beforehand, and
 * works out what to invalidate when a newer record replaces an older one. DrawEditBackground is
 * the centre: it runs the host's hook or one of two background painters, then hands over to
 * PaintButtons. A button passes through PaintButtonAt and PaintButton to the border, background
 * and content steps, and the border step yields the colours and rectangles the later two use.
 * Bounds, BorderRect and the buttons' bounds share one coordinate system, which LeftOffset and
 * TopOffset shift to that of the window.
 */
#include "controls/editors/framework/kx_edit_view_info.h"

#include <algorithm>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/kx_dwm_api.h"
#include "controls/foundation/controls/kx_parent_image.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/graphics/kd_office11_paint.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_classic_painters.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/controls/win_control.h"

PR_IMPLEMENT_CLASS(TkxCustomEditViewInfo)

namespace {

// Paint option: a host set a client extent.
constexpr Byte kClientExtentOption = 4;

bool IsPressedOrHot(const TkxEditButtonViewInfo& AButton) {
  return AButton.Data.State == ebsPressed || AButton.Data.State == ebsSelected;
}

bool IsDisabledOrNormal(const TkxEditButtonViewInfo& AButton) {
  return AButton.Data.State == ebsDisabled || AButton.Data.State == ebsNormal;
}

// The style a button is drawn in: the default style as 3-D, a pressed or hot simple button as flat.
TkxEditButtonStyle DrawnStyle(const TkxEditButtonViewInfo& AButton) {
  // This mapping picks the border painter; the fill and the caption test Data.Style directly,
  // which works because btsOffice11 and btsHotFlat pass through here unchanged.
  if (AButton.Data.Style == btsDefault) return bts3D;
  if (AButton.Data.Style == btsSimple && IsPressedOrHot(AButton)) return btsFlat;
  return AButton.Data.Style;
}

// X or Y of a W-long block centred in [Low, High): rounded toward zero, moved one further with the
// pressed offset when it still fits.
Integer CentredStart(Integer Low, Integer High, Integer W, bool PressedOffset) {
  // For Low 0, High 17 and W 10 the start is 3, or 4 with the pressed offset since 3 + 10 is below
  // 17. A block that fills the span exactly has no room and stays put.
  Integer start = Low + (High - Low - W) / 2;
  if (PressedOffset && start + W < High) ++start;
  return start;
}

// The rectangle of the down arrow: R widened to the button's extent across (and, in place, along),
// the odd pixel and the pressed offset placed as the button look asks.
TRect DownArrowRect(const TRect& R, const TRect& Bounds, bool PressedOffset, bool IsInplace) {
  TRect a = R;
  // The spare width is split between the two sides. With 3 spare pixels the normal arrow gets 2 on
  // the left and 1 on the right, the pressed one 1 and 2, so the odd pixel alone makes the arrow
  // appear to move. With an even spare width there is no such pixel and the rectangle is shifted
  // instead.
  const Integer d = Bounds.Width() - R.Width();
  const Integer c = d / 2;
  if (d % 2 == 0) {
    a.Left -= c;
    a.Right += c;
    if (PressedOffset) OffsetRect(&a, 1, 0);
  } else if (PressedOffset) {
    a.Left -= c;
    a.Right += d - c;
  } else {
    a.Right += c;
    a.Left += c - d;
  }
  if (IsInplace) {
    // The height follows the same idea, except that an even spare height gives no vertical
    // movement in place.
    const Integer dv = Bounds.Height() - R.Height();
    const Integer cv = dv / 2;
    a.Top -= cv;
    a.Bottom += cv;
    if (dv % 2 != 0) {
      if (PressedOffset) ++a.Bottom;
      else --a.Top;
    }
  } else if (PressedOffset) {
    OffsetRect(&a, 0, 1);
  }
  return a;
}

void DrawEllipsisDots(TkxCanvas& Canvas, Integer X, Integer Y, Integer S, TColor Color) {
  for (Integer dot = 0; dot < 3; ++dot) {
    // Dots are S pixels square with a gap of 2, so the three take 3 * S + 4 pixels, the width
    // PaintButtonContent centres.
    const Integer left = X + dot * (S + 2);
    Canvas.FillSolidRect(TRect{left, Y, left + S, Y + S}, Color);
  }
}

}  // namespace

TkxCustomEditViewInfo::TkxCustomEditViewInfo() = default;
TkxCustomEditViewInfo::~TkxCustomEditViewInfo() = default;

// The function returned makes a new object that the caller must own; SetButtonCount puts it
// straight into a unique_ptr. A descendant with its own button record overrides this.
TkxEditButtonViewInfoClass TkxCustomEditViewInfo::GetButtonViewInfoClass() const {
  return [] { return new TkxEditButtonViewInfo(); };
}

void TkxCustomEditViewInfo::SetButtonCount(Integer ACount) {
  // A negative count is taken as 0. Records that survive keep their contents, so whoever lays out
  // the buttons must refresh them.
  const std::size_t count = std::size_t(std::max<Integer>(ACount, 0));
  if (ButtonsInfo.size() > count) ButtonsInfo.resize(count);
  const TkxEditButtonViewInfoClass make = GetButtonViewInfoClass();
  while (ButtonsInfo.size() < count) ButtonsInfo.emplace_back(make());
}

// --- Background ---

void TkxCustomEditViewInfo::PaintBackgroundAndBorder(TkxCanvas& Canvas) { DrawEditBackground(Canvas, *this, true, 0); }

void TkxCustomEditViewInfo::PaintTo(TkxCanvas& Canvas) {
  if (BeforePaintHandler) BeforePaintHandler(this, &Canvas);
  inherited::PaintTo(Canvas);
}

bool TkxCustomEditViewInfo::RunBackgroundHandler(TkxCanvas* Canvas) {
  bool handled = false;
  if (IsInplace && CustomBackgroundHandler) CustomBackgroundHandler(this, Canvas, handled);
  return handled;
}

bool TkxCustomEditViewInfo::RunBackgroundHandlerAt(TkxCanvas& Canvas, TPoint P) {
  const TPoint origin = Canvas.GetWindowOrg();
  // Moving the window origin by minus P makes the handler's point (0, 0) land on P: with origin
  // (0, 0) and P (10, 5) the origin becomes (-10, -5). The handler's answer is computed before the
  // scope guard puts the origin back.
  Canvas.SetWindowOrg(TPoint{origin.X - P.X, origin.Y - P.Y});
  const ScopeExit restoreOrigin([&] { Canvas.SetWindowOrg(origin); });
  return RunBackgroundHandler(&Canvas);
}

// The order of the tests matters: in place, a host handler that would paint wins over
// transparency, and for a control transparency wins over the parent background. Asking for the
// kind calls the host's handler with a null canvas.
Integer TkxCustomEditViewInfo::GetBackgroundKind() {
  const bool transparent = Transparent || (Edit != nullptr && Edit->Transparent());
  if (IsInplace) {
    if (HasBackgroundHandler()) return 0;
    return transparent ? 2 : 3;
  }
  if (transparent) return 4;
  if (Edit != nullptr && Edit->UsesParentBackground()) return 5;
  return NativeStyle ? 3 : 1;
}

bool TkxCustomEditViewInfo::HasTransparentBackground() {
  const Integer kind = GetBackgroundKind();
  return kind != 1 && kind != 3;
}

void TkxCustomEditViewInfo::PaintBackground(TkxCanvas& Canvas, const TRect& R, bool NoExclude,
                                            const TRect& AExcludeRect) {
  // The saved DC confines the clip changes below to this call; the guard restores it on the way
  // out.
  Canvas.PushSavedDC();
  const ScopeExit popSavedDC([&] { Canvas.PopSavedDC(); });
  if (!NoExclude) Canvas.ExcludeClipRect(AExcludeRect);
  switch (GetBackgroundKind()) {
    case 0:
      // The handler is not told about R, so the clip is what keeps it inside.
      Canvas.IntersectClipRect(R);
      RunBackgroundHandler(&Canvas);
      break;
    // This kind draws the whole editor background and its buttons and does not use R.
    case 1: DrawEditBackground(Canvas, *this, true, 0); break;
    case 3: Canvas.FillSolidRect(R, BackgroundColor); break;
    case 4: DrawParentImage(Edit, &Canvas, R); break;
    case 5: PaintParentBackground(Edit, &Canvas, R); break;
    default: break;
  }
}

// The hooks are asked in turn until one says yes. The null canvas keeps them from drawing, and the
// rectangles passed are scratch values whose results are dropped.
bool TkxCustomEditViewInfo::IsButtonCustomPainted(Integer AIndex) {
  bool handled = false;
  TRect background{}, content{};
  if (CustomButtonBorderHandler) CustomButtonBorderHandler(this, nullptr, AIndex, background, content, handled);
  if (!handled && CustomButtonBackgroundHandler) CustomButtonBackgroundHandler(this, nullptr, TRect{}, AIndex, handled);
  if (!handled && CustomButtonHandler) CustomButtonHandler(this, nullptr, AIndex, handled);
  return handled;
}

void TkxCustomEditViewInfo::PaintClassicEditBackground(TkxCanvas& Canvas, bool AFillContent) {
  if (Shadow) PaintContainerShadow(Canvas, GrowRectOnEdges(BorderRect, BorderWidth, Edges + TkxBorders{bLeft, bTop}));
  PaintBorder(Canvas, GrowRectOnEdges(BorderRect, BorderWidth, kxBordersAll));
  // A transparent editor still gets its shadow and border; just the fill is left out.
  if (Transparent) return;
  if (!IsInplace) return Canvas.FillSolidRect(BorderRect, BackgroundColor);
  if (AFillContent) return Canvas.FillSolidRect(Bounds, BackgroundColor);
  // When the content is not to be filled, an in-place editor paints at most the ring between
  // Bounds and BorderRect, so what is already drawn inside stays.
  if (HasInplaceBorderExtent) FillRectFrame(Canvas, Bounds, BorderRect, BackgroundColor);
}

void TkxCustomEditViewInfo::DrawNativeBackground(TkxCanvas& Canvas, bool FillContent, TColor ABrushColor,
                                                 Integer AKind) {
  TRect r = Bounds;
  TRect content{};
  // An in-place or borderless editor has no themed frame; its Bounds get a plain fill when
  // FillContent is set, and otherwise nothing is drawn.
  const bool themed = !IsInplace && BorderStyle != cbsNone;
  if (themed) {
    const bool composition = IsDwmCompositionActive();
    ThemedObjectType type = kThemedEdit;
    Integer part = composition ? 6 : 1;
    TRect area = Bounds;
    // This look borrows the button theme and draws it one pixel beyond Bounds on each side.
    if (composition && AKind == 2) {
      type = kThemedButton;
      part = 1;
      InflateRect(&area, 1, 1);
    }
    const HTHEME theme = OpenThemeOfType(type);
    switch (AKind) {
      case 0:
        content = Bounds;
        if (composition) InflateRect(&content, -2, -2);
        else kdUxTheme::GetThemeBackgroundContentRect(theme, Canvas.GetHandle(), part, NativeState, Bounds, content);
        break;
      case 1:
        // For Bounds (0, 0)-(100, 20) the content becomes (3, 3)-(96, 17), the right edge giving
        // up one pixel more than the others.
        content = Bounds;
        InflateRect(&content, -3, -3);
        --content.Right;
        break;
      default:
        // With composition the content stays empty, so nothing is cut from the clip and the theme
        // part is drawn over its whole area.
        if (!composition) content = ClientRect;
        break;
    }
    Canvas.PushClipRegion();
    // The content is kept out of the clip so that the theme draws just the frame around it. The
    // clip has to be popped before the fill below, which targets that same content.
    if (!IsRectEmpty(&content)) Canvas.ExcludeClipRect(content);
    kdUxTheme::DrawThemeBackground(theme, Canvas.GetHandle(), part, NativeState, area, nullptr);
    Canvas.PopClipRegion();
  }
  if (Transparent) return;
  const TRect& fill = themed ? content : r;
  if (FillContent) Canvas.FillSolidRect(fill, ABrushColor);
  else if (themed && AKind != 2 && !IsInplace) FillRectFrame(Canvas, BorderRect, content, ABrushColor);
}

void DrawEditBackground(TkxCanvas& Canvas, TkxCustomEditViewInfo& AViewInfo, bool AFillContent, Integer AKind) {
  // The first button decides for all: when it is not partially transparent, the background is kept
  // from being drawn under the buttons.
  const bool excludeButtons =
      AViewInfo.ButtonCount() > 0 && !AViewInfo.Button(0).Data.BackgroundPartiallyTransparent;
  if (excludeButtons) {
    Canvas.PushClipRegion();
    for (const auto& button : AViewInfo.ButtonsInfo) Canvas.ExcludeClipRect(button->Bounds);
  }
  // A handler that painted replaces both the native and the classic background, but the buttons
  // are still drawn afterwards.
  const bool handled = AViewInfo.RunBackgroundHandler(&Canvas);
  if (!handled && AViewInfo.NativeStyle)
    AViewInfo.DrawNativeBackground(Canvas, AFillContent, AViewInfo.BackgroundColor, AKind);
  else if (!handled)
    AViewInfo.PaintClassicEditBackground(Canvas, AFillContent);
  // The buttons' areas must be back in the clip before PaintButtons, or the buttons would be cut
  // away.
  if (excludeButtons) Canvas.PopClipRegion();
  AViewInfo.PaintButtons(Canvas);
}

// --- Buttons ---

void TkxCustomEditViewInfo::PaintButtons(TkxCanvas& Canvas) {
  // DrawEditBackground ends by calling this method, so a button hook that repaints the editor
  // background would come back here; the flag turns that nested call into a no-op.
  if (paintingButtons_) return;
  paintingButtons_ = true;
  for (Integer i = 0; i < ButtonCount(); ++i) PaintButtonAt(Canvas, i);
  paintingButtons_ = false;
}

void TkxCustomEditViewInfo::PaintButtonAt(TkxCanvas& Canvas, Integer AIndex) {
  const TRect& bounds = Button(AIndex).Bounds;
  TRect visible{};
  // With a border rectangle ending at 99, a button from 90 to 105 is visible up to 99 and needs
  // the clip. A button wholly outside gets an empty rectangle and so an empty clip; one wholly
  // inside costs no clip change.
  IntersectRect(&visible, &bounds, &BorderRect);
  const bool clipped = visible != bounds;
  if (clipped) {
    Canvas.PushClipRegion();
    Canvas.IntersectClipRect(visible);
  }
  bool handled = false;
  // This hook replaces the entire button; the border and background hooks are reached from
  // PaintButton when it declines.
  if (CustomButtonHandler) CustomButtonHandler(this, &Canvas, AIndex, handled);
  if (!handled) PaintButton(Canvas, AIndex);
  if (clipped) Canvas.PopClipRegion();
}

void TkxCustomEditViewInfo::PaintButton(TkxCanvas& Canvas, Integer AIndex) {
  TColor background = clBtnFace, content = clBtnText;
  // Both rectangles start empty, so a border hook that handles the button without setting them
  // also suppresses the background and content steps.
  TRect contentRect{}, backgroundRect{};
  PaintButtonBorder(Canvas, AIndex, background, content, contentRect, backgroundRect);
  if (!IsRectEmpty(&backgroundRect)) PaintButtonBackground(Canvas, AIndex, background, backgroundRect);
  if (!IsRectEmpty(&contentRect)) PaintButtonContent(Canvas, AIndex, false, background, content, contentRect);
}

void TkxCustomEditViewInfo::PaintButtonBorder(TkxCanvas& Canvas, Integer AIndex, TColor& BackgroundColor,
                                              TColor& ContentColor, TRect& ContentRect, TRect& BackgroundRect) {
  const TkxEditButtonViewInfo& button = Button(AIndex);
  bool handled = false;
  // The hook receives the background rectangle before the content rectangle, the reverse of this
  // method's own parameters. When it handles the border, the colours stay as the caller set them.
  if (CustomButtonBorderHandler) CustomButtonBorderHandler(this, &Canvas, AIndex, BackgroundRect, ContentRect, handled);
  if (handled) return;
  // A themed button ignores its Style: the frame step draws nothing and just supplies rectangles,
  // and the drawing is left to PaintButtonBackground.
  if (button.Data.NativeState != 0) {
    PaintNativeButtonFrame(Canvas, button, ContentRect, BackgroundRect);
    // A custom-painted button gets its whole area as content, which also brings the content step
    // back for the combo-box look, whose content rectangle is otherwise empty.
    if (IsButtonCustomPainted(AIndex)) ContentRect = BackgroundRect;
    return;
  }
  ContentColor = clBtnText;
  // The border painters work on this copy by reference, and what they leave of it serves as both
  // content and background. The ultra-flat painter sets two different rectangles itself and
  // therefore returns early.
  TRect r = button.Bounds;
  switch (DrawnStyle(button)) {
    case btsFlat: PaintButtonBorderFlat(Canvas, button, BackgroundColor, r); break;
    case btsSimple: PaintButtonBorderSimple(Canvas, button, BackgroundColor, r); break;
    case btsHotFlat: PaintButtonBorderHotFlat(Canvas, button, BackgroundColor, ContentColor, r); break;
    case btsUltraFlat:
    case btsOffice11:
      return PaintButtonBorderUltraFlat(Canvas, button, button.Data.Style == btsOffice11, BackgroundColor,
                                        ContentRect, BackgroundRect);
    default: PaintButtonBorder3D(Canvas, button, BackgroundColor, r); break;
  }
  ContentRect = r;
  BackgroundRect = r;
}

void TkxCustomEditViewInfo::PaintButtonBorder3D(TkxCanvas& Canvas, const TkxEditButtonViewInfo& AButton,
                                                TColor& BackgroundColor, TRect& R) {
  // The parameter hides the field of the same name: this-> means the editor's colour, the bare
  // name the button's colour handed back to the caller. A transparent button takes on the editor's
  // colour.
  BackgroundColor = AButton.Data.Transparent ? this->BackgroundColor : clBtnFace;
  if (AButton.Data.State == ebsPressed) {
    DrawButtonFrame(&Canvas, R, clBtnShadow);
    DrawButtonFrame(&Canvas, R, BackgroundColor);
    return;
  }
  DrawTwoColorButtonFrame(&Canvas, R, cl3DLight, cl3DDkShadow);
  DrawTwoColorButtonFrame(&Canvas, R, clBtnHighlight, clBtnShadow);
}

void TkxCustomEditViewInfo::PaintButtonBorderFlat(TkxCanvas& Canvas, const TkxEditButtonViewInfo& AButton,
                                                  TColor& BackgroundColor, TRect& R) {
  BackgroundColor = AButton.Data.Transparent ? this->BackgroundColor : clBtnFace;
  DrawBorderSides(Canvas.Canvas(), R, kxSideLeft, BackgroundColor);
  // Swapping highlight and shadow makes the pressed button look sunken.
  if (AButton.Data.State == ebsPressed) DrawTwoColorButtonFrame(&Canvas, R, clBtnShadow, clBtnHighlight);
  else DrawTwoColorButtonFrame(&Canvas, R, clBtnHighlight, clBtnShadow);
  DrawBorderSides(Canvas.Canvas(), R, kxSideRight, BackgroundColor);
}

void TkxCustomEditViewInfo::PaintButtonBorderSimple(TkxCanvas& Canvas, const TkxEditButtonViewInfo& AButton,
                                                    TColor& BackgroundColor, TRect& R) {
  BackgroundColor = AButton.Data.Transparent ? this->BackgroundColor : clBtnFace;
  // Transparent here is the editor's own flag, not the button's: a see-through editor must not get
  // a frame in its background colour.
  if (!Transparent) DrawButtonFrame(&Canvas, R, this->BackgroundColor);
  DrawBorderSides(Canvas.Canvas(), R, kxSideLeft | kxSideRight, BackgroundColor);
}

void TkxCustomEditViewInfo::PaintButtonBorderHotFlat(TkxCanvas& Canvas, const TkxEditButtonViewInfo& AButton,
                                                     TColor& BackgroundColor, TColor& ContentColor, TRect& R) {
  const TkxEditButtonState state = AButton.Data.State;
  // An opaque button darkens when hot and more so when pressed, and its content turns to clWindow
  // to stay readable. A hot transparent button keeps the editor's background, so its content uses
  // the shadow colour instead. In other states the content colour set by the caller stands.
  if (AButton.Data.Transparent) BackgroundColor = this->BackgroundColor;
  else BackgroundColor = state == ebsPressed ? clBtnText : state == ebsSelected ? clBtnShadow : clBtnFace;
  if (IsPressedOrHot(AButton))
    ContentColor = AButton.Data.Transparent && state == ebsSelected ? clBtnShadow : clWindow;
  const bool leftAligned = AButton.Data.LeftAlignment;
  // The button nearest the text gets a full frame. The others draw their inner side in the
  // background colour, so neighbouring buttons are parted by one line rather than two.
  if ((leftAligned && AButton.Data.Rightmost) || (!leftAligned && AButton.Data.Leftmost)) {
    DrawButtonFrame(&Canvas, R, clBtnShadow);
  } else {
    const Integer outer = leftAligned ? kxSideLeft : kxSideRight;
    const Integer inner = leftAligned ? kxSideRight : kxSideLeft;
    DrawBorderSides(Canvas.Canvas(), R, kxSideTop | kxSideBottom | outer, clBtnShadow);
    DrawBorderSides(Canvas.Canvas(), R, inner, BackgroundColor);
  }
  DrawBorderSides(Canvas.Canvas(), R, kxSideLeft | kxSideRight, BackgroundColor);
}

void TkxCustomEditViewInfo::PaintButtonBorderUltraFlat(TkxCanvas& Canvas, const TkxEditButtonViewInfo& AButton,
                                                       bool IsOffice11, TColor& BackgroundColor, TRect& ContentRect,
                                                       TRect& BackgroundRect) {
  const TkxEditButtonState state = AButton.Data.State;
  if (AButton.Data.Transparent) BackgroundColor = this->BackgroundColor;
  else if (state == ebsDisabled) BackgroundColor = clBtnFace;
  else if (state == ebsNormal) BackgroundColor = IsOffice11 ? Office11Color02 : clBtnFace;
  else BackgroundColor = GetFlatButtonStateColor(state == ebsPressed, IsOffice11);
  const TColor highlight = GetHighlightBorderColor(IsOffice11);
  TRect r = AButton.Bounds;
  // A full frame is used for a button that is neither pressed nor hot, for a borderless standalone
  // editor, and for an in-place editor whose host set no client extent. What remains are lit
  // buttons that can lean on the editor's border.
  const bool framed = IsDisabledOrNormal(AButton) || (!IsInplace && BorderStyle == cbsNone) ||
                      (IsInplace && (PaintOptions & kClientExtentOption) == 0);
  if (framed) {
    if (IsPressedOrHot(AButton)) DrawButtonFrame(&Canvas, r, highlight);
    else if (!Transparent) DrawButtonFrame(&Canvas, r, this->BackgroundColor);
    else InflateRect(&r, -1, -1);
    BackgroundRect = r;
    ContentRect = r;
    InflateRect(&ContentRect, -1, 0);
    return;
  }
  // A pressed or hot button inside a bordered editor: separators toward its neighbours only.
  const bool leftAligned = AButton.Data.LeftAlignment;
  const bool outermost = leftAligned ? AButton.Data.Leftmost : AButton.Data.Rightmost;
  const Integer outerSide = leftAligned ? kxSideLeft : kxSideRight;
  const Integer innerSide = leftAligned ? kxSideRight : kxSideLeft;
  // This holds when the button reaches the opposite edge of the border rectangle, leaving no
  // neighbour or text on its inner side.
  const bool innerTouchesBorder = leftAligned ? r.Right == BorderRect.Right : r.Left == BorderRect.Left;
  // At the border no separator is needed, so the edge is just moved one pixel inward; elsewhere a
  // highlight line is drawn.
  if (outermost) (leftAligned ? r.Left : r.Right) += leftAligned ? 1 : -1;
  else DrawBorderSides(Canvas.Canvas(), r, outerSide, highlight);
  if (innerTouchesBorder) (leftAligned ? r.Right : r.Left) += leftAligned ? -1 : 1;
  else DrawBorderSides(Canvas.Canvas(), r, innerSide, highlight);
  InflateRect(&r, -1, -1);
  BackgroundRect = r;
  ContentRect = r;
}

void TkxCustomEditViewInfo::PaintNativeButtonFrame(TkxCanvas& Canvas, const TkxEditButtonViewInfo& AButton,
                                                   TRect& ContentRect, TRect& BackgroundRect) {
  BackgroundRect = AButton.Bounds;
  if (AButton.Data.ComboBoxStyle) {
    // The empty content rectangle makes PaintButton skip the content step, so no arrow or caption
    // is drawn over the theme's combo-box button.
    ContentRect = TRect{};
    return;
  }
  ContentRect = AButton.Bounds;
  kdUxTheme::GetThemeBackgroundContentRect(OpenThemeOfType(kThemedButton), Canvas.GetHandle(), 1,
                                           AButton.Data.NativeState, AButton.Bounds, ContentRect);
}

void TkxCustomEditViewInfo::PaintButtonBackground(TkxCanvas& Canvas, Integer AIndex, TColor AColor, const TRect& R) {
  const TkxEditButtonViewInfo& button = Button(AIndex);
  bool handled = false;
  // The hook comes before the choice of look, so it can replace the background of themed and
  // classic buttons alike.
  if (CustomButtonBackgroundHandler) CustomButtonBackgroundHandler(this, &Canvas, R, AIndex, handled);
  if (handled) return;
  if (button.Data.NativeState != 0) PaintNativeButtonBackground(Canvas, button, R);
  else PaintButtonFill(Canvas, button, AColor, R);
}

void TkxCustomEditViewInfo::PaintNativeButtonBackground(TkxCanvas& Canvas, const TkxEditButtonViewInfo& AButton,
                                                        const TRect& R) {
  const bool comboBox = AButton.Data.ComboBoxStyle;
  Integer part = 1;
  // The special parts apply just to a combo-box button of a standalone editor under composition,
  // with one part per alignment side; the remaining cases use part 1.
  if (comboBox && !IsInplace && IsDwmCompositionActive()) part = AButton.Data.LeftAlignment ? 7 : 6;
  kdUxTheme::DrawThemeBackground(OpenThemeOfType(comboBox ? kThemedComboBox : kThemedButton), Canvas.GetHandle(), part,
                                 AButton.Data.NativeState, R, nullptr);
}

void TkxCustomEditViewInfo::PaintButtonFill(TkxCanvas& Canvas, const TkxEditButtonViewInfo& AButton, TColor AColor,
                                            const TRect& R) {
  const TkxEditButtonState state = AButton.Data.State;
  const bool gradient = AButton.Data.Style == btsOffice11 && AButton.Data.Gradient && !AButton.Data.Transparent &&
                        state != ebsDisabled;
  if (!gradient) return Canvas.FillSolidRect(R, AColor);
  TColor top = Office11Color00, bottom = Office11Color01;
  if (state == ebsPressed) top = Office11Color24, bottom = Office11Color25;
  if (state == ebsSelected) top = Office11Color22, bottom = Office11Color23;
  // The gradient runs over the border rectangle's height rather than R's, so buttons side by side
  // show the same shade at the same height; the clip then cuts it to R. For a border rectangle
  // from 0 to 20 a normal button's gradient runs from 1 to 19.
  TRect column{R.Left, BorderRect.Top, R.Right, BorderRect.Bottom};
  if (state == ebsNormal) InflateRect(&column, 0, -1);
  Canvas.PushClipRegion();
  Canvas.IntersectClipRect(R);
  GradientFillRect(Canvas.GetHandle(), column, top, bottom, false);
  Canvas.PopClipRegion();
}

void TkxCustomEditViewInfo::PaintButtonContent(TkxCanvas& Canvas, Integer AIndex, bool PressedOffset, TColor,
                                               TColor ContentColor, const TRect& R) {
  const TkxEditButtonViewInfo& button = Button(AIndex);
  const bool disabled = button.Data.State == ebsDisabled;
  // The clip, brush style and font changed below must not reach later painting, so they are undone
  // by the PopState at the end.
  Canvas.PushState();
  Canvas.IntersectClipRect(R);
  switch (button.Data.Kind) {
    case bkEllipsis: {
      // A width of 12 or more takes 2-pixel dots, a block of 10; at 11 or less the dots are 1
      // pixel and the block 7.
      const Integer s = R.Width() > 11 ? 2 : 1;
      const Integer x = CentredStart(R.Left, R.Right, 3 * s + 4, PressedOffset);
      const Integer y = CentredStart(R.Top, R.Bottom, s, PressedOffset);
      if (disabled) {
        // The highlight copy goes first so that the shadow copy covers it where they overlap; the
        // arrow and the caption follow the same order.
        DrawEllipsisDots(Canvas, x + 1, y + 1, s, clBtnHighlight);
        DrawEllipsisDots(Canvas, x, y, s, clBtnShadow);
      } else {
        DrawEllipsisDots(Canvas, x, y, s, ContentColor);
      }
      break;
    }
    case bkDown: {
      // This rectangle may reach beyond R and serves to size and place the arrow; the clip set
      // above still limits the drawing to R.
      const TRect a = DownArrowRect(R, button.Bounds, PressedOffset, IsInplace);
      const auto* painter = TkxStandardLookAndFeelPainter::Class();
      if (disabled) {
        TRect shifted = a;
        OffsetRect(&shifted, 1, 1);
        painter->FillArrow(Canvas, shifted, gdDown, clBtnHighlight);
        painter->FillArrow(Canvas, a, gdDown, clBtnShadow);
      } else {
        painter->FillArrow(Canvas, a, gdDown, ContentColor);
      }
      break;
    }
    case bkGlyph: {
      if (!IsBitmapPaintable(button.Glyph)) break;
      // Capping the size at R makes an oversized glyph start at R's top left corner and lose its
      // far edges to the clip, instead of being centred with both sides cut.
      const Integer w = std::min(R.Width(), button.Glyph->Width());
      const Integer h = std::min(R.Height(), button.Glyph->Height());
      PaintGlyphOnCanvas(Canvas, CentredStart(R.Left, R.Right, w, PressedOffset),
                         CentredStart(R.Top, R.Bottom, h, PressedOffset), nullptr, clNone, !disabled, button.Glyph);
      break;
    }
    case bkText: {
      // A clear brush keeps the text from painting a box over the button's background.
      Canvas.GetBrush()->SetStyle(bsClear);
      if (Font != nullptr) Canvas.SetFont(Font);
      TRect text = R;
      // A standalone editor with R (82, 2)-(95, 18) gets the text rectangle (83, 3)-(93, 17). In
      // place the full height is kept.
      InflateRect(&text, -1, IsInplace ? 0 : -1);
      --text.Right;
      const TkxTextFlags align = button.Data.ContentAlignment == taLeftJustify ? tfAlignLeft
                                 : button.Data.ContentAlignment == taRightJustify ? tfAlignRight
                                                                                  : tfAlignHCenter;
      const TkxTextFlags flags = align | tfAlignVCenter | tfSingleLine | tfShowPrefix | tfEndEllipsis;
      const auto drawIn = [&](TColor color, Integer offset) {
        TRect at = text;
        OffsetRect(&at, offset, offset);
        Canvas.GetFont()->SetColor(color);
        Canvas.DrawText(button.Data.Caption, at, flags);
      };
      if (disabled) {
        drawIn(clBtnHighlight, 1);
        drawIn(clBtnShadow, 0);
      } else {
        // A lit hot-flat button has a changed background, so its caption takes the content colour
        // chosen with it, even over the button's own text colour. Otherwise clDefault falls back
        // to the editor's text colour.
        const bool hotFlatLit = button.Data.Style == btsHotFlat && IsPressedOrHot(button);
        const TColor own = button.Data.TextColor == clDefault ? TextColor : button.Data.TextColor;
        drawIn(hotFlatLit ? ContentColor : own, PressedOffset ? 1 : 0);
      }
      break;
    }
  }
  Canvas.PopState();
}

// --- State ---

bool TkxCustomEditViewInfo::IsHotTrackEnabled() const {
  // The answer comes from the buttons' current states, not from HotTrackValue, and is false when
  // there are no buttons.
  return std::any_of(ButtonsInfo.begin(), ButtonsInfo.end(),
                     [](const auto& button) { return button->Data.State == ebsSelected; });
}

bool TkxCustomEditViewInfo::IsPointOverButton(TPoint P) const {
  // Button bounds do not include the offsets, so the point is moved back first. The right and
  // bottom edges do not count: with LeftOffset 5, a point at X 20 becomes 15 and misses a button
  // from 10 to 15.
  const TPoint local{P.X - LeftOffset, P.Y - TopOffset};
  return std::any_of(ButtonsInfo.begin(), ButtonsInfo.end(),
                     [&](const auto& button) { return PtInRect(&button->Bounds, local) != FALSE; });
}

void TkxCustomEditViewInfo::OffsetRects(Integer DX, Integer DY) {
  inherited::OffsetRects(DX, DY);
  // These rectangles must move together with the container's, or hit testing and clipping against
  // BorderRect would go wrong.
  OffsetRect(&InnerEditRect, DX, DY);
  for (const auto& button : ButtonsInfo) OffsetRect(&button->Bounds, DX, DY);
}

// --- Repainting ---

void TkxCustomEditViewInfo::Assign(TObject* Source) {
  if (auto* source = dynamic_cast<TkxCustomEditViewInfo*>(Source)) {
    BackgroundColor = source->BackgroundColor;
    BorderColor = source->BorderColor;
    BorderStyle = source->BorderStyle;
    ContainerState = source->ContainerState;
    NativeState = source->NativeState;
    // The count is matched first so that an own record exists for each index copied below; the
    // button data is copied into it, and the two view infos share no button objects.
    SetButtonCount(source->ButtonCount());
    for (Integer i = 0; i < ButtonCount(); ++i) Button(i).Assign(&source->Button(i));
    PressedButton = source->PressedButton;
    HotButton = source->HotButton;
  }
  // A source of another class skips the block above and is left to the base class.
  inherited::Assign(Source);
}

std::unique_ptr<TkxRegion> TkxCustomEditViewInfo::GetRepaintRegion(TkxContainerViewInfo* AOldViewInfo) {
  auto region = TkxRegion::CreateEmpty();
  const auto* old = dynamic_cast<TkxCustomEditViewInfo*>(AOldViewInfo);
  // Border colour does not count without a border. A null or foreign old record fails the first
  // test and yields the whole bounds. The equal button counts also make the index-by-index
  // comparison below valid.
  const bool sameFrame = old != nullptr && old->BorderStyle == BorderStyle &&
                         (BorderStyle == cbsNone || old->BorderColor == BorderColor) &&
                         old->ButtonCount() == ButtonCount() && old->NativeState == NativeState;
  if (!sameFrame) {
    if (!IsRectEmpty(&Bounds)) region->CombineWith(TkxRegion::CreateFromRect(Bounds), roAdd);
    return region;
  }
  for (Integer i = 0; i < ButtonCount(); ++i) region->CombineWith(Button(i).GetButtonRepaintRegion(old->Button(i)), roAdd);
  return region;
}

bool TkxCustomEditViewInfo::RepaintExceptRect(TWinControl* AControl, const TRect& AInnerRect,
                                              const TkxCustomEditViewInfo* AOld) {
  // Without a window there is nothing to invalidate.
  if (!AControl->HandleAllocated()) return false;
  const HWND window = AControl->WindowHandle();
  TRect r = Bounds;
  OffsetRect(&r, LeftOffset, TopOffset);
  const TRect client = AControl->ClientRect();
  TRect inner{};
  // AInnerRect is already in window coordinates, unlike Bounds, which had to be shifted by the
  // offsets.
  IntersectRect(&inner, &AInnerRect, &client);
  if (AOld == nullptr) {
    InvalidateRectExceptInner(window, r, inner, EraseBackground);
    return false;
  }
  const bool stateChanged = NativeState != AOld->NativeState || BackgroundColor != AOld->BackgroundColor ||
                            (RepaintsOnStateChange() && !(ContainerState == AOld->ContainerState)) ||
                            ButtonCount() != AOld->ButtonCount();
  const bool borderChanged = (BorderStyle != cbsNone && BorderColor != AOld->BorderColor) ||
                             BorderStyle != AOld->BorderStyle;
  // If just the border differs, the protected area grows to the border rectangle and the ring
  // outside it is repainted. If the state changed too, the larger repaint down to the inner edit
  // is needed, so inner stays as it was.
  if (!stateChanged && borderChanged) {
    inner = BorderRect;
    OffsetRect(&inner, LeftOffset, TopOffset);
  }
  bool repainted = stateChanged || borderChanged;
  // When the protected area equals the whole rectangle, no frame is left to invalidate.
  if (repainted && !IsRectEmpty(&r) && inner != r) InvalidateRectExceptInner(window, r, inner, AOld->EraseBackground);
  // Differing counts have no matching old button for each index, and they already count as a state
  // change above.
  if (ButtonCount() == AOld->ButtonCount())
    for (Integer i = 0; i < ButtonCount(); ++i)
      repainted = Button(i).Repaint(AControl, AOld->Button(i), TPoint{LeftOffset, TopOffset}) || repainted;
  return repainted;
}
