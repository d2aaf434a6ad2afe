/*
 * Sizes, places and paints the buttons of a spin edit, with the system theme or in the classic
 * looks. Buttons are told apart by a number from 0 to 3: 0 steps down or left, 1 up or right, and
 * 2 and 3 are the fast buttons in the same two directions. The view data first computes the
 * rectangles and theme part and state and stores them in the view info, which later paints from
 * them without asking the properties again. A NativeState of 0 is the signal between the two
 * halves that a button has no theme.
 */
#include "controls/edit_controls/spin_edit/kx_spin_edit_view.h"

#include <algorithm>

#include "controls/edit_controls/spin_edit/kx_spin_edit.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/kx_dwm_api.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_painter.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/system/system_metrics.h"

PR_IMPLEMENT_CLASS(TkxSpinEditViewInfo)
PR_IMPLEMENT_CLASS(TkxSpinEditViewData)

namespace {

// Theme state ids by button state: disabled, normal, pressed, hot.
constexpr Integer kSpinThemeStates[] = {4, 1, 3, 2};

bool IsHorizontal(TkxSpinEditButtonsPosition Position) { return Position != sbpVert; }

// The arrow direction of a spin button.
TkxGlyphDirection SpinArrowDirection(Integer AButton, TkxSpinEditButtonsPosition Position) {
  // Fast buttons point sideways in the vertical layout too, as they stand beside the up and down
  // pair. Even numbers point left and odd ones right.
  if (IsHorizontal(Position) || AButton >= 2) return AButton % 2 == 0 ? gdLeft : gdRight;
  return AButton == 0 ? gdDown : gdUp;
}

// The hot-flat border kind of a spin button (the table of the look): by position, button number and
// whether there are 4 buttons.
Integer HotFlatBorderKind(Integer AButton, TkxSpinEditButtonsPosition Position, bool AFour) {
  // The rows follow the order of TkxSpinEditButtonsPosition, so the enum and this table must
  // change together. The up button of a vertical set of four reads row 2, entry 1, column 1 and
  // gets kind 4.
  static constexpr Integer kKinds[3][4][2] = {
      {{1, 1}, {3, 3}, {0, 0}, {2, 2}},   // sbpHorzLeftRight
      {{3, 2}, {2, 2}, {3, 3}, {2, 2}},   // sbpHorzRight
      {{7, 5}, {6, 4}, {3, 3}, {2, 2}},   // sbpVert
  };
  return kKinds[Position][AButton][AFour ? 1 : 0];
}

// Shadow sides of the hot-flat border kinds; the other sides are drawn in the face colour.
Integer HotFlatShadowSides(Integer AKind) {
  // Where two buttons touch, one of them leaves out the common side, so the edge gets a single
  // shadow line. A vertical down button without fast buttons is kind 7, which has no top because
  // the up button above draws its bottom.
  switch (AKind) {
    case 0: return kxSideLeft | kxSideTop | kxSideBottom;
    case 2:
    case 4: return kxSideTop | kxSideRight | kxSideBottom;
    case 5: return kxSideRight | kxSideBottom;
    case 7: return kxSideLeft | kxSideRight | kxSideBottom;
    default: return kxSideLeft | kxSideTop | kxSideRight | kxSideBottom;   // 1, 3, 6
  }
}

// The ultra-flat border kind of a pressed or hot spin button of a bordered editor.
Integer UltraFlatBorderKind(Integer AButton, TkxSpinEditButtonsPosition Position, bool AFour) {
  // Kinds leave out the sides lying on the editor's own border, which is already drawn. A vertical
  // pair gives the up button kind 5 (bottom and left) and the down button kind 6 (top and left).
  switch (AButton) {
    case 0:
      if (Position == sbpVert) return AFour ? 4 : 6;
      return Position == sbpHorzLeftRight && !AFour ? 0 : 1;
    case 1:
      if (!AFour) return Position == sbpVert ? 5 : 2;
      return Position == sbpVert ? 3 : 1;
    case 2: return Position == sbpHorzLeftRight ? 0 : 1;
    default: return 2;
  }
}

// The sides of an ultra-flat border kind; AAtLeftEdge: the button touches the editor's left edge.
Integer UltraFlatSides(Integer AKind, bool AAtLeftEdge) {
  // A button at the left edge also drops its left side, as the editor's border is there.
  switch (AKind) {
    case 0: return kxSideRight;
    case 1: return AAtLeftEdge ? kxSideRight : kxSideLeft | kxSideRight;
    case 2: return kxSideLeft;
    case 3: return kxSideLeft | kxSideRight | kxSideBottom;
    case 4: return kxSideLeft | kxSideTop | kxSideRight;
    case 5: return kxSideBottom | (AAtLeftEdge ? 0 : kxSideLeft);
    default: return kxSideTop | (AAtLeftEdge ? 0 : kxSideLeft);   // 6
  }
}

TRect SpinBoundsIntersection(const TRect& A, const TRect& B) {
  TRect r{};
  // IntersectRect empties the result when the rectangles do not overlap, so callers can test it or
  // fill it without a special case.
  IntersectRect(&r, &A, &B);
  return r;
}

}  // namespace

// --- TkxSpinEditViewInfo ---

void TkxSpinEditViewInfo::Assign(TObject* Source) {
  inherited::Assign(Source);
  if (auto* spin = dynamic_cast<TkxSpinEditViewInfo*>(Source)) {
    Position = spin->Position;
    DelimiterRect = spin->DelimiterRect;
  }
}

void TkxSpinEditViewInfo::OffsetRects(Integer DX, Integer DY) {
  inherited::OffsetRects(DX, DY);
  // The strip was computed in the same coordinates as the buttons and has to move with them.
  if (!IsRectEmpty(&DelimiterRect)) OffsetRect(&DelimiterRect, DX, DY);
}

void TkxSpinEditViewInfo::PaintBackgroundAndBorder(TkxCanvas& Canvas) {
  inherited::PaintBackgroundAndBorder(Canvas);
  // Fills the one-pixel gap that PlaceButton leaves between themed buttons. PlaceButton sets the
  // strip for custom-painted buttons as well but leaves them no gap, so one such button is enough
  // to skip the fill, which would otherwise cover part of a button.
  if (IsRectEmpty(&DelimiterRect)) return;
  for (Integer i = 0; i < ButtonCount(); ++i)
    if (IsButtonCustomPainted(i)) return;
  Canvas.FillSolidRect(SpinBoundsIntersection(DelimiterRect, BorderRect), BackgroundColor);
}

void TkxSpinEditViewInfo::PaintButton(TkxCanvas& Canvas, Integer AIndex) {
  const TkxEditButtonViewInfo& button = Button(AIndex);
  // The theme's spin parts include the arrow, so nothing more is drawn after them. A
  // custom-painted button goes on to the code below even when it has a theme state.
  if (button.Data.NativeState != 0 && !IsButtonCustomPainted(AIndex)) {
    kdUxTheme::DrawThemeBackground(OpenThemeOfType(kSpinThemeType), Canvas.GetHandle(), button.Data.NativePart,
                                   button.Data.NativeState, button.Bounds, nullptr);
    return;
  }
  TColor background = clBtnFace, content = clBtnText;
  TRect contentRect{}, backgroundRect{};
  const TkxEditButtonStyle style = button.Data.Style;
  // The three flat styles need borders that depend on the neighbouring buttons. Other styles,
  // themed states and a custom border handler take the general border routine.
  if (button.Data.NativeState == 0 && (style == btsHotFlat || style == btsUltraFlat || style == btsOffice11) &&
      !CustomButtonBorderHandler)
    PaintSpinButtonBorder(Canvas, AIndex, background, content, contentRect, backgroundRect);
  else
    PaintButtonBorder(Canvas, AIndex, background, content, contentRect, backgroundRect);
  // An empty rectangle from the border step means that part is not to be painted; the arrow below
  // follows the same rule.
  if (!IsRectEmpty(&backgroundRect)) PaintButtonBackground(Canvas, AIndex, background, backgroundRect);
  // With the theme the content is the theme's; a custom-painted button draws the classic arrow.
  if (!IsRectEmpty(&contentRect)) PaintSpinArrow(Canvas, AIndex, content, contentRect);
}

void TkxSpinEditViewInfo::PaintSpinButtonBorder(TkxCanvas& Canvas, Integer AIndex, TColor& BackgroundColor,
                                                TColor& ContentColor, TRect& ContentRect, TRect& BackgroundRect) {
  const TkxEditButtonViewInfo& button = Button(AIndex);
  const Integer number = SpinButtonOf(AIndex);
  const bool four = ButtonCount() == 4;
  const TkxEditButtonState state = button.Data.State;
  const bool transparent = button.Data.Transparent;
  TRect r = button.Bounds;
  TCanvas* canvas = Canvas.Canvas();
  if (button.Data.Style == btsHotFlat) {
    // Indexed by the button state in the order disabled, normal, pressed, hot, the same order
    // kSpinThemeStates uses.
    static constexpr TColor kFaces[] = {clBtnFace, clBtnFace, clBtnText, clBtnShadow};
    BackgroundColor = transparent ? this->BackgroundColor : kFaces[state];
    ContentColor = state == ebsDisabled || state == ebsNormal ? clBtnText
                   : transparent && state == ebsSelected   ? clBtnShadow
                                                           : clBtnHighlight;
    const Integer shadow = HotFlatShadowSides(HotFlatBorderKind(number, Position, four));
    // Each pass works on its own copy, so both start from the full bounds whatever DrawBorderSides
    // does to its rectangle. The second pass takes exactly the sides the first left out, and r is
    // then shrunk once for both.
    TRect sides = r;
    DrawBorderSides(canvas, sides, shadow, clBtnShadow);
    TRect faces = r;
    DrawBorderSides(canvas, faces, (kxSideLeft | kxSideTop | kxSideRight | kxSideBottom) & ~shadow, BackgroundColor);
    r = ShrinkRect(r, 1);
    ContentRect = BackgroundRect = r;
    return;
  }
  // Ultra-flat and Office 2003.
  const bool active = state == ebsPressed || state == ebsSelected;
  // An in-place editor's BorderStyle is not consulted; whether it has a border is told by its
  // extent flag.
  const bool bordered = IsInplace ? HasInplaceBorderExtent : BorderStyle != cbsNone;
  const TColor highlight = clHighlight;
  if (!active || !bordered) {
    // An idle button gets a frame in the editor's background colour, which erases an earlier
    // highlight. A transparent idle one draws nothing and only steps in by a pixel, keeping the
    // arrow where it is in the other states.
    const TColor frame = active ? highlight : transparent ? TColor(clNone) : this->BackgroundColor;
    if (frame != clNone) DrawButtonFrame(&Canvas, r, frame);
    else r = ShrinkRect(r, 1);
  } else {
    DrawBorderSides(canvas, r, UltraFlatSides(UltraFlatBorderKind(number, Position, four), r.Left <= BorderRect.Left),
                    highlight);
  }
  BackgroundColor = transparent ? this->BackgroundColor
                    : state == ebsDisabled || state == ebsNormal ? TColor(clBtnFace)
                    : state == ebsPressed                        ? TColor(clHighlight)
                                                                 : TColor(clInactiveCaption);
  ContentColor = state == ebsPressed ? clHighlightText : clBtnText;
  ContentRect = BackgroundRect = r;
}

void TkxSpinEditViewInfo::PaintSpinArrow(TkxCanvas& Canvas, Integer AIndex, TColor ContentColor, const TRect& R) {
  const TkxEditButtonViewInfo& button = Button(AIndex);
  const Integer number = SpinButtonOf(AIndex);
  const TkxGlyphDirection direction = SpinArrowDirection(number, Position);
  // The arrow size follows the space left inside the border, so it must be computed from R and not
  // from the button's bounds.
  const TSize arrow = CalcEditArrowSize(TSize{R.Width(), R.Height()}, direction);
  const bool isDouble = number >= 2;
  // The clip keeps an arrow larger than a tiny button from painting over its neighbours; PopState
  // at the end removes it, so no early return may be added between the two.
  Canvas.PushState();
  Canvas.IntersectClipRect(R);
  if (button.Data.State == ebsDisabled) {
    // The highlight copy, one pixel right and down, has to be drawn first: the shadow-coloured
    // arrow then covers it except for a thin edge, which gives the engraved disabled look.
    TRect shifted = R;
    OffsetRect(&shifted, 1, 1);
    PaintEditArrow(Canvas.Canvas(), arrow, shifted, clBtnHighlight, false, isDouble, direction);
    PaintEditArrow(Canvas.Canvas(), arrow, R, clBtnShadow, false, isDouble, direction);
  } else {
    PaintEditArrow(Canvas.Canvas(), arrow, R, ContentColor, false, isDouble, direction);
  }
  Canvas.PopState();
}

// --- TkxSpinEditViewData ---

bool TkxSpinEditViewData::ThemedButtons() const {
  return CanUseNativeTheme(GetEditStyle()->LookAndFeel()->NativeStyle(), kSpinThemeType);
}

Integer TkxSpinEditViewData::ArrowButtonWidth(TCanvas* Canvas) const {
  const Integer standard = GetSystemMetrics(SM_CYHSCROLL);
  // Measuring needs a canvas, so a null one falls back to the classic formula even under a theme.
  // The editor's font is assigned to the canvas and not restored.
  if (ThemedButtons() && Canvas != nullptr) {
    // Half, rounded up, of the text line with its margins and the client extents inside the border.
    Canvas->Font()->Assign(GetEditStyle()->GetEffectiveFont());
    const TRect margins = GetTextMargins();
    const TRect border = GetBorderExtent();
    const Integer content = Canvas->TextHeight("Zg") + margins.Top + margins.Bottom + EditorMetrics.ContentOffsetTop +
                            EditorMetrics.ContentOffsetBottom - border.Top - border.Bottom - 1;
    // A content height of 17 gives a width of 9; the lower limit of 1 covers fonts and borders
    // that leave nothing.
    return std::max(1, (content + 1) / 2);
  }
  // The classic width grows with the arrow: one 5 pixels wide gives 4 * 5 - 3 = 17.
  const TSize arrow = CalcEditArrowSize(TSize{standard + 2, Bounds.Height() / 2 + 2}, gdUp);
  return 4 * arrow.cx - 3;
}

// R enters as the area available to buttons and text and leaves, on the call for index 0, as what
// remains for the text. The other calls return with R untouched.
void TkxSpinEditViewData::PlaceButton(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TRect& R, Integer AIndex) {
  if (AIndex != 0) return;   // the buttons are placed together, when the last one is reached
  auto* properties = static_cast<TkxCustomSpinEditProperties*>(Properties());
  const TkxSpinEditButtonsPosition position = properties->SpinButtons()->Position();
  auto* info = dynamic_cast<TkxSpinEditViewInfo*>(&AViewInfo);
  if (info != nullptr) {
    info->Position = position;
    info->DelimiterRect = TRect{};
  }
  const bool themed = ThemedButtons();
  const bool customPainted = info != nullptr && (info->CustomButtonHandler || info->CustomButtonBorderHandler ||
                                                 info->CustomButtonBackgroundHandler);
  // Only buttons the theme draws are separated by a pixel; custom-painted ones touch.
  const Integer delimiter = themed && !customPainted ? 1 : 0;
  const Integer arrowWidth = position == sbpVert ? GetSystemMetrics(SM_CYHSCROLL) : ArrowButtonWidth(Canvas);
  // Fast buttons are one and a half times as wide as an arrow button. MulDiv rounds to the
  // nearest, so 9 gives 14.
  const Integer fastWidth = MulDiv(position == sbpVert ? ArrowButtonWidth(Canvas) : arrowWidth, 3, 2);
  TRect bounds[4]{};
  bool shown[4]{};
  // The mask keeps the index within the four entries. Only buttons 2 and 3 are looked up below; 0
  // and 1 get their space in any case.
  for (Integer i = 0; i < AViewInfo.ButtonCount(); ++i) shown[AViewInfo.Button(i).ButtonIndex & 3] = true;
  Integer right = R.Right, left = R.Left;
  // Space is taken from the outside inwards, so the fast button goes first and ends up at the
  // right edge.
  if (shown[3]) {
    bounds[3] = TRect{right - fastWidth, R.Top, right, R.Bottom};
    right -= fastWidth;
  }
  if (position == sbpVert) {
    // An odd pixel goes to the lower button: height 20 with a gap of 1 gives 9 above and 10 below,
    // while height 21 gives 10 and 10.
    const Integer upperHeight = (R.Height() - delimiter) / 2;
    bounds[1] = TRect{right - arrowWidth, R.Top, right, R.Top + upperHeight};
    bounds[0] = TRect{right - arrowWidth, bounds[1].Bottom + delimiter, right, R.Bottom};
    right -= arrowWidth;
  } else {
    bounds[1] = TRect{right - arrowWidth, R.Top, right, R.Bottom};
    // The gap is taken here for both horizontal layouts: it parts the two arrows when they stand
    // together, and the text from the right arrow when they do not.
    right -= arrowWidth + delimiter;
    if (position == sbpHorzRight) {
      bounds[0] = TRect{right - arrowWidth, R.Top, right, R.Bottom};
      right -= arrowWidth;
    }
  }
  if (position == sbpHorzLeftRight) {
    // The left side mirrors the right one, with the fast button at the edge and the arrow next to
    // the text.
    if (shown[2]) {
      bounds[2] = TRect{left, R.Top, left + fastWidth, R.Bottom};
      left += fastWidth;
    }
    bounds[0] = TRect{left, R.Top, left + arrowWidth, R.Bottom};
    left += arrowWidth;
  } else if (shown[2]) {
    bounds[2] = TRect{right - fastWidth, R.Top, right, R.Bottom};
    right -= fastWidth;
  }
  if (themed && !customPainted && IsDwmCompositionActive()) {
    // Under composition the horizontal and fast buttons end one pixel above the area's bottom.
    for (Integer number = 0; number < 4; ++number) {
      // The arrow buttons of the vertical layout and the left arrow of sbpHorzRight keep their
      // full height.
      const bool fullHeight = position == sbpVert ? number < 2 : position == sbpHorzRight && number == 0;
      if (!fullHeight) bounds[number].Bottom -= 1;
    }
  }
  for (Integer i = 0; i < AViewInfo.ButtonCount(); ++i) {
    TkxEditButtonViewInfo& button = AViewInfo.Button(i);
    const Integer number = button.ButtonIndex & 3;
    button.Bounds = bounds[number];
    button.VisibleBounds = SpinBoundsIntersection(bounds[number], AViewInfo.Bounds);
    button.Data.LeftAlignment = position == sbpHorzLeftRight && (number == 0 || number == 2);
    if (button.Data.LeftAlignment) {
      // The fields hold positions in the button collection, not button numbers. The comparison
      // needs the original R.Left, which is why R is not narrowed until the end.
      if (LeftSideLeftmostButtonIndex == -1 || bounds[number].Left == R.Left) LeftSideLeftmostButtonIndex = i;
      LeftSideRightmostButtonIndex = i;
    } else {
      if (RightSideRightmostButtonIndex == -1 || bounds[number].Right == R.Right) RightSideRightmostButtonIndex = i;
      RightSideLeftmostButtonIndex = i;
    }
  }
  if (info != nullptr && themed) {
    // The strip lies just right of the left arrow, or just below the up button for sbpVert.
    // sbpHorzLeftRight leaves it empty, as its arrows do not meet.
    if (position == sbpHorzRight) info->DelimiterRect = TRect{bounds[0].Right, R.Top, bounds[0].Right + 1, R.Bottom};
    if (position == sbpVert)
      info->DelimiterRect = TRect{bounds[1].Left, bounds[1].Bottom, bounds[1].Right, bounds[1].Bottom + 1};
  }
  R.Left = left;
  R.Right = right;
}

void TkxSpinEditViewData::CalculateButtonNativeInfo(TkxEditButtonViewInfo& AButton) {
  TkxEditButtonViewInfoData& data = AButton.Data;
  const HTHEME theme = ThemedButtons() ? OpenThemeOfType(kSpinThemeType) : nullptr;
  // Zeros make PaintButton take the classic path, so they must also replace values left from a
  // time when a theme was active.
  if (theme == nullptr) {
    data.NativePart = data.NativeState = 0;
    data.BackgroundPartiallyTransparent = false;
    return;
  }
  const auto* properties = static_cast<TkxCustomSpinEditProperties*>(Properties());
  const Integer number = AButton.ButtonIndex & 3;
  const bool vertical = properties->SpinButtons()->Position() == sbpVert && number < 2;
  // The up button is part 1 and the down button part 2. Everything else uses the horizontal parts,
  // 3 for odd numbers and 4 for even, including fast buttons in the vertical layout.
  data.NativePart = vertical ? (number == 1 ? 1 : 2) : (number % 2 == 1 ? 3 : 4);
  data.NativeState = kSpinThemeStates[data.State];
  data.BackgroundPartiallyTransparent =
      kdUxTheme::IsThemeBackgroundPartiallyTransparent(theme, data.NativePart, data.NativeState) != FALSE;
}

bool TkxSpinEditViewData::IsButtonPressedByEdit(TkxCustomEditViewInfo& AViewInfo, Integer AIndex) {
  auto* edit = dynamic_cast<TkxCustomSpinEdit*>(Edit);
  // KeyboardPressedButton counts from 1 and keeps 0 for none, so a value of 1 means the button
  // with ButtonIndex 0.
  return edit != nullptr && edit->KeyboardPressedButton() != 0 &&
         AViewInfo.Button(AIndex).ButtonIndex == edit->KeyboardPressedButton() - 1;
}

bool TkxSpinEditViewData::CanPressButton(TkxCustomEditViewInfo&, Integer) {
  auto* edit = dynamic_cast<TkxCustomSpinEdit*>(Edit);
  // While the keyboard holds a button down no other press is accepted, so two buttons cannot be
  // down together. Without a spin edit there is no keyboard state and pressing is allowed.
  return edit == nullptr || edit->KeyboardPressedButton() == 0;
}
